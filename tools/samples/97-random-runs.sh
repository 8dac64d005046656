#!/usr/bin/env bash
# Applications no one wrote, run and compared with a model of what their
# parts mean: randomapps draws the valid application of seed 1 with the
# features that run here, generates it for targets 4 and 7, runs its main
# batch program on three sets of input files drawn with it, and compares
# every file it leaves, its print pages and its return code with the
# model's reading of the same parts.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
say "randomapps --run on seed 1: the drawn application generated for targets 4 and 7 and run on three sets of inputs, each run compared with the model of the parts' meaning; good: 'randomapps: 6 runs compared, 0 differences, 0 not compared'."
out="$1"; work="$2"
tools="$(cd "$(dirname "$0")/.." && pwd)"
mkdir -p "$work/runs" "$work/kept"
cd "$work"
status=0
"$out/randomapps" --run --esfgen "$out/esfgen" --out "$out" --tools "$tools" --seed 1 --count 1 \
  --work "$work/runs" --keep "$work/kept" > runs.txt 2>&1 || status=$?
scratch "$work" < runs.txt
[ "$status" -eq 0 ] || fail "randomapps --run ended with $status"
grep -qx 'randomapps: 6 runs compared, 0 differences, 0 not compared (1 seeds, 0 failed)' runs.txt ||
  fail "the runs of seed 1 were not all compared without a difference"
