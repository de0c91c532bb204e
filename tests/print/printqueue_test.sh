#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# scripts/printqueue on folders of its own making and of others': it refuses a folder that holds what it did not make
# and leaves it whole, refuses a folder the print filters cannot reach and names the folder in the way, and of two
# starts of one folder at the same time one refuses, so that stop leaves none of their processes running.
# Usage: printqueue_test.sh SCRIPTS_PRINTQUEUE. Exits 77 (skipped) without root, which the starts need, but under
# CI=true fails.
set -euo pipefail
printqueue=$1
work=$(mktemp -d)
chmod 0755 "$work" # for the filters, which run as lp
servers=()
cleanup() {
    local server
    for server in "${servers[@]}"; do
        "$printqueue" stop "$server" >/dev/null 2>&1 || true
    done
    rm -rf -- "$work"
}
trap cleanup EXIT
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# The processes still running out of a folder: the scheduler, the bus and the IPP printer all name it.
running_in() { pgrep -f -- "$1/" || true; }

# A folder with bin/ and etc/ of someone else's, as a home or /srv has them.
home=$work/home
mkdir -p "$home/bin" "$home/etc"
echo 'a script of the user' >"$home/bin/tool"
echo 'a setting of the user' >"$home/etc/settings"
if "$printqueue" start "$home" >/dev/null 2>"$work/said"; then
    fail "a folder holding bin/ and etc/ of another was taken"
    servers+=("$home")
fi
grep -q "neither empty nor a print server folder" "$work/said" || fail "no reason given: $(cat "$work/said")"
[ "$(cat "$home/bin/tool")" = 'a script of the user' ] || fail "bin/tool was changed or deleted"
[ "$(cat "$home/etc/settings")" = 'a setting of the user' ] || fail "etc/settings was changed or deleted"
[ "$(ls -A "$home")" = "$(printf 'bin\netc')" ] || fail "the folder was written to: $(ls -A "$home")"
"$printqueue" stop "$home" || fail "stop of a folder that is not a server's failed"
[ -f "$home/bin/tool" ] || fail "stop deleted bin/tool"

if [ "$(id -u)" -ne 0 ]; then
    echo "SKIP: the starts need root" >&2
    [ "$failures" -eq 0 ] && [ "${CI:-}" != true ] || exit 1
    exit 77
fi

# A folder the user lp cannot pass through on the way to the server's.
mkdir -m 0700 "$work/closed"
if "$printqueue" start "$work/closed/server" >/dev/null 2>"$work/said"; then
    fail "a server behind a folder of mode 0700 was started"
    servers+=("$work/closed/server")
fi
grep -qF "cannot enter $work/closed (drwx------" "$work/said" || fail "the folder in the way not named: $(cat "$work/said")"
[ -z "$(running_in "$work/closed/server")" ] || fail "a refused start left processes running"

# Two starts of one folder at the same time, a few times over: one refuses or both follow each other, and stop ends
# everything either started.
server=$work/server
servers+=("$server")
for round in 1 2 3 4; do
    "$printqueue" start "$server" >"$work/one" 2>"$work/one.err" &
    one=$!
    "$printqueue" start "$server" >"$work/two" 2>"$work/two.err" &
    two=$!
    started=0
    wait "$one" && started=$((started + 1))
    wait "$two" && started=$((started + 1))
    [ "$started" -ge 1 ] || fail "round $round: neither start came up: $(cat "$work/one.err" "$work/two.err")"
    if [ "$started" -eq 1 ]; then
        grep -qh "another scripts/printqueue is starting or stopping" "$work/one.err" "$work/two.err" ||
            fail "round $round: the start that refused gave no reason: $(cat "$work/one.err" "$work/two.err")"
    fi
    [ -n "$(running_in "$server")" ] || fail "round $round: nothing runs after a start"
    "$printqueue" stop "$server"
    left=$(running_in "$server")
    [ -z "$left" ] || fail "round $round: stop left running: $(ps -o pid=,args= -p "${left//$'\n'/,}")"
done

# A folder of the script's own is emptied and taken again; stop leaves its marker, so it stays taken.
touch "$server/left-from-last-run"
"$printqueue" start "$server" >/dev/null || fail "the script's own folder was refused"
[ ! -e "$server/left-from-last-run" ] || fail "the script's own folder was not emptied"
"$printqueue" stop "$server"

[ "$failures" -eq 0 ]
