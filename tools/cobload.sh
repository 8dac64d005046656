#!/usr/bin/env bash
# Makes an indexed or relative file for a run of generated programs:
#
#   bash tools/cobload.sh OUT PROGRAMS NAME FILE RECORDS
#
# The programs in the folder PROGRAMS know the file by the name NAME (the DD
# name a program assigns, CUSTF for ASSIGN TO CUSTF). FILE is written as cobc
# keeps such a file, with the organisation, record length and keys that
# program declares, from RECORDS: fixed records of the file's length back to
# back, without line ends (as tools/cobrun.sh reads a serial file). An indexed
# file takes the records in any order, each key once; a relative file takes
# record N of RECORDS as its record number N. A small COBOL loader with the
# program's own SELECT and FD entry is written, compiled with cobc and run in
# a scratch folder; FILE is written beside its name and renamed into place
# when every record is in it, so a failed load leaves FILE as it was.
#
#   bash tools/cobload.sh --unload OUT PROGRAMS NAME FILE RECORDS
#
# reads such a FILE back: RECORDS is written with its records back to back,
# an indexed file's in the order of their keys, a relative file's in the
# order of their record numbers (a number that holds no record is left out),
# so a run's indexed and relative files can be compared as bytes.
#
# With COBLOAD_COMPILED set to a folder, each loader compiled is kept there
# under a checksum of its source, and a later load or unload whose loader
# is made from the same programs runs the kept one without reading the
# programs or compiling again. With COBPREP_KEPT set to a folder, the
# programs made readable (cobcprep --kept) are kept there and taken from
# there the next time, as tools/cobrun.sh does.
#
# Exit 0; 1 when a record cannot be loaded (a key given twice, a short last
# record, RECORDS that cannot be read) or cobc refuses the loader; 2 for a
# wrong command line, a NAME no program assigns as an indexed or relative
# file, or a FILE that exists and is not a regular file.
set -u
shopt -s nullglob

usage_text() {
  echo "usage: bash tools/cobload.sh OUT PROGRAMS NAME FILE RECORDS"
  echo "  writes FILE, the indexed or relative file the programs in PROGRAMS know as NAME,"
  echo "  from RECORDS (fixed records of the file's length, without line ends)"
  echo "usage: bash tools/cobload.sh --unload OUT PROGRAMS NAME FILE RECORDS"
  echo "  writes RECORDS, the records of FILE back to back in key or record-number order"
}
usage() { usage_text >&2; exit 2; }
refuse() { echo "cobload: $*" >&2; exit 2; }
failed() { echo "cobload: $*" >&2; exit 1; }

[ "${1-}" = --help ] && { usage_text; exit 0; }
unload=0
[ "${1-}" = --unload ] && { unload=1; shift; }
[ $# -eq 5 ] || usage
out=$(cd -- "$1" 2>/dev/null && pwd) || refuse "no output folder $1"
programs=$2 name=$3 file=$4 records=$5
[ -d "$programs" ] || refuse "no folder $programs"
[[ $name =~ ^[A-Z0-9#@$]{1,8}$ ]] || refuse "NAME ${name@Q} is not a DD name (1 to 8 capital letters, digits and #@\$)"
[ -x "$out/cobcprep" ] || refuse "$out/cobcprep is missing: build the output folder first"
command -v cobc > /dev/null || refuse "cobc is not installed (package gnucobol3)"
command -v python3 > /dev/null || refuse "python3 is not installed"
if [ -e "$file" ] || [ -L "$file" ]; then
  [ -f "$file" ] && [ ! -L "$file" ] || refuse "FILE $file is there and is not a regular file: nothing is written"
fi
if [ "$unload" = 1 ]; then
  [ -f "$file" ] && [ ! -L "$file" ] || refuse "FILE $file is not a regular file"
  if [ -e "$records" ] || [ -L "$records" ]; then
    [ -f "$records" ] && [ ! -L "$records" ] || refuse "RECORDS $records is there and is not a regular file: nothing is written"
  fi
else
  [ -f "$records" ] || refuse "RECORDS $records is not a regular file"
  [ -r "$records" ] || failed "cannot read RECORDS $records"
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/cobload.XXXXXX") || refuse "no scratch folder in ${TMPDIR:-/tmp}"
trap 'rm -rf -- "$work"' EXIT

# The programs as cobc reads them; the first that assigns NAME gives the loader.
sources=("$programs"/*.CBL)
[ ${#sources[@]} -gt 0 ] || refuse "no program (NAME.CBL) in $programs"
# A loader kept from these programs, NAME and direction (its key a checksum
# of all three), is run as it is.
kept=
if [ -n "${COBLOAD_COMPILED-}" ]; then
  mkdir -p -- "$COBLOAD_COMPILED" 2> /dev/null && [ -d "$COBLOAD_COMPILED" ] ||
    refuse "COBLOAD_COMPILED ${COBLOAD_COMPILED@Q} is no folder that can be made"
  kept="$COBLOAD_COMPILED/load-$({ printf '%s\n' "$name"; cat -- "${sources[@]}"; } | cksum | tr ' ' '-')"
fi
if [ -n "$kept" ] && [ -f "$kept" ] && [ -x "$kept" ]; then
  cp -- "$kept" "$work/load" || failed "cannot copy the kept loader $kept"
else
prep_kept=()
if [ -n "${COBPREP_KEPT-}" ]; then
  mkdir -p -- "$COBPREP_KEPT" 2> /dev/null && [ -d "$COBPREP_KEPT" ] ||
    refuse "COBPREP_KEPT ${COBPREP_KEPT@Q} is no folder that can be made"
  prep_kept=(--kept "$COBPREP_KEPT")
fi
# Only a program that holds NAME somewhere can assign it, and making a
# program readable costs far more than looking for the name: the others are
# left out (each keeps its number, so the first that assigns NAME is the
# same), unless no program holds it, when all are read for the refusal.
naming=()
for i in "${!sources[@]}"; do
  grep -q -F -- "$name" "${sources[$i]}" 2> /dev/null && naming+=("$i")
done
[ ${#naming[@]} -gt 0 ] || naming=("${!sources[@]}")
for i in "${naming[@]}"; do
  "$out/cobcprep" "${prep_kept[@]}" 4 "${sources[$i]}" "$work/p$i.cbl" 2> /dev/null || refuse "cobcprep cannot read ${sources[$i]}"
done

# The loader is written with the standard library alone: python3 -S leaves
# out the site packages, whose set-up took half of each start.
python3 -S - "$name" "$work" "$work"/p*.cbl <<'PY' || exit $?
import re, sys
name, work, sources = sys.argv[1], sys.argv[2], sys.argv[3:]

def lines_of(path):
    # Columns 8 to 72 of each line that is no comment, with its raw text.
    out = []
    for raw in open(path, encoding="latin-1").read().splitlines():
        if len(raw) > 6 and raw[6] in "*/":
            continue
        out.append((raw[7:72] if len(raw) > 7 else "", raw))
    return out

def sentences_after(lines, start):
    text = []
    for k in range(start, len(lines)):
        text.append(lines[k][0])
        if re.search(r"\.\s*$", lines[k][0]):
            return " ".join(text), k
    return " ".join(text), len(lines) - 1

found = None
for path in sources:
    lines = lines_of(path)
    for k, (text, _) in enumerate(lines):
        if not re.match(r"\s*SELECT\s", text):
            continue
        sentence, end = sentences_after(lines, k)
        words = sentence.split()
        fd = words[2] if words[1] == "OPTIONAL" else words[1]
        assign = re.search(r"\bASSIGN\s+(?:TO\s+)?(\S+)", sentence)
        if not assign or assign.group(1).rstrip(".").split("-")[-1] != name:
            continue
        org = re.search(r"\bORGANIZATION\s+(?:IS\s+)?(\w+)", sentence)
        found = (path, lines, sentence, fd, org.group(1) if org else "SEQUENTIAL")
        break
    if found:
        break
if not found:
    print("cobload: no program assigns %s" % name, file=sys.stderr)
    sys.exit(2)
path, lines, sentence, fd, org = found
if org not in ("INDEXED", "RELATIVE"):
    print("cobload: %s is a %s file: a serial file is its records as they are, written with printf or any"
          " program, and needs no loader" % (name, org.lower()), file=sys.stderr)
    sys.exit(2)

# The loader's SELECT: the program's, with a file status of the loader's
# own and, for a relative file, a relative key of the loader's own.
select = re.sub(r"\s*\bFILE\s+STATUS\s+(?:IS\s+)?[\w-]+(?:\s+[\w-]+)?\s*\.\s*$", ".", sentence.strip())
select = re.sub(r"\bRELATIVE\s+KEY\s+(?:IS\s+)?[\w-]+", "RELATIVE KEY IS LOAD-REL-KEY", select)
select = select.rstrip(".").rstrip() + " FILE STATUS IS LOAD-OUT-STATUS."

# The FD entry as the program writes it, up to the next file or section.
fd_lines, on = [], False
for text, raw in lines:
    words = text.split()
    if on and words and (words[0] in ("FD", "SD") or (len(words) > 1 and words[1].startswith("SECTION"))):
        break
    if not on and len(words) > 1 and words[0] == "FD" and words[1].rstrip(".") == fd:
        on = True
    if on:
        fd_lines.append(raw[:72])
if not fd_lines:
    print("cobload: no FD entry of %s in the program" % fd, file=sys.stderr)
    sys.exit(2)
fd_lines[0] = re.sub(r"\s+EXTERNAL\b", "", fd_lines[0])
fd_text = " ".join(l[7:] for l in fd_lines)
length = re.search(r"\bRECORD\s+CONTAINS\s+(\d+)", fd_text)
record = next((l[7:].split()[1].rstrip(".") for l in fd_lines if l[7:].split()[:1] == ["01"]), None)
if not length or not record:
    print("cobload: the FD entry of %s gives no record length or record" % fd, file=sys.stderr)
    sys.exit(2)
length = int(length.group(1))

def wrap(text, indent=11):
    out, line = [], ""
    for word in text.split():
        if not line:
            line = " " * (indent if not out else indent + 2) + word
        elif len(line) + 1 + len(word) > 72:
            out.append(line)
            line = " " * (indent + 2) + word
        else:
            line += " " + word
    out.append(line)
    return "\n".join(out)

relative = org == "RELATIVE"
# One loader loads and unloads (COBLOAD_MODE=UNLOAD), so that a file loaded
# and read back compiles one loader. Its data division: the file as the
# programs declare it and the records without line ends.
program = f"""       IDENTIFICATION DIVISION.
       PROGRAM-ID. COBLOAD.
       ENVIRONMENT DIVISION.
       INPUT-OUTPUT SECTION.
       FILE-CONTROL.
{wrap(select)}
           SELECT LOAD-IN ASSIGN TO LOADIN ORGANIZATION IS SEQUENTIAL
             FILE STATUS IS LOAD-IN-STATUS.
       DATA DIVISION.
       FILE SECTION.
""" + "\n".join(fd_lines) + f"""
       FD  LOAD-IN RECORD CONTAINS {length} CHARACTERS.
       01  LOAD-IN-REC PIC X({length}).
       WORKING-STORAGE SECTION.
       01  LOAD-OUT-STATUS PIC XX.
       01  LOAD-IN-STATUS PIC XX.
       01  LOAD-REL-KEY PIC 9(9) COMP-5 VALUE 0.
       01  LOAD-COUNT PIC 9(9) VALUE 0.
       01  LOAD-SHOWN PIC Z(8)9.
       01  LOAD-MODE PIC X(6) VALUE SPACES.
       PROCEDURE DIVISION.
           ACCEPT LOAD-MODE FROM ENVIRONMENT "COBLOAD_MODE"
           IF LOAD-MODE = "UNLOAD"
             PERFORM UNLOAD-FILE
           END-IF
           OPEN INPUT LOAD-IN
           IF LOAD-IN-STATUS NOT = "00"
             DISPLAY "cobload: cannot read the records (file status "
               LOAD-IN-STATUS ")" UPON SYSERR
             MOVE 1 TO RETURN-CODE
             STOP RUN
           END-IF
           OPEN OUTPUT {fd}
           IF LOAD-OUT-STATUS NOT = "00"
             DISPLAY "cobload: cannot make the file (file status "
               LOAD-OUT-STATUS ")" UPON SYSERR
             MOVE 1 TO RETURN-CODE
             STOP RUN
           END-IF
           PERFORM UNTIL LOAD-IN-STATUS NOT = "00"
             READ LOAD-IN
             EVALUATE LOAD-IN-STATUS
               WHEN "00"
                 ADD 1 TO LOAD-COUNT
                 ADD 1 TO LOAD-REL-KEY
                 WRITE {record} FROM LOAD-IN-REC
                 IF LOAD-OUT-STATUS = "22"
                   MOVE LOAD-COUNT TO LOAD-SHOWN
                   DISPLAY "cobload: record "
                     FUNCTION TRIM(LOAD-SHOWN)
                     " has the key of a record before it" UPON SYSERR
                   PERFORM LOAD-FAILED
                 END-IF
                 IF LOAD-OUT-STATUS NOT = "00"
                   MOVE LOAD-COUNT TO LOAD-SHOWN
                   DISPLAY "cobload: record "
                     FUNCTION TRIM(LOAD-SHOWN)
                     " cannot be written (file status "
                     LOAD-OUT-STATUS ")" UPON SYSERR
                   PERFORM LOAD-FAILED
                 END-IF
               WHEN "10"
                 CONTINUE
               WHEN "04"
                 ADD 1 TO LOAD-COUNT
                 MOVE LOAD-COUNT TO LOAD-SHOWN
                 DISPLAY "cobload: record "
                   FUNCTION TRIM(LOAD-SHOWN) " is short: the records"
                   " are of {length} bytes" UPON SYSERR
                 PERFORM LOAD-FAILED
               WHEN OTHER
                 DISPLAY "cobload: the read of the records failed"
                   " (file status " LOAD-IN-STATUS ")" UPON SYSERR
                 PERFORM LOAD-FAILED
             END-EVALUATE
           END-PERFORM
           CLOSE LOAD-IN {fd}
           MOVE LOAD-COUNT TO LOAD-SHOWN
           DISPLAY "cobload: " FUNCTION TRIM(LOAD-SHOWN)
             " records of {length} bytes in the {org.lower()} file"
           STOP RUN.
       LOAD-FAILED.
           CLOSE LOAD-IN {fd}
           MOVE 1 TO RETURN-CODE
           STOP RUN.
      * The file read from its first record on: READ NEXT gives an
      * indexed file's records by their keys, a relative file's by their
      * numbers.
       UNLOAD-FILE.
           OPEN INPUT {fd}
           IF LOAD-OUT-STATUS NOT = "00"
             DISPLAY "cobload: cannot read the file (file status "
               LOAD-OUT-STATUS ")" UPON SYSERR
             MOVE 1 TO RETURN-CODE
             STOP RUN
           END-IF
           OPEN OUTPUT LOAD-IN
           IF LOAD-IN-STATUS NOT = "00"
             DISPLAY "cobload: cannot write the records (file status "
               LOAD-IN-STATUS ")" UPON SYSERR
             MOVE 1 TO RETURN-CODE
             STOP RUN
           END-IF
           PERFORM UNTIL LOAD-OUT-STATUS NOT = "00"
             READ {fd} NEXT RECORD
             IF LOAD-OUT-STATUS = "00"
               ADD 1 TO LOAD-COUNT
               WRITE LOAD-IN-REC FROM {record}
             ELSE
               IF LOAD-OUT-STATUS NOT = "10"
                 DISPLAY "cobload: the read of the file failed"
                   " (file status " LOAD-OUT-STATUS ")" UPON SYSERR
                 CLOSE {fd} LOAD-IN
                 MOVE 1 TO RETURN-CODE
                 STOP RUN
               END-IF
             END-IF
           END-PERFORM
           CLOSE {fd} LOAD-IN
           MOVE LOAD-COUNT TO LOAD-SHOWN
           DISPLAY "cobload: " FUNCTION TRIM(LOAD-SHOWN)
             " records of {length} bytes read from the {org.lower()} file"
           STOP RUN.
"""
open(work + "/COBLOAD.cbl", "w").write(program)
PY

  # Programs that differ elsewhere (those of another target) often declare
  # the file alike: their loader is the same text and is kept under it too.
  same=
  [ -z "$kept" ] || same="$COBLOAD_COMPILED/text-$(cksum < "$work/COBLOAD.cbl" | tr ' ' '-')"
  if [ -n "$same" ] && [ -f "$same" ] && [ -x "$same" ]; then
    cp -- "$same" "$work/load" || failed "cannot copy the kept loader $same"
  elif ! (cd -- "$work" && TMPDIR=. cobc -x -std=default -fassign-clause=ibm -o load COBLOAD.cbl) > "$work/cobc.txt" 2>&1; then
    echo "cobload: cobc refuses the loader made from the programs' SELECT and FD of $name:" >&2
    cat "$work/cobc.txt" >&2
    exit 1
  fi
  # Kept under a name of its own first, so a load running beside this one
  # never runs a loader half copied.
  if [ -n "$kept" ]; then
    for name_kept in "$kept" "$same"; do
      { cp -- "$work/load" "$name_kept.$$" && mv -f -- "$name_kept.$$" "$name_kept"; } ||
        failed "cannot keep the loader in $COBLOAD_COMPILED"
    done
  fi
fi
if [ "$unload" = 1 ]; then
  dir=$(dirname -- "$records")
  temp=$(mktemp "$dir/.cobload.XXXXXX") || failed "cannot write in $dir"
  env -u COB_FILE_PATH COBLOAD_MODE=UNLOAD DD_LOADIN="$temp" "DD_$name=$file" "$work/load" || { rm -f -- "$temp"; failed "$records is left as it was"; }
  mv -f -- "$temp" "$records" || { rm -f -- "$temp"; failed "cannot rename the records into $records"; }
  exit 0
fi
dir=$(dirname -- "$file")
temp=$(mktemp "$dir/.cobload.XXXXXX") || failed "cannot write in $dir"
rm -f -- "$temp"
status=0
# cobc keeps each alternate key of an indexed file beside it, as FILE.1,
# FILE.2 and so on: they move with it.
discard() { rm -f -- "$temp" "$temp".[0-9]*; }
env -u COB_FILE_PATH -u COBLOAD_MODE DD_LOADIN="$records" "DD_$name=$temp" "$work/load" || status=$?
if [ "$status" -ne 0 ]; then
  discard
  failed "$file is left as it was"
fi
for part in "$temp".[0-9]*; do
  mv -f -- "$part" "$file${part#"$temp"}" || { discard; failed "cannot rename $part into place"; }
done
mv -f -- "$temp" "$file" || { discard; failed "cannot rename the file into $file"; }
