#!/usr/bin/env bash
# The ADL compiler as a user meets it: ktwcfg compiles the two record layouts a
# file map names (the record as the host keeps it and as a PC program sees it)
# into declare spaces, writes the compiler's list files, builds the map's
# conversion plan space and reads the record lengths and the key's positions
# from the compiled spaces. A layout with an error is refused with its list
# file pointing at the place.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
say "The ADL compiler, run by ktwcfg on a file map's two layouts of an order record (host: packed and zoned, code page 37; PC: zoned and binary, code page 850); good: both compiled (message 91), the plan space built (92), records of 36 and 39 bytes with the key at offset 0 length 6 in both."
out="$1"; work="$2"
ktw_env "$out" "$work"
cd "$work"
mkdir -p maps
cat > maps/host.adl <<'ADL'
/* The order record as the host keeps it. */
ORDERS: DECLARE BEGIN;
  ORDER: SEQUENCE BEGIN;
    ID: CHAR LENGTH(6) CCSID(37);
    AMOUNT: PACKED PRECISION(9) SCALE(2) SIGNED(TRUE);
    QTY: ZONED PRECISION(5) SIGNED(TRUE);
    NAME: CHAR LENGTH(20) CCSID(37);
  END;
END;
ADL
cat > maps/pc.adl <<'ADL'
/* The same record as a PC program sees it. */
ORDERS: DECLARE BEGIN;
  ORDER: SEQUENCE BEGIN;
    ID: CHAR LENGTH(6) CCSID(850);
    AMOUNT: ZONED PRECISION(9) SCALE(2) SIGNED(TRUE);
    QTY: BINARY PRECISION(31) BYTRVS(TRUE);
    NAME: CHAR LENGTH(20) CCSID(850);
  END;
END;
ADL
cat > orders.cfg <<CFG
KTW_TARGET(TARGET_SYSTEM(LU2));
FILE_DESCRIPTOR_MAP(TARGET_SYSTEM(LU2) TARGET_FILENAME(ORDERS) KEYLIST(ORDERS.ORDER.ID)
    BASE_ADL_FILE($work/maps/host.adl) VIEW_ADL_FILE($work/maps/pc.adl));
CFG
ktw ktwcfg -q orders.cfg
for f in host.dcl host.lst pc.dcl pc.lst pc.key.cps; do
  test -s "maps/$f" || fail "ktwcfg wrote no maps/$f"
done
echo "written beside the sources: $(cd maps && stat -c '%n (%s bytes)' host.dcl pc.dcl pc.key.cps host.lst pc.lst | paste -sd, - | sed 's/,/, /g')"
echo "-- the file map as a process loads it (ktwcfg -c):"
ktw ktwcfg -q -c > /dev/null
awk '{ gsub(/[[:space:]]+/, " "); gsub(/^ | $/, ""); if ($0 == "") next
       line = line (line == "" ? "" : " ") $0 }
     / ;$/ { if (line ~ /^FILE_DESCRIPTOR_MAP/) print line; line = "" }' "$KTW_LOG" | scratch "$work"
grep -q 'KEYLIST ( ORDERS.ORDER.ID \[0/6 : 0/6\] )' "$KTW_LOG" || fail "the key's positions are wrong"
grep -q 'BASE_ADL_FILE ( .*/host.adl \[36\] )' "$KTW_LOG" && grep -q 'VIEW_ADL_FILE ( .*/pc.adl \[39\] )' "$KTW_LOG" ||
  fail "the record lengths are wrong"

expected "the compiler refuses a layout naming the undeclared type PACKD: message 99 names the list file, which gives line 5 column 13; ktwcfg warns (93), writes no declare space and leaves the map out"
sed 's/AMOUNT: PACKED/AMOUNT: PACKD/' maps/host.adl > maps/bad.adl
cat > bad.cfg <<CFG
KTW_TARGET(TARGET_SYSTEM(LU3));
FILE_DESCRIPTOR_MAP(TARGET_SYSTEM(LU3) TARGET_FILENAME(ORDERS)
    BASE_ADL_FILE($work/maps/bad.adl) VIEW_ADL_FILE($work/maps/pc.adl));
CFG
ktw ktwcfg -q bad.cfg > /dev/null
grep -v $'^\t' "$KTW_LOG" | grep -v '^The DD&C Condition Token\|^$' | scratch "$work"
echo "(the condition token's $(grep -c $'^\t' "$KTW_LOG") fields are left out)"
echo "-- maps/bad.lst:"
scratch "$work" < maps/bad.lst
grep -q '^FMT1417E .*bad.adl(5:13) Subtype PACKD is not declared' maps/bad.lst || fail "the list file does not point at PACKD"
test ! -e maps/bad.dcl || fail "a declare space was written for a layout with an error"
ktw ktwcfg -q -c > /dev/null
grep -q 'TARGET_SYSTEM ( LU3 )' "$KTW_LOG" || fail "target LU3 is not loaded"
! grep -q FILE_DESCRIPTOR_MAP "$KTW_LOG" || fail "the map with the faulty layout was kept"
echo "loaded now: target LU3 without a file map"
