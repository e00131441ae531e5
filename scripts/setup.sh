#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, if any are missing.
#
#   bash scripts/setup.sh          everything: builds of both programs, every test, the kit
#   bash scripts/setup.sh --run    only what building and running the Linux program needs
set -euo pipefail

usage() {
    cat <<'USAGE'
usage: bash scripts/setup.sh [--run]

Installs (as root, or with sudo) the Debian packages that are missing:
  (none)   everything the builds and the tests need: the Linux and Windows builds, Wine,
           Xvfb and the end-to-end tools, GoogleTest, clang for the sanitizers and fuzzing,
           and the publisher's kit (scripts/make-title.sh)
  --run    only what building and starting the Linux program needs (scripts/start.sh):
           the compiler, cmake, zlib, the X11 development packages and the fonts
It waits up to 120 s for another package manager to finish.
USAGE
}

# Building and running the Linux program.
run_packages=(
  g++ make cmake pkg-config
  libx11-dev libxext-dev libxft-dev libfontconfig1-dev libxcursor-dev libxfixes-dev libxrender-dev
  # the build compresses the texts it stores in the program (titlec and the form embedding)
  zlib1g-dev
  # fonts: Liberation Sans stands in for Arial; fonts-wine has the classic MS Sans Serif face
  fonts-liberation fonts-wine
)
# Everything else the tests, the Windows build and the kit need.
test_packages=(
  # the Debian package of a title (scripts/make-title.sh): CPack finds its dependencies with
  # dpkg-shlibdeps, which it runs on what file says is an executable
  dpkg-dev file
  # unit tests, sanitizers, fuzzing, benchmarks
  libgtest-dev libgmock-dev clang libclang-rt-dev libbenchmark-dev
  # end-to-end tests: a real X server, window manager and desktop opener
  xvfb openbox xdotool imagemagick x11-utils xdg-utils xclip strace x11-xkb-utils
  # xrdb (the Xft.dpi density) and xmodmap (keys for the typed characters)
  x11-xserver-utils
  # the accessibility bus with its launcher and registry, a session bus to start them in
  # (dbus-run-session), and a client of it (pyatspi) for the Linux program's tree
  at-spi2-core dbus python3-pyatspi
  # the Windows build (both thread models come with g++-mingw-w64-i686) and its tests under
  # 32-bit Wine (the prefix takes the classic faces from fonts-wine); GoogleTest's sources,
  # built by the cross build
  g++-mingw-w64-i686 mingw-w64-i686-dev binutils-mingw-w64-i686
  wine wine32:i386 googletest
  # the kit's editions and signing: the EPUB checker, a browser with its WebDriver for the web
  # edition, two HTML checkers, and Authenticode signing with a test certificate
  epubcheck chromium chromium-driver python3-selenium tidy python3-html5lib osslsigncode openssl
)

case ${1:-} in
-h | --help) usage; exit 0 ;;
--run) packages=("${run_packages[@]}") ;;
"") packages=("${run_packages[@]}" "${test_packages[@]}") ;;
*) usage >&2; exit 2 ;;
esac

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
  foreign=0
  for p in "${missing[@]}"; do [[ $p == *:i386 ]] && foreign=1; done
  if [ $foreign = 1 ] && ! dpkg --print-foreign-architectures | grep -qx i386; then
    $sudo dpkg --add-architecture i386
  fi
  # Another package manager at work (an unattended upgrade) is waited for, not failed on.
  lock=(-o DPkg::Lock::Timeout=120)
  $sudo apt-get "${lock[@]}" update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get "${lock[@]}" install -y -qq --no-install-recommends "${missing[@]}"
fi
