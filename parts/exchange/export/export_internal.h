// Helpers shared by the export's units (private to this folder).
#pragma once

#include <cstdarg>
#include <cstring>
#include <string>
#include <string_view>

#include "zvqcmn40.h"

namespace esfx {

// Ends the running export call; caught at the exported entry.
struct Abort {
  uint32_t code;
};

// A table's text at a stored code; the empty text beyond the table.
template <size_t N>
const char* text(const char* const (&table)[N], uint32_t code) {
  return code < N && table[code] != nullptr ? table[code] : "";
}
inline const char* yesNo(bool bit) { return aszNoYes[bit ? 1 : 0]; }

// A fixed name field read within its size.
template <size_t N>
std::string field(const char (&f)[N]) {
  return std::string(f, strnlen(f, N));
}
// The same without the blanks that pad it: the import pads a field with
// blanks to its whole size, one more than a quoted value may hold.
template <size_t N>
std::string trimmedField(const char (&f)[N]) {
  std::string text = field(f);
  return text.substr(0, text.find_last_not_of(' ') + 1);
}
template <size_t N>
bool empty(const char (&f)[N]) {
  return f[0] == '\0';
}

// A linked text read within its length (up to its first NUL).
std::string linkedText(const Link32<char>& link, uint32_t length);

bool doubleByteOn();

// The encoder and the name copy on std::string.
std::string encode(std::string_view text, uint32_t flags);
void appendEncoded(std::string& out, std::string_view text, uint32_t flags);
std::string copyName(const std::string& name);  // SO/SI around double-byte runs

// Formats a keyword record from its upper-case literal: tags and keywords fold
// to lower case unless esfUpper is set; values are taken as given.
std::string format(const char* literal, ...) __attribute__((format(printf, 1, 2)));
std::string vformat(const char* literal, va_list args);
void appendFormat(std::string& out, const char* literal, va_list args);
std::string fold(const char* literal);

// Writes one keyword record (cut with the continuation rule when longer than 71
// characters); a text line; the pending record at once; a plain end tag into the
// pending record.
void record(EsfWriter& w, std::string_view text);
void recordf(EsfWriter& w, const char* literal, ...) __attribute__((format(printf, 2, 3)));
void line(EsfWriter& w, const std::string& text);
void flushPending(EsfWriter& w);
// UtlPrintEsfLine on a counted text (read up to its first NUL).
uint32_t pendingLine(FILE* stream, const char* text, size_t length, char* pending, uint32_t* counter,
                     uint32_t numbering, EsfFailureBlock* failure);
void endTag(EsfWriter& w, const char* upperTag);  // ":ETEXT." etc., case-folded

// Writes each line of a text, encoded with the flags, as a text line, and one
// empty line when the text ends with a line break (allLines false: the first
// line alone).
void textLines(EsfWriter& w, const std::string& text, uint32_t flags, bool allLines = true);

// Shared blocks on expanded records.
void modelInfo(EsfWriter& w, const Link32<ModelInfoNode>& nodes);
void description(EsfWriter& w, const std::string& desc);
void prolog(EsfWriter& w, const std::string& text);
void uiProperties(EsfWriter& w, const UIProperties* ui, const GenEdits* gen, const EditTable* table,
                  const NumEdits* num, uint32_t dataType);
void mapEdits(EsfWriter& w, const MapEdits* edits, const MapNumEdits* num, uint32_t dataType, bool mapFold);

// The first node of a kind in a chain; the last one when `last` is set.
const ModelInfoNode* findNode(const Link32<ModelInfoNode>& nodes, uint16_t kind, bool last = false);

bool isNumericType(uint32_t type);

// The kind writers (throw Abort).
void writeApp(EsfWriter& w, const ExpandedApp& app);
void writeFun(EsfWriter& w, const ExpandedFun& fun);
void writeDte(EsfWriter& w, const ExpandedDte& dte);
void writeRcd(EsfWriter& w, const ExpandedRcd& rcd);
void writeMap(EsfWriter& w, const ExpandedMap& map);
void writeGrp(EsfWriter& w, const ExpandedGrp& grp);
void writePsb(EsfWriter& w, const ExpandedPsb& psb);
void writeTbl(EsfWriter& w, const ExpandedTbl& tbl);
void writeTxt(EsfWriter& w, const ExpandedTxt& txt, const char* upperKind);

// Runs a kind writer on the writer's part; fills the failure and returns its code.
uint32_t runWriter(EsfWriter* w, uint32_t type);

}  // namespace esfx
