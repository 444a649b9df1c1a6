#!/usr/bin/env bash
# Installs, builds and starts Quelmarin Address Book.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/build.sh" -DQAB_OPTIMIZATION=-O2
exec "$root/build/shell/quelmarin-addressbook" "$@"
