#!/usr/bin/env bash
# Shared by ./play and ./test: installs whatever Debian packages are missing.
# ./play needs only what building and playing take; ./test adds its tools.
set -euo pipefail

# Building and playing: compiler and build tools, gettext's msgfmt for the
# message catalogues, the libraries the game links, the fonts of the dialogs,
# and what the asset generators read and write.
KORVEL_PACKAGES=(
  build-essential cmake ninja-build pkg-config gettext
  libsdl2-dev libsdl2-mixer-dev libvorbis-dev libogg-dev libgtk-3-dev
  fonts-ipafont-gothic fonts-dejavu-core libfreetype-dev libpng-dev libsndfile1-dev
)

# Testing only: clang with its sanitizer and fuzzing runtime, GoogleTest and
# Google Benchmark, a virtual X screen with a window manager, a robot to play
# the installed game on it and xprop to read its windows' titles, the
# desktop-file and AppStream validators, lintian and man for the Debian
# package and its manual page, and the tools the tests make sound files and
# read pictures with.
KORVEL_TEST_PACKAGES=(
  clang libclang-rt-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  xvfb xauth openbox xdotool x11-utils desktop-file-utils appstream lintian man-db
  sox vorbis-tools python3 python3-pil
)

korvel_missing_packages() {
  local missing=()
  for p in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$p")
    fi
  done
  echo "${missing[@]:-}"
}

korvel_install_packages() {
  local missing
  missing=$(korvel_missing_packages "$@")
  if [ -n "$missing" ]; then
    echo "==> Installing: $missing"
    local sudo=""
    if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
    $sudo apt-get update -qq
    # shellcheck disable=SC2086
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends $missing
  fi
}

# What ./play needs.
korvel_setup() { korvel_install_packages "${KORVEL_PACKAGES[@]}"; }

# What ./test needs: the same, and the test tools.
korvel_setup_tests() { korvel_install_packages "${KORVEL_PACKAGES[@]}" "${KORVEL_TEST_PACKAGES[@]}"; }
