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
# each NAME=FILE binding the file the programs know by the name NAME (the DD
# name: ORDERS for ASSIGN TO AS-ORDERS, QYWPRINT for ASSIGN TO S-QYWPRINT) to
# FILE. The exit status is the program's return code; 1 with cobc's messages
# (each naming NAME.CBL and the line of it) when a program does not compile,
# 2 on a usage error, 124 when the run of MAIN
# went past its time limit and was stopped.
#
# With COBRUN_COMPILED set to a folder, the compiled programs are kept
# there and the next run of the same programs (the same sources, MAIN and
# compiler options) runs them as they are, without compiling again or
# making them compilable again (the copies cobcprep made are kept with
# them); every check before the compile is still made. A folder that holds programs
# compiled from other sources is compiled into anew. The folder is made
# when missing. Runs that share it take turns (its files lock and running):
# runs of the same programs run at once, and one that must compile into it
# anew waits for the runs of the programs kept there to end, saying so.
#
# MAIN runs for at most COBRUN_TIME_LIMIT seconds (300 when it is not set; 0
# for no limit), so that a program that loops for ever does not hold the
# caller: past the limit it is stopped (SIGTERM, then SIGKILL 5 seconds on),
# a line "cobrun: MAIN ran past its time limit ..." is shown on standard error
# and the runner exits with 124. The limit covers the run alone, not the
# compiles before it. MAIN runs in a process group of its own under OUT's
# cobrunguard, which stops the group whatever ends the run, the runner's
# kill -9 included.
#
# cobc hands the names it compiles, its include folders and its temporary
# folder to a shell inside double quotes, so none of the names or paths given
# here may reach it: every program is compiled in a scratch folder of the
# runner's own, under a name the runner chose, with the copy members and the
# temporary files reached by relative names. Only .CBL files named as the
# generator names programs are taken. A NAME must be one the programs assign,
# and a FILE is refused where the run would hang on it or read nothing it
# should (a folder, a pipe, a device other than /dev/null, two names on one
# file, an input that does not exist, bound or not, an output whose folder
# does not exist,
# an indexed or relative file the programs read that is not one, as
# tools/cobload.sh makes them).
# Before compiling, the runner names the lines the generator never writes,
# the inputs that are no whole number of their records or that hold lines,
# and refuses to run without the programs MAIN calls (its mapping services
# and table programs).
#
# With COBPREP_KEPT set to a folder, each program made compilable is kept
# there (cobcprep --kept) and taken from there by the next run of the same
# program; tools/cobload.sh shares the folder.
#
# With COBRUN_DATE set to a date and time YYYYMMDDHHMMSS (20240229235959),
# MAIN reads that as the time of day and today's date wherever it asks the
# system (ACCEPT FROM DATE, DAY and TIME: the date and time special words),
# so that a run can be compared with what that day and time give. A value
# that is no such date and time is refused (exit 2).
#
# A program with embedded SQL runs against an SQLite database: the binding
# SQLDB=FILE names it (a file that exists, made and loaded with
# tools/sqlload.sh). The runner's copy of each program calls the SQL
# stand-in (libuqksql.so) for each statement (cobcprep --sql-calls), which
# serves it on that database; a program with SQL and no SQLDB is refused
# before it is compiled.
#
# The programs are compiled with cobc's data check, so that a numeric item
# holding characters that are not a number ends the run at the statement
# that uses it (the stand-ins add their line naming the process and the
# program, and the exit status of a run ended by an error), as a host
# program stops on its data exception, instead of computing a value from
# the characters' codes; and with its subscript check, so that a subscript
# past its array's last element (or below its first) ends the run at its
# statement, whose program line the stand-ins' line names, instead of
# writing over the items after the array.
set -u
shopt -s nullglob dotglob

usage_text() {
  echo "usage: bash tools/cobrun.sh OUT PROGRAMS MAIN [NAME=FILE]..."
  echo "  compiles the .CBL programs in PROGRAMS with OUT's stand-ins and runs MAIN here,"
  echo "  each NAME=FILE binding the file the programs know as NAME to FILE"
}
usage() { usage_text >&2; exit 2; }
refuse() { echo "cobrun: $*" >&2; exit 2; }
note() { echo "cobrun: $*" >&2; }

# A program name as the generator writes it, from the member name of an
# application, table or map group (a map group's mapping services program
# adds P1 to a name of at most six): a capital letter or a national character
# first, then capitals, digits and national characters, 8 at most.
program_name='^[A-Z#@$][A-Z0-9#@$]{0,7}$'
# What cobc's assignment rule makes a DD name of (the part of the ASSIGN
# name after its last hyphen) is one of these.
dd_name='^[A-Z0-9#@$]{1,8}$'

[ "${1-}" = --help ] && { usage_text; exit 0; }
[ $# -ge 3 ] || usage
limit=${COBRUN_TIME_LIMIT-300}
[[ $limit =~ ^[0-9]{1,6}$ ]] ||
  refuse "COBRUN_TIME_LIMIT ${limit@Q} is not a number of seconds (0 to 999999, 0 for no limit)"
limit=$((10#$limit))
clock=()
if [ -n "${COBRUN_DATE+set}" ]; then
  [[ $COBRUN_DATE =~ ^([0-9]{4})([0-9]{2})([0-9]{2})([0-9]{2})([0-9]{2})([0-9]{2})$ ]] &&
    [ "$(date -u -d "${BASH_REMATCH[1]}-${BASH_REMATCH[2]}-${BASH_REMATCH[3]} ${BASH_REMATCH[4]}:${BASH_REMATCH[5]}:${BASH_REMATCH[6]}" +%Y%m%d%H%M%S 2> /dev/null)" = "$COBRUN_DATE" ] ||
    refuse "COBRUN_DATE ${COBRUN_DATE@Q} is no date and time YYYYMMDDHHMMSS (a day of the calendar, 00:00:00 to 23:59:59)"
  clock=("COB_CURRENT_DATE=$COBRUN_DATE")
fi
out=$(cd -- "$1" 2>/dev/null && pwd) || refuse "no output folder $1"
programs=$2 main=$3
shift 3
[ -d "$programs" ] || refuse "no folder $programs"
[[ $main =~ $program_name ]] ||
  refuse "MAIN ${main@Q} is not a program name (1 to 8 capital letters, digits and the national characters #@\$, a letter or #@\$ first)"

sources=() names=()
for source in "$programs"/*.CBL; do
  name=${source##*/}
  name=${name%.CBL}
  [[ $name =~ $program_name ]] ||
    refuse "${source@Q} is not named as a generated program (NAME.CBL, NAME 1 to 8 capital letters, digits and #@\$): nothing is compiled"
  [ -f "$source" ] || refuse "$source is not a regular file: nothing is compiled"
  sources+=("$source") names+=("$name")
done
[ -f "$programs/$main.CBL" ] || refuse "no program $programs/$main.CBL"
# The target MAIN was generated for, from the system name (QYWSYS) it
# declares: only the batch programs of targets 4 and 7 run here, with these
# stand-ins.
system=$(awk '
  { sub(/\r$/, "") }
  want && /VALUE "/ { sub(/.*VALUE "/, ""); sub(/".*/, ""); print; exit }
  /^ +0?5 +QYWSYS +PIC X\(8\)/ { want = 1; if ($0 ~ /VALUE "/) { sub(/.*VALUE "/, ""); sub(/".*/, ""); print; exit } }
' "$programs/$main.CBL")
case $system in
  # A program that declares no system name was not written by the generator
  # for a target: it runs as it stands.
  KROBATCH | YULBATCH | "") ;;
  *)
    target=""
    for entry in 1:ZORBMP 2:ZORVS 3:KROTOVA 5:QL5TOVA 6:BAW 8:YULTOVA 11:KS700 16:JWJIX 17:JWBATCH; do
      [ "${entry#*:}" = "$system" ] && target="target ${entry%%:*} ($system)"
    done
    [ -n "$target" ] || target="the system $system, no target the runner knows"
    refuse "$main is a program of $target: only the programs of targets 4 (KROBATCH) and 7 (YULBATCH) run here; generate it with --target 4 or 7"
    ;;
esac
for tool in "$out/cobcprep" "$out/cobrunguard" "$out/libuqkrts.so" "$out/cobccheck-copybooks"; do
  [ -e "$tool" ] || refuse "$tool is missing: build the output folder first"
done
command -v cobc > /dev/null || refuse "cobc is not installed (package gnucobol3)"
command -v flock > /dev/null || refuse "flock is not installed (package util-linux)"

# The lines of a program that the generator never writes, each named with
# what it does: a program edited by hand runs as edited, and its user should
# know that the run is no longer that of the generated program. The list
# holds only forms no generation writes: a debugging line, a compiler
# directive, a COPY of a member named by a path or a library, and a CALL of
# a system routine (one that runs a command or works on files).
hand_written() {
  awk -v source="$1" '
    function say(what) { printf "cobrun: %s line %d: %s, which the generator never writes\n", source, NR, what; found = 1 }
    {
      sub(/\r$/, "")
      mark = substr($0, 7, 1)
      if ($0 ~ /^[ \t]*>>/ || substr($0, 8) ~ /^[ \t]*>>/) {
        directive = $0; sub(/^[ \t]*>>/, "", directive); sub(/^.......[ \t]*>>/, "", directive)
        sub(/[ \t.].*/, "", directive)
        say("the compiler directive >>" toupper(directive)); next
      }
      if (mark == "*" || mark == "/") next
      if (mark == "D" || mark == "d") { say("a debugging line (D in column 7)"); next }
      if (mark == "$") { say("a compiler directive ($ in column 7)"); next }
      # Each literal is looked at once, as the name a CALL gives or not,
      # then left out, so that its words are never read as statements.
      rest = toupper(substr($0, 8, 65)); text = ""
      while (match(rest, /"[^"]*"|\047[^\047]*\047/)) {
        before = substr(rest, 1, RSTART - 1); called = substr(rest, RSTART + 1, RLENGTH - 2)
        if (before ~ /(^|[ \t])CALL[ \t]+$/ && called ~ /^(SYSTEM|CBL_.*|C\$.*)$/) say("a CALL of the system routine " called)
        text = text before "\"\""; rest = substr(rest, RSTART + RLENGTH)
      }
      text = text rest
      n = split(text, words, /[ \t]+/)
      for (k = 1; k < n; k++)
        if (words[k] == "COPY" && (k == 1 || words[k - 1] !~ /-$/)) {
          member = words[k + 1]; sub(/\.$/, "", member)
          if (member == "\"\"" || member ~ /[\/\\.]/) say("a COPY of a member named by a path")
          else if (words[k + 2] == "OF" || words[k + 2] == "IN") {
            library = words[k + 3]; sub(/\.$/, "", library)
            say("a COPY of a member from the library " library)
          }
        }
    }
    END { exit found ? 0 : 1 }'
}
edited=0
for source in "${sources[@]}"; do
  hand_written "$source" < "$source" >&2 && edited=1
done
[ "$edited" = 0 ] ||
  note "the programs hold lines the generator never writes: the run is not that of the generated programs"

# The programs MAIN calls by the names its generation gave them: its mapping
# services program and its table programs. One the folder lacks would end
# the run at its first call; the generation that writes it is named.
missing=()
while IFS=$'\t' read -r kind called from; do
  [[ $called =~ $program_name ]] || continue
  [ -f "$programs/$called.CBL" ] && continue
  case $kind in
    map) missing+=("$called, the mapping services program of the map group $from (esfgen --mapgroup $from)") ;;
    table) missing+=("$called, the program of the table $called (esfgen --table $called)") ;;
  esac
done < <(awk '
  {
    sub(/\r$/, "")
    mark = substr($0, 7, 1)
    if (mark == "*" || mark == "/") next
    text = substr($0, 8, 65)
    if (text ~ /^ *0?5 +QYWAPP-MSP-PROGRAM /) want = "msp"
    else if (text ~ /^ *0?5 +QYWAPP-MAP-GROUP /) want = "group"
    else if (match(text, /^ *10 +QYWTBL-.*-NAME /)) want = "table"
    else if (text ~ /^ *[0-9]+ +[A-Z]/) want = ""
    if (want != "" && match(text, /VALUE +"[^"]*"/)) {
      value = substr(text, RSTART, RLENGTH); sub(/^VALUE +"/, "", value); sub(/" *$/, "", value)
      sub(/ +$/, "", value)
      if (want == "msp") msp = value
      else if (want == "group") group = value
      else if (value != "") print "table\t" value "\t"
      want = ""
    }
  }
  END { if (msp != "") print "map\t" msp "\t" group }' < "$programs/$main.CBL")
if [ ${#missing[@]} -gt 0 ]; then
  for called in "${missing[@]}"; do note "$main calls $called, which $programs does not hold"; done
  refuse "$programs lacks programs $main calls: generate them into it (with the options named) and run again; nothing is compiled"
fi

binding_names=() binding_files=() sqldb=
for binding in "$@"; do
  name=${binding%%=*} file=${binding#*=}
  [[ $binding == *=* && -n $name && -n $file ]] || refuse "not a binding NAME=FILE: ${binding@Q}"
  if [ "$name" = SQLDB ]; then
    [ -z "$sqldb" ] || refuse "SQLDB is bound twice"
    [ -f "$file" ] || refuse "SQLDB=$file: no such database file (make it with tools/sqlload.sh)"
    sqldb=$(realpath -- "$file") || refuse "SQLDB=$file: its path cannot be resolved"
    continue
  fi
  binding_names+=("$name") binding_files+=("$file")
done

work=$(mktemp -d "${TMPDIR:-/tmp}/cobrun.XXXXXX") || refuse "no scratch folder in ${TMPDIR:-/tmp}"
trap 'rm -rf -- "$work"' EXIT
work=$(cd -- "$work" && pwd) || exit 2
# The run finds the compiled modules through a list of folders separated by
# colons, so the scratch folder cannot hold one.
[[ $work == *:* ]] && refuse "the scratch folder $work has a ':' in its path; set TMPDIR to another folder"
ln -s -- "$out/cobccheck-copybooks" "$work/copybooks"
ln -s -- "$out/libuqkrts.so" "$work/libuqkrts.so"
[ -e "$out/libuqksql.so" ] && ln -s -- "$out/libuqksql.so" "$work/libuqksql.so"

# Each program made compilable under the name p<N>.cbl. The edits add and
# change lines, so cobc's checks count lines of p<N>.cbl: lines/NAME holds,
# for each of its lines, the line of NAME.CBL it comes from (an added line
# the one before it), for the stand-ins to name the generated program's line.
mkdir -- "$work/lines" || exit 2
prep_kept=()
if [ -n "${COBPREP_KEPT-}" ]; then
  mkdir -p -- "$COBPREP_KEPT" 2> /dev/null && [ -d "$COBPREP_KEPT" ] ||
    refuse "COBPREP_KEPT ${COBPREP_KEPT@Q} is no folder that can be made"
  prep_kept=(--kept "$COBPREP_KEPT")
fi
# With COBRUN_COMPILED, the copies, their edits and line maps are kept in
# its folder prepared/ and taken from there by the next run whose sources
# (and cobcprep) are the same: a run on other inputs of the same programs
# then starts no cobcprep at all, and every check below reads the same text.
#
# Runs that share the folder take turns: each holds its file "lock" while
# it reads and writes what the folder keeps, and its file "running" while
# its program runs, shared with the other runs of the same programs and
# alone while the programs are compiled into the folder anew; "running" is
# taken only under "lock", so that no run is ever given programs another
# run is replacing. A run that must wait says so once.
take_lock() {  # FD -x|-s WHAT-IT-WAITS-FOR
  local rc
  flock -n -E 75 "$2" "$1" 2> /dev/null
  rc=$?
  [ "$rc" = 75 ] && note "waiting for $3"
  # In steps of a second, so that a signal to the runner is heard at once.
  while [ "$rc" = 75 ]; do
    flock -w 1 -E 75 "$2" "$1" 2> /dev/null
    rc=$?
  done
  [ "$rc" = 0 ] || refuse "COBRUN_COMPILED $bin: its files lock and running cannot be locked (flock), so the compiled programs cannot be shared there"
}
bin=$work
prep_stamp= prepared= lock_fd= running_fd=
if [ -n "${COBRUN_COMPILED-}" ]; then
  mkdir -p -- "$COBRUN_COMPILED" 2> /dev/null && bin=$(cd -- "$COBRUN_COMPILED" && pwd) ||
    refuse "COBRUN_COMPILED ${COBRUN_COMPILED@Q} is no folder that can be made"
  [[ $bin == *:* ]] && refuse "COBRUN_COMPILED $bin has a ':' in its path"
  for lock in lock running; do
    { exec {fd}>> "$bin/$lock"; } 2> /dev/null || { exec {fd}< "$bin/$lock"; } 2> /dev/null ||
      refuse "COBRUN_COMPILED $bin: its file $lock cannot be made or opened, so the compiled programs cannot be shared there"
    if [ "$lock" = lock ]; then lock_fd=$fd; else running_fd=$fd; fi
  done
  take_lock "$lock_fd" -x "another run that keeps its compiled programs in $bin (COBRUN_COMPILED)"
  prepared=$bin/prepared
  prep_stamp=$( { printf '%s\n' "cobcprep --sql-calls 4" "${names[@]}"; stat -L -c '%d %i %s %Y' -- "$out/cobcprep"; cat -- "${sources[@]}"; } | cksum)
fi
if [ -n "$prep_stamp" ] && [ -f "$prepared/stamp" ] && [ "$(cat -- "$prepared/stamp")" = "$prep_stamp" ] &&
    cp -- "$prepared"/p*.cbl "$prepared"/p*.edits "$work/" 2> /dev/null && cp -- "$prepared"/lines/* "$work/lines/" 2> /dev/null; then
  :
else
  for i in "${!sources[@]}"; do
    "$out/cobcprep" --sql-calls "${prep_kept[@]}" 4 "${sources[$i]}" "$work/p$i.cbl" 2> "$work/p$i.edits" || { cat "$work/p$i.edits" >&2; exit 1; }
    diff --old-line-format=$'-\n' --new-line-format=$'+\n' --unchanged-line-format=$'=\n' -- "${sources[$i]}" "$work/p$i.cbl" |
      awk '$0 != "+" { at++ } $0 != "-" { print at }' > "$work/lines/${names[$i]}"
  done
  # The stamp last, so that a copy cut short is never taken.
  if [ -n "$prep_stamp" ]; then
    rm -rf -- "$prepared"
    { mkdir -p -- "$prepared/lines" && cp -- "$work"/p*.cbl "$work"/p*.edits "$prepared/" &&
        cp -- "$work"/lines/* "$prepared/lines/" && printf '%s\n' "$prep_stamp" > "$prepared/stamp"; } 2> /dev/null ||
      rm -rf -- "$prepared"
  fi
fi
sql_programs=$(grep -l 'turned into calls of the SQL stand-in' "$work"/p*.edits 2> /dev/null | wc -l)
if [ "$sql_programs" -gt 0 ]; then
  [ -n "$sqldb" ] || refuse "the programs hold SQL statements: bind SQLDB=FILE, an SQLite database with their tables (tools/sqlload.sh)"
  [ -e "$out/libuqksql.so" ] || refuse "$out/libuqksql.so is missing: build the output folder first (the SQL stand-in needs SQLite, standins/uqksql/apt-packages.txt)"
fi
preload=libuqkrts sql_env=()
[ -n "$sqldb" ] && preload=libuqkrts:libuqksql sql_env=("UQKSQL_DATABASE=$sqldb")

# The files the programs assign: for each DD name the ways its file is opened
# (I input, O output, X extend, U input and output; - none found), the record
# length of a serial file (else 0), the organization (indexed, relative; -
# for the others) and the record length its FD gives (else 0), and a line
# "*" for a file the program names at run time (ASSIGN USING a data item).
assignments() {
  awk '
    function push(t) { tokens[++count] = t }
    {
      sub(/\r$/, "")
      mark = substr($0, 7, 1)
      if (mark == "*" || mark == "/") next
      text = toupper(substr($0, 8, 65))
      # A literal is one token, so that its words are never read as verbs;
      # a continued literal ends at the continuation line'"'"'s second quote.
      if (mark == "-") sub(/^[^"]*"[^"]*"/, "\"\"", text)
      # A file assigned by the literal of its name (a name that is a
      # reserved word) is bound by that name, as one assigned by the word.
      while (match(text, /ASSIGN +(TO +)?"[A-Z0-9#@$]+"/)) {
        literal = substr(text, RSTART, RLENGTH); gsub(/"/, "", literal)
        text = substr(text, 1, RSTART - 1) literal substr(text, RSTART + RLENGTH)
      }
      gsub(/"[^"]*"/, " \"\" ", text)
      sub(/"[^"]*$/, " \"\" ", text)
      n = split(text, words, /[ \t]+/)
      for (k = 1; k <= n; k++) {
        word = words[k]
        if (word == "") continue
        if (word ~ /\.$/) {
          sub(/\.+$/, "", word)
          if (word != "") push(word)
          push(".")
        } else push(word)
      }
    }
    END {
      split("INPUT I OUTPUT O EXTEND X I-O U", m, " ")
      for (k = 1; k < 8; k += 2) letter[m[k]] = m[k + 1]
      split("WITH NO REWIND LOCK REVERSED SHARING ALL OTHER READ ONLY", f, " ")
      for (k in f) filler[f[k]] = 1
      where = ""
      for (i = 1; i <= count; i++) {
        t = tokens[i]
        if (t == "FILE-CONTROL") where = "select"
        else if ((t == "DATA" || t == "PROCEDURE") && tokens[i + 1] == "DIVISION") where = (t == "DATA" ? "" : "procedure")
        else if (t == "I-O-CONTROL") where = ""
        else if (where == "select" && t == "SELECT") {
          j = i + 1
          if (tokens[j] == "OPTIONAL") j++
          fd = tokens[j]
          for (j++; j <= count && tokens[j] != "SELECT" && tokens[j] != "ASSIGN"; j++) continue
          if (tokens[j] != "ASSIGN") continue
          j++
          if (tokens[j] == "TO") j++
          if (tokens[j] == "EXTERNAL") j++
          to = tokens[j]
          if (to == "USING" || to == "DYNAMIC" || to == "VARYING" || to == "\"\"" || to == ".") dynamic[fd] = 1
          else {
            # Only a serial file (ASSIGN TO AS-NAME, S-NAME) holds its
            # records one after the other, so that its size tells whether
            # they are whole.
            serial[fd] = to ~ /-/
            sub(/.*-/, "", to); assigned[fd] = to; opened[fd] = ""
            organization[fd] = "-"
            for (j++; j <= count && tokens[j] != "." && tokens[j] != "SELECT"; j++)
              if (tokens[j] == "INDEXED" || tokens[j] == "RELATIVE" || tokens[j] == "LINE") {
                serial[fd] = 0
                if (tokens[j] != "LINE") organization[fd] = tolower(tokens[j])
              }
          }
        } else if (t == "FD" && where != "procedure") {
          fd = tokens[i + 1]
          # RECORD CONTAINS n CHARACTERS: records of n bytes each; a range
          # (n TO m) is a variable length.
          for (j = i + 2; j <= count && tokens[j] != "."; j++)
            if (tokens[j] == "RECORD" && tokens[j + 1] == "CONTAINS" && tokens[j + 2] ~ /^[0-9]+$/ && tokens[j + 3] != "TO")
              length_of[fd] = tokens[j + 2] + 0
        } else if (where == "procedure" && t == "OPEN") {
          mode = ""
          for (j = i + 1; j <= count; j++) {
            w = tokens[j]
            if (w in letter) mode = letter[w]
            else if (w in assigned) { if (mode != "") opened[w] = opened[w] mode }
            else if (w in dynamic || w in filler) {}
            else break
          }
        }
      }
      for (fd in assigned)
        print assigned[fd] "\t" (opened[fd] == "" ? "-" : opened[fd]) "\t" (serial[fd] && (fd in length_of) ? length_of[fd] : 0) \
          "\t" organization[fd] "\t" ((fd in length_of) ? length_of[fd] : 0)
      for (fd in dynamic) print "*\t" fd
    }'
}

# The files the programs reach through the run-time services (files of
# kinds 13 and 17, which the stand-ins serve): each control block whose
# IOAPI is "A", by the file's own name, the destination the block holds
# (EX#F, whose block is named EX-F, as no COBOL name holds a #), the
# block's name where the destination is blank.
served_files() {
  awk '
    {
      sub(/\r$/, "")
      mark = substr($0, 7, 1)
      if (mark == "*" || mark == "/") next
      text = substr($0, 8, 65)
      if (match(text, /^ *[0-9]+ +QYWFILE-[A-Z0-9-]+-(NAME|IOAPI|QYWDEST)( |\.|$)/)) {
        item = substr(text, RSTART, RLENGTH); sub(/^ *[0-9]+ +QYWFILE-/, "", item); sub(/[ .]*$/, "", item)
        want = item; sub(/.*-/, "", want); block = item; sub(/-[A-Z]+$/, "", block)
        text = substr(text, RLENGTH + 1)
      } else if (text ~ /^ *[0-9]+ +[A-Z]/) want = ""
      if (want != "" && text ~ /VALUE/) valued = 1
      if (want != "" && valued && match(text, /"[^"]*"/)) {
        value = substr(text, RSTART + 1, RLENGTH - 2); sub(/ +$/, "", value)
        if (want == "NAME") name[block] = value
        else if (want == "IOAPI") api[block] = value
        else dest[block] = substr(value, 1, 8)
        want = ""; valued = 0
      }
    }
    END {
      for (block in api)
        if (api[block] == "A") { own = dest[block]; sub(/ .*/, "", own); print (own != "" ? own : name[block]) }
    }'
}

declare -A modes=() record_length=() organization_of=() keyed_length=() served=()
at_run_time=0
for i in "${!sources[@]}"; do
  while IFS=$'\t' read -r dd how length organization any_length; do
    if [ "$dd" = "*" ]; then
      at_run_time=1
    elif [[ $dd =~ $dd_name ]]; then
      modes[$dd]="${modes[$dd]-}$how"
      [ "${length:-0}" = 0 ] || record_length[$dd]=$length
      if [ "${organization:--}" != - ]; then
        organization_of[$dd]=$organization
        [ "${any_length:-0}" = 0 ] || keyed_length[$dd]=$any_length
      fi
    fi
  done < <(assignments < "$work/p$i.cbl")
  while read -r dd; do
    [[ $dd =~ $dd_name ]] || continue
    served[$dd]=1
    modes[$dd]="${modes[$dd]-}S"
  done < <(served_files < "$work/p$i.cbl")
done
assigned_list=$(printf '%s\n' "${!modes[@]}" | sort | paste -sd ' ')

# The file each assigned name leads to: the one bound, else the file of that
# name in the current folder (as cobc reads an unbound name).
declare -A bound=() file_of=()
unbound=()
for i in "${!binding_names[@]}"; do
  name=${binding_names[$i]}
  if ! [[ $name =~ $dd_name ]] || [ -z "${modes[$name]+set}" ]; then
    if [ "$at_run_time" = 1 ] && [[ $name =~ $dd_name ]]; then
      note "no program assigns $name; the programs name some files at run time, so it is bound as given"
    else
      refuse "no program assigns the name ${name@Q}; the programs assign: ${assigned_list:-no name}"
    fi
  fi
  [ -z "${bound[$name]+set}" ] || refuse "$name is bound twice"
  bound[$name]=${binding_files[$i]}
  file_of[$name]=${binding_files[$i]}
done
# A file reached through the services and left unbound is found as the
# stand-ins find it: DD_NAME, else NAME here.
for name in $assigned_list; do
  [ -n "${bound[$name]+set}" ] || [ -n "${served[$name]+set}" ] || { unbound+=("$name"); file_of[$name]=$name; }
done

# In the order of the names, so that a refusal is the same from run to run.
names_on_files=()
[ ${#file_of[@]} -eq 0 ] || mapfile -t names_on_files < <(printf '%s\n' "${!file_of[@]}" | sort)
for name in "${names_on_files[@]}"; do
  file=${file_of[$name]} how=${modes[$name]--}
  if [ -n "${bound[$name]+set}" ]; then what="$name=$file:"; else what="$name (not bound, so the file $file here):"; fi
  if [ -e "$file" ]; then
    if [ -f "$file" ] || [ "$file" -ef /dev/null ]; then :
    elif [ -d "$file" ]; then refuse "$what a folder, not a file"
    elif [ -p "$file" ]; then refuse "$what a FIFO, which the run would wait on"
    elif [ -c "$file" ] || [ -b "$file" ]; then refuse "$what a device other than /dev/null"
    else refuse "$what not a regular file"
    fi
  elif [ -n "${bound[$name]+set}" ] && { ! folder=$(dirname -- "$file") || ! [ -d "$folder" ]; }; then
    # The run could not make the file, and would end only after the
    # programs had read and written what comes before it.
    refuse "$what the folder $folder does not exist"
  elif [[ $how == *[OXUS]* ]]; then :
  elif [[ $how == *-* ]]; then
    [ -z "${bound[$name]+set}" ] ||
      note "$what does not exist, and no OPEN statement tells whether the programs read or write it"
  else
    # Bound or not: the run would read no record of it and end with 0.
    refuse "$what does not exist, and the programs only read $name"
  fi
done

# Two names on one file: the run would read what it writes, or one output
# would overwrite the other. The paths are compared resolved (the folder
# resolved, every link followed), so that two spellings of one file not
# yet made, or a link not yet leading anywhere and its target, are one.
declare -A resolved=()
for name in "${names_on_files[@]}"; do
  resolved[$name]=$(realpath -m -- "${file_of[$name]}") || refuse "${file_of[$name]}: its path cannot be resolved"
done
for ((a = 0; a < ${#names_on_files[@]}; a++)); do
  for ((b = a + 1; b < ${#names_on_files[@]}; b++)); do
    x=${names_on_files[$a]} y=${names_on_files[$b]}
    fx=${file_of[$x]} fy=${file_of[$y]}
    [ "$fx" -ef /dev/null ] && continue
    if [ "${resolved[$x]}" = "${resolved[$y]}" ] || [ "$fx" -ef "$fy" ]; then
      if [ "$fx" = "$fy" ]; then refuse "$x and $y lead to one file, $fx"; fi
      refuse "$x and $y lead to one file: $fx and $fy are both ${resolved[$x]}"
    fi
  done
done

# An indexed or relative file the programs read that is not one: the file
# library would print its own lines about a file it cannot read, and a run
# could go on and end with 0 having read nothing or records made of the
# wrong bytes. Such a file is made from its records with tools/cobload.sh.
# An indexed file is a database of the indexed file handler cobc was built
# with (its B-tree's magic number in the first page); a relative file is
# one slot per record number, each the record's length as an 8-byte
# number (0 for a number that holds no record) and the record.
is_indexed_file() {  # FILE
  local magic
  magic=$(od -An -tx1 -j 12 -N 4 -- "$1" 2> /dev/null | tr -d ' \n') || return 1
  [ "$magic" = 62310500 ] || [ "$magic" = 00053162 ]
}
is_relative_file() {  # FILE SIZE LENGTH
  [ $(($2 % ($3 + 8))) -eq 0 ] || return 1
  # The first slots are enough to tell records written without slots.
  od -An -tx1 -v -w$(($3 + 8)) -N $((64 * ($3 + 8))) -- "$1" 2> /dev/null |
    awk -v length_of="$3" '
      function byte(h) { return (index("0123456789abcdef", substr(h, 1, 1)) - 1) * 16 + index("0123456789abcdef", substr(h, 2, 1)) - 1 }
      {
        if ($4 $5 $6 $7 $8 != "0000000000") { bad = 1; exit }
        if (byte($1) + 256 * (byte($2) + 256 * byte($3)) > length_of) { bad = 1; exit }
      }
      END { exit bad }'
}
handler=
for name in "${names_on_files[@]}"; do
  file=${file_of[$name]} how=${modes[$name]--} organization=${organization_of[$name]--}
  [[ $organization != - && $how == *[IUX]* && -f $file && -r $file ]] || continue
  if [ -n "${bound[$name]+set}" ]; then what="$name=$file:"; else what="$name (not bound, so the file $file here):"; fi
  load="make it from its records with tools/cobload.sh (bash tools/cobload.sh OUT PROGRAMS $name FILE RECORDS)"
  if [ "$organization" = indexed ]; then
    # Only the B-tree handler's files can be told here; cobc built with
    # another handler keeps its files in a form of its own.
    [ -n "$handler" ] || handler=$(cobc --info 2> /dev/null | awk -F: '/indexed file handler/ { gsub(/ /, "", $2); print $2 }')
    [ "$handler" = BDB ] || continue
    is_indexed_file "$file" ||
      refuse "$what not an indexed file, and the programs read $name as one: $load"
  else
    length=${keyed_length[$name]-0}
    [ "$length" -gt 0 ] || continue
    size=$(stat -L -c %s -- "$file") || continue
    is_relative_file "$file" "$size" "$length" ||
      refuse "$what not a relative file of records of $length bytes, and the programs read $name as one: $load"
  fi
done

# Whether FILE of SIZE bytes holds lines of LENGTH characters, each ending
# in LF or CR LF, rather than records of LENGTH bytes: the run would read
# every record after the first shifted by the line ends before it, and end
# at the first number a line end falls into, far from the cause.
holds_lines() {  # FILE SIZE LENGTH
  local first ending
  first=$(od -An -tx1 -j "$3" -N 2 -- "$1" 2> /dev/null | tr -d ' \n') || return 1
  case $first in
    0a*) ending=1 ;;
    0d0a) ending=2 ;;
    *) return 1 ;;
  esac
  [ $(($2 % ($3 + ending))) -eq 0 ] || return 1
  LC_ALL=C awk -v length_of="$3" -v ending="$ending" '
    ending == 2 && substr($0, length($0)) != "\r" { bad = 1; exit }
    length($0) != length_of + ending - 1 { bad = 1; exit }
    END { exit bad }' < "$1"
}

# An input that is no whole number of the records its description gives:
# the read of its last record falls short, or the file holds lines; said
# before the run, as the run may end far from the cause or not at all.
for name in "${names_on_files[@]}"; do
  file=${file_of[$name]} how=${modes[$name]--} length=${record_length[$name]-0}
  [[ $how == *[IU]* && $length -gt 0 && -f $file ]] || continue
  size=$(stat -L -c %s -- "$file") || continue
  if [ $((size % length)) -ne 0 ]; then
    note "$name: the file $file has $size bytes, not a whole number of the programs' records of $length bytes ($((size / length)) records and $((size % length)) bytes over)"
  fi
  if holds_lines "$file" "$size" "$length"; then
    note "$name: the file $file holds lines of $length characters, not records of $length bytes: read as records, each record from the second on is shifted by the line ends before it, so its items hold the wrong characters"
  fi
done
[ ${#unbound[@]} -eq 0 ] ||
  note "not bound, so the programs use the file of that name in the current folder: ${unbound[*]}"

# The C compiler is told to write no debugging data (-A -g0, after cobc's
# own options): a run names its lines through the stand-ins and cobc's
# checks, never through the C debugger, and writing the debugging data of
# a large program's C is time the compile of every run spends for nothing.
flags=(-std=default -fword-length=30 -fperform-osvs -fassign-clause=ibm -fec=EC-DATA-INCOMPATIBLE -fec=EC-BOUND-SUBSCRIPT -I copybooks -A -g0)
# The folder the compiled programs run from: the scratch folder, or the kept
# one of COBRUN_COMPILED, which is reused when its stamp (a checksum of the
# programs as compiled, MAIN and the options) is this run's.
compile=1
if [ -n "${COBRUN_COMPILED-}" ]; then
  stamp=$( { printf '%s\n' "$main" "${flags[*]}" "${names[@]}"; cat -- "$work"/p*.cbl "$work"/p*.edits; } | cksum)
  [ -f "$bin/stamp" ] && [ -x "$bin/run" ] && [ "$(cat -- "$bin/stamp")" = "$stamp" ] && compile=0
fi
for i in "${!sources[@]}"; do
  [ "$compile" = 1 ] || break
  name=${names[$i]}
  extra=()
  # A mapping services program declares the request block it receives: the
  # check says so among its edits, and cobc is told as the check tells it.
  grep -q 'edit: QYWMSP defined for a mapping services program' "$work/p$i.edits" && extra=(-D QYWMSP)
  if [ "$name" = "$main" ]; then
    kind=(-x -o run)
  else
    kind=(-m -o "p$i.so")
  fi
  if ! (cd -- "$work" && TMPDIR=. TMP=. TEMP=. COB_TMPDIR=. cobc "${flags[@]}" "${extra[@]}" "${kind[@]}" "p$i.cbl") \
      > "$work/p$i.cobc" 2>&1; then
    echo "cobrun: cobc refuses ${sources[$i]}:" >&2
    # cobc counts the lines of the copy made compilable: each message names
    # the generated program and its line instead, which is what its reader
    # has in front of them.
    awk -v copy="p$i.cbl" -v name="$name.CBL" '
      FNR == NR { line[FNR] = $0; next }
      {
        out = ""
        while ((at = index($0, copy ":")) > 0) {
          rest = substr($0, at + length(copy) + 1)
          if (match(rest, /^[0-9]+/) && (substr(rest, 1, RLENGTH) + 0) in line) {
            out = out substr($0, 1, at - 1) name ":" line[substr(rest, 1, RLENGTH) + 0]
            $0 = substr(rest, RLENGTH + 1)
          } else {
            out = out substr($0, 1, at - 1) name ":"
            $0 = rest
          }
        }
        gsub(copy, name)
        print out $0
      }' "$work/lines/$name" "$work/p$i.cobc" >&2
    exit 1
  fi
  # A called program is found by its name.
  [ "$name" = "$main" ] || mv -- "$work/p$i.so" "$work/$name.so"
done
if [ "$compile" = 1 ] && [ "$bin" != "$work" ]; then
  # The programs kept are replaced only while none of them runs; the stamp
  # goes first and comes back last, so that a copy cut short is never run.
  take_lock "$running_fd" -x "the runs of the programs kept in $bin to end, to keep these there instead (COBRUN_COMPILED)"
  rm -f -- "$bin/stamp" "$bin/run" "$bin"/*.so
  for called in "$work"/*.so; do
    [ "${called##*/}" = libuqkrts.so ] || [ "${called##*/}" = libuqksql.so ] || cp -- "$called" "$bin/" || refuse "cannot keep the compiled programs in $bin"
  done
  cp -- "$work/run" "$bin/run" && printf '%s\n' "$stamp" > "$bin/stamp" ||
    refuse "cannot keep the compiled programs in $bin"
fi
[ -e "$bin/libuqkrts.so" ] || ln -s -- "$out/libuqkrts.so" "$bin/libuqkrts.so"
[ -e "$bin/libuqksql.so" ] || [ ! -e "$out/libuqksql.so" ] || ln -s -- "$out/libuqksql.so" "$bin/libuqksql.so"
# The run holds "running" shared until its program ends (the program holds
# it too, so a runner killed outright keeps it no longer than its run) and
# lets the next run have its turn.
if [ -n "$lock_fd" ]; then
  take_lock "$running_fd" -s "the programs kept in $bin to be replaced (COBRUN_COMPILED)"
  exec {lock_fd}>&-
fi

dd_env=()
for name in "${!file_of[@]}"; do dd_env+=("DD_$name=${file_of[$name]}"); done
dd_env+=("UQKRTS_LINES=$work/lines" "UQKRTS_SIGNALLED=$work/signalled")

# MAIN runs under cobrunguard, in a session and process group of its own,
# so that whatever it starts (a command it calls) is stopped with it: at the
# time limit, when the runner is stopped, when MAIN ends and leaves
# something running (which would hold the runner's output open), and when
# the runner ends in any way, kill -9 included. The guard is the one that
# waits for the limit and signals the group, and it is MAIN's parent, so it
# never signals a group that is no longer the run's; at the limit it makes
# the mark "stopped", so that the runner tells a stopped run from one that
# ended with a return code of its own. The run keeps the runner's standard
# input (a job started with & would read /dev/null).
guard=
stop_all() {
  if [ -n "$guard" ]; then
    kill -TERM "$guard" 2> /dev/null
    wait "$guard" 2> /dev/null
  fi
  rm -rf -- "$work"
}
trap 'stop_all; exit 130' INT
trap 'stop_all; exit 143' TERM
trap 'stop_all; exit 129' HUP
env --default-signal=INT,QUIT -u COB_FILE_PATH "${dd_env[@]}" "${sql_env[@]}" "${clock[@]}" \
  COB_LIBRARY_PATH="$bin" COB_PRE_LOAD="$preload" "$out/cobrunguard" "$$" "$limit" "$work/stopped" "$bin/run" <&0 &
guard=$!
status=0
wait "$guard" || status=$?
guard=
if [ -e "$work/stopped" ]; then
  echo "cobrun: $main ran past its time limit of $limit s (COBRUN_TIME_LIMIT) and was stopped" >&2
  exit 124
fi
# A signal that stopped MAIN ends the run as shells end a command a signal
# stopped, not with the signal's number as though MAIN had returned it.
if [ -s "$work/signalled" ]; then
  signalled=$(cat -- "$work/signalled")
  if [[ $signalled =~ ^[0-9]+$ ]]; then
    echo "cobrun: $main was stopped by signal $signalled" >&2
    exit $((128 + signalled))
  fi
fi
exit "$status"
