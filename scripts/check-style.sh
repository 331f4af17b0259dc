#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Fails when a C++ file is not formatted as .clang-format says, or a source
# file lacks its SPDX licence line. Fix the first with
#   clang-format -i $(git ls-files '*.cpp' '*.h')
set -euo pipefail
cd "$(dirname "$0")/.."

mapfile -t cpp < <(git ls-files '*.cpp' '*.h')
clang-format --dry-run --Werror "${cpp[@]}"

missing=0
while read -r file; do
  if ! head -n 3 "$file" | grep -q "SPDX-License-Identifier: MIT"; then
    echo "$file: no SPDX licence line at the top"
    missing=1
  fi
done < <(git ls-files '*.cpp' '*.h' '*.sh' '*.py' '*.cmake' 'CMakeLists.txt' '*/CMakeLists.txt' .ci/run)
exit "$missing"
