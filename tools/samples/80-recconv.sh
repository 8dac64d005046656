#!/usr/bin/env bash
# recconv turns a text file into 80-byte host-form records (code page 37) and,
# with /L:0, into one converted line per line.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
say "recconv converts a two-line text file with the table UQKCNENU into 80-byte host records in code page 37 and, with /L:0, into one converted line per line; good: 160 bytes that read back as the two lines padded to 80 columns (| marks the end), then two lines."
out="$1"; work="$2"
cd "$work"
printf 'CUSTOMER 0001 SMITH\r\nCUSTOMER 0002 JONES\r\n' > customers.txt
"$out/recconv" customers.txt customers.bin /C:UQKCNENU
test "$(stat -c %s customers.bin)" -eq 160 || fail "customers.bin is not two 80-byte records"
echo "-- customers.bin read back from code page 37, one record a line:"
{ iconv -f CP037 -t ISO-8859-1 customers.bin | fold -w 80; echo; } | sed 's/ *$/|/' | tee records.txt
has records.txt 'CUSTOMER 0001 SMITH|' 'CUSTOMER 0002 JONES|'
"$out/recconv" customers.txt customers.lines /C:UQKCNENU /L:0
test "$(wc -l < customers.lines)" -eq 2 || fail "customers.lines does not hold two lines"
echo "-- customers.lines (/L:0) read back:"
# The lines end in byte 0x0A; the code page's own line feed is 0x25.
tr '\012' '\045' < customers.lines | iconv -f CP037 -t ISO-8859-1 | tee lines.txt
has lines.txt 'CUSTOMER 0001 SMITH' 'CUSTOMER 0002 JONES'
expected "recconv refuses a run without a conversion table (/C:name): an input error, exit status 1, no output file"
status=0; "$out/recconv" customers.txt other.bin || status=$?
[ "$status" -eq 1 ] || fail "recconv ended with status $status without a table"
test ! -e other.bin || fail "recconv wrote other.bin without a table"
