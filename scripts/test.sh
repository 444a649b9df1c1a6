#!/usr/bin/env bash
# Installs, builds and runs every test through CTest.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/build.sh"
cd "$root"
ctest --test-dir build --output-on-failure --parallel "$(nproc)" --timeout 600
