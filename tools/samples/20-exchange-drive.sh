#!/usr/bin/env bash
# The exchange import's parse driver over a small exchange file: a PSB member
# with a PCB and two sensitive segments, a member cut short by the next one and
# a stray word. Prints the actions, messages, member results and the outcome.
set -euo pipefail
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
"$1/esfdrive" "$in"
