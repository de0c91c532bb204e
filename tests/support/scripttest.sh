# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the tests written in bash: a work folder, $work, removed when the test ends, and fail, which says what
# failed and counts it in $failures; the test ends with [ "$failures" -eq 0 ].
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}
