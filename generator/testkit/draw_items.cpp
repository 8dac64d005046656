#include "draw_items.h"

#include "draw_common.h"

#include <set>
#include <sstream>
#include <vector>

namespace testkit::randomapps {

namespace {

using Draws = SplitMix;

// A tag and its keywords, continued on lines of 11 blanks within column 71.
void tag(std::string& out, const std::string& name, const std::vector<std::string>& words, bool period = true) {
  tagLine(out, name, words, period);
}

void textBlock(std::string& out, const char* name, const std::string& text) {
  out += std::string(":") + name + ".\n" + text + "\n:E" + name + ".\n";
}

// The keyword's value in a tag's text (its lines joined), "" when absent.
std::string keyword(const std::string& head, const std::string& key) {
  std::istringstream in(head);
  for (std::string w; in >> w;)
    if (startsWith(w, (key + "=").c_str())) {
      std::string v = w.substr(key.size() + 1);
      if (!v.empty() && v.back() == '.') v.pop_back();
      return v;
    }
  return "";
}

enum class Kind { Cha, Num, Numc, Pack, Pacf, Hex, Dbcs, Mix, Unicode };

const char* typeWord(Kind k) {
  switch (k) {
    case Kind::Cha: return "CHA";
    case Kind::Num: return "NUM";
    case Kind::Numc: return "NUMC";
    case Kind::Pack: return "PACK";
    case Kind::Pacf: return "PACF";
    case Kind::Hex: return "HEX";
    case Kind::Dbcs: return "DBCS";
    case Kind::Mix: return "MIX";
    case Kind::Unicode: return "UNICODE";
  }
  return "CHA";
}

bool numeric(Kind k) { return k == Kind::Num || k == Kind::Numc || k == Kind::Pack || k == Kind::Pacf; }
bool doubleByte(Kind k) { return k == Kind::Dbcs || k == Kind::Unicode; }

struct Shape {
  Kind kind = Kind::Cha;
  int bytes = 1, decimals = 0;
};

// The digits of a numeric shape.
int digitsOf(const Shape& s) {
  return s.kind == Kind::Pack || s.kind == Kind::Pacf ? 2 * s.bytes - 1 : s.bytes;
}

Shape drawShape(Draws& d, Kind k) {
  Shape s;
  s.kind = k;
  switch (k) {
    case Kind::Cha: s.bytes = 10 + d.below(6); break;
    case Kind::Num:
    case Kind::Numc: s.bytes = 6 + d.below(7); break;
    case Kind::Pack:
    case Kind::Pacf: s.bytes = 4 + d.below(4); break;
    case Kind::Hex: s.bytes = 2 + d.below(8); break;
    case Kind::Dbcs:
    case Kind::Unicode: s.bytes = 2 * (1 + d.below(8)); break;
    case Kind::Mix: s.bytes = 4 + d.below(12); break;
  }
  if (numeric(k) && d.yes()) s.decimals = 1 + d.below(2);
  return s;
}

std::vector<std::string> definition(const Shape& s) {
  std::vector<std::string> w = {std::string("TYPE=") + typeWord(s.kind), "BYTES=" + std::to_string(s.bytes)};
  if (s.decimals > 0) w.push_back("DECIMALS=" + std::to_string(s.decimals));
  return w;
}

// An unsigned range within the digits of a numeric shape.
std::string rangeOf(Draws& d, const Shape& s, bool sign) {
  const int whole = std::min(digitsOf(s) - s.decimals, 3);
  int top = 1;
  for (int i = 0; i < whole; ++i) top *= 10;
  const int high = top / 2 + d.below(top / 2);
  return "RANGE=" + std::string(sign ? "-" : "") + std::to_string(d.below(5)) + " " + std::to_string(high);
}

// The map edits of a data item, and its messages.
void mapEdits(std::string& out, Draws& d, const Shape& s) {
  std::vector<std::string> w;
  static const char* const kYesNo[] = {"Y", "N"};
  if (numeric(s.kind)) {
    static const char* const kSigns[] = {"LEA", "TRA", "N"};
    const std::string sign = d.pick(kSigns);
    w.push_back("SIGN=" + sign);
    static const char* const kJustify[] = {"LEF", "RIG"};
    w.push_back(std::string("JUSTIFY=") + (s.decimals > 0 || sign != "N" ? "RIG" : d.pick(kJustify)));
    w.push_back(std::string("ZEROEDIT=") + d.pick(kYesNo));
    w.push_back(std::string("NUMSEP=") + d.pick(kYesNo));
    w.push_back(std::string("CURRSYMB=") + d.pick(kYesNo));
    if (d.yes()) w.push_back(rangeOf(d, s, sign != "N" && d.yes()));
    w.push_back("FLDFOLD=N");
    w.push_back("HEXEDIT=N");
  } else if (s.kind == Kind::Cha) {
    static const char* const kJustify[] = {"LEF", "RIG", "N"};
    w.push_back(std::string("JUSTIFY=") + d.pick(kJustify));
    // Folding as the map says needs a map; a data item has none.
    w.push_back(std::string("FLDFOLD=") + d.pick(kYesNo));
    const bool hex = d.yes();
    w.push_back(hex ? "HEXEDIT=Y" : "HEXEDIT=N");
    w.push_back("FILLCHAR='*'");
    // A date mask takes the whole item and no hexadecimal edit.
    if (!hex && s.bytes >= 10) {
      static const char* const kDates[] = {"SYSGREGRN", "SYSJULIAN", "'MM/DD/YYYY'"};
      w.push_back(std::string("DATEFORM=") + d.pick(kDates));
    }
    w.push_back("EDITRTN=IFMEDIT");
  } else if (s.kind == Kind::Hex) {
    w.push_back(std::string("HEXEDIT=") + d.pick(kYesNo));
    w.push_back("JUSTIFY=LEF");
  } else if (s.kind == Kind::Mix) {
    w.push_back(std::string("SOSI=") + d.pick(kYesNo));
    w.push_back("JUSTIFY=LEF");
  } else {
    w.push_back("SOSI=N");
  }
  w.push_back(std::string("INPUTREQ=") + d.pick(kYesNo));
  w.push_back(d.yes() ? "MININPUT=1" : "MININPUT=N");
  tag(out, ":MAPEDITS", w);
  tag(out, ":MESSAGES",
      {"EDITMSG=" + std::to_string(100 + d.below(800)), "INVALMSG=" + std::to_string(100 + d.below(800)),
       "MININMSG=" + std::to_string(100 + d.below(800)), "RANGEMSG=" + std::to_string(100 + d.below(800)),
       "REQMSG=" + std::to_string(100 + d.below(800))});
}

// The general edits, messages and numeric edits of a user-interface block,
// the help and label texts.
void uiEdits(std::string& out, Draws& d, const Shape& s, bool edits) {
  static const char* const kYesNo[] = {"Y", "N"};
  if (edits) {
    std::vector<std::string> g = {std::string("BOOLEAN=") + d.pick(kYesNo), std::string("DATE=") + d.pick(kYesNo),
                                  std::string("TIME=") + d.pick(kYesNo), std::string("INPUTREQ=") + d.pick(kYesNo),
                                  std::string("RUNATWEB=") + d.pick(kYesNo), "MININPUT=1",
                                  "EDITFUNC=IFMEFUNC", "EDITTBLE=IFMETBL"};
    // Folding is for characters only.
    const bool letters = s.kind == Kind::Cha || s.kind == Kind::Hex || s.kind == Kind::Mix;
    g.push_back(std::string("FLDFOLD=") + (letters ? d.pick(kYesNo) : "N"));
    // Boolean, date and time edits take character and number items only.
    static const char* const kTypes[] = {"NONE", "BOOLEAN", "DATE", "TIME"};
    g.push_back(std::string("EDITTYPE=") + (s.kind == Kind::Cha || numeric(s.kind) ? d.pick(kTypes) : "NONE"));
    if (!doubleByte(s.kind)) g.push_back("FILLCHAR='*'");
    g.push_back(s.kind == Kind::Mix ? (d.yes() ? "SOSI=Y" : "SOSI=N") : "SOSI=N");
    tag(out, ":GENEDITS", g);
    std::vector<std::string> m = {"TBLEKEY='IFM001'", "FUNCKEY='IFM002'", "MININKEY='IFM003'", "REQKEY='IFM004'",
                                  "TYPEKEY='IFM005'"};
    if (numeric(s.kind)) m.push_back("RANGEKEY='IFM006'");
    tag(out, ":UIMSGS", m);
    if (numeric(s.kind)) {
      static const char* const kSigns[] = {"LEA", "TRA", "N"};
      const std::string sign = d.pick(kSigns);
      std::vector<std::string> n = {std::string("CURRENCY=") + d.pick(kYesNo), "CURRSYMB='$'",
                                    std::string("NUMSEP=") + d.pick(kYesNo), "SIGN=" + sign,
                                    std::string("ZEROEDIT=") + d.pick(kYesNo)};
      if (d.yes()) n.push_back(rangeOf(d, s, sign != "N" && d.yes()));
      tag(out, ":NUMEDITS", n);
    }
  }
  textBlock(out, "FLDHELP", "HELP FOR THE FIELD");
  textBlock(out, "LABEL", "FIELD LABEL");
}

// A global item with every keyword, edit and property of its kind.
void globalItem(std::string& out, Draws& d, const std::string& name, const Shape& s) {
  std::vector<std::string> w = {"NAME=" + name};
  for (const std::string& x : definition(s)) w.push_back(x);
  // EVENSQL=Y asks for an even number of digits, which packed items have.
  const bool packed = s.kind == Kind::Pack || s.kind == Kind::Pacf;
  w.push_back(packed && d.yes() ? "EVENSQL=Y" : "EVENSQL=N");
  w.push_back("ASSOCTO='IFM ASSOCIATED'");
  w.push_back("COMPT='IFM'");
  tag(out, ":ITEM", w, false);
  mapEdits(out, d, s);
  // Edits of a user-interface block suit the character and number kinds.
  out += ":UIPROP.\n";
  uiEdits(out, d, s, s.kind == Kind::Cha || s.kind == Kind::Mix || numeric(s.kind));
  out += ":EUIPROP.\n:EITEM.\n";
}

// A user-interface record that no application converses: its help and
// title, an item of each user-interface type with the properties that type
// takes.
void uiRecord(std::string& out, Draws& d, const std::string& name, const std::string& program) {
  const std::string p = name + "-";
  tag(out, ":RECORD",
      {"NAME=" + name, "ORG=USERINTERFACE", "SBMITVAL=" + p + "SUBMIT", "VARLENTH=" + p + "LEN", "COMPT='IFM'",
       "FILELOC=" + p + "LOC"},
      false);
  textBlock(out, "RCDHELP", "HELP FOR THE RECORD");
  textBlock(out, "TITLE", "RECORD TITLE");
  auto item = [&](const std::string& nm, const Shape& s, const std::string& uiType, std::vector<std::string> more,
                  int occurs = 1) {
    std::vector<std::string> w = {"NAME=" + p + nm, "LEVEL=03", "USAGE=NONSHARED"};
    for (const std::string& x : definition(s)) w.push_back(x);
    if (occurs > 1) w.push_back("OCCURS=" + std::to_string(occurs));
    tag(out, ":RECDITEM", w, false);
    std::vector<std::string> ui = {"UITYPE=" + uiType};
    for (const std::string& x : more) ui.push_back(x);
    tag(out, ":UIPROP", ui);
  };
  Shape bin;
  bin.kind = Kind::Num;
  bin.bytes = 4;
  item("LEN", bin, "NONE", {});
  out += ":EUIPROP.\n";
  Shape index = bin;
  item("SEL", index, "HIDDEN", {});
  uiEdits(out, d, index, true);
  out += ":EUIPROP.\n";
  Shape text;
  text.kind = Kind::Cha;
  text.bytes = 10;
  item("IN", text, "INPUT", {"EDITORDR=1"});
  uiEdits(out, d, text, true);
  out += ":EUIPROP.\n";
  Shape mixed;
  mixed.kind = Kind::Mix;
  mixed.bytes = 12;
  item("MIXED", mixed, "INPUT", {"EDITORDR=3"});
  uiEdits(out, d, mixed, true);
  out += ":EUIPROP.\n";
  Shape amount = drawShape(d, d.yes() ? Kind::Num : Kind::Pack);
  item("AMOUNT", amount, "INPUTOUTPUT", {"EDITORDR=2"});
  uiEdits(out, d, amount, true);
  out += ":EUIPROP.\n";
  item("OUT", text, "OUTPUT", {});
  uiEdits(out, d, text, true);
  out += ":EUIPROP.\n";
  item("LIST", text, "OUTPUT", {"OCCURSFR=" + p + "LEN", "SELINDEX=" + p + "SEL"}, 3);
  uiEdits(out, d, text, false);
  out += ":EUIPROP.\n";
  for (const char* submit : {"SUBMIT", "SUBMITBYPASS"}) {
    item(submit, text, submit, {});
    textBlock(out, "INITIAL", "SEND");
    uiEdits(out, d, text, false);
    out += ":EUIPROP.\n";
  }
  static const char* const kYesNo[] = {"Y", "N"};
  for (const char* link : {"PROGRAMLINK", "FORM"}) {
    item(link == std::string("FORM") ? "FORM" : "LINK", text, link, {});
    tag(out, ":LINKDATA", {"PROGRAM=" + program, "FIRSTUI=" + name, std::string("NEWWIN=") + d.pick(kYesNo)});
    tag(out, ":LINKPARM", {"NAME=" + p + "IN", "VALUEITM='IFM'"});
    uiEdits(out, d, text, false);
    out += ":EUIPROP.\n";
  }
  item("LOC", text, "NONE", {});
  out += ":EUIPROP.\n";
  out += ":ERECORD.\n";
}

}  // namespace

std::string drawItemForms(const std::string& parts, uint64_t seed) {
  Draws d(seed ^ 0x4974656D466F726Dull);
  std::vector<std::string> lines;
  {
    std::istringstream in(parts);
    for (std::string l; std::getline(in, l);) lines.push_back(l);
  }
  // The head of the tag at line i: its line and the continuation lines.
  auto headEnd = [&](size_t i) {
    size_t e = i + 1;
    while (e < lines.size() && startsWith(lines[e], "          ") && lines[e].find_first_not_of(' ') != std::string::npos &&
           lines[e][lines[e].find_first_not_of(' ')] != ':')
      ++e;
    return e;
  };
  auto headOf = [&](size_t i, size_t e) {
    std::string h;
    for (size_t k = i; k < e; ++k) h += lines[k] + " ";
    return h;
  };
  std::set<std::string> workStorage, mains;
  std::string program;
  bool online = false;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (startsWith(lines[i], ":APPL ")) {
      const std::string h = headOf(i, headEnd(i));
      if (!keyword(h, "WORKSTOR").empty()) workStorage.insert(keyword(h, "WORKSTOR"));
      if (program.empty()) program = keyword(h, "NAME");
      online = keyword(h, "EXECMODE") == "SEGMENTED";
    }
    // The main processes of the online applications, whose programs hold
    // user-interface records.
    if (startsWith(lines[i], ":MAINFUN ") && online) mains.insert(keyword(lines[i], "NAME"));
  }
  std::string function;  // the process whose head was read last
  // The names added begin with IFM, which no drawn name does.
  int wsCount = 0;
  static const Kind kGlobalKinds[] = {Kind::Numc, Kind::Pacf, Kind::Pack, Kind::Hex, Kind::Dbcs,
                                      Kind::Mix,  Kind::Unicode, Kind::Cha, Kind::Num};
  static const Kind kLocalKinds[] = {Kind::Numc, Kind::Pacf, Kind::Dbcs, Kind::Mix, Kind::Unicode};
  static const char* const kShared[] = {"USAGE=SHARED", "SCOPE=GLOBAL", "DEFINED=SHARED"};
  static const char* const kNonShared[] = {"USAGE=NONSHARED", "SCOPE=LOCAL", "DEFINED=NONSHARED"};
  std::string globals;  // the global items, written before the first record
  std::string out;
  bool globalsPlaced = false;
  std::string recordOrg, recordName;
  bool inWs = false, placed = false, sqlMarked = false;
  // The items a working-storage record gains: two shared items (their
  // global items beside) and two of its own.
  auto wsItems = [&]() {
    std::string w;
    for (int k = 0; k < 2; ++k) {
      const std::string nm = "IFM-G" + std::to_string(wsCount) + std::to_string(k + 1);
      const Kind kind = kGlobalKinds[static_cast<size_t>(seed * 2 + static_cast<uint64_t>(wsCount * 2 + k)) % 9];
      globalItem(globals, d, nm, drawShape(d, kind));
      tag(w, ":RECDITEM", {"NAME=" + nm, "LEVEL=03", d.pick(kShared)}, false);
    }
    for (int k = 0; k < 2; ++k) {
      const std::string nm = "IFM-L" + std::to_string(wsCount) + std::to_string(k + 1);
      const Kind kind = kLocalKinds[static_cast<size_t>(seed * 2 + static_cast<uint64_t>(wsCount * 2 + k)) % 5];
      const Shape s = drawShape(d, kind);
      std::vector<std::string> x = {"NAME=" + nm, "LEVEL=03", d.pick(kNonShared)};
      for (const std::string& v : definition(s)) x.push_back(v);
      x.push_back(kind == Kind::Pacf && d.yes() ? "EVENSQL=Y" : "EVENSQL=N");
      tag(w, ":RECDITEM", x, false);
    }
    ++wsCount;
    return w;
  };
  std::string pending;  // the working-storage items, until their place
  for (size_t i = 0; i < lines.size();) {
    const std::string& l = lines[i];
    if (startsWith(l, ":RECORD ")) {
      const size_t e = headEnd(i);
      const std::string h = headOf(i, e);
      recordName = keyword(h, "NAME");
      recordOrg = keyword(h, "ORG");
      inWs = recordOrg == "WORKSTOR" && workStorage.count(recordName);
      placed = false;
      sqlMarked = false;
      if (!globalsPlaced) {
        // Room for the global items is kept here; they are written when
        // every record has drawn its own.
        out += "\x01\n";
        globalsPlaced = true;
      }
      for (size_t k = i; k < e; ++k) out += lines[k] + "\n";
      // Descriptive keywords of a record: sharing and compatibility, and
      // the location of a file.
      static const char* const kScope[] = {"SCOPE=GLOBAL", "SCOPE=LOCAL", "DEFINED=SHARED", "DEFINED=NONSHARED",
                                           "USAGE=SHARED", "USAGE=NONSHARED"};
      std::vector<std::string> more = {d.pick(kScope), "COMPT='IFM'"};
      if (!keyword(h, "FILENAME").empty()) more.push_back("FILELOC=IFMLOC");
      std::string cont;
      tag(cont, std::string(10, ' '), more, false);
      out += cont;
      if (inWs) pending = wsItems();
      i = e;
      continue;
    }
    if (startsWith(l, ":RECDITEM ")) {
      const size_t e = headEnd(i);
      const std::string h = headOf(i, e);
      if (inWs && !placed && keyword(h, "LEVEL") == "77") {
        out += pending;
        placed = true;
      }
      for (size_t k = i; k < e; ++k) out += lines[k] + "\n";
      if (recordOrg == "SQLROW" && !sqlMarked && keyword(h, "KEY") != "Y") {
        // A column that is no key, said so, and one that may be changed.
        out += "           KEY=N READONLY=N\n";
        sqlMarked = true;
      }
      i = e;
      continue;
    }
    if (startsWith(l, ":FUNC ")) function = keyword(headOf(i, headEnd(i)), "NAME");
    if (startsWith(l, ":BEFORE") && mains.count(function)) {
      // The main process of each online application gives the user-interface
      // record a value, so that its program holds the record.
      out += l + "\n" + "IFMUI-IN = 'IFM';\n";
      ++i;
      continue;
    }
    if (startsWith(l, ":ERECORD")) {
      if (inWs && !placed) out += pending;
      inWs = false;
      placed = true;
    }
    out += l + "\n";
    ++i;
  }
  // The user-interface record stands with the global items, before the
  // drawn records, so that the text still ends as drawn.
  uiRecord(globals, d, "IFMUI", program.empty() ? "IFMPROG" : program);
  const size_t hole = out.find("\x01\n");
  if (hole != std::string::npos) out.replace(hole, 2, globals);
  return out;
}

}  // namespace testkit::randomapps
