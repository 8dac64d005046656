/*
 * The record files a program reads and writes through the service routine
 * rather than with COBOL statements: sequential files (kind 13) and keyed
 * ones (kind 17, indexed by the key the control block names, or relative).
 *
 * Each file is one plain file, found as the program's other files are (the
 * DD_NAME variable, else NAME in the current folder):
 *  - sequential: its fixed records one after the other;
 *  - indexed: its records one after the other, kept in key order;
 *  - relative: a place for each record number from 1, a byte 'Y' (a record
 *    is there) or ' ' (none) before the record's bytes.
 * A file is read whole when opened. Each request that changes it writes its
 * change to the file before it returns, so that a run ended at any statement
 * leaves what was done: the places are fixed, so a serial ADD appends its
 * record, a REPLACE writes its record over the old one, a relative ADD or
 * DELETE writes its own place; only an indexed ADD or DELETE before the last
 * key writes the records after its own, which move by one. A file whose
 * places on disk are not the ones it is kept in (records out of key order, a
 * short last record) is written whole at its first change, beside its name
 * and then renamed into place.
 *
 * The outcome of each request goes into the status field of the file's
 * control block as the program's conditions read it: 03 the end of the
 * file, 04 no record of the key, 05 a key the indexed file holds already
 * (02 a relative record number taken), below zero a hard error (-09 no
 * file to read, -08 a short last record, the negatives of the COBOL file
 * statuses of the same failures otherwise). Without an error routine a
 * failed request ends the run.
 */
#include <errno.h>
#include <fcntl.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include "uqkrts_shared.h"

/* The control block (QYWFILE-f-CONTROL) and the extended control block
   (QYWFILEX-f-CONTROL), at the offsets the generator lays them out. */
enum {
  FCB_NAME = 8, FCB_KEY_OFFSET = 24, FCB_KEYL = 28, FCB_ACC_METH = 32, FCB_RECFM = 33, FCB_LRECL = 36,
  FCB_COMMON = 44, FCB_STATUS = 48, FCB_SCAN_SW = 50, FCB_FIB_PTR = 52, FCB_QYWDEST = 68,
  XCB_OPEN_STATUS = 40, XCB_VALIDATE = 51, XCB_REL_KEY = 52, XCB_REQUEST = 78, XCB_RC = 86, XCB_TOLK_RC = 88,
  XCB_QYWDEST = 116, XCB_DDNAME = 181, XCB_KEY_VALUE = 192, XCB_KEY_AREA = 256, XCB_SIZE = 544,
  FIB_OPEN_STATUS = 16, FIB_XCB_PTR = 22, FIB_SIZE = 48, QYWDEST_SIZE = 65
};
/* The access methods of a keyed file: key sequenced, relative record. */
enum { ACC_INDEXED = 'K', ACC_RELATIVE = 'R' };
/* The program's status codes. */
enum {
  ST_OK = 0, ST_DUPLICATE_NUMBER = 2, ST_END = 3, ST_NOT_FOUND = 4, ST_KEY_TAKEN = 5, ST_BAD_FORMAT = -8,
  ST_NO_FILE = -9, ST_NO_PLACE = -24, ST_NO_NEXT = -46, ST_NOT_INPUT = -47, ST_NOT_OUTPUT = -48, ST_NOT_CHANGE = -49
};
/* What the request left in the read-for-update field of the extended
   block: a REPLACE or DELETE needs an UPDATE that found its record. */
enum { TOLK_DONE = 0, TOLK_FAILED = 8 };

enum Mode { CLOSED, INPUT, OUTPUT, EXTEND, INOUT };
/* Where the next scan goes: before the first record, on a record (the next
   is after it, the previous before it), or past an end. */
enum Position { AT_START, ON_RECORD, PAST_END_FORWARD, PAST_END_BACK };

struct Record {
  unsigned char* key;  /* indexed: the key's bytes; relative: unused */
  uint32_t number;     /* relative: the record number */
  unsigned char* bytes;
};

struct DataFile {
  char block[9];  /* the name its control block gives (a COBOL name: EX-F) */
  char name[9];   /* the file's own name, its DD name (EX#F) */
  unsigned char* fib;
  unsigned char* xcb;
  int keyed, relative;
  size_t length, keyOffset, keyLength;
  enum Mode mode;
  struct Record* records; /* sequential: in order; keyed: by key or number */
  size_t count, room;
  size_t next;            /* sequential: the next record to read */
  int shortLast;          /* sequential: the last record the file held was short */
  enum Position position;
  struct Record at;       /* keyed: the record the position stands on (a copy of its key) */
  unsigned char* atKey;
  /* The file on disk holds each record at the place its order in `records`
     (relative: its number) gives, so a change is written at its place. */
  int inPlace;
  uint32_t diskPlaces;    /* relative: the places the file holds, the blank ones after the last record among them */
  int fd;                 /* the file open for writing its changes, -1 when it is not */
};

static struct DataFile files[32];
static size_t fileCount;

static uint32_t get32(const unsigned char* p) {
  return (uint32_t)p[0] << 24 | (uint32_t)p[1] << 16 | (uint32_t)p[2] << 8 | p[3];
}
static void put16(unsigned char* p, unsigned v) { p[0] = (unsigned char)(v >> 8), p[1] = (unsigned char)v; }
static void put32(unsigned char* p, uint32_t v) {
  p[0] = (unsigned char)(v >> 24), p[1] = (unsigned char)(v >> 16), p[2] = (unsigned char)(v >> 8), p[3] = (unsigned char)v;
}
static void* getPtr(const unsigned char* p) { void* v; memcpy(&v, p, sizeof v); return v; }
static void putPtr(unsigned char* p, const void* v) { memcpy(p, &v, sizeof v); }

static void nameOf(char* out, const unsigned char* p) {
  size_t n = 8;
  while (n > 0 && (p[n - 1] == ' ' || p[n - 1] == '\0')) --n;
  memcpy(out, p, n);
  out[n] = '\0';
}


int uqkrtsIsDataFile(const unsigned char* fcb) {
  /* The print destinations' blocks are named QYWPRINT whatever file they
     print to; every other control block names its record file. */
  return memcmp(fcb + FCB_NAME, "QYWPRINT", 8) != 0;
}

static struct DataFile* byFib(const unsigned char* fcb) {
  const void* fib = getPtr(fcb + FCB_FIB_PTR);
  for (size_t i = 0; fib && i < fileCount; ++i)
    if (files[i].fib == fib) return &files[i];
  return NULL;
}

int uqkrtsOwnsFib(const unsigned char* fcb) { return byFib(fcb) != NULL; }

static void closeDisk(struct DataFile* f) {
  if (f->fd >= 0) close(f->fd);
  f->fd = -1;
}

static void freeRecords(struct DataFile* f) {
  for (size_t i = 0; i < f->count; ++i) free(f->records[i].key), free(f->records[i].bytes);
  f->count = 0;
}

/* The record at `i` of the keyed file compared with a key (indexed) or a
   number (relative). */
static int compareAt(const struct DataFile* f, size_t i, const unsigned char* key, uint32_t number) {
  if (f->relative) return f->records[i].number < number ? -1 : f->records[i].number > number;
  return memcmp(f->records[i].key, key, f->keyLength);
}

/* The first record whose key is not below `key` (or, with `after`, above it). */
static size_t lowerBound(const struct DataFile* f, const unsigned char* key, uint32_t number, int after) {
  size_t lo = 0, hi = f->count;
  while (lo < hi) {
    const size_t mid = lo + (hi - lo) / 2;
    const int c = compareAt(f, mid, key, number);
    if (c < 0 || (after && c == 0)) lo = mid + 1;
    else hi = mid;
  }
  return lo;
}

static int found(const struct DataFile* f, size_t i, const unsigned char* key, uint32_t number) {
  return i < f->count && compareAt(f, i, key, number) == 0;
}

/* Inserts a record at `i`; 0 when there is no room. */
static int insertAt(struct DataFile* f, size_t i, const unsigned char* bytes, const unsigned char* key, uint32_t number) {
  if (f->count == f->room) {
    const size_t room = f->room ? 2 * f->room : 16;
    struct Record* more = realloc(f->records, room * sizeof *more);
    if (!more) return 0;
    f->records = more, f->room = room;
  }
  struct Record r = {NULL, number, malloc(f->length ? f->length : 1)};
  if (f->keyed && !f->relative) r.key = malloc(f->keyLength ? f->keyLength : 1);
  if (!r.bytes || (f->keyed && !f->relative && !r.key)) return free(r.bytes), free(r.key), 0;
  memcpy(r.bytes, bytes, f->length);
  if (r.key) memcpy(r.key, key, f->keyLength);
  memmove(f->records + i + 1, f->records + i, (f->count - i) * sizeof *f->records);
  f->records[i] = r;
  ++f->count;
  return 1;
}

static void removeAt(struct DataFile* f, size_t i) {
  free(f->records[i].key), free(f->records[i].bytes);
  memmove(f->records + i, f->records + i + 1, (f->count - i - 1) * sizeof *f->records);
  --f->count;
}

/* Reads the file whole. 0 with `why` set when it cannot be read. */
static int load(struct DataFile* f, char* why, size_t n) {
  freeRecords(f);
  closeDisk(f);
  f->shortLast = 0;
  f->inPlace = 1;
  f->diskPlaces = 0;
  FILE* in = fopen(uqkrtsPathOf(f->name), "rb");
  if (!in) return 1;
  const size_t place = f->length + (f->relative ? 1 : 0);
  unsigned char* buffer = malloc(place);
  int ok = buffer != NULL;
  for (uint32_t number = 1; ok; ++number) {
    const size_t got = fread(buffer, 1, place, in);
    if (got == 0) break;
    if (got < place) {
      if (f->keyed) {
        snprintf(why, n, "the keyed file %s (%s) ends in a record of %zu of its %zu bytes", f->name, uqkrtsPathOf(f->name),
                 got, place);
        ok = 0;
        break;
      }
      /* A short last record is read as far as it goes, blanks after it. */
      memset(buffer + got, ' ', place - got);
      f->shortLast = 1;
    }
    if (f->relative) {
      f->diskPlaces = number;
      if (buffer[0] != 'Y' && buffer[0] != ' ') {
        snprintf(why, n, "place %lu of the relative file %s (%s) is marked neither 'Y' nor ' '", (unsigned long)number,
                 f->name, uqkrtsPathOf(f->name));
        ok = 0;
      } else if (buffer[0] == 'Y') {
        ok = insertAt(f, f->count, buffer + 1, NULL, number);
      }
    } else if (f->keyed) {
      const unsigned char* key = buffer + f->keyOffset;
      const size_t i = lowerBound(f, key, 0, 0);
      if (found(f, i, key, 0)) {
        snprintf(why, n, "the indexed file %s (%s) holds a key twice", f->name, uqkrtsPathOf(f->name));
        ok = 0;
      } else {
        if (i != f->count) f->inPlace = 0;
        ok = insertAt(f, i, buffer, key, 0);
      }
    } else {
      ok = insertAt(f, f->count, buffer, NULL, 0);
    }
    if (got < place) break;
  }
  if (f->shortLast) f->inPlace = 0;
  if (ok && ferror(in)) snprintf(why, n, "%s (%s) cannot be read", f->name, uqkrtsPathOf(f->name)), ok = 0;
  else if (!ok && !why[0]) snprintf(why, n, "no room for the records of %s", f->name);
  free(buffer);
  fclose(in);
  return ok;
}

/* Writes the file whole, beside its name, then into place. */
static int save(struct DataFile* f, char* why, size_t n) {
  const char* path = uqkrtsPathOf(f->name);
  char temporary[4200];
  if (snprintf(temporary, sizeof temporary, "%s.uqkrts-new", path) >= (int)sizeof temporary) {
    snprintf(why, n, "the path of %s is too long", f->name);
    return 0;
  }
  FILE* out = fopen(temporary, "wb");
  int ok = out != NULL;
  uint32_t number = 1;
  for (size_t i = 0; ok && i < f->count; ++i) {
    if (f->relative) {
      for (; ok && number < f->records[i].number; ++number)
        for (size_t b = 0; ok && b <= f->length; ++b) ok = fputc(' ', out) != EOF;
      ok = ok && fputc('Y', out) != EOF;
      ++number;
    }
    ok = ok && fwrite(f->records[i].bytes, 1, f->length, out) == f->length;
  }
  if (out && fclose(out) != 0) ok = 0;
  if (ok && rename(temporary, path) != 0) ok = 0;
  if (!ok) {
    remove(temporary);
    snprintf(why, n, "%s (%s) cannot be written", f->name, path);
    return 0;
  }
  /* The file renamed into place is a new one: the one open before is not it. */
  closeDisk(f);
  f->inPlace = 1;
  f->diskPlaces = f->relative && f->count > 0 ? f->records[f->count - 1].number : 0;
  return 1;
}

/* How a request changed the records: the one at `at` written over, one
   put in at `at`, or one taken out from `at` (relative: record `number`). */
enum Change { CHANGE_NONE, CHANGE_REPLACED, CHANGE_INSERTED, CHANGE_REMOVED };
struct ChangeMade {
  enum Change kind;
  size_t at;
  uint32_t number;
};

static int writeAt(struct DataFile* f, off_t offset, const unsigned char* bytes, size_t size) {
  while (size > 0) {
    const ssize_t wrote = pwrite(f->fd, bytes, size, offset);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) return 0;
    bytes += wrote, size -= (size_t)wrote, offset += wrote;
  }
  return 1;
}

/* A file that could not grow is cut back to the size it had. Should that
   fail too, the failure of the write is the one the run is told. */
static void cutBack(struct DataFile* f, off_t size) {
  if (ftruncate(f->fd, size) != 0) errno = 0;
}

/* Writes the records from `from` up to `to` at their places, a run of them
   at a time. */
static int writeRange(struct DataFile* f, size_t from, size_t to) {
  if (from >= to) return 1;
  if (from + 1 == to) return writeAt(f, (off_t)from * (off_t)f->length, f->records[from].bytes, f->length);
  const size_t perRun = f->length >= 65536 ? 1 : 65536 / f->length;
  unsigned char* run = malloc(perRun * f->length);
  int ok = run != NULL;
  for (size_t i = from; ok && i < to; i += perRun) {
    const size_t records = to - i < perRun ? to - i : perRun;
    for (size_t j = 0; j < records; ++j) memcpy(run + j * f->length, f->records[i + j].bytes, f->length);
    ok = writeAt(f, (off_t)i * (off_t)f->length, run, records * f->length);
  }
  free(run);
  return ok;
}

/* Blank places of the relative file from place `from` (from 0) up to `to`. */
static int writeBlankPlaces(struct DataFile* f, uint32_t from, uint32_t to) {
  const size_t place = f->length + 1, perRun = place >= 65536 ? 1 : 65536 / place;
  unsigned char* run = malloc(perRun * place);
  if (!run) return 0;
  memset(run, ' ', perRun * place);
  int ok = 1;
  for (uint32_t p = from; ok && p < to; p += (uint32_t)(to - p < perRun ? to - p : perRun)) {
    const size_t places = to - p < perRun ? to - p : perRun;
    ok = writeAt(f, (off_t)p * (off_t)place, run, places * place);
  }
  free(run);
  return ok;
}

static int writePlace(struct DataFile* f, size_t i) {
  const size_t place = f->length + 1;
  unsigned char* bytes = malloc(place);
  if (!bytes) return 0;
  bytes[0] = 'Y';
  memcpy(bytes + 1, f->records[i].bytes, f->length);
  const int ok = writeAt(f, (off_t)(f->records[i].number - 1) * (off_t)place, bytes, place);
  free(bytes);
  return ok;
}

/* Writes a relative file's change at its places. A file ends at its last
   record, as one written whole does. */
static int writeRelative(struct DataFile* f, enum Change change, size_t at, uint32_t number) {
  const size_t place = f->length + 1;
  if (change == CHANGE_REMOVED) {
    if (at < f->count) return writeBlankPlaces(f, number - 1, number);
    const uint32_t last = f->count > 0 ? f->records[f->count - 1].number : 0;
    if (ftruncate(f->fd, (off_t)last * (off_t)place) != 0) return 0;
    f->diskPlaces = last;
    return 1;
  }
  /* The blank places before a record past the end go first: a run stopped
     between the two writes leaves the file as it was, a few blanks longer.
     A file that cannot grow (a full disk) is cut back to what it held. */
  const int grows = change == CHANGE_INSERTED && number > f->diskPlaces;
  if ((grows && !writeBlankPlaces(f, f->diskPlaces, number - 1)) || !writePlace(f, at)) {
    if (grows) cutBack(f, (off_t)f->diskPlaces * (off_t)place);
    return 0;
  }
  if (grows) f->diskPlaces = number;
  return 1;
}

/* Writes what a request changed: at its places where the file holds its
   records in place, else the file whole. */
static int saveChange(struct DataFile* f, enum Change change, size_t at, uint32_t number, char* why, size_t n) {
  if (!f->inPlace) return save(f, why, n);
  const char* path = uqkrtsPathOf(f->name);
  /* A file taken away or put in its place by another while the program has
     it open is written whole again, as the program holds it. */
  struct stat named, opened;
  if (f->fd >= 0 && (stat(path, &named) != 0 || fstat(f->fd, &opened) != 0 || named.st_dev != opened.st_dev ||
                     named.st_ino != opened.st_ino))
    closeDisk(f);
  if (f->fd < 0) f->fd = open(path, O_WRONLY | O_CLOEXEC);
  if (f->fd < 0 && errno == ENOENT) return save(f, why, n);
  int ok = f->fd >= 0;
  if (ok && f->relative) {
    ok = writeRelative(f, change, at, number);
  } else if (ok && change == CHANGE_REPLACED) {
    ok = writeAt(f, (off_t)at * (off_t)f->length, f->records[at].bytes, f->length);
  } else if (ok && change == CHANGE_INSERTED) {
    /* The records after the one put in move up by one place. The file grows
       first, by its new last record, so that a file which cannot grow (a
       full disk) is cut back to what it held before any record is written
       over; then the others are written over their old places. */
    const off_t held = (off_t)(f->count - 1) * (off_t)f->length;
    ok = writeAt(f, held, f->records[f->count - 1].bytes, f->length);
    if (!ok) cutBack(f, held);
    ok = ok && writeRange(f, at, f->count - 1);
  } else if (ok) {
    /* The records after the one taken out move down by one place, and the
       file ends before its old last place. */
    ok = writeRange(f, at, f->count) && ftruncate(f->fd, (off_t)f->count * (off_t)f->length) == 0;
  }
  if (!ok) snprintf(why, n, "%s (%s) cannot be written", f->name, path);
  return ok;
}

/* HANDLE-XCB: the file's blocks, made at its first request. The control
   block's name is the file's COBOL name, which differs from the file's own
   where that is no COBOL name (EX#F is EX-F there); the file is found by its
   own, which the block holds as its destination, as a print file is. */
static struct DataFile* handle(unsigned char* fcb, char* why, size_t n) {
  char block[9], name[9];
  nameOf(block, fcb + FCB_NAME);
  size_t own = 0;
  while (own < 8 && fcb[FCB_QYWDEST + own] != ' ' && fcb[FCB_QYWDEST + own] != '\0') ++own;
  if (own > 0) {
    memcpy(name, fcb + FCB_QYWDEST, own);
    name[own] = '\0';
  } else {
    strcpy(name, block);
  }
  for (size_t i = 0; i < fileCount; ++i)
    if (strcmp(files[i].block, block) == 0) {
      putPtr(fcb + FCB_FIB_PTR, files[i].fib);
      return &files[i];
    }
  if (fileCount == sizeof files / sizeof files[0]) {
    snprintf(why, n, "no room for another file reached through the run-time services (%s)", name);
    return NULL;
  }
  const unsigned recfm = fcb[FCB_RECFM], method = fcb[FCB_ACC_METH];
  const uint32_t length = get32(fcb + FCB_LRECL), keyOffset = get32(fcb + FCB_KEY_OFFSET), keyLength = get32(fcb + FCB_KEYL);
  if (recfm != 'F') {
    snprintf(why, n, "%s has records of varying length, which the stand-ins do not keep", name);
    return NULL;
  }
  if (length == 0 || length > 32767) {
    snprintf(why, n, "%s has a record length of %lu", name, (unsigned long)length);
    return NULL;
  }
  if (method == ACC_INDEXED && (keyLength == 0 || keyLength > XCB_KEY_AREA || keyOffset > length ||
                                keyLength > length - keyOffset)) {
    snprintf(why, n, "the key of %s (offset %lu, %lu bytes) does not lie within its records of %lu bytes", name,
             (unsigned long)keyOffset, (unsigned long)keyLength, (unsigned long)length);
    return NULL;
  }
  struct DataFile* f = &files[fileCount];
  memset(f, 0, sizeof *f);
  f->fib = calloc(1, FIB_SIZE);
  f->xcb = calloc(1, XCB_SIZE);
  f->atKey = calloc(1, keyLength ? keyLength : 1);
  if (!f->fib || !f->xcb || !f->atKey) {
    free(f->fib), free(f->xcb), free(f->atKey);
    snprintf(why, n, "no room for the blocks of %s", name);
    return NULL;
  }
  strcpy(f->block, block);
  strcpy(f->name, name);
  f->fd = -1;
  f->keyed = method == ACC_INDEXED || method == ACC_RELATIVE;
  f->relative = method == ACC_RELATIVE;
  f->length = length;
  f->keyOffset = f->relative ? 0 : keyOffset;
  f->keyLength = f->keyed && !f->relative ? keyLength : 0;
  memcpy(f->fib + FIB_OPEN_STATUS, "C ", 2);
  putPtr(f->fib + FIB_XCB_PTR, f->xcb);
  memcpy(f->xcb, fcb, FCB_COMMON);
  memcpy(f->xcb, "UQKFHXCB", 8);
  memcpy(f->xcb + XCB_OPEN_STATUS, "C ", 2);
  f->xcb[XCB_VALIDATE] = 'Y';
  memset(f->xcb + XCB_REQUEST, ' ', 8);
  memcpy(f->xcb + XCB_RC, "00", 2);
  memcpy(f->xcb + XCB_QYWDEST, fcb + FCB_QYWDEST, QYWDEST_SIZE);
  memset(f->xcb + XCB_DDNAME, ' ', 8);
  memcpy(f->xcb + XCB_DDNAME, name, strlen(name));
  putPtr(fcb + FCB_FIB_PTR, f->fib);
  ++fileCount;
  return f;
}

static void setRequest(struct DataFile* f, const char* request) {
  memset(f->xcb + XCB_REQUEST, ' ', 8);
  memcpy(f->xcb + XCB_REQUEST, request, strlen(request));
}

static void setOpenStatus(struct DataFile* f, const char* status) {
  memcpy(f->xcb + XCB_OPEN_STATUS, status, 2);
  memcpy(f->fib + FIB_OPEN_STATUS, status, 2);
}

static int openFile(struct DataFile* f, char* why, size_t n) {
  char request[9];
  nameOf(request, f->xcb + XCB_REQUEST);
  static const struct { const char* request; enum Mode mode; const char* status; } kModes[] = {
      {"OPENI", INPUT, "I "}, {"OPENO", OUTPUT, "O "}, {"OPENX", EXTEND, "EX"}, {"OPENIO", INOUT, "IO"}};
  for (size_t i = 0; i < sizeof kModes / sizeof kModes[0]; ++i) {
    if (strcmp(request, kModes[i].request) != 0) continue;
    if (f->mode != CLOSED) return ST_OK;
    FILE* there = fopen(uqkrtsPathOf(f->name), "rb");
    if (there) fclose(there);
    if (!there && kModes[i].mode == INPUT) return ST_NO_FILE;
    if (kModes[i].mode == OUTPUT) {
      freeRecords(f);
      if (!save(f, why, n)) return 0x7fff;
    } else if (!load(f, why, n)) {
      return 0x7fff;
    } else if (!there && !save(f, why, n)) {
      return 0x7fff;
    }
    f->mode = kModes[i].mode;
    f->next = 0;
    f->position = AT_START;
    setOpenStatus(f, kModes[i].status);
    return ST_OK;
  }
  snprintf(why, n, "an open of %s asked as \"%s\", which is no open request", f->name, request);
  return 0x7fff;
}

/* The record area the program passed, at most the file's record length. */
struct Area {
  unsigned char* data;
  size_t size;
};

static void intoArea(const struct DataFile* f, const struct Record* r, struct Area a) {
  memcpy(a.data, r->bytes, a.size < f->length ? a.size : f->length);
}

/* The record to write: the area's bytes, blanks after a shorter one. */
static unsigned char* fromArea(const struct DataFile* f, struct Area a) {
  unsigned char* bytes = malloc(f->length);
  if (!bytes) return NULL;
  memset(bytes, ' ', f->length);
  memcpy(bytes, a.data, a.size < f->length ? a.size : f->length);
  return bytes;
}

static const unsigned char* keyValue(const struct DataFile* f) { return f->xcb + XCB_KEY_VALUE; }
static uint32_t relativeKey(const struct DataFile* f) { return get32(f->xcb + XCB_REL_KEY); }

static void standOn(struct DataFile* f, size_t i) {
  f->position = ON_RECORD;
  f->at.number = f->records[i].number;
  if (!f->relative) memcpy(f->atKey, f->records[i].key, f->keyLength);
}

static void standAt(struct DataFile* f, const unsigned char* key, uint32_t number) {
  f->position = ON_RECORD;
  f->at.number = number;
  if (!f->relative) memcpy(f->atKey, key, f->keyLength);
}

/* A record read: into the area, the position on it, its number into the
   relative key field. */
static int readRecord(struct DataFile* f, size_t i, struct Area a) {
  intoArea(f, &f->records[i], a);
  standOn(f, i);
  if (f->relative) put32(f->xcb + XCB_REL_KEY, f->records[i].number);
  return ST_OK;
}

/* The next record forward from the position, or from a key (`from`). */
static int scanForward(struct DataFile* f, struct Area a, int from) {
  size_t i;
  if (from) i = lowerBound(f, keyValue(f), 0, 0);
  else if (f->position == AT_START) i = 0;
  else if (f->position == ON_RECORD) i = lowerBound(f, f->atKey, f->at.number, 1);
  else return ST_NO_NEXT;
  if (i >= f->count) {
    f->position = PAST_END_FORWARD;
    return ST_END;
  }
  return readRecord(f, i, a);
}

/* The next record back from the position, or from a key (`from`). */
static int scanBack(struct DataFile* f, struct Area a, int from) {
  size_t i;
  if (from) i = lowerBound(f, keyValue(f), 0, 1);
  else if (f->position == AT_START || f->position == PAST_END_FORWARD) i = f->count;
  else if (f->position == ON_RECORD) i = lowerBound(f, f->atKey, f->at.number, 0);
  else return ST_NO_NEXT;
  if (i == 0) {
    f->position = PAST_END_BACK;
    return ST_END;
  }
  return readRecord(f, i - 1, a);
}

/* The keyed requests. Every request names its record by the key value field
   (indexed) or the relative key field; an ADD and a REPLACE take the record
   from the area. */
static int keyedRequest(struct DataFile* f, enum UqkrtsFileRequest request, unsigned char* fcb, struct Area a,
                        struct ChangeMade* changed, char* why, size_t n) {
  const uint32_t number = f->relative ? relativeKey(f) : 0;
  const unsigned char* key = f->relative ? NULL : keyValue(f);
  const int reads = f->mode == INPUT || f->mode == INOUT, changes = f->mode == INOUT || f->mode == OUTPUT;
  size_t i = f->relative || key ? lowerBound(f, key, number, 0) : 0;
  switch (request) {
    case UQKRTS_ADD: {
      setRequest(f, "WRITE");
      unsigned char* bytes = fromArea(f, a);
      if (!bytes) return snprintf(why, n, "no room for a record of %s", f->name), 0x7fff;
      if (!f->relative) {
        key = bytes + f->keyOffset;
        i = lowerBound(f, key, 0, 0);
      }
      int status = ST_OK;
      if (!changes) status = ST_NOT_OUTPUT;
      else if (f->relative && number == 0) status = ST_NO_PLACE;
      else if (found(f, i, key, number)) status = f->relative ? ST_DUPLICATE_NUMBER : ST_KEY_TAKEN;
      else if (!insertAt(f, i, bytes, key, number)) status = 0x7fff, snprintf(why, n, "no room for a record of %s", f->name);
      else *changed = (struct ChangeMade){CHANGE_INSERTED, i, number};
      /* Done or refused, the scan goes on past the key the ADD named. */
      if (status == ST_OK || status == ST_DUPLICATE_NUMBER || status == ST_KEY_TAKEN) standAt(f, key, number);
      free(bytes);
      return status;
    }
    case UQKRTS_INQUIRY: case UQKRTS_UPDATE:
      setRequest(f, request == UQKRTS_UPDATE ? "READU" : "READ");
      if (!reads) return ST_NOT_INPUT;
      if (!found(f, i, key, number)) return ST_NOT_FOUND;
      return readRecord(f, i, a);
    case UQKRTS_REPLACE: case UQKRTS_DELETE: {
      setRequest(f, request == UQKRTS_REPLACE ? "REWRITE" : "DELETE");
      if (f->mode != INOUT) return ST_NOT_CHANGE;
      if (f->relative && number == 0) return ST_NO_PLACE;
      if (!found(f, i, key, number)) return ST_NOT_FOUND;
      if (request == UQKRTS_DELETE) {
        standOn(f, i);
        removeAt(f, i);
        *changed = (struct ChangeMade){CHANGE_REMOVED, i, number};
      } else {
        unsigned char* bytes = fromArea(f, a);
        if (!bytes) return snprintf(why, n, "no room for a record of %s", f->name), 0x7fff;
        /* The record keeps its key: the area's key is the one read. */
        if (!f->relative) memcpy(bytes + f->keyOffset, f->records[i].key, f->keyLength);
        free(f->records[i].bytes);
        f->records[i].bytes = bytes;
        *changed = (struct ChangeMade){CHANGE_REPLACED, i, number};
      }
      return ST_OK;
    }
    case UQKRTS_SCAN: case UQKRTS_SCANBACK: {
      /* SET SCAN leaves the switch on: the scan starts at the key the record
         holds, then goes on from where it reads. */
      const int from = !f->relative && fcb[FCB_SCAN_SW] == 'Y';
      fcb[FCB_SCAN_SW] = 'N';
      setRequest(f, request == UQKRTS_SCAN ? "READNEXT" : "READPREV");
      if (!reads) return ST_NOT_INPUT;
      return request == UQKRTS_SCAN ? scanForward(f, a, from) : scanBack(f, a, from);
    }
    default:
      snprintf(why, n, "a request of %s that the stand-ins do not serve", f->name);
      return 0x7fff;
  }
}

static int sequentialRequest(struct DataFile* f, enum UqkrtsFileRequest request, struct Area a, struct ChangeMade* changed,
                             char* why, size_t n) {
  if (request == UQKRTS_WRITE || request == UQKRTS_ADD) {
    setRequest(f, "WRITE");
    if (f->mode != OUTPUT && f->mode != EXTEND) return ST_NOT_OUTPUT;
    unsigned char* bytes = fromArea(f, a);
    const int ok = bytes && insertAt(f, f->count, bytes, NULL, 0);
    free(bytes);
    if (!ok) return snprintf(why, n, "no room for a record of %s", f->name), 0x7fff;
    *changed = (struct ChangeMade){CHANGE_INSERTED, f->count - 1, 0};
    return ST_OK;
  }
  if (request == UQKRTS_READ || request == UQKRTS_SCAN) {
    setRequest(f, "READNEXT");
    if (f->mode != INPUT && f->mode != INOUT) return ST_NOT_INPUT;
    if (f->position == PAST_END_FORWARD) return ST_NO_NEXT;
    if (f->next >= f->count) {
      f->position = PAST_END_FORWARD;
      return ST_END;
    }
    intoArea(f, &f->records[f->next], a);
    ++f->next;
    /* A short last record is read as far as it goes and reported as one
       of the wrong format. */
    return f->shortLast && f->next == f->count ? ST_BAD_FORMAT : ST_OK;
  }
  snprintf(why, n, "a keyed request of the sequential file %s", f->name);
  return 0x7fff;
}

static void setStatus(unsigned char* fcb, int code) {
  const int magnitude = code < 0 ? -code : code;
  fcb[FCB_STATUS] = (unsigned char)('0' + magnitude / 10 % 10);
  fcb[FCB_STATUS + 1] = (unsigned char)((code < 0 ? 0x70 : '0') + magnitude % 10);
}

static const char* requestName(enum UqkrtsFileRequest r) {
  static const char* const names[] = {"HANDLE-XCB", "OPEN", "CLOSE", "READ", "WRITE", "ADD", "DELETE",
                                      "INQUIRY", "REPLACE", "SCAN", "SCANBACK", "UPDATE"};
  return (size_t)r < sizeof names / sizeof names[0] ? names[r] : "?";
}

int uqkrtsDataFileRequest(unsigned char* cb, int errorRoutine, enum UqkrtsFileRequest request, unsigned char* fcb,
                          unsigned char* area, size_t areaSize) {
  char why[512] = "";
  int status = ST_OK;
  struct ChangeMade changed = {CHANGE_NONE, 0, 0};
  struct DataFile* f = request == UQKRTS_HANDLE_XCB ? handle(fcb, why, sizeof why) : byFib(fcb);
  if (!f && !why[0]) {
    char name[9];
    nameOf(name, fcb + FCB_NAME);
    snprintf(why, sizeof why, "a %s request of %s before its blocks were made (HANDLE-XCB)", requestName(request), name);
  }
  if (!f) {
    uqkrtsTerminateAtIo(cb, why);
    return 0;
  }
  const struct Area a = {area, area ? areaSize : 0};
  if (request != UQKRTS_HANDLE_XCB && request != UQKRTS_OPEN && request != UQKRTS_CLOSE && !area) {
    snprintf(why, sizeof why, "a %s request of %s without its record", requestName(request), f->name);
    uqkrtsTerminateAtIo(cb, why);
    return 0;
  }
  switch (request) {
    case UQKRTS_HANDLE_XCB: break;
    case UQKRTS_OPEN: status = openFile(f, why, sizeof why); break;
    case UQKRTS_CLOSE:
      setRequest(f, "CLOSE");
      f->mode = CLOSED;
      f->position = AT_START;
      closeDisk(f);
      setOpenStatus(f, "C ");
      break;
    default:
      if (f->mode == CLOSED) status = request == UQKRTS_WRITE || request == UQKRTS_ADD ? ST_NOT_OUTPUT : ST_NOT_INPUT;
      else status = f->keyed ? keyedRequest(f, request, fcb, a, &changed, why, sizeof why)
                             : sequentialRequest(f, request, a, &changed, why, sizeof why);
  }
  if (status == 0x7fff ||
      (changed.kind != CHANGE_NONE && !saveChange(f, changed.kind, changed.at, changed.number, why, sizeof why))) {
    uqkrtsTerminateAtIo(cb, why);
    return 0;
  }
  if (request == UQKRTS_UPDATE) put16(f->xcb + XCB_TOLK_RC, status == ST_OK ? TOLK_DONE : TOLK_FAILED);
  setStatus(fcb, status);
  char request8[9];
  nameOf(request8, f->xcb + XCB_REQUEST);
  if (status != ST_OK && !errorRoutine) {
    snprintf(why, sizeof why, "status %d on %s of %s (%s) and the process has no error routine", status, request8,
             f->name, uqkrtsPathOf(f->name));
    uqkrtsTerminateAtIo(cb, why);
  } else {
    snprintf(why, sizeof why, "status %d on %s of %s (%s)", status, request8, f->name, uqkrtsPathOf(f->name));
    uqkrtsNoteIoOutcome(cb, status != ST_OK, why);
  }
  return 1;
}
