#!/usr/bin/env bash
# ktwnet keeps shortcut names for remote targets: one in the user's list, one in
# the global list, both listed, then the user's one deleted.
set -euo pipefail
out="$1"; work="$2"
mkdir -p "$work/user" "$work/admin" "$work/run"
export KTWUSER="$work/user" KTWADMN="$work/admin" KTWTEST=1 XDG_RUNTIME_DIR="$work/run"
"$out/ktwnet" -q '\\LU1\ORDERS' '\\sales'
"$out/ktwnet" -q -g '\\NET.LU2' '\\HOST2'
"$out/ktwnet" -q
"$out/ktwnet" -q -d '\\SALES'
# Adding the same name again is refused with exit code 1.
"$out/ktwnet" -q -g '\\LU9' '\\host2' && exit 1
cat "$KTWADMN/ktwnet.ktw"
