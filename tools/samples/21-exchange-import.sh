#!/usr/bin/env bash
# The exchange import end to end over a small exchange file: an OPTIONS text
# member, a PSB without PCBs, a map without fields on two devices, a numeric
# data item with its user-interface properties, a user-interface record with
# help, a title and two items, a text member without a name, which is reported
# and not stored, a PSB with a PCB and two sensitive segments, a process with
# parameters, storage, a return value, a statement block and a database call, a
# process with two SQL clauses and a statement group. Prints the messages with
# their texts, the member results, the members written to the member file and
# the run code.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
say "The exchange import end to end on ten members; good: run code 8 and exit status 1, the text member without a name and the process GETCUST (message 1074: its call's object) not stored, the other eight stored and written to the member file."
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
  ':ELINKAGE.' \
  ':PSB       NAME      = PSBTWO.' \
  ':PCB       TYPE      = DB          DBNAME = DBDONE.' \
  ':SENSEG    SEGMENT   = ROOT        PARENT = 0        IKEY = ROOTKEY.' \
  ':SENSEG    SEGMENT   = CHILD       PARENT = ROOT.' \
  ':EPSB.' \
  ':FUNC      NAME      = GETCUST     OPTION = INQUIRY  OBJECT = CUSTREC' \
  "           DESC      = 'READ A CUSTOMER'             REFINE = Y." \
  ':PARM      NAME      = CUSTNO      TYPE   = NUM      BYTES = 6.' \
  ':PARM      NAME      = CUSTREC     PARMTYPE = RECORD.' \
  ':STORAGE   NAME      = COUNTER     TYPE   = BIN.' \
  ':RETURN    TYPE      = CHA         BYTES  = 1.' \
  ':BEFORE.' \
  'COUNTER = 0;' \
  ':EBEFORE.' \
  ':HQUCALL   DBDNAME   = DBDONE      PSB    = PSBTWO.' \
  ':SSA       SEGNAME   = ROOT.' \
  ":QUAL      SEGFIELD  = ROOTKEY     RELOP  = EQ       COMPVAL = 'CUSTNO'." \
  ':EFUNC.' \
  ':FUNC      NAME      = LISTCUST    OPTION = SQLEXEC.' \
  ':SQL       CLAUSE    = SELECT.' \
  '  NAME, CITY' \
  ':ESQL.' \
  ":SQL       CLAUSE    = WHERE       HOSTVAR = '?'." \
  '  CITY = ?CITY' \
  ':ESQL.' \
  ':EFUNC.' \
  ':GROUP     NAME      = RESETALL.' \
  ':STMTS.' \
  'COUNTER = 0;' \
  ':ESTMTS.' \
  ':EGROUP.' > "$in"
# Run code 8 (members refused) ends esfimport with status 1, after it printed everything.
expected "esfimport ends with status 1: two members refused"
status=0
"$1/esfimport" "$in" "$2/members.bin" > "$2/import.txt" || status=$?
cat "$2/import.txt"
test "$status" -eq 1 || fail "esfimport ended with status $status, not 1"
has "$2/import.txt" 'code 8'
test "$(grep '^member ' "$2/import.txt" | grep -vc ' not stored$')" -eq 8 || fail "not eight members stored"
grep -q '^member 00100000 .* not stored$' "$2/import.txt" || fail "the text member without a name was stored"
grep -q '^member 00010000 GETCUST .* not stored$' "$2/import.txt" || fail "GETCUST was stored"
# Each message line ends with its text from the import's catalogue.
grep -q "^message 1074 line [0-9]*: the call's segment is not the process's object$" "$2/import.txt" ||
  fail "message 1074 without its text"
test "$(grep -c '^written ' "$2/import.txt")" -eq 8 || fail "not eight members in the member file"
