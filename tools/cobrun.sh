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
# when a program does not compile, 2 on a usage error, 124 when the run of MAIN
# went past its time limit and was stopped.
#
# MAIN runs for at most COBRUN_TIME_LIMIT seconds (300 when it is not set; 0
# for no limit), so that a program that loops for ever does not hold the
# caller: past the limit it is stopped (SIGTERM, then SIGKILL 5 seconds on),
# a line "cobrun: MAIN ran past its time limit ..." is shown on standard error
# and the runner exits with 124. The limit covers the run alone, not the
# compiles before it.
#
# cobc hands the names it compiles, its include folders and its temporary
# folder to a shell inside double quotes, so none of the names or paths given
# here may reach it: every program is compiled in a scratch folder of the
# runner's own, under a name the runner chose, with the copy members and the
# temporary files reached by relative names. Only .CBL files named as the
# generator names programs are taken. A NAME must be one the programs assign,
# and a FILE is refused where the run would hang on it or read nothing it
# should (a folder, a pipe, a device other than /dev/null, two names on one
# file, an input that does not exist).
set -u
shopt -s nullglob dotglob

usage() { echo "usage: bash tools/cobrun.sh OUT PROGRAMS MAIN [NAME=FILE]..." >&2; exit 2; }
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

[ $# -ge 3 ] || usage
limit=${COBRUN_TIME_LIMIT-300}
[[ $limit =~ ^[0-9]{1,6}$ ]] ||
  refuse "COBRUN_TIME_LIMIT ${limit@Q} is not a number of seconds (0 to 999999, 0 for no limit)"
limit=$((10#$limit))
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
for tool in "$out/cobcprep" "$out/libuqkrts.so" "$out/cobccheck-copybooks"; do
  [ -e "$tool" ] || refuse "$tool is missing: build the output folder first"
done
command -v cobc > /dev/null || refuse "cobc is not installed (package gnucobol3)"

binding_names=() binding_files=()
for binding in "$@"; do
  name=${binding%%=*} file=${binding#*=}
  [[ $binding == *=* && -n $name && -n $file ]] || refuse "not a binding NAME=FILE: ${binding@Q}"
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

# Each program made compilable under the name p<N>.cbl.
for i in "${!sources[@]}"; do
  "$out/cobcprep" 4 "${sources[$i]}" "$work/p$i.cbl" 2> "$work/p$i.edits" || { cat "$work/p$i.edits" >&2; exit 1; }
done

# The files the programs assign: for each DD name the ways its file is opened
# (I input, O output, X extend, U input and output; - none found), and a line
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
          else { sub(/.*-/, "", to); assigned[fd] = to; opened[fd] = "" }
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
      for (fd in assigned) print assigned[fd] "\t" (opened[fd] == "" ? "-" : opened[fd])
      for (fd in dynamic) print "*\t" fd
    }'
}

declare -A modes=()
at_run_time=0
for i in "${!sources[@]}"; do
  while IFS=$'\t' read -r dd how; do
    if [ "$dd" = "*" ]; then
      at_run_time=1
    elif [[ $dd =~ $dd_name ]]; then
      modes[$dd]="${modes[$dd]-}$how"
    fi
  done < <(assignments < "$work/p$i.cbl")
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
for name in $assigned_list; do
  [ -n "${bound[$name]+set}" ] || { unbound+=("$name"); file_of[$name]=$name; }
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
  elif [ -z "${bound[$name]+set}" ]; then :
  elif [[ $how == *[OXU]* ]]; then :
  elif [[ $how == *-* ]]; then
    note "$what does not exist, and no OPEN statement tells whether the programs read or write it"
  else
    refuse "$what does not exist, and the programs only read $name"
  fi
done

# Two names on one file: the run would read what it writes.
for ((a = 0; a < ${#names_on_files[@]}; a++)); do
  for ((b = a + 1; b < ${#names_on_files[@]}; b++)); do
    x=${names_on_files[$a]} y=${names_on_files[$b]}
    fx=${file_of[$x]} fy=${file_of[$y]}
    [ "$fx" -ef /dev/null ] && continue
    if [ "$fx" = "$fy" ] || [ "$fx" -ef "$fy" ]; then refuse "$x and $y lead to one file, $fx"; fi
  done
done
[ ${#unbound[@]} -eq 0 ] ||
  note "not bound, so the programs use the file of that name in the current folder: ${unbound[*]}"

flags=(-std=default -fword-length=30 -fperform-osvs -fassign-clause=ibm -I copybooks)
for i in "${!sources[@]}"; do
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
    while IFS= read -r line; do printf '%s\n' "${line//p$i.cbl/$name.cbl}"; done < "$work/p$i.cobc" >&2
    exit 1
  fi
  # A called program is found by its name.
  [ "$name" = "$main" ] || mv -- "$work/p$i.so" "$work/$name.so"
done

dd_env=()
for name in "${!file_of[@]}"; do dd_env+=("DD_$name=${file_of[$name]}"); done
if [ "$limit" -eq 0 ]; then
  env -u COB_FILE_PATH "${dd_env[@]}" COB_LIBRARY_PATH="$work" COB_PRE_LOAD=libuqkrts "$work/run"
  exit
fi

# The run under its limit: a watchdog stops it when the limit is reached and
# leaves a mark, so that the runner tells a stopped run from one that ended
# with a return code of its own. The run keeps the runner's standard input (a
# job started with & would read /dev/null). Whatever ends the runner ends the
# run and the watchdog with it.
env -u COB_FILE_PATH "${dd_env[@]}" COB_LIBRARY_PATH="$work" COB_PRE_LOAD=libuqkrts "$work/run" <&0 &
run_pid=$!
(
  pause() { sleep "$1" & sleeping=$!; wait "$sleeping"; }
  sleeping=
  trap '[ -z "$sleeping" ] || kill "$sleeping" 2> /dev/null; exit 0' TERM
  pause "$limit"
  : > "$work/stopped"
  kill -TERM "$run_pid" 2> /dev/null
  pause 5
  kill -KILL "$run_pid" 2> /dev/null
) < /dev/null > /dev/null 2>&1 &
watchdog=$!
stop_all() {
  kill -TERM "$watchdog" 2> /dev/null
  kill -TERM "$run_pid" 2> /dev/null
  rm -rf -- "$work"
}
trap 'stop_all; exit 130' INT
trap 'stop_all; exit 143' TERM
trap 'stop_all; exit 129' HUP
status=0
wait "$run_pid" || status=$?
kill -TERM "$watchdog" 2> /dev/null
wait "$watchdog" 2> /dev/null
if [ -e "$work/stopped" ]; then
  echo "cobrun: $main ran past its time limit of $limit s (COBRUN_TIME_LIMIT) and was stopped" >&2
  exit 124
fi
exit "$status"
