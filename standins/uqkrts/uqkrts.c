/*
 * Stand-ins of the run-time services that the generated batch programs of
 * targets 4 and 7 call, so that such a program, compiled with cobc, runs here.
 * Each service does what the program needs to go on and no more. The control
 * block and the request block are laid out by the stand-in copy members of
 * the cobc check (cobccheck-copybooks: UQKRHRTS, QYWMSRBD); the file, table
 * and print blocks by the generator. The offsets below follow those layouts
 * (every COMP field big-endian, no alignment padding).
 *
 * Loaded into a cobc program with COB_PRE_LOAD=libuqkrts (tools/cobrun.sh).
 */
#include <ctype.h>
#include <fcntl.h>
#include <signal.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include <libcob.h>

#include "uqkrts_shared.h"

/* The control block QYWRTS-CONTROL-BLOCK (UQKRHRTS). */
enum {
  CB_SVCS_NUM = 0,        /* S9(4) COMP: the service asked for */
  CB_ERROR_NUM = 2,       /* S9(9) COMP: the error met */
  CB_SET = 6,             /* "Y": the runtime has initialised the block */
  CB_TERMINATE = 7,       /* "Y": the run ends */
  CB_TERMINATE_ON_ERROR = 8,
  CB_ERROR_ROUTINE = 9,   /* "Y": the process has an error routine */
  CB_PRC_NAME = 10,       /* X(32) */
  CB_PRC_OPT = 42,        /* X(8) */
  CB_PRC_OBJ = 50,        /* X(18) */
  CB_PGM_NAME = 68,       /* X(8) */
  CB_REQUEST_BLOCK = 76,
  CB_ERROR_REQUEST_BLOCK = 77,
  CB_FLD_REQUEST_BLOCK = 78,
  CB_FLD_SVCS_NUM = 79,   /* S9(4) COMP */
  CB_FLD_BYTES = 81,      /* S9(9) COMP */
  CB_CALL_LINK_TYPE = 85, /* the call being made: how */
  CB_CALL_PARM_FORM = 86, /* and with what parameters */
  CB_RSCT_PTR = 87,       /* the resources the run's cleanup calls again */
  CB_SERVICE_NUMBERS = 95 /* S9(4) COMP each, numbered from 1 in this order */
};

/* The resource table (UQKRHRSC): a count, then entries of an open flag,
   the call's parameter form and link type, and the program's name. */
enum { RSC_ENTRIES = 9, RSC_ENTRY = 11, RSC_OPEN = 0, RSC_PARM_FORM = 1, RSC_LINK_TYPE = 2, RSC_APPL_ID = 3 };
enum Service {
  SVC_FILE = 1, SVC_FILE_OPEN, SVC_FILE_CLOSE, SVC_FILE_READ, SVC_FILE_WRITE, SVC_HANDLE_XCB, SVC_GET_OPEN_FIB,
  SVC_ALLOC_RTB, SVC_LOAD_TABLE, SVC_RELS_TABLE, SVC_ROLLBACK, SVC_COMMIT, SVC_SCHEDULE, SVC_INCREMENT_SCAN_KEY,
  SVC_FREE_MAP_STORAGE, SVC_FOLD_STRING, SVC_SET_TIMER, SVC_COUNT = SVC_SET_TIMER
};
/* The SQL requests of the error routine (QYWRTS-SQL-COMMAND, X(8), and
   then S9(4) COMP each: the status the request sets, the request numbers
   of the error, the I/O trace and the error trace, the request asked for;
   then the request block). */
enum {
  CB_RUN_STATE = 186, /* "C": the program ends through QYWCLOS */
  CB_SQL_COMMAND = 188, CB_SQLERR_STATUS = CB_SQL_COMMAND + 8, CB_SQLERR = CB_SQLERR_STATUS + 2, CB_SQLIO_TRACE = CB_SQLERR + 2,
  CB_SQLERR_TRACE = CB_SQLIO_TRACE + 2, CB_SQLERR_SVCS_NUM = CB_SQLERR_TRACE + 2, CB_SQLERR_REQUEST_BLOCK = CB_SQLERR_SVCS_NUM + 2
};
enum SqlRequest { SQL_ERROR = 1, SQL_IO_TRACE, SQL_ERROR_TRACE };
/* SQLCA as the stand-in copy member lays it out. */
enum { SQLCA_CODE = 12, SQLCA_ERRML = 16, SQLCA_ERRMC = 18, SQLCA_STATE = 128 };

/* After the service numbers: the source line of the statement that asks
   for a service (S9(9) COMP). */
enum { CB_PRC_NUM = CB_SERVICE_NUMBERS + 2 * SVC_COUNT };
/* Then the pointer to the system date formats in force (QYWRTS-DOP-TABLE-PTR). */
enum { CB_DOP_TABLE_PTR = CB_PRC_NUM + 4 };
/* The data-conversion request after the pointers and names of the I/O
   routines: the table's name (X(8)), the request block the program passes
   and the direction ("L" local to remote, "R" remote to local). */
/* Among them the service numbers of the record files' requests
   (QYWRTS-TOLK-OPEN to -UPDATE, S9(4) COMP each), numbered on from the
   services above. */
enum { CB_TOLK_NUMBERS = CB_DOP_TABLE_PTR + 18 };
enum Tolk {
  TOLK_OPEN = SVC_COUNT + 1, TOLK_CLOSE, TOLK_ADD, TOLK_DELETE, TOLK_INQUIRY, TOLK_REPLACE, TOLK_SCAN, TOLK_SCANBACK,
  TOLK_UPDATE, TOLK_LAST = TOLK_UPDATE
};
enum { CB_CVT_TABLE_NAME = CB_TOLK_NUMBERS + 2 * (TOLK_LAST - SVC_COUNT) + 3, CB_CVT_REQUEST_BLOCK = CB_CVT_TABLE_NAME + 8, CB_CVT_DIRECTION };


/* A file's extended control block (QYWFILEX-f-CONTROL) and its control
   block (QYWFILE-f-CONTROL), and the blocks of a print destination
   (QYWSEQRS-, QYWSEQRSI-, QYWSEQRSX-QYWPRINT-CONTROL). */
enum {
  XCB_NAME = 8,           /* X(8): the file's name, the DD name it is assigned to */
  XCB_ACC_METH = 32,      /* "E": a serial file, read from its start; "K" an indexed one */
  XCB_RECFM = 33,         /* "F" fixed records, "V" variable */
  XCB_LRECL = 36,         /* S9(8) COMP: the record's length, the longest one's when variable */
  XCB_OPEN_STATUS = 40, XCB_LL = 56, XCB_REQUEST = 78, XCB_RC = 86, XCB_QYWDEST = 116, XCB_DDNAME = 181,
  XCB_SIZE = 544,
  /* A print file's extended block (a COBOL print file of a mapping
     services program, QYWFILEX-QYWPRINT-CONTROL) lays out its tail with
     the last line printed and without the validation bytes, so its
     request and status lie two bytes before a record file's. */
  XCB_PRINT_FILE = 'Q',   /* its access method, a serial record file's too */
  XCB_PRINT_REQUEST = 76, XCB_PRINT_RC = 84,
  FCB_STATUS = 48,        /* QYWSTA-f-RC, S9(2) */
  SRS_FIB_PTR = 52, SRS_QYWDEST = 68,
  FIB_OPEN_STATUS = 16, FIB_XCB_PTR = 22, FIB_SIZE = 48
};

/* A table's control in the program's table array (QYWLTB-CONTROL: name 8,
   pointer 8, terminal 8, task 4, row length 4, four flag bytes, the last a
   filler) and the run-time table block it points at (QYWRTB-CONTROL). */
enum {
  LTB_NAME = 0, LTB_RTBPTR = 8, LTB_SIZE = 36,
  RTB_NAME = 8, RTB_TCBPTR = 16, RTB_SIZE = 48
};

static unsigned get16(const unsigned char* p) { return (unsigned)p[0] << 8 | p[1]; }
static uint32_t get32(const unsigned char* p) {
  return (uint32_t)p[0] << 24 | (uint32_t)p[1] << 16 | (uint32_t)p[2] << 8 | p[3];
}
static void put16(unsigned char* p, unsigned v) { p[0] = (unsigned char)(v >> 8), p[1] = (unsigned char)v; }
static void* getPtr(const unsigned char* p) { void* v; memcpy(&v, p, sizeof v); return v; }
static void putPtr(unsigned char* p, const void* v) { memcpy(p, &v, sizeof v); }

/* The system date formats of the run (UQKRHIOE): the four texts, then the
   place of each date part and separator in them (S9(4) COMP each, from 1).
   This stand-in's run uses the month first: MM/DD/YY and MM/DD/YYYY, and
   the Julian YY.DDD and YYYY.DDD. */
static unsigned char systemDates[8 + 10 + 6 + 8 + 16 * 2];

static void setSystemDates(void) {
  memcpy(systemDates, "MM/DD/YYMM/DD/YYYYYY.DDDYYYY.DDD", 32);
  /* Gregorian short: YY MM DD S1 S2; long: YYYY MM DD S1 S2; Julian short:
     YY DDD SEP; long: YYYY DDD SEP. */
  static const unsigned places[16] = {7, 1, 4, 3, 6, 7, 1, 4, 3, 6, 1, 4, 3, 1, 6, 5};
  for (size_t i = 0; i < 16; ++i) put16(systemDates + 32 + 2 * i, places[i]);
}

/* A blank-padded field as a C string, trailing blanks dropped. */
static void field(char* out, const unsigned char* p, size_t n) {
  while (n > 0 && (p[n - 1] == ' ' || p[n - 1] == '\0')) --n;
  memcpy(out, p, n);
  out[n] = '\0';
}

/* Where the program was when the run ends. An I/O routine names its
   process, option and object; a statement that asks for a service names its
   process and its source line, which the program sets just before the call;
   elsewhere only the process name is sure, as every process sets it on
   entry: the option and object are those of the last I/O, wherever it was. */
enum Where { AT_IO, AT_STATEMENT, AT_PROCESS };

static unsigned generatedLine(const char* program, unsigned line);

/* The line of the generated program that called the service running now,
   as ", at line N of NAME.CBL", when cobc tracks its statements and the
   runner listed the program's lines; "" otherwise. */
static void callerLine(char* out, size_t n) {
  out[0] = '\0';
  const cob_global* g = cob_get_global_ptr();
  const cob_module* m = g ? g->cob_current_module : NULL;
  if (!m || !m->module_name || !m->module_stmt) return;
  const unsigned line = generatedLine(m->module_name, COB_GET_LINE_NUM(m->module_stmt));
  if (line > 0) snprintf(out, n, ", at line %u of %s.CBL", line, m->module_name);
}

/* The run ends: the error is told on standard error, with where the program
   was. */
/* Set once an error ends the run. */
static int endedByError;
int uqkrtsRunEndedByError(void) { return endedByError; }

static void terminate(unsigned char* cb, const char* why, enum Where where) {
  char name[33], opt[9], obj[19], pgm[9];
  field(name, cb + CB_PRC_NAME, 32), field(opt, cb + CB_PRC_OPT, 8), field(obj, cb + CB_PRC_OBJ, 18);
  field(pgm, cb + CB_PGM_NAME, 8);
  const int32_t line = (int32_t)get32(cb + CB_PRC_NUM);
  if (where == AT_IO) {
    fprintf(stderr, "uqkrts: %s: the run ends, in %s (%s %s) of %s\n", why, name, opt, obj, pgm);
  } else if (where == AT_STATEMENT && line > 0) {
    fprintf(stderr, "uqkrts: %s: the run ends, in %s (line %ld) of %s\n", why, name, (long)line, pgm);
  } else {
    /* Only the process is sure here: the generated line of the call tells
       which of its statements asked. */
    char at[64 + 32];
    callerLine(at, sizeof at);
    fprintf(stderr, "uqkrts: %s: the run ends, in %s of %s%s\n", why, name, pgm, at);
  }
  cb[CB_TERMINATE] = 'Y';
  cb[CB_TERMINATE_ON_ERROR] = 'Y';
  endedByError = 1;
}

/* The run-time errors the generated programs hand the error request, with
   what each means, and the detail its request passes after the request
   block: the name of the program a call names, or of the file; for the
   SQL errors the last SQL statement's code and message. */
enum ErrorDetail { DETAIL_NONE, DETAIL_PROGRAM, DETAIL_FILE, DETAIL_SQL };
static const struct RunError {
  unsigned number;
  const char* meaning;
  enum ErrorDetail detail;
} runErrors[] = {
    {9, "an arithmetic result is too large for its item, and QYWOVER asks the run to end", DETAIL_NONE},
    {14, "a REPLACE of a record that was not read for update just before it", DETAIL_NONE},
    {26, "an arithmetic result is larger than its item's largest value, and QYWOVER asks the run to end", DETAIL_NONE},
    {31, "the program a CALL names cannot be found", DETAIL_PROGRAM},
    {33, "the program a call runs as a function ended with a return code not zero", DETAIL_PROGRAM},
    {46, "the mapping services program cannot be loaded", DETAIL_NONE},
    {57, "a DELETE of a record that was not read for update just before it", DETAIL_NONE},
    {69, "the result of a move or a computation does not fit its item (size error)", DETAIL_NONE},
    {72, "a set-scan is run for a SCAN within its parent or with modified SSAs", DETAIL_NONE},
    {86, "no cursor of the SQL record is open for the request (a SCAN without an open SETINQ or SETUPD cursor, "
         "or a REPLACE or DELETE without an update cursor)", DETAIL_SQL},
    {118, "the PSB cannot be scheduled", DETAIL_NONE},
    {122, "the PCB a database call names is not in the PSB", DETAIL_NONE},
    {127, "a mapping services request the program does not know", DETAIL_NONE},
    {128, "a file or print file opened again with other attributes", DETAIL_FILE},
    {132, "a message longer than its record", DETAIL_NONE},
    {166, "the traceback table cannot grow", DETAIL_NONE},
    {184, "the mapping services program was generated for another system", DETAIL_NONE},
    {239, "a print request for a kind of destination the program was not generated for", DETAIL_NONE},
    {249, "the mapping services program cannot be made addressable", DETAIL_NONE},
    {265, "a map conversation failed", DETAIL_NONE},
};

/* The SQL communication area of the last SQL statement that failed, for the
   errors whose cause is an SQL statement before them. */
static const unsigned char* lastSqlca;

/* What the error request `number` means, with its detail, as the run's
   line tells it: "error 31 (the program ... cannot be found: PROGX)". */
static void describeRunError(char* why, size_t n, unsigned number, const unsigned char* detail, size_t detailSize) {
  const struct RunError* e = NULL;
  for (size_t i = 0; i < sizeof runErrors / sizeof runErrors[0] && !e; ++i)
    if (runErrors[i].number == number) e = &runErrors[i];
  if (!e) {
    snprintf(why, n, "error %u (a run-time error the stand-ins have no text for)", number);
    return;
  }
  char name[45] = "";
  if ((e->detail == DETAIL_PROGRAM || e->detail == DETAIL_FILE) && detail)
    field(name, detail, detailSize < 44 ? detailSize : 44);
  if (name[0]) {
    snprintf(why, n, "error %u (%s: %s)", number, e->meaning, name);
  } else if (e->detail == DETAIL_SQL && lastSqlca) {
    char state[6], message[71];
    field(state, lastSqlca + SQLCA_STATE, 5);
    const unsigned length = get16(lastSqlca + SQLCA_ERRML);
    field(message, lastSqlca + SQLCA_ERRMC, length < 70 ? length : 70);
    snprintf(why, n, "error %u (%s; the last SQL statement that failed: SQLCODE %ld, SQLSTATE %s%s%s)", number,
             e->meaning, (long)(int32_t)get32(lastSqlca + SQLCA_CODE), state, *message ? ": " : "", message);
  } else {
    snprintf(why, n, "error %u (%s)", number, e->meaning);
  }
}

/* The last I/O request that failed in a process with an error routine, and
   where: a program whose error routine is QYWCLOS (or names no process)
   ends through QYWTERMINATE right after such a request, and that run is
   ended by the error as much as one whose process has no error routine. */
static struct IoFailure {
  int set;
  char process[33], opt[9], obj[19], pgm[9];
  char what[300];
} ioFailure;

/* Called with the outcome of every record-file and SQL request the services
   see. */
void uqkrtsNoteIoOutcome(const unsigned char* cb, int failed, const char* what) {
  if (cb[CB_RUN_STATE] == 'C') return; /* the closes of the end of the run */
  if (!failed || cb[CB_ERROR_ROUTINE] != 'Y') {
    ioFailure.set = 0;
    return;
  }
  ioFailure.set = 1;
  field(ioFailure.process, cb + CB_PRC_NAME, 32), field(ioFailure.opt, cb + CB_PRC_OPT, 8);
  field(ioFailure.obj, cb + CB_PRC_OBJ, 18), field(ioFailure.pgm, cb + CB_PGM_NAME, 8);
  snprintf(ioFailure.what, sizeof ioFailure.what, "%s", what);
}

/* Whether the program ends through QYWCLOS on the failure noted last: no
   I/O process has run since (the option and object are still its own; a
   request that succeeds in it, which the services need not hear of, leaves
   the process before the end). The closes of the end of the run reset the
   statuses, so the status is not looked at again. */
static int endsOnIoFailure(const unsigned char* cb) {
  if (!ioFailure.set || endedByError || cb[CB_RUN_STATE] != 'C') return 0;
  char opt[9], obj[19];
  field(opt, cb + CB_PRC_OPT, 8), field(obj, cb + CB_PRC_OBJ, 18);
  return strcmp(opt, ioFailure.opt) == 0 && strcmp(obj, ioFailure.obj) == 0;
}

/* The print destinations of the run, by name: their blocks and files. */
struct Destination {
  char name[66];
  unsigned char* fib;
  unsigned char* xcb;
  FILE* file;
};
static struct Destination destinations[16];
static size_t destinationCount;

/* Where a DD name leads: DD_NAME or dd_NAME, else a file of that name in
   the current folder, as cobc binds an ASSIGN name. */
const char* uqkrtsPathOf(const char* dd) {
  char var[32];
  snprintf(var, sizeof var, "DD_%s", dd);
  const char* path = getenv(var);
  if (!path) {
    snprintf(var, sizeof var, "dd_%s", dd);
    path = getenv(var);
  }
  return path ? path : dd;
}

/* UQKASADR: stores the address of its first argument in its second. */
/* The application block (UQKRHAPP) and where its pointer to the SQL cursor
   blocks lies: the runtime keeps those blocks, the program reaches them
   through its linkage section. */
enum { APP_CURS_BLK_PTR = 80, CURSOR_BLOCKS_SIZE = 65536 };

/* The control block of the run, for the line that ends a run stopped by
   one of cobc's checks: it names the process running then. */
static unsigned char* runControl;

/* Where the program that calls another was when it called: the called
   program hands the runtime the control block first, before it names
   itself in it. */
static char callerProcess[33], callerProgram[9];
static int32_t callerStatementLine;

/* The parameter-check block of a called program (UQKRHPRM): an eye-catcher,
   the number of parameters it declares (S9(4) COMP), a type code each. */
enum { PRM_COUNT = 8 };

static void checkArguments(const unsigned char* block) {
  const cob_global* g = cob_get_global_ptr();
  const cob_module* m = g ? g->cob_current_module : NULL;
  if (!m || !runControl) return;
  const int declared = (int16_t)get16(block + PRM_COUNT), passed = m->module_num_params;
  if (passed == declared) return;
  char why[256];
  snprintf(why, sizeof why,
           "the call of %s passes %d argument%s and %s declares %d parameter%s: the run ends, in %s (line %ld) of %s",
           m->module_name ? m->module_name : "?", passed, passed == 1 ? "" : "s", m->module_name ? m->module_name : "?",
           declared, declared == 1 ? "" : "s", callerProcess, (long)callerStatementLine, callerProgram);
  fprintf(stderr, "uqkrts: %s\n", why);
  runControl[CB_TERMINATE] = 'Y';
  runControl[CB_TERMINATE_ON_ERROR] = 'Y';
  endedByError = 1;
}

int UQKASADR(unsigned char* area, unsigned char* pointer) {
  putPtr(pointer, area);
  if (area == runControl && runControl[CB_SET] == 'Y' && memcmp(area + CB_PRC_NAME, "QYWINITIALIZE", 13) != 0) {
    field(callerProcess, area + CB_PRC_NAME, 32), field(callerProgram, area + CB_PGM_NAME, 8);
    callerStatementLine = (int32_t)get32(area + CB_PRC_NUM);
  }
  if (memcmp(area, "UQKRHPRM", 8) == 0) checkArguments(area);
  /* The program hands the runtime its application block: the cursor blocks
     it names are given room, zeros (every cursor closed). */
  if (memcmp(area, "UQKRHAPP", 8) == 0 && !getPtr(area + APP_CURS_BLK_PTR)) {
    static unsigned char* cursorBlocks;
    if (!cursorBlocks) cursorBlocks = calloc(1, CURSOR_BLOCKS_SIZE);
    putPtr(area + APP_CURS_BLK_PTR, cursorBlocks);
  }
  return 0;
}

/* UQKFXNUM: normalises the sign of a zoned number's last byte; the numbers
   cobc writes need nothing. */
int UQKFXNUM(unsigned char* last) {
  (void)last;
  return 0;
}

/* UQKASSGN: repairs the sign of a number just stored (a packed number
   with the F sign after each store into it). Here the number keeps the sign
   cobc wrote: cobc's data check takes an F sign in a signed packed item for
   characters that are not a number, and ends the run on it. */
int UQKASSGN(unsigned char* letter, unsigned char* length, unsigned char* number) {
  (void)letter, (void)length, (void)number;
  return 0;
}

/* UQKASC31: makes the mapping services program's identification block
   addressable by the application; here every address already is. */
int UQKASC31(unsigned char* pointer) {
  (void)pointer;
  return 0;
}

/* UQKRSNLS: sets the run's national language in the control block before
   the program identifies itself. The stand-ins know one language, the one
   their message files are written in, which the program names "E" when its
   table matches no code: the code is left as the program set it, and the
   program keeps the names of its map services and tables as generated. */
int UQKRSNLS(unsigned char* cb, unsigned char* profile) {
  (void)cb, (void)profile;
  return 0;
}

enum { RUN_ENDED_BY_ERROR = UQKRTS_RUN_ENDED_BY_ERROR };
static int checkMet;

/* After everything else at the end of the run (the files are closed by
   then): a run that one of cobc's checks ended exits as one ended by an
   error, not with the 1 that also means "does not compile". */
static void exitAfterCheck(void) {
  if (!checkMet) return;
  fflush(NULL);
  _exit(RUN_ENDED_BY_ERROR);
}

/* The line of the generated program NAME.CBL that line `line` of the program
   cobc compiled comes from: the runner lists them, one a line, in the file
   NAME of the folder UQKRTS_LINES (the check's edits add lines). 0 when
   there is no such list or line. */
static unsigned generatedLine(const char* program, unsigned line) {
  const char* folder = getenv("UQKRTS_LINES");
  char path[4096];
  if (!folder || !program[0] || strchr(program, '/') ||
      snprintf(path, sizeof path, "%s/%s", folder, program) >= (int)sizeof path)
    return 0;
  FILE* list = fopen(path, "r");
  if (!list) return 0;
  unsigned long found = 0;
  char text[32];
  for (unsigned at = 1; at <= line && fgets(text, sizeof text, list); ++at)
    if (at == line) found = strtoul(text, NULL, 10);
  fclose(list);
  return found <= 0xFFFFFFFFu ? (unsigned)found : 0;
}

/* Called as the run ends (an exit procedure): when cobc's data check or its
   subscript check ended it, the lines above (the check's own) name the item
   and its characters, or the array and the subscript, by the lines of the
   program as cobc compiled it; this one names the program and its process,
   as every run-time error of the stand-ins does, and for a subscript the
   statement's line in the generated program. */
static int atRunEnd(void) {
  if (checkMet) return 0;
  const int data = cob_last_exception_is(COB_EC_DATA_INCOMPATIBLE);
  if (!data && !cob_last_exception_is(COB_EC_BOUND_SUBSCRIPT)) return 0;
  checkMet = 1;
  endedByError = 1;
  char name[33] = "", pgm[9] = "";
  if (runControl) field(name, runControl + CB_PRC_NAME, 32), field(pgm, runControl + CB_PGM_NAME, 8);
  const char* in = name[0] ? name : "no process";
  const char* of = pgm[0] ? pgm : "the program";
  if (data) {
    fprintf(stderr, "uqkrts: a numeric item holds characters that are not a number (data exception): the run ends, in %s of %s\n",
            in, of);
  } else {
    /* The statement's program: the one that met the check, which may be
       one the application called. */
    const cob_global* g = cob_get_global_ptr();
    const char* id = g && g->last_exception_id ? g->last_exception_id : "";
    const unsigned line = g ? generatedLine(id, g->last_exception_line) : 0;
    if (line > 0)
      fprintf(stderr, "uqkrts: a subscript is outside its array (subscript check): the run ends, in %s of %s, at line %u of %s.CBL\n",
              in, of, line, id);
    else
      fprintf(stderr, "uqkrts: a subscript is outside its array (subscript check): the run ends, in %s of %s\n", in, of);
  }
  atexit(exitAfterCheck);
  return 0;
}

/* A signal that stops the run. The run-time library's own handler ends the
   program with the signal's number as its exit status (1 for SIGHUP, 2 for
   SIGINT), which would read as a return code of the program: the runner
   names a file (UQKRTS_SIGNALLED) where the number is left, so that the run
   ends as shells end a command a signal stopped, with 128 and the number.
   The handler then hands the signal on to the one before it. */
enum { MARKED_SIGNALS = 3 };
static const int markedSignals[MARKED_SIGNALS] = {SIGHUP, SIGINT, SIGTERM};
static struct sigaction beforeMark[MARKED_SIGNALS];
static char signalMark[1024];

static void markSignal(int sig) {
  const int fd = open(signalMark, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd >= 0) {
    char text[4];
    size_t n = 0;
    for (int v = sig; v > 0 && n < sizeof text; v /= 10) text[n++] = (char)('0' + v % 10);
    for (size_t i = 0; i < n / 2; ++i) {
      const char c = text[i];
      text[i] = text[n - 1 - i];
      text[n - 1 - i] = c;
    }
    const ssize_t written = write(fd, text, n);
    (void)written;
    close(fd);
  }
  for (int i = 0; i < MARKED_SIGNALS; ++i)
    if (markedSignals[i] == sig) sigaction(sig, &beforeMark[i], NULL);
  raise(sig);
}

static void watchSignals(void) {
  const char* mark = getenv("UQKRTS_SIGNALLED");
  if (!mark || !*mark || strlen(mark) >= sizeof signalMark) return;
  strcpy(signalMark, mark);
  for (int i = 0; i < MARKED_SIGNALS; ++i) {
    struct sigaction now;
    memset(&now, 0, sizeof now);
    now.sa_handler = markSignal;
    sigemptyset(&now.sa_mask);
    sigaction(markedSignals[i], &now, &beforeMark[i]);
  }
}

static void watchRunEnd(unsigned char* cb) {
  static int installed;
  runControl = cb;
  if (installed) return;
  installed = 1;
  watchSignals();
  unsigned char install = 0;
  int (*procedure)(void) = atRunEnd;
  cob_sys_exit_proc(&install, &procedure);
}

void uqkrtsTerminateAtIo(unsigned char* cb, const char* why) { terminate(cb, why, AT_IO); }

void uqkrtsStatementError(const char* why) {
  if (runControl) {
    terminate(runControl, why, AT_STATEMENT);
    return;
  }
  /* Only a program that never initialised the services gets here. */
  fprintf(stderr, "uqkrts: %s: the run ends\n", why);
  fflush(NULL);
  _exit(RUN_ENDED_BY_ERROR);
}

/* UQKRSINT: initialises the control block: marks it set and numbers the
   services, so that the service routine tells them apart. */
int UQKRSINT(unsigned char* cb) {
  watchRunEnd(cb);
  cb[CB_SET] = 'Y';
  setSystemDates();
  putPtr(cb + CB_DOP_TABLE_PTR, systemDates);
  for (unsigned s = 1; s <= SVC_COUNT; ++s) put16(cb + CB_SERVICE_NUMBERS + 2 * (s - 1), s);
  for (unsigned s = TOLK_OPEN; s <= TOLK_LAST; ++s) put16(cb + CB_TOLK_NUMBERS + 2 * (s - TOLK_OPEN), s);
  put16(cb + CB_SQLERR, SQL_ERROR);
  put16(cb + CB_SQLIO_TRACE, SQL_IO_TRACE);
  put16(cb + CB_SQLERR_TRACE, SQL_ERROR_TRACE);
  return 0;
}

/* UQKASTRM: the end of the run: the print files are closed. */
int UQKASTRM(unsigned char* cb) {
  for (size_t i = 0; i < destinationCount; ++i)
    if (destinations[i].file) fclose(destinations[i].file), destinations[i].file = NULL;
  if (endsOnIoFailure(cb)) {
    /* The program's own end sets no error return code here: the run ends
       now, as one ended by the error, its SQL work rolled back. */
    fprintf(stderr, "uqkrts: %s, and the error routine ends the program (QYWCLOS): the run ends, in %s (%s %s) of %s\n",
            ioFailure.what, ioFailure.process, ioFailure.opt, ioFailure.obj, ioFailure.pgm);
    endedByError = 1;
    fflush(NULL);
    cob_stop_run(RUN_ENDED_BY_ERROR);
  }
  return 0;
}

/* Where the reads of a file stop short, found in the file itself: the
   stand-ins hear of a read only when it fails, and a serial file is read
   from its start, so its short record is the one its length leaves over. */
struct Shortfall {
  long record;  /* the number of the short record, from 1; 0: none, or the file is not to be read */
  long bytes;   /* the bytes it has */
  long wanted;  /* and the bytes its record needs; 0: its length is not one the file can hold */
  int lines;    /* the file holds lines of the record's length, each ending in a line end */
};

/* Whether the open file holds lines of `length` characters each ending in a
   line end (LF or CR LF), rather than records of `length` bytes: read as
   records, every record after the first is shifted by the line ends before
   it, and only the last one may come out short. */
static int holdsLines(FILE* file, long size, size_t length) {
  unsigned char end[2];
  if (fseek(file, (long)length, SEEK_SET) != 0 || fread(end, 1, 2, file) < 1 || (end[0] != '\n' && end[0] != '\r'))
    return 0;
  const size_t ending = end[0] == '\r' ? 2 : 1, line = length + ending;
  if (ending == 2 && end[1] != '\n') return 0;
  if (size % (long)line != 0) return 0;
  for (long at = (long)length; at < size; at += (long)line)
    if (fseek(file, at, SEEK_SET) != 0 || fread(end, 1, ending, file) != ending || end[ending - 1] != '\n' ||
        (ending == 2 && end[0] != '\r'))
      return 0;
  return 1;
}

static struct Shortfall shortfall(const char* path, int variable, size_t length) {
  struct Shortfall s = {0, 0, 0, 0};
  FILE* file = length ? fopen(path, "rb") : NULL;
  long size = -1;
  if (!file) return s;
  if (fseek(file, 0, SEEK_END) == 0) size = ftell(file);
  if (size > 0 && !variable) {
    /* Fixed records, one after the other. */
    s.lines = holdsLines(file, size, length);
    if (size % (long)length) s.record = size / (long)length + 1, s.bytes = size % (long)length, s.wanted = (long)length;
  } else if (size > 0) {
    /* Variable records, each after a header of its length (two bytes,
       high-order first, then two zero bytes). */
    unsigned char header[4];
    long at = 0;
    for (long n = 1; at < size; ++n) {
      const size_t got = fseek(file, at, SEEK_SET) == 0 ? fread(header, 1, sizeof header, file) : 0;
      const long bytes = got == sizeof header ? (long)header[0] << 8 | header[1] : 0;
      if (bytes == 0 || (size_t)bytes > length) {
        s.record = n, s.bytes = size - at, s.wanted = 0;
        break;
      }
      if (at + 4 + bytes > size) {
        s.record = n, s.bytes = size - at - 4, s.wanted = bytes;
        break;
      }
      at += 4 + bytes;
    }
  }
  fclose(file);
  return s;
}

/* What a read that stopped short, or at the end of a file that holds lines,
   tells: the file, the record, the request. Answers whether the file holds
   lines. */
static int describeShortRead(char* why, size_t n, const unsigned char* xcb, int status, const char* request) {
  char dd[9];
  field(dd, xcb + XCB_NAME, 8);
  const struct Shortfall none = {0, 0, 0, 0};
  const struct Shortfall s =
      xcb[XCB_ACC_METH] == 'E' ? shortfall(uqkrtsPathOf(dd), xcb[XCB_RECFM] == 'V', get32(xcb + XCB_LRECL)) : none;
  const unsigned long length = (unsigned long)get32(xcb + XCB_LRECL);
  int at = 0;
  if (s.lines)
    at = snprintf(why, n, "%s holds lines of %lu characters, not records of %lu bytes: from record 2 on, each read was "
                  "shifted by the line ends before it; ", dd, length, length);
  if (at < 0 || (size_t)at >= n) at = 0;
  if (status == 10 && s.lines)
    snprintf(why + at, n - at, "its end (file status %02d on %s)", status, request);
  else if (status == 10)
    /* Reached only without an error routine: the end of a file is a
       condition the logic tests, once the process hands errors back. */
    snprintf(why + at, n - at,
             "the end of file %s (file status %02d on %s), and the process has no error routine: a loop that reads "
             "to the end of a file names one for the process (ERRRTN=QYWRTN hands the end back to the logic) and "
             "leaves on EOF or ERR",
             dd, status, request);
  else if (s.record && s.wanted)
    snprintf(why + at, n - at, "record %ld of %s is short, %ld of its %ld bytes (file status %02d on %s)", s.record, dd,
             s.bytes, s.wanted, status, request);
  else if (s.record)
    snprintf(why + at, n - at, "record %ld of %s has no length from 1 to %lu (file status %02d on %s)", s.record, dd,
             length, status, request);
  else
    snprintf(why + at, n - at, "a record of %s shorter than its length (file status %02d on %s)", dd, status, request);
  return s.lines;
}

/* The result of a file request, from the COBOL file status in the extended
   control block to the program's status code in the control block: end of
   file 03 (also a START that finds no record), record not found 04, a
   key the file holds already: 05 in an indexed file, whose key is unique
   (a duplicate and a unique key's value taken: DUP and UNQ), 02 for a
   relative file's record number (a duplicate only); a short record (04), and
   the end of a file whose records were shifted by line ends, fail the read
   as a record of the wrong format (-08); any other failure is hard
   (negative). Without an error routine any failure ends the run. */
static void fileStatus(unsigned char* cb, unsigned char* xcb, unsigned char* fcb) {
  /* A record file's status is always there after its request (its FILE
     STATUS); where a print file's block has its status, a record file's
     has digits of neither. */
  const int printFile = xcb[XCB_ACC_METH] == XCB_PRINT_FILE && !(isdigit(xcb[XCB_RC]) && isdigit(xcb[XCB_RC + 1])) &&
                        isdigit(xcb[XCB_PRINT_RC]) && isdigit(xcb[XCB_PRINT_RC + 1]);
  const unsigned char* rc = xcb + (printFile ? XCB_PRINT_RC : XCB_RC);
  const int status = isdigit(rc[0]) && isdigit(rc[1]) ? (rc[0] - '0') * 10 + rc[1] - '0' : 99;
  enum { BAD_FORMAT = -8 };
  char request[9], why[480];
  field(request, xcb + (printFile ? XCB_PRINT_REQUEST : XCB_REQUEST), 8);
  if (printFile) {
    char dd[9];
    field(dd, xcb + XCB_NAME, 8);
    snprintf(why, sizeof why, "file status %02d on %s of the print file %s (%s)", status, request, dd, uqkrtsPathOf(dd));
  } else {
    snprintf(why, sizeof why, "file status %02d on %s", status, request);
  }
  int code;
  if (status == 4)
    describeShortRead(why, sizeof why, xcb, status, request), code = BAD_FORMAT;
  else if (status < 10)
    code = 0; /* 00, 02 a duplicate alternate key, 05 an optional file absent, 07 no reel: done */
  else if (status == 10)
    code = describeShortRead(why, sizeof why, xcb, status, request) ? BAD_FORMAT : 3;
  else if (status == 23 && strcmp(request, "START") == 0)
    /* Only the scans start: a scan that finds no record past the one it
       starts from is at the end of the file. */
    code = 3;
  else if (status == 23)
    code = 4;
  else if (status == 22)
    code = xcb[XCB_ACC_METH] == 'K' ? 5 : 2;
  else
    code = -status;
  /* S9(2) DISPLAY: two digits, the sign over the last one. */
  const int magnitude = code < 0 ? -code : code;
  fcb[FCB_STATUS] = (unsigned char)('0' + magnitude / 10);
  fcb[FCB_STATUS + 1] = (unsigned char)((code < 0 ? 0x70 : '0') + magnitude % 10);
  if (code != 0 && cb[CB_ERROR_ROUTINE] != 'Y') {
    terminate(cb, why, AT_IO);
  } else {
    char dd[9], what[300];
    field(dd, xcb + XCB_NAME, 8);
    snprintf(what, sizeof what, "file status %02d on %s of %s (%s)", status, request, dd, uqkrtsPathOf(dd));
    uqkrtsNoteIoOutcome(cb, code != 0, what);
  }
}

/* The run-time table blocks of every table the program names. */
static void allocateTables(unsigned char* array) {
  const uint32_t count = get32(array);
  for (uint32_t i = 0; i < count && i < 4096; ++i) {
    unsigned char* ltb = array + 4 + (size_t)i * LTB_SIZE;
    unsigned char* rtb = calloc(1, RTB_SIZE);
    if (!rtb) continue;
    memcpy(rtb + RTB_NAME, ltb + LTB_NAME, 8);
    putPtr(ltb + LTB_RTBPTR, rtb);
  }
}

/* A table is loaded by calling its generated table program, which answers
   the address of its definition. */
static void loadTable(unsigned char* cb, unsigned char* ltb) {
  char name[9], why[64];
  field(name, ltb + LTB_NAME, 8);
  unsigned char* rtb = getPtr(ltb + LTB_RTBPTR);
  int (*program)(unsigned char*) = (int (*)(unsigned char*))cob_resolve_cobol(name, 0, 0);
  if (!rtb || !program) {
    snprintf(why, sizeof why, "table program %s not found", name);
    terminate(cb, why, AT_PROCESS);
    return;
  }
  unsigned char linkage[17] = {0};
  memcpy(linkage, ltb + LTB_NAME, 8);
  program(linkage);
  putPtr(rtb + RTB_TCBPTR, getPtr(linkage + 8));
}

/* A print destination's blocks, made once per destination. */
static struct Destination* destination(unsigned char* srs) {
  char name[66];
  field(name, srs + SRS_QYWDEST, 65);
  for (size_t i = 0; i < destinationCount; ++i)
    if (strcmp(destinations[i].name, name) == 0) return &destinations[i];
  if (destinationCount == sizeof destinations / sizeof destinations[0]) return NULL;
  struct Destination* d = &destinations[destinationCount];
  d->fib = calloc(1, FIB_SIZE);
  d->xcb = calloc(1, XCB_SIZE);
  if (!d->fib || !d->xcb) return free(d->fib), free(d->xcb), NULL;
  strcpy(d->name, name);
  memcpy(d->fib + FIB_OPEN_STATUS, "C ", 2);
  putPtr(d->fib + FIB_XCB_PTR, d->xcb);
  memcpy(d->xcb + XCB_OPEN_STATUS, "C ", 2);
  memset(d->xcb + XCB_QYWDEST, ' ', 65 + 8);
  memcpy(d->xcb + XCB_QYWDEST, srs + SRS_QYWDEST, 65);
  memcpy(d->xcb + XCB_DDNAME, srs + SRS_QYWDEST, 8);
  ++destinationCount;
  return d;
}

static struct Destination* destinationOf(unsigned char* srs) {
  unsigned char* fib = getPtr(srs + SRS_FIB_PTR);
  for (size_t i = 0; i < destinationCount; ++i)
    if (destinations[i].fib == fib) return &destinations[i];
  return NULL;
}

/* The print services of a dynamic destination: open, write a line (the
   record the extended block's length gives, its carriage-control byte
   first), close. */
static void print(unsigned char* cb, unsigned service, unsigned char* srs, const unsigned char* line) {
  struct Destination* d = destinationOf(srs);
  char dd[9], why[96];
  if (!d) {
    terminate(cb, "a print request for a destination not opened", AT_IO);
    return;
  }
  field(dd, d->xcb + XCB_DDNAME, 8);
  memcpy(d->xcb + XCB_RC, "00", 2);
  if (service == SVC_FILE_OPEN && !d->file) {
    d->file = fopen(uqkrtsPathOf(dd), "w");
    if (!d->file) {
      snprintf(why, sizeof why, "the print file %s cannot be written", uqkrtsPathOf(dd));
      terminate(cb, why, AT_IO);
    }
  } else if (service == SVC_FILE_WRITE && d->file && line) {
    size_t n = get32(d->xcb + XCB_LL);
    if (n > 32767) n = 32767;
    while (n > 1 && line[n - 1] == ' ') --n;
    fwrite(line, 1, n, d->file);
    fputc('\n', d->file);
  } else if (service == SVC_FILE_CLOSE && d->file) {
    fclose(d->file);
    d->file = NULL;
  }
}

/* A program asks to be called again when the run ends (the mapping
   services program closes its print files then): it goes into the resource
   table, once, with the form of call the control block gives. */
static void schedule(unsigned char* cb) {
  unsigned char* table = getPtr(cb + CB_RSCT_PTR);
  if (!table) {
    table = calloc(1, 4 + RSC_ENTRIES * RSC_ENTRY);
    if (!table) {
      terminate(cb, "no room for the resource table", AT_PROCESS);
      return;
    }
    putPtr(cb + CB_RSCT_PTR, table);
  }
  const uint32_t count = get32(table);
  for (uint32_t i = 0; i < count && i < RSC_ENTRIES; ++i)
    if (memcmp(table + 4 + i * RSC_ENTRY + RSC_APPL_ID, cb + CB_PGM_NAME, 8) == 0) return;
  if (count >= RSC_ENTRIES) {
    terminate(cb, "the resource table is full", AT_PROCESS);
    return;
  }
  unsigned char* entry = table + 4 + count * RSC_ENTRY;
  entry[RSC_OPEN] = 'Y';
  entry[RSC_PARM_FORM] = cb[CB_CALL_PARM_FORM];
  entry[RSC_LINK_TYPE] = cb[CB_CALL_LINK_TYPE];
  memcpy(entry + RSC_APPL_ID, cb + CB_PGM_NAME, 8);
  table[0] = table[1] = table[2] = 0, table[3] = (unsigned char)(count + 1);
}

/* The numeric service's request block (UQKSHNUM): an eye-catcher, the
   service, the lengths of the two operands, the decimals of a numeric
   operand, then the results of a comparison, one byte a relation. */
enum {
  NUM_SVCS_NUM = 8, NUM_IN_LEN = 12, NUM_OUT_LEN = 16, NUM_DECIMAL_PLACES = 20, NUM_RESULTS = 28,
  NUM_CHA_TO_NUM = 1, NUM_CHA_COMPARE = 2, NUM_CHA_CHA_COMPARE = 3
};

const cob_field_attr uqkrtsWideAttr = {COB_TYPE_NUMERIC_DISPLAY, WIDE_INTEGER + WIDE_FRACTION, WIDE_FRACTION,
                                        COB_FLAG_HAVE_SIGN | COB_FLAG_SIGN_SEPARATE | COB_FLAG_SIGN_LEADING, NULL};
int uqkrtsReadNumber(unsigned char* wide, const unsigned char* text, size_t n) {
  size_t at = 0, end = n;
  while (at < end && text[at] == ' ') ++at;
  while (end > at && (text[end - 1] == ' ' || text[end - 1] == '\0')) --end;
  char sign = '+';
  if (at < end && (text[at] == '+' || text[at] == '-')) sign = (char)text[at++];
  else if (end > at && (text[end - 1] == '+' || text[end - 1] == '-')) sign = (char)text[--end];
  size_t point = end;
  for (size_t i = at; i < end; ++i)
    if (text[i] == '.') {
      if (point != end) return 0;
      point = i;
    } else if (!isdigit(text[i])) {
      return 0;
    }
  const size_t integers = point - at, fractions = point < end ? end - point - 1 : 0;
  if (integers + fractions == 0 || integers > WIDE_INTEGER || fractions > WIDE_FRACTION) return 0;
  memset(wide, '0', WIDE_SIZE);
  wide[0] = (unsigned char)sign;
  memcpy(wide + 1 + WIDE_INTEGER - integers, text + at, integers);
  if (fractions) memcpy(wide + 1 + WIDE_INTEGER, text + point + 1, fractions);
  return 1;
}

/* A numeric parameter's value in the wide form. */
static int numberParameter(unsigned char* wide, int parameter) {
  cob_field* given = cob_get_param_field(parameter, "UQKRSVCS");
  if (!given || !COB_FIELD_IS_NUMERIC(given)) return 0;
  cob_field to = {WIDE_SIZE, wide, &uqkrtsWideAttr};
  cob_move(given, &to);
  return 1;
}

/* The wide form has no end mark, so its digits are counted within it. */
int uqkrtsDigitsZero(const unsigned char* digits, size_t n) {
  for (size_t i = 0; i < n; ++i)
    if (digits[i] != '0') return 0;
  return 1;
}

int uqkrtsCompareWide(const unsigned char* a, const unsigned char* b) {
  const int zeroA = uqkrtsDigitsZero(a + 1, WIDE_SIZE - 1), zeroB = uqkrtsDigitsZero(b + 1, WIDE_SIZE - 1);
  const int negativeA = a[0] == '-' && !zeroA, negativeB = b[0] == '-' && !zeroB;
  if (negativeA != negativeB) return negativeA ? -1 : 1;
  const int magnitude = memcmp(a + 1, b + 1, WIDE_SIZE - 1);
  return negativeA ? -magnitude : magnitude;
}

/* A length the request block gives for an operand, kept within the operand
   the program passed as parameter `parameter`, where cobc tells its size. */
static size_t withinParameter(int parameter, size_t length) {
  cob_field* given = cob_get_param_field(parameter, "UQKRSVCS");
  return given && given->size < length ? given->size : length;
}

void uqkrtsQuoted(char* out, size_t n, const unsigned char* text, size_t length) {
  size_t at = 0;
  out[at++] = '"';
  for (size_t i = 0; i < length && i < 40 && at + 5 < n; ++i)
    at += (size_t)(isprint(text[i]) && text[i] != '"' && text[i] != '\\' ? snprintf(out + at, n - at, "%c", text[i])
                                                                       : snprintf(out + at, n - at, "\\x%02X", text[i]));
  if (length > 40 && at + 4 < n) out[at++] = '.', out[at++] = '.', out[at++] = '.';
  out[at++] = '"';
  out[at] = '\0';
}

/* The numeric service: a move of characters into a numeric item, and the
   comparisons of a number with characters. The number is the first operand
   after the request block, the characters the second; characters that are
   not a number are compared with the number's digits as characters. */
static void numeric(unsigned char* cb, unsigned char* request, unsigned char* first, unsigned char* second) {
  unsigned char left[WIDE_SIZE], right[WIDE_SIZE];
  const uint32_t service = get32(request + NUM_SVCS_NUM);
  const size_t inLength = withinParameter(3, get32(request + NUM_IN_LEN));
  const size_t outLength = withinParameter(4, get32(request + NUM_OUT_LEN));
  if (service == NUM_CHA_TO_NUM) {
    cob_field* target = cob_get_param_field(4, "UQKRSVCS");
    if (!target) {
      terminate(cb, "a move of characters to a numeric item without the item", AT_STATEMENT);
      return;
    }
    if (!uqkrtsReadNumber(left, first, inLength)) {
      char text[4 * 40 + 8], why[384];
      uqkrtsQuoted(text, sizeof text, first, inLength);
      snprintf(why, sizeof why, "the characters %s moved to a numeric item of %u digits, %d of them decimals, are not a number",
               text, (unsigned)COB_FIELD_DIGITS(target), (int)COB_FIELD_SCALE(target));
      terminate(cb, why, AT_STATEMENT);
      return;
    }
    /* The service places the point where the request block says, not where
       the item's own description would: a program that passes the wrong
       decimals gets the digits it asked for. */
    const uint32_t decimals = get32(request + NUM_DECIMAL_PLACES);
    if (decimals > WIDE_FRACTION) {
      terminate(cb, "a move of characters to a numeric item of more decimals than a number holds", AT_STATEMENT);
      return;
    }
    cob_field_attr placed = *target->attr;
    placed.scale = (signed short)decimals;
    cob_field to = {target->size, target->data, &placed};
    cob_field from = {WIDE_SIZE, left, &uqkrtsWideAttr};
    cob_move(&from, &to);
    return;
  }
  int order;
  if (service == NUM_CHA_CHA_COMPARE) {
    if (!uqkrtsReadNumber(left, first, inLength) || !uqkrtsReadNumber(right, second, outLength)) {
      terminate(cb, "a numeric literal that is not a number", AT_STATEMENT);
      return;
    }
    order = uqkrtsCompareWide(left, right);
  } else if (service == NUM_CHA_COMPARE) {
    if (!numberParameter(left, 3)) {
      terminate(cb, "a numeric comparison without a numeric item", AT_STATEMENT);
      return;
    }
    if (uqkrtsReadNumber(right, second, outLength)) {
      order = uqkrtsCompareWide(left, right);
    } else {
      const size_t n = outLength < WIDE_INTEGER ? outLength : WIDE_INTEGER;
      order = memcmp(left + 1 + WIDE_INTEGER - n, second, n);
    }
  } else {
    char why[64];
    snprintf(why, sizeof why, "numeric service %u is not stood in", (unsigned)service);
    terminate(cb, why, AT_STATEMENT);
    return;
  }
  /* EQ NE GT LT GE LE of the number against the characters, then of the
     characters against the number. */
  const int holds[6] = {order == 0, order != 0, order > 0, order < 0, order >= 0, order <= 0};
  const int mirror[6] = {order == 0, order != 0, order < 0, order > 0, order <= 0, order >= 0};
  for (int i = 0; i < 6; ++i) {
    request[NUM_RESULTS + i] = holds[i] ? 'Y' : 'N';
    request[NUM_RESULTS + 6 + i] = mirror[i] ? 'Y' : 'N';
  }
}

/* The check digit services (UQKGHMOD): the digit string's last digit is
   its check digit. Modulus 10 weighs the digits before it 2, 1, 2, ... from
   the right and adds the digits of the products; modulus 11 weighs them 2 to
   7 from the right, again and again, and adds the products. The check digit
   brings the sum to a multiple of the modulus (a check of 10 under modulus
   11 has no digit, and a string that would need it is never valid). */
enum {
  MOD_SVCS_NUM = 8, MOD_DIG_STR_LEN = 10, MOD_RC = 12,
  MOD_VALIDATE_10 = 1, MOD_VALIDATE_11, MOD_GENERATE_10, MOD_GENERATE_11,
  MOD_RIGHT = 0, MOD_WRONG = 1, MOD_NO_DIGITS = 2
};

static int checkDigitOf(const unsigned char* digits, size_t n, unsigned modulus) {
  unsigned sum = 0;
  for (size_t i = 0; i < n; ++i) {
    const unsigned digit = (unsigned)(digits[n - 1 - i] - '0');
    if (modulus == 10) {
      const unsigned product = digit * (i % 2 == 0 ? 2 : 1);
      sum += product / 10 + product % 10;
    } else {
      sum += digit * (unsigned)(2 + i % 6);
    }
  }
  const unsigned check = (modulus - sum % modulus) % modulus;
  return check < 10 ? (int)check : -1;
}

static void checkDigits(unsigned char* cb, unsigned char* request, unsigned char* digits) {
  const unsigned service = get16(request + MOD_SVCS_NUM);
  const int length = (int16_t)get16(request + MOD_DIG_STR_LEN);
  if (service < MOD_VALIDATE_10 || service > MOD_GENERATE_11) {
    char why[48];
    snprintf(why, sizeof why, "check digit service %u is not stood in", service);
    terminate(cb, why, AT_STATEMENT);
    return;
  }
  const unsigned modulus = service == MOD_VALIDATE_10 || service == MOD_GENERATE_10 ? 10 : 11;
  const int generate = service >= MOD_GENERATE_10;
  cob_field* given = cob_get_param_field(3, "UQKRSVCS");
  int rc = MOD_RIGHT;
  if (length < 2 || (given && (size_t)length > given->size)) rc = MOD_NO_DIGITS;
  for (int i = 0; rc == MOD_RIGHT && i < length; ++i)
    if (!isdigit(digits[i]) && !(generate && i == length - 1)) rc = MOD_NO_DIGITS;
  if (rc == MOD_RIGHT) {
    const int check = checkDigitOf(digits, (size_t)length - 1, modulus);
    if (check < 0) rc = MOD_WRONG;
    else if (generate) digits[length - 1] = (unsigned char)('0' + check);
    else if (digits[length - 1] != '0' + check) rc = MOD_WRONG;
  }
  put16(request + MOD_RC, (unsigned)rc);
}

static void (*sqlTransaction)(int commit);
void uqkrtsSqlTransactions(void (*transaction)(int commit)) { sqlTransaction = transaction; }

/* The SQL error request: the status of the statement that failed, from
   its SQLCODE, in QYWRTS-SQLERR-STATUS: 04 for no row (07, the end of the
   rows and no row, after a FETCH), -05 for a duplicate key, -01 for a
   deadlock or time-out, -99 for any other error and 01 for a warning. A
   failure ends the run where the process has no error routine. */
static void sqlError(unsigned char* cb, const unsigned char* ca) {
  const int32_t code = (int32_t)get32(ca + SQLCA_CODE);
  char command[9];
  field(command, cb + CB_SQL_COMMAND, 8);
  int status;
  if (code == 0) status = 0;
  else if (code == 100) status = strcmp(command, "FETCH") == 0 ? 7 : 4;
  else if (code == -803) status = -5;
  else if (code == -911 || code == -913) status = -1;
  else if (code < 0) status = -99;
  else status = 1;
  put16(cb + CB_SQLERR_STATUS, (unsigned)(status & 0xffff));
  if (code != 0) lastSqlca = ca;
  char state[6], message[71], why[200];
  field(state, ca + SQLCA_STATE, 5);
  unsigned length = get16(ca + SQLCA_ERRML);
  field(message, ca + SQLCA_ERRMC, length < 70 ? length : 70);
  snprintf(why, sizeof why, "SQLCODE %ld (SQLSTATE %s) on %s%s%s", (long)code, state, command, *message ? ": " : "",
           message);
  if (status == 0 || cb[CB_ERROR_ROUTINE] == 'Y') {
    uqkrtsNoteIoOutcome(cb, status != 0 && status != 1, why);
    return;
  }
  terminate(cb, why, AT_IO);
}

/* The SQL item request block (UQKSHSQI): an eye-catcher, the characters of
   the item, its type and the request: the length of a varying-length item
   set from its characters less their trailing blanks (1), or its
   characters past its length made blanks (2). */
enum { SQI_CHARS = 8, SQI_TYPE = 12, SQI_SVCS_NUM = 13, SQI_LENGTH = 1, SQI_PAD = 2 };
static void sqlItem(unsigned char* cb, const unsigned char* request, unsigned char* item) {
  const uint32_t chars = get32(request + SQI_CHARS);
  const unsigned service = get16(request + SQI_SVCS_NUM);
  cob_field* given = cob_get_param_field(3, "UQKRSVCS");
  if (!item || !given || given->size < 2 || chars > given->size - 2) {
    terminate(cb, "an SQL item request without its item", AT_IO);
    return;
  }
  unsigned char* data = item + 2;
  if (service == SQI_LENGTH) {
    uint32_t n = chars;
    while (n > 0 && (data[n - 1] == ' ' || data[n - 1] == '\0')) --n;
    put16(item, n);
  } else if (service == SQI_PAD) {
    const unsigned length = get16(item);
    if (length < chars) memset(data + length, ' ', chars - length);
  } else {
    terminate(cb, "an SQL item request the stand-ins do not serve", AT_IO);
  }
}

/* A record file's request: the record area is the fourth argument, as
   long as cobc says it is (a close passes a one-byte dummy). */
static void dataFile(unsigned char* cb, enum UqkrtsFileRequest request, unsigned char* fcb, unsigned char* area) {
  cob_field* given = area ? cob_get_param_field(4, "UQKRSVCS") : NULL;
  const int withArea = request != UQKRTS_HANDLE_XCB && request != UQKRTS_CLOSE && given;
  uqkrtsDataFileRequest(cb, cb[CB_ERROR_ROUTINE] == 'Y', request, fcb, withArea ? area : NULL,
                        withArea ? given->size : 0);
}

/* UQKRSVCS: the service routine. The request block tells the kind of
   request; the control block's service number which service. A service no
   batch program of the example needs ends the run with a message. */
int UQKRSVCS(unsigned char* cb, unsigned char* request, unsigned char* third, unsigned char* fourth) {
  const int given = cob_get_num_params();
  watchRunEnd(cb);
  if (request == cb + CB_ERROR_REQUEST_BLOCK) {
    char why[512];
    cob_field* detail = given >= 3 ? cob_get_param_field(3, "UQKRSVCS") : NULL;
    describeRunError(why, sizeof why, (unsigned)get32(cb + CB_ERROR_NUM), detail ? detail->data : NULL,
                     detail ? detail->size : 0);
    terminate(cb, why, AT_STATEMENT);
    return 0;
  }
  if (request == cb + CB_FLD_REQUEST_BLOCK) {
    /* Folding a string to capitals, in place. */
    if (get16(cb + CB_FLD_SVCS_NUM) == SVC_FOLD_STRING && given >= 3)
      for (uint32_t i = 0, n = get32(cb + CB_FLD_BYTES); i < n && i < 32767; ++i)
        third[i] = (unsigned char)toupper(third[i]);
    return 0;
  }
  if (request == cb + CB_SQLERR_REQUEST_BLOCK) {
    /* The traces write nothing here. */
    if (get16(cb + CB_SQLERR_SVCS_NUM) == SQL_ERROR && given >= 3) sqlError(cb, third);
    return 0;
  }
  if (request != cb + CB_REQUEST_BLOCK && memcmp(request, "UQKSHSQI", 8) == 0) {
    sqlItem(cb, request, given >= 3 ? third : NULL);
    return 0;
  }
  if (request == cb + CB_CVT_REQUEST_BLOCK) {
    cob_field* desc = cob_get_param_field(3, "UQKRSVCS");
    cob_field* data = cob_get_param_field(4, "UQKRSVCS");
    const unsigned char direction = cb[CB_CVT_DIRECTION];
    if (given < 4 || !desc || !data) terminate(cb, "a conversion request without its descriptor and data", AT_STATEMENT);
    else if (direction != 'L' && direction != 'R') terminate(cb, "a conversion request without its direction", AT_STATEMENT);
    else uqkrtsConvertService(cb + CB_CVT_TABLE_NAME, direction == 'L', desc->data, desc->size, data->data, data->size);
    return 0;
  }
  if (request != cb + CB_REQUEST_BLOCK && memcmp(request, "UQKSHNUM", 8) == 0) {
    if (given >= 4) numeric(cb, request, third, fourth);
    else terminate(cb, "a numeric request without its operands", AT_STATEMENT);
    return 0;
  }
  if (request != cb + CB_REQUEST_BLOCK && memcmp(request, "UQKSHHEX", 8) == 0) {
    if (given >= 4) uqkrtsHexService(request, third, fourth);
    else terminate(cb, "a hexadecimal request without its two items", AT_STATEMENT);
    return 0;
  }
  if (request != cb + CB_REQUEST_BLOCK && memcmp(request, "UQKGHMOD", 8) == 0) {
    if (given >= 3) checkDigits(cb, request, third);
    else terminate(cb, "a check digit request without its digit string", AT_STATEMENT);
    return 0;
  }
  if (request != cb + CB_REQUEST_BLOCK) {
    terminate(cb, "a request block the stand-ins do not serve", AT_PROCESS);
    return 0;
  }
  const unsigned service = get16(cb + CB_SVCS_NUM);
  if (service >= SVC_FILE_OPEN && service <= SVC_HANDLE_XCB && given >= 3 &&
      (service == SVC_HANDLE_XCB ? uqkrtsIsDataFile(third) : uqkrtsOwnsFib(third))) {
    static const enum UqkrtsFileRequest sequential[] = {UQKRTS_OPEN, UQKRTS_CLOSE, UQKRTS_READ, UQKRTS_WRITE,
                                                        UQKRTS_HANDLE_XCB};
    dataFile(cb, sequential[service - SVC_FILE_OPEN], third, given >= 4 ? fourth : NULL);
    return 0;
  }
  if (service >= TOLK_OPEN && service <= TOLK_LAST) {
    static const enum UqkrtsFileRequest keyed[] = {UQKRTS_OPEN, UQKRTS_CLOSE, UQKRTS_ADD, UQKRTS_DELETE,
                                                   UQKRTS_INQUIRY, UQKRTS_REPLACE, UQKRTS_SCAN, UQKRTS_SCANBACK,
                                                   UQKRTS_UPDATE};
    if (given >= 3) dataFile(cb, keyed[service - TOLK_OPEN], third, given >= 4 ? fourth : NULL);
    else terminate(cb, "a file request without the file's control block", AT_IO);
    return 0;
  }
  switch (service) {
    case SVC_FILE:
      if (given >= 4) fileStatus(cb, third, fourth);
      break;
    case SVC_ALLOC_RTB:
      if (given >= 3) allocateTables(third);
      break;
    case SVC_LOAD_TABLE:
      if (given >= 3) loadTable(cb, third);
      break;
    case SVC_HANDLE_XCB: {
      struct Destination* d = given >= 3 ? destination(third) : NULL;
      if (d) putPtr(third + SRS_FIB_PTR, d->fib);
      else terminate(cb, "no room for another print destination", AT_IO);
      break;
    }
    case SVC_GET_OPEN_FIB: {
      void* open = NULL;
      for (size_t i = 0; i < destinationCount && !open; ++i)
        if (destinations[i].file) open = destinations[i].fib;
      if (given >= 3) putPtr(third + SRS_FIB_PTR, open);
      break;
    }
    case SVC_FILE_OPEN: case SVC_FILE_WRITE: case SVC_FILE_CLOSE:
      if (given >= 3) print(cb, service, third, given >= 4 ? fourth : NULL);
      break;
    case SVC_SCHEDULE:
      schedule(cb);
      break;
    case SVC_SET_TIMER:
      /* The timer wait: the program goes on once the seconds it gives
         (QYWWORK-TIMER-SECONDS, S9(9) COMP) have passed; none for a
         value below one. */
      if (given >= 3) {
        const int32_t seconds = (int32_t)get32(third);
        for (unsigned left = seconds > 0 ? (unsigned)seconds : 0; left > 0;) left = sleep(left);
      }
      break;
    case SVC_ROLLBACK: case SVC_COMMIT:
      if (sqlTransaction) sqlTransaction(service == SVC_COMMIT);
      break;
    case SVC_RELS_TABLE: case SVC_FREE_MAP_STORAGE:
      break;
    default: {
      char why[48];
      snprintf(why, sizeof why, "service %u is not stood in", service);
      terminate(cb, why, AT_PROCESS);
    }
  }
  return 0;
}
