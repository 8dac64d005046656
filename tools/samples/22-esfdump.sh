#!/usr/bin/env bash
# esfdump over a small exchange file: a data item with user-interface
# properties, a PSB with a PCB and a sensitive segment, and an OPTIONS text
# member. Prints the run code, the member results, the messages, and each
# stored member with its header fields and its body record by record.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
say "esfdump imports three members and dumps what it stored, record by record (<link> marks a 32-bit link); good: code 0 and each member stored and dumped."
in="$2/parts.esf"
printf '%s\r\n' \
  ':QYWE 440' \
  ":ITEM      NAME      = AMOUNT" \
  "           DATE      = '12/31/1999' TIME = '23:59:58' TYPE = NUM" \
  '           BYTES     = 00007      DECIMALS = 02' \
  "           DESC      = 'Amount due'" \
  ':UIPROP.' \
  ':LABEL.' \
  'Amount' \
  ':ELABEL.' \
  ':EUIPROP.' \
  ':EITEM.' \
  ':PSB       NAME      = PSBTWO.' \
  ':PCB       TYPE      = DB          DBNAME = DBDONE.' \
  ':SENSEG    SEGMENT   = ROOT        PARENT = 0.' \
  ':EPSB.' \
  ":OPTIONS   NAME      = 'BUILD OPTIONS'" \
  ':TEXT.' \
  'OPTIMIZE = YES' \
  ':ETEXT.' \
  ':EOPTIONS.' > "$in"
"$1/esfdump" "$in" "$2/parts.bin" | tee "$2/dump.txt"
has "$2/dump.txt" 'code 0' 'member 40000000 AMOUNT stored' 'member 04000000 PSBTWO stored' \
  'member 00200000 BUILD OPTIONS stored'
test "$(grep -c '^stored ' "$2/dump.txt")" -eq 3 || fail "not three stored members dumped"
