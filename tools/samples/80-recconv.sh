#!/usr/bin/env bash
# recconv turns a text file into 80-byte host-form records (code page 37) and,
# with /L:0, into one converted line per line.
set -euo pipefail
out="$1"; work="$2"
cd "$work"
printf 'CUSTOMER 0001 SMITH\r\nCUSTOMER 0002 JONES\r\n' > customers.txt
"$out/recconv" customers.txt customers.bin /C:UQKCNENU
test "$(stat -c %s customers.bin)" -eq 160
iconv -f CP037 -t ISO-8859-1 customers.bin | fold -w 80 | sed 's/ *$/|/'
echo
"$out/recconv" customers.txt customers.lines /C:UQKCNENU /L:0
test "$(wc -l < customers.lines)" -eq 2
# Without a table the run stops with the usage message and exit 1.
if "$out/recconv" customers.txt other.bin; then exit 1; fi
test ! -e other.bin
