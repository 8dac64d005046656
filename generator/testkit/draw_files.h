// The status words and scans of keyed files, drawn apart (Values): a block
// at the start of the main process of the application the runs run. It adds
// keys to an indexed file and a relative one, adds some of them again, and writes out what IS and IS NOT DUP, UNQ, EOF and ERR say
// after each; it scans the indexed files after an ADD that was done, after
// one that was refused and after SET SCAN, and a serial file to its end,
// writing every record each scan leaves in the record. The block draws with a
// generator of its own, so that the rest of the draw stays as it was.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace testkit::randomapps {

struct FilesDrawn {
  std::vector<std::string> statements;  // the block, for the main process's text
  std::string parts;                    // its records and processes, as exchange text
  std::vector<std::pair<std::string, int>> files;  // its files and their kinds
  std::vector<std::string> processes;   // the processes the block invokes
};

// Writes the parts of a files block into `d`: an item of a record, and a
// process of one option on one record that leaves its failures to the
// program (ERRRTN=QYWRTN), each named through `name` and answering its name.
struct FilePartsWriter {
  FilesDrawn& d;
  const std::function<std::string(const std::string&)>& name;
  std::string item(const std::string& record, const std::string& stem, const std::string& type, int bytes);
  std::string process(const std::string& stem, const std::string& option, const std::string& record);
};

// `name` makes a name unique in the folder from a stem; `relative`: the
// draw may hold a relative record.
FilesDrawn drawFileStates(uint64_t seed, const std::function<std::string(const std::string&)>& name, bool relative);

}  // namespace testkit::randomapps
