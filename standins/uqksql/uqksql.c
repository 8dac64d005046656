/*
 * Stand-in of the host database's run-time interface for the generated batch
 * programs of targets 4 and 7 that run here (tools/cobrun.sh): their embedded
 * SQL statements, which the runner's copy of a program calls as
 *
 *   CALL "UQKSQL" USING SQLCA "statement" host-variable...
 *
 * (cobcprep --sql-calls), are served on the SQLite database file that the
 * run names in UQKSQL_DATABASE. In the statement text ":n" is the n-th host
 * variable after the text and ":n:m" one with its indicator variable m; the
 * statement OPEN carries its cursor's declaration after it. Each host
 * variable is bound and filled by its picture (cobc passes its description):
 * display and packed decimal, binary, characters, a varying-length group
 * (a length of two bytes and the characters) and an indicator for null.
 *
 * SQLCODE, SQLSTATE and the rest of SQLCA are set as the host database sets
 * them: 0; +100 for no row (the end of a cursor, a singleton SELECT or a
 * searched UPDATE or DELETE that finds none); -803 for a duplicate key; -305
 * for a null fetched without an indicator; -811 for a singleton SELECT of
 * more than one row; other negative codes for the other errors. A statement
 * this stand-in cannot serve ends the run naming it, as does one with a
 * decimal SQLite would keep changed, and the first statement of a run whose
 * database cannot be read and written.
 *
 * A cursor reads its rows when it is opened; a positioned UPDATE or DELETE
 * (WHERE CURRENT OF) works on the row it fetched last, found again by its
 * rowid, since SQLite has no positioned form. The work of the run is one
 * transaction at a time: COMMIT and ROLLBACK (the statements and the
 * run-time services) end it, and the normal end of the run commits what is
 * left; a run an error ended rolls it back. Each statement is logged to
 * UQKSQL_LOG when that names a file.
 */
#include <ctype.h>
#include <errno.h>
#include <fcntl.h>
#include <math.h>
#include <signal.h>
#include <stdarg.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <libcob.h>
#include <sqlite3.h>

#include "uqkrts_shared.h"

/* The SQL communication area of the stand-in copy member SQLCA. */
enum {
  CA_ID = 0, CA_BC = 8, CA_CODE = 12, CA_ERRML = 16, CA_ERRMC = 18, CA_ERRMC_SIZE = 70, CA_ERRP = 88,
  CA_ERRD = 96, CA_WARN = 120, CA_STATE = 128, CA_SIZE = 133
};

/* The codes this stand-in answers, with their SQLSTATE: one table. */
#define SQL_CODES(X)                                            \
  X(OK, 0, "00000")                                             \
  X(NOT_FOUND, 100, "02000")                                    \
  X(UNSERVED, -84, "42612")                                     \
  X(SYNTAX, -104, "42601")                                      \
  X(NO_TABLE, -204, "42704")                                    \
  X(NO_COLUMN, -206, "42703")                                   \
  X(BAD_INPUT, -302, "22023")                                   \
  X(TOO_LARGE, -304, "22003")                                   \
  X(NULL_NO_INDICATOR, -305, "22002")                           \
  X(BAD_LENGTH, -311, "22501")                                  \
  X(USING_COUNT, -313, "07001")                                 \
  X(NOT_NULL, -407, "23502")                                    \
  X(BAD_NUMBER, -420, "22018")                                  \
  X(CURSOR_NOT_OPEN, -501, "24501")                             \
  X(CURSOR_OPEN, -502, "24502")                                 \
  X(NOT_FOR_UPDATE, -503, "42912")                              \
  X(NO_CURSOR, -504, "34000")                                   \
  X(NO_CURRENT_ROW, -508, "24504")                              \
  X(NOT_UPDATABLE, -510, "42828")                               \
  X(NOT_PREPARED, -518, "07003")                                \
  X(CONSTRAINT, -545, "23513")                                  \
  X(OVERFLOW, -802, "22003")                                    \
  X(DIVIDE_BY_ZERO, -802, "22012")                              \
  X(DUPLICATE, -803, "23505")                                   \
  X(ROLLED_BACK, -911, "40001")                                 \
  X(SEVERAL_ROWS, -811, "21000")                                \
  X(FAILED, -901, "58004")
enum Code {
#define AS_ENUM(name, code, state) C_##name,
  SQL_CODES(AS_ENUM)
#undef AS_ENUM
};
static const struct { int code; const char* state; } codes[] = {
#define AS_ROW(name, code, state) {code, state},
    SQL_CODES(AS_ROW)
#undef AS_ROW
};

/* A host variable and its indicator, as parameters of the call (0: none). */
struct Binding {
  int value, indicator;
};

/* A cursor: its declaration's state and, once open, the rows it read. */
struct Cursor {
  char name[64];
  int open, hold;
  int columns, rows, at; /* at: the row fetched last, from 1; 0 none yet */
  sqlite3_value** values;
  sqlite3_int64* rowids; /* NULL when the rows have none (not one table) */
  char table[128];       /* the table a positioned statement may name */
  int forUpdate;         /* FOR UPDATE given */
  char updatable[1024];  /* its FOR UPDATE OF columns, " A B " ("" any) */
};

struct Prepared {
  char name[64];
  char* text;
};

/* What the run needs to know of a table's column: a decimal column's scale
   (its type NUMERIC(p,s)), and whether it is part of the key. */
struct Column {
  char name[128];
  int decimal; /* a NUMERIC or DECIMAL column */
  int scale;   /* its decimals when its type gives them; -1 else */
  int precision; /* its digits when its type gives them */
  int integer;   /* an integer column: the digits of its type as a decimal; 0 else */
  int key;
  int hasDefault; /* a value of its own where an INSERT gives none */
};
struct Table {
  char name[128];
  struct Column* columns;
  int count;
};

struct Cached {
  char* sql;
  sqlite3_stmt* stmt;
  unsigned hash;
  unsigned generation; /* changes each time the slot takes another statement */
};

struct Token;
/* A null-key check of a statement: its column's value is the literal NULL
   (indicator 0) or a host variable whose indicator may say null. */
struct NullCheck {
  int indicator;
  const struct Table* table;
  const struct Column* column;
};

/* A host variable a change stores into a decimal column of `scale`
   decimals. */
struct ScaleCheck {
  int value;
  int scale;
};

/* What a call's statement text comes to before it runs, kept by the text:
   a program calls the same few statements over and over, and each call of
   one would otherwise split it into words and look up its tables and
   columns again. Nothing here depends on the values of the host variables;
   the tables it points to are those the run learnt when it opened the
   database. */
/* Checks of a statement, worked out once: `count` of them at `items`, once
   `known`. */
struct Kept {
  int known;
  void* items;
  int count;
};

struct Plan {
  char* text;            /* the call's statement text, `size` bytes */
  size_t size;
  unsigned hash;
  struct Token* tokens;  /* its words, decimal operands marked */
  int count;
  struct Kept nulls;     /* its struct NullCheck items */
  size_t slot;           /* the statement prepared for a change (INSERT, UPDATE,
                            DELETE), and its text: state.cache[slot] while of
                            `generation` (never 0 for a slot that holds one) */
  unsigned generation;
  struct Kept scales;    /* its struct ScaleCheck items; a count of -1: the
                            change may store any decimals */
};

enum { MOST_CURSORS = 256, MOST_PREPARED = 256, MOST_TOKENS = 4096, MOST_BINDINGS = 512, MOST_CACHED = 64, MOST_PLANS = 64 };
/* The host variable number of the parameter that stands for the row of a
   positioned statement. */
enum { ROWID_PARAMETER = -1 };
/* How long a statement waits for a lock another connection holds before it
   fails with "database is locked". */
enum { BUSY_MILLISECONDS = 10000 };

/* The signals that end a run before its end: stopped (its time limit, the
   runner or the program stopped) or crashed. */
static const int endingSignals[] = {SIGTERM, SIGINT, SIGHUP, SIGQUIT, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
enum { ENDING_SIGNALS = sizeof endingSignals / sizeof *endingSignals };

/* The stand-in's state: the database and what the run opened in it. */
static struct State {
  sqlite3* db;
  int inTransaction;
  FILE* log;
  char logName[1024];
  volatile sig_atomic_t signalled; /* the signal that is ending the run; 0 none */
  volatile sig_atomic_t ending;    /* the run's end has begun */
  struct sigaction before[ENDING_SIGNALS];
  struct Cursor cursors[MOST_CURSORS];
  size_t cursorCount;
  struct Prepared prepared[MOST_PREPARED];
  size_t preparedCount;
  struct Cached cache[MOST_CACHED];
  struct Table* tables;
  int tableCount;
  size_t cacheNext;
  int scalesNeeded; /* a decimal column has a scale */
  int scalesKept;   /* the connection's triggers that keep the scales are made */
  unsigned generations;
  struct Plan plans[MOST_PLANS];
  size_t planNext;
  const unsigned char* callText; /* the statement text of the call being served */
  size_t callSize;
  struct Plan* plan; /* the plan of the call being served, once there is one */
  sqlite3_int64 positionedRowid; /* the row of the positioned statement running */
  unsigned char* ca; /* the SQLCA of the call being served */
  const struct Tokens* running; /* the statement being run */
} state;

static unsigned char* sqlca(void) { return state.ca; }

static void put32(unsigned char* p, int32_t v) {
  uint32_t u = (uint32_t)v;
  p[0] = (unsigned char)(u >> 24), p[1] = (unsigned char)(u >> 16), p[2] = (unsigned char)(u >> 8), p[3] = (unsigned char)u;
}
static void put16(unsigned char* p, int v) { p[0] = (unsigned char)((unsigned)v >> 8), p[1] = (unsigned char)v; }
static int get16(const unsigned char* p) { return (int16_t)((unsigned)p[0] << 8 | p[1]); }

/* SQLCA for the start of a statement: no code, no warning. */
static void clearCa(void) {
  unsigned char* ca = sqlca();
  memcpy(ca + CA_ID, "SQLCA   ", 8);
  put32(ca + CA_BC, CA_SIZE);
  put32(ca + CA_CODE, 0);
  put16(ca + CA_ERRML, 0);
  memset(ca + CA_ERRMC, ' ', CA_ERRMC_SIZE);
  memcpy(ca + CA_ERRP, "UQKSQL  ", 8);
  memset(ca + CA_ERRD, 0, 24);
  memset(ca + CA_WARN, ' ', 8);
  memcpy(ca + CA_STATE, "00000", 5);
}

static int currentCode(void) { return (int32_t)((uint32_t)sqlca()[CA_CODE] << 24 | (uint32_t)sqlca()[CA_CODE + 1] << 16 |
                                                 (uint32_t)sqlca()[CA_CODE + 2] << 8 | sqlca()[CA_CODE + 3]); }

/* Sets the statement's code and its message (SQLERRMC); the first error
   met stays. */
static void setCode(enum Code c, const char* format, ...) {
  unsigned char* ca = sqlca();
  if (currentCode() < 0) return;
  put32(ca + CA_CODE, codes[c].code);
  memcpy(ca + CA_STATE, codes[c].state, 5);
  if (format) {
    char text[256];
    va_list args;
    va_start(args, format);
    vsnprintf(text, sizeof text, format, args);
    va_end(args);
    size_t n = strlen(text);
    if (n > CA_ERRMC_SIZE) n = CA_ERRMC_SIZE;
    memset(ca + CA_ERRMC, ' ', CA_ERRMC_SIZE);
    memcpy(ca + CA_ERRMC, text, n);
    put16(ca + CA_ERRML, (int)n);
    if (state.log) fprintf(state.log, "  SQLCODE %d SQLSTATE %s: %s\n", codes[c].code, codes[c].state, text);
  }
}

static void warn(int which) {
  sqlca()[CA_WARN] = 'W';
  sqlca()[CA_WARN + which] = 'W';
}

static int takeDecimalFault(void);
static void decimalFunction(sqlite3_context* context, int argc, sqlite3_value** argv);

/* The code of an SQLite error. */
static void sqliteError(int rc) {
  const char* message = sqlite3_errmsg(state.db);
  /* Some errors roll the unit of work back, and with it triggers made in
     it: they are made again (if need be) by the next statement that needs
     them. */
  state.scalesKept = 0;
  if (takeDecimalFault()) return;
  switch (rc) {
    case SQLITE_CONSTRAINT_PRIMARYKEY: case SQLITE_CONSTRAINT_UNIQUE:
      setCode(C_DUPLICATE, "%s", message); return;
    case SQLITE_CONSTRAINT_NOTNULL: setCode(C_NOT_NULL, "%s", message); return;
    default: break;
  }
  if ((rc & 0xff) == SQLITE_CONSTRAINT) setCode(C_CONSTRAINT, "%s", message);
  else if (strncmp(message, "no such table", 13) == 0) setCode(C_NO_TABLE, "%s", message);
  else if (strncmp(message, "no such column", 14) == 0) setCode(C_NO_COLUMN, "%s", message);
  else if (strstr(message, "syntax error") || strstr(message, "incomplete input")) setCode(C_SYNTAX, "%s", message);
  else setCode(C_FAILED, "%s", message);
}

/* ----------------------------------------------------------------------
   The statement's words
   ---------------------------------------------------------------------- */

enum TokenKind { T_WORD, T_STRING, T_NAME, T_NUMBER, T_PUNCT, T_PARAM };
struct Token {
  enum TokenKind kind;
  char text[128];      /* a word in capitals; a string or quoted name as written */
  struct Binding bind; /* T_PARAM: the host variable; value 0 a "?" of a dynamic statement */
};
struct Tokens {
  struct Token t[MOST_TOKENS];
  int n;
  int tooLong;
  int analysed; /* decimal operands are marked */
};

/* The statement's classes of bytes are ASCII's, whatever the run's locale:
   a locale's own letters, blanks or capitals (a Turkish capital I, a
   Latin-1 blank at 0xA0) would change a keyword or a name's bytes. A byte
   above 127 belongs to a name, as SQLite takes it. */
static int asciiDigit(int c) { return c >= '0' && c <= '9'; }
static int asciiSpace(int c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
static int asciiUpper(int c) { return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c; }
static int wordChar(int c) {
  return asciiDigit(c) || (asciiUpper(c) >= 'A' && asciiUpper(c) <= 'Z') || c == '_' || c == '#' || c == '@' || c == '$' || c >= 0x80;
}

static void push(struct Tokens* ts, enum TokenKind kind, const char* text, size_t n) {
  if (ts->n >= MOST_TOKENS || n >= sizeof ts->t[0].text) {
    ts->tooLong = 1;
    return;
  }
  struct Token* t = &ts->t[ts->n++];
  t->kind = kind;
  memcpy(t->text, text, n);
  t->text[n] = '\0';
  t->bind.value = t->bind.indicator = 0;
  if (kind == T_WORD)
    for (size_t i = 0; i < n; ++i) t->text[i] = (char)asciiUpper((unsigned char)t->text[i]);
}

/* The digits of `s` from `*at` as a number, reading no further than `n`:
   the statement is a literal of the call, with no end of its own. */
static long number(const char* s, size_t n, size_t* at) {
  long v = 0;
  while (*at < n && asciiDigit((unsigned char)s[*at]) && v < 100000) v = v * 10 + (s[(*at)++] - '0');
  return v;
}

/* The words of `s` (n bytes); 0 when a literal or a name never ends. */
static int tokenize(const char* s, size_t n, struct Tokens* ts) {
  ts->n = 0, ts->tooLong = 0, ts->analysed = 0;
  size_t i = 0;
  while (i < n) {
    const unsigned char c = (unsigned char)s[i];
    if (asciiSpace(c) || c == '\0') { ++i; continue; }
    if (c == '\'' || c == '"') {
      size_t j = i + 1;
      for (;; ++j) {
        if (j >= n) return 0;
        if ((unsigned char)s[j] == c) {
          if (j + 1 < n && (unsigned char)s[j + 1] == c) { ++j; continue; }
          break;
        }
      }
      push(ts, c == '\'' ? T_STRING : T_NAME, s + i, j + 1 - i);
      i = j + 1;
    } else if (c == ':' && i + 1 < n && asciiDigit((unsigned char)s[i + 1])) {
      ++i;
      const long value = number(s, n, &i);
      long indicator = 0;
      if (i + 1 < n && s[i] == ':' && asciiDigit((unsigned char)s[i + 1])) ++i, indicator = number(s, n, &i);
      push(ts, T_PARAM, "?", 1);
      if (ts->n > 0 && !ts->tooLong) ts->t[ts->n - 1].bind = (struct Binding){(int)value, (int)indicator};
    } else if (c == '?') {
      push(ts, T_PARAM, "?", 1);
      ++i;
    } else if (asciiDigit(c) || (c == '.' && i + 1 < n && asciiDigit((unsigned char)s[i + 1]))) {
      size_t j = i;
      while (j < n && (asciiDigit((unsigned char)s[j]) || s[j] == '.')) ++j;
      if (j < n && (s[j] == 'E' || s[j] == 'e')) {
        ++j;
        if (j < n && (s[j] == '+' || s[j] == '-')) ++j;
        while (j < n && asciiDigit((unsigned char)s[j])) ++j;
      }
      push(ts, T_NUMBER, s + i, j - i);
      i = j;
    } else if (wordChar(c)) {
      size_t j = i;
      while (j < n && wordChar((unsigned char)s[j])) ++j;
      push(ts, T_WORD, s + i, j - i);
      i = j;
    } else {
      static const char* const pairs[] = {"<>", "<=", ">=", "!=", "||", "^=", "=="};
      size_t len = 1;
      for (size_t k = 0; k < sizeof pairs / sizeof *pairs; ++k)
        if (i + 1 < n && s[i] == pairs[k][0] && s[i + 1] == pairs[k][1]) len = 2;
      if (len == 2 && s[i] == '^') push(ts, T_PUNCT, "<>", 2);
      else push(ts, T_PUNCT, s + i, len);
      i += len;
    }
  }
  return !ts->tooLong;
}

static int is(const struct Tokens* ts, int i, const char* word) {
  return i >= 0 && i < ts->n && (ts->t[i].kind == T_WORD || ts->t[i].kind == T_PUNCT) && ts->t[i].text[0] == word[0] &&
         strcmp(ts->t[i].text, word) == 0;
}

/* The first token from `from` that is `word` outside parentheses; -1 none. */
static int findTop(const struct Tokens* ts, int from, int to, const char* word) {
  int depth = 0;
  for (int i = from; i < to; ++i) {
    if (is(ts, i, "(")) ++depth;
    else if (is(ts, i, ")")) --depth;
    else if (depth == 0 && is(ts, i, word)) return i;
  }
  return -1;
}

/* The `size` bytes at `from` in memory of their own; NULL when there is
   none. */
static void* copied(const void* from, size_t size) {
  void* to = malloc(size ? size : 1);
  if (to && size) memcpy(to, from, size);
  return to;
}

/* The tokens [from, to) as SQL text, blanks between them. */
static char* joined(const struct Tokens* ts, int from, int to) {
  size_t size = 1;
  for (int i = from; i < to; ++i) size += strlen(ts->t[i].text) + 1;
  char* out = malloc(size);
  if (!out) return NULL;
  size_t at = 0;
  for (int i = from; i < to; ++i) {
    const size_t len = strlen(ts->t[i].text);
    if (at) out[at++] = ' ';
    memcpy(out + at, ts->t[i].text, len);
    at += len;
  }
  out[at] = '\0';
  return out;
}

/* The statement as a log line shows it. */
static void logStatement(const char* text, size_t n) {
  if (!state.log) return;
  fprintf(state.log, "%.*s\n", (int)n, text);
  fflush(state.log);
}

/* ----------------------------------------------------------------------
   Host variables
   ---------------------------------------------------------------------- */

static cob_field* param(int n) { return n > 0 ? cob_get_param_field(n + 2, "UQKSQL") : NULL; }

/* A varying-length group: a length of two bytes, then its characters. */
static int isVarying(const cob_field* f) { return COB_FIELD_TYPE(f) == COB_TYPE_GROUP && f->size >= 2; }

/* Moves the numeric item `f` into `wide` as its sign ('+' or '-') and
   `digits` digits, `scale` of them decimals. */
static void signedDigits(cob_field* f, unsigned char* wide, int digits, int scale) {
  cob_field_attr attr = {COB_TYPE_NUMERIC_DISPLAY, (unsigned short)digits, (short)scale,
                         COB_FLAG_HAVE_SIGN | COB_FLAG_SIGN_SEPARATE | COB_FLAG_SIGN_LEADING, NULL};
  cob_field to = {(size_t)digits + 1, wide, &attr};
  cob_move(f, &to);
}

/* A numeric host variable's value as decimal text ("-12.50"); 0 when the
   item holds no number. */
static int numberText(cob_field* f, char* out, size_t size) {
  if (!cob_is_numeric(f)) return 0;
  int digits = COB_FIELD_DIGITS(f), scale = COB_FIELD_SCALE(f);
  if (scale < 0) scale = 0;
  if (digits < scale) digits = scale;
  if (digits > 38) digits = 38;
  unsigned char wide[40];
  signedDigits(f, wide, digits, scale);
  size_t at = 0;
  if (wide[0] == '-') out[at++] = '-';
  int lead = 1;
  for (int i = 0; i < digits - scale && at + 2 < size; ++i) {
    if (lead && wide[1 + i] == '0' && i + 1 < digits - scale) continue;
    lead = 0;
    out[at++] = (char)wide[1 + i];
  }
  if (digits == scale) out[at++] = '0';
  if (scale > 0 && at + (size_t)scale + 2 < size) {
    out[at++] = '.';
    memcpy(out + at, wide + 1 + digits - scale, (size_t)scale);
    at += (size_t)scale;
  }
  out[at] = '\0';
  if (strcmp(out, "-0") == 0 || (out[0] == '-' && strspn(out + 1, "0.") == strlen(out + 1))) memmove(out, out + 1, at);
  return 1;
}

/* The powers of ten a double holds exactly, up to the most digits a number
   read or written straight from its digits has here. */
static const double exactPowers[] = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
enum { MOST_DIRECT_DIGITS = 15 };

/* The value of a numeric host variable of at most 15 digits, read from its
   digits without making text of it: 1 and `*whole` for an item without
   decimals, 2 and `*real` for one with them (the double nearest its value,
   as reading its text gives). 0 for any other item, which goes through its
   text. */
static int directNumber(cob_field* f, sqlite3_int64* whole, double* real) {
  const int digits = COB_FIELD_DIGITS(f), scale = COB_FIELD_SCALE(f);
  if (scale < 0 || digits < 1 || digits < scale || digits > MOST_DIRECT_DIGITS || !cob_is_numeric(f)) return 0;
  unsigned char wide[MOST_DIRECT_DIGITS + 1];
  signedDigits(f, wide, digits, scale);
  sqlite3_int64 v = 0;
  for (int i = 1; i <= digits; ++i) v = v * 10 + (wide[i] - '0');
  if (wide[0] == '-') v = -v;
  if (scale == 0) {
    *whole = v;
    return 1;
  }
  /* Both exact, so the quotient is the double nearest the value; a zero is
     a positive one, as a negative zero's text is read. */
  *real = (double)v / exactPowers[scale];
  return 2;
}

/* Binds host variable `b` to the statement's parameter `at`; 0 when it
   cannot (the code is set). */
static void unserved(const struct Tokens* ts, const char* why);

static int bindOne(const struct Tokens* ts, sqlite3_stmt* stmt, int at, struct Binding b) {
  if (b.value == ROWID_PARAMETER) return sqlite3_bind_int64(stmt, at, state.positionedRowid) == SQLITE_OK;
  cob_field* f = param(b.value);
  if (!f) {
    setCode(C_USING_COUNT, "host variable %d is not passed", b.value);
    return 0;
  }
  cob_field* ind = param(b.indicator);
  if (ind && cob_get_int(ind) < 0) return sqlite3_bind_null(stmt, at) == SQLITE_OK;
  if (COB_FIELD_IS_NUMERIC(f)) {
    sqlite3_int64 whole;
    double real;
    const int direct = directNumber(f, &whole, &real);
    if (direct == 1) return sqlite3_bind_int64(stmt, at, whole) == SQLITE_OK;
    if (direct == 2) return sqlite3_bind_double(stmt, at, real) == SQLITE_OK;
    char text[64];
    if (!numberText(f, text, sizeof text)) {
      setCode(C_BAD_INPUT, "host variable %d holds no number", b.value);
      return 0;
    }
    /* SQLite keeps a number as a 64-bit integer or a double, whatever the
       column's type: a whole value within 64 bits is bound as the one,
       a value of up to 15 significant digits as the other, and one of more
       would be kept changed (its last digits lost), so the run ends
       instead. */
    const char* integer = text + (text[0] == '-');
    const char* point = strchr(integer, '.');
    size_t ni = point ? (size_t)(point - integer) : strlen(integer), nf = point ? strlen(point + 1) : 0;
    while (nf > 0 && point[nf] == '0') --nf;
    if (ni == 1 && integer[0] == '0') ni = 0;
    /* A host variable with decimals is a real number even when its value
       is whole, so that SQLite divides it as a decimal. */
    if (nf == 0 && ni <= 19 && (COB_FIELD_SCALE(f) <= 0 || ni > 15)) {
      errno = 0;
      const long long whole = strtoll(text, NULL, 10);
      if (errno == 0) return sqlite3_bind_int64(stmt, at, whole) == SQLITE_OK;
    }
    size_t significant = ni + nf;
    for (size_t k = 1; point && ni == 0 && k <= nf && point[k] == '0'; ++k) --significant;
    if (significant <= 15) return sqlite3_bind_double(stmt, at, strtod(text, NULL)) == SQLITE_OK;
    char why[256];
    snprintf(why, sizeof why, "host variable %d holds %s, more digits than the database here keeps (a whole number of 64 bits, or 15 digits)",
             b.value, text);
    unserved(ts, why);
    return 0;
  }
  const unsigned char* data = f->data;
  size_t n = f->size;
  if (isVarying(f)) {
    const int length = get16(f->data);
    if (length < 0 || (size_t)length > f->size - 2) {
      setCode(C_BAD_LENGTH, "the length %d of host variable %d is not within 0 to %u", length, b.value,
              (unsigned)(f->size - 2));
      return 0;
    }
    data = f->data + 2, n = (size_t)length;
  }
  /* Fixed characters compare as the host database compares them, without
     their trailing blanks. */
  while (n > 0 && data[n - 1] == ' ') --n;
  return sqlite3_bind_text(stmt, at, (const char*)data, (int)n, SQLITE_TRANSIENT) == SQLITE_OK;
}

/* Reads decimal text into sign, integer and fraction digits; 0 when it is
   not a number. */
static int readDecimal(const char* s, char* sign, char* integer, size_t isize, char* fraction, size_t fsize) {
  while (*s == ' ') ++s;
  *sign = '+';
  if (*s == '+' || *s == '-') *sign = *s++;
  size_t ni = 0, nf = 0;
  while (*s == '0' && isdigit((unsigned char)s[1])) ++s;
  while (isdigit((unsigned char)*s)) {
    if (ni + 1 >= isize) return 0;
    integer[ni++] = *s++;
  }
  if (*s == '.') {
    ++s;
    while (isdigit((unsigned char)*s)) {
      if (nf + 1 < fsize) fraction[nf++] = *s;
      ++s;
    }
  }
  while (*s == ' ') ++s;
  integer[ni] = fraction[nf] = '\0';
  return *s == '\0' && ni + nf > 0;
}

/* Moves the number `digits` (0 to 9 each, `n` of them, `scale` of them
   decimals) with its sign into the numeric item `f`. */
static void moveDigits(cob_field* f, int negative, const char* digits, size_t n, int scale) {
  char text[96];
  if (n >= sizeof text) n = sizeof text - 1;
  text[0] = negative ? '-' : '+';
  memcpy(text + 1, digits, n);
  cob_field_attr attr = {COB_TYPE_NUMERIC_DISPLAY, (unsigned short)n, (short)scale,
                         COB_FLAG_HAVE_SIGN | COB_FLAG_SIGN_SEPARATE | COB_FLAG_SIGN_LEADING, NULL};
  cob_field from = {n + 1, (unsigned char*)text, &attr};
  cob_move(&from, f);
}

/* Fills the numeric item `f` from a whole or real value without making text
   of it, when the item takes the value as it is: its whole digits fit, and
   a real value is one of at most 15 digits with no more decimals than the
   item's, which is the value its text of 15 digits reads as. 0 for any
   other value, which goes through its text (and its errors). */
static int directFill(sqlite3_value* v, cob_field* f) {
  const int scale = COB_FIELD_SCALE(f) > 0 ? COB_FIELD_SCALE(f) : 0;
  const int room = (int)COB_FIELD_DIGITS(f) - scale; /* whole digits the item holds */
  char digits[24];
  int negative, n = 0, at = (int)sizeof digits;
  if (sqlite3_value_type(v) == SQLITE_INTEGER) {
    const sqlite3_int64 value = sqlite3_value_int64(v);
    uint64_t u = value < 0 ? (uint64_t)0 - (uint64_t)value : (uint64_t)value;
    negative = value < 0;
    do digits[--at] = (char)('0' + u % 10), u /= 10; while (u);
    n = (int)sizeof digits - at;
    if ((n == 1 && digits[at] == '0' ? 0 : n) > room) return 0;
    moveDigits(f, negative, digits + at, (size_t)n, 0);
    return 1;
  }
  if (sqlite3_value_type(v) != SQLITE_FLOAT || scale > MOST_DIRECT_DIGITS) return 0;
  const double d = sqlite3_value_double(v);
  if (!isfinite(d) || fabs(d) >= 1e15) return 0;
  const double scaled = nearbyint(d * exactPowers[scale]);
  if (!(fabs(scaled) < 1e15) || scaled == 0 || scaled / exactPowers[scale] != d) return 0;
  /* Its text of 15 digits has no exponent from 0.0001 on. */
  uint64_t u = (uint64_t)fabs(scaled);
  if (scale > 4 && (double)u < exactPowers[scale - 4]) return 0;
  negative = d < 0;
  for (int k = 0; k <= scale || u; ++k) digits[--at] = (char)('0' + u % 10), u /= 10;
  n = (int)sizeof digits - at;
  int whole = n - scale;
  for (int k = 0; k < n - scale - 1 && digits[at + k] == '0'; ++k) --whole;
  if (whole == 1 && digits[at + n - scale - 1] == '0') whole = 0;
  if (whole > room) return 0;
  moveDigits(f, negative, digits + at, (size_t)n, scale);
  return 1;
}

/* Fills host variable `b` from `v`; 0 when it cannot (the code is set). */
static int fillOne(sqlite3_value* v, struct Binding b) {
  cob_field* f = param(b.value);
  if (!f) {
    setCode(C_USING_COUNT, "host variable %d is not passed", b.value);
    return 0;
  }
  cob_field* ind = param(b.indicator);
  if (sqlite3_value_type(v) == SQLITE_NULL) {
    if (!ind) {
      setCode(C_NULL_NO_INDICATOR, "a null fetched into host variable %d, which has no indicator", b.value);
      return 0;
    }
    cob_set_int(ind, -1);
    return 1;
  }
  if (ind) cob_set_int(ind, 0);
  if (COB_FIELD_IS_NUMERIC(f) && directFill(v, f)) return 1;
  if (COB_FIELD_IS_NUMERIC(f)) {
    char text[64], sign, integer[48], fraction[48];
    if (sqlite3_value_type(v) == SQLITE_INTEGER) {
      snprintf(text, sizeof text, "%lld", (long long)sqlite3_value_int64(v));
    } else if (sqlite3_value_type(v) == SQLITE_FLOAT) {
      snprintf(text, sizeof text, "%.15g", sqlite3_value_double(v));
      if (strchr(text, 'e')) snprintf(text, sizeof text, "%.6f", sqlite3_value_double(v));
    } else {
      snprintf(text, sizeof text, "%.*s", sqlite3_value_bytes(v) < 63 ? sqlite3_value_bytes(v) : 63,
               (const char*)sqlite3_value_text(v));
    }
    if (!readDecimal(text, &sign, integer, sizeof integer, fraction, sizeof fraction)) {
      setCode(C_BAD_NUMBER, "the value %s fetched into host variable %d is no number", text, b.value);
      return 0;
    }
    const int scale = COB_FIELD_SCALE(f) > 0 ? COB_FIELD_SCALE(f) : 0;
    const size_t ni = strcmp(integer, "0") == 0 ? 0 : strlen(integer);
    if ((int)ni > (int)COB_FIELD_DIGITS(f) - scale) {
      setCode(C_TOO_LARGE, "the value %s is too large for host variable %d", text, b.value);
      return 0;
    }
    /* Decimals past the item's are cut, as the host database assigns. */
    char digits[96];
    const size_t nf = strlen(fraction);
    snprintf(digits, sizeof digits, "%s%s", ni ? integer : "0", fraction);
    moveDigits(f, sign == '-', digits, strlen(digits), (int)nf);
    return 1;
  }
  const unsigned char* text = sqlite3_value_text(v);
  const size_t n = (size_t)sqlite3_value_bytes(v);
  unsigned char* data = f->data;
  size_t room = f->size;
  if (isVarying(f)) data = f->data + 2, room = f->size - 2;
  const size_t copied = n < room ? n : room;
  memcpy(data, text, copied);
  memset(data + copied, ' ', room - copied);
  if (isVarying(f)) put16(f->data, (int)copied);
  if (n > room) {
    warn(1);
    if (ind) cob_set_int(ind, (int)n);
  }
  return 1;
}

/* ----------------------------------------------------------------------
   Running statements
   ---------------------------------------------------------------------- */

/* A signal that ends the run: its unit of work must not be committed, as
   the end of a run would (the run-time library's own handler may end the
   process through exit). Nothing of SQLite is touched here, since the
   signal may have come in the middle of a call of it: the open transaction
   is left to SQLite, which rolls it back from its journal when the database
   is next opened. The action that was there before is put back and the
   signal raised again: it is blocked while this runs, so that action takes
   it once this has returned (the run-time library's handler unloads this
   library on its way out, so it must not run inside this one). */
static void onEndingSignal(int sig) {
  state.signalled = sig;
  /* Once the run has begun to end, the run-time library's handler would
     run its end a second time over the first (its files, this library's
     statements and connection half freed), and exit inside exit: the
     signal ends the process at once instead. What the end had committed
     stays; a commit it had not finished SQLite rolls back from its journal
     when the database is next opened. */
  if (state.ending) {
    struct sigaction plain;
    memset(&plain, 0, sizeof plain);
    plain.sa_handler = SIG_DFL;
    sigemptyset(&plain.sa_mask);
    sigaction(sig, &plain, NULL);
    raise(sig);
    return;
  }
  for (int i = 0; i < ENDING_SIGNALS; ++i)
    if (endingSignals[i] == sig) sigaction(sig, &state.before[i], NULL);
  raise(sig);
}

/* The run-time library's exit procedures run as the run's end begins,
   before it closes its files and unloads the programs. */
static int atEndBegins(void) {
  state.ending = 1;
  return 0;
}

static void watchSignals(void) {
  for (int i = 0; i < ENDING_SIGNALS; ++i) {
    struct sigaction now;
    if (sigaction(endingSignals[i], NULL, &now) != 0 || (!(now.sa_flags & SA_SIGINFO) && now.sa_handler == SIG_IGN))
      continue; /* a signal the run ignores stays ignored */
    state.before[i] = now;
    struct sigaction mine;
    memset(&mine, 0, sizeof mine);
    mine.sa_handler = onEndingSignal;
    sigemptyset(&mine.sa_mask);
    sigaction(endingSignals[i], &mine, NULL);
  }
}

/* Opens the statement log as the runner opens its outputs: an existing
   file that is not a regular one (a pipe that would hold the run until a
   reader comes, a device, a folder) is refused, and so is a file that
   cannot be opened for writing; the run ends naming it. */
static int openLog(const char* name) {
  struct stat st;
  /* A file that is there is checked before the open, so that a pipe or a
     device is named as such, and what the open found is checked again. */
  int other = stat(name, &st) == 0 && !S_ISREG(st.st_mode);
  const int fd = other ? -1 : open(name, O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
  if (fd >= 0 && (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))) other = 1;
  else if (fd >= 0 && fcntl(fd, F_SETFL, O_WRONLY | O_APPEND) == 0 && (state.log = fdopen(fd, "a"))) {
    snprintf(state.logName, sizeof state.logName, "%s", name);
    return 1;
  }
  char why[1200];
  if (other) snprintf(why, sizeof why, "the statement log UQKSQL_LOG=%s is not a regular file", name);
  else snprintf(why, sizeof why, "the statement log UQKSQL_LOG=%s cannot be written: %s", name, strerror(errno));
  if (fd >= 0) close(fd);
  uqkrtsStatementError(why);
  setCode(C_FAILED, "the statement log cannot be written");
  return 0;
}

/* A value as a column of `scale` decimals holds it: a real number (what
   SQLite computes with decimals) is read as the decimal of 15 significant
   digits it stands for and cut to the scale, as the host database assigns
   a decimal to a column of fewer decimals; a whole result becomes an
   integer. Other values are left as they are. */
static void scaleFunction(sqlite3_context* context, int argc, sqlite3_value** argv) {
  (void)argc;
  const int scale = sqlite3_value_int(argv[1]);
  const double d = sqlite3_value_double(argv[0]);
  if (sqlite3_value_type(argv[0]) != SQLITE_FLOAT || !isfinite(d) || scale < 0) {
    sqlite3_result_value(context, argv[0]);
    return;
  }
  /* Most values hold no more decimals than their column: kept as they are. */
  if (scale < 10) {
    const double scaled = d * exactPowers[scale];
    if (fabs(scaled) < 9007199254740992.0 && scaled == nearbyint(scaled)) {
      sqlite3_result_value(context, argv[0]);
      return;
    }
  }
  char text[96];
  snprintf(text, sizeof text, "%.14e", d);
  const char* e = strchr(text, 'e');
  int places = 14 - (e ? atoi(e + 1) : 0);
  if (places < 0) places = 0;
  if (places > 40) places = 40;
  snprintf(text, sizeof text, "%.*f", places, d);
  char* point = strchr(text, '.');
  if (point && (int)strlen(point + 1) > scale) point[scale ? scale + 1 : 0] = '\0';
  int whole = 1;
  for (const char* q = point && scale ? point + 1 : ""; *q; ++q) whole &= *q == '0';
  if (whole) {
    if (point) *point = '\0';
    sqlite3_result_int64(context, strtoll(text, NULL, 10));
  } else {
    sqlite3_result_double(context, strtod(text, NULL));
  }
}

static struct Table* tableNamed(const char* name) {
  char plain[128];
  size_t n = strlen(name);
  if (n >= 2 && (name[0] == '"' || name[0] == '`' || name[0] == '[')) {
    /* a quoted name: its bytes, a doubled quote one */
    size_t k = 0;
    for (size_t i = 1; i + 1 < n && k + 1 < sizeof plain; ++i) {
      plain[k++] = name[i];
      if (name[i] == '"' && name[i + 1] == '"') ++i;
    }
    plain[k] = '\0';
    name = plain;
  }
  for (int i = 0; i < state.tableCount; ++i)
    if (sqlite3_stricmp(state.tables[i].name, name) == 0) return &state.tables[i];
  return NULL;
}

static const struct Column* columnOf(const struct Table* t, const char* name) {
  for (int i = 0; t && i < t->count; ++i)
    if (sqlite3_stricmp(t->columns[i].name, name) == 0) return &t->columns[i];
  return NULL;
}

static void forgetPlans(void);

/* The plans point to the tables' columns: they go with them. */
static void forgetTables(void) {
  forgetPlans();
  for (int i = 0; i < state.tableCount; ++i) free(state.tables[i].columns);
  free(state.tables);
  state.tables = NULL, state.tableCount = 0;
}

/* Learns the tables' columns, and makes the connection keep each decimal
   column's scale in what it stores: SQLite keeps a number as an integer or
   a real, whatever the column's type, so the triggers of this connection
   alone (TEMP: nothing of them is written into the database) cut a stored
   value to its column's decimals. */
static void keepScales(void);

static void prepareAccess(void) {
  forgetTables();
  state.scalesNeeded = state.scalesKept = 0;
  sqlite3_create_function(state.db, "uqksql_scale", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, NULL, scaleFunction, NULL,
                          NULL);
  sqlite3_create_function(state.db, "uqksql_decimal", -1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, NULL, decimalFunction,
                          NULL, NULL);
  sqlite3_stmt* list = NULL;
  if (sqlite3_prepare_v2(state.db, "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite!_%' ESCAPE '!'",
                         -1, &list, NULL) != SQLITE_OK)
    return;
  while (sqlite3_step(list) == SQLITE_ROW) {
    struct Table* more = realloc(state.tables, sizeof *more * (size_t)(state.tableCount + 1));
    if (!more) break;
    state.tables = more;
    struct Table* t = &state.tables[state.tableCount++];
    memset(t, 0, sizeof *t);
    snprintf(t->name, sizeof t->name, "%s", (const char*)sqlite3_column_text(list, 0));
  }
  sqlite3_finalize(list);
  for (int i = 0; i < state.tableCount; ++i) {
    struct Table* t = &state.tables[i];
    sqlite3_stmt* info = NULL;
    if (sqlite3_prepare_v2(state.db, "SELECT name, type, pk, dflt_value FROM pragma_table_info(?)", -1, &info, NULL) !=
        SQLITE_OK)
      continue;
    sqlite3_bind_text(info, 1, t->name, -1, SQLITE_TRANSIENT);
    while (sqlite3_step(info) == SQLITE_ROW) {
      struct Column* more = realloc(t->columns, sizeof *more * (size_t)(t->count + 1));
      if (!more) break;
      t->columns = more;
      struct Column* c = &t->columns[t->count++];
      memset(c, 0, sizeof *c);
      snprintf(c->name, sizeof c->name, "%s", (const char*)sqlite3_column_text(info, 0));
      const char* type = (const char*)sqlite3_column_text(info, 1);
      c->decimal = type && (sqlite3_strnicmp(type, "NUMERIC", 7) == 0 || sqlite3_strnicmp(type, "DECIMAL", 7) == 0);
      const char* comma = type ? strchr(type, ',') : NULL;
      c->scale = c->decimal && comma ? atoi(comma + 1) : -1;
      const char* open = type ? strchr(type, '(') : NULL;
      c->precision = c->decimal && open ? atoi(open + 1) : 0;
      if (c->scale >= 0 && (c->precision < 1 || c->precision > 31 || c->scale > c->precision)) c->scale = -1;
      if (type && (sqlite3_stricmp(type, "INTEGER") == 0 || sqlite3_stricmp(type, "INT") == 0))
        c->integer = 10;
      else if (type && sqlite3_stricmp(type, "SMALLINT") == 0)
        c->integer = 5;
      else if (type && sqlite3_stricmp(type, "BIGINT") == 0)
        c->integer = 19;
      c->key = sqlite3_column_int(info, 2) > 0;
      c->hasDefault = sqlite3_column_type(info, 3) != SQLITE_NULL;
      state.scalesNeeded |= c->scale >= 0;
    }
    sqlite3_finalize(info);
  }
  /* A database with triggers of its own may store values through them that
     no statement shows: its scales are kept from the start. */
  sqlite3_stmt* own = NULL;
  if (state.scalesNeeded &&
      sqlite3_prepare_v2(state.db, "SELECT 1 FROM sqlite_master WHERE type = 'trigger'", -1, &own, NULL) == SQLITE_OK &&
      sqlite3_step(own) == SQLITE_ROW)
    keepScales();
  sqlite3_finalize(own);
}

/* Makes the triggers that keep the decimal columns' scales. They are made
   when the first statement runs that may store a value with more decimals
   than its column holds (keepScalesFor): a trigger costs each row an
   INSERT or UPDATE writes, which a run whose statements store only host
   variables of no more decimals than their columns need not spend. */
static void keepScales(void) {
  state.scalesKept = 1;
  for (int i = 0; i < state.tableCount; ++i) {
    struct Table* t = &state.tables[i];
    /* AFTER INSERT and AFTER UPDATE OF the decimal columns: when a value
       holds more decimals than its column, the row is written again with
       the value cut. */
    sqlite3_str* when = sqlite3_str_new(state.db);
    sqlite3_str* set = sqlite3_str_new(state.db);
    sqlite3_str* of = sqlite3_str_new(state.db);
    for (int k = 0; k < t->count; ++k) {
      const struct Column* c = &t->columns[k];
      if (c->scale < 0) continue;
      const int first = sqlite3_str_length(of) == 0;
      sqlite3_str_appendf(when, "%sNEW.\"%w\" IS NOT uqksql_scale(NEW.\"%w\", %d)", first ? "" : " OR ", c->name, c->name,
                          c->scale);
      sqlite3_str_appendf(set, "%s\"%w\" = uqksql_scale(\"%w\", %d)", first ? "" : ", ", c->name, c->name, c->scale);
      sqlite3_str_appendf(of, "%s\"%w\"", first ? "" : ", ", c->name);
    }
    /* None of them when the table has no decimal column with a scale. */
    char* ifCut = sqlite3_str_finish(when);
    char* cut = sqlite3_str_finish(set);
    char* columns = sqlite3_str_finish(of);
    char* sql = ifCut && cut && columns
                    ? sqlite3_mprintf(
                          "CREATE TEMP TRIGGER IF NOT EXISTS \"uqksql scale insert %w\" AFTER INSERT ON main.\"%w\" WHEN %s "
                          "BEGIN UPDATE \"%w\" SET %s WHERE rowid = NEW.rowid; END; "
                          "CREATE TEMP TRIGGER IF NOT EXISTS \"uqksql scale update %w\" AFTER UPDATE OF %s ON main.\"%w\" "
                          "WHEN %s BEGIN UPDATE \"%w\" SET %s WHERE rowid = NEW.rowid; END;",
                          t->name, t->name, ifCut, t->name, cut, t->name, columns, t->name, ifCut, t->name, cut)
                    : NULL;
    sqlite3_free(ifCut);
    sqlite3_free(cut);
    sqlite3_free(columns);
    if (sql && sqlite3_exec(state.db, sql, NULL, NULL, NULL) != SQLITE_OK && state.log)
      fprintf(state.log, "  the scale of the decimals of %s cannot be kept: %s\n", t->name, sqlite3_errmsg(state.db));
    sqlite3_free(sql);
  }
}


static int openDatabase(void) {
  if (state.db) return 1;
  const char* file = getenv("UQKSQL_DATABASE");
  const char* logFile = getenv("UQKSQL_LOG");
  if (logFile && *logFile && !state.log && !openLog(logFile)) return 0;
  if (!file || !*file) {
    uqkrtsStatementError("an SQL statement, and the run names no database (bind SQLDB=FILE)");
    setCode(C_FAILED, "no database");
    return 0;
  }
  /* The run's one thread alone uses SQLite: the connection needs no locking
     of its own, and the allocations no count kept under a lock (this
     answers SQLITE_MISUSE, and changes nothing, when SQLite is in use
     already). */
  sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
  if (sqlite3_open_v2(file, &state.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, NULL) != SQLITE_OK) {
    char why[512];
    snprintf(why, sizeof why, "the database %s cannot be opened: %s", file,
             state.db ? sqlite3_errmsg(state.db) : "out of memory");
    sqlite3_close(state.db);
    state.db = NULL;
    uqkrtsStatementError(why);
    setCode(C_FAILED, "no database");
    return 0;
  }
  sqlite3_extended_result_codes(state.db, 1);
  sqlite3_busy_timeout(state.db, BUSY_MILLISECONDS);
  /* SQLite opens any file and a write-protected one for reading alone; a
     file that is no database, or one the run cannot write, would fail each
     statement with a code the program takes for its own, so the run ends
     at the first instead, naming the file. */
  const char* why = NULL;
  if (sqlite3_exec(state.db, "SELECT count(*) FROM sqlite_master", NULL, NULL, NULL) != SQLITE_OK)
    why = sqlite3_errmsg(state.db);
  else if (sqlite3_db_readonly(state.db, "main") == 1)
    why = "it can be read but not written";
  if (why) {
    char message[512];
    snprintf(message, sizeof message, "the database %s cannot be used: %s", file, why);
    sqlite3_close(state.db);
    state.db = NULL;
    uqkrtsStatementError(message);
    setCode(C_FAILED, "no database");
    return 0;
  }
  prepareAccess();
  return 1;
}

/* A unit of work takes the database's write lock with its first statement,
   whether that reads or writes. A unit that took it only at its first change
   could find a load or another run holding it since its read, and SQLite
   fails that change at once rather than wait (the other may be waiting for
   this unit's read to end): the run would end on "database is locked" and
   the load replace the tables. Held from the start, a load finds the
   database in use, or the unit waits for the load to end. 0 when the unit
   cannot begin (the code is set): nothing of it was done, so the statement
   answers as a unit rolled back. */
static int begin(void) {
  if (state.inTransaction) return 1;
  const int rc = sqlite3_exec(state.db, "BEGIN IMMEDIATE", NULL, NULL, NULL);
  if (rc == SQLITE_OK) {
    state.inTransaction = 1;
    return 1;
  }
  if ((rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED)
    setCode(C_ROLLED_BACK, "the unit of work cannot begin: %s", sqlite3_errmsg(state.db));
  else
    sqliteError(rc);
  return 0;
}

static void freeRows(struct Cursor* c) {
  for (int i = 0; i < c->rows * c->columns; ++i) sqlite3_value_free(c->values[i]);
  free(c->values);
  free(c->rowids);
  c->values = NULL, c->rowids = NULL;
  c->rows = c->columns = c->at = 0;
  c->open = 0;
}

/* The end of a unit of work: cursors without HOLD close with it. A commit
   that fails (a lock another connection holds past the wait, a full disk)
   rolls the unit back, as the host database does, and answers 0 with
   SQLite's reason in `why`. */
static int endWork(int commit, char* why, size_t size) {
  int done = 1;
  if (!state.db) return 1;
  if (state.inTransaction && sqlite3_exec(state.db, commit ? "COMMIT" : "ROLLBACK", NULL, NULL, NULL) != SQLITE_OK) {
    snprintf(why, size, "%s", sqlite3_errmsg(state.db));
    done = 0;
    if (!sqlite3_get_autocommit(state.db)) sqlite3_exec(state.db, "ROLLBACK", NULL, NULL, NULL);
  }
  state.inTransaction = 0;
  /* Triggers made in a unit of work go with its rollback. */
  if (!done || !commit) state.scalesKept = 0;
  for (size_t i = 0; i < state.cursorCount; ++i)
    if (state.cursors[i].open && (!done || !commit || !state.cursors[i].hold)) freeRows(&state.cursors[i]);
  return done;
}

/* Ends the unit of work as a COMMIT or ROLLBACK statement does; 0, and
   what to say of it in `message`, when that fails. */
static int finishWork(int commit, char* message, size_t size) {
  char why[512];
  if (endWork(commit, why, sizeof why)) return 1;
  snprintf(message, size, "the %s failed (%s): the unit of work is rolled back", commit ? "COMMIT" : "ROLLBACK", why);
  return 0;
}

static void closeStatements(void);

/* The end of the run: what it left undone is committed when it ended
   normally, whatever return code it set, and rolled back when an error ended
   it, as the host database does with the work of a program that ends
   abnormally; a signal leaves it to SQLite to roll back. A commit that
   fails here ends the run as an error does, naming SQLite's reason, and so
   does a log that could not be written. (cobc's checks are met by an exit
   procedure of the services, which runs before this.) */
static void atRunEnd(void) {
  state.ending = 1;
  if (state.signalled) return;
  int failed = 0;
  char why[512];
  if (!endWork(!uqkrtsRunEndedByError(), why, sizeof why)) {
    fprintf(stderr, "uqksql: the COMMIT at the end of the run failed (%s): the run's work since its last commit is "
                    "rolled back, and the run ends as one ended by an error\n", why);
    failed = 1;
  }
  closeStatements();
  forgetTables();
  if (state.db) sqlite3_close(state.db);
  state.db = NULL;
  if (state.log) {
    /* The reason a write failed, else the close's. */
    const int unwritten = fflush(state.log) != 0 || ferror(state.log), reason = errno;
    if (fclose(state.log) != 0 || unwritten) {
      fprintf(stderr, "uqksql: the statement log %s could not be written: %s\n", state.logName,
              strerror(unwritten ? reason : errno));
      failed = 1;
    }
    state.log = NULL;
  }
  if (failed) {
    fflush(NULL);
    _exit(UQKRTS_RUN_ENDED_BY_ERROR);
  }
}

static struct Cursor* cursorNamed(const char* name, int make) {
  for (size_t i = 0; i < state.cursorCount; ++i)
    if (strcmp(state.cursors[i].name, name) == 0) return &state.cursors[i];
  if (!make || state.cursorCount >= MOST_CURSORS) return NULL;
  struct Cursor* c = &state.cursors[state.cursorCount++];
  memset(c, 0, sizeof *c);
  snprintf(c->name, sizeof c->name, "%s", name);
  return c;
}

static struct Prepared* preparedNamed(const char* name, int make) {
  for (size_t i = 0; i < state.preparedCount; ++i)
    if (strcmp(state.prepared[i].name, name) == 0) return &state.prepared[i];
  if (!make || state.preparedCount >= MOST_PREPARED) return NULL;
  struct Prepared* p = &state.prepared[state.preparedCount++];
  memset(p, 0, sizeof *p);
  snprintf(p->name, sizeof p->name, "%s", name);
  return p;
}

/* Gives the "?" of a dynamic statement the host variables of its USING
   list, in order; 0 when their numbers differ (the code is set). */
static int giveUsing(struct Tokens* ts, int from, int to, const struct Binding* using, int count) {
  int k = 0;
  for (int i = from; i < to; ++i)
    if (ts->t[i].kind == T_PARAM && ts->t[i].bind.value == 0) {
      if (k >= count) {
        setCode(C_USING_COUNT, "the statement has more parameter markers than the USING list has host variables");
        return 0;
      }
      ts->t[i].bind = using[k++];
    }
  if (k != count) {
    setCode(C_USING_COUNT, "the USING list has more host variables than the statement has parameter markers");
    return 0;
  }
  return 1;
}

/* The statements prepared so far, by their text: a program runs the same
   few statements over and over (a positioned UPDATE binds its row's id), so
   each is prepared once. A statement is reset after each use, so that it
   holds no lock between calls. */
static unsigned textHash(const char* s) {
  unsigned h = 2166136261u;
  for (; *s; ++s) h = (h ^ (unsigned char)*s) * 16777619u;
  return h;
}

static void release(sqlite3_stmt* stmt) {
  if (!stmt) return;
  sqlite3_reset(stmt);
  sqlite3_clear_bindings(stmt);
}

static void closeStatements(void) {
  for (size_t i = 0; i < MOST_CACHED; ++i) {
    sqlite3_finalize(state.cache[i].stmt);
    free(state.cache[i].sql);
    state.cache[i].stmt = NULL, state.cache[i].sql = NULL;
  }
  state.cacheNext = 0;
}

/* The statement of the SQL text `sql` (taken over), prepared once; NULL
   when SQLite refuses it (the code is set) or when text follows its end
   (the run ends naming it). */
static sqlite3_stmt* statementOf(const struct Tokens* ts, char* sql, size_t* slot) {
  const unsigned hash = textHash(sql);
  for (size_t i = 0; i < MOST_CACHED; ++i)
    if (state.cache[i].stmt && state.cache[i].hash == hash && strcmp(state.cache[i].sql, sql) == 0) {
      free(sql);
      *slot = i;
      return state.cache[i].stmt;
    }
  sqlite3_stmt* stmt = NULL;
  const char* tail = NULL;
  const int rc = sqlite3_prepare_v2(state.db, sql, -1, &stmt, &tail);
  if (rc != SQLITE_OK) {
    sqliteError(rc);
    free(sql);
    return NULL;
  }
  while (tail && asciiSpace((unsigned char)*tail)) ++tail;
  if (!stmt || (tail && *tail)) {
    /* SQLite would run the text before a ";" alone and drop the rest (a
       WHERE clause after a table name that holds a ";"). */
    sqlite3_finalize(stmt);
    free(sql);
    unserved(ts, stmt ? "text follows the end of the statement" : "the statement is empty");
    return NULL;
  }
  *slot = state.cacheNext;
  struct Cached* c = &state.cache[state.cacheNext];
  state.cacheNext = (state.cacheNext + 1) % MOST_CACHED;
  sqlite3_finalize(c->stmt);
  free(c->sql);
  c->sql = sql, c->stmt = stmt, c->hash = hash, c->generation = ++state.generations;
  return stmt;
}

/* Prepares tokens [from, to) and binds their host variables. A plan finds
   their statement (and the text they make) again without making it. */
static sqlite3_stmt* prepareBound(const struct Tokens* ts, int from, int to, struct Plan* plan) {
  sqlite3_stmt* stmt = NULL;
  if (plan && state.cache[plan->slot].stmt && state.cache[plan->slot].generation == plan->generation) {
    if (state.log) fprintf(state.log, "  as %s\n", state.cache[plan->slot].sql);
    stmt = state.cache[plan->slot].stmt;
  } else {
    char* sql = joined(ts, from, to);
    if (!sql) {
      setCode(C_FAILED, "out of memory");
      return NULL;
    }
    if (state.log) fprintf(state.log, "  as %s\n", sql);
    size_t slot = 0;
    stmt = statementOf(ts, sql, &slot);
    if (!stmt) return NULL;
    if (plan) plan->slot = slot, plan->generation = state.cache[slot].generation;
  }
  int at = 0;
  for (int i = from; i < to; ++i)
    if (ts->t[i].kind == T_PARAM && !bindOne(ts, stmt, ++at, ts->t[i].bind)) {
      release(stmt);
      return NULL;
    }
  return stmt;
}

/* The host variables [from, to) of an INTO or USING list. */
static int bindings(const struct Tokens* ts, int from, int to, struct Binding* out) {
  int n = 0;
  for (int i = from; i < to && n < MOST_BINDINGS; ++i)
    if (ts->t[i].kind == T_PARAM) out[n++] = ts->t[i].bind;
  return n;
}

/* Drops the clauses SQLite lacks from the end of a SELECT's tokens [from,
   *to): FOR UPDATE [OF columns], FOR READ ONLY, FOR FETCH ONLY, WITH UR, CS,
   RS or RR, OPTIMIZE FOR n ROWS; FETCH FIRST n ROWS ONLY becomes LIMIT n. */
static void hostClauses(struct Tokens* ts, int from, int* to, struct Cursor* c) {
  for (int changed = 1; changed;) {
    changed = 0;
    const int forAt = findTop(ts, from, *to, "FOR");
    if (forAt >= 0 && is(ts, forAt + 1, "UPDATE")) {
      if (c) {
        c->forUpdate = 1;
        c->updatable[0] = '\0';
        if (is(ts, forAt + 2, "OF"))
          for (int i = forAt + 3; i < *to; ++i)
            if (ts->t[i].kind == T_WORD || ts->t[i].kind == T_NAME) {
              const size_t len = strlen(c->updatable);
              snprintf(c->updatable + len, sizeof c->updatable - len, "%s%s ", len ? "" : " ", ts->t[i].text);
            }
      }
      *to = forAt, changed = 1;
    } else if (forAt >= 0 && (is(ts, forAt + 1, "READ") || is(ts, forAt + 1, "FETCH")) && is(ts, forAt + 2, "ONLY")) {
      memmove(&ts->t[forAt], &ts->t[forAt + 3], sizeof ts->t[0] * (size_t)(ts->n - forAt - 3));
      ts->n -= 3, *to -= 3, changed = 1;
    }
    const int withAt = findTop(ts, from, *to, "WITH");
    if (withAt >= 0 && withAt + 2 == *to &&
        (is(ts, withAt + 1, "UR") || is(ts, withAt + 1, "CS") || is(ts, withAt + 1, "RS") || is(ts, withAt + 1, "RR")))
      *to = withAt, changed = 1;
    const int optimize = findTop(ts, from, *to, "OPTIMIZE");
    if (optimize >= 0) *to = optimize, changed = 1;
    const int fetch = findTop(ts, from, *to, "FETCH");
    if (fetch >= 0 && is(ts, fetch + 1, "FIRST") && fetch + 5 <= *to && is(ts, fetch + 4, "ONLY")) {
      ts->t[fetch].kind = T_WORD, strcpy(ts->t[fetch].text, "LIMIT");
      ts->t[fetch + 1] = ts->t[fetch + 2];
      memmove(&ts->t[fetch + 2], &ts->t[fetch + 5], sizeof ts->t[0] * (size_t)(ts->n - fetch - 5));
      ts->n -= 3, *to -= 3, changed = 1;
    }
  }
}

/* Puts `k` tokens before token `at`; 0 when there is no room. */
static int insertTokens(struct Tokens* ts, int at, const struct Token* add, int k) {
  if (ts->n + k > MOST_TOKENS) return 0;
  memmove(&ts->t[at + k], &ts->t[at], sizeof ts->t[0] * (size_t)(ts->n - at));
  memcpy(&ts->t[at], add, sizeof *add * (size_t)k);
  ts->n += k;
  return 1;
}

/* A cursor of one table reads each row's rowid too (the first column), so
   that a positioned statement finds the row again: the table and its label
   are those of the FROM clause, when it names one table and the SELECT
   neither groups nor drops duplicates. Answers the tokens' new end. */
static int withRowid(struct Tokens* ts, int from, int to, struct Cursor* c) {
  c->table[0] = '\0';
  if (!is(ts, from, "SELECT") || is(ts, from + 1, "DISTINCT") || findTop(ts, from, to, "GROUP") >= 0 ||
      findTop(ts, from, to, "UNION") >= 0)
    return to;
  const int fromAt = findTop(ts, from, to, "FROM");
  if (fromAt < 0) return to;
  int end = fromAt + 1;
  while (end < to && !is(ts, end, "WHERE") && !is(ts, end, "ORDER") && !is(ts, end, "LIMIT") && !is(ts, end, "HAVING"))
    ++end;
  /* [schema .] table [[AS] label] */
  int table = fromAt + 1;
  if (is(ts, table + 1, ".")) table += 2;
  if (table >= end || end - table > 3 || findTop(ts, fromAt + 1, end, ",") >= 0) return to;
  for (int i = table; i < end; ++i)
    if (ts->t[i].kind != T_WORD && ts->t[i].kind != T_NAME) return to;
  struct Token add[4];
  memset(add, 0, sizeof add);
  add[0] = ts->t[end - 1];
  add[1].kind = T_PUNCT, strcpy(add[1].text, ".");
  add[2].kind = T_WORD, strcpy(add[2].text, "ROWID");
  add[3].kind = T_PUNCT, strcpy(add[3].text, ",");
  if (!insertTokens(ts, from + 1, add, 4)) return to;
  snprintf(c->table, sizeof c->table, "%s", ts->t[table + 4].text);
  return to + 4;
}

/* OPEN cursor [USING ...] DECLARE cursor CURSOR [WITH HOLD] FOR select|statement. */
static void openCursor(struct Tokens* ts) {
  if (ts->n < 2) { setCode(C_SYNTAX, "OPEN names no cursor"); return; }
  const int declare = findTop(ts, 2, ts->n, "DECLARE");
  struct Cursor* c = cursorNamed(ts->t[1].text, declare >= 0);
  if (!c || declare < 0) { setCode(C_NO_CURSOR, "cursor %s is not declared", ts->t[1].text); return; }
  if (c->open) { setCode(C_CURSOR_OPEN, "cursor %s is open already", c->name); return; }
  struct Binding using[MOST_BINDINGS];
  const int usingCount = is(ts, 2, "USING") ? bindings(ts, 3, declare, using) : 0;
  int at = declare + 3;
  c->hold = 0;
  if (is(ts, at, "WITH") && is(ts, at + 1, "HOLD")) c->hold = 1, at += 2;
  if (!is(ts, at, "FOR")) { setCode(C_SYNTAX, "the declaration of cursor %s has no FOR", c->name); return; }
  ++at;
  static struct Tokens dyn;
  struct Tokens* sel = ts;
  int from = at, to = ts->n;
  if (to - from == 1 && ts->t[from].kind == T_WORD && !is(ts, from, "SELECT")) {
    struct Prepared* p = preparedNamed(ts->t[from].text, 0);
    if (!p || !p->text) { setCode(C_NOT_PREPARED, "statement %s of cursor %s is not prepared", ts->t[from].text, c->name); return; }
    if (!tokenize(p->text, strlen(p->text), &dyn)) { setCode(C_SYNTAX, "statement %s does not end", p->name); return; }
    sel = &dyn, from = 0, to = dyn.n;
    if (!giveUsing(sel, from, to, using, usingCount)) return;
  } else if (usingCount) {
    setCode(C_USING_COUNT, "cursor %s has a USING list and no prepared statement", c->name);
    return;
  }
  c->forUpdate = 0, c->updatable[0] = '\0';
  hostClauses(sel, from, &to, c);
  to = withRowid(sel, from, to, c);
  sqlite3_stmt* stmt = prepareBound(sel, from, to, NULL);
  if (!stmt) return;
  const int rowid = c->table[0] != '\0';
  c->columns = sqlite3_column_count(stmt);
  int room = 0, rc;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    if (c->rows == room) {
      room = room ? room * 2 : 16;
      sqlite3_value** values = realloc(c->values, sizeof *values * (size_t)room * (size_t)c->columns);
      sqlite3_int64* rowids = realloc(c->rowids, sizeof *rowids * (size_t)room);
      if (values) c->values = values;
      if (rowids) c->rowids = rowids;
      if (!values || !rowids) { freeRows(c); release(stmt); setCode(C_FAILED, "out of memory"); return; }
    }
    /* The rowid a cursor of one table reads first is kept apart: no FETCH
       reads it as a value. */
    for (int k = 0; k < c->columns; ++k)
      c->values[c->rows * c->columns + k] = rowid && k == 0 ? NULL : sqlite3_value_dup(sqlite3_column_value(stmt, k));
    c->rowids[c->rows] = rowid ? sqlite3_column_int64(stmt, 0) : 0;
    ++c->rows;
  }
  if (rc != SQLITE_DONE) { sqliteError(rc); freeRows(c); release(stmt); return; }
  release(stmt);
  if (!rowid) free(c->rowids), c->rowids = NULL;
  c->open = 1, c->at = 0;
}

static void fetchCursor(struct Tokens* ts) {
  struct Cursor* c = ts->n > 1 ? cursorNamed(ts->t[1].text, 0) : NULL;
  if (!c || !c->open) { setCode(C_CURSOR_NOT_OPEN, "cursor %s is not open", ts->n > 1 ? ts->t[1].text : ""); return; }
  if (c->at >= c->rows) { c->at = c->rows + 1; setCode(C_NOT_FOUND, NULL); return; }
  ++c->at;
  struct Binding into[MOST_BINDINGS];
  const int n = bindings(ts, 2, ts->n, into);
  const int first = c->rowids ? 1 : 0;
  if (n < c->columns - first) warn(3);
  for (int k = 0; k < n && first + k < c->columns; ++k)
    if (!fillOne(c->values[(c->at - 1) * c->columns + first + k], into[k])) return;
}

static void closeCursor(struct Tokens* ts) {
  struct Cursor* c = ts->n > 1 ? cursorNamed(ts->t[1].text, 0) : NULL;
  if (!c || !c->open) { setCode(C_CURSOR_NOT_OPEN, "cursor %s is not open", ts->n > 1 ? ts->t[1].text : ""); return; }
  freeRows(c);
}

/* Runs an INSERT, UPDATE or DELETE, searched or positioned (WHERE CURRENT
   OF cursor), of the tokens [0, n). */
static void change(struct Tokens* ts, struct Plan* plan) {
  const int where = findTop(ts, 0, ts->n, "WHERE");
  sqlite3_int64 rowid = 0;
  int positioned = 0;
  if (where >= 0 && is(ts, where + 1, "CURRENT") && is(ts, where + 2, "OF") && where + 4 == ts->n) {
    struct Cursor* c = cursorNamed(ts->t[where + 3].text, 0);
    if (!c || !c->open) { setCode(C_CURSOR_NOT_OPEN, "cursor %s is not open", ts->t[where + 3].text); return; }
    if (c->at < 1 || c->at > c->rows) { setCode(C_NO_CURRENT_ROW, "cursor %s is on no row", c->name); return; }
    if (!c->rowids) { setCode(C_NOT_UPDATABLE, "cursor %s reads no single table", c->name); return; }
    if (is(ts, 0, "UPDATE") && c->forUpdate && c->updatable[0]) {
      /* Each column SET must be one the cursor's FOR UPDATE OF names. */
      const int set = findTop(ts, 0, where, "SET");
      for (int i = set + 1; set >= 0 && i < where; ++i) {
        if (!(i == set + 1 || is(ts, i - 1, ","))) continue;
        int col = i;
        while (is(ts, col + 1, ".")) col += 2;
        char key[sizeof ts->t[col].text + 2];
        const size_t len = strlen(ts->t[col].text);
        key[0] = ' ', memcpy(key + 1, ts->t[col].text, len), key[len + 1] = ' ', key[len + 2] = '\0';
        if (!strstr(c->updatable, key)) {
          setCode(C_NOT_FOR_UPDATE, "column %s is not in the FOR UPDATE OF list of cursor %s", ts->t[col].text, c->name);
          return;
        }
        int depth = 0;
        for (; i < where && !(depth == 0 && is(ts, i + 1, ",")); ++i) depth += is(ts, i, "(") - is(ts, i, ")");
      }
    }
    rowid = c->rowids[c->at - 1];
    positioned = 1;
    ts->t[where + 1].kind = T_WORD, strcpy(ts->t[where + 1].text, "ROWID");
    ts->t[where + 2].kind = T_PUNCT, strcpy(ts->t[where + 2].text, "=");
    ts->t[where + 3].kind = T_PARAM, strcpy(ts->t[where + 3].text, "?");
    ts->t[where + 3].bind = (struct Binding){ROWID_PARAMETER, 0};
    state.positionedRowid = rowid;
  }
  sqlite3_stmt* stmt = prepareBound(ts, 0, ts->n, plan);
  if (!stmt) return;
  const int rc = sqlite3_step(stmt);
  if (rc != SQLITE_DONE && rc != SQLITE_ROW) {
    sqliteError(rc);
    release(stmt);
    return;
  }
  release(stmt);
  const int changed = sqlite3_changes(state.db);
  put32(sqlca() + CA_ERRD + 8, changed);
  if (changed == 0 && !is(ts, 0, "INSERT")) {
    if (positioned) setCode(C_NO_CURRENT_ROW, "the row of the cursor is gone");
    else setCode(C_NOT_FOUND, NULL);
  }
}

/* SELECT columns INTO host-variables FROM ...: one row at most. */
static void singleton(struct Tokens* ts) {
  const int into = findTop(ts, 0, ts->n, "INTO");
  const int from = into >= 0 ? findTop(ts, into, ts->n, "FROM") : -1;
  if (into < 0 || from < 0) { setCode(C_UNSERVED, "a SELECT without INTO is served only by a cursor"); return; }
  struct Binding out[MOST_BINDINGS];
  const int n = bindings(ts, into + 1, from, out);
  memmove(&ts->t[into], &ts->t[from], sizeof ts->t[0] * (size_t)(ts->n - from));
  ts->n -= from - into;
  int to = ts->n;
  hostClauses(ts, 0, &to, NULL);
  sqlite3_stmt* stmt = prepareBound(ts, 0, to, NULL);
  if (!stmt) return;
  int rc = sqlite3_step(stmt);
  if (rc == SQLITE_DONE) setCode(C_NOT_FOUND, NULL);
  else if (rc != SQLITE_ROW) sqliteError(rc);
  else {
    const int columns = sqlite3_column_count(stmt);
    sqlite3_value* values[MOST_BINDINGS];
    for (int k = 0; k < columns && k < MOST_BINDINGS; ++k) values[k] = sqlite3_value_dup(sqlite3_column_value(stmt, k));
    rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) setCode(C_SEVERAL_ROWS, "the SELECT INTO finds more than one row");
    else if (rc != SQLITE_DONE) sqliteError(rc);
    else {
      if (n < columns) warn(3);
      for (int k = 0; k < n && k < columns; ++k)
        if (!fillOne(values[k], out[k])) break;
    }
    for (int k = 0; k < columns && k < MOST_BINDINGS; ++k) sqlite3_value_free(values[k]);
  }
  release(stmt);
}

/* The characters of a statement held in a host variable: a varying-length
   group or fixed characters. */
static char* statementText(int parameter) {
  cob_field* f = param(parameter);
  if (!f) return NULL;
  const unsigned char* data = f->data;
  size_t n = f->size;
  if (isVarying(f)) {
    const int length = get16(f->data);
    if (length < 0 || (size_t)length > f->size - 2) return NULL;
    data = f->data + 2, n = (size_t)length;
  }
  char* text = malloc(n + 1);
  if (!text) return NULL;
  memcpy(text, data, n);
  text[n] = '\0';
  return text;
}

static void run(struct Tokens* ts, int depth);

/* EXECUTE statement [USING ...] and EXECUTE IMMEDIATE host-variable. */
static void execute(struct Tokens* ts, int depth) {
  char* text = NULL;
  struct Binding using[MOST_BINDINGS];
  int usingCount = 0;
  if (is(ts, 1, "IMMEDIATE")) {
    text = ts->n > 2 && ts->t[2].kind == T_PARAM ? statementText(ts->t[2].bind.value) : NULL;
    if (!text) { setCode(C_BAD_LENGTH, "EXECUTE IMMEDIATE names no statement text"); return; }
  } else {
    struct Prepared* p = ts->n > 1 ? preparedNamed(ts->t[1].text, 0) : NULL;
    if (!p || !p->text) { setCode(C_NOT_PREPARED, "statement %s is not prepared", ts->n > 1 ? ts->t[1].text : ""); return; }
    if (is(ts, 2, "USING")) usingCount = bindings(ts, 3, ts->n, using);
    text = strdup(p->text);
  }
  static struct Tokens inner[2];
  struct Tokens* its = &inner[depth & 1];
  if (!text || !tokenize(text, strlen(text), its)) {
    setCode(C_SYNTAX, "the statement %s does not end", text ? text : "");
  } else if (is(its, 0, "SELECT") && findTop(its, 0, its->n, "INTO") < 0) {
    setCode(C_NOT_PREPARED, "a prepared SELECT runs through a cursor, not EXECUTE");
  } else if (giveUsing(its, 0, its->n, using, usingCount)) {
    if (state.log) fprintf(state.log, "  runs %s\n", text);
    run(its, depth + 1);
  }
  free(text);
}

static void prepare(struct Tokens* ts) {
  if (ts->n < 4 || !is(ts, 2, "FROM") || ts->t[3].kind != T_PARAM) { setCode(C_SYNTAX, "PREPARE needs a name and FROM a host variable"); return; }
  struct Prepared* p = preparedNamed(ts->t[1].text, 1);
  if (!p) { setCode(C_FAILED, "no room for another prepared statement"); return; }
  char* text = statementText(ts->t[3].bind.value);
  if (!text) { setCode(C_BAD_LENGTH, "the statement text of %s has a length outside its item", p->name); return; }
  free(p->text);
  p->text = text;
  struct Tokens* check = malloc(sizeof *check);
  if (check && !tokenize(text, strlen(text), check)) setCode(C_SYNTAX, "the statement %s does not end", text);
  free(check);
}

/* The tables the statement names, among the database's. */
static int namedTables(const struct Tokens* ts, const struct Table** out, int most) {
  int n = 0;
  for (int i = 0; i < ts->n && n < most; ++i) {
    if (ts->t[i].kind != T_WORD && ts->t[i].kind != T_NAME) continue;
    const struct Table* t = tableNamed(ts->t[i].text);
    int known = 0;
    for (int k = 0; k < n; ++k) known |= out[k] == t;
    if (t && !known) out[n++] = t;
  }
  return n;
}

/* The column token `i` names in the tables `tables`: NULL when it names
   none or columns of two kinds. */
static const struct Column* columnNamed(const struct Tokens* ts, int i, const struct Table* const* tables, int n) {
  if (ts->t[i].kind != T_WORD && ts->t[i].kind != T_NAME) return NULL;
  char name[128];
  snprintf(name, sizeof name, "%s", ts->t[i].text);
  if (ts->t[i].kind == T_NAME) {
    const size_t len = strlen(name);
    if (len < 2) return NULL;
    memmove(name, name + 1, len - 2);
    name[len - 2] = '\0';
  }
  const struct Column* found = NULL;
  for (int k = 0; k < n; ++k) {
    const struct Column* c = columnOf(tables[k], name);
    if (!c) continue;
    if (found && found->decimal != c->decimal) return NULL;
    found = c;
  }
  return found;
}

/* The host database refuses a null in a key column; SQLite takes one (and
   makes up a whole key for it): an INSERT's VALUES or an UPDATE's SET that
   gives a key column NULL, or a host variable whose indicator says null,
   answers as a null in a NOT NULL column. 1 when it does (the code set). */
/* The columns an INSERT's VALUES or an UPDATE's SET gives values, of the
   one table the statement names: the token of each column (-1 - n for the
   n-th column of an INSERT that lists none) and its value's tokens [vals,
   valEnds). `whole` when they are all the statement stores: an INSERT of
   one row of as many values as columns, an UPDATE of column = value
   items alone. */
struct Pairs {
  const struct Table* tables[1];
  int cols[MOST_BINDINGS], vals[MOST_BINDINGS], valEnds[MOST_BINDINGS];
  int count;
  int whole;
};

static int valuePairs(const struct Tokens* ts, struct Pairs* out) {
  const struct Table* tables[16];
  const int n = namedTables(ts, tables, 16);
  if (n != 1) return 0;
  out->tables[0] = tables[0], out->whole = 0;
  int* cols = out->cols;
  int* vals = out->vals;
  int* valEnds = out->valEnds;
  int pairs = 0;
  if (is(ts, 0, "INSERT")) {
    const int values = findTop(ts, 0, ts->n, "VALUES");
    if (values < 0 || !is(ts, values + 1, "(")) return 0;
    int open = -1;
    for (int i = 0; i < values; ++i)
      if (is(ts, i, "(")) { open = i; break; }
    int k = 0, at = values + 2, depth = 0, start = at;
    for (int i = open + 1; open >= 0 && i < values && k < MOST_BINDINGS; ++i)
      if (ts->t[i].kind == T_WORD || ts->t[i].kind == T_NAME) cols[k++] = i;
    if (open < 0)
      for (int c = 0; c < tables[0]->count && c < MOST_BINDINGS; ++c) cols[k++] = -1 - c;
    for (; at < ts->n && pairs < k; ++at) {
      depth += is(ts, at, "(") - is(ts, at, ")");
      if ((depth == 0 && is(ts, at, ",")) || depth < 0) {
        vals[pairs] = start, valEnds[pairs] = at, ++pairs, start = at + 1;
        if (depth < 0) break;
      }
    }
    out->whole = k > 0 && pairs == k && at == ts->n - 1 && depth < 0;
  } else if (is(ts, 0, "UPDATE")) {
    const int set = findTop(ts, 0, ts->n, "SET");
    int where = findTop(ts, 0, ts->n, "WHERE");
    if (set < 0) return 0;
    if (where < 0) where = ts->n;
    int depth = 0, start = set + 1, items = 0;
    for (int at = set + 1; at <= where && pairs < MOST_BINDINGS; ++at) {
      if (at < where) depth += is(ts, at, "(") - is(ts, at, ")");
      if (at == where || (depth == 0 && is(ts, at, ","))) {
        int col = start;
        while (is(ts, col + 1, ".")) col += 2;
        if (is(ts, col + 1, "=")) cols[pairs] = col, vals[pairs] = col + 2, valEnds[pairs] = at, ++pairs;
        start = at + 1, ++items;
      }
    }
    out->whole = items == pairs && depth == 0;
  } else {
    return 0;
  }
  out->count = pairs;
  return 1;
}

/* The column of pair `p`; NULL when it names none of the table's. */
static const struct Column* pairColumn(const struct Tokens* ts, const struct Pairs* pairs, int p) {
  const int col = pairs->cols[p];
  return col >= 0 ? columnNamed(ts, col, pairs->tables, 1) : &pairs->tables[0]->columns[-1 - col];
}

/* Keeps the `count` checks at `items`, `size` bytes each, in `kept` (none:
   there is no plan); with no memory for them they are worked out again the
   next time. */
static void keepChecks(struct Kept* kept, const void* items, int count, size_t size) {
  if (!kept || (count > 0 && !(kept->items = copied(items, size * (size_t)count)))) return;
  kept->count = count, kept->known = 1;
}

static int nullChecks(const struct Tokens* ts, struct NullCheck* out) {
  struct Pairs pairs;
  if (!valuePairs(ts, &pairs)) return 0;
  const int* vals = pairs.vals;
  const int* valEnds = pairs.valEnds;
  const struct Table* const* tables = pairs.tables;
  int checks = 0;
  for (int p = 0; p < pairs.count; ++p) {
    const struct Column* c = pairColumn(ts, &pairs, p);
    if (!c || !c->key || valEnds[p] - vals[p] != 1) continue;
    const struct Token* v = &ts->t[vals[p]];
    int indicator = -1;
    if (v->kind == T_PARAM && v->bind.value > 0 && v->bind.indicator > 0) indicator = v->bind.indicator;
    else if (is(ts, vals[p], "NULL")) indicator = 0;
    if (indicator >= 0) out[checks++] = (struct NullCheck){indicator, tables[0], c};
  }
  return checks;
}

static int nullKey(const struct Tokens* ts, struct Plan* plan) {
  struct NullCheck mine[MOST_BINDINGS];
  const struct NullCheck* checks = mine;
  int n;
  if (plan && plan->nulls.known) checks = plan->nulls.items, n = plan->nulls.count;
  else n = nullChecks(ts, mine), keepChecks(plan ? &plan->nulls : NULL, mine, n, sizeof *mine);
  for (int k = 0; k < n; ++k) {
    int isNull = checks[k].indicator == 0;
    if (!isNull) {
      cob_field* ind = param(checks[k].indicator);
      isNull = ind && cob_get_int(ind) < 0;
    }
    if (isNull) {
      setCode(C_NOT_NULL, "NOT NULL constraint failed: %s.%s (a null in a key column)", checks[k].table->name,
              checks[k].column->name);
      return 1;
    }
  }
  return 0;
}

/* The host variables whose items must hold no more decimals than their
   columns for the INSERT or UPDATE `ts` to store no value with more
   decimals than its column: those it gives each decimal column with a
   scale, when it gives each one a host variable or NULL. -1 when it may
   store one whatever they hold: it computes a value for one, or leaves one
   to its default (an INSERT), or sets one and not all (an UPDATE, whose
   trigger reads them all), or is of a form the pairs do not show whole. */
static int scaleChecks(const struct Tokens* ts, struct ScaleCheck* out) {
  struct Pairs pairs;
  if (!valuePairs(ts, &pairs) || !pairs.whole) return -1;
  const struct Column* given[MOST_BINDINGS];
  int n = 0, scaled = 0;
  for (int p = 0; p < pairs.count; ++p) {
    const struct Column* c = given[p] = pairColumn(ts, &pairs, p);
    if (!c) return -1;
    if (!c->decimal || c->scale < 0) continue;
    ++scaled;
    const struct Token* v = &ts->t[pairs.vals[p]];
    if (pairs.valEnds[p] - pairs.vals[p] != 1) return -1;
    if (v->kind == T_PARAM && v->bind.value > 0) out[n++] = (struct ScaleCheck){v->bind.value, c->scale};
    else if (!is(ts, pairs.vals[p], "NULL")) return -1;
  }
  const int insert = is(ts, 0, "INSERT");
  if (!insert && scaled == 0) return n; /* the trigger of an UPDATE fires for its columns alone */
  const struct Table* t = pairs.tables[0];
  for (int k = 0; k < t->count; ++k) {
    const struct Column* c = &t->columns[k];
    if (!c->decimal || c->scale < 0) continue;
    int set = 0;
    for (int p = 0; p < pairs.count && !set; ++p) set = given[p] == c;
    if (!set && (!insert || c->hasDefault)) return -1;
  }
  return n;
}

/* Makes the triggers that keep the scales before an INSERT or UPDATE that
   may store a value with more decimals than its column: one whose host
   variables may hold more decimals than their columns (or are no numbers
   of display, binary or packed items, whose text SQLite reads as any
   number), or one whose values the pairs do not show. */
static void keepScalesFor(const struct Tokens* ts, struct Plan* plan) {
  if (state.scalesKept || !state.scalesNeeded) return;
  struct ScaleCheck mine[MOST_BINDINGS];
  const struct ScaleCheck* checks = mine;
  int n;
  if (plan && plan->scales.known) checks = plan->scales.items, n = plan->scales.count;
  else n = scaleChecks(ts, mine), keepChecks(plan ? &plan->scales : NULL, mine, n, sizeof *mine);
  for (int k = 0; k < n; ++k) {
    /* A host variable the call does not pass is left to the binding to
       name. */
    cob_field* f = checks[k].value + 2 <= cob_get_num_params() ? param(checks[k].value) : NULL;
    const int type = f ? COB_FIELD_TYPE(f) : 0;
    if (!f || (type != COB_TYPE_NUMERIC_DISPLAY && type != COB_TYPE_NUMERIC_BINARY && type != COB_TYPE_NUMERIC_PACKED) ||
        COB_FIELD_SCALE(f) < 0 || COB_FIELD_SCALE(f) > checks[k].scale) {
      n = -1;
      break;
    }
  }
  if (n < 0) keepScales();
}

/* ----------------------------------------------------------------------
   Decimal arithmetic
   ---------------------------------------------------------------------- */

/* SQLite computes with 64-bit integers and binary reals, whatever the
   columns' types: 1.00 / 3 * 3 would come to 1 where the host database,
   computing with decimals, gets 0.999... and stores 0.99. So each
   arithmetic expression of a statement with a decimal operand (a decimal
   column, a literal with a point, a host variable with decimals) is handed
   whole to the function uqksql_decimal, which computes it as the host
   database does: each operation's result has the precision and scale its
   operands' give, and digits past that scale are cut.

     a + b, a - b: scale max(s1, s2), precision min(31, max(p1 - s1, p2 - s2) + max(s1, s2) + 1)
     a * b:        scale min(31, s1 + s2), precision min(31, p1 + p2)
     a / b:        scale 31 - p1 + s1 - s2, precision 31

   A whole operand is a decimal of no scale (an integer column or literal
   of 10 digits, of 19 when it needs more). A result with more whole digits
   than its precision leaves, or a division by zero, is an overflow
   (SQLCODE -802). The expression's value is cut to the scale of the column
   it is stored in; fetched into a host variable, it is given as its digits;
   anywhere else (compared, say) it is given as a number SQLite keeps
   exactly, and a value of more than 15 digits ends the run naming the
   statement rather than be compared changed. */

enum { DECIMAL_DIGITS = 31, MOST_SHAPES = 1024, MOST_STACK = 64 };
/* How uqksql_decimal gives its value: cut to a column's scale (0 and up),
   or as these. */
enum { TO_HOST = -1, TO_COMPARE = -2 };

struct Decimal {
  __int128 v; /* the value times 10 to the scale */
  int p, s;
};

/* The shapes of the expressions handed to uqksql_decimal, by number: its
   first argument. Each is a list of words in postfix order: "aP,S" the next
   argument, of precision P and scale S; "kTEXT" a literal; "z" a null;
   "n" a negation; "+", "-", "*", "/". */
static struct Shapes {
  char* text[MOST_SHAPES];
  int count;
} shapes;

static __int128 tenTo(int n) {
  __int128 v = 1;
  while (n-- > 0) v *= 10;
  return v;
}

static int wholeDigits(__int128 v, int s) {
  if (v < 0) v = -v;
  v /= tenTo(s);
  int n = 0;
  while (v) ++n, v /= 10;
  return n;
}

/* Reads a number's text (digits, a point, an exponent) as a decimal; 0
   when it is none or has more than 31 digits. */
static int decimalOfText(const char* t, struct Decimal* d) {
  while (asciiSpace((unsigned char)*t)) ++t;
  const int negative = *t == '-';
  if (*t == '+' || *t == '-') ++t;
  __int128 v = 0;
  int digits = 0, scale = 0, any = 0, point = 0;
  for (;; ++t) {
    if (*t == '.' && !point) { point = 1; continue; }
    if (!asciiDigit((unsigned char)*t)) break;
    any = 1;
    if (v == 0 && *t == '0') { if (point) ++scale; continue; }
    if (++digits > DECIMAL_DIGITS) return 0;
    v = v * 10 + (*t - '0');
    if (point) ++scale;
  }
  if (!any) return 0;
  if (*t == 'e' || *t == 'E') {
    char* end;
    const long e = strtol(t + 1, &end, 10);
    t = end;
    if (e < -DECIMAL_DIGITS || e > DECIMAL_DIGITS) return 0;
    scale -= (int)e;
  }
  while (asciiSpace((unsigned char)*t)) ++t;
  if (*t) return 0;
  if (scale < 0) {
    if (digits - scale > DECIMAL_DIGITS) return 0;
    v *= tenTo(-scale), scale = 0;
  }
  while (scale > DECIMAL_DIGITS) v /= 10, --scale;
  d->v = negative ? -v : v, d->s = scale;
  d->p = wholeDigits(d->v, scale) + scale;
  if (d->p < 1) d->p = 1;
  return 1;
}

/* The value `d` with `s` decimals, cut (never rounded). */
static __int128 atScale(const struct Decimal* d, int s) {
  return s >= d->s ? d->v * tenTo(s - d->s) : d->v / tenTo(d->s - s);
}

static void decimalText(__int128 v, int s, char* out) {
  char digits[48];
  int n = 0;
  const int negative = v < 0;
  if (negative) v = -v;
  do digits[n++] = (char)('0' + (int)(v % 10)), v /= 10; while (v || n <= s);
  char* o = out;
  if (negative) *o++ = '-';
  for (int i = n - 1; i >= 0; --i) {
    *o++ = digits[i];
    if (i == s && s > 0) *o++ = '.';
  }
  *o = '\0';
}

/* Gives `v` (`s` decimals) as SQLite keeps a number: a whole one as an
   integer, else the real its text reads as; 0 when that would not be the
   value (more than 15 digits). */
static int exactResult(sqlite3_context* context, __int128 v, int s) {
  while (s > 0 && v % 10 == 0) v /= 10, --s;
  const __int128 most = (__int128)INT64_MAX;
  if (s == 0 && v <= most && v >= -most) {
    sqlite3_result_int64(context, (sqlite3_int64)v);
    return 1;
  }
  __int128 a = v < 0 ? -v : v;
  int digits = 0;
  while (a) ++digits, a /= 10;
  if (digits > MOST_DIRECT_DIGITS) return 0;
  char text[64];
  decimalText(v, s, text);
  sqlite3_result_double(context, strtod(text, NULL));
  return 1;
}

/* What went wrong in uqksql_decimal, for the statement's code: set by the
   function, taken by sqliteError. */
static struct {
  enum Code code;
  char why[256];
} decimalFault;

static void decimalFails(sqlite3_context* context, enum Code code, const char* format, ...) {
  va_list args;
  va_start(args, format);
  vsnprintf(decimalFault.why, sizeof decimalFault.why, format, args);
  va_end(args);
  decimalFault.code = code;
  sqlite3_result_error(context, decimalFault.why, -1);
}

static int operate(char op, const struct Decimal* a, const struct Decimal* b, struct Decimal* r) {
  if (op == '+' || op == '-') {
    r->s = a->s > b->s ? a->s : b->s;
    const int whole = (a->p - a->s > b->p - b->s ? a->p - a->s : b->p - b->s);
    r->p = whole + r->s + 1 < DECIMAL_DIGITS ? whole + r->s + 1 : DECIMAL_DIGITS;
    r->v = op == '+' ? atScale(a, r->s) + atScale(b, r->s) : atScale(a, r->s) - atScale(b, r->s);
  } else if (op == '*') {
    r->p = a->p + b->p < DECIMAL_DIGITS ? a->p + b->p : DECIMAL_DIGITS;
    r->s = a->s + b->s < DECIMAL_DIGITS ? a->s + b->s : DECIMAL_DIGITS;
    __int128 product;
    if (__builtin_mul_overflow(a->v, b->v, &product)) return 0;
    const int cut = a->s + b->s - r->s;
    r->v = product / tenTo(cut);
  } else {
    r->p = DECIMAL_DIGITS;
    r->s = DECIMAL_DIGITS - a->p + a->s - b->s;
    if (r->s < 0) return -1;
    /* The dividend has at most p1 digits, so it is scaled to 31 at most. */
    r->v = atScale(a, r->s + b->s) / b->v;
  }
  return wholeDigits(r->v, r->s) <= r->p - r->s;
}

static void decimalFunction(sqlite3_context* context, int argc, sqlite3_value** argv) {
  const int which = sqlite3_value_int(argv[0]), to = sqlite3_value_int(argv[1]);
  if (which < 0 || which >= shapes.count) {
    sqlite3_result_error(context, "Internal: no such decimal expression", -1);
    return;
  }
  struct Decimal stack[MOST_STACK];
  int nulls[MOST_STACK];
  int depth = 0, next = 2;
  const char* w = shapes.text[which];
  while (*w) {
    const char* end = strchr(w, ' ');
    if (!end) end = w + strlen(w);
    char word[128];
    snprintf(word, sizeof word, "%.*s", (int)(end - w), w);
    w = *end ? end + 1 : end;
    if (word[0] == 'a' || word[0] == 'k' || word[0] == 'z') {
      if (depth >= MOST_STACK || (word[0] == 'a' && next >= argc)) {
        sqlite3_result_error(context, "Internal: a decimal expression of another shape", -1);
        return;
      }
      struct Decimal* d = &stack[depth];
      nulls[depth] = 0;
      d->v = 0, d->s = 0, d->p = 1;
      if (word[0] == 'z') {
        nulls[depth] = 1;
      } else if (word[0] == 'k') {
        decimalOfText(word + 1, d);
        /* A whole literal is an integer, of 10 digits or of 19. */
        if (!strchr(word, '.') && d->p <= 19) d->p = d->p <= 10 ? 10 : 19;
      } else {
        sqlite3_value* v = argv[next++];
        int p = atoi(word + 1), s = atoi(strchr(word, ',') + 1);
        char text[64];
        if (sqlite3_value_type(v) == SQLITE_NULL) nulls[depth] = 1;
        else {
          if (sqlite3_value_type(v) == SQLITE_INTEGER) snprintf(text, sizeof text, "%lld", (long long)sqlite3_value_int64(v));
          else if (sqlite3_value_type(v) == SQLITE_FLOAT) snprintf(text, sizeof text, "%.15g", sqlite3_value_double(v));
          else snprintf(text, sizeof text, "%.*s", sqlite3_value_bytes(v) < 63 ? sqlite3_value_bytes(v) : 63,
                        (const char*)sqlite3_value_text(v));
          struct Decimal read;
          if (!decimalOfText(text, &read)) {
            decimalFails(context, C_BAD_NUMBER, "the value %s of a decimal operation is no number", text);
            return;
          }
          /* The operand keeps its type's scale (a value of more decimals,
             which only a database made elsewhere holds, is cut to it); a
             value of more whole digits than its type widens it. */
          d->v = atScale(&read, s), d->s = s;
          const int whole = wholeDigits(d->v, s);
          d->p = whole > p - s ? whole + s : p;
        }
      }
      ++depth;
      continue;
    }
    if (word[0] == 'n') {
      if (depth < 1) break;
      stack[depth - 1].v = -stack[depth - 1].v;
      continue;
    }
    if (depth < 2) break;
    struct Decimal* a = &stack[depth - 2];
    const struct Decimal* b = &stack[depth - 1];
    const int isNull = nulls[depth - 2] || nulls[depth - 1];
    --depth;
    if (isNull) {
      nulls[depth - 1] = 1;
      continue;
    }
    if (word[0] == '/' && b->v == 0) {
      decimalFails(context, C_DIVIDE_BY_ZERO, "a decimal division by zero");
      return;
    }
    struct Decimal r;
    const int done = operate(word[0], a, b, &r);
    if (done <= 0) {
      decimalFails(context, C_OVERFLOW,
                   done < 0 ? "a decimal division whose dividend has too many digits for any decimals (%d digits)"
                            : "the result of a decimal operation %c has more than %d whole digits",
                   done < 0 ? a->p : word[0], done < 0 ? 0 : r.p - r.s);
      return;
    }
    *a = r;
  }
  if (depth != 1) {
    sqlite3_result_error(context, "Internal: a decimal expression of another shape", -1);
    return;
  }
  if (nulls[0]) {
    sqlite3_result_null(context);
    return;
  }
  const struct Decimal* r = &stack[0];
  if (to >= 0) {
    const __int128 v = atScale(r, to);
    if (!exactResult(context, v, to)) {
      char text[64];
      decimalText(v, to, text);
      sqlite3_result_text(context, text, -1, SQLITE_TRANSIENT);
    }
    return;
  }
  if (exactResult(context, r->v, r->s)) return;
  char text[64];
  decimalText(r->v, r->s, text);
  if (to == TO_HOST) {
    sqlite3_result_text(context, text, -1, SQLITE_TRANSIENT);
    return;
  }
  decimalFails(context, C_UNSERVED, "the decimal %s, the value of an expression, has more digits than the database here compares exactly (15)", text);
}

/* The number of the shape `text`, kept once; -1 when there is no room. */
static int shapeNumber(const char* text) {
  for (int i = 0; i < shapes.count; ++i)
    if (strcmp(shapes.text[i], text) == 0) return i;
  if (shapes.count >= MOST_SHAPES || !(shapes.text[shapes.count] = strdup(text))) return -1;
  return shapes.count++;
}

/* An expression being read: its shape, its arguments' tokens, what it
   holds. */
struct Expression {
  char shape[1024];
  int args[MOST_BINDINGS][2];
  int argCount;
  int decimal;   /* a decimal operand */
  int operators; /* binary operations */
  int untyped;   /* an operation next to an operand of no type known here */
  int tooLong;
};

struct Reader {
  const struct Tokens* ts;
  const struct Table* tables[16];
  int tableCount;
};

static void addWord(struct Expression* e, const char* word) {
  const size_t len = strlen(e->shape);
  if (len + strlen(word) + 2 >= sizeof e->shape) { e->tooLong = 1; return; }
  snprintf(e->shape + len, sizeof e->shape - len, "%s%s", len ? " " : "", word);
}

static int readSum(const struct Reader* r, int i, struct Expression* e);

/* An operand from token `i`: answers the token after it, or -1 when there is
   none there this knows the type of. */
static int readOperand(const struct Reader* r, int i, struct Expression* e) {
  const struct Tokens* ts = r->ts;
  if (i >= ts->n) return -1;
  const struct Token* t = &ts->t[i];
  char word[160];
  if (is(ts, i, "+") || is(ts, i, "-")) {
    const int end = readOperand(r, i + 1, e);
    if (end >= 0 && is(ts, i, "-")) addWord(e, "n");
    return end;
  }
  if (is(ts, i, "(")) {
    const int end = readSum(r, i + 1, e);
    return end >= 0 && is(ts, end, ")") ? end + 1 : -1;
  }
  if (t->kind == T_NUMBER) {
    if (strchr(t->text, 'E') || strchr(t->text, 'e')) return -1; /* a floating-point number */
    e->decimal |= strchr(t->text, '.') != NULL;
    snprintf(word, sizeof word, "k%s", t->text);
    addWord(e, word);
    return i + 1;
  }
  if (t->kind == T_PARAM) {
    cob_field* f = t->bind.value > 0 && t->bind.value + 2 <= cob_get_num_params() ? param(t->bind.value) : NULL;
    if (!f || !COB_FIELD_IS_NUMERIC(f) || COB_FIELD_SCALE(f) < 0) return -1;
    int digits = COB_FIELD_DIGITS(f), scale = COB_FIELD_SCALE(f);
    if (scale == 0) digits = digits > 10 ? 19 : 10; /* a whole host variable reads as an integer */
    e->decimal |= scale > 0;
    snprintf(word, sizeof word, "a%d,%d", digits, scale);
  } else if (is(ts, i, "NULL")) {
    addWord(e, "z");
    return i + 1;
  } else if (t->kind == T_WORD || t->kind == T_NAME) {
    int last = i;
    while (is(ts, last + 1, ".") && last + 2 < ts->n) last += 2;
    if (is(ts, last + 1, "(")) return -1; /* a function */
    const struct Column* c = columnNamed(ts, last, r->tables, r->tableCount);
    if (!c) return -1;
    if (c->decimal && c->scale >= 0) {
      e->decimal = 1;
      snprintf(word, sizeof word, "a%d,%d", c->precision, c->scale);
    } else if (c->integer) {
      snprintf(word, sizeof word, "a%d,0", c->integer);
    } else {
      e->decimal |= c->decimal;
      return -1;
    }
    if (e->argCount >= MOST_BINDINGS) { e->tooLong = 1; return -1; }
    e->args[e->argCount][0] = i, e->args[e->argCount][1] = last + 1, ++e->argCount;
    addWord(e, word);
    return last + 1;
  } else {
    return -1;
  }
  if (e->argCount >= MOST_BINDINGS) { e->tooLong = 1; return -1; }
  e->args[e->argCount][0] = i, e->args[e->argCount][1] = i + 1, ++e->argCount;
  addWord(e, word);
  return i + 1;
}

static int readProduct(const struct Reader* r, int i, struct Expression* e) {
  int at = readOperand(r, i, e);
  while (at >= 0 && (is(r->ts, at, "*") || is(r->ts, at, "/"))) {
    const char* op = r->ts->t[at].text;
    const int end = readOperand(r, at + 1, e);
    if (end < 0) { e->untyped = 1; return at; }
    addWord(e, op), ++e->operators, at = end;
  }
  return at;
}

/* A sum of products from token `i`: the token after it, or -1 when token i
   starts no operand. An operation whose other operand is of no known type
   ends the expression before it, `untyped` set. */
static int readSum(const struct Reader* r, int i, struct Expression* e) {
  int at = readProduct(r, i, e);
  while (at >= 0 && !e->untyped && (is(r->ts, at, "+") || is(r->ts, at, "-"))) {
    const char* op = r->ts->t[at].text;
    const int end = readProduct(r, at + 1, e);
    if (end < 0) { e->untyped = 1; return at; }
    addWord(e, op), ++e->operators, at = end;
  }
  return at;
}

/* Whether token `i` ends an operand, so that a + - * / after it is an
   operation. */
static int endsOperand(const struct Reader* r, int i) {
  const struct Tokens* ts = r->ts;
  if (i < 0) return 0;
  const enum TokenKind k = ts->t[i].kind;
  if (k == T_NUMBER || k == T_PARAM || k == T_STRING || k == T_NAME || is(ts, i, ")")) return 1;
  return k == T_WORD && (columnNamed(ts, i, r->tables, r->tableCount) || is(ts, i, "NULL"));
}

static void unserved(const struct Tokens* ts, const char* why);

/* Hands each arithmetic expression with a decimal operand to
   uqksql_decimal; 0 when the statement has one this cannot (the run ends
   naming it). */
static int decimalOperands(struct Tokens* ts) {
  if (state.tableCount == 0) return 1;
  struct Reader r = {ts, {0}, 0};
  r.tableCount = namedTables(ts, r.tables, 16);
  /* Where a value goes, by the tokens of the statement as written: the
     values an INSERT or UPDATE stores in columns, and a SELECT's list. */
  struct Pairs pairs;
  const int stores = valuePairs(ts, &pairs) ? pairs.count : 0;
  int listFrom = -1, listTo = -1;
  for (int i = 0; i < ts->n && listFrom < 0; ++i)
    if (is(ts, i, "SELECT")) {
      listFrom = i + 1;
      const int into = findTop(ts, listFrom, ts->n, "INTO"), from = findTop(ts, listFrom, ts->n, "FROM");
      listTo = into >= 0 && (from < 0 || into < from) ? into : from >= 0 ? from : ts->n;
    }
  int shift = 0, untyped = 0, decimal = 0;
  for (int i = 0; i < ts->n;) {
    const int arithmetic = is(ts, i, "+") || is(ts, i, "-") || is(ts, i, "*") || is(ts, i, "/");
    if (arithmetic && endsOperand(&r, i - 1)) {
      untyped = 1; /* an operation after an operand of no known type */
      ++i;
      continue;
    }
    struct Expression e;
    memset(&e, 0, sizeof e);
    const int end = readSum(&r, i, &e);
    decimal |= e.decimal;
    untyped |= e.untyped;
    if (end < 0) { ++i; continue; }
    if (e.tooLong) { unserved(ts, "an arithmetic expression too long"); return 0; }
    if (!e.decimal || e.operators == 0) { i = end; continue; }
    /* The value's place, in the tokens as written. */
    const int from = i - shift, to = end - shift;
    int place = TO_COMPARE;
    if (from >= listFrom && to <= listTo) place = TO_HOST;
    for (int p = 0; p < stores; ++p)
      if (pairs.vals[p] == from && pairs.valEnds[p] == to) {
        const struct Column* c = pairColumn(ts, &pairs, p);
        if (c && c->decimal && c->scale >= 0) place = c->scale;
        else if (c && c->integer) place = 0;
      }
    const int number = shapeNumber(e.shape);
    if (number < 0) { unserved(ts, "more decimal expressions than this keeps"); return 0; }
    static struct Token add[MOST_BINDINGS * 3 + 8];
    int k = 0;
    memset(add, 0, sizeof add);
    add[k].kind = T_WORD, strcpy(add[k++].text, "uqksql_decimal");
    add[k].kind = T_PUNCT, strcpy(add[k++].text, "(");
    add[k].kind = T_NUMBER, snprintf(add[k++].text, sizeof add[0].text, "%d", number);
    add[k].kind = T_PUNCT, strcpy(add[k++].text, ",");
    add[k].kind = T_NUMBER, snprintf(add[k++].text, sizeof add[0].text, "%d", place);
    for (int a = 0; a < e.argCount; ++a) {
      add[k].kind = T_PUNCT, strcpy(add[k++].text, ",");
      for (int t = e.args[a][0]; t < e.args[a][1] && k < (int)(sizeof add / sizeof *add) - 1; ++t) add[k++] = ts->t[t];
    }
    add[k].kind = T_PUNCT, strcpy(add[k++].text, ")");
    if (ts->n - (end - i) + k > MOST_TOKENS) { unserved(ts, "an arithmetic expression too long"); return 0; }
    memmove(&ts->t[i + k], &ts->t[end], sizeof ts->t[0] * (size_t)(ts->n - end));
    memcpy(&ts->t[i], add, sizeof *add * (size_t)k);
    ts->n += k - (end - i);
    shift += k - (end - i);
    i += k;
  }
  if (untyped && decimal) {
    unserved(ts, "decimal arithmetic with an operand whose type is not known here (a function, a subquery, a text, "
                 "a floating-point number): SQLite would compute it with binary reals");
    return 0;
  }
  return 1;
}


/* The statement's code of what uqksql_decimal met; 0 when it met nothing. */
static int takeDecimalFault(void) {
  if (decimalFault.code == C_OK) return 0;
  const enum Code code = decimalFault.code;
  decimalFault.code = C_OK;
  if (code == C_UNSERVED && state.running) unserved(state.running, decimalFault.why);
  else setCode(code, "%s", decimalFault.why);
  return 1;
}

/* The statement this stand-in cannot serve ends the run, naming it. */
static void unserved(const struct Tokens* ts, const char* why) {
  char* text = joined(ts, 0, ts->n < 12 ? ts->n : 12);
  char message[512];
  snprintf(message, sizeof message, "the SQL statement \"%s%s\" is not served here (%s)", text ? text : "",
           ts->n > 12 ? " ..." : "", why);
  free(text);
  setCode(C_UNSERVED, "%s", message);
  uqkrtsStatementError(message);
}

/* A quick key of a call's text, from its length and some of its bytes: a
   plan of the same key is compared whole before it is taken. */
static unsigned bytesHash(const unsigned char* s, size_t n) {
  unsigned h = (unsigned)n * 2654435761u;
  const size_t at[] = {0, n / 2, n > 8 ? n - 8 : 0};
  for (size_t k = 0; k < sizeof at / sizeof *at; ++k)
    for (size_t i = at[k]; i < at[k] + 8 && i < n; ++i) h = (h ^ s[i]) * 16777619u;
  return h;
}

static void forgetPlan(struct Plan* p) {
  free(p->text);
  free(p->tokens);
  free(p->nulls.items);
  free(p->scales.items);
  memset(p, 0, sizeof *p);
}

static void forgetPlans(void) {
  for (size_t i = 0; i < MOST_PLANS; ++i) forgetPlan(&state.plans[i]);
  state.planNext = 0;
  state.plan = NULL;
}

/* The plan of the statement text of a call; NULL none yet. */
static struct Plan* planOf(const unsigned char* text, size_t size) {
  const unsigned hash = bytesHash(text, size);
  for (size_t i = 0; i < MOST_PLANS; ++i) {
    struct Plan* p = &state.plans[i];
    if (p->tokens && p->hash == hash && p->size == size && memcmp(p->text, text, size) == 0) return p;
  }
  return NULL;
}

/* Keeps the words of the call's statement as a plan; NULL when there is no
   memory for it (the call goes on without one). */
static struct Plan* keepPlan(const struct Tokens* ts) {
  if (!state.callText || ts->n <= 0) return NULL;
  struct Plan* p = &state.plans[state.planNext];
  forgetPlan(p);
  p->text = copied(state.callText, state.callSize);
  p->tokens = copied(ts->t, sizeof *ts->t * (size_t)ts->n);
  if (!p->text || !p->tokens) {
    forgetPlan(p);
    return NULL;
  }
  p->size = state.callSize, p->count = ts->n, p->hash = bytesHash(state.callText, state.callSize);
  state.planNext = (state.planNext + 1) % MOST_PLANS;
  return p;
}

static void run(struct Tokens* ts, int depth) {
  if (ts->n == 0) { setCode(C_SYNTAX, "an empty statement"); return; }
  if (depth > 2) { unserved(ts, "a prepared statement that runs another"); return; }
  const char* verb = ts->t[0].text;
  state.running = ts;
  /* A cursor's declaration takes effect when the cursor opens (the call of
     OPEN carries it). */
  if ((is(ts, 0, "DECLARE") && is(ts, 2, "CURSOR")) || is(ts, 0, "CONNECT") || is(ts, 0, "WHENEVER") || (is(ts, 0, "SET") && is(ts, 1, "CONNECTION")) ||
      ((is(ts, 0, "BEGIN") || is(ts, 0, "END")) && is(ts, 1, "DECLARE")))
    return; /* the run's one database is connected already */
  if (is(ts, 0, "COMMIT") || is(ts, 0, "ROLLBACK")) {
    char message[700];
    if (!finishWork(is(ts, 0, "COMMIT"), message, sizeof message)) setCode(C_ROLLED_BACK, "%s", message);
    return;
  }
  if (!begin()) return;
  struct Plan* plan = depth == 0 ? state.plan : NULL;
  if (!ts->analysed) {
    if (!decimalOperands(ts)) return;
    ts->analysed = 1;
    if (depth == 0) plan = keepPlan(ts);
  }
  if (strcmp(verb, "OPEN") == 0) openCursor(ts);
  else if (strcmp(verb, "FETCH") == 0) fetchCursor(ts);
  else if (strcmp(verb, "CLOSE") == 0) closeCursor(ts);
  else if (strcmp(verb, "SELECT") == 0) singleton(ts);
  else if (strcmp(verb, "INSERT") == 0 || strcmp(verb, "UPDATE") == 0 || strcmp(verb, "DELETE") == 0) {
    if (!nullKey(ts, plan)) {
      if (!is(ts, 0, "DELETE")) keepScalesFor(ts, plan);
      change(ts, plan);
    }
  }
  else if (strcmp(verb, "PREPARE") == 0) prepare(ts);
  else if (strcmp(verb, "EXECUTE") == 0) execute(ts, depth);
  else unserved(ts, "no such statement is served");
}

/* The run-time services' COMMIT and ROLLBACK reach the database here; a
   commit that fails ends the run, naming SQLite's reason, since the service
   answers the program nothing it could test. */
static void serviceTransaction(int commit) {
  char message[700];
  if (state.db && !finishWork(commit, message, sizeof message)) {
    if (state.log) fprintf(state.log, "%s\n", message);
    uqkrtsStatementError(message);
  }
}

/* UQKSQL: one embedded SQL statement. */
int UQKSQL(void) {
  static int installed;
  cob_field* ca = cob_get_param_field(1, "UQKSQL");
  cob_field* text = cob_get_param_field(2, "UQKSQL");
  if (!ca || ca->size < CA_SIZE || !text) {
    uqkrtsStatementError("an SQL call without its SQLCA and statement");
    return 0;
  }
  state.ca = ca->data;
  clearCa();
  decimalFault.code = C_OK;
  if (!installed) {
    installed = 1;
    atexit(atRunEnd);
    unsigned char install = 0;
    int (*procedure)(void) = atEndBegins;
    cob_sys_exit_proc(&install, &procedure);
    watchSignals();
    uqkrtsSqlTransactions(serviceTransaction);
  }
  if (!openDatabase()) return 0;
  logStatement((const char*)text->data, text->size);
  static struct Tokens ts;
  state.callText = text->data, state.callSize = text->size;
  state.plan = planOf(text->data, text->size);
  if (state.plan) {
    memcpy(ts.t, state.plan->tokens, sizeof *ts.t * (size_t)state.plan->count);
    ts.n = state.plan->count, ts.tooLong = 0, ts.analysed = 1;
  } else if (!tokenize((const char*)text->data, text->size, &ts)) {
    unserved(&ts, "a literal or name that does not end, or a statement too long");
    state.callText = NULL;
    return 0;
  }
  run(&ts, 0);
  state.plan = NULL, state.callText = NULL;
  if (state.log) fflush(state.log);
  return 0;
}
