#include "draw_statements.h"

#include "draw_common.h"

#include <iterator>

namespace testkit::randomapps {

namespace {

using FormsRng = SplitMix;

// The systems QYWSYS is tested for; SCO, SOLARIS and SOLATOVA are no
// condition of the program.
const char* const kSystems[] = {"YEB",    "YEBTOVA", "HP",       "ZORBMP",  "ZORVS",  "KMX",     "KROBATCH",
                                "KROTOVA", "NTTOVA", "QL5",      "QL5TOVA", "QL5GUI", "KS700",   "BAW",
                                "JWJIX",  "JWBATCH", "YULBATCH", "YULTOVA", "WINGUI", "WINNT"};
const char* const kIoStates[] = {"ERR", "EOF", "NRF", "LOK", "DED", "DUP", "UNQ", "HRD", "FNF", "FMT", "FNA", "FUL"};
const char* const kSpecials[] = {"QYWRTN", "QYWCLOS", "QYWFLO"};
// The CALL options alone, in pairs and all three, in every order.
const char* const kCallOptions[] = {"NOMAPS",
                                    "REPLY",
                                    "NONTVL",
                                    "NOMAPS, REPLY",
                                    "NOMAPS NONTVL",
                                    "REPLY, NOMAPS",
                                    "REPLY NONTVL",
                                    "NONTVL, NOMAPS",
                                    "NONTVL REPLY",
                                    "NOMAPS, REPLY, NONTVL",
                                    "NOMAPS NONTVL REPLY",
                                    "REPLY, NOMAPS NONTVL",
                                    "REPLY NONTVL, NOMAPS",
                                    "NONTVL, NOMAPS, REPLY",
                                    "NONTVL REPLY NOMAPS"};
// SET of a map: PAGE, ALARM and CLEAR or EMPTY alone and together, in
// every order.
const char* const kMapOptions[] = {"PAGE",         "ALARM",          "CLEAR",           "PAGE, ALARM",
                                   "PAGE EMPTY",   "ALARM, PAGE",    "ALARM CLEAR",     "EMPTY, PAGE",
                                   "CLEAR ALARM",  "PAGE, ALARM, EMPTY", "PAGE CLEAR ALARM", "ALARM, PAGE, CLEAR",
                                   "ALARM EMPTY PAGE", "CLEAR, PAGE, ALARM", "EMPTY ALARM, PAGE", "PAGE, ALARM CLEAR",
                                   "ALARM, EMPTY"};
const char* const kItemOptions[] = {"CURSOR", "NORMAL", "DEFINED", "FULL",   "MODIFIED", "BRIGHT", "DARK",
                                    "PROTECT", "AUTOSKIP", "MONO", "BLUE",   "RED",      "PINK",   "GREEN",
                                    "TURQ",   "YELLOW", "WHITE",  "NOHILITE", "BLINK",  "RVIDEO", "USCORE"};
// The aid keys TEST QYWAID names.
std::string aidValue(int k) {
  static const char* const kOthers[] = {"PA", "PA1", "PA2", "PA3", "PF", "ENTER", "BYPASS"};
  return k < 24 ? "PF" + std::to_string(k + 1) : std::string(kOthers[k - 24]);
}
constexpr int kAidValues = 31;

// A returned type with the bytes it is drawn with.
struct Shape {
  const char* type;
  int bytes, decimals;
};
const Shape kReturnShapes[] = {{"BIN", 4, 0},  {"DBCS", 4, 0}, {"HEX", 4, 0},  {"MIX", 6, 0},
                               {"NUMC", 5, 0}, {"PACF", 5, 1}, {"PACK", 7, 2}, {"UNICODE", 4, 0}};

// The file kinds each organisation is drawn with, in turn.
const std::vector<int> kSerialKinds = {10, 1, 3, 12, 13, 14, 15, 16, 17};
const std::vector<int> kIndexedKinds = {3};
const std::vector<int> kRelativeKinds = {3};
// The kind of the serial files a run's SETINQ, SETUPD and CLOSE work on.
const std::vector<int> kRunSetKinds = {10};

// The other kinds each organisation is drawn with, in turn. Left out, as
// the exclusions of the coverage table say: kinds 8 and 9 (message queues,
// which only targets 1 and 2 reach), indexed files of kind 10 and relative
// files of kinds 10, 13 and 14 (sequential files; 14 becomes 13 on target 7).
// The temporary-storage queues (kinds 15 and 16) find an indexed record by
// its key as an item number, so their indexed records get a binary key.
const std::vector<int> kMoreSerialKinds = {1, 3, 12, 14, 15, 16, 17};
const std::vector<int> kMoreIndexedKinds = {1, 12, 13, 14, 15, 16};
const std::vector<int> kMoreRelativeKinds = {1, 15, 16, 17};
// The other serial kinds a run's files take (CompileOnlyForms off).
const std::vector<int> kRunSerialKinds = {3, 17};

std::string storageItem(const std::string& name, const std::string& type, int bytes, int decimals) {
  return ":STORAGE NAME=" + name + "\n           STORTYPE=ITEM\n           USAGE=NONSHARED\n           TYPE=" + type +
         "\n           BYTES=" + pad(bytes, 5) + "      DECIMALS=" + pad(decimals, 2) + "\n";
}

// Index `j` of `count` drawn by `seed` from a list of `n`: the CI seeds, one
// after the other, run through the whole list.
int cycle(uint64_t seed, int count, int j, int n) { return static_cast<int>((seed * static_cast<uint64_t>(count) + static_cast<uint64_t>(j)) % static_cast<uint64_t>(n)); }

}  // namespace

FormsDrawn drawStatementForms(uint64_t seed, int slot, const FormsScope& scope,
                              const std::function<std::string(const std::string&)>& name) {
  FormsDrawn out;
  if (!scope.statements && !scope.returns) return out;
  FormsRng rng(seed * 0x2545F4914F6CDD1Dull + 0x53544D54ull + static_cast<uint64_t>(slot));
  // The seed of the cycles: each application of a seed starts elsewhere.
  const uint64_t s = seed + static_cast<uint64_t>(slot) * 7;
  const std::string p = scope.prefix;
  out.process = name(p + "-XS");
  const std::string n1 = name(p + "-XN1"), n2 = name(p + "-XN2"), b1 = name(p + "-XB1"), c1 = name(p + "-XC1");
  std::string storage = storageItem(n1, "NUM", 9, 2) + storageItem(n2, "NUM", 5, 0) + storageItem(b1, "BIN", 4, 0) +
                        storageItem(c1, "CHA", 10, 0);
  std::vector<std::string> lines;
  std::string parts;
  auto holds = [&](const std::string& org) {
    return org == "SERIAL" ? scope.serial : org == "INDEXED" ? scope.indexed : scope.relative;
  };

  // What the process computes, written out: its storage, element by
  // element, and the lookups' target, after the arithmetic and again after
  // the tests, each time as a record of the observation file tagged with the
  // process's name and the stage. The record and its ADD process are the
  // process's own.
  std::string observeRecord, observeTag, observeAdd;
  std::vector<std::pair<std::string, std::string>> observed;  // the item written, its item in the record
  std::string observeItems;
  auto observeItem = [&](const std::string& source, const std::string& type, int bytes, int decimals) {
    const std::string into = name(observeRecord + "-V" + std::to_string(observed.size() + 1));
    observed.push_back({source, into});
    observeItems += ":RECDITEM NAME=" + into + " LEVEL=03 USAGE=NONSHARED\n           TYPE=" + type + " BYTES=" +
                    std::to_string(bytes) + (decimals > 0 ? " DECIMALS=" + std::to_string(decimals) : "") + "\n";
  };
  auto writeObserved = [&](int stage) {
    if (observeRecord.empty()) return;
    lines.push_back("MOVE '" + out.process + " " + std::to_string(stage) + "' TO " + observeTag + ";");
    for (const auto& [source, into] : observed) lines.push_back("MOVE " + source + " TO " + into + ";");
    lines.push_back(observeAdd + "();");
  };

  if (scope.statements) {
    // A working-storage record of arrays, the process's own.
    const std::string arrays = name(p + "XAR"), e = name(p + "-XE"), k = name(p + "-XK");
    if (!scope.observeFile.empty()) {
      observeRecord = name(p + "XOBS");
      observeTag = name(observeRecord + "-TAG");
      observeAdd = name(p + "-XOBS-ADD");
      observeItem(n1, "NUM", 9, 2);
      observeItem(n2, "NUM", 5, 0);
      observeItem(b1, "BIN", 4, 0);
      observeItem(c1, "CHA", 10, 0);
      for (int j = 1; j <= 5; ++j) observeItem(e + "[" + std::to_string(j) + "]", "NUM", 3, 0);
      for (int j = 1; j <= 3; ++j) observeItem(k + "[" + std::to_string(j) + "]", "CHA", 4, 0);
      if (!scope.tables.empty()) observeItem(scope.tables.front().target, "CHA", scope.tables.front().targetBytes, 0);
    }
    parts += ":RECORD NAME=" + arrays + " ORG=WORKSTOR\n";
    parts += ":RECDITEM NAME=" + e + " LEVEL=03 USAGE=NONSHARED TYPE=NUM BYTES=3\n           OCCURS=5\n";
    parts += ":RECDITEM NAME=" + k + " LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=4\n           OCCURS=3\n";
    parts += ":ERECORD.\n";
    storage += ":STORAGE NAME=" + arrays + "\n           STORTYPE=RECORD\n";

    lines.push_back(b1 + " = 2;");
    lines.push_back(n2 + " = 7;");
    if (!scope.compileOnly) {
      // A run reads only storage a statement has set.
      lines.push_back(c1 + " = 'XS';");
      lines.push_back("MOVEA 0 TO " + e + ";");
      lines.push_back("MOVEA 'K' TO " + k + ";");
    }
    // Division and signs inside expressions, each value kept in the
    // observation record as it is computed. The rounded divisions have a
    // digit to round past the target's decimals (7 / 6 is 1.1666...), of
    // either sign.
    std::vector<std::string> computed = {n2 + " / 3 + " + b1, n2 + " * +(" + b1 + " + 2)", n2 + " * -" + b1,
                                         n2 + " + -4 (R"};
    if (!observeRecord.empty()) computed.insert(computed.end(), {n2 + " / 6 (R", "-" + n2 + " / 6 (R", n2 + " / 6"});
    for (const std::string& expression : computed) {
      lines.push_back(n1 + " = " + expression + ";");
      if (observeRecord.empty()) continue;
      const std::string kept = name(observeRecord + "-C" + std::to_string(lines.size()));
      observeItems += ":RECDITEM NAME=" + kept + " LEVEL=03 USAGE=NONSHARED\n           TYPE=NUM BYTES=9 DECIMALS=2\n";
      lines.push_back("MOVE " + n1 + " TO " + kept + ";");
    }
    // MOVEA in its four forms, with a count of an item or a number.
    for (int j = 0; j < 2; ++j) {
      const int form = cycle(s, 2, j, 4);
      const std::string count = rng.chance(50) ? b1 : "2";
      switch (form) {
        case 0: lines.push_back("MOVEA " + n2 + " TO " + arrays + "." + e + " FOR " + count + ";"); break;
        case 1: lines.push_back("MOVEA 'AB' " + k + " FOR " + count + ";"); break;
        case 2: lines.push_back("MOVEA 0 TO " + e + ";"); break;
        default: lines.push_back("MOVEA " + c1 + " " + k + ";"); break;
      }
    }
    // The values a field with a fill character shows: negative, zero,
    // positive and as wide as the field.
    if (!scope.filledField.empty()) {
      const int whole = scope.filledBytes - scope.filledDecimals;
      std::string wide = std::string(static_cast<size_t>(whole), '9');
      if (scope.filledDecimals > 0) wide += "." + std::string(static_cast<size_t>(scope.filledDecimals), '9');
      for (const std::string& v : {std::string("-1"), std::string("0"), std::string("1"), wide}) {
        lines.push_back(scope.filledField + " = " + v + ";");
        if (!scope.filledDisplay.empty()) lines.push_back(scope.filledDisplay + "();");
      }
    }
    // A subscript that is an item.
    lines.push_back(n2 + " = " + e + "[" + b1 + "];");
    // A FIND or TEST below may leave the process: what it computed so far
    // is written out first.
    writeObserved(1);
    // Lookups with the table's column named.
    if (!scope.tables.empty()) {
      const FormsScope::TableUse& t = scope.tables.front();
      const std::string procs[] = {kSpecials[0], ", " + std::string(kSpecials[0])};
      lines.push_back("FIND " + t.operand + " " + t.table + "." + t.code + " " + procs[s % 2] + ";");
      lines.push_back("RETR " + t.operand + " " + t.table + "." + t.code + " " + t.target + " " + t.text + ";");
      lines.push_back("RETR " + t.operand + " " + t.table + " " + t.target + ";");
    }
    // The I/O states of a file record, in an IF and in a TEST.
    if (!scope.fileRecords.empty()) {
      for (int j = 0; j < 3; ++j) {
        const std::string& r = scope.fileRecords[static_cast<size_t>(rng.below(static_cast<int>(scope.fileRecords.size())))];
        const std::string state = kIoStates[cycle(s, 3, j, static_cast<int>(std::size(kIoStates)))];
        if (j < 2) {
          lines.push_back("IF " + r + (rng.chance(50) ? " IS " : " NOT ") + state + ";");
          lines.push_back("  " + n2 + " = 1;");
          lines.push_back("END;");
        } else {
          lines.push_back("TEST " + r + " " + state + " " + kSpecials[0] + ";");
        }
      }
    }
    // The systems.
    for (int j = 0; j < 3; ++j) {
      lines.push_back("IF QYWSYS " + std::string(rng.chance(60) ? "IS " : "NOT ") +
                      kSystems[cycle(s, 3, j, static_cast<int>(std::size(kSystems)))] + ";");
      lines.push_back("  " + n2 + " = " + std::to_string(j + 3) + ";");
      lines.push_back("END;");
    }
    // A special function as a statement of its own.
    lines.push_back("IF " + n2 + " > 9999;");
    lines.push_back("  " + std::string(kSpecials[s % 3]) + ";");
    lines.push_back("END;");
    // CALL with its options, passing a character literal; a number literal
    // goes only to a program named by a special word.
    if (scope.compileOnly) {
      const std::string ext = "XEXT" + std::to_string(slot + 1);
      out.callLinks.push_back(ext);
      lines.push_back("CALL " + ext + " " + n2 + ", 'AB' (" +
                      kCallOptions[cycle(s, 1, 0, static_cast<int>(std::size(kCallOptions)))] + ";");
      lines.push_back("CALL QYWSQRT " + n1 + ", 12;");
    }

    if (scope.online && !scope.terminalMaps.empty()) {
      const FormsScope::MapUse& m = scope.terminalMaps[static_cast<size_t>(s % scope.terminalMaps.size())];
      for (int j = 0; j < 3; ++j) lines.push_back("TEST QYWAID " + aidValue(cycle(s, 3, j, kAidValues)) + " " + kSpecials[0] + ";");
      for (int j = 0; j < 2; ++j)
        lines.push_back("SET " + m.map + " " + kMapOptions[cycle(s, 2, j, static_cast<int>(std::size(kMapOptions)))] + ";");
      if (!m.fields.empty()) {
        const std::string f = m.map + "." + m.fields[static_cast<size_t>(rng.below(static_cast<int>(m.fields.size())))];
        for (int j = 0; j < 2; ++j)
          lines.push_back("SET " + f + " " + kItemOptions[cycle(s, 2, j, static_cast<int>(std::size(kItemOptions)))] + ";");
        static const char* const kTests[] = {"MODIFIED", "3", "+3", "-3"};
        lines.push_back("TEST " + f + " " + kTests[s % 4] + " " + kSpecials[0] + ";");
        for (const char* word : {"DATA", "MODIFIED", "NULLS"}) {
          lines.push_back("IF " + f + (rng.chance(60) ? " IS " : " NOT ") + word + ";");
          lines.push_back("  " + n2 + " = 8;");
          lines.push_back("END;");
        }
      }
      // A transfer that shows a map.
      static const int kMapTransfers = 5;
      const std::string& r = scope.workstor;
      const std::string forms[kMapTransfers] = {"XFER XNEXT " + r + ", " + m.map + " (NONTVL;",
                                                "XFER XNEXT , " + m.map + " (NONTVL;",
                                                "XFER XNEXT " + r + " " + m.map + ";",
                                                "XFER XNEXT , " + m.map + ";",
                                                "XFER ' ' , " + m.map + ";"};
      lines.push_back("IF " + n2 + " > 99998;");
      lines.push_back("  " + forms[s % kMapTransfers]);
      lines.push_back("END;");
    }
    // A transfer to another program, last.
    const std::string& r = scope.workstor;
    const std::string transfers[] = {"XFER XNEXT " + r + " (NONTVL;", "XFER XNEXT (NONTVL;", "XFER XNEXT " + r + ";",
                                     "XFER XNEXT;", "DXFR XNEXT " + r + " (NONTVL;", "DXFR XNEXT;"};
    lines.push_back("IF " + n2 + " > 99999;");
    lines.push_back("  " + transfers[cycle(s, 1, 0, static_cast<int>(std::size(transfers)))]);
    lines.push_back("END;");
    // Before the files, whose requests may end the run.
    writeObserved(2);
    if (!observeRecord.empty()) {
      parts += ":RECORD NAME=" + observeRecord + " ORG=SERIAL FILENAME=" + scope.observeFile + "\n";
      parts += ":RECDITEM NAME=" + observeTag + " LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=18\n";
      parts += observeItems + ":ERECORD.\n";
      parts += ":FUNC NAME=" + observeAdd + " OPTION=ADD OBJECT=" + observeRecord + "\n:EFUNC.\n";
      out.invoked.push_back(observeAdd);
    }
    if (!scope.filledDisplay.empty() && !scope.filledField.empty()) out.invoked.push_back(scope.filledDisplay);
  }

  if (scope.statements) {
    // Records of each file organisation with the options that set a
    // position first (SETINQ, SETUPD), and closed.
    struct FileForm {
      const char* org;
      const char* stem;
      std::vector<const char*> options;
      const std::vector<int>& kinds;
    };
    const FileForm forms[] = {{"SERIAL", "S", {"SETINQ", "SETUPD", "CLOSE"}, kSerialKinds},
                              {"INDEXED", "I", {"SETINQ", "SETUPD", "CLOSE"}, kIndexedKinds},
                              {"RELATIVE", "R", {"SETINQ", "SETUPD", "CLOSE"}, kRelativeKinds}};
    for (const FileForm& f : forms) {
      if (!holds(f.org)) continue;
      const std::string rec = name(p + "X" + f.stem + "REC"), file = name(p + "X" + f.stem + "F");
      const std::string key = name(rec + "-K"), data = name(rec + "-D");
      // A run's serial file is a sequential one: the queue kinds write
      // nothing a run can read on the batch targets.
      const std::vector<int>& kinds = scope.compileOnly || std::string(f.org) != "SERIAL" ? f.kinds : kRunSetKinds;
      out.files.push_back({file, kinds[static_cast<size_t>(cycle(s, 1, 0, static_cast<int>(kinds.size())))]});
      parts += ":RECORD NAME=" + rec + " ORG=" + f.org + " FILENAME=" + file;
      if (std::string(f.org) != "SERIAL") parts += "\n           KEY=" + key;
      parts += "\n";
      if (std::string(f.org) == "INDEXED")
        parts += ":RECDITEM NAME=" + key + " LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=6\n";
      else if (std::string(f.org) == "RELATIVE")
        parts += ":RECDITEM NAME=" + key + " LEVEL=03 USAGE=NONSHARED TYPE=BIN BYTES=4\n";
      parts += ":RECDITEM NAME=" + data + " LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=8\n:ERECORD.\n";
      for (const char* option : f.options) {
        const std::string fn = name(p + "-X" + f.stem + std::string(option).substr(0, 3));
        parts += ":FUNC NAME=" + fn + " OPTION=" + option + " OBJECT=" + rec + (scope.errorRoutines ? "\n           ERRRTN=QYWRTN" : "") + "\n:EFUNC.\n";
        out.invoked.push_back(fn);
        lines.push_back(fn + "();");
      }
    }
  }

  if (scope.statements) {
    // Records of each organisation in files of the other kinds the control
    // data gives, read and written; the seeds take the kinds in turn.
    struct KindForm {
      const char* org;
      const char* stem;
      std::vector<const char*> options;
      const std::vector<int>& kinds;
    };
    const KindForm forms[] = {{"SERIAL", "S", {"SCAN", "ADD"}, kMoreSerialKinds},
                              {"INDEXED", "I", {"INQUIRY", "ADD"}, kMoreIndexedKinds},
                              {"RELATIVE", "R", {"INQUIRY", "ADD"}, kMoreRelativeKinds}};
    for (const KindForm& f : forms) {
      if (!holds(f.org)) continue;
      if (!scope.compileOnly && std::string(f.org) != "SERIAL") continue;
      const std::string rec = name(p + "Y" + f.stem + "REC"), file = name(p + "Y" + f.stem + "F");
      const std::string key = name(rec + "-K"), data = name(rec + "-D");
      const std::vector<int>& kinds = scope.compileOnly ? f.kinds : kRunSerialKinds;
      const int kind = kinds[static_cast<size_t>(cycle(s, 1, 0, static_cast<int>(kinds.size())))];
      out.files.push_back({file, kind});
      parts += ":RECORD NAME=" + rec + " ORG=" + f.org + " FILENAME=" + file;
      if (std::string(f.org) != "SERIAL") parts += "\n           KEY=" + key;
      parts += "\n";
      if (std::string(f.org) == "INDEXED" && (kind == 15 || kind == 16))
        parts += ":RECDITEM NAME=" + key + " LEVEL=03 USAGE=NONSHARED TYPE=BIN BYTES=4\n";
      else if (std::string(f.org) == "INDEXED")
        parts += ":RECDITEM NAME=" + key + " LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=6\n";
      else if (std::string(f.org) == "RELATIVE")
        parts += ":RECDITEM NAME=" + key + " LEVEL=03 USAGE=NONSHARED TYPE=BIN BYTES=4\n";
      parts += ":RECDITEM NAME=" + data + " LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=8\n:ERECORD.\n";
      for (const char* option : f.options) {
        const std::string fn = name(p + "-Y" + f.stem + std::string(option).substr(0, 3));
        parts += ":FUNC NAME=" + fn + " OPTION=" + option + " OBJECT=" + rec + (scope.errorRoutines ? "\n           ERRRTN=QYWRTN" : "") + "\n:EFUNC.\n";
        out.invoked.push_back(fn);
        lines.push_back(fn + "();");
      }
    }
  }

  if (scope.statements && !scope.sqlRows.empty()) {
    // The cursor of a row read backwards and closed.
    const std::string& row = scope.sqlRows.front();
    for (const char* option : {"SCANBACK", "CLOSE"}) {
      const std::string fn = name(p + "-XQ" + std::string(option).substr(0, 3));
      parts += ":FUNC NAME=" + fn + " OPTION=" + option + " OBJECT=" + row + (scope.errorRoutines ? "\n           ERRRTN=QYWRTN" : "") + "\n:EFUNC.\n";
      out.invoked.push_back(fn);
      lines.push_back(fn + "();");
    }
  }

  if (scope.returns && scope.compileOnly) {
    // A function returning a type of its own, its value assigned.
    const Shape& shape = kReturnShapes[cycle(s, 1, 0, static_cast<int>(std::size(kReturnShapes)))];
    const std::string fn = name(p + "-XR"), value = name(fn + "-V"), into = name(p + "-XV");
    out.invoked.push_back(fn);
    storage += storageItem(into, shape.type, shape.bytes, shape.decimals);
    parts += ":FUNC NAME=" + fn + " OPTION=EXECUTE\n";
    parts += storageItem(value, shape.type, shape.bytes, shape.decimals);
    parts += std::string(":RETURN    TYPE=") + shape.type + "\n           BYTES=" + pad(shape.bytes, 5) +
             "      DECIMALS=" + pad(shape.decimals, 2) + "\n";
    parts += ":BEFORE.\nQYWRTN(" + value + ");\n:EBEFORE.\n:EFUNC.\n";
    lines.insert(lines.begin(), into + " = " + fn + "();");
  }

  std::string process = ":FUNC NAME=" + out.process + " OPTION=EXECUTE\n" + storage + ":BEFORE.\n";
  for (const std::string& l : lines) process += l + "\n";
  process += ":EBEFORE.\n:EFUNC.\n";
  out.parts = parts + process;
  return out;
}

}  // namespace testkit::randomapps
