#!/usr/bin/env bash
# Installs the Debian 12 packages that building, running and testing Vizuzor need,
# the desktop's checking tools and the Debian packaging tools included (the install
# tests use them).
# Packages already present are left alone; runs apt-get through sudo when not root.
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools libgl1-mesa-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  nlohmann-json3-dev libquazip1-qt6-dev
  qt6-svg-dev
  clang clang-format libclang-rt-14-dev
  xvfb xauth x11-utils imagemagick
  desktop-file-utils appstream shared-mime-info man-db lintian dpkg-dev file
  xdg-utils libfile-mimeinfo-perl
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
