#!/usr/bin/env bash
# The repository server on loopback: check a repository, show statistics, stop it.
set -euo pipefail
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
export TALMN_CTRL_PORT=$port
for _ in $(seq 1 100); do "$out/talmnctl" test -r sample.dat 127.0.0.1 2>/dev/null | grep -q "valid repository" && break; sleep 0.1; done
"$out/talmnctl" test -r sample.dat 127.0.0.1
"$out/talmnctl" stats 127.0.0.1 | head -12
"$out/talmnctl" stop -p pw 127.0.0.1
wait $server || true
