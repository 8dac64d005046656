// Builds the runtime's binary message file from its text source.
//   wnqmsgbuild SOURCE.txt OUTPUT.TAB
// Source lines: four digits, one blank, the text ("%n" marks insert n). Lines
// that are empty or start with "#" are skipped.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "bounded_input.h"
#include "bytes.h"
#include "output_file.h"
#include "usage.h"

const char kUsage[] =
    "usage: wnqmsgbuild SOURCE OUTPUT\n"
    "Builds the call runtime's message file OUTPUT from the message texts SOURCE.\n";

// A message source is a few hundred lines: more than this is no source.
constexpr std::size_t kLargestSource = 16u << 20;

int main(int argc, char** argv) {
  const bool help = platform::helpAsked(argc, argv);
  if (help || argc != 3) return platform::showUsage(kUsage, help);
  std::string source;
  switch (platform::readRegularFile(argv[1], kLargestSource, source)) {
    case platform::FileRead::Ok: break;
    case platform::FileRead::NotRegular:
      std::cerr << "wnqmsgbuild: " << argv[1] << " is not a regular file\n";
      return 1;
    case platform::FileRead::TooLarge:
      std::cerr << "wnqmsgbuild: " << argv[1] << " is larger than " << kLargestSource << " bytes\n";
      return 1;
    default:
      std::cerr << "wnqmsgbuild: cannot read " << argv[1] << "\n";
      return 1;
  }
  std::istringstream in(source);
  std::vector<unsigned char> out;
  bytes::put32(out, 48304);  // magic
  bytes::put32(out, 16);     // first record
  out.push_back(0);          // version
  out.push_back(0);          // byte order
  out.push_back(0);
  out.push_back(4);
  for (int i = 0; i < 4; ++i) out.push_back(0);
  std::string line;
  int lineNo = 0;
  while (std::getline(in, line)) {
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    bool ok = line.size() >= 5 && line[4] == ' ';
    for (int i = 0; ok && i < 4; ++i) ok = line[i] >= '0' && line[i] <= '9';
    std::string text = ok ? line.substr(5) : std::string();
    if (!ok || text.size() > 249) {
      std::cerr << argv[1] << ":" << lineNo << ": expected NNNN and a text of at most 249 bytes\n";
      return 1;
    }
    unsigned char record[254] = {};
    std::memcpy(record, line.data(), 4);
    std::memcpy(record + 4, text.data(), text.size());
    out.insert(out.end(), record, record + sizeof record);
  }
  bool notRegular = false;
  if (!platform::replaceWholeFile(argv[2], std::string(out.begin(), out.end()), &notRegular)) {
    if (notRegular) std::cerr << "wnqmsgbuild: the output " << argv[2] << " is not a regular file\n";
    else std::cerr << "wnqmsgbuild: cannot write " << argv[2] << ": " << std::strerror(errno) << "\n";
    return 1;
  }
  return 0;
}
