#!/usr/bin/env bash
# ktwnet keeps shortcut names for remote targets: one in the user's list, one in
# the global list, both listed, then the user's one deleted.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
say "ktwnet keeps shortcut names for remote targets: \\\\SALES in the user's list, \\\\HOST2 in the global list, both listed, \\\\SALES deleted; good: messages 21 (assigned), 22 and 23 (the lists), 38 (deleted), and the global list file holding \\\\HOST2."
out="$1"; work="$2"
ktw_env "$out" "$work"
ktw ktwnet -q '\\LU1\ORDERS' '\\sales'
ktw ktwnet -q -g '\\NET.LU2' '\\HOST2'
ktw ktwnet -q
has "$KTW_LOG" '\\SALES is associated with \\LU1\ORDERS' '\\HOST2 is associated with \\NET.LU2'
ktw ktwnet -q -d '\\SALES'
grep -q '^ktw: 7391-4408-38  \\\\SALES successfully deleted' "$KTW_LOG" || fail "\\SALES not deleted"
expected "ktwnet refuses a shortcut name already in use (\\\\host2 is \\\\HOST2): message 20, exit status 1"
status=0; ktw ktwnet -q -g '\\LU9' '\\host2' || status=$?
[ "$status" -eq 1 ] || fail "ktwnet ended with status $status on a name in use"
echo "-- the global list file $(basename "$KTWADMN")/ktwnet.ktw:"
cat "$KTWADMN/ktwnet.ktw"
grep -q '\\\\HOST2.*\\\\NET.LU2' "$KTWADMN/ktwnet.ktw" || fail "\\HOST2 is not in the global list"
