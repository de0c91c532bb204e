#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The manual pages render without a warning in both languages, and the AppStream metadata validates.
# Usage: docs_test.sh SOURCE_DIR. Exits 77 (skipped) when a checking tool is missing.
set -euo pipefail
src=${1:?usage: docs_test.sh SOURCE_DIR}
for tool in man groff appstreamcli; do
    if ! command -v "$tool" >/dev/null; then
        echo "skipped: $tool is not installed (scripts/setup installs it)"
        exit 77
    fi
done

failed=0
check() { # DESCRIPTION COMMAND...: fails when the command fails or says anything on standard error
    local what=$1 errors
    shift
    if ! errors=$("$@" 2>&1 >/dev/null) || [ -n "$errors" ]; then
        echo "FAILED: $what"
        printf '%s\n' "$errors"
        failed=1
    fi
}
export LC_ALL=C.UTF-8 MANWIDTH=80
for program in kestro-v purgella; do
    check "man $program.1" man --warnings -E UTF-8 -l "$src/resources/man/$program.1"
    # man sets up Japanese line breaking only for pages under a Japanese manual folder; groff is told so directly.
    check "man ja/$program.1" groff -k -mja -man -Tutf8 -ww "$src/resources/man/ja/$program.1"
done
check "appstreamcli validate" appstreamcli validate --no-net "$src/resources/metainfo/org.kestrov.KestroV.metainfo.xml"
exit $failed
