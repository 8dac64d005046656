// recconv: turns a local text file into host-form records through the
// runtime's data conversion (CMCONV), either fixed-length records written back
// to back or one converted line per line.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace recconv {

// The longest item a parameter description can describe (its length is a u16).
constexpr size_t kMaxItemBytes = 0xFFFF;
// CMCONV converts no byte beyond this offset of its data area: longer
// single-byte data goes in pieces, longer mixed data cannot be converted.
constexpr size_t kMaxConvertedBytes = 32767;
// The table name field of the conversion descriptor holds 11 characters and a NUL.
constexpr size_t kMaxTableNameBytes = 11;
constexpr unsigned long kDefaultRecordLength = 80;

struct Options {
  std::string input;
  std::string output;
  std::string table;
  bool mixed = false;       // /D: mixed single- and double-byte data
  bool removeShifts = false;  // /S: with /D, drop shift-out and shift-in bytes
  // /L: digits only, at most kMaxItemBytes.
  unsigned long recordLength = kDefaultRecordLength;
};

// Reads the command line (without the program name). Answers false when the
// input, output or table name is missing, the table name cannot be named in
// a conversion descriptor or /L gives no length a record can have; `problem`, when given, then gets which parameter
// and why (else "").
bool parseArguments(const std::vector<std::string>& args, Options& options, std::string* problem = nullptr);

// Converts one line in the local form into `converted` (exactly line.size()
// bytes on success). Answers false, with `converted` empty, when the line
// cannot be described, is mixed data longer than CMCONV converts, or CMCONV
// fails; then `reason`, when given, gets the runtime's text of CMCONV's failure.
bool convertLine(const std::string& line, const Options& options, std::string& converted,
                 std::string* reason = nullptr);

// Converts the input file into the output file; messages go to `messages`.
bool convertFile(const Options& options, std::FILE* messages);

// The whole program: answers the exit code.
int run(const char* programName, const std::vector<std::string>& args, std::FILE* messages);

}  // namespace recconv
