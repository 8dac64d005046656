// Parts built by code for the export tests, and helpers to export them.
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "zvqcmn40.h"

namespace export_test {

// A zero-filled record of part memory.
template <class T>
T* rec() {
  return static_cast<T*>(CmnMalloc(sizeof(T)));
}
char* text(const std::string& value);
// Writes value into the first N - 1 bytes, cut or zero-padded; the last byte
// is left as it is (zero in a record from rec()).
template <size_t N>
void set(char (&f)[N], const char* value) {
  const size_t n = strnlen(value, N - 1);
  std::memcpy(f, value, n);
  std::memset(f + n, 0, N - 1 - n);
}
ModelInfoNode* node(uint16_t kind, void* data, ModelInfoNode* next = nullptr);

// The flat form of an expanded part (a CmnMalloc block), and its release.
void* flatten(void* expanded, uint32_t type);
void freeExpanded(void* expanded, uint32_t type);

// Exports the flat member into memory and splits the text at CR LF (every
// line must end with CR LF).
struct Exported {
  uint32_t code = 0;
  std::string bytes;
  std::vector<std::string> lines;
};
Exported exportString(void* flat, uint32_t type, const char* name, bool upper = true);

// Exports the flat member to a new file (numbering '0' or '1') and splits the
// text at CR LF, the header record left out.
std::vector<std::string> exportFileLines(void* flat, uint32_t type, const char* name, bool upper, char numbering);

// Checks the part in the four forms that the case and numbering give, against
// each other: the test itself pins one form's text. The numbered file holds the
// plain lines, each keyword record padded to column 72 and numbered from 200 on
// (the header is 100), text lines unchanged; the plain file holds the memory
// export's lines; lower case folds the tag and the keywords of every record and
// keeps values and text lines as they are.
void expectEveryForm(void* expanded, uint32_t type, const char* name);

// The lower-case form of an upper-case keyword record: the tag (a first word
// that starts with ":") and every word followed by "=" fold; quoted values and
// other words stay.
std::string foldRecord(const std::string& upper);

// Sets esfUpper for a scope.
struct Case {
  explicit Case(bool upper) : saved(esfUpper) { esfUpper = upper ? 1 : 0; }
  ~Case() { esfUpper = saved; }
  int saved;
};

// A temporary directory removed with its files.
struct TempDir {
  TempDir();
  ~TempDir();
  std::string path(const std::string& name) const { return dir + "/" + name; }
  std::string dir;
};
std::string readFile(const std::string& path);

// Small records the part fixtures share.
ModelInfoRecord* modelInfo();
ContentsItem* column(const char* name, uint8_t type, uint16_t bytes, uint16_t width, uint16_t start);
ContentsRow* row(const std::string& bytes);
FunSsa* ssa(uint16_t continuation, const char* segment, uint8_t relOp, uint8_t boolOp, const char* value);

// A record with an SQL table, a join, user-interface data and two items, one of
// them with a column, link parameters and an initial value.
ExpandedRcd* sampleRecord();

// For its scope the import runs its actions without the part checks, the item
// check, the table services and the process-logic step: what the actions alone
// build.
struct ActionsOnly {
  ActionsOnly();
  ~ActionsOnly();
  ActionsOnly(const ActionsOnly&) = delete;
  ActionsOnly& operator=(const ActionsOnly&) = delete;
};

// Switches one part check off (the check number of the actions' part-check
// service) for the life of the object; the other checks stay.
struct WithoutPartCheck {
  explicit WithoutPartCheck(uint16_t check);
  ~WithoutPartCheck();
  WithoutPartCheck(const WithoutPartCheck&) = delete;
  WithoutPartCheck& operator=(const WithoutPartCheck&) = delete;
};

// A text imported with CmnEsfParseString: the stored members (header and flat
// body each), the messages ("number insert1|insert2") and the member result
// list's marks.
struct Imported {
  uint32_t code = 0;
  std::vector<MemberHeader> headers;
  std::vector<std::string> bodies;
  std::vector<std::string> messages;
  std::vector<unsigned> lines;  // each message's line
  std::vector<char> stored;
  uint16_t stopMessage = 0;     // the control block's message area after a stop
};
Imported import(const std::string& text);
// Each message begins with the wanted text (the inserts keep their padding).
testing::AssertionResult sameMessages(const std::vector<std::string>& got, const std::vector<std::string>& want);

}  // namespace export_test
