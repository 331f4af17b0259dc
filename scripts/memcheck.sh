#!/usr/bin/env bash
# Runs a whole scripted session of the program (start-up, three throws with
# reports, reset, QUIT) under valgrind's memcheck on the offscreen platform.
# Fails on any memory error; leaks are not counted (Qt and fontconfig keep
# caches until the process ends).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh valgrind
scripts/build.sh build
QT_QPA_PLATFORM=offscreen valgrind --tool=memcheck --error-exitcode=1 --leak-check=no \
  --track-origins=yes --suppressions=scripts/valgrind-qt.supp \
  build/tests/session/scripted_session
