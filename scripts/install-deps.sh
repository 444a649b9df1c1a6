#!/usr/bin/env bash
# Installs the Debian 12 packages the project builds and tests with.
# Run as root (or through sudo). Quick when everything is already there.
set -euo pipefail

packages=(
  g++ cmake pkg-config ninja-build ccache make git lld
  libgtest-dev
  qt6-base-dev qt6-base-dev-tools libgl-dev
  qt6-multimedia-dev
  qt6-translations-l10n
  qtkeychain-qt6-dev
  zlib1g-dev
  libhunspell-dev hunspell-en-us
  unrtf
  libfbclient2 firebird-dev firebird3.0-server-core firebird3.0-utils firebird3.0-server
  oxygen-icon-theme
  fonts-wqy-microhei
  xvfb xauth imagemagick libxtst-dev
  libxcb1-dev
  libmdb3 mdbtools-dev libsqlite3-dev
  poppler-utils
  libssl-dev
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  SUDO="sudo"
fi

export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
