#!/usr/bin/env bash
# The stand-in host esfgen on fixture F1: the exchange file imported, every
# application generated for target 4 with the fixture's control data and
# structure list, the files written into a folder of their own and listed.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
say "esfgen on fixture F1 for target 4: the import, each application's run with its return code, one 'wrote' line per file and a summary; good: exit 0 and APP1.CBL and CALLB1.CBL listed in the output folder."
fixture="$(cd "$(dirname "$0")/../../generator/testkit/fixtures/F1" && pwd)"
mkdir -p "$2"
status=0
SOURCE_DATE_EPOCH=952074307 "$1/esfgen" --out "$2/gen" --target 4 --control "$fixture/control.txt" \
  --structure "$fixture/structure.txt" "$fixture/parts.esf" > "$2/esfgen.txt" 2>&1 || status=$?
scratch "$2" < "$2/esfgen.txt"
[ "$status" -eq 0 ] || fail "esfgen ended with $status"
echo "the output folder:"
ls -l "$2/gen" | awk 'NR > 1 { print "  " $5 "  " $NF }'
[ -s "$2/gen/APP1.CBL" ] && [ -s "$2/gen/CALLB1.CBL" ] || fail "a program is missing"
expected "an application the file does not hold is refused before any run"
status=0
"$1/esfgen" --out "$2/gen" --target 4 --application CUSTAPP "$fixture/parts.esf" > "$2/refused.txt" 2>&1 || status=$?
scratch "$2" < "$2/refused.txt" | grep 'esfgen: no application' || fail "no refusal message"
[ "$status" -eq 1 ] || fail "the refusal ended with $status, not 1"
