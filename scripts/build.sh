#!/usr/bin/env bash
# Installs what is missing, then configures and builds the project in ./build.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

if [ "$(id -u)" -eq 0 ]; then
  scripts/install-deps.sh
else
  sudo scripts/install-deps.sh
fi

# ccache (the compiler launcher, see cmake/ProjectOptions.cmake) takes paths
# relative to the source root, so a fresh clone in another folder hits the
# cache of an earlier build.
export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-5G}"

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release "$@" >/dev/null
cmake --build build --parallel "$(nproc)"
