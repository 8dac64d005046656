#include "draw_parts.h"

#include "draw_common.h"

#include <algorithm>
#include <map>
#include <sstream>
#include <vector>

#include "randomapps.h"

namespace testkit::randomapps {

namespace {

// The constants that make each pass's draws its own.
constexpr uint64_t kModelSalt = 0x6D6F64656C626C6Bull;
constexpr uint64_t kControlSalt = 0x636F6E74726F6C73ull;
constexpr uint64_t kFormsSalt = 0x70726F63666F726Dull;
constexpr uint64_t kOlderSalt = 0x6F6C646572666F72ull;

using Draws = SplitMix;


// The value of KEYWORD= in the head that starts at `i`, "" when none.
std::string keyword(const Lines& lines, size_t i, const std::string& name) {
  std::string head;
  for (size_t k = i; k < headEnd(lines, i); ++k) head += " " + lines[k] + " ";
  const size_t at = head.find(" " + name + "=");
  if (at == std::string::npos) return "";
  const size_t from = at + name.size() + 2;
  size_t to = head.find(' ', from);
  std::string v = head.substr(from, to - from);
  if (!v.empty() && v.back() == '.') v.pop_back();
  return v;
}

const std::string kContinued(11, ' ');

// Adds `words` to the head that starts at `i`, on lines of their own, before
// the period that ends it (where the head has one).
void extendHead(Lines& lines, size_t i, const std::vector<std::string>& words) {
  const size_t end = headEnd(lines, i);
  std::string& last = lines[end - 1];
  const bool period = !last.empty() && last.back() == '.';
  if (period) last.pop_back();
  Lines add;
  std::string line = kContinued.substr(1);
  for (const std::string& w : words) {
    if (line.size() + 1 + w.size() > 71) {
      add.push_back(line);
      line = kContinued.substr(1);
    }
    line += " " + w;
  }
  if (period) line += ".";
  add.push_back(line);
  lines.insert(lines.begin() + static_cast<long>(end), add.begin(), add.end());
}

// Writes the head that starts at `i` again on lines of at most 71 columns
// (a longer tag made its first line too long). Quoted values keep their
// blanks.
void rewrap(Lines& lines, size_t i) {
  const size_t end = headEnd(lines, i);
  std::vector<std::string> words;
  for (size_t k = i; k < end; ++k) {
    const std::string& l = lines[k];
    std::string w;
    bool quoted = false;
    for (char c : l) {
      if (c == '\'') quoted = !quoted;
      if (c == ' ' && !quoted) {
        if (!w.empty()) words.push_back(w);
        w.clear();
      } else {
        w += c;
      }
    }
    if (!w.empty()) words.push_back(w);
  }
  Lines head;
  std::string line = words.empty() ? "" : words[0];
  for (size_t k = 1; k < words.size(); ++k) {
    if (line.size() + 1 + words[k].size() > 71) {
      head.push_back(line);
      line = kContinued.substr(1);
    }
    line += " " + words[k];
  }
  head.push_back(line);
  lines.erase(lines.begin() + static_cast<long>(i), lines.begin() + static_cast<long>(end));
  lines.insert(lines.begin() + static_cast<long>(i), head.begin(), head.end());
}

// ----- model blocks -----

// The part kinds that end in a model block, by their end tags.
const char* const kModelEnds[] = {":EAPPL",    ":EITEM",    ":ERECORD", ":ETBLE",    ":EMAPG",
                                  ":EMAP",     ":EFUNC",    ":EGROUP",  ":EPSB",     ":EOPTIONS",
                                  ":ELINKAGE", ":ERSRCS",   ":EBNDCTRL", ":ELNKEDIT"};
const char* const kVisitTypes[] = {"BUSINESSOBJECT", "DATAELEMENT", "INTERFACEUNIT",
                                   "RELATIONALTABLE", "VALUESTYLE", "WORKSPACE"};
const char* const kTraceCategories[] = {"NONE", "API", "INTERNAL", "HOOK", "RAD"};

// A model block before the end tag of each part: what the modelling tool a
// part came from keeps with it. The values go round by seed and by the
// part's place among those of its kind, so every kind meets every value.
std::string addModelBlocks(const std::string& parts, uint64_t seed) {
  Draws d(seed ^ kModelSalt);
  std::map<std::string, int> seen;
  Lines out;
  for (std::string& l : splitLines(parts)) {
    for (const char* end : kModelEnds) {
      if (!isTag(l, end)) continue;
      // By half the seed: the older forms take every other part by the
      // seed's parity, and each form still meets every value.
      const int n = seen[end]++;
      const uint64_t at = seed / 2 + static_cast<uint64_t>(n);
      out.push_back(std::string(":KWPN VISITTYP=") + kVisitTypes[at % 6] + " TRACECAT=" + kTraceCategories[(at / 3 + at) % 5]);
      // The versions are time stamps, one keyword a line (each fills 30
      // columns).
      auto stamp = [&]() {
        return "'20" + std::to_string(10 + d.below(17)) + "-0" + std::to_string(1 + d.below(9)) + "-1" +
               std::to_string(d.below(10)) + "-2" + std::to_string(d.below(4)) + ".1" + std::to_string(d.below(10)) +
               ".0" + std::to_string(d.below(10)) + "'";
      };
      out.push_back(kContinued + "VISITNAM='ORDER ENTRY' VISITVER=" + stamp());
      out.push_back(kContinued + "WSPCNAME='SALES'");
      out.push_back(kContinued + "WSPCVERS=" + stamp());
      out.push_back(kContinued + "PARMVERS=" + stamp() + ".");
      if (at % 3 != 2) {
        out.push_back(":TRACBAG.");
        out.push_back("TRACE BAG OF THE PART");
        if (d.chance(50)) out.push_back("KEPT BY THE MODELLING TOOL");
        out.push_back(":ETRACBAG.");
      }
      break;
    }
    out.push_back(std::move(l));
  }
  return joinLines(out);
}

// ----- generation-control parts -----

}  // namespace

// The bytes of a raw body as an encoded data block: four characters of 64
// for every three bytes, the header (length) before and a check block after.
std::string encodeBlock(const std::string& data) {
  static const char kCode[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ./0123456789";
  auto groups = [&](const std::string& b) {
    std::string out;
    for (size_t i = 0; i < b.size(); i += 3) {
      unsigned char x[3] = {};
      for (size_t k = 0; k < 3 && i + k < b.size(); ++k) x[k] = static_cast<unsigned char>(b[i + k]);
      out += kCode[x[0] >> 2];
      out += kCode[((x[0] & 3) << 4) | (x[1] >> 4)];
      out += kCode[((x[1] & 15) << 2) | (x[2] >> 6)];
      out += kCode[x[2] & 63];
    }
    return out;
  };
  std::string header(6, '\0');
  const uint32_t n = static_cast<uint32_t>(data.size());
  for (int i = 0; i < 4; ++i) header[2 + static_cast<size_t>(i)] = static_cast<char>(n >> (8 * i));
  std::string check(12, '\0');
  for (size_t p = 0; p < data.size(); ++p) check[p % 12] = static_cast<char>(check[p % 12] ^ data[p]);
  return groups(header) + groups(data) + groups(check);
}

namespace {

// The text members (options, linkage table, resources, bind and link-edit
// controls) and the GUI application are kept by the import for the tools
// that build and install a program; no generated program reads them, so
// they stand as parts of their own. The PSB is read: each application names
// it, and the program hands its name on to the run time.
std::string addControlParts(const std::string& parts, uint64_t seed) {
  Draws d(seed ^ kControlSalt);
  Lines lines = splitLines(parts);
  const std::string psb = "CTLPSB" + std::to_string(seed % 100);
  for (size_t i = 0; i < lines.size(); ++i) {
    if (!isTag(lines[i], ":APPL")) continue;
    // An application of the hierarchical database names its own PSB.
    bool named = false;
    for (size_t k = i; k < lines.size() && (k == i || (!lines[k].empty() && lines[k][0] == ' ')); ++k)
      named = named || lines[k].find(" PSB=") != std::string::npos;
    if (!named) extendHead(lines, i, {"PSB=" + psb});
  }
  std::string out = joinLines(lines);
  // A date and time as numbers or as strings, by seed.
  const bool quoted = seed % 2 == 0;
  const std::string dated = quoted ? "DATE='12/19/2026' TIME='23:10:00'" : "DATE=12/19/2026 TIME=23:10:00";
  const char* const kText[] = {"OPTIONS", "LINKAGE", "RSRCS", "BNDCTRL", "LNKEDIT"};
  const char* const kBody[] = {"NOLIST NOXREF", "ORDERS REMOTE DYNAMIC", "STACK(4096)",
                               "ISOLATION(CS) RELEASE(COMMIT)", "INCLUDE SYSLIB(QYWRTS)"};
  for (size_t k = 0; k < 5; ++k) {
    // No period ends the head of a text member: its text block follows.
    out += std::string(":") + kText[k] + " NAME='CTL" + kText[k] + "'\n" + kContinued + dated + "\n";
    out += ":TEXT.\n";
    out += std::string(kBody[k]) + "\n";
    if (d.chance(50)) out += "* A SECOND LINE OF THE TEXT\n";
    out += ":ETEXT.\n";
    out += std::string(":E") + kText[k] + ".\n";
  }
  // The GUI application's body as script text or as an encoded block.
  out += ":GUIAPP NAME=CTLGUI" + std::to_string(seed % 100) + " COMPT='GUI BUILDER'\n" + kContinued + dated + "\n";
  if (seed % 2 == 1) {
    out += ":SCRIPT.\n";
    out += "window main title \"ORDERS\" size 640 480 { button OK at 10 10; }\n";
    out += ":ESCRIPT.\n";
  } else {
    // At most 27 bytes: the block stays on the one record of 71 columns.
    std::string body;
    const int bytes = 1 + d.below(27);
    for (int b = 0; b < bytes; ++b) body += static_cast<char>(d.below(256));
    out += ":BENCODE." + encodeBlock(body) + "\n:EBENCODE.\n";
  }
  out += ":EGUIAPP.\n";
  // The PSB the applications name: a terminal PCB, the work database's PCB
  // and a PCB of the kind that reaches a printer, none of a database of the
  // application's own; a second PSB, which no application names, with a
  // database PCB of a root and a dependent segment.
  out += ":PSB NAME=" + psb + " ASSOCTO='ORDERS' COMPT='PSB BUILDER'\n" + kContinued + dated + ".\n";
  out += ":PCB TYPE=TP.\n";
  out += ":PCB TYPE=DB DBNAME=UQKWORK.\n";
  out += ":PCB TYPE=PLUD DBNAME=UQKMSG.\n";
  out += ":EPSB.\n";
  out += ":PSB NAME=CTLDBPSB\n" + kContinued + dated + ".\n";
  out += ":PCB TYPE=DB DBNAME=CTLDB.\n";
  out += ":SENSEG SEGMENT=CTLROOT PARENT=0 IKEY=CTLKEY.\n";
  out += ":SENSEG SEGMENT=CTLCHILD PARENT=CTLROOT.\n";
  out += ":EPSB.\n";
  return out;
}

// ----- process and group forms -----

struct Shape {
  const char* type;  // the TYPE word
  int bytes;
};

// Working storage of every type, and the parameters that take them.
const Shape kStorage[] = {{"BIN", 4},  {"CHA", 6},  {"MIX", 6},  {"HEX", 4},
                          {"NUM", 5},  {"NUMC", 5}, {"PACK", 5}, {"PACF", 5}, {"UNICODE", 4}};
// A parameter's type and the storage type of its argument.
const std::pair<const char*, const char*> kParms[] = {
    {"ANYCHA", "CHA"},   {"ANYCHAR", "CHA"},       {"ANYHEX", "HEX"},
    {"ANYMIX", "MIX"},   {"ANYMIXED", "MIX"},      {"ANYNUMERIC", "NUM"}, {"ANYUNICODE", "UNICODE"},
    {"BIN", "BIN"},      {"CHA", "CHA"},           {"MIX", "MIX"},
    {"HEX", "HEX"},      {"NUM", "NUM"},           {"NUMC", "NUMC"},      {"PACK", "PACK"},
    {"PACF", "PACF"},    {"UNICODE", "UNICODE"}};
const char* const kReturns[] = {"BIN", "HEX", "MIX", "NUMC", "PACF", "PACK", "UNICODE"};

int bytesOf(const std::string& type) {
  for (const Shape& s : kStorage)
    if (type == s.type) return s.bytes;
  return 0;
}

// The keywords of processes and groups that the main draw leaves out, and
// for each batch application a process that holds storage of every type and
// invokes a function taking parameters of every type and returning a value
// of a type that goes round by seed.
std::string addFuncForms(const std::string& parts, uint64_t seed, uint64_t features) {
  Draws d(seed ^ kFormsSalt);
  Lines drawn = splitLines(parts);
  // The organisation of each record: the SQL keywords go to processes of SQL rows.
  std::map<std::string, std::string> orgs;
  for (size_t i = 0; i < drawn.size(); ++i)
    if (isTag(drawn[i], ":RECORD")) orgs[keyword(drawn, i, "NAME")] = keyword(drawn, i, "ORG");
  int n = 0, sqlexec = 0;
  // Written line by line into `lines`: each head is extended as the last
  // lines written, where adding lines costs no move of those after.
  Lines lines;
  lines.reserve(drawn.size() + drawn.size() / 4);
  for (size_t from = 0; from < drawn.size();) {
    if (!isTag(drawn[from], ":FUNC") && !isTag(drawn[from], ":GROUP")) {
      lines.push_back(std::move(drawn[from++]));
      continue;
    }
    const size_t i = lines.size();
    const size_t end = headEnd(drawn, from);
    for (; from < end; ++from) lines.push_back(std::move(drawn[from]));
    if (isTag(lines[i], ":FUNC")) {
      const uint64_t at = seed + static_cast<uint64_t>(n++);
      const std::string option = keyword(lines, i, "OPTION"), singrow = keyword(lines, i, "SINGROW");
      const bool sql = orgs[keyword(lines, i, "OBJECT")] == "SQLROW";
      const bool cursor = option == "SETINQ" || option == "SETUPD";
      // A statement built at run time: SQL inquiries (of more than one row),
      // updates, cursors and SQL statements; a cursor kept over a commit;
      // the SQL statement written for an update or a delete.
      const bool build = sql && (cursor || option == "UPDATE" || option == "SQLEXEC" ||
                                 (option == "INQUIRY" && singrow != "Y"));
      // Each keyword where the option takes it (given N as well as Y).
      std::vector<std::string> w = {std::string("REFINE=") + ((at / 2) % 2 ? "Y" : "N")};
      if (cursor || option == "UPDATE" || option == "SQLEXEC" || option == "INQUIRY")
        w.push_back(std::string("EXECBLD=") + (build && at % 2 ? "Y" : "N"));
      if (cursor) w.push_back(std::string("WITHHOLD=") + (sql && (at / 3) % 2 ? "Y" : "N"));
      if (option == "SQLEXEC") {
        // Few seeds hold an SQL statement process: half the seed goes round
        // the values faster than the seed.
        const uint64_t k = seed / 2 + static_cast<uint64_t>(sqlexec++);
        w.push_back(std::string("MODEL=") + (k % 3 == 0 ? "NONE" : k % 3 == 1 ? "UPDATE" : "DELETE"));
      }
      if (option == "INQUIRY" && singrow.empty()) w.push_back("SINGROW=N");
      extendHead(lines, i, w);
    } else if (isTag(lines[i], ":GROUP")) {
      const uint64_t at = seed + static_cast<uint64_t>(n++);
      extendHead(lines, i, {"COMPT='ORDERS'", std::string("REFINE=") + (at % 2 ? "Y" : "N")});
    }
  }
  // The batch applications and their main processes.
  struct App {
    std::string name, main;
  };
  std::vector<App> apps;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (!isTag(lines[i], ":APPL")) continue;
    const std::string type = keyword(lines, i, "TYPE");
    if (type == "MAIN" && keyword(lines, i, "EXECMODE") == "SEGMENTED") continue;
    App a{keyword(lines, i, "NAME"), ""};
    for (size_t k = i + 1; k < lines.size() && !isTag(lines[k], ":EAPPL"); ++k)
      if (isTag(lines[k], ":MAINFUN")) {
        a.main = keyword(lines, k, "NAME");
        break;
      }
    if (!a.main.empty()) apps.push_back(a);
  }
  // The function takes parameters (FuncParms) and returns a value when
  // functions do (FuncReturn).
  if (!(features & kFuncParms)) apps.clear();
  const bool returns = features & kFuncReturn;
  std::string added;
  for (size_t u = 0; u < apps.size(); ++u) {
    // The main process's logic: the new process is invoked first.
    size_t before = 0;
    for (size_t i = 0; i < lines.size() && !before; ++i) {
      if (!isTag(lines[i], ":FUNC") || keyword(lines, i, "NAME") != apps[u].main) continue;
      for (size_t k = i + 1; k < lines.size() && !isTag(lines[k], ":EFUNC"); ++k)
        if (isTag(lines[k], ":BEFORE")) {
          before = k + 1;
          break;
        }
    }
    if (!before) continue;
    const std::string tag = std::to_string(u + 1);
    const std::string x = "CTLX" + tag, y = "CTLY" + tag, s = "CTS" + tag + "-", p = "CTP" + tag + "-";
    lines.insert(lines.begin() + static_cast<long>(before), x + "();");
    // The shared storage and parameter name global items of their own; the
    // record storage a record of its own.
    const std::string shared = "CTG" + tag + "-ITEM", record = "CTR" + tag + "-REC";
    added += ":ITEM NAME=" + shared + " TYPE=NUM BYTES=4\n:EITEM.\n";
    added += ":RECORD NAME=" + record + " ORG=WORKSTOR\n";
    added += ":RECDITEM NAME=CTR" + tag + "-A LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=3\n";
    added += ":RECDITEM NAME=CTR" + tag + "-B LEVEL=03 USAGE=NONSHARED TYPE=NUM BYTES=3\n:ERECORD.\n";
    const std::string returned = kReturns[(seed + u) % std::size(kReturns)];
    // The function: a parameter of every type, the value of one returned.
    added += ":FUNC NAME=" + y + " OPTION=EXECUTE\n";
    for (size_t k = 0; k < std::size(kParms); ++k) {
      const std::string type = kParms[k].first;
      added += ":PARM NAME=" + p + type + "\n" + kContinued + "PARMTYPE=ITEM\n";
      added += kContinued + ((k + seed) % 2 ? "USAGE=NONSHARED" : "DEFINED=NONSHARED") + "\n";
      added += kContinued + "TYPE=" + type;
      if (!startsWith(type, "ANY"))
        added += "\n" + kContinued + "BYTES=" + std::to_string(bytesOf(type)) + " DECIMALS=0";
      added += "\n";
    }
    added += ":PARM NAME=" + shared + "\n" + kContinued + "PARMTYPE=ITEM\n" + kContinued +
             (seed % 2 ? "USAGE=SHARED" : "DEFINED=SHARED") + "\n";
    if (returns)
      added += ":RETURN TYPE=" + returned + " BYTES=" + std::to_string(bytesOf(returned)) + " DECIMALS=0\n";
    added += ":BEFORE.\n";
    added += p + "NUM = " + p + "BIN + " + shared + ";\n";
    if (returns) added += "QYWRTN(" + p + returned + ");\n";
    added += ":EBEFORE.\n:EFUNC.\n";
    // The process: storage of every type, the record and the global item.
    added += ":FUNC NAME=" + x + " OPTION=EXECUTE\n";
    for (size_t k = 0; k < std::size(kStorage); ++k) {
      const Shape& sh = kStorage[k];
      added += ":STORAGE NAME=" + s + sh.type + "\n" + kContinued + "STORTYPE=ITEM\n";
      added += kContinued + ((k + seed) % 2 ? "USAGE=NONSHARED" : "DEFINED=NONSHARED") + "\n";
      added += kContinued + "TYPE=" + sh.type + " BYTES=" + std::to_string(sh.bytes) + " DECIMALS=0\n";
    }
    added += ":STORAGE NAME=" + record + "\n" + kContinued + "STORTYPE=RECORD\n";
    added += ":STORAGE NAME=" + shared + "\n" + kContinued + "STORTYPE=ITEM\n" + kContinued +
             (seed % 2 ? "DEFINED=SHARED" : "USAGE=SHARED") + "\n";
    added += ":BEFORE.\n";
    added += s + "BIN = " + std::to_string(1 + d.below(99)) + ";\n";
    added += shared + " = " + std::to_string(1 + d.below(99)) + ";\n";
    // The arguments three on a line.
    std::string args;
    for (size_t k = 0; k < std::size(kParms); ++k)
      args += (k == 0 ? "" : k % 3 == 0 ? ",\n  " : ", ") + s + kParms[k].second;
    args += ",\n  " + shared;
    added += (returns ? s + returned + " = " : std::string()) + y + "(" + args + ");\n";
    added += ":EBEFORE.\n:EFUNC.\n";
  }
  return joinLines(lines) + added;
}

// The structure list names every function with parameters or local
// storage: the process each batch application's main invokes first, and the
// function that process invokes, under the application's main.
std::string addFuncStructure(const std::string& structure, const std::string& parts) {
  const Lines lines = splitLines(parts);
  Lines out = splitLines(structure);
  for (size_t i = 0; i < lines.size(); ++i) {
    if (!isTag(lines[i], ":FUNC")) continue;
    const std::string x = keyword(lines, i, "NAME");
    if (!startsWith(x, "CTLX")) continue;
    const std::string y = "CTLY" + x.substr(4);
    // The process whose logic invokes it, and the application that process is main of.
    std::string caller, app;
    const std::string call = x + "();";
    for (size_t k = 0; k < lines.size() && caller.empty(); ++k) {
      if (lines[k] != call) continue;
      for (size_t h = k; h-- > 0;)
        if (isTag(lines[h], ":FUNC") || isTag(lines[h], ":PROCESS")) {
          caller = keyword(lines, h, "NAME");
          break;
        }
    }
    std::string open;  // the application whose head was read last
    for (size_t k = 0; k < lines.size() && app.empty(); ++k) {
      if (isTag(lines[k], ":APPL") || isTag(lines[k], ":PROGRAM")) open = keyword(lines, k, "NAME");
      if ((isTag(lines[k], ":MAINFUN") || isTag(lines[k], ":MAINPRC")) && keyword(lines, k, "NAME") == caller)
        app = open;
    }
    if (app.empty()) continue;
    for (size_t k = 0; k < out.size(); ++k)
      if (out[k] == app + " 1 Function " + caller) {
        out.insert(out.begin() + static_cast<long>(k + 1), {app + " 2 Function " + x, app + " 3 Function " + y});
        break;
      }
  }
  return joinLines(out);
}

}  // namespace

std::string drawStructure(const std::string& structure, const std::string& parts, uint64_t features) {
  return features & kFuncForms ? addFuncStructure(structure, parts) : structure;
}

std::string drawParts(const std::string& parts, uint64_t seed, uint64_t features) {
  std::string out = parts;
  if (features & kFuncForms) out = addFuncForms(out, seed, features);
  if (features & kControlParts) out = addControlParts(out, seed);
  // Last, so that the parts added before end in a model block too.
  if (features & kModelBlocks) out = addModelBlocks(out, seed);
  return out;
}

std::string olderForms(const std::string& parts, uint64_t seed, uint64_t features) {
  if (!(features & kOlderForms)) return parts;
  Draws d(seed ^ kOlderSalt);
  Lines drawn = splitLines(parts);
  // Written line by line into `lines`: a head is changed as the last lines
  // written, where a line added or taken away moves none of those after.
  Lines lines;
  lines.reserve(drawn.size() + drawn.size() / 8);
  // Replaces the tag that opens line `i` by `to`.
  auto retag = [&](size_t i, const std::string& from, const std::string& to) {
    lines[i] = to + lines[i].substr(from.size());
    if (lines[i].size() > 71) rewrap(lines, i);
  };
  // The :EFUNC lines of the processes written in the older form, by their
  // place among the drawn lines.
  std::vector<bool> endsProcess(drawn.size());
  int apps = 0, sqlexecs = 0;  // the applications and SQL statement processes read so far
  bool program = false, mainprc = false;
  for (size_t from = 0; from < drawn.size();) {
    if (endsProcess[from]) {
      lines.push_back(std::move(drawn[from++]));
      retag(lines.size() - 1, ":EFUNC", ":EPROCESS");
      continue;
    }
    // The head moves to `lines`; the lines after it stay to be read ahead.
    const size_t end = headEnd(drawn, from);
    const size_t i = lines.size();
    for (size_t k = from; k < end; ++k) lines.push_back(std::move(drawn[k]));
    const std::string& l = lines[i];
    if (isTag(l, ":APPL")) {
      // An application as a program: the same keywords, the head ended by its
      // period, the main processes as :MAINPRC or :MAINFUN.
      // Every application of a seed in one form: the passes that go round
      // their values by the seed and the application's place then meet each
      // value in both forms, through the applications of odd and even places.
      const uint64_t at = seed + static_cast<uint64_t>(apps++);
      program = (seed + seed / 4) % 2 == 0;
      mainprc = (at / 2) % 2 == 0;
      if (program) {
        retag(i, ":APPL", ":PROGRAM");
        std::vector<std::string> w;
        if (keyword(lines, i, "COMPT").empty()) w.push_back("COMPT='ORDERS'");
        if (keyword(lines, i, "DATE").empty()) w.push_back("DATE=12/19/2026 TIME=23:15:00");
        if (!w.empty()) extendHead(lines, i, w);
        std::string& last = lines[headEnd(lines, i) - 1];
        if (last.back() != '.') last += ".";
      }
    } else if (program && mainprc && isTag(l, ":MAINFUN")) {
      retag(i, ":MAINFUN", ":MAINPRC");
    } else if (program && mainprc && isTag(l, ":EMAINFUN")) {
      retag(i, ":EMAINFUN", ":EMAINPRC");
    } else if (program && isTag(l, ":EAPPL")) {
      retag(i, ":EAPPL", ":EPROGRAM");
      program = false;
    } else if (isTag(l, ":FUNC")) {
      // A process in the older form has no parameters, storage or return
      // value; its updating process is named by UPDPROC.
      size_t close = from + 1;
      bool older = true;
      for (; close < drawn.size() && !isTag(drawn[close], ":EFUNC"); ++close)
        if (isTag(drawn[close], ":PARM") || isTag(drawn[close], ":STORAGE") || isTag(drawn[close], ":RETURN"))
          older = false;
      // Half the processes, by a draw: the parity of a counter would follow
      // the parity the other passes cycle their values by. The few SQL
      // statement processes go by their place, so that each of their
      // models is drawn in both forms.
      const bool sqlexec = keyword(lines, i, "OPTION") == "SQLEXEC";
      const bool convert = sqlexec ? ((seed + static_cast<uint64_t>(sqlexecs++)) / 2) % 2 == 0 : d.chance(50);
      if (convert && older && close < drawn.size()) {
        retag(i, ":FUNC", ":PROCESS");
        for (size_t k = i; k < headEnd(lines, i); ++k) {
          const size_t u = lines[k].find("UPDFUNC=");
          if (u != std::string::npos) lines[k].replace(u, 8, "UPDPROC=");
        }
        std::vector<std::string> w;
        if (keyword(lines, i, "COMPT").empty()) w.push_back("COMPT='ORDERS'");
        if (keyword(lines, i, "DATE").empty()) w.push_back("DATE='12/19/2026' TIME='23:15:00'");
        if (keyword(lines, i, "DESC").empty()) w.push_back(d.chance(50) ? "DESC='AN OLDER PROCESS'" : "DESC='ORDERS'");
        if (!w.empty()) extendHead(lines, i, w);
        endsProcess[close] = true;
      }
    }
    from = end;
  }
  return joinLines(lines);
}

}  // namespace testkit::randomapps
