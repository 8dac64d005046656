// The texts of the exchange import's numbered messages. The import itself files
// only numbers and inserts; whoever shows the messages (a host, or our own
// programs esfimport, esfdump and esfgen) turns them into words here, so that
// every program prints the same text for a number.
//
// Each text is one line of English. "&1" and "&2" in a text stand for the
// message's first and second insert; the formatter puts the inserts there. A
// text names no insert it does not need: the programs print every insert on the
// message line anyway.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

extern "C" {

// The text of message `number` with its insert marks. Never null: a number the
// import does not issue gets a fallback text that says so and names no insert.
const char* CmnEsfMessageText(uint32_t number);

// 1 when the catalogue holds a text of its own for `number`, else 0.
uint32_t CmnEsfMessageHasText(uint32_t number);

// The text of message `number` with "&1" to "&9" replaced by inserts[0] to
// inserts[8] (a mark whose insert is missing or null becomes "?") and trailing
// blanks dropped, written into
// out as a NUL-terminated string of at most size bytes (cut when longer; out
// may be null when size is 0). Answers the length of the whole text, as
// snprintf does.
size_t CmnEsfFormatMessage(uint32_t number, const char* const* inserts, uint32_t count, char* out, size_t size);

}  // extern "C"

// An insert as a message line shows it: a text insert ('C') without its
// trailing blanks and NULs, a number insert ('X': a column, a line, a count,
// little-endian) in decimal. A number of more than 8 bytes, which the import
// never files, is shown in hexadecimal rather than cut.
inline std::string CmnEsfInsertText(char type, const unsigned char* data, size_t length) {
  if (data == nullptr) return {};
  if (type != 'X') {
    std::string text(reinterpret_cast<const char*>(data), length);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\0')) text.pop_back();
    return text;
  }
  static constexpr char kDigits[] = "0123456789ABCDEF";
  if (length > 8) {
    std::string text = "0x";
    for (size_t i = length; i > 0; --i) {
      text += kDigits[data[i - 1] >> 4];
      text += kDigits[data[i - 1] & 0xF];
    }
    return text;
  }
  uint64_t value = 0;
  for (size_t i = length; i > 0; --i) value = value << 8 | data[i - 1];
  return std::to_string(value);
}

// An insert of message `number` as its line shows it. The insert of a sign
// standing apart from its number (2015) holds two columns, the sign's end and
// the number's start, as two 16-bit numbers; it is shown as that pair, never
// as one number of four bytes.
inline std::string CmnEsfInsertText(uint32_t number, char type, const unsigned char* data, size_t length) {
  constexpr uint32_t kSignApart = 2015;
  if (number == kSignApart && type == 'X' && data != nullptr && length == 4)
    return CmnEsfInsertText('X', data, 2) + " and " + CmnEsfInsertText('X', data + 2, 2);
  return CmnEsfInsertText(type, data, length);
}

// The text of message `number` with its inserts in place.
inline std::string CmnEsfMessageLine(uint32_t number, const std::vector<std::string>& inserts) {
  std::vector<const char*> pointers;
  pointers.reserve(inserts.size());
  for (const std::string& s : inserts) pointers.push_back(s.c_str());
  const uint32_t count = static_cast<uint32_t>(pointers.size());
  std::string out(CmnEsfFormatMessage(number, pointers.data(), count, nullptr, 0), '\0');
  CmnEsfFormatMessage(number, pointers.data(), count, out.data(), out.size() + 1);
  return out;
}

struct MessageRecord;

// One message of a finished message list, with the part record it is filed
// under. The list files a message that has no line (line 0) under its part
// only, so that part is all that tells the user where the message belongs.
struct CmnEsfListedMessage {
  uint32_t number = 0;
  uint32_t line = 0;  // 0 when the message has no line
  uint16_t column = 0;
  // The name of the part record ahead of the message: the part's tag and name
  // entries as the list keeps them (":RECORD NAME = COUNTWS"), trailing blanks
  // removed; empty when no part record precedes it.
  std::string part;
  // False for a message filed with no part name at all (the list then names
  // its part record with question marks only): it belongs to no part.
  bool partNamed = false;
  std::vector<std::string> inserts;  // as CmnEsfInsertText shows them
};

// The messages (records of type "4" and "5") of a finished list, in list
// order. Null gives none.
std::vector<CmnEsfListedMessage> CmnEsfListMessages(const MessageRecord* list);

// Where a message stands, as its printed line says it: "line N" for a message
// at a line; for one without a line "in PART" with `part` (the part's name as
// the caller prints it), "(no line, no part)" when it was filed with no part
// name, and "(no line, part without a name)" for a part whose name is blank.
std::string CmnEsfMessagePlace(uint32_t line, bool partNamed, const std::string& part);
inline std::string CmnEsfMessagePlace(const CmnEsfListedMessage& m) {
  return CmnEsfMessagePlace(m.line, m.partNamed, m.part);
}
