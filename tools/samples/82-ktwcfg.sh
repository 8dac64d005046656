#!/usr/bin/env bash
# ktwcfg compiles a remote-file configuration: the administrator's targets
# first, then a user's configuration on top of them, a layout-form file map
# whose record layouts are compiled and whose conversion plan space is built
# on the way; then it shows what a process would load.
set -euo pipefail
out="$1"; work="$2"
mkdir -p "$work/user" "$work/admin" "$work/run" "$work/maps"
export KTWUSER="$work/user" KTWADMN="$work/admin" KTWTEST=1 XDG_RUNTIME_DIR="$work/run"
export CDRASRV="$out/cdra-data" PATH="$out:$PATH"
cd "$work"
cat > admin.cfg <<'CFG'
/* Every target uses the logon of the user unless it says otherwise. */
DEFAULT_SECURITY(SAME);
KTW_TARGET(TARGET_SYSTEM(NET.HOST1) MAX_SEND_LIMIT(8192) SYSTEM_CCSID(37));
FILE_DESCRIPTOR_MAP(TARGET_SYSTEM(NET.HOST1) TARGET_FILENAME(SALES/*) BASE_CCSID(37) VIEW_CCSID(850));
CFG
"$out/ktwcfg" -q admin.cfg "$KTWADMN/ktwcfg.ktw"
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
"$out/ktwcfg" -q user.cfg
test -s maps/view.key.cps
"$out/ktwcfg" -q -c
# A source with an error writes nothing and ends with exit code 3.
printf 'KTW_TARGET(TARGET_SYSTEM(LU3) SECURITY(ALL));\n' > bad.cfg
rc=0; "$out/ktwcfg" -q bad.cfg "$work/bad.ktw" || rc=$?
test "$rc" -eq 3 && test ! -e "$work/bad.ktw"
