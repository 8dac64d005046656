#include "recconv.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

#include "bytes.h"
#include "wnq40api.h"

namespace recconv {
namespace {

constexpr unsigned char kShiftOut = 0x0E;
constexpr unsigned char kShiftIn = 0x0F;
constexpr uint32_t kDirectionLocalToRemote = 1;
// A one-item parameter description: head byte, u32 total, item type, u16
// length, end byte.
constexpr size_t kParmDescBytes = 9;

bool yes(const std::string& value) { return !value.empty() && (value[0] == 'Y' || value[0] == 'y'); }

// Options begin with "/". The values of the options never hold a slash, so an
// argument with a second slash is a path (absolute paths start with "/" here).
bool isOption(const std::string& arg) {
  return !arg.empty() && arg[0] == '/' && arg.find('/', 1) == std::string::npos;
}

// The value of /L when it is digits only; a value beyond any describable
// record stays beyond it instead of wrapping.
bool recordLengthOf(const std::string& value, unsigned long& length) {
  if (value.empty()) return false;  // an empty value leaves the length as it was
  unsigned long n = 0;
  for (char c : value) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    if (n <= kMaxItemBytes) n = n * 10 + static_cast<unsigned long>(c - '0');
  }
  length = n;
  return true;
}

}  // namespace

bool parseArguments(const std::vector<std::string>& args, Options& options) {
  int plain = 0;
  for (const std::string& arg : args) {
    if (!isOption(arg)) {
      if (plain == 0) options.input = arg;
      else if (plain == 1) options.output = arg;
      ++plain;
      continue;
    }
    char letter = arg.size() > 1 ? static_cast<char>(std::tolower(static_cast<unsigned char>(arg[1]))) : 0;
    std::string value = arg.size() > 3 ? arg.substr(3) : std::string();
    switch (letter) {
      case 'c': options.table = value; break;
      case 'd': options.mixed = yes(value); break;
      case 'l': recordLengthOf(value, options.recordLength); break;
      case 's': options.removeShifts = yes(value); break;
      default: break;  // other letters are ignored
    }
  }
  return !options.input.empty() && !options.output.empty() && !options.table.empty() &&
         options.table.size() <= kMaxTableNameBytes;
}

bool convertLine(const std::string& line, const Options& options, std::string& converted) {
  converted.clear();
  const size_t n = line.size();
  if (n > kMaxItemBytes || options.table.size() > kMaxTableNameBytes) return false;
  if (n == 0) return true;
  // Room behind the line for a conversion that lengthens mixed data; the area
  // is kept from line to line.
  thread_local std::string work;
  work.assign(line);
  work.append(n, ' ');
  if (options.mixed && options.removeShifts) {
    for (size_t i = n; i-- > 0;) {
      unsigned char c = static_cast<unsigned char>(work[i]);
      if (c == kShiftOut || c == kShiftIn) work.erase(i, 1);
    }
  }
  CmConvDesc desc{};
  std::memcpy(desc.eyeCatcher, "CVOD", 4);
  desc.version = 1;
  desc.direction = kDirectionLocalToRemote;
  std::memcpy(desc.tableName, options.table.data(), options.table.size());
  unsigned char parm[kParmDescBytes];
  parm[0] = kOpHeader;
  bytes::wr32(parm + 1, static_cast<uint32_t>(n));
  parm[5] = options.mixed ? kItemMix : kItemCha;
  bytes::wr16(parm + 6, static_cast<uint16_t>(n));
  parm[8] = kOpEnd;
  Cmcomp comp{};
  if (CMCONV(nullptr, &desc, work.data(), parm, &comp) != 0) return false;
  converted.assign(work, 0, n);
  return true;
}

bool convertFile(const Options& options, std::FILE* messages) {
  std::FILE* in = std::fopen(options.input.c_str(), "rb");
  std::FILE* out = std::fopen(options.output.c_str(), "wb");
  bool ok = true;
  if (in == nullptr) {
    std::fprintf(messages, "Error opening file %s for input\n", options.input.c_str());
    ok = false;
  } else if (out == nullptr) {
    std::fprintf(messages, "Error opening file %s for output\n", options.output.c_str());
    ok = false;
  }
  const unsigned long length = options.recordLength;
  char* buffer = nullptr;
  size_t room = 0;
  std::string line, converted;
  bool atEnd = false;
  while (ok && !atEnd) {
    ssize_t got = ::getline(&buffer, &room, in);
    if (got < 0) {
      if (std::ferror(in)) ok = false;
      atEnd = true;
      line.clear();
    } else {
      line.assign(buffer, static_cast<size_t>(got));
      if (!line.empty() && line.back() == '\n') {
        line.pop_back();
        if (!line.empty() && line.back() == '\r') line.pop_back();
      } else {
        atEnd = true;
      }
    }
    if (!ok) break;
    if (length > 0 && line.size() > length) {
      std::fprintf(messages, "Error with Input file \"%s\" : \n", options.input.c_str());
      std::fprintf(messages, "Data contains line with length greater than allowed record length\n");
      ok = false;
      break;
    }
    if (atEnd && line.empty()) break;
    const size_t expected = length > 0 ? length : line.size();
    bool converts = false;
    if (expected <= kMaxItemBytes) {
      line.resize(expected, ' ');
      converts = convertLine(line, options, converted);
    }
    if (!converts) converted.clear();
    if (converted.size() != expected) ok = false;
    std::fwrite(converted.data(), 1, converted.size(), out);
    if (length == 0) std::fputc('\n', out);
  }
  std::free(buffer);
  if (in != nullptr) std::fclose(in);
  if (out != nullptr && std::fclose(out) != 0) ok = false;
  return ok;
}

int run(const char* programName, const std::vector<std::string>& args, std::FILE* messages) {
  Options options;
  if (!parseArguments(args, options)) {
    std::fprintf(messages, "%s: Input Error - invalid or incorrect parameter\n", programName);
    return 1;
  }
  if (!convertFile(options, messages)) {
    std::fprintf(messages, "%s: Error converting file. \n", programName);
    return 1;
  }
  return 0;
}

}  // namespace recconv
