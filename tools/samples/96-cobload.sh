#!/usr/bin/env bash
# Making the keyed files a run reads: a small application looks up a code in
# its indexed file PRICEF and record 3 of its relative file SLOTF; both files
# are made by tools/cobload.sh from fixed records written with printf, then
# the program runs on them through tools/cobrun.sh, generated for target 4
# and for target 7. A key given twice is refused and the file is left as it
# was.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
say "cobload makes an indexed and a relative file from fixed records for a generated program (targets 4 and 7) that looks up the code B002 and record 3; good: 3 and 4 records loaded, the run exits 0 and writes BANANA and THIRD on each target, and a load with a key given twice ends with 1 naming record 4."
out="$1"; work="$2"
tools="$(cd "$(dirname "$0")/.." && pwd)"
mkdir -p "$work/parts"
cd "$work"
cat > parts/parts.esf <<'ESF'
:QYWE 440
:APPL NAME=KEYRUN TYPE=MAINBATCH EXECMODE=NONSEGMENTED WORKSTOR=KWS
:MAINFUN NAME=K-MAIN.
:EMAINFUN.
:EAPPL.
:RECORD NAME=KWS ORG=WORKSTOR
:RECDITEM NAME=W-X LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=1
:ERECORD.
:RECORD NAME=PRICEREC ORG=INDEXED FILENAME=PRICEF KEY=P-CODE
:RECDITEM NAME=P-CODE LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=4
:RECDITEM NAME=P-NAME LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=8
:ERECORD.
:RECORD NAME=SLOTREC ORG=RELATIVE FILENAME=SLOTF KEY=S-NO
:RECDITEM NAME=S-NO LEVEL=03 USAGE=NONSHARED TYPE=BIN BYTES=4
:RECDITEM NAME=S-TEXT LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=8
:ERECORD.
:RECORD NAME=OUTREC ORG=SERIAL FILENAME=OUTF
:RECDITEM NAME=O-TEXT LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=8
:ERECORD.
:FUNC NAME=P-INQ OPTION=INQUIRY OBJECT=PRICEREC
:EFUNC.
:FUNC NAME=S-INQ OPTION=INQUIRY OBJECT=SLOTREC
:EFUNC.
:FUNC NAME=O-ADD OPTION=ADD OBJECT=OUTREC
:EFUNC.
:FUNC NAME=K-MAIN OPTION=EXECUTE
:BEFORE.
P-CODE = 'B002';
P-INQ();
O-TEXT = P-NAME;
IF PRICEREC IS NRF;
  O-TEXT = 'NO B002';
END;
O-ADD();
S-NO = 3;
S-INQ();
O-TEXT = S-TEXT;
IF SLOTREC IS NRF;
  O-TEXT = 'NO 3';
END;
O-ADD();
:EBEFORE.
:EFUNC.
ESF
cat > parts/control.txt <<'CTL'
targSys = 4
language = E
targetNLS = 3
math = 1
fileDescriptions
  - fileName = PRICEF
    kind = 3
  - fileName = SLOTF
    kind = 3
  - fileName = OUTF
    kind = 3
CTL
printf 'KEYRUN 1 Function K-MAIN\nKEYRUN 2 Function P-INQ\nKEYRUN 2 Function S-INQ\nKEYRUN 2 Function O-ADD\n' \
  > parts/structure.txt
status=0
"$out/esfgen" --out gen --target 4 --control parts/control.txt --structure parts/structure.txt \
  parts/parts.esf > esfgen.txt 2>&1 || status=$?
[ "$status" -eq 0 ] || { scratch "$work" < esfgen.txt; fail "esfgen ended with $status"; }

# The records: a code of 4 and a name of 8, out of key order; a number of 4
# bytes (binary) and a text of 8, record N numbered N.
printf '%s' 'C003CHERRY  ' 'A001APPLE   ' 'B002BANANA  ' > prices.dat
printf '\0\0\0\1FIRST   \0\0\0\2SECOND  \0\0\0\3THIRD   \0\0\0\4FOURTH  ' > slots.dat
for load in "PRICEF price.idx prices.dat" "SLOTF slot.rel slots.dat"; do
  echo "\$ bash tools/cobload.sh OUT gen $load"
  status=0
  # shellcheck disable=SC2086
  bash "$tools/cobload.sh" "$out" gen $load > load.txt 2>&1 || status=$?
  scratch "$work" < load.txt
  [ "$status" -eq 0 ] || fail "cobload ended with $status"
done
status=0
bash "$tools/cobrun.sh" "$out" gen KEYRUN PRICEF=price.idx SLOTF=slot.rel OUTF=out.dat > run.txt 2>&1 || status=$?
scratch "$work" < run.txt
[ "$status" -eq 0 ] || fail "KEYRUN ended with $status"
echo "out.dat: $(cat out.dat)"
[ "$(cat out.dat)" = "BANANA  THIRD   " ] || fail "KEYRUN wrote '$(cat out.dat)', not 'BANANA  THIRD   '"

expected "the same parts on target 7: the files loaded from its programs, the run writes BANANA and THIRD"
status=0
"$out/esfgen" --out gen7 --target 7 --control parts/control.txt --structure parts/structure.txt \
  parts/parts.esf > esfgen.txt 2>&1 || status=$?
[ "$status" -eq 0 ] || { scratch "$work" < esfgen.txt; fail "esfgen --target 7 ended with $status"; }
for load in "PRICEF price7.idx prices.dat" "SLOTF slot7.rel slots.dat"; do
  echo "\$ bash tools/cobload.sh OUT gen7 $load"
  status=0
  # shellcheck disable=SC2086
  bash "$tools/cobload.sh" "$out" gen7 $load > load.txt 2>&1 || status=$?
  scratch "$work" < load.txt
  [ "$status" -eq 0 ] || fail "cobload ended with $status"
done
rm -f out.dat
status=0
bash "$tools/cobrun.sh" "$out" gen7 KEYRUN PRICEF=price7.idx SLOTF=slot7.rel OUTF=out.dat > run.txt 2>&1 || status=$?
scratch "$work" < run.txt
[ "$status" -eq 0 ] || fail "KEYRUN of target 7 ended with $status"
echo "out.dat: $(cat out.dat)"
[ "$(cat out.dat)" = "BANANA  THIRD   " ] || fail "KEYRUN of target 7 wrote '$(cat out.dat)', not 'BANANA  THIRD   '"

expected "a key given twice: cobload ends with 1, naming record 4, and leaves price.idx as it was"
printf '%s' 'A001AGAIN   ' | cat prices.dat - > twice.dat
size=$(stat -c %s price.idx)
status=0
bash "$tools/cobload.sh" "$out" gen PRICEF price.idx twice.dat > load.txt 2>&1 || status=$?
scratch "$work" < load.txt
[ "$status" -eq 1 ] || fail "cobload ended with $status on a key given twice"
grep -q 'record 4 has the key of a record before it' load.txt || fail "the refusal does not name record 4"
[ "$(stat -c %s price.idx)" = "$size" ] || fail "price.idx was changed by the refused load"
