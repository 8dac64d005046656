#!/usr/bin/env bash
# esfdump over a small exchange file: a data item with user-interface
# properties, a PSB with a PCB and a sensitive segment, and an OPTIONS text
# member. Prints the run code, the member results, the messages, and each
# stored member with its header fields and its body record by record.
set -euo pipefail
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
"$1/esfdump" "$in" "$2/parts.bin"
