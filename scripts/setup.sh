#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, if any are missing.
set -euo pipefail

packages=(
  # build
  g++ make cmake pkg-config
  libfltk1.3-dev libx11-dev libxext-dev libxft-dev libfontconfig1-dev libxinerama-dev
  libxcursor-dev libxfixes-dev libxrender-dev
  fonts-liberation
  # unit tests, sanitizers, fuzzing, benchmarks
  libgtest-dev libgmock-dev clang libclang-rt-dev libbenchmark-dev
  # end-to-end tests: a real X server, window manager and desktop opener
  xvfb openbox xdotool imagemagick x11-utils xdg-utils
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
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
