#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The whole process of a PDF export of the busiest sheet (A4_FD5_Short, 16 labels of 10 items of 60 characters),
# measured with hyperfine. Usage: bench/export-pdf.sh PATH/TO/kestro-v [hyperfine options...]
set -euo pipefail
program=${1:?usage: bench/export-pdf.sh PATH/TO/kestro-v [hyperfine options...]}
shift
sheet="$(cd "$(dirname "$0")" && pwd)/data/busy-fd5-short.dat"
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
hyperfine --warmup 3 --runs 30 "$@" "$(printf '%q --export-pdf %q %q' "$program" "$out/busy.pdf" "$sheet")"
