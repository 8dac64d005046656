#include "recconv.h"

#include <strings.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "bounded_input.h"
#include "bytes.h"
#include "output_file.h"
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

// The value of /L: digits only, and a length a record can have; else why not.
// An empty value leaves the length as it was.
std::string recordLengthOf(const std::string& arg, const std::string& value, unsigned long& length) {
  if (value.empty()) return "";
  unsigned long n = 0;
  for (char c : value) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return arg + ": the record length is not a number";
    if (n <= kMaxItemBytes) n = n * 10 + static_cast<unsigned long>(c - '0');
  }
  if (n > kMaxItemBytes)
    return arg + ": a record holds at most " + std::to_string(kMaxItemBytes) + " bytes";
  length = n;
  return "";
}

}  // namespace

namespace {

// Why a command line that parsed is not one recconv can run; "" when it is.
std::string problemOf(const Options& options, bool tableGiven) {
  if (options.input.empty()) return "no input file named (recconv IN OUT /C:TABLE)";
  if (options.output.empty()) return "no output file named (recconv IN OUT /C:TABLE)";
  if (options.table.empty())
    return tableGiven ? "/C: names no conversion table" : "no conversion table named (/C:TABLE)";
  if (options.table.size() <= kMaxTableNameBytes) return "";
  std::string problem = "/C:" + options.table + ": the table name has " + std::to_string(options.table.size()) +
                        " characters, at most " + std::to_string(kMaxTableNameBytes) + " fit";
  // The runtime adds the extension of the table file itself.
  constexpr size_t kExtension = 4;
  const std::string tail = options.table.substr(options.table.size() - kExtension);
  if (strcasecmp(tail.c_str(), ".CTB") == 0)
    problem += "; the table is named without .CTB (/C:" +
               options.table.substr(0, options.table.size() - kExtension) + ")";
  return problem;
}

}  // namespace

bool parseArguments(const std::vector<std::string>& args, Options& options, std::string* problem) {
  int plain = 0;
  bool tableGiven = false;
  std::string lengthProblem;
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
      case 'c': options.table = value; tableGiven = true; break;
      case 'd': options.mixed = yes(value); break;
      case 'l': lengthProblem = recordLengthOf(arg, value, options.recordLength); break;
      case 's': options.removeShifts = yes(value); break;
      default: break;  // other letters are ignored
    }
  }
  // A later /L overrides an earlier one, a wrong one among them too.
  const std::string found = lengthProblem.empty() ? problemOf(options, tableGiven) : lengthProblem;
  if (problem != nullptr) *problem = found;
  return found.empty();
}

namespace {

CmConvDesc descriptorOf(const Options& options) {
  CmConvDesc desc{};
  std::memcpy(desc.eyeCatcher, "CVOD", 4);
  desc.version = 1;
  desc.direction = kDirectionLocalToRemote;
  std::memcpy(desc.tableName, options.table.data(), options.table.size());
  return desc;
}

// The runtime's text for a failed CMCONV, the one its trace records.
std::string reasonOf(Cmcomp& comp) {
  char text[1024];
  uint32_t length = sizeof text;
  text[0] = '\0';
  CMGETERROR(&comp, &length, text);
  return std::string(text, strnlen(text, sizeof text));
}

// One CMCONV call over `n` bytes at `data` as a single item of `type`.
bool convertItem(unsigned char* data, size_t n, unsigned char type, CmConvDesc& desc, std::string* reason) {
  unsigned char parm[kParmDescBytes];
  parm[0] = kOpHeader;
  bytes::wr32(parm + 1, static_cast<uint32_t>(n));
  parm[5] = type;
  bytes::wr16(parm + 6, static_cast<uint16_t>(n));
  parm[8] = kOpEnd;
  Cmcomp comp{};
  if (CMCONV(nullptr, &desc, data, parm, &comp) == 0) return true;
  if (reason != nullptr) *reason = reasonOf(comp);
  return false;
}

}  // namespace

bool convertLine(const std::string& line, const Options& options, std::string& converted, std::string* reason) {
  converted.clear();
  const size_t n = line.size();
  if (n > kMaxItemBytes || options.table.size() > kMaxTableNameBytes) return false;
  if (options.mixed && n > kMaxConvertedBytes) return false;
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
  CmConvDesc desc = descriptorOf(options);
  unsigned char* data = reinterpret_cast<unsigned char*>(work.data());
  if (options.mixed) {
    if (!convertItem(data, n, kItemMix, desc, reason)) return false;
  } else {
    // Single-byte data converts byte by byte, so pieces convert as the whole.
    for (size_t at = 0; at < n; at += kMaxConvertedBytes)
      if (!convertItem(data + at, std::min(n - at, kMaxConvertedBytes), kItemCha, desc, reason)) return false;
  }
  converted.assign(work, 0, n);
  return true;
}

namespace {

// Lines of single-byte data go to CMCONV many at a time: one parameter
// description with an item per line converts the same bytes as a call per line,
// without the call's fixed cost for each. Mixed data, whose conversion may
// change a line's length, and a batch that fails go line by line, so what is
// written and where a run stops are the same as with a call per line.
class Batches {
 public:
  Batches(const Options& options, std::FILE* out) : options_(options), out_(out) {}

  // Takes a line of its final length; false when it (or the batch before it)
  // could not be converted, after writing what a call per line writes.
  bool add(const std::string& line) {
    if (options_.mixed || line.size() > kBatchBytes) return flush() && writeLines(&line, 1);
    if (data_.size() + line.size() > kBatchBytes || lengths_.size() == kBatchLines) {
      if (!flush()) return false;
    }
    data_.append(line);
    lengths_.push_back(static_cast<uint16_t>(line.size()));
    return true;
  }

  // Converts and writes the lines taken so far.
  bool flush() {
    if (lengths_.empty()) return true;
    bool ok = convertBatch() ? writeConverted() : writeOneByOne();
    data_.clear();
    lengths_.clear();
    return ok;
  }

  // Why the last line that failed could not be converted, when CMCONV said.
  const std::string& reason() const { return reason_; }

 private:
  static constexpr size_t kBatchBytes = kMaxConvertedBytes;
  static constexpr size_t kBatchLines = 4096;

  bool convertBatch() {
    CmConvDesc desc = descriptorOf(options_);
    parm_.assign(5, 0);
    parm_[0] = kOpHeader;
    bytes::wr32(parm_.data() + 1, static_cast<uint32_t>(data_.size()));
    for (uint16_t length : lengths_) {
      if (length == 0) continue;
      unsigned char item[3] = {kItemCha, 0, 0};
      bytes::wr16(item + 1, length);
      parm_.insert(parm_.end(), item, item + 3);
    }
    parm_.push_back(kOpEnd);
    if (data_.empty()) return true;
    // Conversion is in place: the lines are kept for a retry one by one.
    source_.assign(data_);
    Cmcomp comp{};
    return CMCONV(nullptr, &desc, data_.data(), parm_.data(), &comp) == 0;
  }

  bool writeConverted() {
    if (options_.recordLength > 0) {
      std::fwrite(data_.data(), 1, data_.size(), out_);
      return true;
    }
    size_t at = 0;
    for (uint16_t length : lengths_) {
      std::fwrite(data_.data() + at, 1, length, out_);
      std::fputc('\n', out_);
      at += length;
    }
    return true;
  }

  bool writeOneByOne() {
    std::vector<std::string> lines;
    size_t at = 0;
    for (uint16_t length : lengths_) {
      lines.push_back(source_.substr(at, length));
      at += length;
    }
    return writeLines(lines.data(), lines.size());
  }

  bool writeLines(const std::string* lines, size_t count) {
    for (size_t i = 0; i < count; ++i) {
      bool converts = convertLine(lines[i], options_, converted_, &reason_);
      if (!converts) converted_.clear();
      std::fwrite(converted_.data(), 1, converted_.size(), out_);
      if (options_.recordLength == 0) std::fputc('\n', out_);
      if (converted_.size() != lines[i].size()) return false;
    }
    return true;
  }

  const Options& options_;
  std::FILE* out_;
  std::string data_, source_, converted_, reason_;
  std::vector<uint16_t> lengths_;
  std::vector<unsigned char> parm_;
};

// Whether the table converts at all: one blank converted on its own.
bool tableConverts(const Options& options, std::string* reason) {
  unsigned char probe[2] = {' ', ' '};
  CmConvDesc desc = descriptorOf(options);
  return convertItem(probe, 1, kItemCha, desc, reason);
}

}  // namespace

bool convertFile(const Options& options, std::FILE* messages) {
  // The input is opened first: a run that cannot read leaves an existing
  // output as it was, and an output that is the input is refused untouched.
  // Only a regular file is read: a pipe would be waited on, a device read
  // without end.
  std::FILE* in = nullptr;
  const platform::InputOpen inputOpened = platform::openRegularInput(options.input, &in);
  if (inputOpened != platform::InputOpen::Ok) {
    if (inputOpened == platform::InputOpen::NotRegular)
      std::fprintf(messages, "Input file %s is not a regular file\n", options.input.c_str());
    std::fprintf(messages, "Error opening file %s for input\n", options.input.c_str());
    return false;
  }
  // A table that cannot convert refuses the run before its first record, so
  // no output is made for it.
  std::string reason;
  if (!tableConverts(options, &reason)) {
    std::fclose(in);
    if (!reason.empty()) std::fprintf(messages, "%s\n", reason.c_str());
    return false;
  }
  // A device would take the records without keeping them (or refuse them),
  // and a pipe would wait for a reader: the output is a regular file or a
  // name not yet taken.
  if (!platform::regularOrAbsent(options.output)) {
    std::fclose(in);
    std::fprintf(messages, "Output file %s is not a regular file\n", options.output.c_str());
    std::fprintf(messages, "Error opening file %s for output\n", options.output.c_str());
    return false;
  }
  std::FILE* out = nullptr;
  const platform::OutputOpen opened = platform::openOutputFor(in, options.output, "wb", &out);
  if (opened != platform::OutputOpen::Ok) {
    if (opened == platform::OutputOpen::SameAsInput)
      std::fprintf(messages, "Output file %s is the input file\n", options.output.c_str());
    std::fprintf(messages, "Error opening file %s for output\n", options.output.c_str());
    std::fclose(in);
    return false;
  }
  bool ok = true;
  const unsigned long length = options.recordLength;
  // With /L:0 a line is as long as it is, up to what an item can describe.
  const size_t most = length > 0 ? length : kMaxItemBytes;
  std::string line;
  platform::BoundedLineReader reader(in);
  Batches batches(options, out);
  while (ok) {
    // A write that failed (a full disk, a file-size limit) ends the run.
    if (std::ferror(out)) break;
    const platform::BoundedLineReader::Result got = reader.next(most, line);
    if (got == platform::BoundedLineReader::Failed) {
      std::fprintf(messages, "Error reading file %s\n", options.input.c_str());
      ok = false;
      break;
    }
    if (got == platform::BoundedLineReader::End) break;
    if (got == platform::BoundedLineReader::TooLong) {
      // The records before the long line are kept.
      batches.flush();
      if (length == 0) {
        // No parameter description can hold the line: nothing of it is written.
        std::fputc('\n', out);
        std::fprintf(messages, "Error with Input file \"%s\" : \n", options.input.c_str());
        std::fprintf(messages, "Data contains line longer than %lu bytes, the most one record can hold\n",
                     static_cast<unsigned long>(kMaxItemBytes));
      } else {
        std::fprintf(messages, "Error with Input file \"%s\" : \n", options.input.c_str());
        std::fprintf(messages, "Data contains line with length greater than allowed record length\n");
      }
      ok = false;
      break;
    }
    if (got == platform::BoundedLineReader::LastLine && line.empty()) break;
    const size_t expected = length > 0 ? length : line.size();
    if (expected > kMaxItemBytes) {
      // No parameter description can hold the record: nothing of it is written.
      batches.flush();
      ok = false;
      break;
    }
    line.resize(expected, ' ');
    ok = batches.add(line);
    if (got == platform::BoundedLineReader::LastLine) break;
  }
  if (!batches.flush()) ok = false;
  if (!ok && !batches.reason().empty()) std::fprintf(messages, "%s\n", batches.reason().c_str());
  std::fclose(in);
  const bool written = std::ferror(out) == 0;
  if (std::fclose(out) != 0 || !written) {
    std::fprintf(messages, "Error writing file %s\n", options.output.c_str());
    ok = false;
  }
  return ok;
}

int run(const char* programName, const std::vector<std::string>& args, std::FILE* messages) {
  Options options;
  std::string problem;
  if (!parseArguments(args, options, &problem)) {
    std::fprintf(messages, "%s: %s\n", programName, problem.c_str());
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
