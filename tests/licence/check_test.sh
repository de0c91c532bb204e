#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# scripts/check-licence over a small repository written here: it passes while every source, script and build file
# carries the licence line, names the one file added without it, and leaves untracked and other files alone.
# Usage: check_test.sh PROJECT_SOURCE_DIR
set -euo pipefail
project=$1
# shellcheck source=../support/scripttest.sh
source "$(dirname "$0")/../support/scripttest.sh"

cd "$work"
git init -q .
mkdir -p src/base scripts
printf '// SPDX-License-Identifier: GPL-3.0-or-later\n#pragma once\n' >src/base/a.h
printf '#!/usr/bin/env bash\n# SPDX-License-Identifier: GPL-3.0-or-later\necho\n' >scripts/run
printf '# SPDX-License-Identifier: GPL-3.0-or-later\nadd_subdirectory(base)\n' >src/CMakeLists.txt
printf 'no licence line in a text file\n' >notes.txt
git add -A
"$project/scripts/check-licence" "$work" || fail "a tree whose sources all carry the line was refused"

printf '#include "base/a.h"\n' >src/base/b.cpp
"$project/scripts/check-licence" "$work" || fail "an untracked file was checked"
git add src/base/b.cpp
if "$project/scripts/check-licence" "$work" 2>out; then
    fail "a tracked source without the line passed"
fi
grep -q '^src/base/b.cpp: ' out || fail "the report does not name src/base/b.cpp: $(cat out)"
[ "$(wc -l <out)" -eq 1 ] || fail "the report names more than the one file: $(cat out)"

[ "$failures" -eq 0 ]
