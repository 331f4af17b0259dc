#!/usr/bin/env bash
# Fuzzes the number texts (fuzz/number_text_fuzz.cpp) with libFuzzer under
# AddressSanitizer and UBSan, for two minutes unless told otherwise:
#   scripts/fuzz.sh                     # -max_total_time=120
#   scripts/fuzz.sh -runs=12000000      # any libFuzzer options replace the default
# The seeds in fuzz/corpus are copied to a scratch directory first, so the
# thousands of inputs libFuzzer keeps never land in the repository. A crash is
# saved as build-fuzz/crash-<hash>; replay it with
#   build-fuzz/number_text_fuzz build-fuzz/crash-<hash>
set -euo pipefail
cd "$(dirname "$0")/.."

out=build-fuzz
mkdir -p "$out"

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
install() {
  echo "Installing: $*"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "$@"
}

command -v clang++ >/dev/null || install clang
# Debian keeps libFuzzer's runtime apart from the compiler, in the package of
# the compiler's own major version.
probe="$out/probe"
echo 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }' \
  >"$probe.cpp"
if ! clang++ -fsanitize=fuzzer,address "$probe.cpp" -o "$probe" 2>/dev/null; then
  major=$(clang++ -dumpversion | cut -d. -f1)
  install "libclang-rt-$major-dev"
fi
rm -f "$probe" "$probe.cpp"

clang++ -std=c++20 -O1 -g -I. \
  -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  model/number_text.cpp fuzz/number_text_fuzz.cpp \
  -o "$out/number_text_fuzz"

corpus="$out/corpus"
rm -rf "$corpus"
cp -r fuzz/corpus "$corpus"

[ $# -gt 0 ] || set -- -max_total_time=120
# Long enough for a number past the double range written out in full.
exec "$out/number_text_fuzz" -max_len=512 -artifact_prefix="$out/" -print_final_stats=1 \
  "$@" "$corpus"
