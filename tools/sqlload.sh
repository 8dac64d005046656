#!/usr/bin/env bash
# Makes the SQLite database a run of generated programs with SQL row records
# reads and writes (tools/cobrun.sh ... SQLDB=DB):
#
#   bash tools/sqlload.sh OUT PARTS.esf DB [TABLE=ROWS]...
#
# OUT is a build's output folder (its esfgen). DB is written anew with the
# tables of the row records of the exchange file PARTS.esf (esfgen
# --sql-tables: a column for each item's column name, typed by its item, NOT
# NULL where its data code takes no null, the key items' columns the
# table's primary key, a check that a column holds no more than its items:
# no more bytes, no more digits before the point, a number), and each
# TABLE=ROWS loads the rows of the text file ROWS into the table TABLE: its
# first line names the columns, each line after it is a row (lines end at
# LF, a CR before it dropped), the fields separated by "|"; a field \N is a
# null, a text's bytes go in as they are, and its trailing blanks are
# dropped (the stand-in compares characters without them). DB is written
# beside its name and renamed into place when every row is in it, so a
# failed load leaves DB as it was.
#
#   bash tools/sqlload.sh --rows DB TABLE
#   bash tools/sqlload.sh --rows DB TABLE=FILE...
#
# prints the rows of TABLE in the same form, ordered by its primary key (by
# all its columns when it has none), so a run's rows can be compared; the
# second form writes the rows of each TABLE into its FILE, all in one start
# (a TABLE the database lacks is named and its FILE left unwritten, exit 2).
#
# Exit 0; 1 when a row cannot be loaded (a duplicate key, a null in a NOT
# NULL column, a value its column cannot hold, a line with another number
# of fields, a first line naming a column twice or one the table lacks) or
# esfgen fails; 2 for a wrong command line.
set -u

usage() {
  echo "usage: bash tools/sqlload.sh OUT PARTS.esf DB [TABLE=ROWS]..." >&2
  echo "       bash tools/sqlload.sh --rows DB TABLE" >&2
  echo "       bash tools/sqlload.sh --rows DB TABLE=FILE..." >&2
  exit 2
}
refuse() { echo "sqlload: $*" >&2; exit 2; }
failed() { echo "sqlload: $*" >&2; exit 1; }
command -v python3 > /dev/null || refuse "python3 is not installed"

# Both scripts take the standard library alone: python3 -S leaves out the
# site packages, whose set-up took half of each start.
if [ "${1-}" = --rows ]; then
  [ $# -ge 3 ] || usage
  [ -f "$2" ] || refuse "no database $2"
  if [ $# -gt 3 ] || [[ $3 == *=* ]]; then
    for each in "${@:3}"; do
      [[ $each == ?*=?* ]] || refuse "not TABLE=FILE: ${each@Q} (several tables each name the file of their rows)"
    done
  fi
  exec python3 -S - "$2" "${@:3}" <<'PY'
import sqlite3, sys
db, tables = sys.argv[1], sys.argv[2:]
con = sqlite3.connect("file:%s?mode=ro" % db, uri=True)
# Texts are the bytes the run wrote, shown as they are.
con.text_factory = lambda b: b.decode("latin-1")
q = lambda n: '"' + n.replace('"', '""') + '"'
status = 0
for each in tables:
    table, _, path = each.partition("=")
    info = con.execute("SELECT name, pk FROM pragma_table_info(?)", (table,)).fetchall()
    if not info:
        print("sqlload: no table %s in %s" % (table, db), file=sys.stderr)
        status = 2
        continue
    names = [n for n, _ in info]
    keys = [n for n, pk in sorted(info, key=lambda r: r[1]) if pk] or names
    lines = ["|".join(names)]
    for row in con.execute("SELECT %s FROM %s ORDER BY %s" % (", ".join(map(q, names)), q(table), ", ".join(map(q, keys)))):
        lines.append("|".join("\\N" if v is None else str(v) for v in row))
    text = "".join(l + "\n" for l in lines)
    if path:
        with open(path, "w", encoding="latin-1", newline="\n") as out:
            out.write(text)
    else:
        sys.stdout.reconfigure(encoding="latin-1", newline="\n")
        sys.stdout.write(text)
sys.exit(status)
PY
fi

[ $# -ge 3 ] || usage
out=$(cd -- "$1" 2> /dev/null && pwd) || refuse "no output folder $1"
parts=$2 db=$3
shift 3
[ -x "$out/esfgen" ] || refuse "$out/esfgen is missing: build the output folder first"
[ -f "$parts" ] || refuse "no exchange file $parts"
if [ -e "$db" ] || [ -L "$db" ]; then
  [ -f "$db" ] && [ ! -L "$db" ] || refuse "DB $db is there and is not a regular file: nothing is written"
fi
for load in "$@"; do
  [[ $load == ?*=?* ]] || refuse "not a load TABLE=ROWS: ${load@Q}"
  [ -f "${load#*=}" ] || refuse "${load#*=} (the rows of ${load%%=*}) is not a regular file"
done
dir=$(dirname -- "$db")
[ -d "$dir" ] || refuse "the folder $dir of DB does not exist"
work=$(mktemp -d "${TMPDIR:-/tmp}/sqlload.XXXXXX") || refuse "no scratch folder in ${TMPDIR:-/tmp}"
temp=
trap 'rm -rf -- "$work"; [ -z "$temp" ] || rm -f -- "$temp" "$temp-journal"' EXIT
"$out/esfgen" --sql-tables "$work/tables.sql" "$parts" > "$work/esfgen.txt" 2>&1 ||
  { cat "$work/esfgen.txt" >&2; failed "esfgen cannot make the tables of $parts: $db is left as it was"; }
temp=$(mktemp "$dir/.sqlload.XXXXXX") || failed "cannot write in $dir"
python3 -S - "$temp" "$work/tables.sql" "$@" <<'PY' || failed "$db is left as it was"
import sqlite3, sys
db, tables, loads = sys.argv[1], sys.argv[2], sys.argv[3:]
con = sqlite3.connect(db)
try:
    con.executescript(open(tables, encoding="latin-1").read())
except sqlite3.Error as e:
    print("sqlload: the tables cannot be made: %s" % e, file=sys.stderr)
    sys.exit(1)
q = lambda n: '"' + n.replace('"', '""') + '"'
for load in loads:
    table, path = load.split("=", 1)
    columns = [n for (n,) in con.execute("SELECT name FROM pragma_table_info(?)", (table,))]
    if not columns:
        made = [n for (n,) in con.execute("SELECT name FROM sqlite_master WHERE type = 'table'")]
        print("sqlload: no row record names the table %s (the tables: %s)" % (table, ", ".join(made)), file=sys.stderr)
        sys.exit(1)
    # Lines end at LF (a CR before it is dropped): a byte of a text that
    # other readers take for a line end stays in its field.
    lines = open(path, "rb").read().decode("latin-1").split("\n")
    lines = [l[:-1] if l.endswith("\r") else l for l in lines]
    if lines and lines[-1] == "":
        lines.pop()
    if not lines:
        print("sqlload: %s has no line naming the columns of %s" % (path, table), file=sys.stderr)
        sys.exit(1)
    header = [h.strip() for h in lines[0].split("|")]
    for h in header:
        if header.count(h) > 1:
            print("sqlload: %s line 1 names the column %s twice" % (path, h), file=sys.stderr)
            sys.exit(1)
        if h not in columns:
            print("sqlload: %s line 1: %s is no column of %s (its columns: %s)" % (path, h, table, ", ".join(columns)),
                  file=sys.stderr)
            sys.exit(1)
    # Each field goes in as the bytes of its text (the stand-in reads and
    # writes a program's bytes as they are); the column's type makes a number
    # of a number's text.
    sql = "INSERT INTO %s (%s) VALUES (%s)" % (q(table), ", ".join(map(q, header)),
                                               ", ".join(["CAST(? AS TEXT)"] * len(header)))
    count = 0
    for number, line in enumerate(lines[1:], 2):
        if line.strip() == "":
            continue
        fields = line.split("|")
        if len(fields) != len(header):
            print("sqlload: %s line %d: %d fields, and line 1 names %d columns" % (path, number, len(fields), len(header)),
                  file=sys.stderr)
            sys.exit(1)
        values = [None if f == "\\N" else f.rstrip(" ").encode("latin-1") for f in fields]
        try:
            con.execute(sql, values)
        except sqlite3.Error as e:
            print("sqlload: %s line %d: the row cannot be loaded into %s: %s" % (path, number, table, e), file=sys.stderr)
            sys.exit(1)
        count += 1
    print("sqlload: %d rows loaded into %s" % (count, table))
con.commit()
con.close()
PY
mv -f -- "$temp" "$db" || failed "cannot rename the database into $db"
temp=
