#!/usr/bin/env bash
# Shared by ./play and ./test: installs whatever Debian packages are missing.
set -euo pipefail

KORVEL_PACKAGES=(
  build-essential cmake ninja-build pkg-config clang libclang-rt-dev
  libsdl2-dev libsdl2-mixer-dev libvorbis-dev libogg-dev libgtk-3-dev
  fonts-ipafont-gothic fonts-dejavu-core libfreetype-dev libpng-dev libsndfile1-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  xvfb xauth sox vorbis-tools python3 python3-pil
)

korvel_missing_packages() {
  local missing=()
  for p in "${KORVEL_PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$p")
    fi
  done
  echo "${missing[@]:-}"
}

korvel_setup() {
  local missing
  missing=$(korvel_missing_packages)
  if [ -n "$missing" ]; then
    echo "==> Installing: $missing"
    local sudo=""
    if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
    $sudo apt-get update -qq
    # shellcheck disable=SC2086
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends $missing
  fi
}
