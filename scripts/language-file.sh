#!/usr/bin/env bash
# Writes shell/Language/English.lng anew from the program's own texts (the
# string catalogues and every window, see scripts/languagefile) and puts every
# other language file there into its order: a key a translation lacks is
# written as a comment with the English text (";Key=English text"), ready to
# be translated in place, and listed here; keys the program no longer has
# are dropped. Run it after texts of the program changed (the test
# LanguageFiles.TheEnglishFileIsCurrent says when).
#
# It runs under the offscreen platform and in a temporary home folder, so
# nothing of the user's own files and settings is touched. The build folder
# is ./build (or $QAB_BUILD_DIR); an unconfigured one is set up first.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="${QAB_BUILD_DIR:-$root/build}"
if [ ! -f "$build/build.ninja" ]; then
  "$root/scripts/build.sh"
fi
cmake --build "$build" --target qab_language_file
program="$build/scripts/languagefile/qab_language_file"

home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
mkdir -p "$home/config" "$home/data" "$home/cache" "$home/runtime" "$home/Documents" \
         "$home/firebird-lock" "$home/firebird-tmp"
chmod 700 "$home/runtime"
run() {
  env -u DBUS_SESSION_BUS_ADDRESS -u ISC_USER -u ISC_PASSWORD \
      HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" \
      XDG_CACHE_HOME="$home/cache" XDG_RUNTIME_DIR="$home/runtime" XDG_DOCUMENTS_DIR="$home/Documents" \
      FIREBIRD_LOCK="$home/firebird-lock" FIREBIRD_TMP="$home/firebird-tmp" \
      QT_QPA_PLATFORM=offscreen "$program" "$@"
}

languages="$root/shell/Language"
run "$languages/English.lng"
for translation in "$languages"/*.lng; do
  [ "$(basename "$translation")" = English.lng ] && continue
  run --translation "$languages/English.lng" "$translation"
done
