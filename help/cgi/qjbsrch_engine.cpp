// The search engine's item streams, the posted form, the free text, the
// engine's storage and the two engine files the search CGI reads.
#include <pthread.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "bytes.h"
#include "paths.h"
#include "qjbsrch.h"
#include "qjbsvshr.h"
#include "qjbsvsrv.h"

namespace {

// Turns a posted form into name/value pairs and free text into include and exclude lists, and
// packs and walks the engine's length-prefixed items. It also attaches to the engine's shared
// storage to find an index's number and data directory, and reads two files: the index map and the
// spelling reference. The map goes through openMapFile, readMapFile, findMapRecord and
// parseMapRecord in that order; the spelling look-up relies on the two NUL bytes that
// readWholeFile appends. Apart from the thread's storage area, the functions keep no state between
// calls and report failure by return value, some with a message on `out`.
struct EngineText {
  int code;
  const char* text;
};

// engineMessage scans this from the top, so a new row may go anywhere. Codes without a row, such
// as 4, get its fallback text.
const EngineText kEngineTexts[] = {
    {0, "Request processed OK."},
    {1, "Continuation mode is entered."},
    {2, "No more information available for processing."},
    {3, "List is empty."},
    {7, "Error detected during cross-index searching."},
    {8, "Index specific error encountered."},
    {9, "Dictionary for specified language not available."},
    {10, "Stopword(s) in the search request have been ignored."},
    {12, "Search processing limit has been exceeded."},
    {16, "Server name specified is unknow to the system."},
    {17, "User authentication has failed."},
    {18, "Data stream systax error."},
    {20, "Query scope too complex. Decrease number of scopes identifiers."},
    {22, "Query too complex. Reformulate search request."},
    {23, "The specified index is a member of an index group."},
    {24, "The specified index is unknown to this server."},
    {25, "An incorrect handle has been specified."},
    {26, "The specified index is not a member of the index group."},
    {27, "An invalid session handle is specified."},
    {29, "The communication type specified is unknow to the system."},
    {30, "The server information specified is not known to the system."},
    {31, "An invalid masking symbol is used."},
    {32, "The Findlex server reported an unexpected error condition."},
    {33, "The specified Findlex server is not available."},
    {35, "The specified index is already opened."},
    {36, "The maximum number of open indices is reached."},
    {37, "The maximum number of results is reached. Delete unused results first."},
    {41, "The specified codepage information (CCSID) is unknown."},
    {42, "The specified language is not supported."},
    {43, "The function parameters are in comflict with the given index type."},
    {47, "The server is busy. Re-submit the request."},
    {48, "The server connection has been lost."},
    {49, "The server is in error. Check the status of the server."},
    {50, "The request is in progress."},
    {51, "The specified index type is unknown."},
    {52, "The index name is not valid."},
    {53, "The specified Library Services executables are not valid."},
    {54, "The library identifier is invalid."},
    {55, "The specified index already exists."},
    {56, "The maximum nuber of indexes is reached."},
    {57, "The specified location for the index in not valid."},
    {58, "The location specified for the index is already in use by another index."},
    {59, "The condition specified is invalid."},
    {60, "The index has been deleted."},
    {61, "The index is suspended."},
    {62, "The index is not accessible."},
    {63, "The maximum number of active indices is reached."},
    {64, "Conflicting indexing tasks running. "},
    {65, "Not enough memory to process request."},
    {69, "Document browser has timed out."},
    {70, "Communication with Findlex server is in error."},
    {71, "No action has been taken."},
    {72, "The specified index is empty."},
    {73, "The search request is empty. Maybe stopwords only specified."},
    {74, "An installation problem has been detected."},
    {75, "The requested function is disabled."},
    {76, "The request function is in error."},
    {77, "  The Findlex configuration file (FDLX.CFG)"
         "                                       "  // 39 blanks
         "is in error or could not be found."},
    {78, "Data could not be written to disk."},
    {79, "The server is not the most current verion."},
    {80, "The specified request (function) is not supported."},
    {81, "The result has already been ranked."},
    {82, "The result list already exists."},
    {83, "The index has not yet been opened."},
    {84, "No ranking data is available."},
    {96, "The maximum number of tasks is reached."},
    {97, "The specified library services cannot be executed."},
    {98, "The library services functions have failed."},
    {99, "The capacity limit has been exceeded."},
    {100, "The document is not accessible."},
    {103, "The specified document could not be found."},
    {110, "Cross-index search is not allowed for the specified function."},
};

// The largest form the CGI reads.
constexpr unsigned long kFormLimit = 1024UL * 1024UL;
// A form is read in blocks of this size: 250,000 bytes take blocks of 102,400, 102,400 and 45,200.
constexpr size_t kFormReadStep = 102400;
// Must stay equal to the 12 bytes of indexNameField's parameter: the first kNameBytes hold the
// name, the other four are zero.
constexpr size_t kLookupFieldSize = 12;
constexpr size_t kNameBytes = 8;
constexpr size_t kTlsAreaSize = 150;
constexpr size_t kSpellingHeader = 8;
constexpr size_t kSpellingEntry = 12;

// Returns -1 for anything but a hex digit, which decodePart uses to tell an escape from a plain
// '%'.
int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// '+' becomes a blank before escapes are decoded, so that an escaped plus survives: "a+b%2Bc"
// gives "a b+c".
std::string decodePart(std::string text) {
  for (char& c : text)
    if (c == '+') c = ' ';
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    // An escape needs two hex digits after the '%'. Otherwise the '%' is copied as it stands, so
    // "100%" and "%zz" come through unchanged.
    if (text[i] == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 && hexValue(text[i + 2]) >= 0) {
      out += char(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

}  // namespace

int putStreamItem(unsigned code, unsigned kind, size_t length, const void* data, size_t* room,
                  unsigned char** position) {
  if (!room || !position || !*position) return 0;
  // The total length has to fit the 16-bit length field, so data may be at most 65,530 bytes.
  // Testing that first also keeps the addition in the second test from wrapping.
  if (length > 0xFFFF - kItemHeader || length + kItemHeader > *room) return 0;
  size_t total = length + kItemHeader;
  unsigned char* p = *position;
  // The length counts the header too: 3 data bytes are stored as 8. walkResultItems depends on
  // this to step from item to item.
  bytes::wr16be(p, uint16_t(total));
  bytes::wr16be(p + 2, uint16_t(code));
  p[4] = static_cast<unsigned char>(kind);
  if (length) std::memcpy(p + kItemHeader, data, length);
  *position += total;
  *room -= total;
  return 1;
}

const char* engineMessage(int code) {
  for (const EngineText& t : kEngineTexts)
    if (t.code == code) return t.text;
  return "The specified return code is unknown to Findlex.";
}

void decodeFormText(const std::string& text, std::vector<FormPair>& pairs) {
  size_t at = 0;
  while (at < text.size()) {
    // Pairs are split at '&' before decoding, so an escaped one (%26) stays inside its value.
    size_t end = text.find('&', at);
    if (end == std::string::npos) end = text.size();
    std::string pair = text.substr(at, end - at);
    // '+' and escapes are decoded in the whole pair first, as the form's
    // writer expects; an escaped '=' therefore splits too.
    std::string decoded = decodePart(pair);
    // Only the first '=' splits: "q=a=b" gives the name "q" and the value "a=b". A pair without
    // one gets an empty value.
    size_t eq = decoded.find('=');
    if (eq == std::string::npos) pairs.push_back({decoded, ""});
    else pairs.push_back({decoded.substr(0, eq), decoded.substr(eq + 1)});
    at = end + 1;
  }
}

int readPostForm(std::vector<FormPair>& pairs, FILE* in, FILE* out) {
  const char* method = std::getenv("REQUEST_METHOD");
  // A missing REQUEST_METHOD is let through, and then CONTENT_LENGTH may be missing too, which
  // reads as an empty form.
  if (method && std::strcmp(method, "POST") != 0) {
    std::fputs("This script should be referenced with a METHOD of POST.\n", out);
    std::fputs("If you don't understand this, see this ", out);
    std::fputs("<A HREF=\"/help/forms-overview.htm\">forms overview</A>.\n", out);
    return -1;
  }
  const char* type = std::getenv("CONTENT_TYPE");
  if (type && std::strcmp(type, "application/x-www-form-urlencoded") != 0) {
    std::fputs("This script can only be used to decode form results. \n", out);
    return -1;
  }
  const char* lengthText = std::getenv("CONTENT_LENGTH");
  unsigned long length = 0;
  if (lengthText && *lengthText) {
    char* end = nullptr;
    // strtoul reports overflow only through errno and never resets it, so an old error would
    // otherwise refuse a good length.
    errno = 0;
    length = std::strtoul(lengthText, &end, 10);
    // *end catches trailing characters, as in "12x". The '-' needs its own test because strtoul
    // accepts a sign and returns the negated value as unsigned.
    if (*end || errno || length > kFormLimit || *lengthText == '-') return -1;
  } else if (method) {
    return -1;  // a POST without its length
  }
  std::string text;
  std::vector<char> block(kFormReadStep);
  while (text.size() < length) {
    size_t want = std::min(block.size(), size_t(length - text.size()));
    size_t n = std::fread(block.data(), 1, want, in);
    // Input that ends early is not an error: what arrived is decoded.
    if (n == 0) break;
    text.append(block.data(), n);
  }
  decodeFormText(text, pairs);
  // Pairs are appended to what the caller passed in. If that was empty and the form holds nothing,
  // the result is -1, the same as for a refused request.
  return int(pairs.size()) - 1;
}

// Sorts signed words and quoted phrases into `include` and `exclude`, each ended by ';', and
// leaves the rest in `text`. Taken characters become blanks, so positions never shift during the
// scan. For `+cat -dog "big red" fish`, include is "cat;big red;", exclude is "dog;", and text
// keeps big red and fish between blanks. An unclosed quote returns 0 with `text` untouched, though
// the lists may already have grown.
int parseFreeText(std::string& text, std::string& include, std::string& exclude) {
  std::string t = text;
  size_t i = 0;
  // Signs and quotes count only at the start of a word, so the hyphen in "on-line" is ordinary
  // text. It looks at the working copy, where a blanked closing quote also makes the next
  // character a word start.
  auto atWordStart = [&](size_t p) { return p == 0 || t[p - 1] == ' '; };
  while (i < t.size()) {
    char c = t[i];
    if ((c == '+' || c == '-') && atWordStart(i)) {
      if (i + 1 >= t.size() || t[i + 1] == ' ') {  // a lone sign is ignored
        ++i;
        continue;
      }
      if (t[i + 1] == '"') {
        size_t close = t.find('"', i + 2);
        if (close == std::string::npos) return 0;
        std::string phrase = t.substr(i + 2, close - i - 2);
        if (c == '+') {
          include += phrase + ";";
          // Only the sign and the quotes are blanked, so the words of a required phrase also stay
          // in the free text; an excluded phrase is blanked whole.
          t[i] = t[i + 1] = t[close] = ' ';
        } else {
          exclude += phrase + ";";
          for (size_t k = i; k <= close; ++k) t[k] = ' ';
        }
        // Jumping past the closing quote keeps signs inside the phrase from being read as
        // operators.
        i = close + 1;
        continue;
      }
      size_t end = t.find(' ', i + 1);
      if (end == std::string::npos) end = t.size();
      std::string word = t.substr(i + 1, end - i - 1);
      (c == '+' ? include : exclude) += word + ";";
      for (size_t k = i; k < end; ++k) t[k] = ' ';
      i = end;
      continue;
    }
    if (c == '"' && atWordStart(i)) {
      size_t close = t.find('"', i + 1);
      if (close == std::string::npos) return 0;
      include += t.substr(i + 1, close - i - 1) + ";";
      t[i] = t[close] = ' ';
      i = close + 1;
      continue;
    }
    ++i;
  }
  text = t;
  return 1;
}

// For example, "help1" becomes HELP1, three 0xFF bytes and four zero bytes. A longer name is cut
// after eight bytes with no terminator, and a null name leaves all eight at 0xFF.
void indexNameField(const char* name, unsigned char field[12]) {
  std::memset(field, 0xFF, kNameBytes);
  std::memset(field + kNameBytes, 0, kLookupFieldSize - kNameBytes);
  for (size_t i = 0; i < kNameBytes && name && name[i]; ++i)
    field[i] = static_cast<unsigned char>(std::toupper(static_cast<unsigned char>(name[i])));
}

// The outputs are reset first and set only at the very end, so after any failure the number is -1
// and the directory empty. The results 1 to 4 stand for QJBINST not set, no shared storage,
// storage without index tables, and an index number out of range; only 1 and 3 write a message.
int attachEngineStorage(const char* indexName, int* number, std::string& dataDirectory, FILE* out) {
  dataDirectory.clear();
  *number = -1;
  // Gives the calling thread its storage area once, before the g_ calls below. Later calls on the
  // same thread find it set and skip this.
  if (pGTlsIndex && !pthread_getspecific(*pGTlsIndex)) {
    void* area = std::calloc(1, kTlsAreaSize);
    if (area) {
      InitNonZeroTLS(area);
      pthread_setspecific(*pGTlsIndex, area);
    }
  }
  const char* instance = std::getenv("QJBINST");
  if (!instance) {
    std::fprintf(out, "Enviroment variable %s not defined \n", "QJBINST");
    return 1;
  }
  std::string name = instance;
  for (char& c : name) c = char(std::toupper(static_cast<unsigned char>(c)));
  QjbSharedStorage* storage = nullptr;
  if (g_get_shared_storage(&storage, name.c_str()) != 0 || !storage) return 2;
  if (!storage->indexTables) {
    std::fprintf(out, "\nProblems with shared memory access....\n (perhaps Findlex server not running, rc is %d \n\n", 0);
    return 3;
  }
  unsigned char field[kLookupFieldSize];
  indexNameField(indexName, field);
  int n = g_search_index_number(field, storage);
  // highestIndex is itself a valid number, hence '>' and not '>='.
  if (n < 0 || n > storage->highestIndex) return 4;
  char directory[512] = {};
  g_give_data_path(n, directory);
  // The last byte is forced to NUL so that the conversion to a string stops inside the array.
  directory[sizeof directory - 1] = 0;
  dataDirectory = directory;
  *number = n;
  return 0;
}

// A null directory falls back to QJBINSTSRV. "/srv/qjb" gives
// "/SRV/QJB\INSTANCE\help\DATA\QJBMAP.DAT", while a path that already contains "instance" in any
// case only gets the file name.
std::string indexMapPath(const char* directory) {
  const char* dir = directory ? directory : std::getenv("QJBINSTSRV");
  std::string path = dir ? dir : "";
  if (path.empty() || path.back() != '\\') path += "\\";
  // Upper-casing has to come before the search for INSTANCE, which is case-sensitive. The parts
  // added afterwards keep their case, so "help" stays lower case.
  for (char& c : path) c = char(std::toupper(static_cast<unsigned char>(c)));
  if (path.find("INSTANCE") == std::string::npos) {
    for (const char* part : {"INSTANCE", "help", "DATA"}) {
      path += part;
      path += "\\";
    }
  }
  return path + "QJBMAP.DAT";
}

FILE* openMapFile(const char* directory) {
  // The path is written for the engine's own machine: separators become '/'
  // and the upper-cased folders are found whatever their case on disk.
  std::string path = indexMapPath(directory);
  // When no match is found on disk, the plain converted path is tried, and fopen then returns null
  // if it does not exist. readMapFile accepts that null and leaves an empty text.
  std::string local = platform::findCaseInsensitive(path).value_or(platform::toSlashes(path));
  return std::fopen(local.c_str(), "r");
}

void readMapFile(char* buffer, FILE* file) {
  // The zero fill is also the terminator, since fread stores none and at most 16,383 bytes are
  // read. Text beyond that is not seen by findMapRecord.
  std::memset(buffer, 0, kMapBufferSize);
  if (file) std::fread(buffer, 1, kMapBufferSize - 1, file);
}

int findMapRecord(const char* indexName, std::string& record, const char* mapText) {
  if (!indexName || !mapText) return 1;
  // The closing quote is part of the key so that IDX1 does not match the start of a record for
  // IDX10. The comparison is case-sensitive.
  std::string key = std::string(indexName) + "\"";
  const char* hit = std::strstr(mapText, key.c_str());
  if (!hit) return 1;
  // Steps back one character to take in the opening quote that parseMapRecord strips.
  const char* start = hit > mapText ? hit - 1 : hit;
  const char* end = std::strchr(start, '\n');
  record.assign(start, end ? end : start + std::strlen(start));
  return 0;
}

// Splits at the three characters `","` after removing the line end and the final quote. From
// `"IDX1","C:\docs","a","b"` come IDX1, C:\docs, a and b. The first two separators are required; a
// record without the last one gets an empty `fourth`.
int parseMapRecord(const std::string& record, MapRecord& fields, FILE* out) {
  const std::string separator = "\",\"";
  std::string r = record;
  while (!r.empty() && (r.back() == '\n' || r.back() == '\r')) r.pop_back();
  if (!r.empty() && r.back() == '"') r.pop_back();
  size_t first = r.find(separator);
  if (first == std::string::npos) {
    std::fputs("Missing Index name in record\n", out);
    return 1;
  }
  size_t second = r.find(separator, first + separator.size());
  if (second == std::string::npos) {
    std::fputs("Missing document location\n", out);
    return 1;
  }
  fields.indexName = r.substr(r[0] == '"' ? 1 : 0, first - (r[0] == '"' ? 1 : 0));
  fields.location = r.substr(first + separator.size(), second - first - separator.size());
  std::string rest = r.substr(second + separator.size());
  size_t third = rest.find(separator);
  fields.third = rest.substr(0, third);
  fields.fourth = third == std::string::npos ? "" : rest.substr(third + separator.size());
  return 0;
}

// `buffer` is emptied first and filled only on success. A file that cannot be opened or is too
// short returns 1 silently; only a read error writes a message.
int readWholeFile(const std::string& path, std::vector<char>& buffer, FILE* out) {
  buffer.clear();
  std::string local = platform::findCaseInsensitive(path).value_or(platform::toSlashes(path));
  FILE* f = std::fopen(local.c_str(), "rb");
  if (!f) return 1;
  std::vector<char> data;
  char block[65536];
  size_t n;
  while ((n = std::fread(block, 1, sizeof block, f)) > 0) data.insert(data.end(), block, block + n);
  // Has to be asked before fclose, after which the stream may no longer be used.
  bool failed = std::ferror(f);
  std::fclose(f);
  if (failed) {
    std::fputs("Error reading from input!\n", out);
    return 1;
  }
  // Checked before the two NULs are added, so they cannot make a short file look long enough.
  if (data.size() < kSpellingHeader) return 1;
  data.push_back(0);
  data.push_back(0);
  buffer = std::move(data);
  return 0;
}

// Expects the layout of a count in the first 4 bytes, 12-byte entries from byte 8, then the texts.
// An entry starts with the offset of its suggestion, followed by that of its key, both relative to
// the text area. With 3 entries the texts start at 8 + 3 * 12 = 44. A count that does not fit the
// file gives an empty list.
std::vector<std::string> findSpellingSuggestions(const std::vector<char>& reference, const char* word) {
  std::vector<std::string> list;
  if (reference.size() < kSpellingHeader + 2 || !word) return list;
  // The buffer ends with two NUL bytes of ours: every text found in it ends.
  const size_t size = reference.size() - 2;
  const char* base = reference.data();
  // Held in 64 bits so that multiplying a large count by 12 cannot wrap before the bounds check.
  uint64_t count = bytes::rd32(base);
  if (!bytes::fits(kSpellingHeader, count * kSpellingEntry, size)) return list;
  uint64_t textArea = kSpellingHeader + count * kSpellingEntry;
  auto textAt = [&](uint32_t offset) -> const char* {
    if (!bytes::fits(textArea, uint64_t(offset) + 1, size)) return nullptr;
    return base + textArea + offset;
  };
  for (uint64_t i = 0; i < count; ++i) {
    const char* entry = base + kSpellingHeader + i * kSpellingEntry;
    const char* key = textAt(bytes::rd32(entry + 4));
    if (!key) return list;
    int order = std::strcmp(key, word);
    if (order < 0) continue;
    // Keys are expected in ascending strcmp order, so the first greater one proves the word is
    // absent.
    if (order > 0) return list;
    uint32_t keyOffset = bytes::rd32(entry + 4);
    for (uint64_t j = i; j < count; ++j) {
      const char* e = base + kSpellingHeader + j * kSpellingEntry;
      // Entries of one word share a key offset and stand next to each other, so comparing offsets
      // is enough to find the end of the group.
      if (bytes::rd32(e + 4) != keyOffset) break;
      // A suggestion with a bad offset is left out and the rest still count, whereas a bad key
      // offset ends the whole search.
      if (const char* suggestion = textAt(bytes::rd32(e))) list.emplace_back(suggestion);
    }
    return list;
  }
  return list;
}

void walkResultItems(const unsigned char* buffer, size_t length,
                     const std::function<void(unsigned, const unsigned char*, size_t)>& visit) {
  if (!buffer) return;
  for (size_t at = 0; bytes::fits(at, kItemHeader, length);) {
    size_t itemLength = bytes::rd16be(buffer + at);
    // A length below 5 cannot be a real item, and a zero would keep `at` in place forever. Items
    // visited before a bad one have already been delivered.
    if (itemLength < kItemHeader || !bytes::fits(at, itemLength, length)) return;
    unsigned code = bytes::rd16be(buffer + at + 2);
    // The visitor gets a pointer into `buffer`, not a copy, and is not told the item's kind byte.
    visit(code, buffer + at + kItemHeader, itemLength - kItemHeader);
    at += itemLength;
  }
}
