#!/usr/bin/env bash
# The exchange import end to end over a small exchange file: an OPTIONS text
# member, a PSB without PCBs, a map without fields on two devices, and a text
# member without a name, which is reported and not stored. Prints the messages,
# the member results, the members written to the member file and the run code.
set -euo pipefail
in="$2/members.esf"
printf '%s\r\n' \
  ':QYWE 440' \
  ":OPTIONS   NAME      = 'BUILD OPTIONS'" \
  "           DATE      = '12/31/1999'        TIME = '23:59:58'" \
  ':TEXT.' \
  'OPTIMIZE = YES' \
  'TRACE = NO' \
  ':ETEXT.' \
  ':EOPTIONS.' \
  ':PSB       NAME      = PSBONE' \
  "           DATE      = '12/31/1999'    TIME = '23:59:58'" \
  ':EPSB.' \
  ':MAP       GRPNAME   = GRP1         MAPNAME = MAP1' \
  '           MAPSIZE   = 012 040     STARTPOS = 0001 0001' \
  '           DEVICES   = DSP-M2  DSP-S3' \
  '           TABPOS    = 40 10' \
  ':EMAP.' \
  ':LINKAGE' \
  ':TEXT.' \
  ':ETEXT.' \
  ':ELINKAGE.' > "$in"
"$1/esfimport" "$in" "$2/members.bin"
