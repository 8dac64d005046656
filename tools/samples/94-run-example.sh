#!/usr/bin/env bash
# The example run here: the order run of examples/, its mapping services
# program and its table program generated for target 4, compiled with cobc
# and run by tools/cobrun.sh on an order file written here, against the
# run-time stand-ins. The accepted orders and the printed totals are shown and
# compared with what the step computes from the orders itself.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
say "the example's order run compiled with cobc and run on five orders (three of a region in the table REGIONS): the accepted orders and the printed totals page; good: exit 0, the orders of a known region accepted in input order with their values, and totals of 5 read, 3 accepted, 2 rejected and a total value printed as 39.00, right-aligned in its 13 columns."
example="$(cd "$(dirname "$0")/../../examples" && pwd)"
cobrun="$(cd "$(dirname "$0")/.." && pwd)/cobrun.sh"
mkdir -p "$2"
status=0
SOURCE_DATE_EPOCH=952074307 "$1/esfgen" --out "$2/gen" --target 4 --control "$example/control.txt" \
  --structure "$example/structure.txt" --application ORDRUN --mapgroup ORDGRP --table REGIONS \
  "$example/parts.esf" > "$2/esfgen.txt" 2>&1 || status=$?
[ "$status" -eq 0 ] || { scratch "$2" < "$2/esfgen.txt"; fail "esfgen ended with $status"; }
echo "generated: $(cd "$2/gen" && ls *.CBL | tr '\n' ' ')"

# The order file: fixed records of 22 bytes, no line ends (number 8, region 2,
# quantity 5, price 7 with two decimals).
printf '%s' A0000001NO000020000150 A0000002XX000010001000 A0000003WE000030000200 \
  A0000004SO000100000300 A0000005ZZ000070000100 > "$2/orders.dat"
echo "the orders:"
{ fold -w 22 "$2/orders.dat"; echo; } | sed 's/^/  /'

status=0
(cd "$2" && bash "$cobrun" "$1" gen ORDRUN ORDERS=orders.dat ACCEPTED=accepted.dat QYWPRINT=print.dat) \
  > "$2/run.txt" 2>&1 || status=$?
scratch "$2" < "$2/run.txt"
[ "$status" -eq 0 ] || fail "the order run ended with $status"

python3 - "$2" <<'PY'
import sys
work = sys.argv[1]
regions = {"NO": "NORTH", "SO": "SOUTH", "EA": "EAST", "WE": "WEST"}
orders = open(work + "/orders.dat", "rb").read().decode()
expected, total, rejected = [], 0, 0
for i in range(0, len(orders), 22):
    number, region, qty, price = orders[i:i + 8], orders[i + 8:i + 10], int(orders[i + 10:i + 15]), int(orders[i + 15:i + 22])
    if region in regions:
        value = qty * price
        total += value
        expected.append(number + regions[region].ljust(12) + "%011d" % value)
    else:
        rejected += 1
accepted = open(work + "/accepted.dat", "rb").read().decode()
written = [accepted[i:i + 31] for i in range(0, len(accepted), 31)]
print("ACCEPTED (number, region, value in cents):")
for record in written:
    print("  " + record[:8] + "  " + record[8:20] + "  " + record[20:])
# The print file holds variable records, each after a 4-byte descriptor (its
# length big-endian, two zero bytes); the first byte of a record is its
# carriage control.
data, lines, at = open(work + "/print.dat", "rb").read(), [], 0
while at + 4 <= len(data):
    length = int.from_bytes(data[at:at + 2], "big")
    lines.append(data[at + 4:at + 4 + length].decode().rstrip())
    at += 4 + length
print("the printed page (carriage control first):")
for line in lines:
    print("  " + line)
faults = []
if written != expected:
    faults.append("accepted %s, expected %s" % (written, expected))
# The map TOTALS prints each field after its attribute byte: the label from
# column 2, the value from column 21 as its edits say, the counts (5 digits,
# zero shown) at the left, the total (13 bytes, 2 decimals, thousands
# separators, a leading minus) right-aligned with its decimal point.
def amount(cents):
    text = "{:,}.{:02d}".format(abs(cents) // 100, abs(cents) % 100)
    return ("-" + text if cents < 0 else text).rjust(13)
printed = {"ORDERS READ": str(len(orders) // 22), "ACCEPTED": str(len(expected)), "REJECTED": str(rejected),
           "TOTAL VALUE": amount(total)}
for label, value in printed.items():
    want = (" " + label).ljust(20) + value
    if not any(line[1:] == want for line in lines):
        faults.append("no printed line '%s'" % want)
for fault in faults:
    print("check failed: " + fault, file=sys.stderr)
sys.exit(1 if faults else 0)
PY
