#!/usr/bin/env bash
# Compiles the COBOL programs a generation wrote and runs one of them here:
#
#   bash tools/cobrun.sh OUT PROGRAMS MAIN [NAME=FILE]...
#
# OUT is a build's output folder (its cobcprep, its stand-in copy members and
# its run-time stand-ins libuqkrts.so). Every .CBL in the folder PROGRAMS is
# made compilable as the cobc check makes it (cobcprep) and compiled with cobc:
# MAIN as the program that runs, the others as modules it calls (the mapping
# services program, the table programs). MAIN then runs in the current folder,
# each NAME=FILE binding the file the program knows by the name NAME (the DD
# name: ORDERS for ASSIGN TO AS-ORDERS, QYWPRINT for ASSIGN TO S-QYWPRINT) to
# FILE. The exit status is the program's return code; 1 with cobc's messages
# when a program does not compile, 2 on a usage error.
set -u

usage() { echo "usage: bash tools/cobrun.sh OUT PROGRAMS MAIN [NAME=FILE]..." >&2; exit 2; }
[ $# -ge 3 ] || usage
out=$(cd "$1" 2>/dev/null && pwd) || { echo "cobrun: no output folder $1" >&2; exit 2; }
programs=$2 main=$3
shift 3
[ -d "$programs" ] || { echo "cobrun: no folder $programs" >&2; exit 2; }
[ -f "$programs/$main.CBL" ] || { echo "cobrun: no program $programs/$main.CBL" >&2; exit 2; }
for tool in "$out/cobcprep" "$out/libuqkrts.so"; do
  [ -e "$tool" ] || { echo "cobrun: $tool is missing: build the output folder first" >&2; exit 2; }
done
command -v cobc > /dev/null || { echo "cobrun: cobc is not installed (package gnucobol3)" >&2; exit 2; }

bindings=()
for binding in "$@"; do
  name=${binding%%=*} file=${binding#*=}
  [[ "$binding" == *=* && "$name" =~ ^[A-Za-z][A-Za-z0-9@#$]{0,7}$ && -n "$file" ]] ||
    { echo "cobrun: not a binding NAME=FILE: $binding" >&2; exit 2; }
  bindings+=("DD_$name=$file")
done

work=$(mktemp -d "${TMPDIR:-/tmp}/cobrun.XXXXXX") || exit 2
trap 'rm -rf "$work"' EXIT

flags=(-std=default -fword-length=30 -fperform-osvs -fassign-clause=ibm -I "$out/cobccheck-copybooks")
for source in "$programs"/*.CBL; do
  name=$(basename "$source" .CBL)
  "$out/cobcprep" 4 "$source" "$work/$name.cbl" 2> "$work/$name.edits" || { cat "$work/$name.edits" >&2; exit 1; }
  extra=()
  # A mapping services program declares the request block it receives: the
  # check says so among its edits, and cobc is told as the check tells it.
  grep -q 'edit: QYWMSP defined for a mapping services program' "$work/$name.edits" && extra=(-D QYWMSP)
  if [ "$name" = "$main" ]; then
    kind=(-x -o "$work/$name")
  else
    kind=(-m -o "$work/$name.so")
  fi
  if ! cobc "${flags[@]}" "${extra[@]}" "${kind[@]}" "$work/$name.cbl" > "$work/$name.cobc" 2>&1; then
    echo "cobrun: cobc refuses $source:" >&2
    sed "s|$work/||g" "$work/$name.cobc" >&2
    exit 1
  fi
done

env "${bindings[@]}" COB_LIBRARY_PATH="$work:$out" COB_PRE_LOAD=libuqkrts "$work/$main"
