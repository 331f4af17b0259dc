#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Fuzzes the number texts (fuzz/number_text_fuzz.cpp) with libFuzzer under
# AddressSanitizer and UBSan, for two minutes unless told otherwise:
#   scripts/fuzz.sh                     # -max_total_time=120
#   scripts/fuzz.sh -runs=12000000      # any libFuzzer options replace the default
# The fuzzer is the number_text_fuzz target of the fuzz preset, in build-fuzz/.
# The seeds in fuzz/corpus are copied to a scratch directory first, so the
# thousands of inputs libFuzzer keeps never land in the repository. A crash is
# saved as build-fuzz/crash-<hash>; replay it with
#   build-fuzz/fuzz/number_text_fuzz build-fuzz/crash-<hash>
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --test
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --target number_text_fuzz

out=build-fuzz
corpus="$out/corpus"
rm -rf "$corpus"
cp -r fuzz/corpus "$corpus"

[ $# -gt 0 ] || set -- -max_total_time=120
# Long enough for a number past the double range written out in full.
exec "$out/fuzz/number_text_fuzz" -max_len=512 -artifact_prefix="$out/" -print_final_stats=1 \
  "$@" "$corpus"
