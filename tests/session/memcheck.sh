#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs a program under valgrind's memcheck; any memory error or definite leak
# fails. Exits 77 (skipped) where valgrind is not installed.
# Usage: memcheck.sh PROGRAM [ARG...]
set -uo pipefail
command -v valgrind >/dev/null || { echo "not installed: valgrind (valgrind)"; exit 77; }
exec valgrind --tool=memcheck --error-exitcode=1 --track-origins=yes \
  --leak-check=full --errors-for-leak-kinds=definite --show-leak-kinds=definite "$@"
