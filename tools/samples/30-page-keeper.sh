#!/usr/bin/env bash
# The page keeper: holds the shared login page while it runs; stopping it ends the page.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
say "The page keeper KTWDMON holds the shared login page while it runs; good: the page exists (1024 bytes, mode 600) and is gone once the keeper stops on SIGTERM."
export KTW_SHM_PREFIX="sample$$"
page="/dev/shm/$KTW_SHM_PREFIX-$(id -u)-KtwSyspageMappingObject"
"$1/KTWDMON" &
keeper=$!
trap 'kill "$keeper" 2>/dev/null || true' EXIT
for _ in $(seq 100); do [ -e "$page" ] && break; sleep 0.05; done
[ -e "$page" ] || fail "no login page"
echo "login page held: $(stat -c '%s bytes, mode %a' "$page")"
kill -TERM "$keeper"
wait "$keeper" || fail "the keeper ended with status $?"
[ ! -e "$page" ] || fail "the login page outlived the keeper"
echo "keeper stopped: login page gone"
