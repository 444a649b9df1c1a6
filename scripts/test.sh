#!/usr/bin/env bash
# Installs, builds and runs every test through CTest. The benchmarks are not
# built here (configure with -DQAB_BUILD_BENCH=ON and build them to measure).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/build.sh" -DQAB_BUILD_TESTS=ON -DQAB_BUILD_BENCH=OFF -DQAB_OPTIMIZATION=-O1
cd "$root"
ctest --test-dir build --output-on-failure --parallel "$(nproc)" --timeout 600
