#!/usr/bin/env bash
# A run against an SQLite database: the customer application of SQL rows
# (standins/uqkrts/tests/data/sqlrows) is generated for targets 4 and 7; for
# each, its table CUSTOMERS is made anew and loaded with tools/sqlload.sh,
# the program run with SQLDB=bank.db, and the rows it left are shown.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
say "a generated program with SQL rows runs on an SQLite database, on target 4 and on target 7; good: each time 2 rows loaded, the run exits 0, customer 9 is added with -12.34, every balance is one higher (each row fetched before it is replaced) (11.25, 1, -11.34), customer 5's city is null, and RESULTS holds NRF, FIVE and DUP."
out="$1"; work="$2"
tools="$(cd "$(dirname "$0")/.." && pwd)"
parts="$tools/../standins/uqkrts/tests/data/sqlrows"
cd "$work"
printf 'CUST_ID|NAME|CITY|BALANCE\n5|FIVE|ROMA|10.25\n7|SEVEN|\\N|0\n' > customers.txt
for target in 4 7; do
  expected "target $target"
  status=0
  "$out/esfgen" --out "gen$target" --target "$target" --control "$parts/control.txt" --application CUSTSQL \
    "$parts/parts.esf" > esfgen.txt 2>&1 || status=$?
  [ "$status" -eq 0 ] || { scratch "$work" < esfgen.txt; fail "esfgen --target $target ended with $status"; }
  echo "\$ bash tools/sqlload.sh OUT parts.esf bank.db CUSTOMERS=customers.txt"
  bash "$tools/sqlload.sh" "$out" "$parts/parts.esf" bank.db CUSTOMERS=customers.txt
  echo "\$ bash tools/cobrun.sh OUT gen$target CUSTSQL SQLDB=bank.db"
  status=0
  bash "$tools/cobrun.sh" "$out" "gen$target" CUSTSQL SQLDB=bank.db > run.txt 2>&1 || status=$?
  scratch "$work" < run.txt
  [ "$status" -eq 0 ] || fail "CUSTSQL of target $target ended with $status"
  for table in CUSTOMERS RESULTS; do
    echo "\$ bash tools/sqlload.sh --rows bank.db $table"
    bash "$tools/sqlload.sh" --rows bank.db "$table" | tee "$table.txt"
  done
  has CUSTOMERS.txt '5|FIVE|\N|11.25' '7|SEVEN|\N|1' '9|NINE|OSLO|-11.34'
  has RESULTS.txt '1|NRF' '2|FIVE' '3|DUP'
done
