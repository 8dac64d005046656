// Literals of the profile block on arbitrary texts: the value clause is
// "VALUE SPACES" or one well-formed COBOL literal that reads back as the text
// (every inner quote doubled), and the hexadecimal check accepts exactly two
// hexadecimal digits.
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "profile.h"

namespace {
void check(bool ok) {
  if (!ok) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::string clause = valueClauseOf(text).str();
  if (text.empty()) {
    check(clause == "VALUE SPACES");
  } else {
    const std::string head = "VALUE \"";
    check(clause.size() >= head.size() + 1 && clause.compare(0, head.size(), head) == 0 && clause.back() == '"');
    // Inside the quotes a quote only comes in pairs; undoubled, the text is back.
    std::string back;
    for (size_t i = head.size(); i + 1 < clause.size(); ++i) {
      if (clause[i] == '"') {
        check(i + 2 < clause.size() && clause[i + 1] == '"');
        ++i;
      }
      back += clause[i];
    }
    check(back == text);
  }
  const bool hex = isTwoHexDigits(text);
  check(hex == (size == 2 && std::isxdigit(data[0]) && std::isxdigit(data[1])));
  return 0;
}
