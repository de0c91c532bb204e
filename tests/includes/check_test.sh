#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# scripts/check-includes over a small source tree written here: it takes includes that go down the layers and from a
# gui/ folder into the gui/ folders below, and names each include that goes up, that reaches a gui/ folder from a
# Qt Core one, or that leaves Purgella's allowed folders.
# Usage: check_test.sh PROJECT_SOURCE_DIR
set -euo pipefail
project=$1
# shellcheck source=../support/scripttest.sh
source "$(dirname "$0")/../support/scripttest.sh"
source_file() { # source_file PATH INCLUDED...
    local path=$1
    shift
    mkdir -p "$work/src/$(dirname "$path")"
    printf '// SPDX-License-Identifier: GPL-3.0-or-later\n' >"$work/src/$path"
    printf '#include "%s"\n' "$@" >>"$work/src/$path"
}

source_file stocks/catalogue.cpp document/labeldocument.h platform/regularfile.h
source_file layout/preview.cpp stocks/catalogue.h base/units.h
source_file layout/gui/sheetview.cpp layout/preview.h platform/gui/accessiblerole.h
source_file print/gui/sheetprinter.cpp layout/gui/paintersurface.h print/printjob.h
source_file settings/usedpositions.h print/csvmerge.h
source_file dialogs/frmstocks.cpp print/gui/pdfexport.h settings/appsettings.h
source_file cleaner/frmmain.cpp platform/gui/qtmessagebox.h platform/settingsstore.h
"$project/scripts/check-includes" "$work/src" || fail "a tree whose includes all go down was refused"

# Each wrong include alone, with the line the report must give.
while IFS='|' read -r file included expected; do
    rm -rf "$work/wrong"
    mkdir -p "$work/wrong"
    cp -r "$work/src" "$work/wrong/"
    mkdir -p "$work/wrong/src/$(dirname "$file")"
    printf '// SPDX-License-Identifier: GPL-3.0-or-later\n#include "%s"\n' "$included" >"$work/wrong/src/$file"
    if "$project/scripts/check-includes" "$work/wrong/src" 2>"$work/out"; then
        fail "$file including $included passed"
    elif ! grep -qxF "$expected" "$work/out"; then
        fail "$file including $included: expected \"$expected\", got: $(cat "$work/out")"
    fi
done <<'CASES'
stocks/stocknames.cpp|layout/preview.h|stocks/stocknames.cpp:2: stocks includes layout/preview.h, which lies above it
print/csvmerge.cpp|settings/appsettings.h|print/csvmerge.cpp:2: print includes settings/appsettings.h, which lies above it
print/printjob.cpp|layout/gui/paintersurface.h|print/printjob.cpp:2: print includes layout/gui/paintersurface.h, a gui/ folder, which a Qt Core folder may not
settings/appsettings.cpp|platform/gui/qtcolour.h|settings/appsettings.cpp:2: settings includes platform/gui/qtcolour.h, a gui/ folder, which a Qt Core folder may not
layout/gui/paintersurface.cpp|print/gui/sheetprinter.h|layout/gui/paintersurface.cpp:2: layout/gui includes print/gui/sheetprinter.h, which lies above it
cleaner/frmabout.cpp|stocks/catalogue.h|cleaner/frmabout.cpp:2: cleaner includes stocks/catalogue.h, which lies above it
CASES

[ "$failures" -eq 0 ]
