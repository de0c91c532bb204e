#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The whole process of a CSV merge onto the busiest 16-label sheet written as one PDF: rows of 10 items of 20
# characters (Japanese and ASCII mixed) for 1, 10, 100 and 1,000 sheets and 1,000 rows, timed with hyperfine, and the
# peak memory of 100 and 1,000 sheets. Where glabels-3-batch is installed, the same data merged by it onto a sheet of
# the same geometry (2 x 8 labels of 70 x 32 mm on A4, ten text fields) for comparison, each of its times given only
# when its PDF holds every text (under a locale that is not UTF-8 it leaves the text out and is quick for it).
# Usage: bench/merge.sh PATH/TO/kestro-v OUT-FOLDER; prints "name value unit" lines.
set -euo pipefail
program=${1:?usage: bench/merge.sh PATH/TO/kestro-v OUT-FOLDER}
out=${2:?usage: bench/merge.sh PATH/TO/kestro-v OUT-FOLDER}
sheet="$(cd "$(dirname "$0")" && pwd)/data/busy-fd5-short.dat"
mkdir -p "$out"

rows_csv() { # ROWS FILE
    awk -v rows="$1" 'BEGIN {
        for (r = 1; r <= rows; r++) {
            line = ""
            for (i = 1; i <= 10; i++)
                line = line (i > 1 ? "," : "") sprintf("経理バックアップ %05d-%02d ＦＤ", r, i)
            print line
        }
    }' >"$2"
}

seconds() { # CSV-FILE NAME: hyperfine's export, as a figure in ms
    awk -F, -v name="$2" 'NR == 2 { print name, $4 * 1000, "ms" }' "$1"
}

for case in 16:1 160:10 1600:100 1000:1k 16000:16k; do
    rows=${case%%:*}
    name=${case##*:}
    rows_csv "$rows" "$out/$name.csv"
    runs=10
    [ "$rows" -ge 16000 ] && runs=3
    echo "measuring: merge of $rows rows" >&2
    hyperfine -N --warmup 1 --runs "$runs" --style none --export-csv "$out/$name.time.csv" \
        "$(printf '%q --csv %q --export-pdf %q %q' "$program" "$out/$name.csv" "$out/$name.pdf" "$sheet")" >/dev/null
    seconds "$out/$name.time.csv" "merge-$name"
done
for name in 100 16k; do
    kilobytes=$(/usr/bin/time -f '%M' "$program" --csv "$out/$name.csv" --export-pdf "$out/memory.pdf" "$sheet" 2>&1 \
        >/dev/null | tail -n 1)
    echo "merge-memory-$name $((kilobytes * 1024 / 1000000)) MB"
done

command -v glabels-3-batch >/dev/null || exit 0
if ! command -v pdftotext >/dev/null; then
    echo "glabels-3-batch left out: pdftotext (poppler-utils) is needed to see that its PDFs hold the text" >&2
    exit 0
fi
# The peer keeps every sheet it is given among the user's own templates: it runs in a home of its own here, so the
# user's stays as it was.
export HOME="$out/peer-home" XDG_CONFIG_HOME="$out/peer-home/.config" XDG_DATA_HOME="$out/peer-home/.local/share" \
    XDG_CACHE_HOME="$out/peer-home/.cache"
mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME"
# The peer's document: the same sheet geometry, ten fields of the row at 3 mm steps.
objects=""
for i in $(seq 1 10); do
    objects+="    <Object-text x=\"1mm\" y=\"$((i * 3 - 2))mm\" w=\"68mm\" h=\"3mm\" justify=\"Left\" valign=\"Top\""
    objects+=" auto_shrink=\"False\" a0=\"1\" a1=\"0\" a2=\"0\" a3=\"1\" a4=\"0\" a5=\"0\">"
    objects+="<Span font_family=\"IPAGothic\" font_size=\"7\" font_weight=\"Regular\" font_italic=\"False\""
    objects+=" color=\"0x000000ff\" line_spacing=\"1\"><Field name=\"$i\"/></Span></Object-text>"$'\n'
done
lowest=100 # the least share of its texts that one of the peer's PDFs holds, in per cent
whole=""   # the cases whose PDF holds every text
for case in 16:1 160:10 1600:100 1000:1k; do
    name=${case##*:}
    cat >"$out/$name.glabels" <<DOCUMENT
<?xml version="1.0"?>
<Glabels-document xmlns="http://glabels.org/xmlns/3.0/">
  <Template name="FD5 Short" brand="Bench" part="FD5-Short" size="A4" description="16 labels">
    <Meta category="label"/>
    <Label-rectangle id="0" width="70mm" height="32mm" round="0mm" x_waste="0mm" y_waste="0mm">
      <Markup-margin size="0mm"/>
      <Layout nx="2" ny="8" x0="1.76mm" y0="1.76mm" dx="70mm" dy="32mm"/>
    </Label-rectangle>
  </Template>
  <Objects id="0" rotate="False">
$objects  </Objects>
  <Merge type="Text/Comma" src="$out/$name.csv"/>
</Glabels-document>
DOCUMENT
    echo "measuring: glabels-3-batch merge of ${case%%:*} rows" >&2
    runs=3
    [ "${case%%:*}" -ge 1000 ] && runs=1
    hyperfine -N --runs "$runs" --style none --export-csv "$out/$name.peer.csv" \
        "$(printf 'glabels-3-batch -o %q %q' "$out/$name.peer.pdf" "$out/$name.glabels")" >/dev/null 2>&1
    # Every field of every row begins with the same word.
    expected=$((${case%%:*} * 10))
    found=$(pdftotext -enc UTF-8 "$out/$name.peer.pdf" - 2>/dev/null | grep -o '経理バックアップ' | wc -l) || true
    share=$((found * 100 / expected))
    [ "$share" -lt "$lowest" ] && lowest=$share
    if [ "$found" -eq "$expected" ]; then
        seconds "$out/$name.peer.csv" "peer-merge-$name"
        whole+=" $name"
    else
        echo "glabels-3-batch's PDF of ${case%%:*} rows holds $found of $expected texts: its time is left out" >&2
    fi
done
echo "peer-text $lowest %"
case "$whole " in
*" 100 "*)
    kilobytes=$(/usr/bin/time -f '%M' glabels-3-batch -o "$out/memory.peer.pdf" "$out/100.glabels" 2>&1 >/dev/null |
        tail -n 1)
    echo "peer-memory-100 $((kilobytes * 1024 / 1000000)) MB"
    ;;
esac
