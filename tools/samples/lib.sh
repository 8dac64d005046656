# Helpers every sample step sources (not a step itself: steps are NN-name.sh).
# A step prints first one line saying what it shows and what a good result
# looks like, announces each refusal it provokes on purpose with "expected:",
# and stops with a message on stderr and a non-zero status when a check fails.

# The step's first line.
say() { printf '%s\n' "$*"; }

# Announces a refusal the step provokes on purpose.
expected() { printf 'expected: %s\n' "$*"; }

# A failed check: the reason on stderr, the step ends with status 1.
fail() {
  printf 'check failed: %s\n' "$*" >&2
  exit 1
}

# first N: copies the first N lines of its input and counts the others.
first() {
  awk -v n="$1" 'NR <= n { print; next } END { if (NR > n) printf "... %d more lines\n", NR - n }'
}

# scratch WORK: copies its input with the step's scratch folder WORK shown
# as $WORK, which keeps long temporary paths out of the way.
scratch() { sed "s|$1|\$WORK|g"; }

# has FILE TEXT...: every TEXT is a whole line of FILE.
has() {
  local file="$1" line
  shift
  for line in "$@"; do
    grep -qxF -- "$line" "$file" || fail "no line '$line' in $(basename "$file")"
  done
}

# ktw_env OUT WORK: the remote-file tools' user, administrator and run-time
# folders in WORK, their messages on standard output, and their message-table
# module found: it is a stand-in built beside the output folder, in
# testmodules/ktwmsg, which the loader reaches through LD_LIBRARY_PATH.
ktw_env() {
  local table="$1/../testmodules/ktwmsg"
  [ -e "$table/libktwmsg.so" ] || fail "no message-table module in $table"
  mkdir -p "$2/user" "$2/admin" "$2/run"
  export KTWUSER="$2/user" KTWADMN="$2/admin" KTWTEST=1 XDG_RUNTIME_DIR="$2/run"
  export LD_LIBRARY_PATH="$(cd "$table" && pwd)${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}"
  KTW_OUT="$1" KTW_WORK="$2" KTW_LOG="$2/ktw.txt"
}

# ktw TOOL ARGS...: runs a remote-file tool of the output folder after
# ktw_env and shows its output, which stays in $KTW_LOG for the checks; its
# status is the tool's. Fails when the tool could not load its message table.
ktw() {
  local status=0
  "$KTW_OUT/$1" "${@:2}" > "$KTW_LOG" || status=$?
  scratch "$KTW_WORK" < "$KTW_LOG"
  ! grep -q 'Unable to load the KTW format message table' "$KTW_LOG" || fail "$1 found no message table"
  return "$status"
}
