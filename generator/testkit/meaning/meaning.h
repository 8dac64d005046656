// The model of what an application's parts mean: an interpreter over the
// statements of its processes and the records they name. It reads the same
// exchange text, control data and input files as the generator, and never
// the generated program, the generator's model or its analyses.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "parts.h"
#include "print.h"
#include "sqltables.h"

namespace testkit::meaning {

struct RunInput {
  std::string application;                      // the batch application run
  std::map<std::string, std::string> files;     // by file name: what exists before the run
  int target = 0;                               // 4 or 7; 0 takes the control data's targSys
  std::map<std::string, std::string> tables;    // by SQL table: the rows loaded before the run (sqltables.h)
};

// Who wrote a record of an output file, so that a difference can name the
// statement behind it.
struct Written {
  std::string file;
  size_t offset = 0, length = 0;  // the record's place in the file's contents
  std::string function;           // the process that wrote it
  std::string statement;          // the statement that invoked the process, as written
  size_t line = 0;                // its line in the exchange text
};

struct RunResult {
  bool understood = true;   // false when the parts use a form the model does not read
  std::string notUnderstood;  // which
  int returnCode = 0;
  std::map<std::string, std::string> files;  // every file at the end of the run, by file name
  std::vector<PrintPage> pages;              // the print file's pages
  std::vector<PagePlace> uncompared;         // positions of the pages not compared, with the reason
  std::vector<ShownNumber> shown;            // each number a field showed on a compared place of a page
  std::vector<Written> written;
  std::string ended;        // how the run ended when not normally ("data exception in ...", ...)
  std::vector<std::string> trace;  // the statements run, "LINE: TEXT", for a difference's report
  std::map<std::string, SqlTable> tables;  // every SQL table at the end of the run
};

RunResult run(const Parts& parts, const RunInput& input);

}  // namespace testkit::meaning
