#!/usr/bin/env bash
# The page keeper: holds the shared login page while it runs; stopping it ends the page.
set -euo pipefail
export KTW_SHM_PREFIX="sample$$"
page="/dev/shm/$KTW_SHM_PREFIX-$(id -u)-KtwSyspageMappingObject"
"$1/KTWDMON" &
keeper=$!
for _ in $(seq 100); do [ -e "$page" ] && break; sleep 0.05; done
[ -e "$page" ] || { echo "no login page" >&2; kill "$keeper"; exit 1; }
echo "login page held: $(stat -c '%s bytes, mode %a' "$page")"
kill -TERM "$keeper"
wait "$keeper"
[ ! -e "$page" ] && echo "keeper stopped: login page gone"
