#!/usr/bin/env bash
# Compiles sources one at a time with their own target's flags and without
# unity batches (-fsyntax-only), so that every source includes what it uses.
# Run after a build of ./build (or QAB_BUILD_DIR / --build-dir):
#   scripts/check-sources.sh --all          every source of the tree
#   scripts/check-sources.sh --changed      what the last commit changed (a
#       merge: against its first parent) and uncommitted changes, plus the
#       sources that include a changed header; at most QAB_CHECK_LIMIT (150)
#   scripts/check-sources.sh FILE...        these sources
# Jobs: -j N or QAB_CHECK_JOBS (default: every core). Passes are remembered
# in the build folder, so a source is compiled again only when it or a file
# it reads changed. A source whose target is not configured in the build
# (the benchmarks without -DQAB_BUILD_BENCH=ON) is named and skipped.
set -euo pipefail
exec python3 "$(dirname "$0")/check_sources.py" "$@"
