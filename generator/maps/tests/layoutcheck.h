// The one property every print-line layout keeps: each record's length item
// states the bytes its data items declare. Used by the tests and the fuzz
// target of the layout builder.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "sections.h"

namespace layoutcheck {

struct Record {
  std::string name;            // the record's 05-level text
  uint64_t stated = 0;         // its first VALUE +n
  uint64_t declared = 0;       // the bytes its items declare
};

// The line, blank-line and outline records of the written lines `lines` (as
// the string sink gives them).
inline std::vector<Record> records(const std::vector<std::string>& lines) {
  auto trimmed = [](const std::string& l) {
    const std::string t = testkit::programText(l.size() > 7 ? l : l + "        ");
    const size_t a = t.find_first_not_of(' ');
    return a == std::string::npos ? std::string() : t.substr(a);
  };
  auto isRecord = [](const std::string& t) {
    return (t.rfind("05  QYWLINE-", 0) == 0 || t.rfind("05  QYWOUTL-", 0) == 0) && t.back() == '.' &&
           t.find(' ', 4) == std::string::npos && t.find("-COUNT") == std::string::npos &&
           t.find("-MIXVARS") == std::string::npos;
  };
  std::vector<Record> out;
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string head = trimmed(lines[i]);
    if (!isRecord(head)) continue;
    size_t end = i + 1;
    for (; end < lines.size(); ++end) {
      const std::string t = trimmed(lines[end]);
      if (t.rfind("05  ", 0) == 0 || t.rfind("01  ", 0) == 0 || t.empty()) break;
    }
    Record r;
    r.name = head;
    const std::vector<std::string> body(lines.begin() + static_cast<long>(i), lines.begin() + static_cast<long>(end));
    r.declared = testkit::declaredBytes(body);
    for (size_t k = i + 1; k < end; ++k) {
      const std::string t = trimmed(lines[k]);
      if (t.rfind("VALUE +", 0) == 0) {
        r.stated = std::stoull(t.substr(7));
        break;
      }
    }
    out.push_back(r);
  }
  return out;
}

}  // namespace layoutcheck
