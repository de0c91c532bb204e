#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package from a build folder, checks it with lintian and unpacks it into a throwaway root to see
# every file in place. Usage: package_test.sh BUILD_DIR. Exits 77 (skipped) when a packaging tool is missing.
set -euo pipefail
build=${1:?usage: package_test.sh BUILD_DIR}
for tool in cpack dpkg-deb dpkg-shlibdeps lintian; do
    if ! command -v "$tool" >/dev/null; then
        echo "skipped: $tool is not installed (scripts/setup installs it)"
        exit 77
    fi
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
(cd "$build" && cpack -G DEB -B "$work/out") >"$work/cpack.log" 2>&1 || {
    cat "$work/cpack.log"
    exit 1
}
version=$(sed -n 's/^project(KestroV VERSION \([0-9.]*\).*/\1/p' "$(dirname "$0")/../../CMakeLists.txt")
deb=$work/out/kestro-v_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || {
    echo "FAILED: no $deb among: $(ls "$work/out")"
    exit 1
}

failed=0
fail() {
    echo "FAILED: $*"
    failed=1
}

# Errors only: warnings such as a missing upstream signature concern a distribution's own packaging.
if lintian --fail-on error --suppress-tags-from-file /dev/null "$deb" >"$work/lintian.log" 2>&1; then
    :
else
    fail "lintian"
fi
cat "$work/lintian.log"
# Nothing about the licence at any level: the copyright file is machine-readable and names a licence Debian knows.
lintian -I -E --pedantic "$deb" 2>/dev/null | grep -iE '^[EWIPX]: .*(copyright|licen[cs]e)' && fail "lintian tags the licence"

dpkg-deb --field "$deb" Depends | grep -q 'libqt6widgets6' || fail "Depends lacks the Qt libraries: $(dpkg-deb --field "$deb" Depends)"
dpkg-deb --field "$deb" Recommends | grep -qw mtools || fail "Recommends lacks mtools, which reads disk images: $(dpkg-deb --field "$deb" Recommends)"
root=$work/root
dpkg-deb -x "$deb" "$root"
grep -qx 'License: GPL-3+' "$root/usr/share/doc/kestro-v/copyright" || fail "the copyright file does not name GPL-3+"
for file in \
    usr/bin/kestro-v usr/bin/purgella \
    usr/share/applications/kestro-v.desktop usr/share/applications/purgella.desktop \
    usr/share/icons/hicolor/scalable/apps/kestro-v.svg usr/share/icons/hicolor/48x48/apps/purgella.png \
    usr/share/mime/packages/kestro-v.xml \
    usr/share/metainfo/org.kestrov.KestroV.metainfo.xml \
    usr/share/man/man1/kestro-v.1.gz usr/share/man/man1/purgella.1.gz \
    usr/share/man/ja/man1/kestro-v.1.gz usr/share/man/ja/man1/purgella.1.gz \
    usr/share/doc/kestro-v/copyright usr/share/doc/kestro-v/changelog.gz; do
    [ -s "$root/$file" ] || fail "$file is not in the package"
done
"$root/usr/bin/kestro-v" --version | grep -q "$version" || fail "the packaged program does not run"
# The English translation (kestro-v_en.qm) and the help pages are built into both programs, so no .qm file is
# installed: the packaged program itself must speak both languages.
LANG=en_US.UTF-8 LANGUAGE= LC_ALL= "$root/usr/bin/kestro-v" --help | grep -q 'Displays this help\.' ||
    fail "the packaged program does not speak English to an English-speaking user"
LANG=C LANGUAGE= LC_ALL= "$root/usr/bin/kestro-v" --help | grep -q 'この説明を表示します' ||
    fail "the packaged program does not speak Japanese under the C locale"
echo "files:"
dpkg-deb -c "$deb" | awk '{print $6}'
exit $failed
