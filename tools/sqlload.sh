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
# table's primary key and never null, a check that a column holds no more
# than its items: no more bytes, no more digits before the point or after
# it, a number), and each
# TABLE=ROWS loads the rows of the text file ROWS into the table TABLE: its
# first line names the columns, each line after it is a row (lines end at
# LF, a CR before it dropped), the fields separated by "|"; a field \N is a
# null, a text's bytes go in as they are, and its trailing blanks are
# dropped (the stand-in compares characters without them). Names and texts
# keep their bytes. DB is loaded in place, in one transaction that holds it
# alone: its tables are dropped and made anew, and the rows loaded. A load
# that fails, or that finds DB in use (a run in the middle of its work, a
# lock held by another connection), leaves DB as it was; a run between two
# units of work goes on with the new tables. A journal that a killed run
# left beside DB is rolled back into DB first, as every connection would,
# so it never meets the new tables.
#
#   bash tools/sqlload.sh --rows DB TABLE
#   bash tools/sqlload.sh --rows DB TABLE=FILE...
#
# prints the rows of TABLE in the same form, ordered by its primary key (by
# all its columns when it has none), so a run's rows can be compared; the
# second form writes the rows of each TABLE into its FILE, all in one start
# (a TABLE the database lacks is named and its FILE left unwritten, exit 2;
# a FILE that is DB itself or named twice is refused before anything is
# written, exit 2). DB is a file's path, never read as a URI; it is opened
# read-only.
#
# Exit 0; 1 when a row cannot be loaded (a duplicate key, a null in a NOT
# NULL column or a key, a value its column cannot hold, a line with another
# number of fields, a first line naming a column twice or one the table
# lacks), DB is in use or is no database, a write fails, or esfgen fails;
# 2 for a wrong command line. --help prints the usage and exits 0.
set -u

usage_text() {
  echo "usage: bash tools/sqlload.sh OUT PARTS.esf DB [TABLE=ROWS]..."
  echo "  makes the tables of the SQL row records of PARTS.esf anew in DB and loads each"
  echo "  TABLE from ROWS (a line naming the columns, then one row a line, fields"
  echo "  separated by |, \\N a null)"
  echo "       bash tools/sqlload.sh --rows DB TABLE"
  echo "  prints the rows of TABLE in the same form, by its key"
  echo "       bash tools/sqlload.sh --rows DB TABLE=FILE..."
  echo "  writes the rows of each TABLE into its FILE"
}
usage() { usage_text >&2; exit 2; }
refuse() { echo "sqlload: $*" >&2; exit 2; }
failed() { echo "sqlload: $*" >&2; exit 1; }
[ "${1-}" = --help ] && { usage_text; exit 0; }
command -v python3 > /dev/null || refuse "python3 is not installed"

# The Python part takes the standard library alone: python3 -S leaves out
# the site packages, whose set-up took half of each start. It reaches
# SQLite's C interface itself, since Python's own module takes SQL and
# names as Unicode and would store a name's bytes above 127 as others.
read -r -d '' script <<'PY'
import ctypes, os, sys

try:
    lib = ctypes.CDLL("libsqlite3.so.0")
except OSError as e:
    print("sqlload: SQLite's library cannot be loaded: %s" % e, file=sys.stderr)
    sys.exit(1)
P, I, B = ctypes.c_void_p, ctypes.c_int, ctypes.c_char_p
for name, result, arguments in [
        ("sqlite3_open_v2", I, [B, ctypes.POINTER(P), I, B]), ("sqlite3_close_v2", I, [P]),
        ("sqlite3_errmsg", B, [P]), ("sqlite3_busy_timeout", I, [P, I]),
        ("sqlite3_prepare_v2", I, [P, B, I, ctypes.POINTER(P), ctypes.POINTER(P)]),
        ("sqlite3_bind_text", I, [P, I, B, I, P]), ("sqlite3_bind_null", I, [P, I]),
        ("sqlite3_step", I, [P]), ("sqlite3_reset", I, [P]), ("sqlite3_finalize", I, [P]),
        ("sqlite3_column_count", I, [P]), ("sqlite3_column_type", I, [P, I]),
        ("sqlite3_column_int64", ctypes.c_int64, [P, I]), ("sqlite3_column_double", ctypes.c_double, [P, I]),
        ("sqlite3_column_blob", P, [P, I]), ("sqlite3_column_bytes", I, [P, I])]:
    f = getattr(lib, name)
    f.restype, f.argtypes = result, arguments
OK, BUSY, LOCKED, READONLY, NOTADB, ROW, DONE = 0, 5, 6, 8, 26, 100, 101
OPEN_READONLY, OPEN_READWRITE = 0x1, 0x2
TRANSIENT = P(-1)


class Failed(Exception):
    def __init__(self, code, message):
        super().__init__(message)
        self.code, self.message = code, message


class Database:
    """One connection; SQL, names, texts and paths are bytes, passed as they are."""

    def __init__(self, path, flags):
        self.handle = P()
        code = lib.sqlite3_open_v2(path, ctypes.byref(self.handle), flags, None)
        if code != OK:
            message = self.said()
            self.close()
            raise Failed(code, message)

    def said(self):
        return lib.sqlite3_errmsg(self.handle) or b"out of memory"

    def close(self):
        code = lib.sqlite3_close_v2(self.handle) if self.handle else OK
        self.handle = None
        return code

    def statement(self, sql):
        stmt = P()
        code = lib.sqlite3_prepare_v2(self.handle, sql, len(sql), ctypes.byref(stmt), None)
        if code != OK:
            raise Failed(code, self.said())
        return stmt

    def rows(self, sql, values=()):
        """The rows of one statement, each a list of int, float, bytes or None."""
        stmt = self.statement(sql)
        try:
            for at, v in enumerate(values, 1):
                lib.sqlite3_bind_null(stmt, at) if v is None else lib.sqlite3_bind_text(stmt, at, v, len(v), TRANSIENT)
            while True:
                code = lib.sqlite3_step(stmt)
                if code == DONE:
                    return
                if code != ROW:
                    raise Failed(code, self.said())
                yield [self.value(stmt, i) for i in range(lib.sqlite3_column_count(stmt))]
        finally:
            lib.sqlite3_finalize(stmt)

    def do(self, sql, values=()):
        for _ in self.rows(sql, values):
            pass

    def script(self, sql):
        """Runs each statement of `sql` in turn."""
        tail = sql
        while tail.strip():
            stmt, rest = P(), P()
            buffer = ctypes.create_string_buffer(tail, len(tail))
            code = lib.sqlite3_prepare_v2(self.handle, buffer, len(tail), ctypes.byref(stmt), ctypes.byref(rest))
            if code != OK:
                raise Failed(code, self.said())
            used = rest.value - ctypes.addressof(buffer) if rest.value else len(tail)
            tail = tail[used:]
            if not stmt:
                continue
            try:
                code = lib.sqlite3_step(stmt)
                while code == ROW:
                    code = lib.sqlite3_step(stmt)
                if code != DONE:
                    raise Failed(code, self.said())
            finally:
                lib.sqlite3_finalize(stmt)

    @staticmethod
    def value(stmt, i):
        kind = lib.sqlite3_column_type(stmt, i)
        if kind == 1:
            return lib.sqlite3_column_int64(stmt, i)
        if kind == 2:
            return lib.sqlite3_column_double(stmt, i)
        if kind == 5:
            return None
        data = lib.sqlite3_column_blob(stmt, i)
        return ctypes.string_at(data, lib.sqlite3_column_bytes(stmt, i)) if data else b""


def say(*parts):
    """A line on the standard error; bytes go out as they are."""
    sys.stderr.flush()
    sys.stderr.buffer.write(b"".join(p if isinstance(p, bytes) else os.fsencode(p) for p in parts) + b"\n")
    sys.stderr.flush()


def quoted(name):
    return b'"' + name.replace(b'"', b'""') + b'"'


def text(value):
    if value is None:
        return b"\\N"
    return value if isinstance(value, bytes) else str(value).encode("ascii")


class Unwritable(Exception):
    """A row (or a column's name) the form of the rows cannot hold: a load
    of the lines would give another row."""


def unwritable(value, last):
    """Why the text `value` would not load back as itself from a field
    (`last`: the line's last one), or None when it would."""
    if value == b"\\N":
        return b"the text \\N, which the form reads as a null"
    if b"\n" in value:
        return b"a line end"
    if b"|" in value:
        return b"a |, which separates the fields"
    if value.endswith(b" "):
        return b"trailing blanks, which a load drops"
    if last and value.endswith(b"\r"):
        return b"a CR at its end, which a load drops with the line end"
    return None


def rows_of(con, table):
    """The lines of `table` (its column names, then its rows by key), or None when there is none."""
    info = list(con.rows(b"SELECT name, pk FROM pragma_table_info(?)", [table]))
    if not info:
        return None
    names = [n for n, _ in info]
    keys = [n for n, pk in sorted(info, key=lambda r: r[1]) if pk] or names
    for at, name in enumerate(names):
        why = unwritable(name.strip(), at == len(names) - 1) or (b"its blanks around it" if name != name.strip() else None)
        if why:
            raise Unwritable(b"the name of the column " + name + b" of " + table + b" holds " + why)
    lines = [b"|".join(names)]
    sql = b"SELECT %s FROM %s ORDER BY %s" % (b", ".join(map(quoted, names)), quoted(table), b", ".join(map(quoted, keys)))
    where = [names.index(k) for k in keys]
    for row in con.rows(sql):
        # Only a text can hold what the form cannot: a number's and a
        # null's own forms load back as themselves.
        for at, value in enumerate(row):
            why = unwritable(value, at == len(row) - 1) if isinstance(value, bytes) else None
            if why is None and len(row) == 1 and isinstance(value, bytes) and value.strip() == b"":
                why = b"nothing but blanks, the line of which a load skips"
            if why:
                key = b", ".join(b"%s %s" % (names[k], text(row[k]).replace(b"\n", b"\\n")) for k in where)
                raise Unwritable(b"line %d of the rows of %s (%s) holds in %s %s" % (len(lines) + 1, table, key, names[at], why))
        lines.append(b"|".join(map(text, row)))
    return b"".join(l + b"\n" for l in lines)


def scale_of(kind):
    """The decimals a column of this type keeps: NUMERIC(d,s) s, a whole number's 0, None for others."""
    kind = kind.upper().replace(b" ", b"")
    if kind.startswith((b"NUMERIC(", b"DECIMAL(")) and b"," in kind:
        try:
            return int(kind.split(b",", 1)[1].rstrip(b")"))
        except ValueError:
            return None
    return 0 if kind.startswith(b"INT") else None


def decimals_of(value):
    """The decimal digits a number's text gives past its point (trailing zeros
    count none); 0 for a text that is no number, which the table's own check
    refuses."""
    import decimal
    try:
        number = decimal.Decimal(value.decode("ascii").strip())
    except (UnicodeDecodeError, decimal.InvalidOperation):
        return 0
    if not number.is_finite() or number.is_zero():
        return 0
    exponent = number.normalize().as_tuple().exponent
    return -exponent if exponent < 0 else 0


def same_file(a, b):
    if os.path.realpath(a) == os.path.realpath(b):
        return True
    try:
        return os.path.samefile(a, b)
    except OSError:
        return False


def write_beside(path, data):
    """Writes `data` beside `path` and renames it into place; what went wrong, or None."""
    folder = os.path.dirname(path) or b"."
    temp = None
    try:
        import tempfile
        fd, temp = tempfile.mkstemp(prefix=b".sqlload.", dir=folder)
        mask = os.umask(0)
        os.umask(mask)
        os.fchmod(fd, 0o666 & ~mask)
        with os.fdopen(fd, "wb") as out:
            out.write(data)
        os.replace(temp, path)
        return None
    except OSError as e:
        if temp:
            try:
                os.unlink(temp)
            except OSError:
                pass
        return e.strerror or str(e)


def show(db, words):
    outputs = []
    for word in words:
        table, sign, path = word.partition(b"=")
        if not sign:
            continue
        if same_file(path, db):
            say("sqlload: ", path, b" is the database ", db, b": the rows of ", table, b" are not written over it")
            sys.exit(2)
        for other_table, other in outputs:
            if same_file(path, other):
                say("sqlload: ", path, b" is named for the rows of both ", other_table, b" and ", table,
                    b": nothing is written")
                sys.exit(2)
        if os.path.lexists(path) and not os.path.isfile(path):
            say("sqlload: ", path, b" (the rows of ", table, b") is there and is not a regular file: nothing is written")
            sys.exit(2)
        outputs.append((table, path))
    try:
        # An absolute path is never taken for a URI.
        con = Database(os.path.abspath(db), OPEN_READONLY)
    except Failed as e:
        say("sqlload: ", db, b" cannot be read: ", e.message)
        sys.exit(1)
    status = 0
    for word in words:
        table, sign, path = word.partition(b"=")
        try:
            lines = rows_of(con, table)
        except Failed as e:
            if e.code == READONLY and os.path.exists(db + b"-journal"):
                # A hot journal wants writing to be rolled back, and this
                # connection only reads: say what the journal is.
                say("sqlload: ", db, b" holds the journal of a run that did not finish (", db,
                    b"-journal): the next run or load of the database rolls it back; the rows of ", table,
                    b" are not read before that")
            else:
                say("sqlload: the rows of ", table, b" cannot be read from ", db, b": ", e.message)
            sys.exit(1)
        except Unwritable as e:
            say(b"sqlload: ", e.args[0], b": the rows of ", table, b" are not written")
            status = status or 1
            continue
        if lines is None:
            say("sqlload: no table ", table, b" in ", db)
            status = 2
        elif sign:
            error = write_beside(path, lines)
            if error:
                say("sqlload: cannot write ", path, b": ", error)
                sys.exit(1)
        else:
            try:
                sys.stdout.buffer.write(lines)
                sys.stdout.buffer.flush()
            except OSError as e:
                say("sqlload: cannot write the rows of ", table, b": ", e.strerror or str(e))
                sys.exit(1)
    con.close()
    sys.exit(status)


def load(db, tables, loads):
    path = os.path.abspath(db)
    made = False
    try:
        os.close(os.open(path, os.O_WRONLY | os.O_CREAT | os.O_EXCL, 0o666))
        made = True
    except FileExistsError:
        pass
    except OSError as e:
        say("sqlload: cannot make ", db, b": ", e.strerror or str(e))
        sys.exit(1)
    con = None

    def fail(*parts):
        say(*parts)
        if con is not None:
            try:
                con.do(b"ROLLBACK")
            except Failed:
                pass
            con.close()
        if made:
            os.unlink(path)  # it was not there: a failed load leaves none
        sys.exit(1)

    try:
        con = Database(path, OPEN_READWRITE)
    except Failed as e:
        fail("sqlload: ", db, b" cannot be opened: ", e.message)
    # A run that is between statements is waited for a moment; one in the
    # middle of its unit of work keeps the database.
    lib.sqlite3_busy_timeout(con.handle, 2000)
    try:
        con.do(b"BEGIN EXCLUSIVE")
    except Failed as e:
        if e.code in (BUSY, LOCKED):
            fail("sqlload: ", db, b" is in use (a run or another connection holds it): nothing is loaded")
        fail("sqlload: ", db, b" cannot be used: ", e.message)
    try:
        old = list(con.rows(b"SELECT type, name FROM sqlite_master WHERE type IN ('view', 'table') "
                            b"AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY type = 'table'"))
        for kind, name in old:
            con.do(b"DROP " + kind.upper() + b" " + quoted(name))
    except Failed as e:
        fail("sqlload: the tables of ", db, b" cannot be dropped: ", e.message)
    try:
        with open(tables, "rb") as f:
            con.script(f.read())
    except Failed as e:
        fail("sqlload: the tables cannot be made: ", e.message)
    for each in loads:
        table, _, rows = each.partition(b"=")
        info = list(con.rows(b"SELECT name, type FROM pragma_table_info(?)", [table]))
        columns = [n for n, _ in info]
        scales = {n: scale_of(kind) for n, kind in info}
        if not columns:
            made_tables = [n for (n,) in con.rows(b"SELECT name FROM sqlite_master WHERE type = 'table'")]
            fail("sqlload: no row record names the table ", table, b" (the tables: ", b", ".join(made_tables), b")")
        # Lines end at LF (a CR before it is dropped): a byte of a text that
        # other readers take for a line end stays in its field.
        try:
            with open(rows, "rb") as f:
                lines = f.read().split(b"\n")
        except OSError as e:
            fail("sqlload: cannot read ", rows, b": ", e.strerror or str(e))
        lines = [l[:-1] if l.endswith(b"\r") else l for l in lines]
        if lines and lines[-1] == b"":
            lines.pop()
        if not lines:
            fail("sqlload: ", rows, b" has no line naming the columns of ", table)
        header = [h.strip() for h in lines[0].split(b"|")]
        for h in header:
            if header.count(h) > 1:
                fail("sqlload: ", rows, b" line 1 names the column ", h, b" twice")
            if h not in columns:
                fail("sqlload: ", rows, b" line 1: ", h, b" is no column of ", table, b" (its columns: ",
                     b", ".join(columns), b")")
        # Each field goes in as the bytes of its text (the stand-in reads and
        # writes a program's bytes as they are); the column's type makes a
        # number of a number's text.
        sql = b"INSERT INTO %s (%s) VALUES (%s)" % (quoted(table), b", ".join(map(quoted, header)),
                                                   b", ".join([b"CAST(? AS TEXT)"] * len(header)))
        # The columns of a scale, by their place in a line.
        scaled = [(at, name, scales[name]) for at, name in enumerate(header) if scales[name] is not None]

        def line_fails(number, *why):
            fail(b"sqlload: ", rows, b" line %d: " % number, *why)

        count = 0
        for number, line in enumerate(lines[1:], 2):
            if line.strip() == b"":
                continue
            fields = line.split(b"|")
            if len(fields) != len(header):
                line_fails(number, b"%d fields, and line 1 names %d columns" % (len(fields), len(header)))
            values = [None if f == b"\\N" else f.rstrip(b" ") for f in fields]
            for at, name, scale in scaled:
                if values[at] is not None and decimals_of(values[at]) > scale:
                    held = b"a whole number" if scale == 0 else b"%d decimals at most" % scale
                    line_fails(number, b"the row cannot be loaded into ", table, b": ", name, b" holds ", held)
            try:
                con.do(sql, values)
            except Failed as e:
                line_fails(number, b"the row cannot be loaded into ", table, b": ", e.message)
            count += 1
        sys.stdout.buffer.write(b"sqlload: %d rows loaded into %s\n" % (count, table))
    try:
        con.do(b"COMMIT")
    except Failed as e:
        fail("sqlload: the load of ", db, b" cannot be committed: ", e.message)
    if con.close() != OK:
        say("sqlload: ", db, b" was not closed cleanly")
        sys.exit(1)
    try:
        sys.stdout.buffer.flush()
    except OSError:
        pass


arguments = [os.fsencode(a) for a in sys.argv[1:]]
if arguments[0] == b"--rows":
    show(arguments[1], arguments[2:])
else:
    load(arguments[1], arguments[2], arguments[3:])
PY

if [ "${1-}" = --rows ]; then
  [ $# -ge 3 ] || usage
  [ -f "$2" ] || refuse "no database $2"
  if [ $# -gt 3 ] || [[ $3 == *=* ]]; then
    for each in "${@:3}"; do
      [[ $each == ?*=?* ]] || refuse "not TABLE=FILE: ${each@Q} (several tables each name the file of their rows)"
    done
  fi
  exec python3 -S -c "$script" --rows "$2" "${@:3}"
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
trap 'rm -rf -- "$work"' EXIT
"$out/esfgen" --sql-tables "$work/tables.sql" "$parts" > "$work/esfgen.txt" 2>&1 ||
  { cat "$work/esfgen.txt" >&2; failed "esfgen cannot make the tables of $parts: $db is left as it was"; }
python3 -S -c "$script" load "$db" "$work/tables.sql" "$@" || failed "$db is left as it was"
