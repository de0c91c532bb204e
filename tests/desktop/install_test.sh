#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the build into a temporary prefix and checks what a desktop sees there: valid menu entries, the icons, and
# the label file type given to label files of every version but not to other ".dat" files.
# Usage: install_test.sh BUILD_DIR. Exits 77 (skipped) when a desktop tool is missing.
set -euo pipefail
build=${1:?usage: install_test.sh BUILD_DIR}
for tool in desktop-file-validate update-mime-database update-desktop-database xdg-mime gio; do
    if ! command -v "$tool" >/dev/null; then
        echo "skipped: $tool is not installed (scripts/setup installs it)"
        exit 77
    fi
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 || {
    cat "$work/install.log"
    exit 1
}
share=$prefix/share

failed=0
fail() {
    echo "FAILED: $*"
    failed=1
}

desktop-file-validate "$share/applications/kestro-v.desktop" "$share/applications/purgella.desktop" ||
    fail "desktop-file-validate"
for program in kestro-v purgella; do
    [ -x "$prefix/bin/$program" ] || fail "$program is not installed"
    [ -s "$share/icons/hicolor/scalable/apps/$program.svg" ] || fail "no scalable icon for $program"
    for size in 16 32 48 256; do
        [ -s "$share/icons/hicolor/${size}x${size}/apps/$program.png" ] || fail "no ${size}x${size} icon for $program"
    done
done
grep -qx 'Exec=kestro-v %f' "$share/applications/kestro-v.desktop" || fail "Exec line"

# The caches as the installation left them; a desktop of this user sees only the new prefix and the system.
[ -s "$share/mime/mime.cache" ] || fail "the installation did not update the MIME database"
export XDG_DATA_HOME=$share XDG_DATA_DIRS=$share:/usr/share XDG_CURRENT_DESKTOP=GNOME
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"

label_type=application/x-kestro-v-label
expect_type() { # FILE EXPECTED|-EXPECTED
    local type
    type=$(xdg-mime query filetype "$1")
    if [ "${2#-}" != "$2" ]; then
        [ "$type" != "${2#-}" ] || fail "$(basename "$1") was taken for $type"
    else
        [ "$type" = "$2" ] || fail "$(basename "$1") is '$type', not $2"
    fi
}

blank_texts=$(printf ',,,,,,,,,\r\n%.0s' $(seq 30))
printf 'kestro-v Ver2.01\r\n%s0,1,0,0,エーワン社製品,0,0\r\n' "$blank_texts" >"$work/SAMPLE.DAT"
expect_type "$work/SAMPLE.DAT" "$label_type"
for version in 1.01 1.02 1.03; do
    printf 'kestro-v Ver%s\r\n%s' "$version" "$blank_texts" >"$work/old$version.dat"
    expect_type "$work/old$version.dat" "$label_type"
done
printf 'kestro-v Ver2.01' >"$work/no extension"
expect_type "$work/no extension" "$label_type"

printf 'Version 3\nsome other program data\n' >"$work/other.dat"
expect_type "$work/other.dat" "-$label_type"
printf 'KESTRO-V Ver2.01\r\n' >"$work/shouted.dat"
expect_type "$work/shouted.dat" "-$label_type"
head -c 4096 /dev/urandom >"$work/binary.dat"
expect_type "$work/binary.dat" "-$label_type"

default=$(xdg-mime query default "$label_type")
[ "$default" = kestro-v.desktop ] || fail "label files open with '$default', not kestro-v.desktop"

exit $failed
