#!/usr/bin/env bash
# Installs, builds and runs every test through CTest, then compiles the
# sources the last commit changed one at a time, without unity batches
# (scripts/check-sources.sh --changed). Both run whatever the other's
# outcome; either failing fails the run. The benchmarks are not built here
# (configure with -DQAB_BUILD_BENCH=ON and build them to measure).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/build.sh" -DQAB_BUILD_TESTS=ON -DQAB_BUILD_BENCH=OFF -DQAB_OPTIMIZATION=-O1
cd "$root"
tests=0
ctest --test-dir build --output-on-failure --parallel "$(nproc)" --timeout 600 || tests=$?
sources=0
scripts/check-sources.sh --changed || sources=$?
if [ "$tests" -ne 0 ]; then
  echo "test.sh: the tests failed" >&2
fi
if [ "$sources" -ne 0 ]; then
  echo "test.sh: a source does not compile on its own (scripts/check-sources.sh above)" >&2
fi
[ "$tests" -eq 0 ] && [ "$sources" -eq 0 ]
