// The parts of an application as the model of their meaning reads them: the
// exchange text and the control data, read by the model's own small reader
// (it shares nothing with the generator, so that the model is a second,
// independent reading of the same parts).
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace testkit::meaning {

// A decimal number: units / 10^scale. Wide enough for every intermediate
// result of the statement language's arithmetic.
struct Decimal {
  __int128 units = 0;
  int scale = 0;
};

enum class Type { Cha, Num, Bin, Pack, Numc, Pacf, Hex, Dbcs, Mix, Unicode };

// An item of a record, a map or a table, or a global item.
struct Item {
  std::string name;
  Type type = Type::Cha;
  int bytes = 0;     // BYTES as written
  int decimals = 0;  // DECIMALS
  int level = 3;     // LEVEL (77 for a level-77 item)
  int occurs = 1;    // OCCURS: an array of that many elements of `bytes` each
  bool shared = false;              // USAGE=SHARED: the global item of that name gives the definition
  size_t offset = 0, length = 0;    // its place in its record's image, in bytes
  std::map<std::string, std::string> keywords;  // every keyword of its tag as written
};

// A table an SQL row comes from (:SQLTABLE): its name and its label.
struct SqlTableUse {
  std::string name, label;
};

// A record: working storage, a file's record, an SQL row.
struct Record {
  std::string name;
  std::string org;       // ORG: WORKSTOR, SERIAL, INDEXED, RELATIVE, SQLROW, ...
  std::string fileName;  // FILENAME (the file's name in the control data)
  std::string key;       // KEY
  std::vector<Item> items;
  size_t length = 0;     // of its image
  std::map<std::string, std::string> keywords;
  std::vector<SqlTableUse> sqlTables;  // an SQL row's tables, in order
  std::string joinCondition;           // an SQL row's :JOINCON text, its lines joined by blanks
};

// A clause of a process's SQL (:SQL CLAUSE=WHERE): its lines joined by blanks.
struct SqlClauseText {
  std::string clause, text;
};

// A field of a map: a variable field (name given) or a constant one (text).
struct MapField {
  int row = 0, column = 0;
  Type type = Type::Cha;
  int bytes = 0, decimals = 0;
  std::string name;   // "" for a constant field
  std::string text;   // a constant field's text
  std::map<std::string, std::string> edits;     // MAPEDITS keywords (SIGN=LEA, ZEROEDIT=Y, ...)
  std::map<std::string, std::string> keywords;  // every keyword of its tag as written
};

struct Map {
  std::string group, name;
  int rows = 0, columns = 0;  // MAPSIZE
  std::string devices;        // DEVICES
  std::vector<MapField> fields;
  std::map<std::string, std::string> keywords;
};

struct Table {
  std::string name, type;  // NAME, TABTYPE
  bool fold = false;        // FOLD=Y: the table program keeps its character values in capitals
  std::vector<Item> items;  // its contents items, in order
  std::vector<std::vector<std::string>> rows;  // the rows' values as written, one per item
};

// A process parameter, local storage or return value of a function.
struct Parameter {
  std::string name;
  std::string kind;  // PARMTYPE (RECORD, ITEM, ...) or STORTYPE for local storage
  Item item;         // the item's own definition where it has one
  std::map<std::string, std::string> keywords;
};

// A process (a :FUNC) or a statement group (a :GROUP).
struct Function {
  std::string name;
  bool group = false;
  std::string option;  // OPTION (EXECUTE, SCAN, ADD, DISPLAY, ...); "" for a group
  std::string object;  // OBJECT
  std::string errorRoutine;  // ERRRTN
  std::vector<Parameter> parameters, storage;
  bool returns = false;
  Item returned;            // the :RETURN definition
  std::vector<std::string> before, after;  // the logic lines (a group's in `before`)
  size_t beforeLine = 0, afterLine = 0;    // the line in the exchange text where each block starts
  std::vector<SqlClauseText> sql;          // its SQL clauses, in order
  std::map<std::string, std::string> keywords;
};

struct Application {
  std::string name, type;  // NAME, TYPE (MAINBATCH, CALLBATCH, MAIN, ...)
  std::string workingStorage;   // WORKSTOR
  std::string mapGroup;         // MAPGROUP
  std::string mainFunction;     // the first :MAINFUN
  std::vector<std::string> mainFunctions;
  std::vector<std::string> mainText;  // the first main-function entry's statements
  size_t mainTextLine = 0;            // the line in the exchange text where they start
  std::vector<Parameter> callParameters;  // :CALLPARM
  std::vector<std::string> tables;        // :TABREC names
  std::map<std::string, std::string> keywords;
};

// The control data's entry for a file.
struct FileDescription {
  std::string fileName;
  int kind = 0;
  std::map<std::string, std::string> keywords;
};

struct Parts {
  std::vector<Application> applications;
  std::map<std::string, Item> items;        // global :ITEM definitions
  std::map<std::string, Record> records;
  std::map<std::string, Map> maps;          // by map name
  std::map<std::string, Table> tables;
  std::map<std::string, Function> functions;  // processes and statement groups
  std::map<std::string, FileDescription> files;
  std::map<std::string, std::string> control;  // the control data's other settings
  // The :AREA records of each map group (:MAPG), their keywords as written.
  std::map<std::string, std::vector<std::map<std::string, std::string>>> areas;
  const Application* application(const std::string& name) const;
};

// Reads the exchange text and the control data; false with `error` saying
// what could not be read.
bool readParts(const std::string& exchange, const std::string& control, Parts& parts, std::string& error);

}  // namespace testkit::meaning
