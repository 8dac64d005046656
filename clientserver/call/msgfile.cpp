// CMGETERROR: the text of a completion block from the runtime's message file.
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "bytes.h"
#include "runtime.h"

namespace {

// Turns a completion block into readable text: it finds the message file for the environment's
// language, checks its 16-byte header, searches the fixed-size records for the wanted number and
// puts the block's inserts into the text found. What goes wrong on the way comes back as text too,
// so CMGETERROR copies a failure and a message alike into the caller's buffer, cut to its size.
constexpr uint32_t kMagic = 48304;
constexpr size_t kRecordSize = 254;

std::string failureText(Cmcomp* comp, const std::string& detail) {
  char own[1024];
  traceCmComp(comp, own);
  return "WNQ7815 CMGETERROR API FAILURE, " + detail + own;
}

// Builds the message text, or a failure text.
std::string messageText(Cmcomp* comp) {
  const char* nls = std::getenv("QYWRNLS");
  std::string code = nls != nullptr && nls[0] != '\0' ? nls : "ENU";
  std::string fileName = "WNQ" + code + ".TAB";
  // The language code comes from the environment; it names a file, never a folder.
  std::string path = wnq::isPlainName(fileName) ? wnq::findOnSearchPath(fileName) : std::string();
  if (path.empty()) return failureText(comp, "CANNOT FIND MESSAGE FILE " + fileName + "; ");
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) return failureText(comp, "CANNOT OPEN MESSAGE FILE " + path + "; ");
  // Closes the file whichever return below is taken; it is built after the null check, so fclose
  // gets an open file.
  struct Closer {
    std::FILE* f;
    ~Closer() { std::fclose(f); }
  } closer{f};

  unsigned char header[16];
  if (std::fread(header, 1, sizeof header, f) != sizeof header)
    return failureText(comp, "MESSAGE FILE " + path + " INVALID SIZE; ");
  if (bytes::rd32(header) != kMagic || header[9] != 0 || header[11] != 4)
    return failureText(comp, "MESSAGE FILE " + path + " INVALID FORMAT; ");
  if (header[8] > 0) return failureText(comp, "MESSAGE FILE " + path + " INVALID VERSION; ");

  long number = 0;
  // Reasons 7000 to 9999 are message numbers themselves. For others the first insert holds the
  // number as text: "42" becomes key "0042", and no insert gives "0000".
  if (comp->reasonCode >= 7000 && comp->reasonCode <= 9999) {
    number = static_cast<long>(comp->reasonCode);
  } else {
    std::string id = comp->insertCount > 0 ? wnq::fieldText(comp->inserts[0], 72) : std::string();
    if (id.size() > 4) return failureText(comp, "MESSAGE NUMBER EXCEEDS 4 DIGITS; ");
    number = std::strtol(id.c_str(), nullptr, 10);
  }
  char key[16];
  std::snprintf(key, sizeof key, "%04ld", number);

  if (std::fseek(f, static_cast<long>(bytes::rd32(header + 4)), SEEK_SET) != 0)
    return failureText(comp, "MESSAGE NOT FOUND IN FILE " + path + "; ");
  unsigned char record[kRecordSize];
  bool found = false;
  // A short read ends the search, so a cut last record is not compared; the first match wins.
  while (std::fread(record, 1, kRecordSize, f) == kRecordSize) {
    if (std::memcmp(record, key, 4) == 0) {
      found = true;
      break;
    }
  }
  if (!found) return failureText(comp, "MESSAGE NOT FOUND IN FILE " + path + "; ");

  std::string raw = wnq::fieldText(reinterpret_cast<const char*>(record + 4), kRecordSize - 4);
  std::string text;
  uint32_t inserts = comp->insertCount > 10 ? 10 : comp->insertCount;
  for (size_t i = 0; i < raw.size(); ++i) {
    if (raw[i] != '%') {
      text += raw[i];
      continue;
    }
    size_t j = i + 1;
    unsigned long n = 0;
    bool digits = false;
    while (j < raw.size() && std::isdigit(static_cast<unsigned char>(raw[j]))) {
      // The cap keeps a long run of digits from overflowing n; 12345 stops at 1234, which still
      // fails the range test below.
      if (n < 1000) n = n * 10 + static_cast<unsigned long>(raw[j] - '0');
      digits = true;
      ++j;
    }
    if (!digits || n < 1 || n > inserts)
      return failureText(comp, "MESSAGE INSERT/TOKEN MISMATCH; ");
    // The marker and its first digit give way to the insert; further digits stay.
    text += wnq::fieldText(comp->inserts[n - 1], 72);
    i += 1;  // the first digit
  }
  return text;
}

}  // namespace

extern "C" int32_t CMGETERROR(Cmcomp* comp, uint32_t* length, char* buffer) {
  if (comp == nullptr || length == nullptr || buffer == nullptr || *length == 0) return 8;
  std::string text = comp->reasonCode == 0 ? std::string() : messageText(comp);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  uint32_t room = *length;
  // The size counts the closing NUL. With room for 10 and a text of 20, 9 characters are copied,
  // *length becomes 21 and the answer is 4; when the text fits, *length stays as it was.
  if (text.size() + 1 > room) {
    std::memcpy(buffer, text.data(), room - 1);
    buffer[room - 1] = '\0';
    *length = static_cast<uint32_t>(text.size()) + 1;
    return 4;
  }
  std::memcpy(buffer, text.c_str(), text.size() + 1);
  return 0;
}
