#!/usr/bin/env bash
# The repository server on loopback: check a repository, show statistics, stop it.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
say "The repository server talmn on 127.0.0.1, driven by talmnctl; good: sample.dat is a valid repository, the statistics count the connects and opens, and the server stops when asked, ending with status 0."
out="$1"; work="$2"
mkdir -p "$work/repo" "$work/host" "$work/run"
export SERVICE_HOST_DIR="$work/host" XDG_RUNTIME_DIR="$work/run" TALMN_LISTEN_ADDRESS=127.0.0.1
printf '%s pw\n' "$(id -un)" > "$work/host/accounts"
chmod 600 "$work/host/accounts"
python3 - "$work/repo/sample.dat" <<'PY'
import struct, sys
data = bytearray(2048)
data[0:4] = b"4321"; data[4] = 6; data[252:256] = struct.pack("<I", 128)
open(sys.argv[1], "wb").write(data)
PY
port=$((20000 + RANDOM % 20000))
"$out/talmn" -P$port -W "$work/repo" -u "$(id -un)" -p pw > "$work/server.log" 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null || true' EXIT
export TALMN_CTRL_PORT=$port
for _ in $(seq 1 100); do "$out/talmnctl" test -r sample.dat 127.0.0.1 2>/dev/null | grep -q "valid repository" && break; sleep 0.1; done
# Every answer starts with the server's type and version: shown once.
echo "-- test -r sample.dat"
"$out/talmnctl" test -r sample.dat 127.0.0.1 | tee "$work/test.txt"
grep -q "sample.dat appears to be a valid repository" "$work/test.txt" || fail "the repository was not found valid"
echo "-- stats (the first lines)"
"$out/talmnctl" stats 127.0.0.1 > "$work/stats.txt"
grep -v '^Server \(Type\|Version\)' "$work/stats.txt" | sed -n '2,9p'
grep -q 'Total Opens: *[1-9]' "$work/stats.txt" || fail "the statistics count no open"
echo "-- stop"
"$out/talmnctl" stop -p pw 127.0.0.1 | grep -v '^Server \(Type\|Version\)' | tee "$work/stop.txt"
grep -q "scheduled to stop" "$work/stop.txt" || fail "the server was not scheduled to stop"
for _ in $(seq 1 100); do kill -0 "$server" 2>/dev/null || break; sleep 0.1; done
kill -0 "$server" 2>/dev/null && fail "the server still runs after the stop request"
# A server stopped on request ends with status 0.
status=0; wait "$server" || status=$?
[ "$status" -eq 0 ] || fail "the server ended with status $status"
grep -q 'TALMN: Unloading' "$work/server.log" || fail "the server did not unload"
echo "server unloaded"
