// The statement forms the first draw of a random application leaves to
// chance, drawn so that a few seeds reach every one: division and unary
// signs inside expressions, MOVEA and subscripts by an item, qualified table
// lookups, I/O states and system names, special functions as statements,
// CALL with its options and argument literals, XFER and DXFR in every form
// and, in an online application, the aid key, the map and map-item
// attributes and the tests of terminal fields. Beside them, functions
// returning each type the first draw does not return, files of each
// organisation after SETINQ and SETUPD and in the other file kinds, an SQL
// row's cursor read backwards and closed, and a print-map field with a fill
// character.
//
// The forms go into a process of their own (with its storage, a
// working-storage record with arrays, its files and the functions it
// invokes), written
// here as exchange text; the drawer only invokes the process from the main
// function. The draw takes a generator of its own, seeded from the seed, so
// that the rest of a seed's application stays as it was.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace testkit::randomapps {

// What one application offers the forms.
struct FormsScope {
  std::string prefix;    // the prefix of the application's names ("A", "O")
  bool online = false;   // generated for the online targets
  std::string workstor;  // its working-storage record
  // File records its I/O processes read or write.
  std::vector<std::string> fileRecords;
  // Tables it uses with the working-storage items of their lookups' types.
  struct TableUse {
    std::string table, code, text, operand, target;
    int targetBytes = 1;  // the target's length (characters)
  };
  std::vector<TableUse> tables;
  // SQL row records a SETINQ process of it opens a cursor of.
  std::vector<std::string> sqlRows;
  // Its terminal maps (online) and their variable fields.
  struct MapUse {
    std::string map;
    std::vector<std::string> fields;
  };
  std::vector<MapUse> terminalMaps;
  // A numeric field of one of its print maps ("MAP.FIELD", "" for none),
  // given a fill character, with its bytes and decimals.
  std::string filledField;
  int filledBytes = 0, filledDecimals = 0;
  // The process that displays the map of `filledField` ("" for none): each
  // value stored into the field is displayed, so that a page shows it.
  std::string filledDisplay;
  // The serial file the application writes what its processes stored into
  // ("" when its stores are not written out): the process writes its own
  // storage there with a record and an ADD process of its own.
  std::string observeFile;
  // The file organisations the draw holds, and whether its I/O processes
  // take error routines.
  bool serial = true, indexed = true, relative = true, errorRoutines = true;
  bool statements = true;  // the statement forms (MoreStatements)
  // The forms no run can follow (CompileOnlyForms): a CALL of a program
  // the parts do not hold, which no run can link, and of a math service
  // with a literal as its receiving argument, whose value the model cannot
  // see (the stand-ins serve the service: the invocation forms of the
  // string and arithmetic functions run in the stand-ins' own table test);
  // the function returning its local storage before it is set; files of
  // the monitor's queue kinds (1, 14, 15, 16), whose commands no batch run
  // carries out, and indexed and relative files of the other kinds, which
  // only the run-time services reach and no loader makes before a run.
  // Without them a run's application holds serial files of kinds 3 and 17.
  bool compileOnly = true;
  bool returns = true;     // the functions returning more types (FuncReturn)
};

struct FormsDrawn {
  // The process to invoke from the main function ("" when nothing was
  // drawn) and the functions it invokes in turn.
  std::string process;
  std::vector<std::string> invoked;
  // The exchange text of the process, its record and its functions.
  std::string parts;
  // Programs the CALLs name, for the control data's call links.
  std::vector<std::string> callLinks;
  // The files of its records, with their kinds, for the control data's
  // file descriptions.
  std::vector<std::pair<std::string, int>> files;
};

// The forms of application `slot` (0 the first) of the seed. `name` gives a
// name out once in the folder (the wanted one or one made from it).
FormsDrawn drawStatementForms(uint64_t seed, int slot, const FormsScope& scope,
                              const std::function<std::string(const std::string&)>& name);

}  // namespace testkit::randomapps
