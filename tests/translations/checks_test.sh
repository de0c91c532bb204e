#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The two translation checks over small source trees written here: check-translatable names every Japanese literal
# left out of a translation call (and only those), check-translations fails on a text missing from the .ts file, an
# unfinished translation, a lost placeholder, a lost or Japanese-style mnemonic and "color", and passes a complete
# file.
# Usage: checks_test.sh PROJECT_SOURCE_DIR LUPDATE [LUPDATE_OPTION...]
set -euo pipefail
project=$1 lupdate=$2
shift 2
# shellcheck source=../support/scripttest.sh
source "$(dirname "$0")/../support/scripttest.sh"

# ---- check-translatable ----
mkdir -p "$work/tree/src/dialogs"
cat >"$work/tree/src/dialogs/sample.cpp" <<'CPP'
// 日本語の注釈 and /* 注釈 */ are no literals
QString A() { return tr("翻訳する"); }
QString B() { return QCoreApplication::translate("Ctx",
                                                 "二行に" "分けた文"); }
QString C() { return QStringLiteral("翻訳していない"); }
const char* const kD = QT_TRANSLATE_NOOP("Ctx", "後で翻訳する");
QString E() { return QStringLiteral("ＭＳ 明朝"); }
int F() { return 1'000; } QString G() { return tr("%1 件").arg(QStringLiteral("引数")); }
const auto kH = R"(生の文字列)"; const char kI = 'x'; const QString kJ = QStringLiteral("ASCII only");
CPP
printf '"ＭＳ 明朝"\ta font name\n"もうない"\tgone from the sources\n' >"$work/allowed"
if "$project/scripts/check-translatable" "$work/tree/src" "$work/allowed" 2>"$work/out"; then
    fail "check-translatable passed a tree with untranslated texts"
fi
expected='src/dialogs/sample.cpp:5: "翻訳していない" is not translated
src/dialogs/sample.cpp:8: "引数" is not translated
src/dialogs/sample.cpp:9: "生の文字列" is not translated
check-translatable: "もうない" in '"$work/allowed"' is no longer in the sources'
actual=$(grep -v 'problem(s)' "$work/out")
[ "$actual" = "$expected" ] || fail "check-translatable reported:
$actual
instead of:
$expected"

sed -i -e '5d;8d;9d' "$work/tree/src/dialogs/sample.cpp"
printf '"ＭＳ 明朝"\ta font name\n' >"$work/allowed"
"$project/scripts/check-translatable" "$work/tree/src" "$work/allowed" 2>"$work/out" ||
    fail "check-translatable failed a clean tree: $(cat "$work/out")"

# ---- check-translations ----
mkdir -p "$work/ts/src"
cat >"$work/ts/src/texts.cpp" <<'CPP'
QString A() { return QCoreApplication::translate("Ctx", "ファイル(&F)"); }
QString B() { return QCoreApplication::translate("Ctx", "%1 行目 %2 列目"); }
CPP
echo "$work/ts/src/texts.cpp" >"$work/ts/sources.lst"
write_ts() { # write_ts TRANSLATION_OF_A TRANSLATION_OF_B
    cat >"$work/ts/texts_en.ts" <<TS
<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja_JP">
<context>
    <name>Ctx</name>
    <message>
        <source>%1 行目 %2 列目</source>
        <translation>$2</translation>
    </message>
    <message>
        <source>ファイル(&amp;F)</source>
        <translation>$1</translation>
    </message>
</context>
</TS>
TS
}
check() { "$project/scripts/check-translations" "$work/ts/texts_en.ts" "$lupdate" "$work/ts/sources.lst" \
    "$work/ts/src" "$@" 2>"$work/out"; }

write_ts '&amp;File' 'line %1, column %2'
check "$@" || fail "check-translations failed a complete file: $(cat "$work/out")"

for bad in 'File|line %1, column %2|loses its mnemonic' '&amp;File|line %1|other placeholders' \
    '&amp;File||no finished English translation' 'File (&amp;F)|line %1, column %2|Japanese-style mnemonic' \
    '&amp;File|Color in line %1, column %2|spells colour as color'; do
    IFS='|' read -r a b why <<<"$bad"
    write_ts "$a" "$b"
    if check "$@" || ! grep -q "$why" "$work/out"; then
        fail "check-translations did not find \"$why\": $(cat "$work/out")"
    fi
done

write_ts '&amp;File' 'line %1, column %2'
echo 'QString C() { return QCoreApplication::translate("Ctx", "新しい文"); }' >>"$work/ts/src/texts.cpp"
if check "$@" || ! grep -q 'is behind the sources' "$work/out" ||
    ! grep -q '"新しい文" has no finished English translation' "$work/out"; then
    fail "check-translations did not find a text added to the sources: $(cat "$work/out")"
fi

[ "$failures" -eq 0 ]
