#!/usr/bin/env bash
# Draws the main window with a few sample contacts into docs/main-window.png
# (the README's picture), under the offscreen platform and in a temporary
# home folder, so nothing of the user's own files and settings is touched.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/build.sh" -DQAB_OPTIMIZATION=-O2
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
mkdir -p "$home/config" "$home/data" "$home/cache" "$home/runtime" "$home/Documents" \
         "$home/firebird-lock" "$home/firebird-tmp"
chmod 700 "$home/runtime"
env -u DBUS_SESSION_BUS_ADDRESS -u ISC_USER -u ISC_PASSWORD \
    HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" \
    XDG_CACHE_HOME="$home/cache" XDG_RUNTIME_DIR="$home/runtime" XDG_DOCUMENTS_DIR="$home/Documents" \
    FIREBIRD_LOCK="$home/firebird-lock" FIREBIRD_TMP="$home/firebird-tmp" \
    QT_QPA_PLATFORM=offscreen \
    "$root/build/scripts/screenshot/qab_main_window_screenshot" "$root/docs/main-window.png"
