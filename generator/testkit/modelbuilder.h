// A synthetic application model for the generator's tests and benchmarks:
// an application with any flags and counts, global data items, records (their
// fields local or naming the items), files with their descriptions, call links
// processes and tables, built through the part builders of flatparts.h into a member
// set and the control data of the run.
#pragma once

#include <string>
#include <vector>

#include "controldata.h"
#include "flatparts.h"
#include "gentypes.h"
#include "members.h"

namespace testkit {

struct ModelSpec {
  std::string applName = "APP1";
  ApplSpec appl;           // program type, flags, names, call parameters, ...
  int32_t traceBack = 0;   // the application member's traceback request
  int items = 0;           // global data items G0, G1, ... (types cycle through CHA, NUM, PACK, BIN, HEX)
  int records = 0;         // records REC0, REC1, ...
  int fieldsPerRecord = 3; // fields of each record
  bool sharedFields = false;  // fields name the global items G<record x fields + field> instead of their own
  int files = 0;           // files FILE0, FILE1, ...: record r goes to FILE<r % files>
  int32_t fileKind = 3;    // the kind of every file description
  uint8_t recordOrg = 3;   // organisation of records without a file (WORKSTOR); with a file: INDEXED
  int processes = 0;       // processes PROC0, PROC1, ...: each on REC<p % records>
  uint8_t processOption = 7;  // INQUIRY
  std::vector<std::string> callLinks;  // call-link patterns of the control data
  std::vector<std::pair<std::string, TableSpec>> tables;  // tables by name, used by the application
  // Parts of their own, added after the counted ones: global items and
  // records by name, and processes with parameters and local storage (a
  // process with parameters is a function; one whose first item parameter
  // has a function type is a function definition, instanced by invocations).
  std::vector<std::pair<std::string, ItemDefinition>> namedItems;
  std::vector<std::pair<std::string, RecordSpec>> namedRecords;
  std::vector<std::pair<std::string, ProcessSpec>> functions;
  // The application's structure list: the functions it invokes by level.
  std::vector<MemberSet::StructureEntry> structure;
};

// Adds the model's parts to `members` and, when given, its files and call
// links to `control`. Answers false when a part builder refused its bytes.
bool buildModel(const ModelSpec& spec, MemberSet& members, ControlData* control = nullptr);

}  // namespace testkit
