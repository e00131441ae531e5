#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, if any are missing.
set -euo pipefail

packages=(
  # build
  g++ make cmake pkg-config
  # the Debian package of a title (scripts/make-title.sh): CPack finds its dependencies with
  # dpkg-shlibdeps, which it runs on what file says is an executable
  dpkg-dev file
  libx11-dev libxext-dev libxft-dev libfontconfig1-dev
  # the build compresses the texts it stores in the program (titlec and the form embedding)
  zlib1g-dev
  libxcursor-dev libxfixes-dev libxrender-dev
  # fonts: Liberation Sans stands in for Arial; fonts-wine has the classic MS Sans Serif face
  fonts-liberation fonts-wine
  # unit tests, sanitizers, fuzzing, benchmarks
  libgtest-dev libgmock-dev clang libclang-rt-dev libbenchmark-dev
  # end-to-end tests: a real X server, window manager and desktop opener
  xvfb openbox xdotool imagemagick x11-utils xdg-utils xclip strace x11-xkb-utils
  # the Windows build (both thread models come with g++-mingw-w64-i686) and its tests under
  # 32-bit Wine (the prefix takes the classic faces from fonts-wine); GoogleTest's sources,
  # built by the cross build
  g++-mingw-w64-i686 mingw-w64-i686-dev binutils-mingw-w64-i686
  wine wine32:i386 googletest
  # the kit's editions and signing: the EPUB checker, a browser with its WebDriver for the web
  # edition, two HTML checkers, and Authenticode signing with a test certificate
  epubcheck chromium chromium-driver python3-selenium tidy python3-html5lib osslsigncode openssl
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  # wine32 is an i386 package.
  if ! dpkg --print-foreign-architectures | grep -qx i386; then
    $sudo dpkg --add-architecture i386
  fi
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
