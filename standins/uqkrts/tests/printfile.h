// Reading the print file of a generated batch program back into its records.
#pragma once

#include <string>
#include <vector>

namespace uqkrtstest {

// The data of every record of the print file, in order. On target 4 a record
// is its length (two bytes, big-endian, then two zero bytes), the carriage
// control and the data; on target 7 the line-sequential file puts the
// spacing as control characters between the records and leaves the carriage
// control out.
inline std::vector<std::string> printedRecords(const std::string& file, int target, std::string& fault) {
  std::vector<std::string> out;
  size_t at = 0;
  while (at < file.size()) {
    if (target == 7 && (file[at] == '\r' || file[at] == '\n' || file[at] == '\f')) {
      ++at;
      continue;
    }
    if (at + 4 > file.size() || file[at + 2] != '\0' || file[at + 3] != '\0') {
      fault = "no record header at byte " + std::to_string(at);
      return out;
    }
    const size_t n = static_cast<unsigned char>(file[at]) * 256u + static_cast<unsigned char>(file[at + 1]);
    if (at + 4 + n > file.size()) {
      fault = "the record at byte " + std::to_string(at) + " runs past the file's end";
      return out;
    }
    std::string data = file.substr(at + 4, n);
    if (target == 4 && !data.empty()) data.erase(0, 1);
    out.push_back(data);
    at += 4 + n;
  }
  return out;
}

}  // namespace uqkrtstest
