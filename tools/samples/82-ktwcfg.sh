#!/usr/bin/env bash
# ktwcfg compiles a remote-file configuration: the administrator's targets
# first, then a user's configuration on top of them, a layout-form file map
# whose record layouts are compiled and whose conversion plan space is built
# on the way; then it shows what a process would load.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
say "ktwcfg compiles the administrator's configuration, then a user's with a file map of two ADL layouts, and prints what a process loads; good: messages 90 (file created), 91 and 92 (layouts compiled, plan space built), both targets and both maps, the key V.REC.ID at offset 0 of the 26-byte view record and offset 1 of the 37-byte base record."
out="$1"; work="$2"
ktw_env "$out" "$work"
mkdir -p "$work/maps"
# The code-page data the map's two CCSIDs are checked against.
export CDRASRV="$out/cdra-data"
cd "$work"
cat > admin.cfg <<'CFG'
/* Every target uses the logon of the user unless it says otherwise. */
DEFAULT_SECURITY(SAME);
KTW_TARGET(TARGET_SYSTEM(NET.HOST1) MAX_SEND_LIMIT(8192) SYSTEM_CCSID(37));
FILE_DESCRIPTOR_MAP(TARGET_SYSTEM(NET.HOST1) TARGET_FILENAME(SALES/*) BASE_CCSID(37) VIEW_CCSID(850));
CFG
ktw ktwcfg -q admin.cfg "$KTWADMN/ktwcfg.ktw"
cat > maps/view.adl <<'ADL'
V: DECLARE BEGIN;
  REC: SEQUENCE BEGIN;
    ID: CHAR LENGTH(6);
    NAME: CHAR LENGTH(20);
  END;
END;
ADL
cat > maps/base.adl <<'ADL'
V: DECLARE BEGIN;
  REC: SEQUENCE BEGIN;
    FLAG: CHAR LENGTH(1);
    ID: CHAR LENGTH(6);
    NAME: CHAR LENGTH(30);
  END;
END;
ADL
cat > user.cfg <<CFG
KTW_TARGET(TARGET_SYSTEM(LU2) SECURITY(PROGRAM) CONVERSATION(RELEASE));
FILE_DESCRIPTOR_MAP(TARGET_SYSTEM(LU2) TARGET_FILENAME(ORDERS) KEYLIST(V.REC.ID)
    BASE_ADL_FILE($work/maps/base.adl) VIEW_ADL_FILE($work/maps/view.adl));
CFG
ktw ktwcfg -q user.cfg
test -s maps/view.key.cps || fail "no conversion plan space maps/view.key.cps"
echo "-- what a process loads (ktwcfg -c), one statement a line:"
ktw ktwcfg -q -c > /dev/null
awk '{ gsub(/[[:space:]]+/, " "); gsub(/^ | $/, ""); if ($0 == "") next
       line = line (line == "" ? "" : " ") $0 }
     / ;$/ { print line; line = "" }' "$KTW_LOG" | scratch "$work"
grep -q 'TARGET_SYSTEM ( NET.HOST1 )' "$KTW_LOG" && grep -q 'TARGET_SYSTEM ( LU2 )' "$KTW_LOG" ||
  fail "the two targets are not both loaded"
# The size factor between the map's two code pages: 1.0 from single-byte 37 to 850.
grep -q 'VIEW_CCSID ( 850 ) \[ 1.0 \]' "$KTW_LOG" || fail "no size factor between code pages 37 and 850"
grep -q 'KEYLIST ( V.REC.ID \[0/6 : 1/6\] )' "$KTW_LOG" || fail "the key's positions are wrong"
grep -q 'BASE_ADL_FILE ( .*/base.adl \[37\] )' "$KTW_LOG" && grep -q 'VIEW_ADL_FILE ( .*/view.adl \[26\] )' "$KTW_LOG" ||
  fail "the record lengths are wrong"
expected "ktwcfg refuses SECURITY(ALL), which is no security value: message 95 (syntax error), exit status 3, nothing written"
printf 'KTW_TARGET(TARGET_SYSTEM(LU3) SECURITY(ALL));\n' > bad.cfg
rc=0; ktw ktwcfg -q bad.cfg "$work/bad.ktw" || rc=$?
[ "$rc" -eq 3 ] || fail "ktwcfg ended with status $rc on a syntax error"
test ! -e "$work/bad.ktw" || fail "ktwcfg wrote bad.ktw from a source with an error"
