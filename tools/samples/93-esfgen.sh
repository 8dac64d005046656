#!/usr/bin/env bash
# The main road with the stand-in host esfgen: the example application under
# examples/ imported, its order run and its map group generated for the batch
# target with the example's control data and structure list, every program
# checked with cobc, and the files written listed; then a mistake in the parts
# and the message that names it.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
say "esfgen --check on examples/ for target 4: the import, each run's return code, each program's edits for cobc and its verdict, one 'wrote' line per file and a summary; good: exit 0, 'cobc accepts the program' for every program, ORDRUN.CBL and its job files in the output folder."
example="$(cd "$(dirname "$0")/../../examples" && pwd)"
mkdir -p "$2"
status=0
SOURCE_DATE_EPOCH=952074307 "$1/esfgen" --out "$2/gen" --check --target 4 --control "$example/control.txt" \
  --structure "$example/structure.txt" --application ORDRUN --mapgroup ORDGRP "$example/parts.esf" \
  > "$2/esfgen.txt" 2>&1 || status=$?
scratch "$2" < "$2/esfgen.txt"
[ "$status" -eq 0 ] || fail "esfgen ended with $status"
echo "the output folder:"
ls -l "$2/gen" | awk 'NR > 1 { print "  " $5 "  " $NF }'
[ -s "$2/gen/ORDRUN.CBL" ] || fail "the order run's program is missing"
grep -q 'check ORDRUN.CBL: cobc accepts the program' "$2/esfgen.txt" || fail "no verdict of cobc on ORDRUN.CBL"
expected "an application the file does not hold is refused before any run"
status=0
"$1/esfgen" --out "$2/gen" --target 4 --application CUSTAPP "$example/parts.esf" > "$2/refused.txt" 2>&1 || status=$?
scratch "$2" < "$2/refused.txt" | grep 'esfgen: no application' || fail "no refusal message"
[ "$status" -eq 1 ] || fail "the refusal ended with $status, not 1"
expected "a misspelled item in the example's logic stops its run with a message naming the item, the process and the line"
sed 's/^WS-READ = WS-READ + 1;$/WS-READX = WS-READ + 1;/' "$example/parts.esf" > "$2/misspelled.esf"
status=0
"$1/esfgen" --out "$2/mistake" --target 4 --control "$example/control.txt" --structure "$example/structure.txt" \
  --application ORDRUN "$2/misspelled.esf" > "$2/mistake.txt" 2>&1 || status=$?
scratch "$2" < "$2/mistake.txt" | tr -d '\r'
tr -d '\r' < "$2/mistake.txt" | grep -qxF '0ZVQ.CG.079.e Process ORD-LINE, line 1: item WS-READX is not defined.' ||
  fail "no message naming the misspelled item"
! grep -q 'Internal' "$2/mistake.txt" || fail "the mistake was told as an internal error"
[ "$status" -eq 1 ] || fail "the mistake ended with $status, not 1"
[ ! -e "$2/mistake/ORDRUN.CBL" ] || fail "a program was kept for a run that failed"
