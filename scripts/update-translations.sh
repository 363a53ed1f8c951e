#!/usr/bin/env bash
# Refreshes translations/wavetrace_en.ts from the program's sources with lupdate (qt6-l10n-tools):
# new texts come in unfinished, texts gone from the sources go. Translate the unfinished ones (by
# hand, or in Qt Linguist), then build: lrelease compiles the file into the program.
#   scripts/update-translations.sh
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
LUPDATE=${LUPDATE:-/usr/lib/qt6/bin/lupdate}
cd "$ROOT/src"
# The folders of the program whose texts are shown or printed; the same list as the check in
# tests/translations/.
"$LUPDATE" app routing_run run_animation command_line board_file board_picture safe_file toolkit drawing \
    editor board_view core -I . -extensions cpp,h -no-obsolete -locations none \
    -source-language ru -target-language en -ts ../translations/wavetrace_en.ts
