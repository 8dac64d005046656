#!/usr/bin/env bash
# The console launcher runs an image in the virtual machine stand-in.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
say "The console launcher ytvio runs a one-line image in the virtual machine stand-in; good: its banner, the image's 'hello from the image' and the machine's calls from YtInitializeImage to YtShutdownImage."
out="$1"; work="$2"
printf 'print hello from the image\nexit 0\n' > "$work/hello.icx"
cd "$work"
YTVM40_LOG="$work/vm.log" "$out/ytvio" hello.icx | tee "$work/run.txt"
has "$work/run.txt" "hello from the image"
echo "virtual machine calls:"; cat "$work/vm.log"
has "$work/vm.log" "YtLoadFileImage hello.icx" YtExecuteImage YtShutdownImage
