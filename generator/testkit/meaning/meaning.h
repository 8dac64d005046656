// The model of what an application's parts mean: an interpreter over the
// statements of its processes and the records they name. It reads the same
// exchange text, control data and input files as the generator, and never
// the generated program, the generator's model or its analyses.
#pragma once

#include <map>
#include <set>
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
  std::string clock;                            // the run's date and time, YYYYMMDDHHMMSS ("": none fixed)
};

// A statement of the run, as a difference names it.
struct StatementRef {
  std::string unit;       // the process or statement group it stands in
  std::string statement;  // as written
  size_t line = 0;        // its line in the exchange text
  bool known() const { return !statement.empty(); }
};

// The statement that stored last into an item and, when it moved the value
// from another item, the statement that stored the value there (followed
// back through moves to the one that computed, read or emptied it); `from`
// is unknown when the statement computed the value itself. Both unknown:
// nothing stored into the item since the run began.
struct LastStore {
  StatementRef by;
  StatementRef from;
};

// An item of a record written, with its place in the record (an array's
// element as NAME[N]).
struct WrittenItem {
  std::string name;
  size_t offset = 0, length = 0;
  LastStore store;
};

// Who wrote a record of an output file, so that a difference can name the
// statement behind it and the one behind each of its items.
struct Written {
  std::string file;
  size_t offset = 0, length = 0;  // the record's place in the file's contents
  std::string function;           // the process that wrote it
  std::string statement;          // the statement that invoked the process, as written
  size_t line = 0;                // its line in the exchange text
  std::vector<WrittenItem> items;
};

// A variable field printed with a value a statement stored into it, where
// it stands on the pages (as PrintFile::placed gives it).
struct PrintedField {
  FieldPlace place;
  LastStore store;
};

// A special function's call as the model ran it first: each argument's
// name as written, its value before the call and the last store into it,
// so that a run the stand-ins ended on its arguments can say what the
// model handed over and where the model's value came from.
struct CallArgument {
  std::string name;   // as written (a literal's text)
  std::string value;  // a number as text, characters quoted
  bool literal = false;
  bool receiving = false;  // the item an assignment stores the function's value into
  LastStore store;
};
struct CallSeen {
  std::string function;
  std::vector<CallArgument> arguments;  // in the called service's order, the receiving item last
};

// A request on a file the run performed: the option, the organisation of
// its record, the file, and the status words it left (the run ended there
// when `endsRun`).
struct FileRequestSeen {
  std::string option, org, file;
  std::set<std::string> states;
  bool endsRun = false;
  std::string why;  // what ended the run
  bool service = false;  // on a file reached through the run-time services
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
  StatementRef endedAt;     // the statement it ended at, when it ended on an error
  std::vector<PrintedField> printed;  // every variable field printed with a stored value
  std::vector<std::string> trace;  // the statements run, "LINE: TEXT", for a difference's report
  std::map<std::string, SqlTable> tables;  // every SQL table at the end of the run
  std::set<std::string> sqlOutcomes;       // each way an SQL option ended (SqlTables::outcomes)
  std::map<size_t, CallSeen> calls;        // by the statement's line: its first run
  std::vector<FileRequestSeen> fileRequests;  // every request on a serial, indexed or relative file
};

RunResult run(const Parts& parts, const RunInput& input);

}  // namespace testkit::meaning
