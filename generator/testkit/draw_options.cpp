#include "draw_options.h"

#include "draw_common.h"

#include <algorithm>
#include <set>
#include <sstream>

#include "draw_parts.h"
#include "randomapps.h"

namespace testkit::randomapps {

namespace {

using OptionRng = SplitMix;

bool continues(const std::string& l) { return !l.empty() && l[0] == ' '; }
std::string yesNo(bool y) { return y ? "Y" : "N"; }

// The value of KEY=value in a tag's text ("" when absent).
std::string valueOf(const std::string& head, const std::string& key) { return keywordValue(head, key); }

// Keywords written on continuation lines of 11 blanks, within column 71.
void continuation(std::vector<std::string>& out, const std::vector<std::string>& words) {
  std::string line(10, ' ');
  for (const std::string& w : words) {
    if (line.size() + 1 + w.size() > 71) {
      out.push_back(line);
      line = std::string(10, ' ');
    }
    line += " " + w;
  }
  if (line.size() > 10) out.push_back(line);
}

void statement(std::vector<std::string>& out, const std::string& tag, const std::vector<std::string>& words) {
  std::string line = tag;
  for (const std::string& w : words) {
    if (line.size() + 1 + w.size() > 70) {
      out.push_back(line);
      line = std::string(10, ' ');
    }
    line += " " + w;
  }
  out.push_back(line + ".");
}

// A tag and its keywords with no period, as the drawer writes record items.
void tagLines(std::vector<std::string>& out, const std::string& tag, const std::vector<std::string>& words) {
  statement(out, tag, words);
  out.back().pop_back();
}

// The target-system words of an application's :TARGSYS, each drawn by one
// seed in turn. ANY and VRLM leave the application's system unset.
const char* const kTargetSystems[] = {"BAW",    "ZORVS",   "ZORBMP",  "KROBATCH", "KROTOVA", "QL5TOVA", "YULTOVA",
                                      "JIX",    "QL5",     "YEB",     "KS700",    "KS/700",  "YEBTOVA", "ANY",
                                      "VRLM",   "QL5COBOL"};

// A file of an application for one target system, with a file type that
// system supports (PCBNO only with the queue and PLUD types).
struct FileUse {
  const char* system;
  const char* types;  // FILETYPE words, "" for none
  bool pcb;
};
const FileUse kFileUses[] = {
    {"BAW", "SEQ", false},          {"JIX", "SEQRS", false},        {"ZORVS", "SMSGQ", true},
    {"ZORVS", "MMSGQ", true},       {"ZORBMP", "PLUD", true},       {"ZORBMP", "TOLKRS", false},
    {"KROBATCH", "TOLK", false},    {"KROBATCH", "SEQ", false},     {"KROTOVA", "SPOOL", false},
    {"YULTOVA", "TRANSIENT", false}, {"QL5TOVA", "TEMPMAIN", false}, {"QL5TOVA", "TEMPAUX", false},
    {"QL5", "SEQRS", false},        {"YEB", "SEQ", false},          {"KS700", "TOLK", false},
    {"KS/700", "SEQ", false},       {"YEBTOVA", "TRANSIENT", false}, {"QL5TOVA", "DATABASE", false},
    {"KROBATCH", "FILE", false},    {"BAW", "", false},             {"QL5COBOL", "", false},
    {"YEBTOVA", "TOLK", false},     {"ZORBMP", "SEQRS", false},
};

// The column types of the tables' extra columns, one a seed in turn.
struct ColumnType {
  const char* type;
  int bytes, decimals;
  const char* values[3];  // a row's value, by row
};
const ColumnType kColumnTypes[] = {
    {"NUM", 5, 2, {"123.45", "-1.5", "0"}},
    {"PACK", 4, 1, {"-12.3", "99.9", "0"}},
    {"BIN", 4, 0, {"12345", "-7", "0"}},
    {"NUMC", 4, 0, {"1234", "7", "0"}},
    {"PACF", 3, 0, {"123", "45", "0"}},
    {"HEX", 2, 0, {"'C1C2'", "'00FF'", "'0000'"}},
    {"MIX", 6, 0, {"'MIXED'", "'AB'", "' '"}},
    {"UNICODE", 4, 0, {"'00410042'", "'0041'", "'00'"}},
    {"DBCS", 4, 0, {"''", "''", "''"}},
    {"NUM", 3, 0, {"123", "-45", "0"}},
};

std::string lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

class OptionsPass {
 public:
  OptionsPass(uint64_t seed, uint64_t features)
      : seed_(seed), rng_(seed * 0x2545F4914F6CDD1Dull + 54), genOptions_((features & kGenOptions) != 0),
        tableForms_((features & kTableForms) != 0) {}

  std::string run(const std::string& parts) {
    std::istringstream in(parts);
    for (std::string l; std::getline(in, l);) lines_.push_back(l);
    // The tables first: an application's entries name them.
    for (size_t i = 0; i < lines_.size(); ++i)
      if (startsWith(lines_[i], ":TBLE ")) tables_.push_back(valueOf(head(i), "NAME"));
    std::vector<std::string> out;
    size_t app = 0, table = 0;
    for (size_t i = 0; i < lines_.size();) {
      if (startsWith(lines_[i], ":APPL ")) {
        i = application(i, app++, out);
      } else if (startsWith(lines_[i], ":TBLE ")) {
        i = tablePart(i, table++, out);
      } else {
        out.push_back(lines_[i++]);
      }
    }
    out.insert(out.end(), items_.begin(), items_.end());
    out.insert(out.end(), extra_.begin(), extra_.end());
    std::string text;
    for (const std::string& l : out) text += l + "\n";
    return text;
  }

 private:
  // The text of the tag at line i with its continuation lines.
  std::string head(size_t i) const {
    std::string h = lines_[i];
    for (size_t k = i + 1; k < lines_.size() && continues(lines_[k]); ++k) h += lines_[k];
    return h;
  }
  size_t headEnd(size_t i) const {
    size_t k = i + 1;
    while (k < lines_.size() && continues(lines_[k])) ++k;
    return k;
  }

  // One application part, from its :APPL line; returns the line after it.
  size_t application(size_t at, size_t index, std::vector<std::string>& out) {
    const std::string h = head(at);
    const size_t bodyAt = headEnd(at);
    size_t end = bodyAt;
    while (end < lines_.size() && !startsWith(lines_[end], ":EAPPL")) ++end;
    // A part without its end (a mistake's) is left as it is.
    if (end == lines_.size()) {
      out.insert(out.end(), lines_.begin() + static_cast<long>(at), lines_.end());
      return end;
    }
    const std::string type = valueOf(h, "TYPE");
    const std::string mode = valueOf(h, "EXECMODE");
    const std::string mapGroup = valueOf(h, "MAPGROUP");
    const bool online = type == "MAIN" && mode == "SEGMENTED";
    const uint64_t turn = seed_ + index;
    // The body's entries as written, and the tables the application uses.
    std::vector<std::string> body(lines_.begin() + static_cast<long>(bodyAt), lines_.begin() + static_cast<long>(end));
    std::vector<std::string> used;
    for (size_t k = bodyAt; k < end; ++k)
      if (startsWith(lines_[k], ":TABREC ") && valueOf(head(k), "TYPE") == "TABLE") used.push_back(valueOf(head(k), "NAME"));
    // A batch application's own uses: a table of further column types that
    // no statement reads, and a record the program holds that no process
    // names.
    std::vector<std::string> uses, more;
    // The table comes with the tables of the draw.
    if (!online && tableForms_ && !tables_.empty() && !tableDrawn_) {
      tableDrawn_ = true;
      const std::string name = "XOPT" + std::to_string(index + 1);
      if (extraTable(name, turn)) {
        uses.push_back(":TABREC NAME=" + name + " TYPE=TABLE");
        used.push_back(name);
      }
    }
    if (!online && genOptions_ && (turn % 3) == 0) {
      // A PSB the batch program names (no PCB).
      const std::string name = "XPSB" + std::to_string(index + 1);
      more.push_back("PSB=" + name);
      extra_.push_back(":PSB NAME=" + name + ".");
      extra_.push_back(":EPSB.");
    }
    if (!online && genOptions_ && rng_.chance(60)) {
      const std::string name = "XOPTREC" + std::to_string(index + 1);
      uses.push_back(":TABREC NAME=" + name + " TYPE=RECORD");
      extraRecord(name, index);
    }
    size_t usesAt = body.size();
    for (size_t k = 0; k < body.size(); ++k)
      if (startsWith(body[k], ":CALLPARM ")) {
        usesAt = k;
        break;
      }
    body.insert(body.begin() + static_cast<long>(usesAt), uses.begin(), uses.end());
    if (!genOptions_) {
      (void)more;
      for (size_t k = at; k < bodyAt; ++k) out.push_back(lines_[k]);
      out.insert(out.end(), body.begin(), body.end());
      return end;
    }
    // The head: the execution mode moves into the generation options, where
    // it is given once.
    std::vector<std::string> headLines(lines_.begin() + static_cast<long>(at), lines_.begin() + static_cast<long>(bodyAt));
    std::string genMode = mode;
    const bool modeInOptions = rng_.chance(50);
    if (online) {
      // An online application's keys: the help key is none of the bypass
      // keys, also when PF13 to PF24 stand for PF1 to PF12.
      const bool equate = (turn & 1) != 0;
      more.push_back("PFEQUATE=" + yesNo(equate));
      const int help = rng_.range(1, 12);
      more.push_back("HELPKEY=" + std::to_string(equate ? help + 12 * rng_.below(2) : help));
      std::string keys;
      for (int k = 1, n = 0; k <= 24 && n < 3; ++k) {
        if (k == help || k == help + 12 || !rng_.chance(15)) continue;
        keys += (keys.empty() ? "" : " ") + std::to_string(k);
        ++n;
      }
      if (!keys.empty()) more.push_back("BYPKEY=" + keys);
      if (!mapGroup.empty()) more.push_back("HELPGRP=" + mapGroup);
      // A MAIN application may also run as one segment.
      genMode = (turn & 4) ? "SINGLESEG" : "SEGMENTED";
    }
    more.push_back("IMPLICIT=" + yesNo(((turn >> 1) & 1) != 0));
    if (rng_.chance(60)) more.push_back("COMPT='APPLICATION " + std::to_string(index + 1) + "'");
    for (std::string& l : headLines) {
      const std::string word = "EXECMODE=" + mode;
      const size_t p = l.find(" " + word);
      if (p == std::string::npos) continue;
      if (modeInOptions) {
        l.erase(p, word.size() + 1);
      } else if (genMode != mode) {
        l.replace(p + 1, word.size(), "EXECMODE=" + genMode);
      }
    }
    headLines.erase(std::remove_if(headLines.begin() + 1, headLines.end(),
                                   [](const std::string& l) { return l.find_first_not_of(' ') == std::string::npos; }),
                    headLines.end());
    out.insert(out.end(), headLines.begin(), headLines.end());
    continuation(out, more);
    // The body: the main functions in either form, the table and record
    // uses, the call parameters; then the generation options and the
    // generated tables, the target system, files and host transfer files.
    for (size_t k = 0; k < body.size(); ++k) {
      const std::string& l = body[k];
      if (startsWith(l, ":MAINFUN ") && (turn & 2)) {
        std::string name = valueOf(l, "NAME");
        out.push_back(":MAINPRC NAME=" + name + ".");
        out.push_back(":EMAINPRC.");
        if (k + 1 < body.size() && startsWith(body[k + 1], ":EMAINFUN")) ++k;
        continue;
      }
      out.push_back(l);
    }
    std::vector<std::string> options;
    if (modeInOptions) options.push_back("EXECMODE=" + genMode);
    static const char* const kYesNo[] = {"ANSIGEN", "CLIST", "DDSGEN", "FOLD",     "GENGRP1", "GENGRP2", "PRINT",
                                         "RQ5GEN",  "SQLBLOCK", "SQLGEN", "VALIDLOC", "VALIDSQL"};
    for (size_t k = 0; k < std::size(kYesNo); ++k)
      if (rng_.chance(70)) options.push_back(std::string(kYesNo[k]) + "=" + yesNo(((turn + k) & 1) != 0));
    if (rng_.chance(70)) options.push_back("LINES=" + std::to_string(rng_.chance(20) ? 20 + 979 * rng_.below(2) : rng_.range(21, 998)));
    if (rng_.chance(60)) options.push_back("JOBNAME=JOB" + std::to_string(rng_.range(1, 99999)));
    if (rng_.chance(60)) options.push_back("LINKAGE='LNK" + std::to_string(index + 1) + "'");
    if (rng_.chance(60)) options.push_back("OPTIONS='OPT" + std::to_string(rng_.range(1, 999)) + "'");
    if (rng_.chance(60)) options.push_back("MAPGRP1=MG" + std::to_string(rng_.range(1, 9999)));
    if (rng_.chance(60)) options.push_back("MAPGRP2=MH" + std::to_string(rng_.range(1, 9999)));
    if (rng_.chance(60)) options.push_back("SEGTRAN='T" + std::to_string(rng_.range(100, 999)) + "'");
    if (rng_.chance(60)) options.push_back("RQ5MOD=RQ" + std::to_string(rng_.range(1, 999)));
    if (rng_.chance(60)) options.push_back("SQLMOD=SQ" + std::to_string(rng_.range(1, 999)));
    if (rng_.chance(60)) options.push_back("ANSIMOD=AN" + std::to_string(rng_.range(1, 999)));
    if (rng_.chance(60)) options.push_back("SQLID='ID" + std::to_string(rng_.range(1, 999)) + "'");
    const bool withOptions = !options.empty() || rng_.chance(50);
    if (withOptions) statement(out, ":GENOPTS", options);
    // Generated tables: the tables the application uses, kept after use or
    // not (the program then releases a table after each use).
    for (size_t k = 0; k < used.size(); ++k) {
      // A generated table's name takes 7 characters; a longer use is the
      // application's own mistake, left to show alone.
      if (!rng_.chance(70) || used[k].size() > 7) continue;
      std::vector<std::string> w = {"NAME=" + used[k]};
      if (rng_.chance(80)) w.push_back("TABLEGEN=" + yesNo(((turn + k) & 1) != 0));
      if (rng_.chance(80)) w.push_back("KEEP=" + yesNo(((turn + k + 1) & 1) != 0));
      statement(out, ":GENTABLE", w);
    }
    const std::string system = kTargetSystems[turn % std::size(kTargetSystems)];
    statement(out, ":TARGSYS", {"SYSTEM=" + system});
    // A file entry whose system word sets no system takes the
    // application's; for ANY and VRLM the import drops it with a warning.
    const bool anySystem = system == "ANY" || system == "VRLM";
    const int files = rng_.range(1, 3);
    for (int k = 0; k < files; ++k) {
      const FileUse& f = kFileUses[(turn * 3 + static_cast<uint64_t>(k) + (anySystem ? 1 : 0)) % std::size(kFileUses)];
      if (anySystem && std::string(f.system) == "QL5COBOL") continue;
      std::vector<std::string> w = {"FILENAME=F" + std::to_string(index + 1) + "X" + std::to_string(k + 1),
                                    std::string("SYSTEM=") + f.system};
      if (rng_.chance(60)) w.push_back("SYSNAME='SYS.FILE" + std::to_string(k + 1) + "'");
      if (*f.types) w.push_back(std::string("FILETYPE=") + f.types);
      if (f.pcb && rng_.chance(70)) w.push_back("PCBNO=" + std::to_string(rng_.range(0, 255)));
      statement(out, ":GENFILE", w);
    }
    if (rng_.chance(50)) {
      std::vector<std::string> w;
      if (rng_.chance(70)) w.push_back("HOSTTRAN=HT" + std::to_string(rng_.range(1, 999)));
      if (rng_.chance(70)) w.push_back("ASYNC=" + yesNo((turn & 1) != 0));
      if (rng_.chance(70)) w.push_back("HTFERITM=HTE" + std::to_string(rng_.range(1, 99)));
      if (rng_.chance(70)) w.push_back("HTFWKITM=HTW" + std::to_string(rng_.range(1, 99)));
      statement(out, ":HTFFILE", w);
    }
    return end;
  }

  // One table part, from its :TBLE line; returns the line after it.
  size_t tablePart(size_t at, size_t index, std::vector<std::string>& out) {
    size_t end = at;
    while (end < lines_.size() && !startsWith(lines_[end], ":ETBLE")) ++end;
    if (!tableForms_ || end == lines_.size()) {
      for (size_t k = at; k <= end && k < lines_.size(); ++k) out.push_back(lines_[k]);
      return end + 1;
    }
    const uint64_t turn = seed_ + index;
    const size_t bodyAt = headEnd(at);
    std::vector<std::string> headLines(lines_.begin() + static_cast<long>(at), lines_.begin() + static_cast<long>(bodyAt));
    // The table's type: how an edit uses it; a lookup searches its rows
    // alike.
    static const char* const kTypes[] = {"MATCHVALID", "MATCHINVALID", "RANGEMATCH", "UNSPECIFIED"};
    for (std::string& l : headLines) {
      const size_t p = l.find("TABTYPE=MATCHVALID");
      if (p != std::string::npos) l.replace(p, 18, std::string("TABTYPE=") + kTypes[turn % 4]);
    }
    out.insert(out.end(), headLines.begin(), headLines.end());
    const bool fold = ((turn >> 1) & 1) != 0;
    std::vector<std::string> more = {"FOLD=" + yesNo(fold)};
    if (rng_.chance(60)) more.push_back(std::string("SCOPE=") + (rng_.chance(50) ? "GLOBAL" : "LOCAL"));
    if (rng_.chance(60)) more.push_back(std::string("DEFINED=") + ((turn & 1) ? "SHARED" : "NONSHARED"));
    if (rng_.chance(60)) more.push_back(std::string("USAGE=") + ((turn & 1) ? "NONSHARED" : "SHARED"));
    if (rng_.chance(50)) more.push_back("COMPT='TABLE " + std::to_string(index + 1) + "'");
    continuation(out, more);
    std::vector<std::string> options;
    if (rng_.chance(70)) options.push_back("FOLD=" + yesNo(((turn >> 2) & 1) != 0));
    // A resident table is shared by the programs that use it.
    const bool single = (turn & 1) != 0;
    if (rng_.chance(70)) options.push_back(std::string("TYPEUSE=") + (single ? "SINGLE" : "SHARED"));
    if (rng_.chance(70)) options.push_back("RESIDENT=" + yesNo(!single && ((turn >> 1) & 1) == 0));
    if (rng_.chance(70)) options.push_back("PRINT=" + yesNo((turn & 1) == 0));
    if (rng_.chance(60)) options.push_back("LINES=" + std::to_string(rng_.range(20, 999)));
    if (rng_.chance(60)) options.push_back("JOBNAME=TJ" + std::to_string(rng_.range(1, 999)));
    if (rng_.chance(60)) options.push_back("OPTIONS='TOPT" + std::to_string(rng_.range(1, 99)) + "'");
    if (rng_.chance(60)) options.push_back("LOADLIB=TLIB" + std::to_string(rng_.range(1, 99)));
    if (!options.empty() || rng_.chance(50)) statement(out, ":GENOPTS", options);
    // The rest of the part; a folded table may hold its values in small
    // letters, the table program keeps them in capitals.
    for (size_t k = bodyAt; k < end; ++k) {
      std::string l = lines_[k];
      if (fold && startsWith(l, ":row.")) l = ":row." + lower(l.substr(5));
      out.push_back(l);
    }
    out.push_back(lines_[end]);
    return end + 1;
  }

  // A table of the column types of kColumnTypes (two of them, by seed),
  // keyed by a character code as the lookups' tables are. False when the
  // application cannot list it: a program that lists a table declares its
  // columns, and cobc reads no double-byte picture (PIC G), so a table with a
  // DBCS column is generated on its own.
  bool extraTable(const std::string& name, uint64_t turn) {
    const ColumnType& a = kColumnTypes[turn % std::size(kColumnTypes)];
    const ColumnType& b = kColumnTypes[(turn + 3) % std::size(kColumnTypes)];
    std::vector<std::string>& x = extra_;
    tagLines(x, ":TBLE", {"NAME=" + name, std::string("TABTYPE=") + ((turn & 1) ? "RANGEMATCH" : "MATCHINVALID")});
    auto column = [&](const std::string& tag, const std::string& col, const ColumnType& t, bool define) {
      std::vector<std::string> w = {"NAME=" + col};
      // A shared column takes its definition from the global item of its
      // name, which comes with the table; a column of global scope is one.
      // The code column may be one (a character item, as global items of the
      // draw are).
      const bool shared = define && std::string(t.type) == "CHA" && rng_.chance(50);
      std::vector<std::string> shape = {std::string("TYPE=") + t.type, "BYTES=" + std::to_string(t.bytes)};
      if (t.decimals) shape.push_back("DECIMALS=" + std::to_string(t.decimals));
      if (define) w.push_back("LEVEL=03");
      static const char* const kShared[] = {"USAGE=SHARED", "DEFINED=SHARED", "SCOPE=GLOBAL"};
      static const char* const kOwn[] = {"USAGE=NONSHARED", "DEFINED=NONSHARED", "SCOPE=LOCAL"};
      if (shared) {
        w.push_back(kShared[rng_.below(3)]);
        std::vector<std::string> item = {"NAME=" + col};
        item.insert(item.end(), shape.begin(), shape.end());
        tagLines(items_, ":ITEM", item);
        items_.push_back(":EITEM.");
      } else {
        if (define) w.push_back(kOwn[rng_.below(3)]);
        w.insert(w.end(), shape.begin(), shape.end());
        // EVENSQL belongs to an item of its own definition.
        if (define && rng_.chance(50)) w.push_back("EVENSQL=" + yesNo(rng_.chance(50)));
      }
      tagLines(x, tag, w);
    };
    const ColumnType code = {"CHA", 3, 0, {"'AAA'", "'BBB'", "'CCC'"}};
    const std::string c1 = name + "-CODE", c2 = name + "-A", c3 = name + "-B";
    column(":DEFITEM", c1, code, true);
    column(":DEFITEM", c2, a, true);
    column(":DEFITEM", c3, b, true);
    column(":CONTITEM", c1, code, false);
    column(":CONTITEM", c2, a, false);
    column(":CONTITEM", c3, b, false);
    for (int r = 0; r < 3; ++r)
      x.push_back(std::string(":row.") + code.values[r] + " " + a.values[r] + " " + b.values[r]);
    x.push_back(":ETBLE.");
    return std::string(a.type) != "DBCS" && std::string(b.type) != "DBCS";
  }

  // A working-storage record of two items.
  void extraRecord(const std::string& name, size_t index) {
    const std::string item = "XR" + std::to_string(index + 1);
    extra_.push_back(":RECORD NAME=" + name + " ORG=WORKSTOR");
    tagLines(extra_, ":RECDITEM", {"NAME=" + item + "-A", "LEVEL=03", "USAGE=NONSHARED", "TYPE=CHA", "BYTES=4"});
    tagLines(extra_, ":RECDITEM",
             {"NAME=" + item + "-B", "LEVEL=03", "USAGE=NONSHARED", "TYPE=NUM", "BYTES=5", "DECIMALS=2"});
    extra_.push_back(":ERECORD.");
  }

  uint64_t seed_;
  OptionRng rng_;
  bool genOptions_, tableForms_;
  bool tableDrawn_ = false;  // one table of further column types a folder
  std::vector<std::string> lines_;
  std::vector<std::string> tables_;
  std::vector<std::string> extra_, items_;
};

}  // namespace

std::string drawOptions(const std::string& parts, uint64_t seed, uint64_t features) {
  if (!(features & (kGenOptions | kTableForms))) return parts;
  return OptionsPass(seed, features).run(parts);
}

namespace {

// The tables that each application lists, by application, and every table.
struct TableLists {
  std::vector<std::pair<std::string, std::string>> listed;  // application, table
  std::vector<std::string> all;
};

TableLists tableLists(const std::string& parts) {
  TableLists t;
  std::istringstream in(parts);
  std::string current;
  for (std::string l; std::getline(in, l);) {
    if (startsWith(l, ":APPL ") || startsWith(l, ":PROGRAM ")) current = valueOf(l, "NAME");
    if (startsWith(l, ":EAPPL") || startsWith(l, ":EPROGRAM")) current.clear();
    if (startsWith(l, ":TBLE ")) t.all.push_back(valueOf(l, "NAME"));
    if (!current.empty() && startsWith(l, ":TABREC ") && valueOf(l, "TYPE") == "TABLE")
      t.listed.emplace_back(current, valueOf(l, "NAME"));
  }
  return t;
}

void once(std::vector<std::string>& v, const std::string& name) {
  if (!name.empty() && std::find(v.begin(), v.end(), name) == v.end()) v.push_back(name);
}

// The head of the application `name` in the older form (":PROGRAM ...",
// ended by its period) takes FIRSTMAP=`map` on a line of its own.
void addFirstMap(std::vector<std::string>& lines, const std::string& name, const std::string& map) {
  for (size_t i = 0; i < lines.size(); ++i) {
    if (!startsWith(lines[i], ":PROGRAM ") || valueOf(lines[i], "NAME") != name) continue;
    size_t last = i;
    while (last + 1 < lines.size() && continues(lines[last + 1])) ++last;
    std::string& end = lines[last];
    if (end.empty() || end.back() != '.') return;
    end.pop_back();
    lines.insert(lines.begin() + static_cast<long>(last + 1), std::string(11, ' ') + "FIRSTMAP=" + map + ".");
    return;
  }
}

// An online called application (TYPE=CALLED) whose parameter is a terminal
// map of the online application's map group; its process moves a blank into
// the map's first variable field. Where the seed's applications stand in the
// older form, so does it, and the online application starts with that map
// (FIRSTMAP): the map's input is received before its main process runs.
void addCalledOnline(Application& a, uint64_t seed, bool older) {
  if (a.onlineApplications.empty() || a.onlineMapGroups.empty()) return;
  const std::string group = a.onlineMapGroups.front();
  std::istringstream in(a.parts);
  std::string map, field, workstor;
  std::vector<std::string> lines;
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  // The first display map of the group whose fields name no edit routine:
  // a called program never converses its map, so an edit routine would be
  // a section no run reaches. The program takes the whole group, so a
  // process named as the edit routine of any map of it would be one too.
  std::set<std::string> processes, groupRoutines;
  std::string candidate, candidateField;
  bool inMap = false, edited = false, inGroup = false;
  for (size_t i = 0; i < lines.size(); ++i) {
    std::string h = lines[i];
    for (size_t k = i + 1; k < lines.size() && continues(lines[k]); ++k) h += lines[k];
    if (startsWith(h, ":FUNC ") || startsWith(h, ":PROCESS ")) processes.insert(valueOf(h, "NAME"));
    if (startsWith(h, ":MAP ")) inGroup = valueOf(h, "GRPNAME") == group;
    if (inGroup && h.find("EDITRTN=") != std::string::npos) groupRoutines.insert(valueOf(h, "EDITRTN"));
    if (startsWith(h, ":EMAP")) inGroup = false;
    if ((startsWith(h, ":APPL ") || startsWith(h, ":PROGRAM ")) && valueOf(h, "NAME") == a.onlineApplications.front())
      workstor = valueOf(h, "WORKSTOR");
    if (startsWith(h, ":MAP ")) {
      inMap = map.empty() && valueOf(h, "GRPNAME") == group && h.find("DEVICES=DSP") != std::string::npos;
      candidate = inMap ? valueOf(h, "MAPNAME") : "";
      candidateField.clear();
      edited = false;
    }
    if (inMap && candidateField.empty() && startsWith(h, ":VFIELD ")) candidateField = valueOf(h, "NAME");
    if (inMap && h.find("EDITRTN=") != std::string::npos) edited = true;
    if (startsWith(h, ":EMAP") && inMap) {
      if (!edited) {
        map = candidate;
        field = candidateField;
      }
      inMap = false;
    }
  }
  if (map.empty()) return;
  for (const std::string& r : groupRoutines)
    if (processes.count(r)) return;
  const std::string app = "XCALLO", main = "XC-MAIN";
  std::string part = ":APPL NAME=" + app + " TYPE=CALLED EXECMODE=NONSEGMENTED\n           MAPGROUP=" + group +
                     (workstor.empty() ? "" : " WORKSTOR=" + workstor) + "\n:MAINFUN NAME=" + main +
                     ".\n:EMAINFUN.\n:CALLPARM NAME=" + map + " TYPE=MAP\n:EAPPL.\n";
  part += ":FUNC NAME=" + main + " OPTION=EXECUTE\n";
  if (!field.empty()) part += ":BEFORE.\nMOVE ' ' TO " + field + ";\n:EBEFORE.\n";
  part += ":EFUNC.\n";
  if (older) {
    // The older-forms pass decides the form by the seed alone: the called
    // application takes the form of the seed's other applications.
    const std::string converted = olderForms(part, seed, kOlderForms);
    if (converted != part) {
      part = converted;
      addFirstMap(lines, a.onlineApplications.front(), map);
      a.parts.clear();
      for (const std::string& l : lines) a.parts += l + "\n";
    }
  }
  a.parts += part;
  a.structure += app + " 1 Function " + main + "\n";
  a.onlineApplications.push_back(app);
}

}  // namespace

void addOptionForms(Application& a, uint64_t seed, uint64_t features) {
  const TableLists t = tableLists(a.parts);
  auto online = [&](const std::string& app) {
    return std::find(a.onlineApplications.begin(), a.onlineApplications.end(), app) != a.onlineApplications.end();
  };
  for (const auto& [app, table] : t.listed) once(online(app) ? a.onlineTables : a.batchTables, table);
  for (const std::string& table : t.all) {
    const bool listed = std::any_of(t.listed.begin(), t.listed.end(), [&](const auto& e) { return e.second == table; });
    if (!listed) once(a.batchTables, table);
  }
  // One seed in four: each is one more program to generate.
  if ((features & kGenOptions) && seed % 4 == 1) addCalledOnline(a, seed, (features & kOlderForms) != 0);
}

}  // namespace testkit::randomapps
