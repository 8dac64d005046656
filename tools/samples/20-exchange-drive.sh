#!/usr/bin/env bash
# The exchange import's parse driver over a small exchange file: a PSB member
# with a PCB and two sensitive segments, a member cut short by the next one and
# a stray word. Prints the actions, messages, member results and the outcome.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
say "The exchange import's parse driver on a small exchange file with two faults; good: message 1287 for the map cut short, 1286 for the stray word, the two PSBs' results and outcome 'R 0'."
in="$2/members.esf"
printf '%s\r\n' \
  ':QYWE 441' \
  ':PSB NAME=PSBONE.' \
  ':PCB TYPE=DB DBNAME=DBDONE.' \
  ':SENSEG SEGMENT=ROOT PARENT=0.' \
  ':SENSEG SEGMENT=CHILD PARENT=ROOT.' \
  ':EPSB.' \
  ':MAP' \
  ':PSB NAME=PSBTWO.' \
  ':EPSB.' \
  'STRAY' > "$in"
"$1/esfdrive" "$in" > "$2/drive.txt"
# "A code": one line per semantic action the driver called.
echo "actions called (A code):"
grep '^A ' "$2/drive.txt" | first 4
echo "messages (M number line inserts), member results (V type stored), outcome (R):"
grep -v '^A ' "$2/drive.txt"
has "$2/drive.txt" 'M 1287 0 :EMAP|' 'R 0 0 0 __'
test "$(grep -c '^V 04000000 ' "$2/drive.txt")" -eq 2 || fail "not one result per PSB member"
grep -q '^M 1286 10 STRAY|' "$2/drive.txt" || fail "no message 1286 for the stray word"
