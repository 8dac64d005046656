#!/usr/bin/env bash
# The README's main road as a user types it: the commands its "The main
# road" section gives from the first esfgen call to the runner, read from the README
# itself and run one after the other, as written, in a clean folder that
# holds only what they name (the build's output folder as build/release/out,
# examples/ and tools/). The accepted orders and the printed page are shown.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
say "the README's main road, command by command as written there, in a clean folder: esfgen --check into gen, the order file, the runner, printpages; good: each command exits 0, the orders of a known region accepted in input order with their values, and a page of the orders read, accepted and rejected and their total value."
top="$(cd "$(dirname "$0")/../.." && pwd)"
road="$2/road"
mkdir -p "$road/build/release"
ln -s "$1" "$road/build/release/out"
ln -s "$top/examples" "$road/examples"
ln -s "$top/tools" "$road/tools"

# The commands: each indented block from the paragraph that opens the main
# road to the one that names this step, its indent dropped.
awk -v dir="$2" '
  /^The main road,/ { on = 1; next }
  on && /`95-main-road`/ { exit }
  on && /^    / { if (!inblock) file = sprintf("%s/command-%d.sh", dir, ++n); inblock = 1; print substr($0, 5) > file; next }
  { inblock = 0 }
  END { print n + 0 > (dir "/commands.count") }
' "$top/README.md"
count=$(cat "$2/commands.count")
[ "$count" -ge 2 ] || fail "the README's main road gives $count commands"
grep -q 'esfgen' "$2/command-1.sh" || fail "the README's main road does not begin with esfgen"
grep -q "printpages" "$2/command-$count.sh" || fail "the README's main road does not end with printpages"

for ((n = 1; n <= count; n++)); do
  echo "\$ $(sed 's/^/  /; 1s/^  //' "$2/command-$n.sh")"
  status=0
  (cd "$road" && bash "$2/command-$n.sh") > "$2/said-$n.txt" 2>&1 || status=$?
  scratch "$road" < "$2/said-$n.txt" | first 40
  [ "$status" -eq 0 ] || fail "command $n of the main road ended with $status"
done

python3 - "$road" "$2/said-$count.txt" <<'PY'
import sys
road = sys.argv[1]
regions = {"NO": "NORTH", "SO": "SOUTH", "EA": "EAST", "WE": "WEST"}
orders = open(road + "/orders.dat", "rb").read().decode()
expected, total, rejected = [], 0, 0
for i in range(0, len(orders), 22):
    number, region, qty, price = orders[i:i + 8], orders[i + 8:i + 10], int(orders[i + 10:i + 15]), int(orders[i + 15:i + 22])
    if region in regions:
        total += qty * price
        expected.append(number + regions[region].ljust(12) + "%011d" % (qty * price))
    else:
        rejected += 1
accepted = open(road + "/accepted.dat", "rb").read().decode()
written = [accepted[i:i + 31] for i in range(0, len(accepted), 31)]
print("accepted.dat (number, region, value in cents):")
for record in written:
    print("  " + record[:8] + "  " + record[8:20] + "  " + record[20:])
# The page as the last command, printpages, showed it (shown above).
lines = open(sys.argv[2]).read().splitlines()
faults = [] if written == expected else ["accepted %s, expected %s" % (written, expected)]
cents = "{:,}.{:02d}".format(total // 100, total % 100)
for label, value in (("ORDERS READ", str(len(orders) // 22)), ("ACCEPTED", str(len(expected))),
                     ("REJECTED", str(rejected)), ("TOTAL VALUE", cents.rjust(13))):
    if not any(line == (" " + label).ljust(20) + value for line in lines):
        faults.append("no printed line '%s'" % ((" " + label).ljust(20) + value))
for fault in faults:
    print("check failed: " + fault, file=sys.stderr)
sys.exit(1 if faults else 0)
PY
