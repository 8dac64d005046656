#!/usr/bin/env bash
# The exchange import end to end over a small exchange file: an OPTIONS text
# member, a PSB without PCBs, a map without fields on two devices, a numeric
# data item with its user-interface properties, a user-interface record with
# help, a title and two items, and a text member without a name, which is
# reported and not stored. Prints the messages,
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
  ':ITEM      NAME      = AMOUNT' \
  "           DATE      = '12/31/1999' TIME = '23:59:58' TYPE = NUM" \
  '           BYTES     = 00007      DECIMALS = 02     EVENSQL = N' \
  "           DESC      = 'Amount due'" \
  ':UIPROP.' \
  ':GENEDITS  EDITTYPE  = NONE       INPUTREQ  = Y' \
  ":UIMSGS    REQKEY    = 'AMOUNT REQUIRED'" \
  ':NUMEDITS  CURRENCY  = Y    SIGN = LEA     NUMSEP = Y' \
  '           RANGE     = 1                      99999' \
  ':LABEL.' \
  'Amount' \
  ':ELABEL.' \
  ':EUIPROP.' \
  ':EITEM.' \
  ':RECORD    NAME      = ORDERUI' \
  "           DATE      = '12/31/1999'        TIME = '23:59:58'" \
  '           ORG       = USERINTERFACE' \
  '           SBMITVAL  = ACTION' \
  ':RCDHELP.' \
  'Enter an order.' \
  ':ERCDHELP.' \
  ':TITLE.' \
  'Orders' \
  ':ETITLE.' \
  ':RECDITEM  NAME      = AMOUNT     LEVEL = 05' \
  ':UIPROP    UITYPE    = INPUT      EDITORDR  = 001' \
  ':EUIPROP.' \
  ':RECDITEM  NAME      = ACTION     LEVEL = 05     USAGE = NONSHARED' \
  '           TYPE      = CHA        BYTES = 00008' \
  ':UIPROP    UITYPE    = SUBMIT' \
  ':INITIAL.' \
  'SEND' \
  ':EINITIAL.' \
  ':EUIPROP.' \
  ':ERECORD.' \
  ':LINKAGE' \
  ':TEXT.' \
  ':ETEXT.' \
  ':ELINKAGE.' > "$in"
"$1/esfimport" "$in" "$2/members.bin"
