#!/usr/bin/env bash
# Puts a fault fixed before back into a scratch copy of the tree, builds it
# and runs the random applications that meet it against the model, to show
# that the runs find the fault and name the statement behind it:
#
#   bash tools/putback.sh FAULT [COUNT]
#   bash tools/putback.sh --seeds FAULT [COUNT]
#
# FAULT is one of
#   item-parameter  an item parameter without a definition of its own
#                   (USAGE=SHARED) is read as one of its own, declared three
#                   bytes long, so the global item's value arrives cut
#   short-record    the read of a serial file no longer clears the record
#                   area first (the MOVE SPACES TO QYWBUF- line before
#                   READ ... NEXT), so a short record is completed from the
#                   record before it
#   literal-bytes   a string passed as an argument keeps its own length on
#                   the literal stack, so the parameter holds bytes of an
#                   earlier longer literal after it
#
# The copy is a detached worktree of HEAD in build/putback/FAULT (made anew),
# built in its own build/test with the test build's options; the tree itself
# is not touched. The first COUNT seeds (default 4) among the first 400 whose
# application meets the fault's form run with `randomapps --run`; their
# applications with inputs, both outputs and FAILED.txt are kept in
# build/putback/FAULT-failed. PUTBACK_SEEDS="1 2 4 14" takes the seeds from
# that list instead. With --seeds only the seeds are printed, from this
# tree's build/test, and nothing is put back.
#
# The scratch worktree stays for a look at what was built; the next run of
# the same FAULT makes it anew (git worktree remove --force removes it).
#
# Exit 0 when the runs found a difference (the fault is found), 1 when they
# compared runs and found none, 3 when the model compared no run at all (it
# understood none of them), 2 on a usage error or a failed build.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$here"

usage() { sed -n '2,/^set -euo/p' "$0" | sed '$d' | sed 's/^# \{0,1\}//' >&2; exit 2; }
only_seeds=0
[ "${1-}" = --seeds ] && { only_seeds=1; shift; }
fault="${1-}"
count="${2:-4}"
[[ $count =~ ^[1-9][0-9]{0,2}$ ]] || usage

# Whether the parts of a drawn folder hold the fault's form.
meets() {  # FOLDER
  case $fault in
    item-parameter)
      awk '/^:PARM /{p=1; next} /^:/{p=0} p && /USAGE=SHARED/{found=1} END{exit !found}' "$1/parts.esf" ;;
    short-record)
      # A serial file that a process scans: the third input set may end it
      # with a short record.
      awk '/^:RECORD /{serial = / ORG=SERIAL/; name=$2; sub(/NAME=/, "", name); if (serial) s[name]=1}
           /^:FUNC /{scan=/OPTION=SCAN/; if (match($0, /OBJECT=[A-Z0-9#@$-]+/)) { o=substr($0,RSTART+7,RLENGTH-7); if (scan && (o in s)) found=1 } }
           /^ +OBJECT=/{o=$1; sub(/OBJECT=/, "", o); if (scan && (o in s)) found=1}
           END{exit !found}' "$1/parts.esf" ;;
    literal-bytes)
      # One process given two string literals of differing lengths.
      grep -o "[A-Z0-9#@\$-]*('[^']*')" "$1/parts.esf" | sort -u | sed "s/('.*//" | uniq -d | grep -q . ;;
    *) usage ;;
  esac
}

# The faults are slips of the mutation mode's table (tools/mutants.sh), which
# checks that each one's text still stands where it was.
put_back() {  # TREE
  bash "$here/tools/mutants.sh" --apply "$fault" "$1"
}

case $fault in item-parameter | short-record | literal-bytes) ;; *) usage ;; esac

configure_and_build() {  # TREE
  cmake -S "$1" -B "$1/build/test" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" \
    -DCMAKE_C_FLAGS_DEBUG="-O1 -g1" -DWITH_SANITIZERS=ON -DWITH_BENCH=ON > /dev/null
  cmake --build "$1/build/test" -j "${PUTBACK_JOBS:-6}" --target esfgen randomapps uqkrts uqksql cobcprep printpages cobrunguard > /dev/null
}

# The seeds whose application meets the form, from a tree's randomapps.
find_seeds() {  # TREE
  local scratch seed found=()
  scratch=$(mktemp -d)
  for seed in ${PUTBACK_SEEDS:-$(seq 1 400)}; do
    [[ $seed =~ ^[1-9][0-9]*$ ]] || { echo "putback: PUTBACK_SEEDS holds $seed, no seed" >&2; exit 2; }
    rm -rf "$scratch/app"
    "$1/build/test/out/randomapps" --write "$scratch/app" --seed "$seed" --mode valid \
      --features "${PUTBACK_FEATURES:-$("$1/build/test/out/randomapps" --list > /dev/null; echo default-Sql-SqlBareHost-SqlPartial-Online-Target5-DynamicRelative-ServiceFiles-KeywordNames-FuncForms-CompileOnlyForms)}" > /dev/null
    if meets "$scratch/app"; then
      found+=("$seed")
      [ ${#found[@]} -lt "$count" ] || break
    fi
  done
  rm -rf "$scratch"
  echo "${found[*]}"
}

if [ "$only_seeds" = 1 ]; then
  [ -x build/test/out/randomapps ] || { echo "putback: build build/test first (randomapps)" >&2; exit 2; }
  find_seeds "$here"
  exit 0
fi

tree="$here/build/putback/$fault"
kept="$here/build/putback/$fault-failed"
if [ -e "$tree" ]; then git worktree remove --force "$tree" 2> /dev/null || rm -rf "$tree"; fi
git worktree prune
mkdir -p "$(dirname "$tree")"
git worktree add --detach "$tree" HEAD > /dev/null
put_back "$tree"
echo "putback: $fault put back in $tree:"
git -C "$tree" diff --stat | sed 's/^/  /'
configure_and_build "$tree" || { echo "putback: the build with $fault put back failed" >&2; exit 2; }
seeds=$(find_seeds "$tree")
[ -n "$seeds" ] || { echo "putback: no seed among ${PUTBACK_SEEDS:-the first 400} meets $fault" >&2; exit 2; }
echo "putback: seeds $seeds"
rm -rf "$kept" "$tree/build/putback-run"
mkdir -p "$kept" "$tree/build/putback-run"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:strict_string_checks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
differences=0 compared=0
for seed in $seeds; do
  out=$("$tree/build/test/out/randomapps" --esfgen "$tree/build/test/out/esfgen" --run --seed "$seed" --count 1 \
          --work "$tree/build/putback-run" --keep "$kept" || true)
  echo "$out"
  line=$(printf '%s\n' "$out" | grep '^randomapps: ' | tail -1)
  n=$(printf '%s\n' "$line" | sed -n 's/.* \([0-9][0-9]*\) runs compared, \([0-9][0-9]*\) differences.*/\2/p')
  c=$(printf '%s\n' "$line" | sed -n 's/^randomapps: \([0-9][0-9]*\) runs compared.*/\1/p')
  differences=$((differences + ${n:-0})) compared=$((compared + ${c:-0}))
done
echo "putback: $fault: $compared runs compared, $differences with differences, over seeds $seeds (kept in $kept)"
if [ "$compared" -eq 0 ]; then
  echo "putback: the model compared no run, so the runs cannot show the fault" >&2
  exit 3
fi
[ "$differences" -gt 0 ]
