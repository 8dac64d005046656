#!/usr/bin/env bash
# Measures what the random runs find: puts slips of the kind a developer
# makes into the generator's statement writers, one slip per scratch copy of
# the tree, builds each copy and runs CI's run seeds on it against the model:
#
#   bash tools/mutants.sh [NAME...]        every slip of the table, or those named
#   bash tools/mutants.sh --list           name each slip, its group and what it does
#   bash tools/mutants.sh --check [TREE]   check that each slip's text stands once
#                                          in TREE (default: this tree); no build
#   bash tools/mutants.sh --apply NAME TREE
#                                          put one slip into TREE (tools/putback.sh
#                                          puts its faults back this way)
#
# Each slip is one small textual change of a source: the old text must stand
# exactly once in the file, so a slip whose text moved fails loudly (--check
# runs in ctest for that). The table also holds the three faults fixed
# before that tools/putback.sh puts back.
#
# For each slip a detached worktree of HEAD is made in build/mutants/NAME,
# the slip put in, esfgen, randomapps and the stand-ins built there with the
# test build's options (the compiler cache serves every file the slip did not
# change), and `randomapps --run` run on each seed of MUTANT_SEEDS (default:
# CI's run seeds). A copy of HEAD without a slip is built and run the same way
# first: its programs tell a slip that changes no program, and a difference
# it shows itself makes the measure void. One line per slip says
#   found (seeds ...): the first difference, naming seed, target, input set,
#                      file and offset or page and line, and the statement
#   missed             the programs changed, no run differed
#   changes no program no seed's generated program differs from HEAD's
# then a summary. MUTANT_JOBS slips build and run at once (default: half the
# cores this run may use); MUTANT_KEEP=1 keeps the worktrees, their kept runs
# and logs in build/mutants.
#
# Exit 0 when every slip asked for was found, 1 when one was missed or changes
# no program, 2 on a usage error, a slip whose text is not in the tree, a
# failed build, or a difference HEAD shows without a slip.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

# CI's run seeds: those ModelRuns.CiSeeds* run, kept in one constant.
ci_run_seeds="$(sed -n 's/.*kCiRunSeeds\[\] = {\([0-9, ]*\)}.*/\1/p' "$here/generator/testkit/modelruns.h" | tr -d ,)"
[ -n "$ci_run_seeds" ] || { echo "mutants.sh: no kCiRunSeeds in generator/testkit/modelruns.h" >&2; exit 2; }

usage() { sed -n '2,/^set -euo/p' "$0" | sed '$d' | sed 's/^# \{0,1\}//' >&2; exit 2; }

# The table of slips, and what is done with it: list, check ROOT [NAME...],
# apply NAME ROOT, names [NAME...] (the names asked for, checked).
slips() {
  python3 - "$@" <<'PY'
import os
import sys

# name, group, file, old text, new text, what the slip does
SLIPS = [
    # Arithmetic, rounding and truncation, signs.
    ("rounded-dropped", "arithmetic", "generator/statements/assigngen.cpp",
     '(rounded ? " ROUNDED = " : " = ")', '" = "',
     "ROUNDED dropped from COMPUTE"),
    ("parentheses-dropped", "arithmetic", "generator/statements/assigngen.cpp",
     'if (kind == kNodeParen) return "(" + generateSimpleExpression(at(as<ParenNode>(node)->inner), depth + 1) + ")";',
     'if (kind == kNodeParen) return generateSimpleExpression(at(as<ParenNode>(node)->inner), depth + 1);',
     "the parentheses of an expression dropped"),
    ("negation-dropped", "arithmetic", "generator/statements/assigngen.cpp",
     'return "(-1 * " + generateSimpleExpression(', 'return "(1 * " + generateSimpleExpression(',
     "a negated operand keeps its sign"),
    ("remainder-swapped", "arithmetic", "generator/statements/assigngen.cpp",
     '    line(42, 11, "DIVIDE " + sides[0]);\n    line(43, 13, "BY " + sides[1]);\n    line(44, 13, "GIVING " + q);\n    line(52,',
     '    line(42, 11, "DIVIDE " + sides[1]);\n    line(43, 13, "BY " + sides[0]);\n    line(44, 13, "GIVING " + q);\n    line(52,',
     "a remainder divides the divisor by the dividend"),
    ("numeric-move-digits", "arithmetic", "generator/statements/movegen.cpp",
     "if ((sInt == 0 && tDec == 0) || (sDec == 0 && tInt == 0)) {",
     "if ((sInt <= 1 && tDec == 0) || (sDec == 0 && tInt == 0)) {",
     "a numeric move keeps the wrong digits: a number of one integer digit and decimals "
     "moved into an integer item stores zero"),
    # Moves between types, comparisons, IF, WHILE and loops.
    ("number-to-characters-unsigned", "moves", "generator/statements/movegen.cpp",
     'kindOf(s) == sym_LitNumeric ? quoted(numericLiteralCharacters(*s)) : sn + "(1:LENGTH OF " + sn + ")";',
     "kindOf(s) == sym_LitNumeric ? quoted(numericLiteralCharacters(*s)) : sn;",
     "a number moved into characters as a number (its sign dropped), not by its bytes"),
    ("characters-to-number-decimals", "moves", "generator/statements/movegen.cpp",
     'at(12, "MOVE " + number(decimals) + " TO QYWRTS-NUM-DECIMAL-PLACES");',
     'at(12, "MOVE " + number(0) + " TO QYWRTS-NUM-DECIMAL-PLACES");',
     "characters moved into a number with decimals convert as an integer"),
    ("decimals-compared-as-characters", "comparisons", "generator/statements/condgen.cpp",
     '  gen << l->operand.symbol->qualSymIndex(l->operand.indexSymbol) << " " << symbol << " "\n'
     '      << r->operand.symbol->qualSymIndex(r->operand.indexSymbol);',
     '  const bool bytes = l->operand.symbol->decimals() != r->operand.symbol->decimals() &&\n'
     '                     l->operand.symbol->symbolType() != sym_LitNumeric &&\n'
     '                     r->operand.symbol->symbolType() != sym_LitNumeric;\n'
     '  gen << l->operand.symbol->qualSymIndex(l->operand.indexSymbol) << (bytes ? "(1:)" : "") << " " << symbol << " "\n'
     '      << r->operand.symbol->qualSymIndex(r->operand.indexSymbol) << (bytes ? "(1:)" : "");',
     "two numbers of different decimals compared as characters"),
    ("not-less-as-greater", "comparisons", "generator/statements/condgen.cpp",
     '{"GE", ">="}', '{"GE", ">"}',
     "a comparison >= written as >"),
    ("and-as-or", "comparisons", "generator/statements/condgen.cpp",
     'gen << (kind == kNodeBinaryAnd ? " AND " : " OR ");',
     'gen << (kind == kNodeBinaryAnd ? " OR " : " AND ");',
     "AND and OR of a condition swapped"),
    ("while-tested-after", "loops", "generator/statements/ifwhilegen.cpp",
     '"PERFORM WITH TEST BEFORE "', '"PERFORM WITH TEST AFTER "',
     "WHILE tested after its body"),
    ("container-move-short", "loops", "generator/statements/assigngen.cpp",
     'line(12, 13, "UNTIL QYWFRO > " + element->getOccurs(1));',
     'line(12, 13, "UNTIL QYWFRO >= " + element->getOccurs(1));',
     "a record or map moved to another leaves the last element of an array unmoved"),
    # Subscripts and MOVEA, SET EMPTY, the I/O options and their status tests.
    ("subscript-off-by-one", "subscripts", "generator/model/tvlbase.cpp",
     'return index ? AString(open) + index->qualName() + ")" : AString();',
     'return index ? AString(open) + index->qualName() + " + 1)" : AString();',
     "every item subscript off by one"),
    ("movea-count-one-more", "subscripts", "generator/statements/movea.cpp",
     '    if (counted) line(7, 13, "OR QYWFORCT = " + countText);\n    elementMove(nullptr);',
     '    if (counted) line(7, 13, "OR QYWFORCT > " + countText);\n    elementMove(nullptr);',
     "MOVEA of one value FOR a count fills one element more"),
    ("set-empty-numeric", "set-empty", "generator/datadiv/wsgroups.cpp",
     '  cobol::dataLine(m, 22, 22, AString(), AString("NUMERIC" + std::string(6, \' \') + "BY ZERO"));\n', '',
     "SET EMPTY leaves numeric items as they were"),
    ("eof-as-nrf", "status-tests", "generator/statements/isnot.cpp",
     'return "QYWSTA-" + name + "-" + word;',
     'return "QYWSTA-" + name + "-" + (word == "EOF" ? AString("NRF") : word);',
     "IS EOF tested as IS NRF"),
    ("dup-status-narrow", "status-tests", "generator/datadiv/nativefcb.cpp",
     '"VALUE 02, 05."', '"VALUE 02."',
     "IS DUP misses the status of a duplicate key in a unique index"),
    ("set-scan-past-key", "io-options", "generator/datadiv/cobolio.cpp",
     '{15, "KEY >= " + key}', '{15, "KEY > " + key}',
     "the first SCAN after SET SCAN starts past its key"),
    ("scan-after-add-rereads", "io-options", "generator/datadiv/cobolio.cpp",
     '           {15, "KEY > " + key}});\n    shifted([&] { genCobolStatusCheck(r, p); });\n    w(11, "END-IF");\n    if (r.file->fileKind',
     '           {15, "KEY >= " + key}});\n    shifted([&] { genCobolStatusCheck(r, p); });\n    w(11, "END-IF");\n    if (r.file->fileKind',
     "a SCAN of an indexed file after an ADD reads the added record again"),
    # Control breaks, print edits, special words, function arguments and
    # return values.
    ("return-goes-on", "control-breaks", "generator/statements/stmtgen.cpp",
     'line(m, 3, 11, "GO TO QYW-" + b + "-X");', 'line(m, 3, 11, "CONTINUE");',
     "QYWRTN goes on with the next statement instead of leaving the process"),
    ("flow-as-return", "control-breaks", "generator/statements/stmtgen.cpp",
     '      line(m, 10, 11, "SET QYWFLO-YES TO TRUE");\n', '',
     "QYWFLO leaves only its own process, as QYWRTN does"),
    ("zero-suppression-short", "print-edits", "generator/maps/numericview.cpp",
     "else if (!currency && plainSuppress) suppress(p, n - 1, 'Z');",
     "else if (!currency && plainSuppress) suppress(p, n - 2, 'Z');",
     "zero suppression one position short"),
    ("trailing-sign-minus", "print-edits", "generator/maps/numericview.cpp",
     "if (v.sign == 2) p += '+';", "if (v.sign == 2) p += '-';",
     "a trailing sign shows the minus only, a positive value a blank"),
    ("separator-first-group", "print-edits", "generator/maps/numericview.cpp",
     "for (int64_t at = n - 3; at >= 2; at -= 4) {", "for (int64_t at = n - 3; at > 2; at -= 4) {",
     "the leftmost thousands separator left out"),
    ("system-test-inverted", "special-words", "generator/statements/isnot.cpp",
     '  return "QYWSYS-" + word;\n}', '  return "NOT QYWSYS-" + word;\n}',
     "QYWSYS IS a system tested as NOT"),
    ("arguments-reversed", "functions", "generator/statements/funcstmt.cpp",
     "      const uint32_t first = r - 1;\n      r -= count;",
     "      const uint32_t first = n - r;\n      r -= count;",
     "the arguments of a function call handed to its parameters in reverse order"),
    ("lookup-takes-last-match", "tables", "generator/statements/inexpand.cpp",
     '  at(14, "OR QYWWORK-INDEX > 0");\n', '',
     "a table lookup (FIND, RETR, IN) goes on past the first row that matches"),
    ("find-branches-swapped", "tables", "generator/statements/rewrites.cpp",
     "  branchTo(trueTarget(targets), trueBranchTree, thenList);\n  branchTo(falseTarget(targets), falseBranchTree, elseList);",
     "  branchTo(falseTarget(targets), trueBranchTree, thenList);\n  branchTo(trueTarget(targets), falseBranchTree, elseList);",
     "FIND runs its false process when the value is found and its true one when not"),
    ("return-value-dropped", "functions", "generator/statements/funcstmt.cpp",
     "    if (returnValueAssignment) returnValueAssignment->generate(appl, containing, block);\n    if (branch)",
     "    if (branch)",
     "QYWRTN(value) returns without storing the value"),
    # Faults fixed before, which tools/putback.sh puts back.
    ("item-parameter", "fixed-before", "parts/exchange/import/process_actions.cpp",
     "a.yes() ? parm->stored.flags | kParmNonShared", "true ? parm->stored.flags | kParmNonShared",
     "an item parameter without a definition of its own (USAGE=SHARED) read as one of its own, "
     "three bytes long"),
    ("short-record", "fixed-before", "generator/datadiv/cobolio.cpp",
     'if (r.recordType == kSerial) read(11, "MOVE SPACES TO QYWBUF-" + F);', "",
     "a short serial record completed from the record before"),
    ("literal-bytes", "fixed-before", "generator/control/ancommon.cpp",
     "  const Tvl_Symbol* parm = lit.parameter ? lit.parameter->symbol : nullptr;\n"
     "  if (!parm || parm->symbolType() == sym_Record",
     "  if (!number) return own;\n"
     "  const Tvl_Symbol* parm = lit.parameter ? lit.parameter->symbol : nullptr;\n"
     "  if (!parm || parm->symbolType() == sym_Record",
     "a string argument keeps its own length on the literal stack"),
    # Overflow checks and zero edits with a fill character.
    ("binary-result-narrow", "overflow", "generator/statements/assigngen.cpp",
     "digits(wide ? i + 1 : i)", "digits(i)",
     "a binary target under overflow checks computed into a result item no wider than itself"),
    ("zero-edit-filled-away", "overflow", "generator/maps/numericview.cpp",
     "else if (!currency && plainSuppress) suppress(p, n - 1, 'Z');",
     "else if (!currency && plainSuppress) suppress(p, fillNotZero ? n : n - 1, 'Z');",
     "a zero edit with a fill character suppresses the last integer digit too"),
    # File options failing and what follows: a failure passed over, an
    # update not marked current, a close that leaves the file where its last
    # failed read left it.
    ("update-failure-passed-over", "file-failures", "generator/datadiv/cobolio.cpp",
     '  w(11, "MOVE " + quoted(n.record) + " TO " + n.stem + "-CURRENT");\n  genCobolStatusCheck(r, p);\n',
     '  w(11, "MOVE " + quoted(n.record) + " TO " + n.stem + "-CURRENT");\n',
     "an UPDATE that finds no record goes on without setting the status words"),
    ("update-not-current", "file-failures", "generator/datadiv/cobolio.cpp",
     '  w(11, "MOVE " + quoted(n.record) + " TO " + n.stem + "-CURRENT");\n', "",
     "an UPDATE does not mark its record current for the REPLACE or DELETE after it"),
    ("close-leaves-open", "file-failures", "generator/datadiv/cobolio.cpp",
     '  w(11, "PERFORM QYWCLOSE-" + n.file + "-HARD");\n}', "}",
     "a CLOSE leaves the file open where its last request left it"),
    ("service-scan-as-scanback", "io-options", "generator/datadiv/rtsio.cpp",
     '"QYWRTS-TOLK-SCAN" : "QYWRTS-FILE-READ"', '"QYWRTS-TOLK-SCANBACK" : "QYWRTS-FILE-READ"',
     "a SCAN of a keyed file reached through the run-time services reads backwards"),
    ("service-inquiry-key-not-moved", "io-options", "generator/datadiv/rtsio.cpp",
     '  else genKeyToKeyValue(r);\n  genRtsServiceCall(r, "QYWRTS-TOLK-INQUIRY");',
     '  genRtsServiceCall(r, "QYWRTS-TOLK-INQUIRY");',
     "an INQUIRY of an indexed file reached through the run-time services looks up the key of the request before"),
    # The control options that change what the statement writers write: the
    # language's own arithmetic (math = 2).
    ("own-arithmetic-rounding-digit", "control-options", "generator/statements/assigngen.cpp",
     "if (rounded) dd = std::min(d + 1, 18);", "if (rounded) dd = std::min(d, 18);",
     "under math = 2 a rounded assignment's intermediates keep no rounding digit, so it truncates"),
    ("own-arithmetic-negation-kept", "control-options", "generator/statements/assigngen.cpp",
     'line(66, 11, "COMPUTE " + t + " = -1 * " + n);', 'line(66, 11, "COMPUTE " + t + " = 1 * " + n);',
     "under math = 2 a negated operand keeps its sign"),
    ("own-arithmetic-operands-swapped", "control-options", "generator/statements/assigngen.cpp",
     'line(63, 11, "COMPUTE " + t + " = " + left + op + right);',
     'line(63, 11, "COMPUTE " + t + " = " + right + op + left);',
     "under math = 2 each step takes its operands the other way round: a difference and a quotient change"),
    # Characters moved into numbers, and comparisons with a negative literal.
    ("characters-to-number-cut", "moves", "generator/statements/movegen.cpp",
     'at(12, "MOVE " + sourceLength + " TO QYWRTS-NUM-IN-LEN");',
     'at(12, "MOVE " + targetLength + " TO QYWRTS-NUM-IN-LEN");',
     "characters moved into a number read only as far as the number's length"),
    ("negative-literal-unsigned", "comparisons", "generator/statements/operand.cpp",
     'literal = AString(kind == kNodeUnaryMinus ? "-" : "+") + tokenText(child);',
     'literal = AString(kind == kNodeUnaryMinus ? "" : "+") + tokenText(child);',
     "a negative literal (IF B >= -9;) written without its minus"),
    # Page boundaries, lookups from a starting subscript and MOVEA at the
    # arrays' ends.
    ("floating-exact-fit-new-page", "page-boundaries", "generator/maps/mspprint.cpp",
     'out(17, "IF QYWMPC-ROWS > QYWFLOAT-AREA-REMAINING");',
     'out(17, "IF QYWMPC-ROWS >= QYWFLOAT-AREA-REMAINING");',
     "a floating map that exactly fills the rest of the floating area starts a new page"),
    ("floating-area-row-more", "page-boundaries", "generator/maps/msprows.cpp",
     'out(19, "QYWMGC-FLT-AREA-DEPTH - 1) -");', 'out(19, "QYWMGC-FLT-AREA-DEPTH) -");',
     "the floating area taken one row deeper: a floating map one row over it still follows"),
    ("in-start-ignored", "tables", "generator/statements/inexpand.cpp",
     'const AString start = aIndex ? aIndex->qualName() : AString("1");', 'const AString start = AString("1");',
     "X IN A(I) searches the array from its first element, not from I"),
    ("movea-count-past-end", "subscripts", "generator/statements/movea.cpp",
     '    loopHead();\n    if (counted) line(7, 13, "OR QYWFORCT = " + countText);\n    elementMove(nullptr);',
     '    line(3, 11, "PERFORM WITH TEST BEFORE");\n    line(4, 13, "VARYING QYWTST FROM " + from + " BY 1");\n'
     '    line(5, 13, counted ? "UNTIL QYWFORCT = " + countText : "UNTIL QYWTST > " + tOcc);\n    elementMove(nullptr);',
     "MOVEA of one value FOR a count goes on past the target's last element"),
    # SQL statements that fail, and what the program does next.
    ("sql-inquiry-status-kept", "sql-failures", "generator/sql/sqloptions.cpp",
     '    sqlLine(m, 346, "\\t\\v.MOVE QYWRTS-SQLERR-STATUS");\n    sqlLine(m, 347, AString("\\t\\r.TO QYWSTA-") + R + "-RC");\n',
     '',
     "a singleton INQUIRY that finds no row keeps the status of the statement before: "
     "the program goes on as if it had found the row"),
    ("sql-success-status-kept", "sql-failures", "generator/sql/sqlstatus.cpp",
     'sqlLine(m, 136, "\\t\\r.MOVE 0 TO QYWRTS-SQLERR-STATUS");',
     'sqlLine(m, 136, "\\t\\r.CONTINUE");',
     "a statement that succeeds keeps the status of the SQL statement that failed before it"),
    ("sql-replace-status-dropped", "sql-failures", "generator/sql/sqloptions.cpp",
     '  sqlLine(m, site(368, 321), AString("\\t\\v.MOVE QYWRTS-SQLERR-STATUS TO QYWSTA-") + R + "-RC");\n',
     '',
     "a REPLACE or DELETE without its current row leaves the status of the statement before, "
     "so the program takes it as done"),
    ("sql-close-none-open", "sql-failures", "generator/sql/sqlcursors.cpp",
     'sqlLine(m, 101, AString("\\t\\r.GO TO QYWCLOSCU-") + R + "-X");',
     'sqlLine(m, 101, "\\t\\r.CONTINUE");',
     "a CLOSE with no cursor of its row open goes on as if it had closed one, and takes the "
     "SQLCODE of the statement before as its status"),
    # The control options that change what the print edits write: null fill.
    ("null-fill-print-line", "control-options", "generator/maps/mspedits.cpp",
     "return taskSet.useNullFill() && !onPrintMap(v);", "return taskSet.useNullFill();",
     "under useNullFill a print line gets nulls where a field leaves positions empty"),
    # A decimal comma: the program's numeric literals take its decimal point.
    ("decimal-comma-literal-point", "control-options", "generator/model/items.cpp",
     "cobolText_.str()[point - 1] = ',';", "cobolText_.str()[point - 1] = '.';",
     "under decimalPoint = , a numeric literal with decimals keeps its point"),
]
BY_NAME = {s[0]: s for s in SLIPS}
assert len(BY_NAME) == len(SLIPS), "two slips share a name"


def fail(text):
    print("mutants: " + text, file=sys.stderr)
    sys.exit(2)


def asked(names):
    for n in names:
        if n not in BY_NAME:
            fail("no slip is named %s (--list names them)" % n)
    return [BY_NAME[n] for n in names] if names else SLIPS


def text_of(root, path):
    try:
        with open(os.path.join(root, path), encoding="utf-8") as f:
            return f.read()
    except OSError as e:
        fail("%s: %s" % (path, e.strerror))


def problem(root, slip):
    name, _, path, old, new, _ = slip
    times = text_of(root, path).count(old)
    if times == 1:
        return None
    where = "is not in" if times == 0 else "stands %d times in" % times
    return "the text of slip %s %s %s" % (name, where, path)


command, args = sys.argv[1], sys.argv[2:]
if command == "list":
    for name, group, path, _, _, what in SLIPS:
        print("%-32s %-15s %s (%s)" % (name, group, what, path))
elif command == "names":
    print(" ".join(s[0] for s in asked(args)))
elif command == "check":
    root, names = args[0], args[1:]
    problems = [p for p in (problem(root, s) for s in asked(names)) if p]
    for p in problems:
        print("mutants: " + p, file=sys.stderr)
    if problems:
        sys.exit(1)
    print("mutants: the text of each of %d slips stands once in its file" % len(asked(names)))
elif command == "apply":
    name, root = args
    slip = asked([name])[0]
    p = problem(root, slip)
    if p:
        fail(p)
    path = os.path.join(root, slip[2])
    s = text_of(root, slip[2]).replace(slip[3], slip[4], 1)
    with open(path + ".slip", "w", encoding="utf-8") as f:
        f.write(s)
    os.replace(path + ".slip", path)
else:
    fail("unknown table command " + command)
PY
}

case "${1-}" in
  --list) slips list; exit 0 ;;
  --check)
    [ $# -le 2 ] || usage
    slips check "${2:-$here}"
    exit $? ;;
  --apply)
    [ $# -eq 3 ] || usage
    slips apply "$2" "$3"
    exit 0 ;;
  -h | --help) usage ;;
  -*) usage ;;
esac

names=$(slips names "$@") || exit 2
seeds="${MUTANT_SEEDS:-$ci_run_seeds}"
for s in $seeds; do
  [[ $s =~ ^[1-9][0-9]{0,9}$ ]] || { echo "mutants: MUTANT_SEEDS holds $s, no seed" >&2; exit 2; }
done
[ -n "$seeds" ] || { echo "mutants: MUTANT_SEEDS names no seed" >&2; exit 2; }
cores=$(nproc)
jobs="${MUTANT_JOBS:-$(( cores > 1 ? cores / 2 : 1 ))}"
[[ $jobs =~ ^[1-9][0-9]{0,2}$ ]] || { echo "mutants: MUTANT_JOBS must be a number of slips at once" >&2; exit 2; }
keep="${MUTANT_KEEP:-0}"

cd "$here"
root="$here/build/mutants"
# The scratch trees compile the same files as this tree's build: with paths
# made relative to a folder above both, and the build folder left out of the
# hash, the compiler cache serves them all.
case "$root/" in "${CCACHE_BASEDIR:-/nonexistent}"/*) ;; *) export CCACHE_BASEDIR="$here" ;; esac
export CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-1}"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:strict_string_checks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

remove_tree() {  # TREE
  [ -e "$1" ] || return 0
  git worktree remove --force "$1" 2> /dev/null || rm -rf "$1"
}

# Makes the tree of one slip (or of HEAD, for "head"), builds it and runs the
# seeds; writes NAME.result: the seeds that differed, the first difference,
# or why the slip could not be measured.
measure() {  # NAME
  local name=$1 tree="$root/$1" result="$root/$1.result" log="$root/$1.log"
  local programs="$root/$1.programs" seed out first="" found="" compared=0
  # HEAD builds and runs alone, on every job; a slip on one.
  local build_jobs=1 seed_jobs=1
  [ "$name" != head ] || build_jobs=$jobs seed_jobs=$jobs
  : > "$log"
  remove_tree "$tree"
  rm -rf "$programs"
  mkdir -p "$programs"
  if ! git worktree add --detach "$tree" HEAD >> "$log" 2>&1; then
    printf 'error\nno worktree could be made (%s)\n' "$log" > "$result"
    return
  fi
  if [ "$name" != head ] && ! slips apply "$name" "$tree" >> "$log" 2>&1; then
    printf 'error\n%s\n' "$(tail -1 "$log")" > "$result"
    return
  fi
  if ! { cmake -S "$tree" -B "$tree/build/test" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
           -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" -DCMAKE_C_FLAGS_DEBUG="-O1 -g1" \
           -DWITH_SANITIZERS=ON -DWITH_BENCH=ON &&
         cmake --build "$tree/build/test" -j "$build_jobs" --target esfgen randomapps uqkrts uqksql cobcprep printpages cobrunguard; } \
       >> "$log" 2>&1; then
    printf 'error\nthe build failed (%s)\n' "$log" > "$result"
    return
  fi
  # Every slip's build holds gigabytes of objects; the runs need only the
  # programs and libraries linked from them.
  [ "$keep" = 1 ] || find "$tree/build/test" \( -name '*.o' -o -name '*.a' \) -delete
  # esfgen through a wrapper that keeps each seed's generated programs (less
  # the time they were generated) for the comparison with HEAD's.
  cat > "$tree/build/esfgen-keeping" <<EOF
#!/usr/bin/env bash
"$tree/build/test/out/esfgen" "\$@"
status=\$?
out= previous=
for a in "\$@"; do [ "\$previous" = --out ] && out=\$a; previous=\$a; done
if [ -n "\$out" ] && [ -d "\$out" ]; then
  keep="$programs/\$(basename "\$PWD")/\$out"
  rm -rf "\$keep"; mkdir -p "\$keep"; cp -R "\$out"/. "\$keep"/
  find "\$keep" -type f -exec sed -i '/-GEN-\(DATE\|TIME\)  *PIC/{n;d}' {} +
fi
exit \$status
EOF
  chmod +x "$tree/build/esfgen-keeping"
  mkdir -p "$tree/build/mutant-run" "$tree/build/mutant-kept"
  local running=0
  for seed in $seeds; do
    "$tree/build/test/out/randomapps" --esfgen "$tree/build/esfgen-keeping" --out "$tree/build/test/out" \
      --run --seed "$seed" --count 1 --work "$tree/build/mutant-run" --keep "$tree/build/mutant-kept" \
      > "$tree/build/seed-$seed.out" 2>&1 &
    running=$((running + 1))
    if [ "$running" -ge "$seed_jobs" ]; then wait -n || true; running=$((running - 1)); fi
  done
  wait || true
  for seed in $seeds; do
    out=$(cat "$tree/build/seed-$seed.out")
    printf '%s\n' "$out" >> "$log"
    local line c
    line=$(printf '%s\n' "$out" | grep "^seed $seed run: " | head -1 || true)
    c=$(printf '%s\n' "$line" | sed -n 's/^seed [0-9]* run: \([0-9]*\) compared.*/\1/p')
    compared=$((compared + ${c:-0}))
    if printf '%s\n' "$line" | grep -q ', FAILED'; then
      found="$found $seed"
      [ -n "$first" ] || first=$(printf '%s\n' "$out" | grep -m1 '^  ' | sed 's/^  //' || true)
      [ -n "$first" ] || first="$line"
    elif [ -z "$line" ]; then
      found="$found $seed"
      [ -n "$first" ] || first="seed $seed: randomapps ended without its line: $(printf '%s\n' "$out" | tail -1)"
    fi
  done
  if [ -n "$found" ]; then
    printf 'found\n%s\n%s\n' "${found# }" "$first" > "$result"
  else
    printf 'passed\n%s\n' "$compared" > "$result"
  fi
}

started=$(date +%s)
mkdir -p "$root"
# Two runs at once would make and remove each other's trees.
exec 9> "$root/.lock"
flock -n 9 || { echo "mutants: another run of the mode is using $root" >&2; exit 2; }
git worktree prune
echo "mutants: slips $names"
echo "mutants: seeds $seeds, $jobs slips at once"

# HEAD first: its programs are the measure of "changes no program", and a
# difference it shows would be found for every slip.
measure head
read -r head_state < "$root/head.result"
if [ "$head_state" != passed ]; then
  echo "mutants: HEAD without a slip does not pass the runs, so no slip can be measured:" >&2
  sed -n '2,$p' "$root/head.result" >&2
  exit 2
fi
echo "mutants: HEAD passes, $(sed -n 2p "$root/head.result") runs compared ($(( $(date +%s) - started )) s)"
[ "$keep" = 1 ] || remove_tree "$root/head"

found=() missed=() unchanged=() errors=()
report() {  # NAME
  local name=$1 state seeds_found first
  state=$(sed -n 1p "$root/$name.result")
  case $state in
    found)
      seeds_found=$(sed -n 2p "$root/$name.result"); first=$(sed -n 3p "$root/$name.result")
      found+=("$name")
      printf '%-32s found (seeds %s): %s\n' "$name" "$seeds_found" "$first" ;;
    passed)
      if diff -rq "$root/head.programs" "$root/$name.programs" > /dev/null 2>&1; then
        unchanged+=("$name")
        printf '%-32s changes no program\n' "$name"
      else
        missed+=("$name")
        printf '%-32s missed (%s runs compared)\n' "$name" "$(sed -n 2p "$root/$name.result")"
      fi ;;
    *)
      errors+=("$name")
      printf '%-32s not measured: %s\n' "$name" "$(sed -n 2p "$root/$name.result")" ;;
  esac
}

# The slips in parallel; each line is printed as its slip ends. A run that
# is stopped stops the slips it started (their trees stay for the next run to
# remove).
declare -A running=()
stop_slips() {
  local pid
  for pid in "${!running[@]}"; do
    pkill -TERM -P "$pid" 2> /dev/null || true
    kill -TERM "$pid" 2> /dev/null || true
  done
  exit 2
}
trap stop_slips INT TERM
finish_one() {
  local pid name
  wait -n || true
  for pid in "${!running[@]}"; do
    if ! kill -0 "$pid" 2> /dev/null; then
      name=${running[$pid]}
      unset "running[$pid]"
      wait "$pid" 2> /dev/null || true
      report "$name"
      [ "$keep" = 1 ] || remove_tree "$root/$name"
    fi
  done
}
for name in $names; do
  while [ ${#running[@]} -ge "$jobs" ]; do finish_one; done
  measure "$name" > /dev/null 2>&1 &
  running[$!]=$name
done
while [ ${#running[@]} -gt 0 ]; do finish_one; done

elapsed=$(( $(date +%s) - started ))
total=$(wc -w <<< "$names")
echo "mutants: $total slips, ${#found[@]} found, ${#missed[@]} missed, ${#unchanged[@]} change no program," \
     "${#errors[@]} not measured, over seeds $seeds in $((elapsed / 60)) min $((elapsed % 60)) s"
[ ${#missed[@]} -eq 0 ] || echo "mutants: missed: ${missed[*]}"
[ ${#unchanged[@]} -eq 0 ] || echo "mutants: change no program: ${unchanged[*]}"
[ ${#errors[@]} -eq 0 ] || echo "mutants: not measured: ${errors[*]} (logs in $root)"

if [ "$keep" = 1 ]; then
  echo "mutants: the worktrees, programs and logs stay in $root"
else
  for name in head $names; do
    # The log of a slip that could not be measured stays for a look.
    case " ${errors[*]} " in *" $name "*) remove_tree "$root/$name"; rm -rf "$root/$name.programs"; continue ;; esac
    remove_tree "$root/$name"
    rm -rf "$root/$name.programs" "$root/$name.result" "$root/$name.log"
  done
  git worktree prune
fi
if [ ${#errors[@]} -gt 0 ]; then exit 2; fi
[ ${#missed[@]} -eq 0 ] && [ ${#unchanged[@]} -eq 0 ]
