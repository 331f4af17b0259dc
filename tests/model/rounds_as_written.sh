#!/bin/sh
# SPDX-License-Identifier: MIT
# The machine code given (objects or archives) holds no fused multiply-add,
# the instruction that rounds a*b+c once: x86's vfmadd..., vfnmsub...,
# ARM's fmadd, fmsub, fnmadd, fnmsub, fmla, fmls. Matters in builds for a
# processor that has one.
#   rounds_as_written.sh OBJDUMP FILE...
objdump=$1
shift
if ! command -v "$objdump" >/dev/null 2>&1; then
  echo "SKIP: objdump not installed ($objdump, Debian binutils for the target)"
  exit 77
fi
fused=$("$objdump" -d --no-show-raw-insn "$@" |
  grep -E '[[:space:]](v?fn?m(add|sub)[[:alnum:]]*|fml[as])([[:space:]]|$)')
if [ -n "$fused" ]; then
  echo "FAIL: fused multiply-adds in the model's code:"
  echo "$fused"
  exit 1
fi
echo "no fused multiply-add in $*"
