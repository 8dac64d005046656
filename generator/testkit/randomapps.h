// Applications no one wrote by hand: a seeded generator of random valid
// applications (exchange file, control data, structure list), and of the same
// applications with one mistake a user makes.
//
// The draws come from a fixed generator of our own (splitmix64) through
// explicit arithmetic, so one seed gives the same bytes with every standard
// library. A feature mask leaves out what a run should not draw: an
// application drawn with a feature switched off holds none of its parts.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace testkit::randomapps {

// The features an application may be drawn with, one bit each:
// X(name, bit, what it adds).
#define RANDOMAPPS_FEATURES(X)                                                                  \
  X(Serial, 0, "serial records read with SCAN and written with ADD")                          \
  X(Indexed, 1, "indexed records and their INQUIRY, UPDATE, REPLACE, DELETE, SCAN, ADD")      \
  X(Relative, 2, "relative records and their key processes")                                  \
  X(Sql, 3, "SQL row records and their processes, host variables qualified")                  \
  X(SqlBareHost, 4, "SQL host variables named by their item alone")                           \
  X(PrintMap, 5, "print maps displayed on the QYWPRINT file")                                 \
  X(Online, 6, "an online application with terminal maps (CONVERSE, DISPLAY)")                \
  X(Groups, 7, "statement groups performed from processes")                                   \
  X(GroupCalls, 8, "statement groups that invoke processes and other groups")                 \
  X(FuncParms, 9, "functions with record and item parameters, invoked more than once")       \
  X(Called, 10, "a called program and its caller")                                            \
  X(Level77, 11, "level-77 items in working storage")                                         \
  X(Level77Parm, 12, "a level-77 item passed as the called program's item parameter")        \
  X(Tables, 13, "tables and lookups (IN, RETR, FIND)")                                        \
  X(ErrorRoutines, 14, "error routines of I/O processes")                                     \
  X(IoTexts, 15, "before and after texts of I/O processes")                                   \
  X(Arithmetic, 16, "arithmetic with decimals and signs")                                     \
  X(Moves, 17, "moves between numbers and characters")                                        \
  X(Compare, 18, "comparisons of numbers with characters")                                    \
  X(While, 19, "WHILE loops counting a working-storage counter")                              \
  X(TwoApps, 20, "a second batch application in the same exchange file")                     \
  X(StructureGroups, 21, "statement groups named in the structure list")                      \
  X(NumericEdits, 22, "numeric edits of map fields")                                         \
  X(CalledShared, 23, "the caller holds the called program's item parameter at level 03")    \
  X(Target5, 24, "odd seeds run the online application on target 5 (even ones on 3)")         \
  X(UnusedTable, 25, "tables the application lists and no statement uses")                    \
  X(DynamicRelative, 27, "dynamic relative files (kind 12), cobolType 1 or 2 in the control data") \
  X(FileWordsKeys, 29, "serial files named by reserved words; indexed files of two records keyed alike") \
  X(CloseOnly, 30, "a file whose only process is a CLOSE")                                  \
  X(NamesAtLimits, 26, "table names of 7 characters; the member name of 8 with #, @ and $") \
  X(PrintNumbers, 28, "print-map numbers: negative values in fields without a sign, values that fill their item or are too wide for their field, overflow checking on") \
  X(FuncReturn, 31, "functions that return a value, called with items, literals or nothing") \
  X(MainOnBatch, 32, "MAIN batch applications that never converse, on the batch targets")     \
  X(GroupErrorRoutines, 33, "statement groups as error routines of I/O processes (with Groups)") \
  X(SqlPartial, 34, "SQL processes leaving clauses to their row; rows with only SETINQ cursors changed") \
  X(LiteralLengths, 48, "string literals of differing lengths passed to one character parameter, the longer first") \
  X(ServiceFiles, 49, "serial and indexed files reached through the run-time services (kinds 13 and 17)") \
  X(Observers, 50, "the main batch process writes out what a function given literals of two lengths returns, and what the records of a serial file read to its end hold; each of its processes and groups writes out what it stored into") \
  X(SqlRuns, 44, "for the runs (without Sql): rows of one table and of two joined, processes of every SQL option, two update cursors through one REPLACE, what each read written out") \
  X(Values, 45, "the main batch process reads a serial file of its own to its end and writes what it computes from each record: rounded and cut quotients, moves into other shapes, comparisons of mixed decimals and signs, a loop as many times as the record says (none included), and the records a scan reads after SET SCAN from a key the file holds, one between two keys and one past the last; remainders of negative and decimal dividends, characters moved into numbers with decimals, functions of two and three parameters") \
  X(MoreStatements, 35, "statement forms beyond the first set: signed and nested arithmetic, MOVE without TO, data-item, system and aid tests, TEST, SET of records and maps, call options") \
  X(KeywordNames, 36, "working-storage items named by words of the statement language (PAGE, DATA, END, ...)") \
  X(MoreTargets, 37, "each seed runs one more target in turn: 1, 17 (batch applications), 6, 8, 16 (online ones); a quarter of the seeds also 2 (online ones) or 11 (both)") \
  X(MoreEdits, 38, "map edits given their N values (ZEROEDIT, NUMSEP, CURRSYMB, SIGN; with NumericEdits), zero shown in edited fields") \
  X(Descriptions, 39, "parts dated and described (DATE, TIME, DESC), records and tables with a prologue") \
  X(ModelBlocks, 51, "parts that carry a model block (:KWPN keywords and a :TRACBAG text)")   \
  X(ControlParts, 52, "generation-control parts: bind, linkage, link-edit, options, resources, PSB, GUI application") \
  X(OlderForms, 53, "applications and processes written in the older form (:PROGRAM, :PROCESS)") \
  X(GenOptions, 54, "applications' generation options, target systems, file associations and table uses") \
  X(ItemForms, 55, "data items and record items with every type, edit, message and user-interface keyword") \
  X(MapForms, 56, "maps with every field attribute, device, folding and position keyword; map group areas") \
  X(FuncForms, 57, "processes' and groups' keywords, parameters, storage and return values of every kind") \
  X(TableForms, 58, "tables with every type, scope, folding and item keyword") \
  X(Hierarchical, 59, "a batch application of the hierarchical database (PSB, segments, calls with search arguments), generated on the batch targets that take it") \
  X(SqlForms, 60, "SQL tables by their older keywords, labels and TBLNHVAR; clauses' host-variable marks; ORDER BY; a row of two joined tables; SQL-item and double-byte parameters") \
  X(CompileOnlyForms, 62, "statement forms a run cannot follow (with MoreStatements): CALL of a program outside the parts and of a math service, a function returning its local storage unset")

enum Feature : uint64_t {
#define RANDOMAPPS_ENUM(name, bit, what) k##name = uint64_t{1} << (bit),
  RANDOMAPPS_FEATURES(RANDOMAPPS_ENUM)
#undef RANDOMAPPS_ENUM
};

// Every feature.
uint64_t allFeatures();
// The features that today's generator handles cleanly: the default of the
// driver and of the test's seed set. The others stay off until their faults
// are fixed.
uint64_t defaultFeatures();
// The name of a feature bit ("Serial"), "" for a bit that is none.
std::string featureName(uint64_t bit);
// Parses a mask given as a number (decimal or 0x...) or as names joined by
// "+" and "-" from a start of "all", "default" or "none" ("default+GroupCalls",
// "all-Sql"); false on a word that is no feature.
bool parseFeatures(const std::string& text, uint64_t& mask);
// The names of the features in `mask`, joined by "+".
std::string featureList(uint64_t mask);

// The mistakes a user makes, one a mistake application:
// X(name, bit, what it does).
#define RANDOMAPPS_MISTAKES(X)                                                      \
  X(ItemInStatement, 0, "a statement names a misspelled item")                     \
  X(RecordInStatement, 1, "a statement names a misspelled record")                 \
  X(ProcessCall, 2, "a statement invokes a misspelled process")                    \
  X(GroupCall, 3, "a statement invokes a misspelled statement group")              \
  X(ObjectRecord, 4, "a process's object is a misspelled record")                  \
  X(ObjectMap, 5, "a display process's object is a misspelled map")              \
  X(ObjectNoRecord, 6, "a process's object is an item, no record")                 \
  X(StructureMissing, 8, "the structure list names a function that is missing")   \
  X(MemberName, 9, "the control data's member name is no member name")           \
  X(FileDescription, 10, "a file a process uses has no file description")        \
  X(PrintFile, 11, "a displayed print map has no QYWPRINT file description")      \
  X(RelativeWithoutCobolType, 12, "a dynamic relative file without cobolType 1 or 2") \
  X(LoneSqlChange, 13, "an SQL DELETE or REPLACE whose row no process opens a cursor of") \
  X(KeyNoItem, 15, "an indexed record's KEY names no item of the record")           \
  X(TableNameTooLong, 20, "an application's table use names a table of 8 characters") \
  X(Messages, 21, "one of the mistakes of the message table (mistakes.h), one for each user-fault message")

enum Mistake : uint64_t {
#define RANDOMAPPS_ENUM(name, bit, what) kMistake##name = uint64_t{1} << (bit),
  RANDOMAPPS_MISTAKES(RANDOMAPPS_ENUM)
#undef RANDOMAPPS_ENUM
};

uint64_t allMistakes();
// The mistakes today's generator reports in the parts' words.
uint64_t defaultMistakes();
std::string mistakeName(uint64_t bit);
bool parseMistakes(const std::string& text, uint64_t& mask);

// A drawn folder: the three files and what to generate from them.
struct Application {
  std::string parts;      // parts.esf
  std::string control;    // control.txt
  std::string structure;  // structure.txt
  // The applications, map groups and tables to generate on a batch target
  // and on an online one: the map groups and tables those applications use.
  std::vector<std::string> batchApplications, onlineApplications;
  // The applications of the hierarchical database, generated with the batch
  // ones on the target that has the database only.
  std::vector<std::string> hierarchicalApplications;
  std::vector<std::string> batchMapGroups, onlineMapGroups;
  std::vector<std::string> batchTables, onlineTables;
  // The map groups that hold print maps (a mapping services program each)
  // and those that hold terminal maps (a format module each on the online
  // targets).
  std::vector<std::string> printMapGroups, terminalMapGroups;
  // The features the draw used (a subset of those asked for).
  uint64_t features = 0;
  // In a mistakes application: the mistake made, what it did and the name
  // esfgen's messages must hold; whether it shows on batch targets, on online
  // ones.
  uint64_t mistake = 0;
  std::string mistakeText, mistakeName;
  bool mistakeOnBatch = true, mistakeOnOnline = true;
  // A mistake only some targets show: those targets (empty: every target the
  // seed runs); and whether those targets take the folder's files as they
  // are, the mistake standing in what the driver would complete for them
  // (randomrun.h, filesForTarget).
  std::vector<int> mistakeTargets;
  bool filesAsDrawn = false;
  // The message the mistake must raise, as the folder's expected.txt holds
  // it (mistakes.h); "" in a valid application.
  std::string expected;
  // The mistake writes a record past column 71 on purpose (a logic line too
  // long for the import): the long-record check lets it through.
  bool longRecords = false;
};

// The valid application of `seed`, drawn with the features of `features`.
Application drawValid(uint64_t seed, uint64_t features);
// The valid application of `seed` with one mistake, chosen by the seed among
// those of `mistakes` that the application can hold. `mistake` of the result
// is 0 when it holds none of them.
Application drawMistake(uint64_t seed, uint64_t features, uint64_t mistakes);

// The records of an exchange text longer than 71 columns, "line N" each.
std::vector<std::string> longRecords(const std::string& parts);

}  // namespace testkit::randomapps
