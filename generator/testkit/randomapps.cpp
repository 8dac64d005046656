#include "randomapps.h"

#include "draw_common.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>

#include "draw_hierarchical.h"
#include "draw_parts.h"
#include "draw_options.h"
#include "draw_sql.h"
#include "draw_sqlruns.h"
#include "draw_items.h"
#include "draw_maps.h"
#include "draw_pages.h"
#include "draw_statements.h"
#include "draw_arrays.h"
#include "draw_edits.h"
#include "draw_words.h"
#include "draw_find.h"
#include "draw_wordsql.h"
#include "draw_filefail.h"
#include "draw_files.h"
#include "draw_arith.h"
#include "draw_funcs.h"
#include "draw_mainentry.h"
#include "mistakes.h"

namespace testkit::randomapps {

namespace {

// Reserved words that users give as file names.
const char* const kFileWords[] = {"RF", "CF", "PH", "DE", "DATA", "FILE", "LIMIT"};

using Rng = SplitMix;

// ---------------------------------------------------------------------------
// The model of a drawn folder.

enum class Type { Cha, Num, Bin, Pack };

struct Item {
  std::string name;
  Type type = Type::Cha;
  int bytes = 1;
  int decimals = 0;
  int level = 3;
  bool shared = false;  // names a global item (no type of its own)
  std::string record;   // the record that holds it; "" for storage and parameters
};

bool numeric(const Item& i) { return i.type != Type::Cha; }
// Digits a numeric item holds.
int digits(const Item& i) {
  switch (i.type) {
    case Type::Num: return i.bytes;
    case Type::Pack: return i.bytes * 2 - 1;
    case Type::Bin: return i.bytes == 2 ? 4 : 9;
    case Type::Cha: break;
  }
  return 0;
}
const char* typeWord(Type t) {
  switch (t) {
    case Type::Cha: return "CHA";
    case Type::Num: return "NUM";
    case Type::Bin: return "BIN";
    case Type::Pack: return "PACK";
  }
  return "CHA";
}

enum class Org { WorkStor, Serial, Indexed, Relative, Sql };

struct Record {
  std::string name;
  Org org = Org::WorkStor;
  std::string file;      // file records
  std::string key;       // indexed and relative records; SQL: the key column's item
  std::string sqlTable;  // SQL row records
  std::vector<Item> items;
};

struct MapField {
  bool variable = false;
  int row = 1, column = 1, bytes = 1;
  Type type = Type::Cha;  // Cha or Num
  int decimals = 0;
  std::string name;   // variable fields
  std::string text;   // constant fields
  std::string edits;  // the MAPEDITS keywords, "" for none
};

struct Map {
  std::string name, group;
  bool printer = true;
  int rows = 10, columns = 80;
  std::vector<MapField> fields;
};

struct MapGroup {
  std::string name;
  bool printer = false, terminal = false;
  bool apart = false;  // written with the parts drawn apart, after the passes over the others
};

struct Table {
  std::string name, code, text;  // the table and its two columns
  int codeBytes = 2, textBytes = 10;
  std::vector<std::pair<std::string, std::string>> rows;
};

struct SqlClause {
  std::string clause, text;
};

// A process or statement group.
struct Func {
  std::string name;
  bool group = false;
  std::string option = "EXECUTE";
  std::string object;
  std::string errrtn;
  std::string updfunc;
  bool singrow = false;
  std::vector<Item> parms;  // record parameters hold the record name in `name` and level 0
  std::vector<Item> storage;
  std::vector<std::string> before, after;
  // A function that returns a value: its shape (`returns.name` empty when it
  // returns none), the last lines of its logic, and how its callers pass each
  // parameter (an item of theirs, or the literal given).
  Item returns;
  std::vector<std::string> ending;
  std::vector<std::string> literalArgs;
  std::vector<SqlClause> sql;
};

struct Appl {
  std::string name;
  std::string type;  // MAINBATCH, CALLBATCH, MAIN
  std::string workstor, mapgroup;
  std::string main;
  std::vector<std::string> tables;
  std::vector<std::pair<std::string, std::string>> callparms;  // name, RECORD or ITEM
  bool online = false;
};

struct FileDescription {
  std::string name;
  int kind = 10;
  bool dynamicRelative = false;  // a relative file of kind 12, whose key needs a cobolType
  std::vector<std::pair<std::string, std::string>> extra;
};

// The print file of the print maps the applications display.
FileDescription printFile() {
  FileDescription p;
  p.name = "QYWPRINT";
  p.kind = 10;
  p.extra = {{"text1", "005"}, {"text2", "REC"}, {"text3", "133"}, {"text4", "133"}};
  return p;
}

// A reference in a statement that a mistake may misspell.
enum class RefKind { Item, Record, Process, Group };
struct Ref {
  std::string func;  // the process or group whose text holds it
  bool after = false;
  size_t line = 0;
  std::string name;
  RefKind kind = RefKind::Item;
  bool online = false;
};

struct StructureEntry {
  std::string app;
  int level = 1;
  std::string name;
};

struct Folder {
  std::vector<Appl> apps;
  std::vector<Item> globalItems;
  std::vector<Record> records;
  std::vector<Table> tables;
  std::vector<MapGroup> groups;
  std::vector<Map> maps;
  std::vector<Func> funcs;
  std::vector<FileDescription> files;
  std::vector<std::string> callLinks;
  std::vector<StructureEntry> structure;
  std::vector<Ref> refs;
  std::set<std::string> names;  // every name given out, to keep misspellings new
  bool sql = false, print = false;
  bool numOverflow = false;  // useNumOverflow in the control data
  bool ownArithmetic = false;  // math = 2 in the control data: the language's own arithmetic
  std::string currencySign;    // currencySign in the control data, empty for none
  bool nullFill = false;       // useNullFill in the control data
  bool decimalComma = false;   // decimalPoint = , in the control data
  std::string mbrName;
  bool described = false;  // the parts dated and described (Descriptions)
  uint64_t optionsSeed = 0, optionsFeatures = 0;  // GenOptions and TableForms (draw_options.h)
  uint64_t itemFormsSeed = 0;  // the seed of the item and record forms (ItemForms), 0 for none
  bool mapForms = false;  // maps given their other forms (MapForms), drawn from the seed
  int cobolType = 0;
  HierarchicalDraw hierarchical;  // empty without the feature
  uint64_t seed = 0, features = 0;  // for the text passes with draws of their own
  // The statement forms (draw_statements.h): their parts, files and
  // structure entries, kept apart so that a mistake sees the folder as the
  // rest of the draw made it.
  std::string moreParts;
  std::vector<FileDescription> moreFiles;
  std::vector<StructureEntry> moreStructure;
  // The blocks after every pass over the text, which draw along the parts
  // in order (a block added there leaves every other part as it was): their
  // parts, and their tables as (application, table).
  std::string lastParts;
  std::vector<std::pair<std::string, std::string>> lastTables;
  // The statements of a main-function entry, as (application, lines), put
  // into the entry after every pass as well.
  std::vector<std::pair<std::string, std::vector<std::string>>> lastEntries;
  // The print maps at the page area's boundaries (draw_pages.h), sized to
  // the group's area as the passes leave it.
  PagesDrawn pages;
};

// ---------------------------------------------------------------------------
// Writing the exchange text.

std::vector<std::string> itemWords(const Item& i) {
  std::vector<std::string> w;
  if (i.shared) return {"USAGE=SHARED"};
  w.push_back("USAGE=NONSHARED");
  w.push_back(std::string("TYPE=") + typeWord(i.type));
  w.push_back("BYTES=" + std::to_string(i.bytes));
  if (i.decimals > 0) w.push_back("DECIMALS=" + std::to_string(i.decimals));
  return w;
}

void writeRecord(std::string& out, const Record& r) {
  std::vector<std::string> head = {"NAME=" + r.name};
  switch (r.org) {
    case Org::WorkStor: head.push_back("ORG=WORKSTOR"); break;
    case Org::Serial: head.push_back("ORG=SERIAL"); break;
    case Org::Indexed: head.push_back("ORG=INDEXED"); break;
    case Org::Relative: head.push_back("ORG=RELATIVE"); break;
    case Org::Sql: head.push_back("ORG=SQLROW"); break;
  }
  if (!r.file.empty()) head.push_back("FILENAME=" + r.file);
  if (!r.key.empty() && r.org != Org::Sql) head.push_back("KEY=" + r.key);
  tagLine(out, ":RECORD", head);
  if (r.org == Org::Sql) tagLine(out, ":SQLTABLE", {"TABLEID='" + r.sqlTable + "'"});
  for (const Item& i : r.items) {
    std::vector<std::string> w = {"NAME=" + i.name};
    if (r.org != Org::Sql) w.push_back("LEVEL=" + pad(i.level, 2));
    for (const std::string& x : itemWords(i)) w.push_back(x);
    if (r.org == Org::Sql) {
      std::string column = i.name;
      std::replace(column.begin(), column.end(), '-', '_');
      w.push_back("COLNAME='" + column + "'");
      if (i.name == r.key) w.push_back("KEY=Y");
      if (i.type == Type::Cha) w.push_back("DATACODE=453");
    }
    tagLine(out, ":RECDITEM", w);
  }
  out += ":ERECORD.\n";
}

void writeTable(std::string& out, const Table& t) {
  tagLine(out, ":TBLE", {"NAME=" + t.name, "TABTYPE=MATCHVALID"});
  tagLine(out, ":DEFITEM",
          {"NAME=" + t.code, "LEVEL=03", "USAGE=NONSHARED", "TYPE=CHA", "BYTES=" + std::to_string(t.codeBytes)});
  tagLine(out, ":DEFITEM",
          {"NAME=" + t.text, "LEVEL=03", "USAGE=NONSHARED", "TYPE=CHA", "BYTES=" + std::to_string(t.textBytes)});
  tagLine(out, ":CONTITEM", {"NAME=" + t.code, "TYPE=CHA", "BYTES=" + std::to_string(t.codeBytes)});
  tagLine(out, ":CONTITEM", {"NAME=" + t.text, "TYPE=CHA", "BYTES=" + std::to_string(t.textBytes)});
  for (const auto& row : t.rows) out += ":row.'" + row.first + "' '" + row.second + "'\n";
  out += ":ETBLE.\n";
}

void writeMapGroup(std::string& out, const MapGroup& g) {
  tagLine(out, ":MAPG", {"GRPNAME=" + g.name});
  if (g.terminal) tagLine(out, ":AREA", {"SIZE=024 080", "STARTPOS=0001 0001", "DEVICE=DSP-M2"});
  if (g.printer) tagLine(out, ":AREA", {"SIZE=060 080", "STARTPOS=0001 0001", "DEVICE=PRINTER"});
  out += ":EMAPG.\n";
}

void writeMap(std::string& out, const Map& m) {
  tagLine(out, ":MAP",
          {"GRPNAME=" + m.group, "MAPNAME=" + m.name, "MAPSIZE=" + pad(m.rows, 2) + " " + std::to_string(m.columns),
           m.printer ? "DEVICES=PRINTER" : "DEVICES=DSP-M2"});
  for (const MapField& f : m.fields) {
    const std::string pos = "ROW=" + pad(f.row, 3) + " COLUMN=" + pad(f.column, 3);
    if (!f.variable) {
      tagLine(out, ":CFIELD", {pos, "TYPE=CHA", "BYTES=" + pad(f.bytes, 5)});
      out += "." + f.text + "\n";
      out += ":ECFIELD.\n";
      continue;
    }
    std::vector<std::string> w = {pos, std::string("TYPE=") + typeWord(f.type), "BYTES=" + pad(f.bytes, 5)};
    if (f.decimals > 0) w.push_back("DECIMALS=" + pad(f.decimals, 2));
    w.push_back("NAME=" + f.name);
    tagLine(out, ":VFIELD", w);
    if (!f.edits.empty()) {
      std::vector<std::string> edits;
      for (size_t at = 0; at < f.edits.size();) {
        const size_t end = std::min(f.edits.find(' ', at), f.edits.size());
        edits.push_back(f.edits.substr(at, end - at));
        at = end + 1;
      }
      tagLine(out, ":MAPEDITS", edits, true);
    }
    out += ":EVFIELD.\n";
  }
  out += ":EMAP.\n";
}

void writeFunc(std::string& out, const Func& f) {
  if (f.group) {
    tagLine(out, ":GROUP", {"NAME=" + f.name});
    out += ":STMTS.\n";
    for (const std::string& l : f.before) out += l + "\n";
    out += ":ESTMTS.\n:EGROUP.\n";
    return;
  }
  std::vector<std::string> head = {"NAME=" + f.name, "OPTION=" + f.option};
  if (!f.object.empty()) head.push_back("OBJECT=" + f.object);
  if (!f.errrtn.empty()) head.push_back("ERRRTN=" + f.errrtn);
  if (!f.updfunc.empty()) head.push_back("UPDFUNC=" + f.updfunc);
  if (f.singrow) head.push_back("SINGROW=Y");
  tagLine(out, ":FUNC", head);
  for (const Item& p : f.parms) {
    if (p.level == 0) {
      out += ":PARM NAME=" + p.name + "\n           PARMTYPE=RECORD\n";
      continue;
    }
    if (p.shared) {
      out += ":PARM NAME=" + p.name + "\n           PARMTYPE=ITEM\n           USAGE=SHARED\n";
      continue;
    }
    out += ":PARM NAME=" + p.name + "\n           PARMTYPE=ITEM\n           USAGE=NONSHARED\n";
    out += std::string("           TYPE=") + typeWord(p.type) + "\n";
    out += "           BYTES=" + pad(p.bytes, 5) + "      DECIMALS=" + pad(p.decimals, 2) + "\n";
  }
  for (const Item& s : f.storage) {
    out += ":STORAGE NAME=" + s.name + "\n           STORTYPE=ITEM\n           USAGE=NONSHARED\n";
    out += std::string("           TYPE=") + typeWord(s.type) + "\n";
    out += "           BYTES=" + pad(s.bytes, 5) + "      DECIMALS=" + pad(s.decimals, 2) + "\n";
  }
  if (!f.returns.name.empty()) {
    out += std::string(":RETURN    TYPE=") + typeWord(f.returns.type) + "\n";
    out += "           BYTES=" + pad(f.returns.bytes, 5) + "      DECIMALS=" + pad(f.returns.decimals, 2) + "\n";
  }
  if (!f.before.empty() || !f.ending.empty()) {
    out += ":BEFORE.\n";
    for (const std::string& l : f.before) out += l + "\n";
    for (const std::string& l : f.ending) out += l + "\n";
    out += ":EBEFORE.\n";
  }
  if (!f.after.empty()) {
    out += ":AFTER.\n";
    for (const std::string& l : f.after) out += l + "\n";
    out += ":EAFTER.\n";
  }
  // The SQL clauses come last in a process.
  for (const SqlClause& c : f.sql) out += ":SQL CLAUSE=" + c.clause + ".\n" + c.text + "\n:ESQL.\n";
  out += ":EFUNC.\n";
}

// ----- parts dated and described (Descriptions) -----

// Adds to a written exchange text what a user's parts carry besides their
// meaning: the date and time of each part, a description of each data item,
// parameter, field and process, and the prologue texts of records and
// tables (help and title texts belong to user-interface records only).
std::string describe(const std::string& parts) {
  static const char* const kDated[] = {":APPL ", ":RECORD ", ":TBLE ", ":MAPG ", ":MAP ", ":FUNC ", ":GROUP ", ":ITEM "};
  static const char* const kDescribed[] = {":RECDITEM ", ":DEFITEM ", ":VFIELD ", ":PARM ", ":STORAGE ", ":RETURN ",
                                           ":FUNC ", ":GROUP ", ":ITEM "};
  const std::string continued(11, ' ');
  std::string out;
  out.reserve(parts.size() + parts.size() / 4);
  std::string line;
  bool inRecord = false, prologue = false, inTable = false;
  auto startsWith = [](const std::string& l, const char* p) { return l.rfind(p, 0) == 0; };
  // The head of a part goes on in the lines that begin with a blank; the
  // texts come after it.
  const Lines lines = splitLines(parts);
  for (size_t i = 0; i < lines.size(); ++i) {
    line = lines[i];
    if (inRecord && !prologue && (startsWith(line, ":RECDITEM ") || startsWith(line, ":ERECORD"))) {
      out += ":PROL.\nRECORD PROLOGUE TEXT\n:EPROL.\n";
      prologue = true;
    }
    if (inTable && startsWith(line, ":DEFITEM ")) {
      out += ":PROL.\nTABLE PROLOGUE TEXT\n:EPROL.\n";
      inTable = false;
    }
    out += line + "\n";
    for (const char* t : kDated)
      if (startsWith(line, t)) out += continued + "DATE=12/19/2026 TIME=21:05:00\n";
    // A shared item takes its description from the item it names, a later
    // element of a field array from the first.
    for (const char* t : kDescribed) {
      if (!startsWith(line, t)) continue;
      std::string head = line;
      for (size_t k = i + 1; k < lines.size() && startsWith(lines[k], " "); ++k) head += lines[k];
      const bool laterElement = head.find("INDEX=") != std::string::npos && head.find("INDEX=0001") == std::string::npos;
      if (head.find("USAGE=SHARED") == std::string::npos && head.find("DEFINED=SHARED") == std::string::npos &&
          head.find("SCOPE=GLOBAL") == std::string::npos && !laterElement)
        out += continued + "DESC='A DESCRIPTION'\n";
    }
    if (startsWith(line, ":RECORD ")) {
      inRecord = true;
      prologue = false;
    }
    if (startsWith(line, ":ERECORD")) inRecord = false;
    if (startsWith(line, ":TBLE ")) inTable = true;
  }
  return out;
}

// ----- end of parts dated and described -----

std::string writeParts(const Folder& f) {
  std::string out = ":QYWE 440\n";
  for (const Appl& a : f.apps) {
    std::vector<std::string> head = {"NAME=" + a.name, "TYPE=" + a.type,
                                     a.online ? "EXECMODE=SEGMENTED" : "EXECMODE=NONSEGMENTED"};
    if (!a.workstor.empty()) head.push_back("WORKSTOR=" + a.workstor);
    if (!a.mapgroup.empty()) head.push_back("MAPGROUP=" + a.mapgroup);
    tagLine(out, ":APPL", head);
    tagLine(out, ":MAINFUN", {"NAME=" + a.main}, true);
    out += ":EMAINFUN.\n";
    for (const std::string& t : a.tables) tagLine(out, ":TABREC", {"NAME=" + t, "TYPE=TABLE"});
    for (const auto& p : a.callparms) tagLine(out, ":CALLPARM", {"NAME=" + p.first, "TYPE=" + p.second});
    out += ":EAPPL.\n";
  }
  for (const Item& i : f.globalItems) {
    tagLine(out, ":ITEM", {"NAME=" + i.name, std::string("TYPE=") + typeWord(i.type), "BYTES=" + std::to_string(i.bytes)});
    out += ":EITEM.\n";
  }
  for (const Record& r : f.records) writeRecord(out, r);
  for (const Table& t : f.tables) writeTable(out, t);
  for (const MapGroup& g : f.groups)
    if (!g.apart) writeMapGroup(out, g);
  for (const Map& m : f.maps) writeMap(out, m);
  for (const Func& fn : f.funcs) writeFunc(out, fn);
  if (f.itemFormsSeed) out = drawItemForms(out, f.itemFormsSeed);
  out = drawOptions(out, f.optionsSeed, f.optionsFeatures);
  if (f.mapForms) out = drawMapForms(out, f.seed);
  // The database application names its own PSB and takes no generation
  // options of the other applications.
  out += f.moreParts;
  out += f.hierarchical.parts;
  if (f.described) out = describe(out);
  out = drawParts(out, f.seed, f.features);
  // The older forms last: they take what every pass put into :APPL and :FUNC.
  out = olderForms(out, f.seed, f.features);
  if (!f.pages.maps.empty()) out += pageBoundaryParts(f.pages, out);
  if (f.lastTables.empty() && f.lastEntries.empty()) return out + f.lastParts;
  // Each last table in its application's list: after its other tables, or
  // after its main processes where it lists none.
  Lines lines = splitLines(out);
  for (size_t i = 0; i < lines.size(); ++i) {
    if (!isTag(lines[i], ":APPL") && !isTag(lines[i], ":PROGRAM")) continue;
    std::string head;
    for (size_t k = i; k < headEnd(lines, i); ++k) head += lines[k] + "\n";
    const std::string app = keywordValue(head, "NAME");
    size_t at = i + 1;
    for (; i < lines.size() && !isTag(lines[i], ":EAPPL") && !isTag(lines[i], ":EPROGRAM"); ++i)
      if (isTag(lines[i], ":TABREC") || isTag(lines[i], ":EMAINFUN") || isTag(lines[i], ":EMAINPRC")) at = i + 1;
    for (const auto& [a, t] : f.lastTables)
      if (a == app) {
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at++), ":TABREC NAME=" + t + " TYPE=TABLE");
        ++i;
      }
  }
  // Each entry's statements before the end tag of its application's first
  // main-function entry.
  for (const auto& [app, text] : f.lastEntries) {
    bool inApp = false;
    for (size_t i = 0; i < lines.size(); ++i) {
      if (isTag(lines[i], ":APPL") || isTag(lines[i], ":PROGRAM")) {
        std::string head;
        for (size_t k = i; k < headEnd(lines, i); ++k) head += lines[k] + "\n";
        inApp = keywordValue(head, "NAME") == app;
      } else if (inApp && (isTag(lines[i], ":EMAINFUN") || isTag(lines[i], ":EMAINPRC"))) {
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(i), text.begin(), text.end());
        break;
      }
    }
  }
  return joinLines(lines) + f.lastParts;
}

std::string writeControl(const Folder& f) {
  std::string out =
      "# A random application, drawn by the generator's test kit; esfgen's\n"
      "# --target chooses the target of each run.\n"
      "targSys = 4\ncommentLvl = 0\nuseLineTrace = 0\nlanguage = E\ntargetNLS = 3\n";
  out += f.ownArithmetic ? "math = 2\n" : "math = 1\n";
  if (!f.mbrName.empty()) out += "mbrName = " + f.mbrName + "\n";
  if (f.cobolType) out += "cobolType = " + std::to_string(f.cobolType) + "\n";
  if (f.print) out += "genMspSeq = 1\n";
  if (f.numOverflow) out += "useNumOverflow = 1\n";
  if (!f.currencySign.empty()) out += "currencySign = " + f.currencySign + "\n";
  if (f.nullFill) out += "useNullFill = 1\n";
  if (f.decimalComma) out += "decimalPoint = ,\n";
  if (f.sql) out += "charSqlColumn = :\ncharSqlHostVar = :\n";
  std::vector<FileDescription> files = f.files;
  files.insert(files.end(), f.moreFiles.begin(), f.moreFiles.end());
  if (!files.empty()) {
    out += "fileDescriptions\n";
    for (const FileDescription& d : files) {
      out += "  - fileName = " + d.name + "\n    kind = " + std::to_string(d.kind) + "\n";
      for (const auto& e : d.extra) out += "    " + e.first + " = " + e.second + "\n";
    }
  }
  if (!f.callLinks.empty()) {
    out += "callLinks\n";
    for (const std::string& c : f.callLinks) out += "  - callName = " + c + "\n    linkage = 2\n    parmForm = 4\n";
  }
  return out;
}

std::string writeStructure(const Folder& f) {
  std::string out = "# application, level (1 the top), entry type, name\n";
  auto write = [&](const StructureEntry& e) { out += e.app + " " + std::to_string(e.level) + " Function " + e.name + "\n"; };
  for (size_t i = 0; i < f.structure.size(); ++i) {
    write(f.structure[i]);
    // The entries of the statement forms close their application's list.
    if (i + 1 == f.structure.size() || f.structure[i + 1].app != f.structure[i].app)
      for (const StructureEntry& e : f.moreStructure)
        if (e.app == f.structure[i].app) write(e);
  }
  return out + f.hierarchical.structure;
}

// ---------------------------------------------------------------------------
// Drawing.

const char* const kWords[] = {"TOTAL", "COUNT", "NAME", "LIST", "SUM", "PAGE", "DATE", "CODE", "LINE", "AMOUNT"};

std::string constantText(Rng& rng, int bytes) {
  std::string t;
  while (static_cast<int>(t.size()) < bytes) {
    if (!t.empty()) t += ' ';
    t += kWords[rng.below(10)];
  }
  t.resize(static_cast<size_t>(bytes));
  while (!t.empty() && t.back() == ' ') t.back() = 'X';
  return t;
}

// A numeric literal that fits `target` (integer part and decimals).
std::string numberFor(Rng& rng, const Item& target, bool allowSign) {
  const int places = std::min(target.decimals, 2);
  const int whole = std::max(0, std::min(digits(target) - target.decimals, 3));
  int limit = 1;
  for (int i = 0; i < whole; ++i) limit *= 10;
  std::string s = std::to_string(whole == 0 ? 0 : rng.below(limit));
  if (places > 0 && rng.chance(60)) {
    s += ".";
    for (int i = 0; i < places; ++i) s += static_cast<char>('0' + rng.below(10));
  }
  if (allowSign && target.type != Type::Bin && rng.chance(25)) s = "-" + s;
  return s;
}

// A literal at the limits of `target`, a zoned or packed number: the
// largest it holds, one more (which it does not hold), or their negatives.
std::string limitFor(Rng& rng, const Item& target) {
  const int whole = digits(target) - target.decimals;
  std::string s;
  if (rng.chance(50)) {
    s = whole > 0 ? std::string(static_cast<size_t>(whole), '9') : "0";
    if (target.decimals > 0) s += "." + std::string(static_cast<size_t>(target.decimals), '9');
  } else {
    s = "1" + std::string(static_cast<size_t>(whole), '0');
  }
  return rng.chance(50) ? "-" + s : s;
}

std::string charLiteral(Rng& rng, int bytes) {
  const int n = rng.range(1, std::min(bytes, 8));
  return "'" + upperLetters(rng, n) + "'";
}

// A call site waiting for its place in a text.
struct Call {
  std::string text;    // the statement
  std::string callee;  // the process or group invoked
  bool group = false;
};

// What the statements of one text may name.
struct Scope {
  std::vector<Item> items;              // every item, with its record ("" for storage and parameters)
  std::vector<std::string> setEmpty;    // records SET ... EMPTY may name
  std::vector<std::string> ioRecords;   // records whose I/O state IF may test
  std::vector<std::string> counters;    // free WHILE counters
  std::string counterRecord;            // the record that holds the counters
  std::vector<const Table*> tables;
  std::string tableOperand, tableTarget;  // items of the lookups' types
  bool online = false;
};

class Drawer {
 public:
  Drawer(uint64_t seed, uint64_t features)
      : rng_(seed), values_(seed ^ 0x6C696D697473ull), features_(features), seed_(seed) {}

  Folder draw();

 private:
  bool on(uint64_t feature) const { return (features_ & feature) != 0; }
  std::string name(const std::string& wanted) {
    std::string n = wanted;
    for (int i = 2; folder_.names.count(n); ++i) n = wanted + std::to_string(i);
    folder_.names.insert(n);
    return n;
  }

  // ----- names at their limits (NamesAtLimits) -----
  // A table name takes 7 characters, a member name 8 with the national name
  // characters; the draw's own names are shorter. A table name is filled up
  // to its limit with letters (it may not end in "0"), a number the name
  // draw adds staying within it.
  std::string tableName(const std::string& wanted) {
    if (!on(kNamesAtLimits)) return name(wanted);
    std::string n = wanted.substr(0, 6);
    while (n.size() < 6) n += static_cast<char>('A' + rng_.below(26));
    for (char last = 'A'; last <= 'Z'; ++last)
      if (!folder_.names.count(n + last)) return name(n + last);
    return name(wanted);
  }
  void memberNameAtLimit() {
    if (!on(kNamesAtLimits) || !rng_.chance(50)) return;
    static const char* const kNames[] = {"RUN#@$01", "#RUN@$", "@1$2#3AB", "$RUN"};
    folder_.mbrName = kNames[rng_.below(4)];
  }
  // ----- end of names at their limits -----

  Item drawItem(const std::string& nm, const std::string& record, bool allowBin = true);
  void drawBatch(const std::string& prefix, bool caller);
  void drawOnline(const std::string& prefix);
  void observe();
  void specialWords();
  void specialWordsLast();
  void findWords();
  void sqlRuns();
  void mainEntry();
  // Puts `lines` first in the main process `main`, the references into its
  // text moved down with the lines they point at.
  void putFirst(Func& main, const std::vector<std::string>& lines);
  // Describes a block's output file (kind 10) in the control data.
  void addSerialOutput(const std::string& file);
  void wordSql();
  void arrays(size_t at);
  void fileStates();
  void fileFailures();
  void serviceFiles();
  void takeFilesBlock(Appl& app, Func& main, const FilesDrawn& d);
  void printEdits();
  void pageBoundaries();
  void arith();
  void functions();
  void values(size_t at);
  Appl* runApp();
  Func* runMain();
  void moreForms();
  void controlOptions();
  // ----- every store observed (Observers) -----
  // The serial file the stores of the run application are written to, and
  // that application ("" for none).
  std::string observeFile_, observeApp_;
  size_t observerLines_ = 0;  // the lines observe() put first in the main process
  std::vector<std::string> wordsLast_;  // the special words' block that ends the main process
  void openObservations();
  void observeStores();
  std::vector<std::pair<std::string, Item>> storesOf(const Func& f) const;
  bool storedShape(const Func& f, const std::string& ref, Item& shape) const;
  // ----- end of every store observed -----
  std::string drawPrintMap(const std::string& prefix, const std::string& group, Scope& scope, bool terminal);
  void layoutFields(Map& m, std::vector<Item>& asItems);
  // The edits a numeric field leaves off, given as N (MoreEdits).
  void moreEdits(MapField& f);

  // The statements of one text.
  struct Text {
    Func* func = nullptr;
    bool after = false;
    std::vector<std::string>* lines = nullptr;
    std::vector<Call> calls;
    int budget = 0;
  };
  // A statement longer than a record goes on in the next ones, broken at a
  // blank outside a literal.
  void emit(Text& t, int depth, const std::string& line) {
    lastStatement_ = t.lines->size();
    std::string rest = std::string(static_cast<size_t>(depth) * 2, ' ') + line;
    const std::string indent(static_cast<size_t>(depth) * 2 + 4, ' ');
    while (rest.size() > 71) {
      size_t cut = std::string::npos;
      bool quoted = false;
      for (size_t i = 0; i < 71; ++i) {
        if (rest[i] == '\'') quoted = !quoted;
        if (rest[i] == ' ' && !quoted && i > indent.size()) cut = i;
      }
      if (cut == std::string::npos) break;
      t.lines->push_back(rest.substr(0, cut));
      rest = indent + rest.substr(cut + 1);
    }
    t.lines->push_back(rest);
  }
  void ref(Text& t, const std::string& nm, RefKind kind) {
    folder_.refs.push_back({t.func->name, t.after, lastStatement_, nm, kind, scope_->online});
  }
  void block(Text& t, int depth, int count);
  void statement(Text& t, int depth);
  // ----- more statement forms (MoreStatements) -----
  bool moreStatement(Text& t, int depth);
  bool moreCondition(std::string& cond, std::vector<std::pair<std::string, RefKind>>& names);
  const Item* pickWhere(const std::function<bool(const Item&)>& fit);
  const Record* recordOf(const std::string& nm) const;
  const Map* mapOf(const std::string& nm) const;
  // ----- end of more statement forms -----
  void assignment(Text& t, int depth);
  bool condition(Text& t, std::string& cond, std::vector<std::pair<std::string, RefKind>>& names);
  std::string operand(const Item& i);
  const Item* pickItem(bool wantNumeric);
  void placeCall(Text& t, int depth);
  void fillText(Func& f, bool after, std::vector<Call> calls, int budget);

  Rng rng_;
  // The values at their limits that literals take: a generator of their
  // own, so that the forms the seeds draw stay as they were.
  Rng values_;
  uint64_t features_;
  Folder folder_;
  Scope* scope_ = nullptr;
  size_t lastStatement_ = 0;  // the first line of the statement emitted last
  // The counters of the WHILE loops open where the text being drawn stands,
  // and by unit the counters of the loops open around a call of it, directly
  // or through its callers: a unit that counted with one of those would
  // reset its caller's loop, which then never ends.
  std::vector<std::string> openLoops_;
  std::map<std::string, std::set<std::string>> heldCounters_;
  void holdCounters(const Text& t, const std::string& callee);
  // The free counter of a WHILE in `t`, "" when every one is held.
  std::string freeCounter(const Text& t) const;
  // Whether emptying `record` in `t` would zero the counter of a loop open
  // around it, here or around a call of the unit, so that it never ends.
  bool resetsOpenLoop(const Text& t, const std::string& record) const;
  // ----- items named by words of the statement language (KeywordNames) -----
  uint64_t seed_;
  int keywordSlot_ = 0;  // the words given out so far in this folder
  void keywordItems(Record& ws, std::vector<Call>& uses);
  // ----- end of items named by words -----
};

Item Drawer::drawItem(const std::string& nm, const std::string& record, bool allowBin) {
  Item i;
  i.name = nm;
  i.record = record;
  const int kind = rng_.below(allowBin ? 8 : 6);
  if (kind < 3) {
    i.type = Type::Cha;
    i.bytes = rng_.range(1, 20);
  } else if (kind < 6) {
    i.type = rng_.chance(70) ? Type::Num : Type::Pack;
    if (i.type == Type::Num) {
      i.bytes = rng_.range(1, 13);
      i.decimals = on(kArithmetic) && rng_.chance(50) ? rng_.range(0, std::min(4, i.bytes - 1)) : 0;
    } else {
      i.bytes = rng_.range(2, 7);
      i.decimals = on(kArithmetic) && rng_.chance(50) ? rng_.range(0, 2) : 0;
    }
  } else {
    i.type = Type::Bin;
    i.bytes = rng_.chance(70) ? 4 : 2;
  }
  return i;
}

std::string Drawer::operand(const Item& i) {
  if (!i.record.empty() && rng_.chance(20)) return i.record + "." + i.name;
  return i.name;
}

const Item* Drawer::pickItem(bool wantNumeric) {
  std::vector<const Item*> fit;
  for (const Item& i : scope_->items)
    if (numeric(i) == wantNumeric) fit.push_back(&i);
  if (fit.empty()) return nullptr;
  return rng_.pick(fit);
}

void Drawer::assignment(Text& t, int depth) {
  bool num = rng_.chance(60);
  if (!pickItem(num)) num = !num;
  const Item* target = pickItem(num);
  if (!target) return;
  std::string source;
  std::vector<std::string> named;
  if (!num) {
    const int form = rng_.below(on(kMoves) ? 3 : 2);
    if (form == 0) {
      source = charLiteral(rng_, target->bytes);
    } else if (form == 1) {
      const Item* s = pickItem(false);
      if (!s) return;
      emit(t, depth, "MOVE " + operand(*s) + " TO " + operand(*target) + ";");
      ref(t, s->name, RefKind::Item);
      ref(t, target->name, RefKind::Item);
      return;
    } else {
      const Item* s = pickItem(true);
      if (!s) return;
      // A number with decimals goes into characters only from a NUM item
      // (message 94 otherwise).
      if (s->type == Type::Pack && s->decimals > 0) return;
      emit(t, depth, "MOVE " + operand(*s) + " TO " + operand(*target) + ";");
      ref(t, s->name, RefKind::Item);
      ref(t, target->name, RefKind::Item);
      return;
    }
    emit(t, depth, operand(*target) + " = " + source + ";");
    ref(t, target->name, RefKind::Item);
    return;
  }
  const int form = rng_.below(on(kArithmetic) ? 6 : 2);
  const Item* a = pickItem(true);
  const Item* b = pickItem(true);
  const bool limits = on(kArithmetic) && (target->type == Type::Num || target->type == Type::Pack);
  std::string x, y;  // the operands of a sum as written
  switch (form) {
    case 0:
      source = numberFor(rng_, *target, on(kArithmetic));
      if (limits && values_.chance(30)) source = limitFor(values_, *target);
      break;
    case 1:
      source = operand(*a);
      named.push_back(a->name);
      break;
    case 2:
      x = operand(*a);
      y = operand(*b);
      source = x + " + " + y;
      named = {a->name, b->name};
      break;
    case 3:
      source = operand(*a) + " * " + numberFor(rng_, *a, false);
      named.push_back(a->name);
      break;
    case 4:
      source = operand(*a) + " - " + numberFor(rng_, *target, false);
      named.push_back(a->name);
      break;
    default:
      x = operand(*a);
      y = operand(*b);
      source = "(" + x + " + " + y + ") / " + std::to_string(rng_.range(2, 9));
      named = {a->name, b->name};
      break;
  }
  if (form >= 2 && rng_.chance(20)) {
    // A rounded sum is halved with a decimal to drop past the target's:
    // its first dropped digit is 5 for an odd sum, 0 for an even one, so
    // the inputs round it both ways.
    if (form == 2 || form == 5) {
      const int extra = std::max(0, target->decimals - std::max(a->decimals, b->decimals)) + 1;
      source = "(" + x + " + " + y + ") / 2" + std::string(static_cast<size_t>(extra - 1), '0');
    }
    source += " (R";
  }
  if (on(kMoves) && form == 1 && rng_.chance(30)) {
    const Item* s = pickItem(false);
    // Characters go into a number only into a NUM item (message 93
    // otherwise).
    if (s && target->type == Type::Num) {
      emit(t, depth, "MOVE " + operand(*s) + " TO " + operand(*target) + ";");
      ref(t, s->name, RefKind::Item);
      ref(t, target->name, RefKind::Item);
      return;
    }
  }
  emit(t, depth, operand(*target) + " = " + source + ";");
  ref(t, target->name, RefKind::Item);
  for (const std::string& n : named) ref(t, n, RefKind::Item);
}

bool Drawer::condition(Text&, std::string& cond, std::vector<std::pair<std::string, RefKind>>& names) {
  static const char* const kOps[] = {"=", "^=", ">", "<", ">=", "<=", "EQ", "NE", "GT", "LT", "GE", "LE"};
  const int form = rng_.below(6);
  if (form == 0 && !scope_->ioRecords.empty()) {
    static const char* const kStates[] = {"IS EOF", "NOT EOF", "IS ERR", "IS NRF", "NOT ERR"};
    const std::string& r = rng_.pick(scope_->ioRecords);
    cond = r + " " + kStates[rng_.below(5)];
    names.push_back({r, RefKind::Record});
    return true;
  }
  if (form == 1 && on(kCompare)) {
    const Item* n = pickItem(true);
    const Item* c = pickItem(false);
    if (!n || !c) return false;
    if (rng_.chance(50))
      cond = operand(*n) + " " + kOps[rng_.below(12)] + " " + operand(*c);
    else
      cond = operand(*c) + " " + kOps[rng_.below(12)] + " " + operand(*n);
    names = {{n->name, RefKind::Item}, {c->name, RefKind::Item}};
    return true;
  }
  if (form == 2 && on(kTables) && !scope_->tables.empty() && !scope_->tableOperand.empty()) {
    cond = scope_->tableOperand + " IN " + rng_.pick(scope_->tables)->code;
    names.push_back({scope_->tableOperand, RefKind::Item});
    return true;
  }
  const bool num = rng_.chance(60);
  const Item* a = pickItem(num);
  if (!a) return false;
  if (num) {
    const Item* b = rng_.chance(50) ? pickItem(true) : nullptr;
    const bool limits = a->type == Type::Num || a->type == Type::Pack;
    cond = operand(*a) + " " + kOps[rng_.below(12)] + " " + (b ? operand(*b) : numberFor(rng_, *a, false));
    // The number compared with, now and then at the item's limits.
    if (!b && limits && values_.chance(30)) cond = cond.substr(0, cond.rfind(' ') + 1) + limitFor(values_, *a);
    names.push_back({a->name, RefKind::Item});
    if (b) names.push_back({b->name, RefKind::Item});
  } else {
    cond = operand(*a) + " " + (rng_.chance(70) ? "=" : "^=") + " " + charLiteral(rng_, a->bytes);
    names.push_back({a->name, RefKind::Item});
  }
  if (rng_.chance(15)) {
    std::string more;
    std::vector<std::pair<std::string, RefKind>> moreNames;
    Text none;
    if (condition(none, more, moreNames) && more.find(" IN ") == std::string::npos &&
        cond.find(" IN ") == std::string::npos) {
      cond += rng_.chance(50) ? " AND " : " OR ";
      cond += more;
      names.insert(names.end(), moreNames.begin(), moreNames.end());
    }
  }
  return true;
}

void Drawer::holdCounters(const Text& t, const std::string& callee) {
  if (callee.empty()) return;
  std::set<std::string>& held = heldCounters_[callee];
  held.insert(openLoops_.begin(), openLoops_.end());
  if (const auto mine = heldCounters_.find(t.func->name); mine != heldCounters_.end() && mine->first != callee)
    held.insert(mine->second.begin(), mine->second.end());
}

bool Drawer::resetsOpenLoop(const Text& t, const std::string& record) const {
  if (record != scope_->counterRecord) return false;
  if (!openLoops_.empty()) return true;
  const auto held = heldCounters_.find(t.func->name);
  return held != heldCounters_.end() && !held->second.empty();
}

std::string Drawer::freeCounter(const Text& t) const {
  const auto held = heldCounters_.find(t.func->name);
  for (auto c = scope_->counters.rbegin(); c != scope_->counters.rend(); ++c)
    if (held == heldCounters_.end() || !held->second.count(*c)) return *c;
  return "";
}

void Drawer::placeCall(Text& t, int depth) {
  const Call c = t.calls.front();
  t.calls.erase(t.calls.begin());
  holdCounters(t, c.callee);
  // A call text of several lines ("IF ...;\n  ...\nEND;") keeps their indents.
  size_t start = 0;
  bool first = true;
  while (start <= c.text.size()) {
    const size_t end = std::min(c.text.find('\n', start), c.text.size());
    emit(t, depth, c.text.substr(start, end - start));
    if (first && !c.callee.empty()) ref(t, c.callee, c.group ? RefKind::Group : RefKind::Process);
    first = false;
    start = end + 1;
  }
}

void Drawer::statement(Text& t, int depth) {
  if (on(kMoreStatements) && rng_.chance(25) && moreStatement(t, depth)) return;
  const int form = rng_.below(12);
  if (!t.calls.empty() && rng_.chance(30)) {
    placeCall(t, depth);
    return;
  }
  if (form < 5 || depth >= 2) {
    assignment(t, depth);
    return;
  }
  if (form < 7) {
    std::string cond;
    std::vector<std::pair<std::string, RefKind>> names;
    if (!condition(t, cond, names)) return assignment(t, depth);
    emit(t, depth, "IF " + cond + ";");
    for (const auto& n : names) ref(t, n.first, n.second);
    block(t, depth + 1, rng_.range(1, 2));
    if (rng_.chance(40)) {
      emit(t, depth, "ELSE;");
      block(t, depth + 1, rng_.range(1, 2));
    }
    emit(t, depth, "END;");
    return;
  }
  if (form == 7 && on(kWhile) && !freeCounter(t).empty()) {
    const std::string counter = freeCounter(t);
    scope_->counters.erase(std::find(scope_->counters.begin(), scope_->counters.end(), counter));
    openLoops_.push_back(counter);
    // A bound of 0 leaves the loop never entered: a loop tested after its
    // body runs it once all the same.
    const int bound = rng_.range(0, 5);
    emit(t, depth, counter + " = 0;");
    ref(t, counter, RefKind::Item);
    emit(t, depth, "WHILE " + counter + " < " + std::to_string(bound) + ";");
    ref(t, counter, RefKind::Item);
    emit(t, depth + 1, counter + " = " + counter + " + 1;");
    ref(t, counter, RefKind::Item);
    block(t, depth + 1, rng_.range(1, 2));
    emit(t, depth, "END;");
    openLoops_.pop_back();
    scope_->counters.push_back(counter);
    return;
  }
  if (form == 8 && !scope_->setEmpty.empty()) {
    std::string r = rng_.pick(scope_->setEmpty);
    // Another record in place of the counters' one, taken without a draw so
    // that the rest of the seed stays as it was.
    if (resetsOpenLoop(t, r)) {
      const auto other = std::find_if(scope_->setEmpty.begin(), scope_->setEmpty.end(),
                                      [&](const std::string& e) { return !resetsOpenLoop(t, e); });
      if (other == scope_->setEmpty.end()) return assignment(t, depth);
      r = *other;
    }
    emit(t, depth, "SET " + r + " EMPTY;");
    ref(t, r, RefKind::Record);
    return;
  }
  if (form == 9 && on(kTables) && !scope_->tables.empty() && !scope_->tableOperand.empty() &&
      !scope_->tableTarget.empty()) {
    const Table* tab = rng_.pick(scope_->tables);
    emit(t, depth, "RETR " + scope_->tableOperand + " " + tab->name + " " + scope_->tableTarget + " " + tab->text + ";");
    ref(t, scope_->tableOperand, RefKind::Item);
    ref(t, scope_->tableTarget, RefKind::Item);
    return;
  }
  assignment(t, depth);
}

// ----- more statement forms (MoreStatements) -----

const Item* Drawer::pickWhere(const std::function<bool(const Item&)>& fit) {
  std::vector<const Item*> all;
  for (const Item& i : scope_->items)
    if (fit(i)) all.push_back(&i);
  return all.empty() ? nullptr : rng_.pick(all);
}

const Record* Drawer::recordOf(const std::string& nm) const {
  for (const Record& r : folder_.records)
    if (r.name == nm) return &r;
  return nullptr;
}

const Map* Drawer::mapOf(const std::string& nm) const {
  for (const Map& m : folder_.maps)
    if (m.name == nm) return &m;
  return nullptr;
}

// The tests of a data item, the system and the aid key, the I/O states the
// first draw leaves out, signed literals and parentheses.
bool Drawer::moreCondition(std::string& cond, std::vector<std::pair<std::string, RefKind>>& names) {
  static const char* const kSys[] = {"YEB",    "YEBTOVA", "HP",      "ZORBMP", "ZORVS",    "KMX",     "KROBATCH",
                                     "KROTOVA", "NTTOVA", "QL5",     "QL5TOVA", "QL5GUI",  "KS700",   "BAW",
                                     "JWJIX",  "JWBATCH", "YULBATCH", "YULTOVA", "WINGUI",  "WINNT"};
  // The systems the grammar takes that no program is generated for: an IS
  // test of one of them is false everywhere, a NOT test true.
  static const char* const kNeverSys[] = {"SCO", "SOLARIS", "SOLATOVA"};
  static const char* const kStates[] = {"LOK", "DED", "DUP", "UNQ", "HRD", "FNF", "FMT", "FNA", "FUL", "EOF", "ERR", "NRF"};
  const std::string isNot = rng_.chance(60) ? "IS" : "NOT";
  auto terminalField = [&](const Item& i) {
    const Map* m = mapOf(i.record);
    return m && !m->printer;
  };
  switch (rng_.below(9)) {
    case 0: {  // characters: NUMERIC, BLANK, BLANKS
      const Item* c = pickWhere([](const Item& i) { return i.type == Type::Cha && i.level != 77 && !i.shared; });
      if (!c) return false;
      static const char* const kWords[] = {"NUMERIC", "BLANK", "BLANKS"};
      cond = operand(*c) + " " + isNot + " " + kWords[rng_.below(3)];
      names.push_back({c->name, RefKind::Item});
      return true;
    }
    case 1: {  // a number: NUMERIC
      const Item* n = pickWhere([](const Item& i) { return numeric(i) && i.level != 77 && !i.shared; });
      if (!n) return false;
      cond = operand(*n) + " " + isNot + " NUMERIC";
      names.push_back({n->name, RefKind::Item});
      return true;
    }
    case 2: {
      const int k = rng_.below(static_cast<int>(std::size(kSys)));
      cond = std::string("QYWSYS ") + isNot + " " + kSys[k];
      if (k % 2 == 1)
        cond += std::string(isNot == "IS" ? " OR QYWSYS IS " : " AND QYWSYS NOT ") + kNeverSys[(k / 2) % 3];
      return true;
    }
    case 3: {
      if (!scope_->online) return false;
      static const char* const kAid[] = {"PA", "PA1", "PA2", "PA3", "PF", "ENTER", "BYPASS"};
      const int k = rng_.below(31);
      cond = "QYWAID " + isNot + " " + (k < 24 ? "PF" + std::to_string(k + 1) : std::string(kAid[k - 24]));
      return true;
    }
    case 4: {  // a terminal map's field: MODIFIED, CURSOR, DATA, NULLS, BLANK
      if (!scope_->online) return false;
      const Item* f = pickWhere(terminalField);
      if (!f) return false;
      static const char* const kWords[] = {"MODIFIED", "CURSOR", "DATA", "NULLS", "BLANK"};
      cond = f->record + "." + f->name + " " + isNot + " " + kWords[rng_.below(5)];
      names.push_back({f->name, RefKind::Item});
      return true;
    }
    case 5: {  // an SQL row's column: NULL
      const Item* q = pickWhere([&](const Item& i) {
        const Record* r = recordOf(i.record);
        return r && r->org == Org::Sql;
      });
      if (!q) return false;
      // (NULLS takes no row item; TRUNC takes nothing else.)
      // The test word follows the column's name, so the draws after it
      // stay as they were.
      cond = operand(*q) + " " + isNot + ((q->name.back() + isNot.size()) % 2 ? " NULL" : " TRUNC");
      names.push_back({q->name, RefKind::Item});
      return true;
    }
    case 6: {  // a file record's state
      std::vector<std::string> files;
      for (const std::string& r : scope_->ioRecords) {
        const Record* rec = recordOf(r);
        if (rec && rec->org != Org::Sql) files.push_back(r);
      }
      if (files.empty()) return false;
      const std::string& r = rng_.pick(files);
      cond = r + " " + isNot + " " + kStates[rng_.below(static_cast<int>(std::size(kStates)))];
      names.push_back({r, RefKind::Record});
      return true;
    }
    case 7: {  // a signed literal on either side, the operators written the other way round
      const Item* a = pickWhere([](const Item& i) { return numeric(i) && i.type != Type::Bin; });
      if (!a) return false;
      static const char* const kOps[] = {"=^", "=>", "=<", "=", ">", "<"};
      const std::string lit = (rng_.chance(50) ? "-" : "+") + std::to_string(rng_.range(0, 99));
      const std::string op = kOps[rng_.below(6)];
      cond = rng_.chance(50) ? operand(*a) + " " + op + " " + lit : lit + " " + op + " " + operand(*a);
      names.push_back({a->name, RefKind::Item});
      return true;
    }
    default: {  // parentheses around an OR
      std::string x, y;
      std::vector<std::pair<std::string, RefKind>> nx, ny;
      Text none;
      if (!moreCondition(x, nx) || !condition(none, y, ny) || y.find(" IN ") != std::string::npos) return false;
      cond = "(" + x + " OR " + y + ") AND " + x;
      names.insert(names.end(), nx.begin(), nx.end());
      names.insert(names.end(), ny.begin(), ny.end());
      return true;
    }
  }
}

bool Drawer::moreStatement(Text& t, int depth) {
  // An online text takes the forms of terminal maps more often.
  const int kinds[] = {4, 6, 6, 2};
  switch (scope_->online && rng_.chance(50) ? kinds[rng_.below(4)] : rng_.below(9)) {
    case 0: {  // MOVE without TO
      const Item* a = pickWhere([](const Item& i) { return i.type == Type::Cha; });
      const Item* b = pickWhere([](const Item& i) { return i.type == Type::Cha; });
      if (!a || !b) return false;
      emit(t, depth, "MOVE " + operand(*a) + " " + operand(*b) + ";");
      ref(t, a->name, RefKind::Item);
      ref(t, b->name, RefKind::Item);
      return true;
    }
    case 1: {  // signed operands, nested and chained arithmetic
      const Item* target = pickWhere([](const Item& i) { return numeric(i); });
      const Item* a = pickWhere([](const Item& i) { return numeric(i); });
      const Item* b = pickWhere([](const Item& i) { return numeric(i); });
      if (!target || !a || !b) return false;
      const std::string x = operand(*a), y = operand(*b), k = std::to_string(rng_.range(2, 9));
      const std::string forms[] = {"-" + x,
                                   "+" + x,
                                   "+" + std::to_string(rng_.range(0, 9)),
                                   x + " // " + k,
                                   x + " - " + y + " - " + k,
                                   x + " * " + y + " * " + k,
                                   x + " * " + y + " / " + k,
                                   "(" + x + " + " + y + ")",
                                   "-(" + x + " - " + y + ")",
                                   "+(" + x + " + " + k + ")",
                                   x + " - (" + y + " + " + k + ")",
                                   x + " + -(" + y + " * " + k + ")",
                                   x + " (R"};
      const std::string& form = forms[rng_.below(static_cast<int>(std::size(forms)))];
      emit(t, depth, operand(*target) + " = " + form + ";");
      ref(t, target->name, RefKind::Item);
      // The names the form holds, for a mistake to misspell.
      if (form.find(x) != std::string::npos) ref(t, a->name, RefKind::Item);
      if (form.find(y) != std::string::npos) ref(t, b->name, RefKind::Item);
      return true;
    }
    case 2:
    case 3: {  // the tests in an IF or a WHILE
      if (depth >= 2) return false;
      std::string cond;
      std::vector<std::pair<std::string, RefKind>> names;
      if (!moreCondition(cond, names)) return false;
      emit(t, depth, "IF " + cond + ";");
      for (const auto& n : names) ref(t, n.first, n.second);
      block(t, depth + 1, 1);
      emit(t, depth, "END;");
      return true;
    }
    case 4: {  // TEST, with the special words as its processes
      std::string cond;
      std::vector<std::pair<std::string, RefKind>> names;
      if (!moreCondition(cond, names) || cond[0] == '(' || cond[0] == '-' || cond[0] == '+' ||
          cond.find_first_of("=<>") != std::string::npos || cond.find(" OR ") != std::string::npos ||
          cond.find(" AND ") != std::string::npos)
        return false;
      const size_t at = cond.find(" IS ") != std::string::npos ? cond.find(" IS ") : cond.find(" NOT ");
      if (at == std::string::npos || cond.compare(at, 5, " NOT ") == 0) return false;
      const std::string subject = cond.substr(0, at), word = cond.substr(at + 4);
      static const char* const kEnds[] = {"QYWRTN", "QYWCLOS", "QYWFLO"};
      const std::string yes = kEnds[rng_.below(3)], no = kEnds[rng_.below(3)];
      const int form = rng_.below(4);
      const std::string procs = form == 0 ? yes : form == 1 ? ", " + no : form == 2 ? yes + " " + no : yes + ", " + no;
      emit(t, depth, "TEST " + subject + " " + word + " " + procs + ";");
      for (const auto& n : names) ref(t, n.first, n.second);
      return true;
    }
    case 5: {  // SET of a file record: SCAN, with EMPTY
      std::vector<std::string> keyed;
      for (const std::string& r : scope_->setEmpty) {
        const Record* rec = recordOf(r);
        if (rec && (rec->org == Org::Indexed || rec->org == Org::Relative)) keyed.push_back(r);
      }
      if (keyed.empty()) return false;
      const std::string& r = rng_.pick(keyed);
      static const char* const kForms[] = {"SCAN", "SCAN, EMPTY", "EMPTY SCAN", "EMPTY, SCAN", "SCAN EMPTY"};
      emit(t, depth, "SET " + r + " " + kForms[rng_.below(5)] + ";");
      ref(t, r, RefKind::Record);
      return true;
    }
    case 6: {  // SET of a terminal map and of its fields
      if (!scope_->online) return false;
      std::vector<const Map*> maps;
      for (const Map& m : folder_.maps)
        if (!m.printer && m.name[0] == 'O') maps.push_back(&m);
      if (maps.empty()) return false;
      const Map* m = rng_.pick(maps);
      if (rng_.chance(40)) {
        static const char* const kForms[] = {"PAGE",        "ALARM",        "CLEAR",        "PAGE, ALARM",  "PAGE CLEAR",
                                             "ALARM, PAGE", "ALARM EMPTY",  "CLEAR, PAGE",  "EMPTY ALARM",
                                             "PAGE, ALARM, CLEAR", "PAGE EMPTY ALARM", "ALARM, PAGE, EMPTY",
                                             "ALARM CLEAR PAGE", "CLEAR, PAGE, ALARM", "EMPTY ALARM PAGE"};
        emit(t, depth, "SET " + m->name + " " + kForms[rng_.below(static_cast<int>(std::size(kForms)))] + ";");
        return true;
      }
      std::vector<const MapField*> fields;
      for (const MapField& f : m->fields)
        if (f.variable) fields.push_back(&f);
      if (fields.empty()) return false;
      const MapField* f = rng_.pick(fields);
      // The attribute words that may stand together: one of each kind;
      // DEFINED and NORMAL only with CURSOR and FULL.
      static const std::vector<std::vector<std::string>> kKinds = {
          {"CURSOR"}, {"FULL"}, {"MODIFIED"}, {"BRIGHT", "DARK"}, {"PROTECT", "AUTOSKIP"},
          {"MONO", "BLUE", "RED", "PINK", "GREEN", "TURQ", "YELLOW", "WHITE"},
          {"NOHILITE", "BLINK", "RVIDEO", "USCORE"}};
      std::vector<std::string> chosen;
      if (rng_.chance(25)) {
        chosen.push_back(rng_.chance(50) ? "DEFINED" : "NORMAL");
        if (rng_.chance(50)) chosen.push_back("CURSOR");
        if (rng_.chance(50)) chosen.push_back("FULL");
      } else {
        std::vector<size_t> kinds = {0, 1, 2, 3, 4, 5, 6};
        rng_.shuffle(kinds);
        kinds.resize(static_cast<size_t>(rng_.range(1, 3)));
        for (size_t k : kinds) chosen.push_back(rng_.pick(kKinds[k]));
      }
      rng_.shuffle(chosen);
      std::string words;
      for (const std::string& w : chosen) words += (words.empty() ? "" : rng_.chance(50) ? ", " : " ") + w;
      emit(t, depth, "SET " + m->name + "." + f->name + " " + words + ";");
      ref(t, f->name, RefKind::Item);
      return true;
    }
    case 7: {  // the system's name as data (the aid key is no data a statement may name)
      const Item* c = pickWhere([](const Item& i) { return i.type == Type::Cha && i.bytes >= 8; });
      if (!c) return false;
      emit(t, depth, "MOVE QYWSYS TO " + operand(*c) + ";");
      ref(t, c->name, RefKind::Item);
      return true;
    }
    default: {  // SET of an SQL row's column to null
      const Item* q = pickWhere([&](const Item& i) {
        const Record* r = recordOf(i.record);
        return r && r->org == Org::Sql && r->key != i.name;
      });
      if (!q) return false;
      emit(t, depth, "SET " + operand(*q) + " NULL;");
      ref(t, q->name, RefKind::Item);
      return true;
    }
  }
}

// ----- end of more statement forms -----

// ----- items named by words of the statement language (KeywordNames) -----

// Words of the statement language that name a data item where a name
// stands ("PAGE = 1;", "IF DATA > 0;"), each an item of the working storage
// assigned in the main function. The seeds take the words in turn, so that
// a few seeds name every one.
void Drawer::keywordItems(Record& ws, std::vector<Call>& uses) {
  static const char* const kWords[] = {
      "YEB",      "YEBTOVA",  "ALARM",    "AND",      "AUTOSKIP", "BLANK",    "BLANKS",  "BLINK",   "BLUE",
      "BRIGHT",   "BYPASS",   "CALL",     "CLEAR",    "CURSOR",   "DARK",     "DATA",    "DED",     "DEFINED",
      "DUP",      "DXFR",     "ELSE",     "EMPTY",    "END",      "ENTER",    "EOF",     "EQ",      "ERR",
      "FIND",     "FMT",      "FNA",      "FNF",      "FOR",      "FUL",      "FULL",    "GE",      "GREEN",
      "GT",       "HP",       "HRD",      "ZORBMP",   "ZORVS",    "IN",       "IS",      "KMX",     "LE",
      "LOK",      "LT",       "MODIFIED", "MONO",     "MOVE",     "MOVEA",    "KROBATCH", "KROTOVA", "NE",
      "NOHILITE", "NOMAPS",   "NONTVL",   "NORMAL",   "NOT",      "NRF",      "NTTOVA",  "NULL",    "NULLS",
      "NUMERIC",  "OR",       "QL5",      "QL5TOVA",  "QL5GUI",   "KS700",    "PA",      "PA1",     "PA2",
      "PA3",      "PAGE",     "PF",       "PF1",      "PF10",     "PF11",     "PF12",    "PF13",    "PF14",
      "PF15",     "PF16",     "PF17",     "PF18",     "PF19",     "PF2",      "PF20",    "PF21",    "PF22",
      "PF23",     "PF24",     "PF3",      "PF4",      "PF5",      "PF6",      "PF7",     "PF8",     "PF9",
      "PINK",     "PROTECT",  "R",        "RED",      "REPLY",    "RETR",     "RVIDEO",  "SCAN",    "SCO",
      "SET",      "SOLARIS",  "SOLATOVA", "TEST",     "TO",       "TRUNC",    "BAW",     "TURQ",    "UNQ",
      "USCORE",   "JWJIX",    "JWBATCH",  "YULBATCH", "YULTOVA",  "WHITE",    "WINGUI",  "WINNT",   "XFER",
      "YELLOW"};
  constexpr int kCount = static_cast<int>(std::size(kWords));
  for (int k = 0; k < 5; ++k) {
    const char* w = kWords[(static_cast<int>(seed_ % kCount) * 5 + keywordSlot_++) % kCount];
    if (folder_.names.count(w)) continue;
    folder_.names.insert(w);
    Item i = drawItem(w, ws.name);
    ws.items.push_back(i);
    const std::string value = numeric(i) ? std::to_string(rng_.range(0, 9)) : "'" + upperLetters(rng_, 1) + "'";
    uses.push_back({std::string(w) + " = " + value + ";", "", false});
  }
}

// ----- end of items named by words -----

void Drawer::block(Text& t, int depth, int count) {
  const size_t before = t.lines->size();
  for (int i = 0; i < count && t.budget > 0; ++i) {
    --t.budget;
    statement(t, depth);
  }
  // A block holds a statement at least.
  if (t.lines->size() == before) assignment(t, depth);
  if (t.lines->size() == before) emit(t, depth, ";");
}

void Drawer::fillText(Func& f, bool after, std::vector<Call> calls, int budget) {
  Text t;
  t.func = &f;
  t.after = after;
  t.lines = after ? &f.after : &f.before;
  t.calls = std::move(calls);
  t.budget = budget;
  while (t.budget > 0) {
    --t.budget;
    statement(t, 0);
  }
  while (!t.calls.empty()) placeCall(t, 0);
  if (t.lines->empty()) assignment(t, 0);
}

// ----- map edits given their N values (MoreEdits) -----

void Drawer::moreEdits(MapField& f) {
  auto has = [&](const char* keyword) { return f.edits.find(keyword) != std::string::npos; };
  auto add = [&](const std::string& e) { f.edits += (f.edits.empty() ? "" : " ") + e; };
  for (const char* k : {"ZEROEDIT", "NUMSEP", "CURRSYMB", "SIGN"})
    if (!has(k) && rng_.chance(40)) add(std::string(k) + "=N");
}

// ----- end of map edits given their N values -----

// Lays out the fields of a map row by row, a field's attribute byte right
// after the previous field's data or one, two or more blanks after it; each
// variable field becomes an item of the scope.
void Drawer::layoutFields(Map& m, std::vector<Item>& asItems) {
  const int rows = rng_.range(2, std::min(6, m.rows - 1));
  int serial = 1;
  for (int row = 1; row <= rows; ++row) {
    int column = m.printer ? rng_.range(1, 3) : rng_.range(2, 4);
    const int perRow = rng_.range(1, 4);
    for (int k = 0; k < perRow; ++k) {
      MapField f;
      f.row = row;
      f.column = column;
      f.variable = rng_.chance(60);
      if (!f.variable) {
        f.bytes = rng_.range(1, 12);
        f.text = constantText(rng_, f.bytes);
      } else {
        f.name = name(m.name + "-F" + std::to_string(serial++));
        if (rng_.chance(55)) {
          f.type = Type::Num;
          f.bytes = rng_.range(1, 12);
          f.decimals = on(kArithmetic) && f.bytes > 3 && rng_.chance(40) ? rng_.range(1, 2) : 0;
          if (on(kNumericEdits) && rng_.chance(60)) {
            const bool sign = rng_.chance(50), curr = rng_.chance(30), sep = rng_.chance(40),
                       zero = rng_.chance(50);
            int needed = f.decimals > 0 ? f.decimals + 1 : 0;
            if ((sign || curr) && f.decimals == 0 && !sep) ++needed;
            needed += (sign ? 1 : 0) + (curr ? 1 : 0) + (sep ? 5 : 0);
            if (needed <= f.bytes) {
              std::string e;
              if (zero) e += "ZEROEDIT=Y ";
              if (sep) e += "NUMSEP=Y ";
              if (curr) e += "CURRSYMB=Y ";
              const bool right = sign || f.decimals > 0 || rng_.chance(50);
              e += right ? "JUSTIFY=RIG" : "JUSTIFY=LEF";
              if (sign) e += rng_.chance(50) ? " SIGN=LEA" : " SIGN=TRA";
              f.edits = e;
            }
          }
          if (f.edits.empty() && f.decimals > 0) f.edits = "JUSTIFY=RIG";
          if (on(kMoreEdits) && on(kNumericEdits)) moreEdits(f);
        } else {
          f.type = Type::Cha;
          f.bytes = rng_.range(1, 15);
        }
        Item i;
        i.name = f.name;
        i.record = m.name;
        i.type = f.type;
        i.bytes = f.bytes;
        i.decimals = f.decimals;
        asItems.push_back(i);
      }
      if (f.column + f.bytes >= m.columns - 1) break;
      m.fields.push_back(f);
      const int gap = rng_.chance(35) ? 1 : rng_.chance(50) ? 2 : rng_.range(3, 8);
      column = f.column + f.bytes + gap;
      if (column + 2 >= m.columns) break;
    }
  }
  // A variable field that would not fit was dropped: drop its item too.
  std::set<std::string> kept;
  for (const MapField& f : m.fields)
    if (f.variable) kept.insert(f.name);
  asItems.erase(std::remove_if(asItems.begin(), asItems.end(), [&](const Item& i) { return !kept.count(i.name); }),
                asItems.end());
}

std::string Drawer::drawPrintMap(const std::string& prefix, const std::string& group, Scope& scope, bool terminal) {
  Map m;
  m.name = name(prefix + (terminal ? "TM" : "PM"));
  m.group = group;
  m.printer = !terminal;
  m.rows = terminal ? 24 : rng_.range(8, 20);
  m.columns = 80;
  std::vector<Item> items;
  layoutFields(m, items);
  if (items.empty()) {
    // Every map the processes name holds one variable field at least.
    MapField f;
    f.variable = true;
    f.row = m.rows - 1;
    f.column = 2;
    f.bytes = 5;
    f.type = Type::Num;
    f.name = name(m.name + "-FN");
    m.fields.push_back(f);
    Item i;
    i.name = f.name;
    i.record = m.name;
    i.type = Type::Num;
    i.bytes = 5;
    items.push_back(i);
  }
  for (const Item& i : items) scope.items.push_back(i);
  folder_.maps.push_back(m);
  return m.name;
}

// A batch application: working storage, file records and their processes,
// maps, tables, groups and functions, all reached from the main function.
void Drawer::drawBatch(const std::string& prefix, bool caller) {
  Appl app;
  app.name = name(prefix + "APP");
  app.type = "MAINBATCH";
  app.main = name(prefix + "-MAIN");
  Scope scope;
  scope_ = &scope;

  Record ws;
  ws.name = name(prefix + "WS");
  ws.org = Org::WorkStor;
  app.workstor = ws.name;
  const int wsItems = rng_.range(3, 7);
  for (int i = 0; i < wsItems; ++i) ws.items.push_back(drawItem(name(prefix + "-W" + std::to_string(i + 1)), ws.name));
  // At least one item of each kind, so every statement form has its operands.
  Item n;
  n.name = name(prefix + "-WN");
  n.record = ws.name;
  n.type = Type::Num;
  n.bytes = 9;
  n.decimals = on(kArithmetic) ? 2 : 0;
  ws.items.push_back(n);
  Item c;
  c.name = name(prefix + "-WC");
  c.record = ws.name;
  c.bytes = 10;
  ws.items.push_back(c);
  std::vector<Call> keywordUses;
  if (on(kKeywordNames)) keywordItems(ws, keywordUses);
  for (const Item& i : ws.items) scope.items.push_back(i);
  if (on(kWhile)) {
    for (int i = 0; i < 3; ++i) {
      Item k;
      k.name = name(prefix + "-CNT" + std::to_string(i + 1));
      k.record = ws.name;
      k.type = rng_.chance(50) ? Type::Bin : Type::Num;
      k.bytes = k.type == Type::Bin ? 4 : 3;
      ws.items.push_back(k);
      scope.counters.push_back(k.name);
    }
    scope.counterRecord = ws.name;
  }
  std::vector<Item> level77;
  if (on(kLevel77)) {
    const int count = rng_.range(1, 2);
    for (int i = 0; i < count; ++i) {
      Item l = drawItem(name(prefix + "-L" + std::to_string(i + 1)), ws.name);
      l.level = 77;
      level77.push_back(l);
      scope.items.push_back(l);
    }
  }
  scope.setEmpty.push_back(ws.name);

  // Tables and the items of their lookups' types.
  if (on(kTables)) {
    const int count = rng_.range(1, 2);
    Table first;
    for (int k = 0; k < count; ++k) {
      Table t;
      t.name = tableName(prefix + "TAB" + std::to_string(k + 1));
      t.code = name(t.name + "-CODE");
      t.text = name(t.name + "-TEXT");
      t.codeBytes = k == 0 ? rng_.range(1, 4) : first.codeBytes;
      t.textBytes = k == 0 ? rng_.range(4, 12) : first.textBytes;
      const int rows = rng_.range(1, 4);
      std::set<std::string> seen;
      for (int r = 0; r < rows; ++r) {
        std::string code = upperLetters(rng_, t.codeBytes);
        if (!seen.insert(code).second) continue;
        t.rows.push_back({code, constantText(rng_, rng_.range(1, t.textBytes))});
      }
      if (k == 0) first = t;
      folder_.tables.push_back(t);
      app.tables.push_back(t.name);
    }
    Item op;
    op.name = name(prefix + "-TKEY");
    op.record = ws.name;
    op.bytes = first.codeBytes;
    Item target;
    target.name = name(prefix + "-TVAL");
    target.record = ws.name;
    target.bytes = first.textBytes;
    ws.items.push_back(op);
    ws.items.push_back(target);
    scope.items.push_back(op);
    scope.items.push_back(target);
    scope.tableOperand = op.name;
    scope.tableTarget = target.name;
  }
  for (const Item& l : level77) ws.items.push_back(l);
  folder_.records.push_back(ws);
  const size_t wsIndex = folder_.records.size() - 1;

  // The units of the call tree: the main function, execute processes, groups.
  std::vector<Func> units;
  Func mainFn;
  mainFn.name = app.main;
  units.push_back(mainFn);
  const int executes = rng_.range(0, 3);
  for (int i = 0; i < executes; ++i) {
    Func e;
    e.name = name(prefix + "-P" + std::to_string(i + 1));
    units.push_back(e);
  }
  if (on(kGroups)) {
    const int groups = rng_.range(1, 2);
    for (int i = 0; i < groups; ++i) {
      Func g;
      g.name = name(prefix + "-G" + std::to_string(i + 1));
      g.group = true;
      units.push_back(g);
    }
  }
  // Mix the order (after the main function): a unit calls only units after it.
  std::vector<Func> rest(units.begin() + 1, units.end());
  rng_.shuffle(rest);
  units.resize(1);
  units.insert(units.end(), rest.begin(), rest.end());

  // Functions with parameters: a record parameter (a working-storage record
  // of its own) and an item parameter, invoked twice at least.
  struct ParmFunc {
    size_t unit;
    std::string record;
  };
  std::vector<ParmFunc> parmFuncs;
  if (on(kFuncParms) && units.size() > 1) {
    for (size_t u = 1; u < units.size(); ++u) {
      if (units[u].group || !rng_.chance(60)) continue;
      Record pr;
      pr.name = name(prefix + "PR" + std::to_string(u));
      pr.org = Org::WorkStor;
      const int count = rng_.range(1, 3);
      for (int i = 0; i < count; ++i) pr.items.push_back(drawItem(name(pr.name + "-I" + std::to_string(i + 1)), pr.name));
      Item parm;
      parm.level = 0;
      parm.name = pr.name;
      units[u].parms.push_back(parm);
      if (rng_.chance(70)) {
        Item ip = drawItem(name(prefix + "-IP" + std::to_string(u)), "", false);
        ip.level = 3;
        units[u].parms.push_back(ip);
      }
      if (rng_.chance(50)) {
        Item st = drawItem(name(prefix + "-ST" + std::to_string(u)), "", false);
        units[u].storage.push_back(st);
      }
      folder_.records.push_back(pr);
      parmFuncs.push_back({u, pr.name});
    }
  }

  // Functions that return a value (a NUM with decimals, a negative number or
  // characters), with an item parameter of their own, one that is a global
  // item (USAGE=SHARED), or none; their callers assign the value and pass an
  // item, a literal of the parameter's kind, a string for a NUM parameter or
  // a number with decimals for a character one.
  if (on(kFuncReturn)) {
    const int count = rng_.range(1, 2);
    for (int k = 0; k < count; ++k) {
      Func r;
      r.name = name(prefix + "-RV" + std::to_string(k + 1));
      r.returns.name = name(r.name + "-V");
      const int shape = rng_.range(0, 2);  // 0 NUM with decimals, 1 negative, 2 characters
      r.returns.type = shape == 2 ? Type::Cha : Type::Num;
      r.returns.bytes = shape == 2 ? rng_.range(3, 10) : rng_.range(5, 9);
      r.returns.decimals = shape == 2 ? 0 : rng_.range(1, 3);
      Item parm = r.returns;
      parm.name = name(prefix + "-RP" + std::to_string(k + 1));
      parm.level = 3;
      parm.record.clear();
      // QYWRTN takes no number with decimals or sign: a negative value is
      // worked out in the parameter first.
      const int form = rng_.range(0, shape == 1 ? 1 : 2);  // 0 own definition, 1 a global item, 2 none
      if (form == 1) {
        Item g = parm;
        g.name = name(prefix + "-RG" + std::to_string(k + 1));
        g.decimals = 0;  // a global item of this draw has no decimals
        if (g.type == Type::Num) parm.decimals = 0;
        folder_.globalItems.push_back(g);
        parm = g;
        parm.shared = true;
      }
      if (form != 2) r.parms.push_back(parm);
      const bool number = r.returns.type == Type::Num;
      if (shape == 1) r.ending.push_back(parm.name + " = " + parm.name + " - " + std::to_string(rng_.range(1, 999)) + ";");
      if (form != 2 && number == (parm.type == Type::Num))
        r.ending.push_back("QYWRTN(" + parm.name + ");");
      else
        r.ending.push_back(number ? "QYWRTN(" + std::to_string(rng_.range(1, 999)) + ");" : "QYWRTN('RV');");
      if (form != 2 && rng_.chance(60)) {
        const bool strange = rng_.chance(50);
        r.literalArgs.push_back(parm.type == Type::Num ? (strange ? "'12'" : "1.5")
                                                       : (strange ? "12.5" : "'AB'"));
        // A longer string before the short one: the second call must find
        // the short one alone in its parameter, no byte of the first.
        if (on(kLiteralLengths) && r.literalArgs.back() == "'AB'")
          r.literalArgs.insert(r.literalArgs.begin(), "'" + std::string("ABCDEFGHIJ").substr(0, static_cast<size_t>(parm.bytes)) + "'");
      }
      units.push_back(r);
    }
  }

  // File records and their I/O processes.
  std::vector<Func> ios;
  auto addFile = [&](Org org) {
    Record r;
    const int serial = static_cast<int>(folder_.files.size()) + 1;
    r.name = name(prefix + "REC" + std::to_string(serial));
    r.org = org;
    FileDescription d;
    d.name = name(prefix + "F" + std::to_string(serial));
    r.file = d.name;
    if (org == Org::Serial) {
      d.kind = rng_.chance(70) || !on(kServiceFiles) ? 10 : 13;
    } else if (org == Org::Indexed) {
      d.kind = rng_.chance(70) || !on(kServiceFiles) ? 3 : 17;
    } else {
      d.kind = rng_.chance(70) || !on(kDynamicRelative) ? 3 : 12;
      // A dynamic relative file keeps its key where a COBOL option says.
      d.dynamicRelative = d.kind == 12;
      if (d.dynamicRelative && folder_.cobolType == 0) folder_.cobolType = rng_.range(1, 2);
    }
    const int count = rng_.range(1, 4);
    if (org == Org::Indexed) {
      Item k;
      k.name = name(r.name + "-KEY");
      k.record = r.name;
      k.bytes = rng_.range(4, 10);
      r.items.push_back(k);
      r.key = k.name;
    } else if (org == Org::Relative) {
      Item k;
      k.name = name(r.name + "-NO");
      k.record = r.name;
      k.type = Type::Bin;
      k.bytes = 4;
      r.items.push_back(k);
      r.key = k.name;
    }
    for (int i = 0; i < count; ++i) r.items.push_back(drawItem(name(r.name + "-D" + std::to_string(i + 1)), r.name));
    std::vector<std::string> options;
    if (org == Org::Serial) {
      options = {"SCAN", "ADD"};
    } else {
      options = {"INQUIRY", "ADD", "UPDATE", "REPLACE", "DELETE", "SCAN"};
      if (org == Org::Indexed) options.push_back("CLOSE");
    }
    rng_.shuffle(options);
    const int used = rng_.range(1, static_cast<int>(options.size()));
    options.resize(static_cast<size_t>(used));
    // A file is opened by a process that reads or writes it.
    if (options.size() == 1 && options[0] == "CLOSE" && !on(kCloseOnly)) options[0] = "SCAN";
    // UPDATE before REPLACE, as a user writes them.
    for (const std::string& o : options) {
      Func f;
      f.name = name(prefix + "-" + o.substr(0, 3) + std::to_string(serial));
      f.option = o;
      f.object = r.name;
      ios.push_back(f);
    }
    for (const Item& i : r.items) scope.items.push_back(i);
    scope.ioRecords.push_back(r.name);
    scope.setEmpty.push_back(r.name);
    folder_.records.push_back(r);
    folder_.files.push_back(d);
  };
  const size_t firstFile = folder_.files.size();
  if (on(kSerial) && rng_.chance(75)) addFile(Org::Serial);
  if (on(kIndexed) && rng_.chance(60)) addFile(Org::Indexed);
  if (on(kRelative) && rng_.chance(40)) addFile(Org::Relative);
  // Reserved words as the names of serial files, which the program writes
  // behind a prefix; a second record of an indexed file, its key of another
  // name at the same place and of the same length.
  if (on(kFileWordsKeys)) {
    for (size_t i = firstFile; i < folder_.files.size(); ++i) {
      FileDescription& d = folder_.files[i];
      auto record = std::find_if(folder_.records.begin(), folder_.records.end(),
                                 [&](const Record& r) { return r.file == d.name; });
      if (record == folder_.records.end()) continue;
      if (record->org == Org::Serial && rng_.chance(60)) {
        std::vector<std::string> free;
        for (const char* w : kFileWords)
          if (!folder_.names.count(w)) free.push_back(w);
        if (free.empty()) continue;
        d.name = rng_.pick(free);
        folder_.names.insert(d.name);
        record->file = d.name;
      } else if (record->org == Org::Indexed && rng_.chance(60)) {
        Record second;
        second.name = name(record->name + "B");
        second.org = Org::Indexed;
        second.file = d.name;
        Item k = record->items.front();
        k.name = name(second.name + "-KEY");
        k.record = second.name;
        second.items.push_back(k);
        second.key = k.name;
        second.items.push_back(drawItem(name(second.name + "-D1"), second.name));
        Func f;
        f.name = name(prefix + "-INB" + std::to_string(i + 1));
        f.option = "INQUIRY";
        f.object = second.name;
        ios.push_back(f);
        for (const Item& it : second.items) scope.items.push_back(it);
        scope.ioRecords.push_back(second.name);
        scope.setEmpty.push_back(second.name);
        folder_.records.push_back(second);
      }
    }
  }

  // SQL rows.
  if (on(kSql) && rng_.chance(50)) {
    Record r;
    r.name = name(prefix + "ROW");
    r.org = Org::Sql;
    r.sqlTable = name(prefix + "TBL");
    Item k;
    k.name = name(prefix + "-ID");
    k.record = r.name;
    k.type = Type::Bin;
    k.bytes = 4;
    r.items.push_back(k);
    r.key = k.name;
    const int count = rng_.range(1, 3);
    for (int i = 0; i < count; ++i) {
      Item it = drawItem(name(prefix + "-COL" + std::to_string(i + 1)), r.name);
      // A row holds characters, binary and packed numbers.
      if (it.type == Type::Num) {
        it.type = Type::Pack;
        it.bytes = std::min(8, it.bytes / 2 + 1);
        it.decimals = std::min(it.decimals, it.bytes * 2 - 2);
      }
      r.items.push_back(it);
    }
    auto column = [](const std::string& item) {
      std::string c = item;
      std::replace(c.begin(), c.end(), '-', '_');
      return c;
    };
    std::string columns, hosts, into;
    for (size_t i = 0; i < r.items.size(); ++i) {
      columns += (i ? ", " : "") + column(r.items[i].name);
      hosts += (i ? ", :" : ":") + r.items[i].name;
      into += (i ? ", @" : "@") + r.items[i].name;
    }
    // The host variable of a WHERE clause: the key item itself, an item of
    // the working storage qualified, or (when asked for) named alone.
    const Item wsNum = n;
    // A host variable by its item alone names the one item of a
    // working-storage record that nothing else names: the program declares
    // that record only because the SQL clause reaches it.
    std::string bareHost;
    Record hostRecord;
    if (on(kSqlBareHost)) {
      hostRecord.name = name(prefix + "HR");
      hostRecord.org = Org::WorkStor;
      Item h;
      h.name = name(prefix + "-HOST");
      h.record = hostRecord.name;
      h.type = Type::Bin;
      h.bytes = 4;
      hostRecord.items.push_back(h);
      bareHost = h.name;
    }
    bool bareUsed = false;
    auto hostVar = [&]() -> std::string {
      const int form = bareHost.empty() ? rng_.below(2) : bareUsed ? rng_.below(3) : 2;
      bareUsed = bareUsed || form == 2;
      if (form == 0) return ":" + k.name;
      if (form == 1) return ":" + ws.name + "." + wsNum.name;
      return ":" + bareHost;
    };
    std::vector<std::string> options = {"ADD", "INQUIRY", "SETINQ", "DELETE", "SQLEXEC", "UPDATE", "SETUPD"};
    rng_.shuffle(options);
    options.resize(static_cast<size_t>(rng_.range(1, static_cast<int>(options.size()))));
    // Rows whose only cursor is a SETINQ's, changed by a DELETE and a REPLACE
    // without an update process: the change's guard ends the run with error
    // 0086, and the program must compile.
    bool onlyInquiryCursors = false;
    if (on(kSqlPartial) && rng_.chance(35)) {
      options.erase(std::remove_if(options.begin(), options.end(),
                                   [](const std::string& o) {
                                     return o == "UPDATE" || o == "SETUPD" || o == "DELETE" || o == "INQUIRY";
                                   }),
                    options.end());
      if (std::find(options.begin(), options.end(), "SETINQ") == options.end()) options.push_back("SETINQ");
      options.push_back(rng_.chance(50) ? "DELETE" : "REPLACE");
      onlyInquiryCursors = true;
    }
    // A DELETE removes the row at an update cursor: without an UPDATE or a
    // SETUPD of the row, an UPDATE comes before it.
    const auto del = std::find(options.begin(), options.end(), "DELETE");
    if (!onlyInquiryCursors && del != options.end() &&
        std::find(options.begin(), options.end(), "UPDATE") == options.end() &&
        std::find(options.begin(), options.end(), "SETUPD") == options.end())
      options.insert(del, "UPDATE");
    for (const std::string& o : options) {
      Func f;
      f.name = name(prefix + "-S" + o.substr(0, 3));
      f.option = o;
      f.object = r.name;
      const std::string where = "WHERE " + column(k.name) + " = " + hostVar();
      if (o == "ADD") {
        f.sql = {{"INSERTCOLNAME", "(" + columns + ")"}, {"VALUES", "(" + hosts + ")"}};
      } else if (o == "INQUIRY") {
        f.singrow = rng_.chance(40);
        f.sql = {{"SELECT", columns}, {"INTO", into}, {"WHERE", where}};
      } else if (o == "SETINQ") {
        f.sql = {{"SELECT", columns}, {"INTO", into}, {"WHERE", where}};
        Func scan;
        scan.name = name(prefix + "-SSCN");
        scan.option = "SCAN";
        scan.object = r.name;
        ios.push_back(f);
        ios.push_back(scan);
        continue;
      } else if (o == "UPDATE") {
        f.sql = {{"SELECT", columns}, {"INTO", into}, {"WHERE", where}, {"FORUPDATEOF", column(r.items.back().name)}};
        Func rep;
        rep.name = name(prefix + "-SREP");
        rep.option = "REPLACE";
        rep.object = r.name;
        ios.push_back(f);
        ios.push_back(rep);
        continue;
      } else if (o == "SETUPD") {
        // A set of rows read for update, each replaced through the set.
        const std::string last = column(r.items.back().name);
        f.sql = {{"SELECT", columns}, {"INTO", into}, {"WHERE", where}, {"FORUPDATEOF", last}};
        Func rep;
        rep.name = name(prefix + "-SSRP");
        rep.option = "REPLACE";
        rep.object = r.name;
        rep.updfunc = f.name;
        rep.sql = {{"SET", last + " = :" + r.items.back().name}};
        Func scan;
        scan.name = name(prefix + "-SSUS");
        scan.option = "SCAN";
        scan.object = r.name;
        ios.push_back(f);
        ios.push_back(scan);
        ios.push_back(rep);
        continue;
      } else if (o == "SQLEXEC") {
        f.sql = {{"SQLEXEC", "UPDATE " + r.sqlTable + " SET " + column(r.items.back().name) + " = " +
                                 column(r.items.back().name) + " " + where}};
      } else if (o == "REPLACE") {
        f.name = name(prefix + "-SRPI");
        f.sql = {{"SET", column(r.items.back().name) + " = :" + r.items.back().name}};
      }
      ios.push_back(f);
    }
    // Processes that leave clauses to their row: a WHERE clause alone, a
    // column list alone, or no clause; the row's table and columns stand in.
    if (on(kSqlPartial))
      for (Func& fn : ios) {
        if (fn.object != r.name || fn.sql.empty() || fn.option == "SQLEXEC" || !rng_.chance(40)) continue;
        const int form = rng_.below(3);
        std::vector<SqlClause> kept;
        for (const SqlClause& c : fn.sql)
          if ((form == 0 && c.clause == "WHERE") || (form == 1 && (c.clause == "INSERTCOLNAME" || c.clause == "SELECT")))
            kept.push_back(c);
        fn.sql = kept;
      }
    for (const Item& i : r.items) scope.items.push_back(i);
    scope.ioRecords.push_back(r.name);
    folder_.records.push_back(r);
    folder_.sql = true;
    bool bareNamed = false;
    for (const Func& fn : ios)
      for (const SqlClause& c : fn.sql) bareNamed = bareNamed || (!bareHost.empty() && c.text.find(":" + bareHost) != std::string::npos);
    if (bareNamed) folder_.records.push_back(hostRecord);
  }

  // A print map.
  if (on(kPrintMap) && rng_.chance(60)) {
    MapGroup g;
    g.name = name(prefix + "GRP");
    g.printer = true;
    folder_.groups.push_back(g);
    app.mapgroup = g.name;
    const int maps = rng_.range(1, 2);
    for (int i = 0; i < maps; ++i) {
      Func d;
      d.name = name(prefix + "-SHOW" + std::to_string(i + 1));
      d.option = "DISPLAY";
      d.object = drawPrintMap(prefix + std::to_string(i + 1), g.name, scope, false);
      ios.push_back(d);
    }
    folder_.print = true;
  }

  // Error routines and texts of the I/O processes.
  std::vector<Func> errorRoutines;
  for (Func& f : ios) {
    if (on(kErrorRoutines) && f.option != "DISPLAY" && rng_.chance(35)) {
      const int form = rng_.below(3);
      if (form == 0) {
        f.errrtn = "QYWRTN";
      } else {
        Func e;
        e.name = name(prefix + "-ERR" + std::to_string(errorRoutines.size() + 1));
        f.errrtn = e.name;
        errorRoutines.push_back(e);
      }
    }
  }

  // A MAIN application that never converses runs its batch main line on the
  // batch targets (it needs a map group, which the import asks of MAIN); a
  // statement group serves as an error routine as a process does.
  if (on(kMainOnBatch) && !app.mapgroup.empty() && rng_.chance(40)) app.type = "MAIN";
  if (on(kGroupErrorRoutines) && on(kGroups))
    for (Func& e : errorRoutines) e.group = rng_.chance(50);

  // Called program.
  std::string calledName;
  std::vector<std::string> callArgs;
  if (caller && on(kCalled)) {
    Appl sub;
    sub.name = name(prefix + "SUB");
    sub.type = "CALLBATCH";
    sub.main = name(prefix + "-SMAIN");
    Record pr;
    pr.name = name(prefix + "SPRM");
    pr.org = Org::WorkStor;
    const int count = rng_.range(1, 3);
    for (int i = 0; i < count; ++i) pr.items.push_back(drawItem(name(pr.name + "-I" + std::to_string(i + 1)), pr.name));
    Item g;
    g.name = name(prefix + "-SCOUNT");
    g.type = Type::Bin;
    g.bytes = 4;
    folder_.globalItems.push_back(g);
    // The caller passes an item of its own, or holds the parameter's global
    // item itself, at level 03 or at level 77.
    Item local = g;
    local.record = ws.name;
    if (on(kLevel77Parm) || on(kCalledShared)) {
      local.shared = true;
      local.level = on(kLevel77Parm) && (!on(kCalledShared) || rng_.chance(50)) ? 77 : 3;
    } else {
      local.name = name(prefix + "-SARG");
    }
    if (local.level == 77)
      folder_.records[wsIndex].items.push_back(local);
    else
      folder_.records[wsIndex].items.insert(folder_.records[wsIndex].items.begin(), local);
    scope.items.push_back(local);
    sub.callparms = {{pr.name, "RECORD"}, {g.name, "ITEM"}};
    folder_.apps.push_back(sub);
    folder_.records.push_back(pr);
    for (const Item& i : pr.items) scope.items.push_back(i);
    folder_.callLinks.push_back(sub.name);
    calledName = sub.name;
    callArgs = {pr.name, local.name};

    // The called program's main function: statements on its parameters.
    Scope subScope;
    for (const Item& i : pr.items) subScope.items.push_back(i);
    Item gi = g;
    subScope.items.push_back(gi);
    Func sm;
    sm.name = sub.main;
    Scope* saved = scope_;
    scope_ = &subScope;
    folder_.funcs.push_back(sm);
    Func& smRef = folder_.funcs.back();
    fillText(smRef, false, {}, rng_.range(2, 5));
    smRef.before.push_back(g.name + " = " + g.name + " + 1;");
    scope_ = saved;
    folder_.structure.push_back({sub.name, 1, sub.main});
  }

  // The call graph: every unit after the main function and every I/O process
  // gets a caller among the units before it (groups call only with GroupCalls).
  std::vector<std::vector<Call>> callsOf(units.size());
  callsOf[0].insert(callsOf[0].end(), keywordUses.begin(), keywordUses.end());
  std::vector<std::vector<std::pair<std::string, bool>>> children(units.size());  // name, is group
  auto canCall = [&](size_t u) { return !units[u].group || on(kGroupCalls); };
  auto pickCaller = [&](size_t before) {
    std::vector<size_t> fit;
    for (size_t u = 0; u < before; ++u)
      if (canCall(u)) fit.push_back(u);
    return rng_.pick(fit);
  };
  std::map<std::string, size_t> literalCalls;  // the calls of each function written so far
  auto callText = [&](const Func& callee, size_t caller) {
    std::string args;
    const size_t call = literalCalls[callee.name]++;
    for (const Item& p : callee.parms) {
      if (!args.empty()) args += ", ";
      if (!callee.literalArgs.empty()) {
        args += callee.literalArgs[call % callee.literalArgs.size()];
      } else if (p.level == 0) {
        args += p.name;
      } else {
        // An item of the parameter's type from the caller's scope.
        std::string chosen;
        for (const Item& i : scope.items)
          if (i.type == p.type && i.bytes == p.bytes && i.decimals == p.decimals && i.level != 77 && !i.shared)
            chosen = i.name;
        args += chosen;
      }
    }
    (void)caller;
    // The value a function returns goes into an item of its shape.
    if (!callee.returns.name.empty()) return callee.returns.name + " = " + callee.name + "(" + args + ");";
    return callee.name + "(" + args + ");";
  };
  for (size_t u = 1; u < units.size(); ++u) {
    // An item parameter needs an argument of its type: the working storage gets one.
    if (!units[u].returns.name.empty()) {
      Item target = units[u].returns;
      target.record = ws.name;
      folder_.records[wsIndex].items.insert(folder_.records[wsIndex].items.begin(), target);
      scope.items.push_back(target);
    }
    for (const Item& p : units[u].parms)
      if (p.level != 0) {
        Item arg = p;
        arg.name = name(prefix + "-A" + std::to_string(u));
        arg.record = ws.name;
        arg.level = 3;
        arg.shared = false;
        folder_.records[wsIndex].items.insert(folder_.records[wsIndex].items.begin(), arg);
        scope.items.push_back(arg);
      }
  }
  for (size_t u = 1; u < units.size(); ++u) {
    const bool twice = !units[u].parms.empty();
    for (int k = 0; k < (twice ? 2 : 1); ++k) {
      const size_t caller = pickCaller(u);
      callsOf[caller].push_back({callText(units[u], caller), units[u].name, units[u].group});
      children[caller].push_back({units[u].name, units[u].group});
    }
  }
  for (const Func& io : ios) {
    const size_t caller = pickCaller(units.size());
    callsOf[caller].push_back({io.name + "();", io.name, false});
    children[caller].push_back({io.name, false});
  }
  if (!calledName.empty()) {
    const size_t caller = pickCaller(units.size());
    const std::string call = "CALL " + calledName + " " + callArgs[0] + ", " + callArgs[1] + ";";
    callsOf[caller].push_back({call, "", false});
    callsOf[caller].push_back({call, "", false});
  }
  if (on(kTables) && rng_.chance(50) && units.size() > 1) {
    // FIND performs its true process when the table holds the value.
    std::vector<size_t> plain;
    for (size_t u = 1; u < units.size(); ++u)
      if (units[u].parms.empty()) plain.push_back(u);
    if (!plain.empty()) {
      const size_t callee = rng_.pick(plain);
      const size_t caller = pickCaller(callee);
      callsOf[caller].push_back({"FIND " + scope.tableOperand + " " + app.tables.front() + " " + units[callee].name + ";",
                                 units[callee].name, units[callee].group});
      children[caller].push_back({units[callee].name, units[callee].group});
    }
  }

  // The texts.
  for (const Table& t : folder_.tables)
    if (std::find(app.tables.begin(), app.tables.end(), t.name) != app.tables.end()) scope.tables.push_back(&t);
  // Every table the application lists is used, but where the tables are
  // left unused on purpose.
  if (on(kUnusedTable) && rng_.chance(50)) scope.tables.clear();
  for (size_t k = 0; k < scope.tables.size(); ++k) {
    const Table& t = *scope.tables[k];
    const std::string use = rng_.chance(50) ? "RETR " + scope.tableOperand + " " + t.name + " " + scope.tableTarget +
                                                  " " + t.text + ";"
                                            : "IF " + scope.tableOperand + " IN " + t.code + ";\n  " + scope.tableTarget +
                                                  " = ' ';\nEND;";
    callsOf[0].push_back({use, "", false});
  }
  // Print-map numbers the fields may not show as they are: a negative value
  // in a field without a sign, a value as wide as its item, which fills the
  // field or is too wide for it, with overflow checking on or off.
  if (on(kPrintNumbers) && !app.mapgroup.empty()) {
    for (const Map& m : folder_.maps) {
      if (m.group != app.mapgroup || !m.printer) continue;
      for (const MapField& f : m.fields) {
        if (!f.variable || f.type != Type::Num || f.bytes - f.decimals < 1) continue;
        const bool unsignedField = f.edits.find("SIGN=") == std::string::npos;
        const int form = rng_.below(on(kMoreEdits) ? 4 : 3);
        std::string value = std::string(static_cast<size_t>(std::min(f.bytes, 18) - f.decimals), '9');
        if (form == 1) value = std::to_string(rng_.range(1, 9)) + value.substr(1);
        if (form == 2) value = std::to_string(rng_.range(1, 9));
        if (form == 3) {  // zero, shown by the field's edits
          callsOf[0].push_back({m.name + "." + f.name + " = 0;", "", false});
          continue;
        }
        if (f.decimals > 0) value += "." + std::string(static_cast<size_t>(f.decimals), form == 2 ? '5' : '9');
        if (unsignedField ? rng_.chance(70) : rng_.chance(40)) value = "-" + value;
        callsOf[0].push_back({m.name + "." + f.name + " = " + value + ";", "", false});
      }
    }
    if (rng_.chance(60)) folder_.numOverflow = true;
  }
  const size_t firstFunc = folder_.funcs.size();
  for (size_t u = 0; u < units.size(); ++u) {
    folder_.funcs.push_back(units[u]);
    Func& f = folder_.funcs.back();
    // A function's own parameters and storage are in its scope only.
    const size_t before = scope.items.size();
    for (const Item& p : f.parms)
      if (p.level != 0) scope.items.push_back(p);
    for (const Item& s : f.storage) scope.items.push_back(s);
    rng_.shuffle(callsOf[u]);
    fillText(f, false, callsOf[u], rng_.range(1, 6));
    scope.items.resize(before);
  }
  (void)firstFunc;
  for (Func& io : ios) {
    if (on(kIoTexts) && io.option != "DISPLAY" && rng_.chance(40)) {
      Scope plain = scope;
      plain.counters.clear();
      Scope* saved = scope_;
      scope_ = &plain;
      folder_.funcs.push_back(io);
      Func& f = folder_.funcs.back();
      fillText(f, false, {}, rng_.range(1, 2));
      if (rng_.chance(50)) fillText(f, true, {}, rng_.range(1, 2));
      scope_ = saved;
      io = f;
      folder_.funcs.pop_back();
    }
    folder_.funcs.push_back(io);
  }
  for (Func& e : errorRoutines) {
    // An error routine runs within the loops open around a call of the I/O
    // processes that name it.
    for (const Func& io : ios)
      if (io.errrtn == e.name)
        if (const auto held = heldCounters_.find(io.name); held != heldCounters_.end())
          heldCounters_[e.name].insert(held->second.begin(), held->second.end());
    Scope plain = scope;
    plain.counters.clear();
    Scope* saved = scope_;
    scope_ = &plain;
    folder_.funcs.push_back(e);
    fillText(folder_.funcs.back(), false, {}, rng_.range(1, 2));
    scope_ = saved;
  }

  // The structure list: the call tree from the main function.
  std::map<std::string, std::vector<std::pair<std::string, bool>>> tree;
  for (size_t u = 0; u < units.size(); ++u) tree[units[u].name] = children[u];
  for (const Func& io : ios)
    if (!io.errrtn.empty() && io.errrtn != "QYWRTN") {
      const auto routine = std::find_if(errorRoutines.begin(), errorRoutines.end(),
                                        [&](const Func& e) { return e.name == io.errrtn; });
      tree[io.name].push_back({io.errrtn, routine != errorRoutines.end() && routine->group});
    }
  for (auto& entry : tree) {
    std::vector<std::pair<std::string, bool>> once;
    for (const auto& ch : entry.second)
      if (std::find(once.begin(), once.end(), ch) == once.end()) once.push_back(ch);
    entry.second = once;
  }
  std::function<void(const std::string&, int)> walk = [&](const std::string& fn, int level) {
    folder_.structure.push_back({app.name, level, fn});
    for (const auto& child : tree[fn]) {
      if (child.second) {
        // A group is no function of the list; what it invokes is listed under
        // the process that performs it.
        if (on(kStructureGroups)) folder_.structure.push_back({app.name, level + 1, child.first});
        std::function<void(const std::string&)> through = [&](const std::string& g) {
          for (const auto& gc : tree[g]) {
            if (gc.second)
              through(gc.first);
            else
              walk(gc.first, level + 1);
          }
        };
        through(child.first);
      } else {
        walk(child.first, level + 1);
      }
    }
  };
  walk(app.main, 1);
  folder_.apps.insert(folder_.apps.begin() + static_cast<long>(folder_.apps.size() - (calledName.empty() ? 0 : 1)),
                      app);
  scope_ = nullptr;
}

// An online application: a terminal map conversed and displayed, indexed and
// relative files through the monitor, a print map.
void Drawer::drawOnline(const std::string& prefix) {
  Appl app;
  app.name = name(prefix + "APP");
  app.type = "MAIN";
  app.online = true;
  app.main = name(prefix + "-MAIN");
  Scope scope;
  scope.online = true;
  scope_ = &scope;
  Record ws;
  ws.name = name(prefix + "WS");
  app.workstor = ws.name;
  const int wsItems = rng_.range(2, 5);
  for (int i = 0; i < wsItems; ++i) ws.items.push_back(drawItem(name(prefix + "-W" + std::to_string(i + 1)), ws.name));
  Item n;
  n.name = name(prefix + "-WN");
  n.record = ws.name;
  n.type = Type::Num;
  n.bytes = 7;
  ws.items.push_back(n);
  Item c;
  c.name = name(prefix + "-WC");
  c.record = ws.name;
  c.bytes = 8;
  ws.items.push_back(c);
  if (on(kWhile)) {
    Item k;
    k.name = name(prefix + "-CNT");
    k.record = ws.name;
    k.type = Type::Bin;
    k.bytes = 4;
    ws.items.push_back(k);
    scope.counters.push_back(k.name);
    scope.counterRecord = ws.name;
  }
  for (const Item& i : ws.items) scope.items.push_back(i);
  scope.setEmpty.push_back(ws.name);
  folder_.records.push_back(ws);

  MapGroup g;
  g.name = name(prefix + "GRP");
  g.terminal = true;
  app.mapgroup = g.name;
  std::vector<Func> ios;
  const int terminals = rng_.range(1, 2);
  for (int i = 0; i < terminals; ++i) {
    Func f;
    f.name = name(prefix + (i == 0 || rng_.chance(50) ? "-CONV" : "-DISP") + std::to_string(i + 1));
    f.option = f.name.find("-CONV") != std::string::npos ? "CONVERSE" : "DISPLAY";
    f.object = drawPrintMap(prefix + std::to_string(i + 1), g.name, scope, true);
    ios.push_back(f);
  }
  if (on(kPrintMap) && rng_.chance(50)) {
    g.printer = true;
    Func d;
    d.name = name(prefix + "-PRT");
    d.option = "DISPLAY";
    d.object = drawPrintMap(prefix + "P", g.name, scope, false);
    ios.push_back(d);
    folder_.print = true;
  }
  folder_.groups.push_back(g);
  auto addFile = [&](Org org) {
    Record r;
    const int serial = static_cast<int>(folder_.files.size()) + 1;
    r.name = name(prefix + "REC" + std::to_string(serial));
    r.org = org;
    FileDescription d;
    d.name = name(prefix + "F" + std::to_string(serial));
    d.kind = 3;
    r.file = d.name;
    Item k;
    k.name = name(r.name + (org == Org::Indexed ? "-KEY" : "-NO"));
    k.record = r.name;
    k.type = org == Org::Indexed ? Type::Cha : Type::Bin;
    k.bytes = org == Org::Indexed ? rng_.range(4, 8) : 4;
    r.items.push_back(k);
    r.key = k.name;
    const int count = rng_.range(1, 3);
    for (int i = 0; i < count; ++i) r.items.push_back(drawItem(name(r.name + "-D" + std::to_string(i + 1)), r.name));
    std::vector<std::string> options = {"INQUIRY", "ADD", "UPDATE", "REPLACE", "DELETE", "SCAN"};
    if (org == Org::Indexed) options.push_back("SCANBACK");
    rng_.shuffle(options);
    options.resize(static_cast<size_t>(rng_.range(1, 3)));
    for (const std::string& o : options) {
      Func f;
      f.name = name(prefix + "-" + o.substr(0, 3) + std::to_string(serial));
      f.option = o;
      f.object = r.name;
      ios.push_back(f);
    }
    for (const Item& i : r.items) scope.items.push_back(i);
    scope.ioRecords.push_back(r.name);
    folder_.records.push_back(r);
    folder_.files.push_back(d);
  };
  if (on(kIndexed) && rng_.chance(50)) addFile(Org::Indexed);
  if (on(kRelative) && rng_.chance(30)) addFile(Org::Relative);

  std::vector<Func> units;
  Func mainFn;
  mainFn.name = app.main;
  units.push_back(mainFn);
  if (on(kGroups) && rng_.chance(50)) {
    Func gr;
    gr.name = name(prefix + "-G1");
    gr.group = true;
    units.push_back(gr);
  }
  std::vector<std::vector<Call>> callsOf(units.size());
  std::vector<std::string> children;
  for (size_t u = 1; u < units.size(); ++u) callsOf[0].push_back({units[u].name + "();", units[u].name, units[u].group});
  for (const Func& io : ios) {
    callsOf[0].push_back({io.name + "();", io.name, false});
    children.push_back(io.name);
  }
  for (size_t u = 0; u < units.size(); ++u) {
    folder_.funcs.push_back(units[u]);
    fillText(folder_.funcs.back(), false, callsOf[u], rng_.range(1, 4));
  }
  for (const Func& io : ios) folder_.funcs.push_back(io);
  folder_.structure.push_back({app.name, 1, app.main});
  for (const std::string& ch : children) folder_.structure.push_back({app.name, 2, ch});
  folder_.apps.push_back(app);
  scope_ = nullptr;
}

Folder Drawer::draw() {
  memberNameAtLimit();
  drawBatch("A", true);
  if (on(kTwoApps) && rng_.chance(40)) drawBatch("B", false);
  if (on(kOnline)) drawOnline("O");
  if (folder_.print) folder_.files.push_back(printFile());
  folder_.described = on(kDescriptions) && rng_.chance(50);
  folder_.seed = seed_;
  folder_.features = features_;
  folder_.optionsSeed = seed_;
  folder_.optionsFeatures = features_ & (kGenOptions | kTableForms);
  if (on(kItemForms)) folder_.itemFormsSeed = seed_ | uint64_t{1} << 63;
  folder_.mapForms = on(kMapForms);
  controlOptions();
  if (on(kObservers)) observe();
  openObservations();
  moreForms();
  // The values come after the observers in the main process, and after the
  // statement forms in the draw, which do not see their files.
  if (on(kValues)) values(observerLines_);
  // Before the values, so that an input that ends their run leaves the
  // arrays shown.
  if (on(kValues)) arrays(observerLines_);
  // The blocks below go first in the main process, before the observers,
  // whose place the forms process and the values are counted from.
  if (on(kObservers) && on(kSerial)) specialWords();
  if (on(kObservers) && on(kSerial) && on(kTables)) findWords();
  if (on(kObservers) && on(kSerial) && on(kTables)) mainEntry();
  if (on(kSqlRuns) && !on(kSql)) sqlRuns();
  if (on(kSqlRuns) && !on(kSql)) wordSql();
  // Before fileStates, which goes first in the main process: this block follows it.
  if (on(kValues) && on(kIndexed) && on(kSerial) && on(kErrorRoutines)) fileFailures();
  if (on(kServiceFiles) && on(kIndexed) && on(kSerial) && on(kErrorRoutines)) serviceFiles();
  if (on(kValues) && on(kIndexed) && on(kSerial) && on(kErrorRoutines)) fileStates();
  // The page boundaries print after the print edits, whose pages come first.
  if (on(kPrintMap) && on(kObservers)) pageBoundaries();
  if (on(kMoreEdits) && on(kNumericEdits) && on(kPrintMap) && on(kObservers)) printEdits();
  if (on(kValues) && on(kSerial)) arith();
  if (on(kValues) && on(kSerial)) functions();
  observeStores();
  specialWordsLast();
  if (on(kHierarchical)) folder_.hierarchical = drawHierarchical(seed_);
  return folder_;
}

// The statement forms and returned types a few seeds reach between them
// (draw_statements.h): a process of each application, invoked last by its
// main function (in the application the runs run, right after the
// observers), which writes what it stores to the observation file there.
// The control options that change what the statement writers write, each
// drawn for the whole folder from a draw of its own, so that the rest of
// the folder is the one the seed made without it. The language's own
// arithmetic is drawn where the values block computes rounded and signed
// results for the runs to compare.
void Drawer::controlOptions() {
  Rng rng(seed_ ^ 0x6F776E6D617475ull);
  if (on(kValues) && rng.chance(25)) folder_.ownArithmetic = true;
  // The print options come from a stream of their own, so that the
  // arithmetic drawn above stays as it was. A currency sign of the folder's
  // own where its print maps edit numbers; one that begins with "DM" is the
  // programs' "M".
  Rng notation(seed_ ^ 7u);
  if (folder_.print && notation.chance(40)) folder_.currencySign = notation.chance(50) ? "#" : "DM";
  // Null fill asks for nulls in the empty positions of terminal maps only:
  // a print line keeps its blanks.
  if (folder_.print && notation.chance(40)) folder_.nullFill = true;
  // A decimal comma, from a stream of its own so that the signs above stay
  // as they were: the programs print ',' before the decimals and '.' between
  // the thousands, while the logic still writes its numbers with a point.
  Rng comma(seed_ ^ 0x2C2Eu);
  if (folder_.print && comma.chance(40)) folder_.decimalComma = true;
}

void Drawer::moreForms() {
  if (!on(kMoreStatements)) return;
  int slot = 0;
  for (const Appl& app : folder_.apps) {
    if (app.type == "CALLBATCH") continue;
    FormsScope scope;
    scope.prefix = app.name.substr(0, 1);
    scope.online = app.online;
    scope.workstor = app.workstor;
    scope.statements = on(kMoreStatements);
    scope.serial = on(kSerial);
    scope.indexed = on(kIndexed);
    scope.relative = on(kRelative);
    scope.errorRoutines = on(kErrorRoutines);
    scope.compileOnly = on(kCompileOnlyForms);
    // The returned types the model does not read come with the statement
    // forms, which the runs leave out.
    scope.returns = on(kFuncReturn) && on(kMoreStatements);
    const Record* ws = recordOf(app.workstor);
    auto wsItem = [&](const std::string& stem) {
      if (ws)
        for (const Item& i : ws->items)
          if (i.name.rfind(stem, 0) == 0) return i.name;
      return std::string();
    };
    for (const std::string& t : app.tables)
      for (const Table& table : folder_.tables)
        if (table.name == t && !wsItem(scope.prefix + "-TKEY").empty())
          scope.tables.push_back({t, table.code, table.text, wsItem(scope.prefix + "-TKEY"), wsItem(scope.prefix + "-TVAL"),
                                  table.textBytes});
    if (app.name == observeApp_) scope.observeFile = observeFile_;
    Func* main = nullptr;
    for (Func& f : folder_.funcs) {
      if (f.name == app.main) main = &f;
      const Record* r = recordOf(f.object);
      const bool inApp = std::any_of(folder_.structure.begin(), folder_.structure.end(),
                                     [&](const StructureEntry& e) { return e.app == app.name && e.name == f.name; });
      if (inApp && r && r->org == Org::Sql && f.option == "SETINQ" &&
          std::find(scope.sqlRows.begin(), scope.sqlRows.end(), r->name) == scope.sqlRows.end())
        scope.sqlRows.push_back(r->name);
      if (inApp && r && (r->org == Org::Serial || r->org == Org::Indexed || r->org == Org::Relative) &&
          std::find(scope.fileRecords.begin(), scope.fileRecords.end(), r->name) == scope.fileRecords.end())
        scope.fileRecords.push_back(r->name);
    }
    for (const Map& m : folder_.maps) {
      if (m.group != app.mapgroup || m.printer) continue;
      FormsScope::MapUse use{m.name, {}};
      for (const MapField& f : m.fields)
        if (f.variable) use.fields.push_back(f.name);
      scope.terminalMaps.push_back(use);
    }
    for (Map& m : folder_.maps) {
      if (m.group != app.mapgroup || !m.printer || !scope.filledField.empty()) continue;
      for (MapField& f : m.fields) {
        if (!f.variable || f.type != Type::Num || f.bytes - f.decimals < 1 || f.bytes > 18) continue;
        if (f.edits.find("FILLCHAR") == std::string::npos) f.edits += (f.edits.empty() ? "" : " ") + std::string("FILLCHAR='*'");
        scope.filledField = m.name + "." + f.name;
        scope.filledBytes = f.bytes;
        scope.filledDecimals = f.decimals;
        if (!app.online)
          for (const Func& d : folder_.funcs)
            if (d.option == "DISPLAY" && d.object == m.name && scope.filledDisplay.empty()) scope.filledDisplay = d.name;
        break;
      }
    }
    if (!main) continue;
    const FormsDrawn d = drawStatementForms(seed_, slot++, scope, [&](const std::string& w) { return name(w); });
    if (d.process.empty()) continue;
    folder_.moreParts += d.parts;
    for (const std::string& c : d.callLinks) folder_.callLinks.push_back(c);
    for (const auto& [file, kind] : d.files) {
      FileDescription fd;
      fd.name = file;
      fd.kind = kind;
      folder_.moreFiles.push_back(fd);
    }
    if (app.name == observeApp_) {
      // In the application the runs run the forms come right after the
      // observers, so that a run that ends on an error later still runs
      // them and shows what they computed.
      main->before.insert(main->before.begin() + static_cast<long>(std::min(observerLines_, main->before.size())),
                          d.process + "();");
      for (Ref& ref : folder_.refs)
        if (ref.func == main->name && !ref.after && ref.line >= observerLines_) ++ref.line;
    } else {
      main->before.push_back(d.process + "();");
    }
    auto at = std::find_if(folder_.structure.begin(), folder_.structure.end(),
                           [&](const StructureEntry& e) { return e.app == app.name && e.name == app.main; });
    if (at == folder_.structure.end()) continue;
    folder_.moreStructure.push_back({app.name, at->level + 1, d.process});
    for (const std::string& f : d.invoked) folder_.moreStructure.push_back({app.name, at->level + 2, f});
  }
}

// What a run shows only when a statement writes it out (Observers): the
// main process of each batch application starts by calling a function of its
// own that was given string literals of two lengths, the longer first, and
// writing each value it returns with an ADD of a serial record; and by
// reading a serial file to its end, writing what each record read holds.
// Nothing is drawn here, so the rest of the draw stays as it was.


// What a run shows only when a statement writes it out (Observers). The
// main process of the application the runs run (the first main batch one)
// starts by calling a function of its own with string literals of two
// lengths, the longer first, and writing each value the function returns to
// a serial file: a parameter that kept bytes of the longer literal shows
// them. Then it reads a serial file of its own to its end and writes the
// last item of every record read to another: a short last record fails its
// read (the error routine QYWRTN hands the error back), and what its record
// area holds after that read shows. That item is characters, so every byte
// of it shows, whatever the input holds. The observers draw with their own
// generator and come last, so the rest of the draw stays as it was; they
// come first in the main process, so that a run ended by an error later
// still shows them.
void Drawer::observe() {
  Rng rng(seed_ ^ 0x6F6273657276ull);
  Appl* app = runApp();
  Func* main = runMain();
  if (!app || !main) return;
  std::vector<Func> added;
  std::vector<std::string> first;
  // A serial file the observers write, with one character item.
  auto output = [&](const std::string& stem, int bytes) {
    Record r;
    r.name = name(stem + "OUT");
    r.org = Org::Serial;
    FileDescription d;
    d.name = name(stem + "FO");
    d.kind = 10;
    r.file = d.name;
    Item i;
    i.name = name(r.name + "-TEXT");
    i.record = r.name;
    i.bytes = bytes;
    r.items.push_back(i);
    Func add;
    add.name = name(stem + "-ADD");
    add.option = "ADD";
    add.object = r.name;
    added.push_back(add);
    folder_.records.push_back(r);
    folder_.files.push_back(d);
    return std::make_pair(i.name, add.name);
  };
  if (on(kFuncReturn) && on(kLiteralLengths) && on(kSerial)) {
    const int bytes = rng.range(3, 10);
    Func f;
    f.name = name("OBL-LIT");
    Item parm;
    parm.name = name("OBL-LIT-P");
    parm.bytes = bytes;
    f.parms.push_back(parm);
    f.returns = parm;
    f.returns.name = name("OBL-LIT-V");
    f.ending.push_back("QYWRTN(" + parm.name + ");");
    const std::string longer = upperLetters(rng, bytes);
    const std::string shorter = upperLetters(rng, rng.range(1, bytes - 1));
    f.literalArgs = {"'" + longer + "'", "'" + shorter + "'"};
    added.push_back(f);
    const auto [out, add] = output("OBL", bytes);
    for (const std::string& literal : f.literalArgs) {
      first.push_back(out + " = " + f.name + "(" + literal + ");");
      first.push_back(add + "();");
    }
  }
  // A parameter without a definition of its own is the global item of its
  // name: a literal passed to it arrives in that item's form, every byte of
  // it. Drawn with a generator of its own, so that the other observers stay
  // as they were.
  if (on(kFuncReturn) && on(kSerial)) {
    Rng grng(seed_ ^ 0x676C6F62616Cull);
    const int bytes = grng.range(4, 10);
    Item g;
    g.name = name("OBG-ITEM");
    g.bytes = bytes;
    folder_.globalItems.push_back(g);
    Func f;
    f.name = name("OBG-LIT");
    Item parm = g;
    parm.shared = true;
    f.parms.push_back(parm);
    f.returns = g;
    f.returns.name = name("OBG-LIT-V");
    f.ending.push_back("QYWRTN(" + g.name + ");");
    const std::string literal = upperLetters(grng, bytes);
    f.literalArgs = {"'" + literal + "'"};
    added.push_back(f);
    const auto [out, add] = output("OBG", bytes);
    first.push_back(out + " = " + f.name + "('" + literal + "');");
    first.push_back(add + "();");
  }
  if (on(kSerial) && on(kWhile) && on(kErrorRoutines)) {
    Record in;
    in.name = name("OBRIN");
    in.org = Org::Serial;
    FileDescription d;
    d.name = name("OBRFI");
    d.kind = 10;
    in.file = d.name;
    const int before = rng.range(0, 2);
    for (int k = 0; k < before; ++k) {
      Item i;
      i.name = name(in.name + "-D" + std::to_string(k + 1));
      i.record = in.name;
      i.type = rng.chance(50) ? Type::Cha : Type::Num;
      i.bytes = rng.range(1, 6);
      in.items.push_back(i);
    }
    Item last;
    last.name = name(in.name + "-LAST");
    last.record = in.name;
    last.bytes = rng.range(2, 12);
    in.items.push_back(last);
    Func scan;
    scan.name = name("OBR-SCAN");
    scan.option = "SCAN";
    scan.object = in.name;
    scan.errrtn = "QYWRTN";
    added.push_back(scan);
    folder_.records.push_back(in);
    folder_.files.push_back(d);
    const auto [out, add] = output("OBR", last.bytes);
    first.push_back(scan.name + "();");
    first.push_back("WHILE " + in.name + " NOT EOF AND " + in.name + " NOT HRD;");
    first.push_back("  MOVE " + last.name + " TO " + out + ";");
    first.push_back("  " + add + "();");
    first.push_back("  " + scan.name + "();");
    first.push_back("END;");
    // The read of a short record ends the loop; its area is written still.
    first.push_back("IF " + in.name + " IS FMT;");
    first.push_back("  MOVE " + last.name + " TO " + out + ";");
    first.push_back("  " + add + "();");
    first.push_back("END;");
  }
  main->before.insert(main->before.begin(), first.begin(), first.end());
  observerLines_ = first.size();
  for (const Func& f : added) {
    folder_.funcs.push_back(f);
    folder_.structure.push_back({app->name, 2, f.name});
  }
}

void Drawer::putFirst(Func& main, const std::vector<std::string>& lines) {
  main.before.insert(main.before.begin(), lines.begin(), lines.end());
  for (Ref& ref : folder_.refs)
    if (ref.func == main.name && !ref.after) ref.line += lines.size();
}

void Drawer::addSerialOutput(const std::string& file) {
  FileDescription fd;
  fd.name = file;
  fd.kind = 10;
  folder_.moreFiles.push_back(fd);
}

// The special words no other draw reaches (draw_words.h), first in the main
// process of the application the runs run, before the observers.
void Drawer::specialWords() {
  Appl* app = runApp();
  Func* main = runMain();
  if (!app || !main) return;
  const WordsDrawn d = drawSpecialWords(seed_, [&](const std::string& w) { return name(w); });
  main->before.insert(main->before.begin(), d.statements.begin(), d.statements.end());
  folder_.moreParts += d.parts;
  addSerialOutput(d.file);
  for (const std::string& p : d.processes) folder_.moreStructure.push_back({app->name, 2, p});
  wordsLast_ = d.last;
}

// The special words' block that leaves the main process goes after
// everything else it does, its observation included.
void Drawer::specialWordsLast() {
  Func* main = runMain();
  if (!main || wordsLast_.empty()) return;
  if (!main->ending.empty() && startsWith(main->ending.back(), "QYWRTN")) {
    main->ending.insert(main->ending.end() - 1, wordsLast_.begin(), wordsLast_.end());
    return;
  }
  std::vector<std::string>& text = main->after.empty() || main->group ? main->before : main->after;
  text.insert(text.end(), wordsLast_.begin(), wordsLast_.end());
}

// The special words FIND and RETR search with and RETR moves into
// (draw_find.h), on a table of their own, first in the main process of the
// application the runs run.
void Drawer::findWords() {
  Appl* app = runApp();
  Func* main = runMain();
  if (!app || !main) return;
  const FindDrawn d = drawFindWords(seed_, [&](const std::string& w) { return name(w); });
  putFirst(*main, d.statements);
  folder_.lastParts += d.parts;
  folder_.lastTables.push_back({app->name, d.table});
  addSerialOutput(d.file);
  for (const std::string& p : d.processes) folder_.moreStructure.push_back({app->name, 2, p});
}

// The statements of the main-function entry of the application the runs
// run (draw_mainentry.h), with the record it writes first in the main
// process.
void Drawer::mainEntry() {
  Appl* app = runApp();
  Func* main = runMain();
  if (!app || !main) return;
  const MainEntryDrawn d = drawMainEntry(seed_, [&](const std::string& w) { return name(w); });
  putFirst(*main, d.first);
  folder_.lastParts += d.parts;
  folder_.lastTables.push_back({app->name, d.table});
  folder_.lastEntries.push_back({app->name, d.entry});
  addSerialOutput(d.file);
  for (const std::string& p : d.processes) folder_.moreStructure.push_back({app->name, 2, p});
}

// Arrays whose elements differ (draw_arrays.h): a process of its own, in
// the main process of the application the runs run right after the
// observers.
void Drawer::arrays(size_t at) {
  if (!on(kSerial) || !on(kWhile) || !on(kErrorRoutines)) return;
  Appl* app = runApp();
  Func* main = runMain();
  if (!app || !main) return;
  const ArraysDrawn d = drawArrays(seed_, [&](const std::string& w) { return name(w); });
  at = std::min(at, main->before.size());
  main->before.insert(main->before.begin() + static_cast<std::ptrdiff_t>(at), d.process + "();");
  for (Ref& ref : folder_.refs)
    if (ref.func == main->name && !ref.after && ref.line >= at) ++ref.line;
  folder_.moreParts += d.parts;
  for (const std::string& file : d.files) addSerialOutput(file);
  folder_.moreStructure.push_back({app->name, 2, d.process});
  for (const std::string& p : d.invoked) folder_.moreStructure.push_back({app->name, 3, p});
}

// The print edits at their limits (draw_edits.h), first in the main
// process of the application the runs run, on a map of its print group (or
// of a group of their own where it has none).
void Drawer::printEdits() {
  Appl* app = runApp();
  Func* main = runMain();
  if (!app || !main) return;
  if (app->mapgroup.empty()) {
    MapGroup g;
    g.name = name("OBEGRP");
    g.printer = true;
    g.apart = true;
    writeMapGroup(folder_.moreParts, g);
    folder_.groups.push_back(g);
    app->mapgroup = g.name;
  }
  const EditsDrawn d = drawPrintEdits(seed_, app->mapgroup, [&](const std::string& w) { return name(w); });
  if (!folder_.print) folder_.files.push_back(printFile());
  folder_.print = true;
  folder_.moreParts += d.parts;
  putFirst(*main, d.statements);
  for (const std::string& p : d.processes) folder_.moreStructure.push_back({app->name, 2, p});
}

// Print maps at the boundaries of the page area (draw_pages.h), first in
// the main process of the application the runs run, in its print group (or
// a group of their own where it has none).
void Drawer::pageBoundaries() {
  Appl* app = runApp();
  Func* main = runMain();
  if (!app || !main) return;
  folder_.pages = drawPageBoundaries(seed_, app->mapgroup, [&](const std::string& w) { return name(w); });
  if (app->mapgroup.empty()) {
    MapGroup g;
    g.name = folder_.pages.group;
    g.printer = true;
    g.apart = true;
    folder_.groups.push_back(g);
    app->mapgroup = g.name;
  }
  if (!folder_.print) folder_.files.push_back(printFile());
  folder_.print = true;
  putFirst(*main, folder_.pages.statements);
  for (const std::string& p : folder_.pages.shows) folder_.moreStructure.push_back({app->name, 2, p});
}

// Remainders, characters into numbers with decimals and functions of
// several parameters (draw_arith.h), first in the main process of the
// application the runs run.
void Drawer::arith() {
  Appl* app = runApp();
  Func* main = runMain();
  if (!app || !main) return;
  const ArithDrawn d =
      drawArith(seed_, on(kFuncParms) && on(kFuncReturn), [&](const std::string& w) { return name(w); });
  main->before.insert(main->before.begin(), d.statements.begin(), d.statements.end());
  folder_.moreParts += d.parts;
  addSerialOutput(d.file);
  for (const std::string& p : d.processes) folder_.moreStructure.push_back({app->name, 2, p});
}

// The string and arithmetic functions (draw_funcs.h), first in the main
// process of the application the runs run.
void Drawer::functions() {
  Appl* app = runApp();
  Func* main = runMain();
  if (!app || !main) return;
  const FuncsDrawn d = drawFunctions(seed_, [&](const std::string& w) { return name(w); });
  putFirst(*main, d.statements);
  folder_.lastParts += d.parts;
  addSerialOutput(d.file);
  for (const std::string& p : d.processes) folder_.moreStructure.push_back({app->name, 2, p});
}

// SQL rows for the runs (SqlRuns): drawn apart (draw_sqlruns.h) and only
// where the other SQL rows are not, so that the check's seeds stay as they
// were. The main process of the application the runs run performs them
// first.
void Drawer::sqlRuns() {
  Appl* app = runApp();
  Func* main = runMain();
  if (!app || !main) return;
  const SqlRunsDrawn d = drawSqlRuns(seed_, [&](const std::string& w) { return name(w); });
  folder_.moreParts += d.parts;
  addSerialOutput(d.outputFile);
  folder_.sql = true;
  main->before.insert(main->before.begin(), d.first.begin(), d.first.end());
  for (const std::string& p : d.processes) folder_.structure.push_back({app->name, 2, p});
}

// The SQL service words and the date and time words (draw_wordsql.h):
// their process goes first in the main process, before any SQL statement.
void Drawer::wordSql() {
  Appl* app = runApp();
  Func* main = runMain();
  if (!app || !main) return;
  WordSqlTable lookup;
  for (const Table& t : folder_.tables)
    if (!app->tables.empty() && t.name == app->tables.front()) lookup = {t.name, t.code, t.text};
  const WordSqlDrawn d = drawWordSql(seed_, lookup, [&](const std::string& w) { return name(w); });
  folder_.lastParts += d.parts;
  addSerialOutput(d.file);
  main->before.insert(main->before.begin(), d.first);
  for (Ref& ref : folder_.refs)
    if (ref.func == main->name && !ref.after) ++ref.line;
  for (const std::string& p : d.processes) folder_.moreStructure.push_back({app->name, 2, p});
}

// The status words and scans of keyed files (Values, draw_files.h), first
// in the main process of the application the runs run.
void Drawer::fileStates() {
  Appl* app = runApp();
  Func* main = runMain();
  if (!app || !main) return;
  takeFilesBlock(*app, *main, drawFileStates(seed_, [&](const std::string& w) { return name(w); }, on(kRelative)));
}

// The file options made to fail and what follows (Values, draw_filefail.h),
// in the main process of the application the runs run.
void Drawer::fileFailures() {
  Appl* app = runApp();
  Func* main = runMain();
  if (!app || !main) return;
  takeFilesBlock(*app, *main, drawFileFailures(seed_, [&](const std::string& w) { return name(w); }, on(kRelative)));
}

// The files reached through the run-time services (ServiceFiles,
// draw_filefail.h), in the main process of the application the runs run.
void Drawer::serviceFiles() {
  Appl* app = runApp();
  Func* main = runMain();
  if (!app || !main) return;
  takeFilesBlock(*app, *main, drawServiceFiles(seed_, [&](const std::string& w) { return name(w); }, on(kRelative)));
}

// A files block first in `main`: its statements, parts, files and processes.
void Drawer::takeFilesBlock(Appl& app, Func& main, const FilesDrawn& d) {
  main.before.insert(main.before.begin(), d.statements.begin(), d.statements.end());
  folder_.moreParts += d.parts;
  for (const auto& [file, kind] : d.files) {
    FileDescription fd;
    fd.name = file;
    fd.kind = kind;
    folder_.moreFiles.push_back(fd);
  }
  for (const std::string& p : d.processes) folder_.moreStructure.push_back({app.name, 2, p});
}

// ----- every store observed (Observers) -----

// What the statements of a run compute shows only where the run writes it
// out: each process and statement group of the application the runs run
// (the first main batch one) ends by writing every item it stored into
// (working storage, file records, local storage, parameters, map fields,
// lookup targets) to an observation file, with a record of its own that
// the unit's name tags, so that a difference names the unit. The pass draws
// nothing: the rest of the draw stays as it was.
void Drawer::openObservations() {
  if (!on(kObservers) || !on(kSerial)) return;
  for (const Appl& a : folder_.apps)
    if (!a.online && (a.type == "MAINBATCH" || a.type == "MAIN")) {
      observeApp_ = a.name;
      break;
    }
  if (observeApp_.empty()) return;
  FileDescription d;
  d.name = name("OBSF");
  d.kind = 10;
  folder_.files.push_back(d);
  observeFile_ = d.name;
}

bool replaceWord(std::string& line, const std::string& from, const std::string& to);

namespace {

// The statements of a text, each with its continuation lines joined.
std::vector<std::string> statementsOf(const std::vector<std::string>& lines) {
  std::vector<std::string> out;
  std::string open;
  for (const std::string& raw : lines) {
    const size_t first = raw.find_first_not_of(' ');
    if (first == std::string::npos) continue;
    open += (open.empty() ? "" : " ") + raw.substr(first);
    bool quoted = false;
    for (char c : open) quoted = c == '\'' ? !quoted : quoted;
    if (!quoted && open.back() == ';') {
      out.push_back(open.substr(0, open.size() - 1));
      open.clear();
    }
  }
  if (!open.empty()) out.push_back(open);
  return out;
}

// The words of a statement, a literal one word, commas dropped.
std::vector<std::string> wordsOf(const std::string& statement) {
  std::vector<std::string> words;
  std::string w;
  bool quoted = false;
  for (char c : statement) {
    if (c == '\'') quoted = !quoted;
    if (!quoted && (c == ' ' || c == ',')) {
      if (!w.empty()) words.push_back(w);
      w.clear();
      continue;
    }
    w += c;
  }
  if (!w.empty()) words.push_back(w);
  return words;
}

}  // namespace

// The item `ref` (as a statement names it, qualified or not) that `f`
// stores into, with the shape it has there; false for a name the pass does
// not observe.
bool Drawer::storedShape(const Func& f, const std::string& ref, Item& shape) const {
  const size_t dot = ref.find('.');
  const std::string qualifier = dot == std::string::npos ? "" : ref.substr(0, dot);
  const std::string nm = dot == std::string::npos ? ref : ref.substr(dot + 1);
  // The items named by words of the statement language, the return code
  // and the elements of arrays stay out.
  if (nm.find('-') == std::string::npos || nm.find('[') != std::string::npos) return false;
  auto shaped = [&](Item i) {
    if (i.shared) {
      const auto g = std::find_if(folder_.globalItems.begin(), folder_.globalItems.end(),
                                  [&](const Item& x) { return x.name == i.name; });
      if (g == folder_.globalItems.end()) return false;
      i.type = g->type;
      i.bytes = g->bytes;
      i.decimals = g->decimals;
    }
    shape = i;
    return true;
  };
  if (qualifier.empty()) {
    for (const std::vector<Item>* own : {&f.parms, &f.storage})
      for (const Item& i : *own)
        if (i.level != 0 && i.name == nm) return shaped(i);
  }
  for (const Record& r : folder_.records) {
    if (!qualifier.empty() && r.name != qualifier) continue;
    // The observers' own output records are written out already.
    if (startsWith(r.name, "OB")) continue;
    for (const Item& i : r.items)
      if (i.name == nm) return shaped(i);
  }
  for (const Map& m : folder_.maps) {
    if (!qualifier.empty() && m.name != qualifier) continue;
    for (const MapField& mf : m.fields)
      if (mf.variable && mf.name == nm) {
        Item i;
        i.name = mf.name;
        i.type = mf.type;
        i.bytes = mf.bytes;
        i.decimals = mf.decimals;
        return shaped(i);
      }
  }
  return false;
}

// The items `f`'s texts store into, once each, as the first statement that
// stores names them, with their shapes: the targets of assignments, MOVE,
// MOVEA and RETR, every item of a record SET EMPTY, and what a CALL passes
// to a program of the parts.
std::vector<std::pair<std::string, Item>> Drawer::storesOf(const Func& f) const {
  std::vector<std::pair<std::string, Item>> out;
  std::set<std::string> seen;
  auto add = [&](const std::string& ref) {
    Item shape;
    if (!storedShape(f, ref, shape)) return;
    const std::string key = (shape.record.empty() ? std::string() : shape.record + ".") + shape.name;
    if (seen.insert(key).second) out.push_back({ref, shape});
  };
  auto record = [&](const std::string& nm) {
    for (const Record& r : folder_.records)
      if (r.name == nm && !startsWith(r.name, "OB"))
        for (const Item& i : r.items) add(i.level == 77 ? i.name : r.name + "." + i.name);
  };
  std::vector<std::string> lines = f.before;
  lines.insert(lines.end(), f.after.begin(), f.after.end());
  lines.insert(lines.end(), f.ending.begin(), f.ending.end());
  for (const std::string& statement : statementsOf(lines)) {
    const std::vector<std::string> w = wordsOf(statement);
    if (w.empty()) continue;
    const std::string& verb = w[0];
    if (verb == "IF" || verb == "WHILE" || verb == "TEST" || verb == "FIND" || verb == "ELSE" || verb == "END") continue;
    if (verb == "MOVE" && w.size() >= 3) {
      add(w.back());
    } else if (verb == "MOVEA" && w.size() >= 3) {
      add(w[2] == "TO" && w.size() >= 4 ? w[3] : w[2]);
    } else if (verb == "RETR" && w.size() >= 4) {
      add(w[3]);
    } else if (verb == "SET" && w.size() >= 3) {
      if (std::find(w.begin() + 2, w.end(), "EMPTY") != w.end()) record(w[1]);
    } else if (verb == "CALL" && w.size() >= 2) {
      const bool ours = std::any_of(folder_.apps.begin(), folder_.apps.end(),
                                    [&](const Appl& a) { return a.name == w[1] && a.type == "CALLBATCH"; });
      for (size_t k = 2; ours && k < w.size() && w[k][0] != '('; ++k) {
        const bool isRecord = std::any_of(folder_.records.begin(), folder_.records.end(),
                                          [&](const Record& r) { return r.name == w[k]; });
        if (isRecord)
          record(w[k]);
        else
          add(w[k]);
      }
    } else if (w.size() >= 3 && w[1] == "=") {
      add(w[0]);
    }
  }
  return out;
}

void Drawer::observeStores() {
  if (observeFile_.empty()) return;
  const auto app = std::find_if(folder_.apps.begin(), folder_.apps.end(), [&](const Appl& a) { return a.name == observeApp_; });
  if (app == folder_.apps.end()) return;
  auto funcNamed = [&](const std::string& nm) -> Func* {
    for (Func& fn : folder_.funcs)
      if (fn.name == nm) return &fn;
    return nullptr;
  };
  // The units the main process reaches through its texts and error routines.
  std::vector<std::string> units;
  std::set<std::string> reached;
  // A queue read from its front by index: every word of every text goes
  // in, so taking each off the front would cost the square of them.
  std::vector<std::string> todo = {app->main};
  std::set<std::string> queued = {app->main};  // each word goes in once
  for (size_t next = 0; next < todo.size(); ++next) {
    const std::string nm = todo[next];
    const Func* fn = funcNamed(nm);
    if (!fn || !reached.insert(nm).second) continue;
    units.push_back(nm);
    if (!fn->errrtn.empty() && queued.insert(fn->errrtn).second) todo.push_back(fn->errrtn);
    for (const std::vector<std::string>* text : {&fn->before, &fn->after, &fn->ending})
      for (const std::string& line : *text) {
        std::string word;
        for (size_t k = 0; k <= line.size(); ++k) {
          const char c = k < line.size() ? line[k] : ' ';
          if (std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '#' || c == '@' || c == '$' || c == '_') {
            word += c;
            continue;
          }
          if (!word.empty() && queued.insert(word).second) todo.push_back(word);
          word.clear();
        }
      }
  }
  int serial = 0;
  std::vector<Func> adds;
  for (const std::string& unit : units) {
    Func* f = funcNamed(unit);
    std::vector<std::pair<std::string, Item>> stores = storesOf(*f);
    // Local storage holds no value before a statement sets it: an item the
    // texts only read is set at the start as a stored one is (below), so
    // that what they compute from it is a value of the parts, and written
    // out with them.
    for (const Item& st : f->storage) {
      if (std::any_of(stores.begin(), stores.end(), [&](const auto& s) { return s.second.name == st.name; })) continue;
      bool named = false;
      for (const std::vector<std::string>* text : {&f->before, &f->after, &f->ending})
        for (std::string line : *text) named = named || replaceWord(line, st.name, st.name);
      Item shape;
      if (named && storedShape(*f, st.name, shape)) stores.push_back({st.name, shape});
    }
    if (stores.empty()) continue;
    ++serial;
    Record r;
    r.name = name("OBS" + std::to_string(serial));
    r.org = Org::Serial;
    r.file = observeFile_;
    Item tag;
    tag.name = name(r.name + "-TAG");
    tag.record = r.name;
    tag.bytes = 18;
    r.items.push_back(tag);
    std::vector<std::string> lines = {"MOVE '" + f->name + "' TO " + tag.name + ";"};
    std::vector<std::string> unsetStorage;
    for (const auto& [ref, shape] : stores) {
      Item into = shape;
      into.name = name(r.name + "-V" + std::to_string(r.items.size()));
      into.record = r.name;
      into.level = 3;
      into.shared = false;
      r.items.push_back(into);
      std::string line = "MOVE " + ref + " TO " + into.name + ";";
      if (line.size() > 71) line = "MOVE " + ref + "\n      TO " + into.name + ";";
      for (const std::string& part : splitLines(line)) lines.push_back(part);
      // Local storage holds no value before a statement sets it, and a
      // store the flow passes by leaves it so: it starts set here.
      for (const Item& st : f->storage)
        if (st.name == shape.name) unsetStorage.push_back(st.name + (numeric(st) ? " = 0;" : " = ' ';"));
    }
    Func add;
    add.name = name(r.name + "-ADD");
    add.option = "ADD";
    add.object = r.name;
    lines.push_back(add.name + "();");
    if (!f->ending.empty() && startsWith(f->ending.back(), "QYWRTN")) {
      f->ending.insert(f->ending.end() - 1, lines.begin(), lines.end());
    } else {
      std::vector<std::string>& text = f->after.empty() || f->group ? f->before : f->after;
      text.insert(text.end(), lines.begin(), lines.end());
    }
    if (!unsetStorage.empty()) {
      f->before.insert(f->before.begin(), unsetStorage.begin(), unsetStorage.end());
      // The statements a mistake may misspell moved down with them.
      for (Ref& ref : folder_.refs)
        if (ref.func == f->name && !ref.after) ref.line += unsetStorage.size();
    }
    folder_.records.push_back(r);
    adds.push_back(add);
  }
  for (const Func& add : adds) {
    folder_.funcs.push_back(add);
    folder_.structure.push_back({app->name, 2, add.name});
  }
}

// ----- end of every store observed -----


// What the statements compute, from values that show a slip (Values). The
// main process of the application the runs run reads a serial file of its
// own to its end; from each record it works out, into a record it writes:
// a quotient rounded and cut (the input's digits make the first dropped
// decimal 0, 2, 5 or 7), a product rounded to fewer decimals, the value
// moved into an item of more decimals (then compared with it: equal as
// numbers, unequal as characters) and into one of fewer digits, comparisons
// of items of other decimals and signs and of a signed literal, and a loop
// run as many times as the record says less one, which is often none. The
// record written is emptied first, so a numeric item left as it was shows.
// Then it adds two keys to an indexed file of its own and scans it after
// SET SCAN from the first of them, from one between the two and from one
// past every key the file can hold, writing the key each scan reads. The
// operands are the input's (its values at the limits of their items:
// zero, one, the largest, their negatives), never their initial zeros.
// Drawn with its own generator, after the rest of the draw, so that the
// rest stays as it was; its lines follow the observers'.
void Drawer::values(size_t at) {
  if (!on(kSerial) || !on(kWhile) || !on(kErrorRoutines)) return;
  Rng rng(seed_ ^ 0x76616C756573ull);
  Appl* app = runApp();
  Func* main = runMain();
  if (!app || !main) return;
  auto item = [&](Record& r, const std::string& stem, Type type, int bytes, int decimals) {
    Item i;
    i.name = name(r.name + "-" + stem);
    i.record = r.name;
    i.type = type;
    i.bytes = bytes;
    i.decimals = decimals;
    r.items.push_back(i);
    return i.name;
  };
  auto digitsOf = [](Type t, int bytes) { return t == Type::Pack ? 2 * bytes - 1 : bytes; };
  // A number of zoned digits: the value read; another of other decimals,
  // zoned or packed; the count of the loop.
  const int aDecimals = rng.range(0, 2);
  const int aBytes = aDecimals + rng.range(1, 6);
  int bDecimals = rng.range(0, 2);
  if (bDecimals == aDecimals) bDecimals = 3;
  const Type bType = rng.chance(50) ? Type::Num : Type::Pack;
  const int bBytes = bType == Type::Num ? bDecimals + rng.range(1, 6) : rng.range(bDecimals / 2 + 1, 6);
  Record in;
  in.name = name("OBVIN");
  in.org = Org::Serial;
  FileDescription inFile;
  inFile.name = name("OBVFI");
  in.file = inFile.name;
  const std::string a = item(in, "A", Type::Num, aBytes, aDecimals);
  const std::string b = item(in, "B", bType, bBytes, bDecimals);
  const std::string n = item(in, "N", Type::Num, 1, 0);

  Record out;
  out.name = name("OBVOUT");
  out.org = Org::Serial;
  FileDescription outFile;
  outFile.name = name("OBVFO");
  out.file = outFile.name;
  const int aWhole = aBytes - aDecimals;
  const std::string rounded = item(out, "RND", Type::Num, aBytes, aDecimals);
  const std::string cut = item(out, "CUT", Type::Num, aBytes, aDecimals);
  // B times 1.5 has one decimal more than B: rounded to B's decimals.
  const int bWhole = digitsOf(bType, bBytes) - bDecimals;
  const std::string product = item(out, "PRD", Type::Num, bWhole + 1 + bDecimals, bDecimals);
  // A in more decimals and as many whole digits or more: zoned or packed.
  const int wideDecimals = aDecimals + rng.range(1, 2);
  const Type wideType = rng.chance(40) ? Type::Pack : Type::Num;
  const int wideDigits = aWhole + rng.range(0, 1) + wideDecimals;
  const std::string wide =
      item(out, "WID", wideType, wideType == Type::Pack ? wideDigits / 2 + 1 : wideDigits, wideDecimals);
  // A in fewer whole digits and decimals: the move keeps the low ones.
  const int narrowDecimals = std::max(0, aDecimals - 1);
  const std::string narrow = item(out, "NAR", Type::Num, std::max(1, aWhole - 1) + narrowDecimals, narrowDecimals);
  const std::string equal = item(out, "EQ", Type::Cha, 1, 0);
  const std::string less = item(out, "LT", Type::Cha, 1, 0);
  const std::string atLeast = item(out, "GE", Type::Cha, 1, 0);
  // A negated and a parenthesised sum, and A against itself in more
  // decimals by >=: each differs from the slip's value unless A is 0.
  const std::string negated = item(out, "NEG", Type::Num, aBytes + 1, aDecimals);
  const std::string grouped = item(out, "PAR", Type::Num, aBytes + 2, aDecimals);
  const std::string sameAtLeast = item(out, "GEQ", Type::Cha, 1, 0);
  const std::string bound = item(out, "BND", Type::Num, 2, 0);
  const std::string count = item(out, "CNT", Type::Num, 2, 0);
  // Up to eight times A.
  const std::string sum = item(out, "SUM", Type::Num, aBytes + 1, aDecimals);
  const int keyBytes = rng.range(4, 8);
  const std::string readKey = item(out, "KEY", Type::Cha, keyBytes, 0);
  const std::string state = item(out, "ST", Type::Cha, 1, 0);

  Record keyed;
  keyed.name = name("OBVKREC");
  keyed.org = Org::Indexed;
  FileDescription keyedFile;
  keyedFile.name = name("OBVFK");
  keyedFile.kind = 3;
  keyed.file = keyedFile.name;
  const std::string key = item(keyed, "KEY", Type::Cha, keyBytes, 0);
  keyed.key = key;
  const std::string data = item(keyed, "D", Type::Cha, 2, 0);

  std::vector<Func> added;
  auto process = [&](const std::string& stem, const std::string& option, const Record& r) {
    Func f;
    f.name = name(stem);
    f.option = option;
    f.object = r.name;
    f.errrtn = "QYWRTN";
    added.push_back(f);
    return f.name;
  };
  const std::string scan = process("OBV-SCAN", "SCAN", in);
  const std::string add = process("OBV-ADD", "ADD", out);
  const bool scans = on(kIndexed);
  const std::string keyAdd = scans ? process("OBV-KADD", "ADD", keyed) : "";
  const std::string keyScan = scans ? process("OBV-KSCN", "SCAN", keyed) : "";

  // A signed literal of decimals other than B's, within B's digits.
  std::string literal = std::to_string(rng.range(0, 9));
  const int literalDecimals = bDecimals == 0 ? rng.range(1, 2) : 0;
  if (literalDecimals > 0) {
    literal += ".";
    for (int k = 0; k < literalDecimals; ++k) literal += static_cast<char>('0' + rng.range(0, 9));
  }
  if (rng.chance(50)) literal = "-" + literal;

  std::vector<std::string> lines = {
      scan + "();",
      "WHILE " + in.name + " NOT EOF AND " + in.name + " NOT HRD;",
      "  SET " + out.name + " EMPTY;",
      // The arithmetic first: a record whose numbers are none ends the
      // run on its data exception before a comparison meets them.
      "  " + rounded + " = " + a + " / 4 (R;",
      "  " + cut + " = " + a + " / 4;",
      "  " + product + " = " + b + " * 1.5 (R;",
      "  " + bound + " = " + n + " - 1;",
      "  " + wide + " = " + a + ";",
      "  " + narrow + " = " + a + ";",
      "  " + equal + " = 'N';",
      "  IF " + wide + " = " + a + ";",
      "    " + equal + " = 'Y';",
      "  END;",
      "  " + less + " = 'N';",
      "  IF " + a + " < " + b + ";",
      "    " + less + " = 'Y';",
      "  END;",
      "  " + atLeast + " = 'N';",
      "  IF " + b + " >= " + literal + ";",
      "    " + atLeast + " = 'Y';",
      "  END;",
      "  " + negated + " = -" + a + " * 2;",
      "  " + grouped + " = (" + a + " + 1) * 2;",
      "  " + sameAtLeast + " = 'N';",
      "  IF " + a + " >= " + wide + ";",
      "    " + sameAtLeast + " = 'Y';",
      "  END;",
      "  WHILE " + count + " < " + bound + ";",
      "    " + count + " = " + count + " + 1;",
      "    " + sum + " = " + sum + " + " + a + ";",
      "  END;",
      "  " + add + "();",
      "  " + scan + "();",
      "END;",
  };
  // Two keys a letter apart, one between them and one past any key the
  // inputs give (their characters are capitals, digits, blanks, "-" and
  // "."; a literal's letters are capitals whatever it is written in).
  const std::string stem = upperLetters(rng, keyBytes - 1);
  const std::string first = stem + "B", second = stem + "D";
  for (const std::string& k : {first, second}) {
    if (!scans) break;
    lines.push_back(key + " = '" + k + "';");
    lines.push_back(data + " = '" + upperLetters(rng, 2) + "';");
    lines.push_back(keyAdd + "();");
  }
  // Writes the key the record holds and whether the keyed file's status is
  // `word` (its state `letter`, else Y).
  auto writeState = [&](const std::string& word, const char* letter) {
    lines.push_back("SET " + out.name + " EMPTY;");
    lines.push_back("MOVE " + key + " TO " + readKey + ";");
    lines.push_back(state + " = 'Y';");
    lines.push_back("IF " + keyed.name + " IS " + word + ";");
    lines.push_back("  " + state + " = '" + letter + "';");
    lines.push_back("END;");
    lines.push_back(add + "();");
  };
  // The first key added again: the file holds it, so the ADD is refused as
  // a duplicate, which IS DUP tests.
  if (scans) {
    lines.push_back(key + " = '" + first + "';");
    lines.push_back(data + " = 'ZZ';");
    lines.push_back(keyAdd + "();");
    writeState("DUP", "D");
  }
  for (const std::string& k : {first, stem + "C", std::string(static_cast<size_t>(keyBytes), '~')}) {
    if (!scans) break;
    lines.push_back(key + " = '" + k + "';");
    lines.push_back("SET " + keyed.name + " SCAN;");
    lines.push_back(keyScan + "();");
    writeState("EOF", "E");
  }
  main->before.insert(main->before.begin() + static_cast<std::ptrdiff_t>(std::min(at, main->before.size())), lines.begin(),
                      lines.end());
  folder_.records.push_back(in);
  folder_.records.push_back(out);
  folder_.files.push_back(inFile);
  folder_.files.push_back(outFile);
  if (scans) {
    folder_.records.push_back(keyed);
    folder_.files.push_back(keyedFile);
  }
  for (const Func& f : added) {
    folder_.funcs.push_back(f);
    folder_.structure.push_back({app->name, 2, f.name});
  }
}

// The main process of the application the runs run (the first main batch
// one), null when there is none.
// The application the runs run (the first main batch one), and its main
// process.
Appl* Drawer::runApp() {
  for (Appl& a : folder_.apps)
    if (!a.online && (a.type == "MAINBATCH" || a.type == "MAIN")) return &a;
  return nullptr;
}

Func* Drawer::runMain() {
  Appl* app = runApp();
  if (!app) return nullptr;
  for (Func& f : folder_.funcs)
    if (f.name == app->main) return &f;
  return nullptr;
}

Application toApplication(const Folder& f, uint64_t features) {
  Application a;
  a.parts = writeParts(f);
  a.control = writeControl(f);
  a.structure = drawStructure(writeStructure(f), a.parts, f.features);
  auto once = [](std::vector<std::string>& v, const std::string& nm) {
    if (!nm.empty() && std::find(v.begin(), v.end(), nm) == v.end()) v.push_back(nm);
  };
  for (const auto& app : f.apps) {
    (app.online ? a.onlineApplications : a.batchApplications).push_back(app.name);
    once(app.online ? a.onlineMapGroups : a.batchMapGroups, app.mapgroup);
    for (const std::string& t : app.tables) once(app.online ? a.onlineTables : a.batchTables, t);
  }
  for (const auto& [app, t] : f.lastTables) once(a.batchTables, t);
  addOptionForms(a, f.optionsSeed, f.optionsFeatures | (f.features & kOlderForms));
  addSqlForms(a, f.seed, f.features);
  for (const MapGroup& g : f.groups) {
    if (g.printer) once(a.printMapGroups, g.name);
    if (g.terminal) once(a.terminalMapGroups, g.name);
  }
  if (!f.hierarchical.application.empty()) a.hierarchicalApplications.push_back(f.hierarchical.application);
  a.features = features;
  return a;
}

bool isNameChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '#' || c == '@' || c == '$';
}

// Replaces the first whole-word `from` in `line` with `to`.
bool replaceWord(std::string& line, const std::string& from, const std::string& to) {
  for (size_t at = line.find(from); at != std::string::npos; at = line.find(from, at + 1)) {
    const bool startOk = at == 0 || !isNameChar(line[at - 1]);
    const bool endOk = at + from.size() >= line.size() || !isNameChar(line[at + from.size()]);
    if (startOk && endOk) {
      line.replace(at, from.size(), to);
      return true;
    }
  }
  return false;
}

}  // namespace

uint64_t allFeatures() {
  uint64_t m = 0;
#define RANDOMAPPS_ALL(name, bit, what) m |= k##name;
  RANDOMAPPS_FEATURES(RANDOMAPPS_ALL)
#undef RANDOMAPPS_ALL
  return m;
}

uint64_t defaultFeatures() { return allFeatures(); }

std::string featureName(uint64_t bit) {
#define RANDOMAPPS_NAME(name, b, what) \
  if (bit == k##name) return #name;
  RANDOMAPPS_FEATURES(RANDOMAPPS_NAME)
#undef RANDOMAPPS_NAME
  return "";
}

namespace {

// Reads "start(+name|-name)*" or a number into a mask, with the names and
// the starts that `lookup` knows.
bool parseMask(const std::string& text, uint64_t& mask, uint64_t all, uint64_t defaults,
               const std::function<uint64_t(const std::string&)>& lookup) {
  if (text.empty()) return false;
  if (std::isdigit(static_cast<unsigned char>(text[0]))) {
    char* end = nullptr;
    const unsigned long long v = std::strtoull(text.c_str(), &end, 0);
    if (*end != '\0') return false;
    mask = static_cast<uint64_t>(v) & all;
    return true;
  }
  size_t at = 0;
  uint64_t m = 0;
  char op = '=';
  while (at <= text.size()) {
    size_t next = text.find_first_of("+-", at);
    if (next == std::string::npos) next = text.size();
    const std::string word = text.substr(at, next - at);
    uint64_t bits;
    if (word == "all")
      bits = all;
    else if (word == "default")
      bits = defaults;
    else if (word == "none")
      bits = 0;
    else if (!(bits = lookup(word)))
      return false;
    if (op == '=')
      m = bits;
    else if (op == '+')
      m |= bits;
    else
      m &= ~bits;
    if (next == text.size()) break;
    op = text[next];
    at = next + 1;
  }
  mask = m;
  return true;
}

}  // namespace

bool parseFeatures(const std::string& text, uint64_t& mask) {
  return parseMask(text, mask, allFeatures(), defaultFeatures(), [](const std::string& w) -> uint64_t {
#define RANDOMAPPS_LOOK(name, bit, what) \
  if (w == #name) return k##name;
    RANDOMAPPS_FEATURES(RANDOMAPPS_LOOK)
#undef RANDOMAPPS_LOOK
    return 0;
  });
}

std::string featureList(uint64_t mask) {
  std::string s;
  for (uint64_t bit = 1; bit; bit <<= 1)
    if ((mask & bit) && !featureName(bit).empty()) s += (s.empty() ? "" : "+") + featureName(bit);
  return s.empty() ? "none" : s;
}

uint64_t allMistakes() {
  uint64_t m = 0;
#define RANDOMAPPS_ALL(name, bit, what) m |= kMistake##name;
  RANDOMAPPS_MISTAKES(RANDOMAPPS_ALL)
#undef RANDOMAPPS_ALL
  return m;
}

uint64_t defaultMistakes() { return allMistakes(); }

std::string mistakeName(uint64_t bit) {
#define RANDOMAPPS_NAME(name, b, what) \
  if (bit == kMistake##name) return #name;
  RANDOMAPPS_MISTAKES(RANDOMAPPS_NAME)
#undef RANDOMAPPS_NAME
  return "";
}

bool parseMistakes(const std::string& text, uint64_t& mask) {
  return parseMask(text, mask, allMistakes(), defaultMistakes(), [](const std::string& w) -> uint64_t {
#define RANDOMAPPS_LOOK(name, bit, what) \
  if (w == #name) return kMistake##name;
    RANDOMAPPS_MISTAKES(RANDOMAPPS_LOOK)
#undef RANDOMAPPS_LOOK
    return 0;
  });
}

Application drawValid(uint64_t seed, uint64_t features) {
  Drawer d(seed, features);
  return toApplication(d.draw(), features);
}

namespace {
// A file whose description a mistake may leave out: not the print file, nor
// an observer's (their names begin with the online prefix, though they
// belong to a batch application).
bool describedApart(const FileDescription& d) { return d.name != "QYWPRINT" && d.name.rfind("OB", 0) != 0; }
}  // namespace

Application drawMistake(uint64_t seed, uint64_t features, uint64_t mistakes) {
  Drawer d(seed, features);
  Folder f = d.draw();
  Rng rng(seed ^ 0x6D697374616B65ull);  // the mistake's own draws

  // A misspelling a user makes: a letter doubled, changed or added, within
  // the name's length limit, and no name of the folder.
  auto misspell = [&](const std::string& nm, size_t limit) {
    for (int attempt = 0; attempt < 20; ++attempt) {
      std::string s = nm;
      const int form = rng.below(3);
      const size_t at = static_cast<size_t>(rng.below(static_cast<int>(s.size())));
      if (form == 0 && s.size() < limit && std::isalpha(static_cast<unsigned char>(s[at])))
        s.insert(at, 1, s[at]);
      else if (form == 1 && s.size() < limit)
        s += 'X';
      else if (std::isalpha(static_cast<unsigned char>(s[at])))
        s[at] = s[at] == 'Q' ? 'Z' : 'Q';
      if (s != nm && !f.names.count(s) && s.size() <= limit) return s;
    }
    return nm + "Q";
  };
  auto funcOf = [&](const std::string& nm) -> Func* {
    for (Func& fn : f.funcs)
      if (fn.name == nm) return &fn;
    return nullptr;
  };
  auto appOnline = [&](const std::string& func) {
    for (const StructureEntry& e : f.structure)
      if (e.name == func)
        for (const Appl& a : f.apps)
          if (a.name == e.app) return a.online;
    return false;
  };

  // The SQL rows that a DELETE or REPLACE changes.
  auto changedRows = [&]() {
    std::vector<std::string> rows;
    for (const Record& r : f.records)
      if (r.org == Org::Sql && std::any_of(f.funcs.begin(), f.funcs.end(), [&](const Func& fn) {
            return fn.object == r.name && (fn.option == "DELETE" || fn.option == "REPLACE");
          }))
        rows.push_back(r.name);
    return rows;
  };

  // The files of kind 3 of the batch applications whose first record is
  // indexed or relative (only indexed when `indexedOnly`): a monitor target
  // reaches its files through its services, and kinds 12 and 17 are assigned
  // otherwise. Their index in the file list.
  auto keyedFiles = [&](bool indexedOnly) {
    std::vector<size_t> fit;
    for (size_t i = 0; i < f.files.size(); ++i) {
      const FileDescription& d = f.files[i];
      if (d.kind != 3 || d.name[0] == 'O') continue;
      for (const Record& r : f.records) {
        if (r.file != d.name) continue;
        if (r.org == Org::Indexed || (!indexedOnly && r.org == Org::Relative)) fit.push_back(i);
        break;
      }
    }
    return fit;
  };

  // The candidates of each mistake kind the folder can hold.
  std::vector<uint64_t> kinds;
  std::map<RefKind, std::vector<const Ref*>> refs;
  for (const Ref& r : f.refs) refs[r.kind].push_back(&r);
  std::vector<Func*> objects, maps, groups;
  for (Func& fn : f.funcs) {
    if (fn.group) groups.push_back(&fn);
    if (fn.option == "DISPLAY" || fn.option == "CONVERSE")
      maps.push_back(&fn);
    else if (!fn.object.empty() && fn.option != "SQLEXEC")
      objects.push_back(&fn);
  }
  auto can = [&](uint64_t kind) {
    switch (kind) {
      case kMistakeItemInStatement: return !refs[RefKind::Item].empty();
      case kMistakeRecordInStatement: return !refs[RefKind::Record].empty();
      case kMistakeProcessCall: return !refs[RefKind::Process].empty();
      case kMistakeGroupCall: return !refs[RefKind::Group].empty();
      case kMistakeObjectRecord:
      case kMistakeObjectNoRecord: return !objects.empty();
      case kMistakeObjectMap: return !maps.empty();
      case kMistakeStructureMissing:
      case kMistakeMemberName: return true;
      case kMistakeFileDescription: return std::any_of(f.files.begin(), f.files.end(), describedApart);
      case kMistakePrintFile: return f.print;
      case kMistakeRelativeWithoutCobolType:
        return std::any_of(f.files.begin(), f.files.end(), [](const FileDescription& d) { return d.dynamicRelative; });
      case kMistakeLoneSqlChange: return !changedRows().empty();
      case kMistakeKeyNoItem: return !keyedFiles(true).empty();
      case kMistakeTableNameTooLong:
        return std::any_of(f.apps.begin(), f.apps.end(), [](const Appl& a) { return !a.tables.empty(); });
      case kMistakeMessages: return true;
      default: return false;
    }
  };
  for (uint64_t bit = 1; bit; bit <<= 1)
    if ((mistakes & bit) && !mistakeName(bit).empty() && can(bit)) kinds.push_back(bit);
  Application a;
  if (kinds.empty()) {
    a = toApplication(f, features);
    return a;
  }
  const uint64_t kind = rng.pick(kinds);
  if (kind == kMistakeMessages) {
    // The message table changes the drawn application's files (mistakes.cpp),
    // read as the main draw writes them.
    f.itemFormsSeed = 0;
    a = toApplication(f, features);
    makeSomeMessageMistake(a, seed);
    return a;
  }
  std::string wrong, text;
  bool onBatch = true, onOnline = true;
  auto inStatement = [&](RefKind rk, const char* what, size_t limit) {
    const Ref* r = rng.pick(refs[rk]);
    Func* fn = funcOf(r->func);
    std::vector<std::string>& lines = r->after ? fn->after : fn->before;
    wrong = misspell(r->name, limit);
    // The statement may go on in the lines after its first.
    size_t at = r->line;
    while (at < lines.size() && !replaceWord(lines[at], r->name, wrong)) ++at;
    text = std::string(what) + " " + r->name + " misspelled " + wrong + " in " + fn->name + ": " +
           lines[std::min(at, lines.size() - 1)];
    onBatch = !r->online;
    onOnline = r->online;
  };
  switch (kind) {
    case kMistakeItemInStatement: inStatement(RefKind::Item, "item", 18); break;
    case kMistakeRecordInStatement: inStatement(RefKind::Record, "record", 8); break;
    case kMistakeProcessCall: inStatement(RefKind::Process, "process", 18); break;
    case kMistakeGroupCall: inStatement(RefKind::Group, "statement group", 18); break;
    case kMistakeObjectRecord:
    case kMistakeObjectNoRecord: {
      Func* fn = rng.pick(objects);
      if (kind == kMistakeObjectRecord) {
        wrong = misspell(fn->object, 8);
        text = "process " + fn->name + ": object " + fn->object + " misspelled " + wrong;
      } else {
        // An item of the working storage: a name that is no record.
        for (const Record& r : f.records)
          if (r.org == Org::WorkStor && !r.items.empty()) wrong = r.items.back().name;
        text = "process " + fn->name + ": object " + wrong + " is an item";
      }
      fn->object = wrong;
      onOnline = appOnline(fn->name);
      onBatch = !onOnline;
      break;
    }
    case kMistakeObjectMap: {
      Func* fn = rng.pick(maps);
      wrong = misspell(fn->object, 8);
      text = "process " + fn->name + ": map " + fn->object + " misspelled " + wrong;
      fn->object = wrong;
      onOnline = appOnline(fn->name);
      onBatch = !onOnline;
      break;
    }
    case kMistakeStructureMissing: {
      const size_t at = static_cast<size_t>(rng.range(1, static_cast<int>(f.structure.size())));
      const StructureEntry near = f.structure[at - 1];
      wrong = misspell(near.name, 18);
      f.structure.insert(f.structure.begin() + static_cast<long>(at), {near.app, near.level + 1, wrong});
      text = "structure list of " + near.app + " names " + wrong + ", which is no function";
      break;
    }
    case kMistakeMemberName: {
      // Outside the member-name form: names no file can carry, a digit
      // first, national characters beyond the three names take, a dash.
      static const char* const kBad[] = {"..",   ".",   ".RUN", "RUN..", "..RUN", "R..N", "1ABC",
                                         "9RUN", "A^B", "A~B",  "A.B",   "R-N",   "RUN.1"};
      wrong = kBad[rng.below(static_cast<int>(std::size(kBad)))];
      f.mbrName = wrong;
      text = "mbrName = " + wrong;
      break;
    }
    case kMistakeFileDescription: {
      std::vector<size_t> fit;
      for (size_t i = 0; i < f.files.size(); ++i)
        if (describedApart(f.files[i])) fit.push_back(i);
      const size_t i = rng.pick(fit);
      wrong = f.files[i].name;
      text = "no file description of " + wrong;
      f.files.erase(f.files.begin() + static_cast<long>(i));
      onOnline = wrong[0] == 'O';
      onBatch = !onOnline;
      break;
    }
    case kMistakePrintFile: {
      f.files.erase(std::remove_if(f.files.begin(), f.files.end(),
                                   [](const FileDescription& d) { return d.name == "QYWPRINT"; }),
                    f.files.end());
      wrong = "QYWPRINT";
      text = "no file description of QYWPRINT, a print map displayed";
      onOnline = false;
      onBatch = false;
      for (const Map& m : f.maps)
        if (m.printer) (m.name[0] == 'O' ? onOnline : onBatch) = true;
      break;
    }
    case kMistakeRelativeWithoutCobolType: {
      for (const FileDescription& d : f.files)
        if (d.dynamicRelative && wrong.empty()) wrong = d.name;
      f.cobolType = 0;
      text = "file " + wrong + " is of kind 12 and the control data has no cobolType";
      onOnline = false;
      break;
    }
    case kMistakeLoneSqlChange: {
      // The row is read without any cursor: every process that opens one
      // reads a single row instead, without FOR UPDATE OF or ORDER BY, and
      // the REPLACE names no update process. The generation stops at the
      // changer whose name comes first.
      const std::string row = rng.pick(changedRows());
      for (Func& fn : f.funcs) {
        if (fn.object != row) continue;
        if (fn.option == "UPDATE" || fn.option == "SETUPD" || fn.option == "SETINQ" || fn.option == "INQUIRY") {
          fn.option = "INQUIRY";
          fn.singrow = true;
          fn.sql.erase(std::remove_if(fn.sql.begin(), fn.sql.end(),
                                      [](const SqlClause& c) {
                                        return c.clause == "FORUPDATEOF" || c.clause == "ORDERBY";
                                      }),
                       fn.sql.end());
        }
        fn.updfunc.clear();
        if ((fn.option == "DELETE" || fn.option == "REPLACE") && (wrong.empty() || fn.name < wrong)) wrong = fn.name;
      }
      text = "process " + wrong + " changes SQL row " + row + ", of which no process opens a cursor";
      onOnline = false;
      break;
    }
    case kMistakeKeyNoItem: {
      const FileDescription& d = f.files[rng.pick(keyedFiles(true))];
      for (Record& r : f.records)
        if (r.file == d.name && wrong.empty()) {
          wrong = misspell(r.key, 18);
          text = "record " + r.name + " of file " + d.name + ": KEY " + r.key + " misspelled " + wrong;
          r.key = wrong;
        }
      onOnline = false;
      break;
    }
    case kMistakeTableNameTooLong: {
      // The table use names its table with one letter more than a table
      // name takes; the table itself keeps its name.
      std::vector<Appl*> using_;
      for (Appl& app : f.apps)
        if (!app.tables.empty()) using_.push_back(&app);
      Appl* app = rng.pick(using_);
      std::string& use = app->tables[static_cast<size_t>(rng.below(static_cast<int>(app->tables.size())))];
      wrong = use.substr(0, 7);
      while (wrong.size() < 8) wrong += 'Q';
      text = "application " + app->name + " names table " + use + " as " + wrong;
      use = wrong;
      break;
    }
    default: break;
  }
  a = toApplication(f, features);
  a.mistake = kind;
  a.mistakeName = wrong;
  a.mistakeText = mistakeName(kind) + ": " + text;
  a.mistakeOnBatch = onBatch;
  a.mistakeOnOnline = onOnline;
  expectClassicMistake(a);
  return a;
}

std::vector<std::string> longRecords(const std::string& parts) {
  std::vector<std::string> out;
  size_t line = 1, start = 0;
  while (start < parts.size()) {
    size_t end = parts.find('\n', start);
    if (end == std::string::npos) end = parts.size();
    if (end - start > 71) out.push_back("line " + std::to_string(line));
    start = end + 1;
    ++line;
  }
  return out;
}

}  // namespace testkit::randomapps
