#!/usr/bin/env bash
# The console launcher runs an image in the virtual machine stand-in.
set -euo pipefail
out="$1"; work="$2"
printf 'print hello from the image\nexit 0\n' > "$work/hello.icx"
cd "$work"
YTVM40_LOG="$work/vm.log" "$out/ytvio" hello.icx
echo "virtual machine calls:"; cat "$work/vm.log"
