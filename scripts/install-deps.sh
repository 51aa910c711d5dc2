#!/usr/bin/env bash
# Installs every Debian 12 package that building, running and testing need.
# Idempotent and non-interactive; run as root (or with sudo available).
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git
  qt6-base-dev qt6-base-dev-tools libgl-dev libqscintilla2-qt6-dev
  libsqlcipher-dev sqlcipher
  libcurl4-openssl-dev libssl-dev zlib1g-dev
  libxml2-dev libxml2-utils
  nlohmann-json3-dev
  libsndfile1-dev
  libcpp-httplib-dev
  libespeak-ng-dev espeak-ng-data espeak-ng
  libsodium-dev
  libgtest-dev libgmock-dev
  xvfb xauth x11-apps imagemagick fonts-dejavu-core dbus
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=
[ "$(id -u)" -ne 0 ] && SUDO=sudo
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
