/*
 * Stand-in of the data-conversion service (QYWCONV): converts an item, a
 * record or a map of the program, in place, between its local form and its
 * remote form with a conversion table (NAME.CTB, the client/server
 * runtime's format), as the program's conversion descriptor lays the data
 * out field by field.
 *
 * - The table name "*" is the default table: the value of QYWRCVT, else
 *   UQKCN followed by the language code QYWRNLS (ENU when unset). A table
 *   is looked for in the folder the run runs in, then beside this library,
 *   where the build puts the tables it makes; a name in another case is
 *   found too. It must be a whole table: 672 bytes, its eye-catcher, side
 *   kinds 0, 1 or 2, and its translation tables present. A table of
 *   bidirectional code pages and a conversion exit (a name without a usable
 *   file) are not stood in: the run ends naming the table.
 * - Local to remote translates with the table's local-to-remote half and
 *   goes from the table's local side kind to its remote one; remote to
 *   local the other way.
 * - By field type: characters are translated byte by byte; binary
 *   integers are reversed when one side is an Intel client and the other
 *   is not, and an 8-byte one also has its halves exchanged when one side is
 *   a Unix server; zoned numbers change their zones between an EBCDIC side
 *   and an ASCII side; packed numbers, hexadecimal, double-byte and mixed
 *   fields stay as they are (a .CTB table has no double-byte half).
 *
 * Nothing outside the data item and the descriptor the program passed is
 * read or written: a descriptor that runs past its end, a field type that is
 * no type, a numeric field cut by the end of the data end the run.
 */
/* dladdr: the folder of this library. */
#define _GNU_SOURCE
#include <ctype.h>
#include <dirent.h>
#include <dlfcn.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <strings.h>

#include "uqkrts_shared.h"

/* The .CTB file: where its fields stand. */
enum {
  CTB_BYTES = 672,
  CTB_EYE_CATCHER = 0,
  CTB_LOCAL_KIND = 48,
  CTB_REMOTE_KIND = 49,
  CTB_BIDI_FLAG = 61,
  CTB_TABLES_FLAG = 63,
  CTB_LOCAL_TO_REMOTE = 160,
  CTB_REMOTE_TO_LOCAL = 416
};
static const char kEyeCatcher[] = "UQKASCTB";

/* Side kinds. */
enum { SIDE_EBCDIC = '0', SIDE_INTEL = '1', SIDE_UNIX = '2' };

/* Descriptor entries. */
enum {
  FIELD_LAST_TYPE = 9, FIELD_PAIR = 10,
  ENTRY_NO_BIDI = 242, ENTRY_HEADER = 243, ENTRY_RETURN_LENGTH = 244, ENTRY_SEGMENT_LENGTH = 245,
  ENTRY_MAP = 246, ENTRY_SQL_ROW = 247, ENTRY_MIX_MAXIMUM = 248, ENTRY_LENGTH_ITEM = 249,
  ENTRY_LENGTH_FIELD = 250, ENTRY_OCCURS_ITEM = 251, ENTRY_VARIABLE_REPEAT = 252, ENTRY_REPEAT = 253,
  ENTRY_NAME = 254, ENTRY_END = 255
};
/* Field types (the descriptor's codes). */
enum { TYPE_BIN = 1, TYPE_CHA = 2, TYPE_NUM = 6, TYPE_NUMC = 7, TYPE_PACK = 8, TYPE_PACF = 9 };
enum { NAME_BYTES = 18, NO_END = 32767 };

/* The table in use, kept for the next request of the same name. */
static struct {
  char name[16];
  unsigned char bytes[CTB_BYTES];
} loaded;

/* One conversion: the direction's half of the table and its sides, the
   descriptor and the data, and where the walk is. */
struct Walk {
  const unsigned char* translate;
  unsigned char source, target;
  int swapBytes, swapHalves;
  unsigned char* desc;
  size_t descSize, at;
  unsigned char* data;
  size_t dataSize, offset, end, total;
  unsigned bound;
  int prefix;
  char item[NAME_BYTES + 1];
  int ended, failed;
};

static void fail(struct Walk* w, const char* why) {
  if (!w->failed) uqkrtsStatementError(why);
  w->failed = 1;
}

static int isAscii(unsigned char kind) { return kind != SIDE_EBCDIC; }

/* ---- the table ----------------------------------------------------------------- */

static int plainName(const char* name) {
  if (!name[0]) return 0;
  for (const char* p = name; *p; ++p)
    if (!isalnum((unsigned char)*p) && !strchr("#@$_-", *p)) return 0;
  return 1;
}

/* The file NAME.CTB in `folder`, in any case: its path into `path`. */
static int findIn(const char* folder, const char* file, char* path, size_t n) {
  if ((size_t)snprintf(path, n, "%s/%s", folder, file) >= n) return 0;
  FILE* f = fopen(path, "rb");
  if (f) return fclose(f), 1;
  DIR* dir = opendir(folder);
  if (!dir) return 0;
  int found = 0;
  for (struct dirent* e; !found && (e = readdir(dir));)
    if (strcasecmp(e->d_name, file) == 0 && (size_t)snprintf(path, n, "%s/%s", folder, e->d_name) < n) found = 1;
  closedir(dir);
  return found;
}

/* The folder of this library, where the build puts its tables: the runner
   reaches the library through a link in its scratch folder, so the link is
   followed to the file. */
static int libraryFolder(char* folder, size_t n) {
  Dl_info info;
  if (!dladdr((void*)libraryFolder, &info) || !info.dli_fname) return 0;
  char* real = realpath(info.dli_fname, NULL);
  if (!real) return 0;
  const char* slash = strrchr(real, '/');
  const size_t length = slash ? (size_t)(slash - real) : 0;
  const int fits = slash && length + 1 <= n;
  if (fits) memcpy(folder, real, length), folder[length] = '\0';
  free(real);
  return fits;
}

/* The table of `name` into `loaded`; 0 when the run ends for it. */
static int loadTable(const char* name) {
  char why[4096 + 160], file[32], path[4096], folder[4096];
  if (strcmp(loaded.name, name) == 0) return 1;
  loaded.name[0] = '\0';
  snprintf(file, sizeof file, "%s.CTB", name);
  int found = findIn(".", file, path, sizeof path);
  if (!found && libraryFolder(folder, sizeof folder)) found = findIn(folder, file, path, sizeof path);
  if (!found) {
    snprintf(why, sizeof why,
             "QYWCONV: the conversion table %s is not found (no file %s in the run's folder or beside the stand-ins)",
             name, file);
    uqkrtsStatementError(why);
    return 0;
  }
  FILE* f = fopen(path, "rb");
  size_t got = 0;
  int longer = 0;
  if (f) {
    got = fread(loaded.bytes, 1, CTB_BYTES, f);
    longer = fgetc(f) != EOF;
    fclose(f);
  }
  const char* wrong = NULL;
  if (!f) wrong = "it cannot be read";
  else if (got != CTB_BYTES || longer) wrong = "it is not 672 bytes long";
  for (size_t i = 0; !wrong && i < sizeof kEyeCatcher - 1; ++i)
    if (toupper(loaded.bytes[CTB_EYE_CATCHER + i]) != kEyeCatcher[i]) wrong = "it does not begin with UQKASCTB";
  for (int k = CTB_LOCAL_KIND; !wrong && k <= CTB_REMOTE_KIND; ++k)
    if (loaded.bytes[k] < SIDE_EBCDIC || loaded.bytes[k] > SIDE_UNIX) wrong = "a side kind is not 0, 1 or 2";
  if (!wrong && loaded.bytes[CTB_TABLES_FLAG] != '1')
    wrong = "it holds no translation tables (a conversion exit, which the stand-ins do not load)";
  if (!wrong && loaded.bytes[CTB_BIDI_FLAG] == '1')
    wrong = "its code pages are bidirectional, which the stand-ins do not convert";
  if (wrong) {
    snprintf(why, sizeof why, "QYWCONV: the conversion table %s (%s) is not usable: %s", name, path, wrong);
    uqkrtsStatementError(why);
    return 0;
  }
  snprintf(loaded.name, sizeof loaded.name, "%s", name);
  return 1;
}

/* The table the request names: 8 characters, blanks after the name; "*"
   (or "'*'") the default one. 0 when the run ends for it. */
static int tableName(char* name, size_t n, const unsigned char* field) {
  char given[9];
  size_t length = 8;
  while (length > 0 && (field[length - 1] == ' ' || field[length - 1] == '\0')) --length;
  memcpy(given, field, length);
  given[length] = '\0';
  if (given[0] == '*' || strncmp(given, "'*'", 3) == 0) {
    const char* chosen = getenv("QYWRCVT");
    const char* language = getenv("QYWRNLS");
    if (chosen && *chosen) snprintf(name, n, "%s", chosen);
    else snprintf(name, n, "UQKCN%s", language && *language ? language : "ENU");
  } else {
    snprintf(name, n, "%s", given);
  }
  if (strlen(name) > 11 || !plainName(name)) {
    char why[256], quoted[4 * 40 + 8];
    uqkrtsQuoted(quoted, sizeof quoted, (const unsigned char*)name, strlen(name));
    snprintf(why, sizeof why, "QYWCONV: %s names no conversion table (1 to 11 letters, digits and #@$_-)",
             length == 0 ? "a blank name" : quoted);
    uqkrtsStatementError(why);
    return 0;
  }
  return 1;
}

/* ---- the walk over the descriptor ----------------------------------------------- */

static int descBytes(struct Walk* w, size_t n) {
  if (w->at + n <= w->descSize) return 1;
  fail(w, "QYWCONV: the conversion descriptor runs past its end");
  return 0;
}
static unsigned descByte(struct Walk* w) { return descBytes(w, 1) ? w->desc[w->at++] : ENTRY_END; }
static unsigned desc16(struct Walk* w) {
  if (!descBytes(w, 2)) return 0;
  const unsigned v = (unsigned)w->desc[w->at] << 8 | w->desc[w->at + 1];
  w->at += 2;
  return v;
}

static void reverse(unsigned char* p, size_t n) {
  for (size_t i = 0; i < n / 2; ++i) {
    const unsigned char t = p[i];
    p[i] = p[n - 1 - i], p[n - 1 - i] = t;
  }
}

static void convertField(struct Walk* w, unsigned type, unsigned char* p, size_t n) {
  if (type == TYPE_BIN) {
    if (w->swapBytes && n >= 2) reverse(p, n);
    if (n == 8 && w->swapHalves)
      for (size_t i = 0; i < 4; ++i) {
        const unsigned char t = p[i];
        p[i] = p[i + 4], p[i + 4] = t;
      }
  } else if (type == TYPE_CHA) {
    for (size_t i = 0; i < n; ++i) p[i] = w->translate[p[i]];
  } else if ((type == TYPE_NUM || type == TYPE_NUMC) && n > 0 && isAscii(w->source) != isAscii(w->target)) {
    if (!isAscii(w->source)) {
      for (size_t i = 0; i + 1 < n; ++i) p[i] = (unsigned char)(0x30 + (p[i] & 0x0F));
      const unsigned zone = p[n - 1] >> 4;
      p[n - 1] = (unsigned char)((zone == 0xF || zone == 0xC ? 0x30 : 0x70) + (p[n - 1] & 0x0F));
    } else {
      for (size_t i = 0; i + 1 < n; ++i) p[i] = (unsigned char)(0xF0 + (p[i] & 0x0F));
      const unsigned digit = p[n - 1] & 0x0F;
      p[n - 1] = (unsigned char)((p[n - 1] >> 4 == 0x3 ? (type == TYPE_NUM ? 0xF0 : 0xC0) : 0xD0) + digit);
    }
  }
}

static int numericType(unsigned type) { return type == TYPE_BIN || (type >= TYPE_NUM && type <= TYPE_PACF); }

/* One field of `type` declared `length` bytes long at the data offset. */
static void convertItem(struct Walk* w, unsigned type, size_t length) {
  /* A map field comes after its six attribute bytes and a binary length,
     an SQL row's column after two binary integers. */
  const int prefix = w->prefix;
  if (prefix) {
    w->prefix = 0;
    if (prefix == ENTRY_MAP) {
      w->offset = w->offset + 6 < w->end ? w->offset + 6 : w->end;
      convertItem(w, TYPE_BIN, 2);
    } else {
      convertItem(w, TYPE_BIN, 2);
      convertItem(w, TYPE_BIN, 2);
    }
    w->prefix = prefix;
  }
  if (w->failed) return;
  if (type > FIELD_LAST_TYPE) {
    char why[96];
    snprintf(why, sizeof why, "QYWCONV: the conversion descriptor holds the field type X'%02X', which is no type", type);
    fail(w, why);
    return;
  }
  const size_t left = w->end > w->offset ? w->end - w->offset : 0;
  const size_t n = length < left ? length : left;
  if (n < length && numericType(type)) {
    char why[160];
    snprintf(why, sizeof why, "QYWCONV: the data ends inside a numeric field, at byte %zu%s%s", w->total + left,
             w->item[0] ? " of " : "", w->item);
    fail(w, why);
    return;
  }
  convertField(w, type, w->data + w->offset, n);
  w->offset += n;
  w->total += n;
}

/* A field's place in the data, checked. */
struct FieldRef {
  size_t offset, length;
  unsigned type;
};
static int fieldRef(struct Walk* w, struct FieldRef* f) {
  f->offset = desc16(w);
  f->type = descByte(w);
  f->length = desc16(w);
  if (w->failed) return 0;
  if (f->length == 0 || f->length > 8 || f->offset > w->dataSize || f->length > w->dataSize - f->offset) {
    fail(w, "QYWCONV: a length or count field of the conversion descriptor lies outside the data");
    return 0;
  }
  return 1;
}

/* The value of a field in the form of the side `kind`. */
static int fieldValue(struct Walk* w, const struct FieldRef* f, unsigned char kind, unsigned* value) {
  const unsigned char* p = w->data + f->offset;
  unsigned long v = 0;
  if (f->type == TYPE_BIN && (f->length == 2 || f->length == 4)) {
    for (size_t i = 0; i < f->length; ++i) v = v << 8 | p[kind == SIDE_INTEL ? f->length - 1 - i : i];
  } else if (f->type == TYPE_NUM || f->type == TYPE_NUMC) {
    for (size_t i = 0; i < f->length; ++i) v = v * 10 + (p[i] & 0x0F) % 10;
  } else if (f->type == TYPE_PACK || f->type == TYPE_PACF) {
    for (size_t i = 0; i < f->length; ++i) {
      v = v * 10 + (p[i] >> 4) % 10;
      if (i + 1 < f->length) v = v * 10 + (p[i] & 0x0F) % 10;
    }
  } else {
    fail(w, "QYWCONV: a length or count field of the conversion descriptor is of no numeric type");
    return 0;
  }
  *value = (unsigned)(v & 0xFFFF);
  return 1;
}

/* Writes `value` into the field in the form of the side `kind`. */
static void setFieldValue(struct Walk* w, const struct FieldRef* f, unsigned char kind, unsigned long value) {
  unsigned char* p = w->data + f->offset;
  if (f->type == TYPE_BIN) {
    for (size_t i = 0; i < f->length; ++i, value >>= 8) p[kind == SIDE_INTEL ? i : f->length - 1 - i] = (unsigned char)value;
  } else if (f->type == TYPE_NUM || f->type == TYPE_NUMC) {
    const unsigned zone = isAscii(kind) ? 0x30 : 0xF0;
    for (size_t i = f->length; i > 0; --i, value /= 10) p[i - 1] = (unsigned char)(zone + value % 10);
    if (!isAscii(kind) && f->type == TYPE_NUMC) p[f->length - 1] = (unsigned char)(0xC0 + (p[f->length - 1] & 0x0F));
  } else {
    unsigned nibbles[18] = {0};
    const size_t count = f->length * 2 - 1;
    for (size_t i = count; i > 0; --i, value /= 10) nibbles[i - 1] = (unsigned)(value % 10);
    for (size_t i = 0; i < f->length; ++i)
      p[i] = (unsigned char)(nibbles[2 * i] << 4 | (i + 1 < f->length ? nibbles[2 * i + 1] : 0xC));
  }
}

static void walkEntries(struct Walk* w, size_t fields, int once);

/* A repeated group of `count` field entries, `times` over (nested groups
   count their field entries within the outer count). */
static void repeat(struct Walk* w, unsigned count, unsigned times) {
  const size_t first = w->at;
  if (times == 0) times = 1;
  for (unsigned t = 0; t < times && !w->failed; ++t) {
    w->at = first;
    walkEntries(w, count, 1);
  }
}

/* The entries from the descriptor's place on: `fields` field entries of a
   group when `once`, else up to the end entry. */
static void walkEntries(struct Walk* w, size_t fields, int once) {
  size_t done = 0;
  while (!w->failed && !w->ended && (!once || done < fields)) {
    if (!once && w->offset >= w->end) return;
    const unsigned entry = descByte(w);
    if (w->failed) return;
    if (entry <= FIELD_LAST_TYPE) {
      convertItem(w, entry, desc16(w));
      ++done;
    } else if (entry == FIELD_PAIR) {
      desc16(w);
      const size_t total = w->total;
      convertItem(w, TYPE_CHA, 8), convertItem(w, TYPE_BIN, 4);
      w->total = total;
      ++done;
    } else if (once && entry != ENTRY_REPEAT && entry != ENTRY_VARIABLE_REPEAT) {
      fail(w, "QYWCONV: a repeated group of the conversion descriptor holds an entry that is no field");
    } else if (entry == ENTRY_REPEAT || entry == ENTRY_VARIABLE_REPEAT) {
      const unsigned count = desc16(w), times = desc16(w);
      if (w->failed) return;
      unsigned n = times;
      if (entry == ENTRY_VARIABLE_REPEAT) {
        n = times < w->bound ? times : w->bound;
        if (n == 0) {
          w->ended = 1;  /* no occurrence: the walk ends here */
          return;
        }
      }
      repeat(w, count, n);
      done += count;
    } else if (entry == ENTRY_END) {
      w->ended = 1;
      return;
    } else if (entry == ENTRY_NO_BIDI) {
    } else if (entry == ENTRY_HEADER) {
      desc16(w), desc16(w);
    } else if (entry == ENTRY_MIX_MAXIMUM) {
      desc16(w);
    } else if (entry == ENTRY_MAP || entry == ENTRY_SQL_ROW) {
      w->prefix = (int)entry;
    } else if (entry == ENTRY_NAME) {
      if (descBytes(w, NAME_BYTES)) {
        memcpy(w->item, w->desc + w->at, NAME_BYTES);
        w->item[NAME_BYTES] = '\0';
        for (size_t n = NAME_BYTES; n > 0 && w->item[n - 1] == ' '; --n) w->item[n - 1] = '\0';
        w->at += NAME_BYTES;
      }
    } else {
      /* The length and count entries are read by the caller. */
      --w->at;
      return;
    }
  }
}

/* The length fields that the walk reads and sets again afterwards. */
struct Lengths {
  size_t returnAt, fieldAt;
  int hasReturn, hasField, hasItem, hasSegment;
  struct FieldRef item, segment;
};

void uqkrtsConvertService(const unsigned char* table, int localToRemote, unsigned char* desc, size_t descSize,
                          unsigned char* data, size_t dataSize) {
  char name[16];
  if (!tableName(name, sizeof name, table) || !loadTable(name)) return;
  struct Walk w;
  memset(&w, 0, sizeof w);
  const unsigned char local = loaded.bytes[CTB_LOCAL_KIND], remote = loaded.bytes[CTB_REMOTE_KIND];
  w.translate = loaded.bytes + (localToRemote ? CTB_LOCAL_TO_REMOTE : CTB_REMOTE_TO_LOCAL);
  w.source = localToRemote ? local : remote;
  w.target = localToRemote ? remote : local;
  w.swapBytes = local != remote && (local == SIDE_INTEL || remote == SIDE_INTEL);
  w.swapHalves = local != remote && (local == SIDE_UNIX || remote == SIDE_UNIX);
  w.desc = desc, w.descSize = descSize;
  w.data = data, w.dataSize = dataSize;
  w.end = dataSize < NO_END ? dataSize : NO_END;
  w.bound = NO_END;
  struct Lengths l;
  memset(&l, 0, sizeof l);
  for (;;) {
    walkEntries(&w, 0, 0);
    if (w.failed || w.ended || w.offset >= w.end) break;
    const unsigned entry = descByte(&w);
    if (entry == ENTRY_RETURN_LENGTH) {
      if (descBytes(&w, 2)) l.returnAt = w.at, l.hasReturn = 1, w.at += 2;
    } else if (entry == ENTRY_LENGTH_FIELD) {
      if (descBytes(&w, 2)) {
        l.fieldAt = w.at, l.hasField = 1;
        const size_t end = desc16(&w);
        if (end < w.end) w.end = end;
      }
    } else {
      struct FieldRef f;
      unsigned value = 0;
      if (!fieldRef(&w, &f) || !fieldValue(&w, &f, w.source, &value)) break;
      if (entry == ENTRY_OCCURS_ITEM) {
        w.bound = value;
      } else if (entry == ENTRY_LENGTH_ITEM) {
        l.item = f, l.hasItem = 1;
        if (value < w.end) w.end = value;
      } else {
        l.segment = f, l.hasSegment = 1;
        if (f.offset + value < w.end) w.end = f.offset + value;
      }
    }
  }
  if (w.failed) return;
  /* The lengths the data now has, in the target's form. */
  const unsigned total = (unsigned)w.total;
  if (l.hasReturn) desc[l.returnAt] = (unsigned char)(total >> 8), desc[l.returnAt + 1] = (unsigned char)total;
  if (l.hasField) desc[l.fieldAt] = (unsigned char)(total >> 8), desc[l.fieldAt + 1] = (unsigned char)total;
  if (l.hasItem) setFieldValue(&w, &l.item, w.target, total);
  if (l.hasSegment) setFieldValue(&w, &l.segment, w.target, total - l.segment.offset);
}
