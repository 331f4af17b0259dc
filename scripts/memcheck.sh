#!/usr/bin/env bash
# Runs a whole scripted session of the program (start-up, three throws with
# reports, reset, QUIT) under valgrind's memcheck on the offscreen platform.
# Fails on any memory error or definite leak.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh valgrind
scripts/build.sh build
QT_QPA_PLATFORM=offscreen valgrind --tool=memcheck --error-exitcode=1 --track-origins=yes \
  --leak-check=full --errors-for-leak-kinds=definite --show-leak-kinds=definite \
  build/tests/session/scripted_session
