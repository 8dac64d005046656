#include "draw_maps.h"

#include "draw_common.h"

#include <algorithm>
#include <sstream>
#include <vector>

namespace testkit::randomapps {

namespace {

using MapRng = SplitMix;

using Words = std::vector<std::string>;

// The keywords of a tag and its continuation lines, a value of several
// words (MAPSIZE=10 80) kept as one.
Words wordsOf(const std::vector<std::string>& lines) {
  Words out;
  for (const std::string& l : lines) {
    std::istringstream in(l);
    for (std::string w; in >> w;) {
      if (w[0] == ':') continue;  // the tag
      // The period that ends the tag, after a word or a quoted value.
      if (w.back() == '.' && (w.find('\'') == std::string::npos || (w.size() > 1 && w[w.size() - 2] == '\'')))
        w.pop_back();
      if (w.empty()) continue;
      if (w.find('=') == std::string::npos && !out.empty()) out.back() += " " + w;
      else out.push_back(w);
    }
  }
  return out;
}

std::string valueOf(const Words& words, const std::string& key) {
  for (const std::string& w : words)
    if (w.rfind(key + "=", 0) == 0) return w.substr(key.size() + 1);
  return "";
}

int numberOf(const Words& words, const std::string& key) { return std::atoi(valueOf(words, key).c_str()); }

struct Field {
  bool variable = false;
  Words words;      // the field's keywords
  std::string text;  // a constant field's text line (".TEXT"), "" for none
  Words edits;      // MAPEDITS keywords
  Words messages;   // MESSAGES keywords
  Words attributes;  // CATTR or VATTR keywords
  std::string type() const { return valueOf(words, "TYPE"); }
  int bytes() const { return numberOf(words, "BYTES"); }
  bool hasEdit(const std::string& key) const { return !valueOf(edits, key).empty(); }
};

struct MapPart {
  Words head;
  bool present = false;  // :PRESENT ends the map's keywords (it does nothing)
  std::vector<Field> fields;
  bool printer() const { return valueOf(head, "DEVICES").find("PRINT") != std::string::npos; }
};

std::string writeMap(const MapPart& m) {
  std::string out;
  tagLine(out, ":MAP", m.head);
  if (m.present) out += ":PRESENT\n";
  for (const Field& f : m.fields) {
    tagLine(out, f.variable ? ":VFIELD" : ":CFIELD", f.words);
    if (!f.text.empty()) out += f.text + "\n";
    if (!f.edits.empty()) tagLine(out, ":MAPEDITS", f.edits, true);
    if (!f.messages.empty()) tagLine(out, ":MESSAGES", f.messages, true);
    if (!f.attributes.empty()) tagLine(out, f.variable ? ":VATTR" : ":CATTR", f.attributes, true);
    out += f.variable ? ":EVFIELD.\n" : ":ECFIELD.\n";
  }
  out += ":EMAP.\n";
  return out;
}

// The displays a map of 24 rows and 80 columns fits and the printers of one
// class. The converted display models stay out: the import replaces them by
// the generic displays of their size and says so.
const std::vector<std::string> kFullDisplays = {"DSP-M2",  "DSP-M3",  "DSP-M4", "DSP-M5", "DISPB-2", "DISPB-3",
                                                "DISPB-4", "DISPB-5", "ANY-2D", "ANY-3D", "ANY-4D",  "ANY-5D",
                                                "ANY-D"};
const std::vector<std::string> kPrinters = {"PRINTER", "PRINT-B", "7001"};
// Every device an area may name, with the largest area it takes.
struct Device {
  const char* name;
  int rows, columns;
};
const Device kAreaDevices[] = {
    {"DSP-M2", 24, 80},   {"DSP-S1", 6, 40},   {"DSP-S2", 12, 40},   {"DSP-S3", 16, 64},   {"DSP-M1", 12, 80},
    {"DSP-M3", 32, 80},   {"DSP-M4", 43, 80},  {"DSP-M5", 27, 132},  {"DISPB-1", 12, 80},  {"DISPB-2", 24, 80},
    {"DISPB-3", 32, 80},  {"DISPB-4", 43, 80}, {"DISPB-5", 27, 132}, {"ANY-1D", 12, 80},   {"ANY-2D", 24, 80},
    {"ANY-3D", 32, 80},   {"ANY-4D", 43, 80},  {"ANY-5D", 27, 132},  {"ANY-D", 62, 132},   {"DBDSP", 24, 80},
};
const char* const kColours[] = {"MONO", "BLUE", "RED", "PINK", "GREEN", "TURQUOISE", "YELLOW", "WHITE"};
const char* const kHilites[] = {"NOHILITE", "BLINK", "RVIDEO", "USCORE"};
const char* const kIntensities[] = {"NORMAL", "DARK", "BRIGHT"};
const char* const kProtections[] = {"UNPROTECT", "PROTECT", "ASKIP"};
const char* const kOutlines[] = {"BOX", "ORIGHT", "OLEFT", "OOVER", "OUNDER", "OLEFT OOVER", "ORIGHT OUNDER"};

class MapForms {
 public:
  explicit MapForms(uint64_t seed) : rng_(seed ^ 0x6D6170666F726D73ull), seed_(seed) {}

  std::string run(const std::string& parts);

 private:
  const char* yn() { return rng_.chance(50) ? "Y" : "N"; }
  // A value of `n`: in turn through the seeds and the fields, so that CI's
  // seeds reach each.
  int turn(int n) { return static_cast<int>((seed_ + static_cast<uint64_t>(counter_++)) % static_cast<uint64_t>(n)); }

  void attributes(Field& f, bool dbcsMap, bool& cursorGiven);
  void terminalMap(MapPart& m, const std::string& helpMap);
  void printMap(MapPart& m);
  void group(std::string& out, const Words& head, bool terminal, bool printer, const std::vector<Words>& areas);
  MapPart extraMap(const std::string& group);
  Words mapKeywords(bool dbcs, const std::string& helpMap);
  void foldAndTabs(MapPart& m, const std::string& tabs);

  MapRng rng_;
  uint64_t seed_;
  int counter_ = 0;
  int edits_ = 0;  // the edit routines named so far
  std::vector<std::string> editRoutines;
  std::vector<std::string> conversed_;
};

void MapForms::attributes(Field& f, bool dbcsMap, bool& cursorGiven) {
  Words& a = f.attributes;
  if (rng_.chance(60)) a.push_back(std::string("COLOR=") + kColours[turn(8)]);
  if (rng_.chance(50)) a.push_back(std::string("HILITE=") + kHilites[turn(4)]);
  if (rng_.chance(50)) a.push_back(std::string("INTENSE=") + kIntensities[turn(3)]);
  if (rng_.chance(50)) a.push_back(std::string("PROTECT=") + kProtections[turn(3)]);
  if (rng_.chance(40)) a.push_back(std::string("DATA=") + (turn(2) ? "NUMERIC" : "ALPHA"));
  if (rng_.chance(40)) a.push_back(std::string("DETECT=") + yn());
  if (rng_.chance(40)) a.push_back(std::string("MDT=") + yn());
  if (rng_.chance(40)) a.push_back(std::string("ENTER=") + yn());
  if (rng_.chance(40)) a.push_back(std::string("FILL=") + yn());
  // One field of a map holds the cursor.
  if (rng_.chance(40)) {
    const bool cursor = !cursorGiven && rng_.chance(50);
    cursorGiven = cursorGiven || cursor;
    a.push_back(std::string("CURSOR=") + (cursor ? "Y" : "N"));
  }
  // Outlines show on double-byte devices alone.
  if (rng_.chance(dbcsMap ? 70 : 30))
    a.push_back(std::string("OUTLINE=") + (dbcsMap ? kOutlines[turn(7)] : "NOUTLINE"));
  for (size_t i = a.size(); i > 1; --i) std::swap(a[i - 1], a[static_cast<size_t>(rng_.below(static_cast<int>(i)))]);
}

// The folding of a map's input and its tab positions, and sometimes the
// :PRESENT that may stand among a map's keywords.
void MapForms::foldAndTabs(MapPart& m, const std::string& tabs) {
  if (!rng_.chance(70)) return;
  m.head.push_back(std::string("VARFOLD=") + yn());
  m.head.push_back(std::string("DEFFOLD=") + yn());
  m.head.push_back(tabs);
  m.present = turn(2) == 1;
}

Words MapForms::mapKeywords(bool dbcs, const std::string& helpMap) {
  Words w;
  // A help key needs a help map.
  const bool withHelp = !helpMap.empty() && rng_.chance(60);
  if (withHelp) w.push_back("HELPMAP=" + helpMap);
  const int help = rng_.range(1, 24);
  if (withHelp && rng_.chance(70)) w.push_back("HELPKEY=" + pad(help, 2));
  if (rng_.chance(60)) {
    std::string keys;
    const int count = rng_.range(1, 3);
    for (int k = 0, key = rng_.range(1, 6); k < count; ++k, key += rng_.range(1, 6))
      if (key != help && key <= 24) keys += (keys.empty() ? "" : " ") + pad(key, 2);
    if (!keys.empty()) w.push_back("BYPKEY=" + keys);
  }
  if (dbcs || rng_.chance(30)) w.push_back(std::string("SOSIPOS=") + yn());
  const char* const marks[] = {"SPACER", "VARIABLE", "CONSTANT", "DBCSVAR", "DBCSCONS", "MIXVAR", "MIXCONS"};
  const char* const signs[] = {"'.'", "'#'", "'@'", "'+'", "'*'", "'&'", "'%'"};
  for (int i = 0; i < 7; ++i)
    if (rng_.chance(dbcs || i < 3 ? 50 : 25)) w.push_back(std::string(marks[i]) + "=" + signs[i]);
  if (rng_.chance(30)) w.push_back("COMPT='MAP FORMS'");
  return w;
}

// A terminal map: its devices, its keywords and its fields' attributes,
// input edits and messages, and an edit order of its named fields.
void MapForms::terminalMap(MapPart& m, const std::string& helpMap) {
  Words head;
  std::string devices;
  const int count = rng_.range(1, 3);
  for (int i = 0; i < count; ++i) {
    const std::string d = i == 0 ? kFullDisplays[static_cast<size_t>(turn(static_cast<int>(kFullDisplays.size())))] : rng_.pick(kFullDisplays);
    if (devices.find(d) == std::string::npos) devices += (devices.empty() ? "" : " ") + d;
  }
  for (const std::string& w : m.head) head.push_back(w.rfind("DEVICES=", 0) == 0 ? "DEVICES=" + devices : w);
  for (const std::string& w : mapKeywords(false, helpMap)) head.push_back(w);
  m.head = head;
  foldAndTabs(m, "TABPOS=02 20 40");
  // A field folds on its own only where the map does not fold its variable
  // fields (they fold unless VARFOLD says N); it folds as the map does only
  // where the map says how.
  const std::string varFold = valueOf(m.head, "VARFOLD");
  bool cursorGiven = false;
  const bool conversed =
      std::find(conversed_.begin(), conversed_.end(), valueOf(m.head, "MAPNAME")) != conversed_.end();
  const bool ordered = rng_.chance(40);
  int order = 0;
  for (Field& f : m.fields) {
    if (rng_.chance(70)) attributes(f, false, cursorGiven);
    if (!f.variable) continue;
    if (ordered) f.words.push_back("EDITORDR=" + pad(++order, 3));
    const bool num = f.type() == "NUM";
    if (!num && f.edits.empty() && rng_.chance(60)) {
      if (!varFold.empty() && rng_.chance(50)) {
        const int fold = varFold == "Y" ? 2 : turn(3);
        f.edits.push_back(std::string("FLDFOLD=") + (fold == 0 ? "Y" : fold == 1 ? "N" : "MAP"));
      }
      if (rng_.chance(40)) f.edits.push_back(rng_.chance(50) ? "MININPUT=N" : "MININPUT=" + pad(rng_.range(1, f.bytes()), 2));
      if (rng_.chance(40) && !f.hasEdit("FILLCHAR")) f.edits.push_back(rng_.chance(50) ? "FILLCHAR='*'" : "FILLCHAR='N'");
      if (rng_.chance(40)) f.edits.push_back(std::string("INPUTREQ=") + yn());
      if (rng_.chance(30)) f.edits.push_back("HEXEDIT=N");
      if (rng_.chance(40)) f.edits.push_back("JUSTIFY=N");
      if (rng_.chance(30)) f.edits.push_back("SOSI=N");
      if (conversed && rng_.chance(30)) {
        const std::string routine = "MFEDIT" + std::to_string(++edits_);
        editRoutines.push_back(routine);
        f.edits.push_back("EDITRTN=" + routine);
      }
    } else if (num && rng_.chance(50)) {
      if (rng_.chance(50)) f.edits.push_back(std::string("INPUTREQ=") + yn());
      if (rng_.chance(40)) f.edits.push_back("MININPUT=N");
    }
    if (!f.edits.empty() && rng_.chance(50)) {
      const char* const kinds[] = {"INVALMSG", "MININMSG", "REQMSG", "EDITMSG", "RANGEMSG"};
      for (int k = 0; k < 5; ++k)
        if (rng_.chance(50)) f.messages.push_back(std::string(kinds[k]) + "=" + std::to_string(rng_.range(1, 999)));
    }
  }
}

// A print map: its printers, and where it starts (a row and column of its
// own, or after the map before it).
void MapForms::printMap(MapPart& m) {
  Words head;
  std::string devices = kPrinters[static_cast<size_t>(turn(3))];
  if (rng_.chance(40)) {
    const std::string other = rng_.pick(kPrinters);
    if (other != devices) devices += " " + other;
  }
  for (const std::string& w : m.head) head.push_back(w.rfind("DEVICES=", 0) == 0 ? "DEVICES=" + devices : w);
  const int start = turn(3);
  if (start == 1) head.push_back("STARTPOS=" + pad(rng_.range(1, 12), 4) + " " + pad(rng_.range(1, 8), 4));
  if (start == 2) head.push_back("STARTPOS=NEXT SAME");
  m.head = head;
  // Fill characters in the positions a value leaves blank.
  for (Field& f : m.fields)
    if (f.variable && rng_.chance(20) && !f.hasEdit("FILLCHAR"))
      f.edits.push_back(rng_.chance(70) ? "FILLCHAR='*'" : "FILLCHAR='N'");
}

// One map more in a terminal group, for the devices the drawn maps do not
// fit or do not share a class with: the small displays (a map of their size)
// or the double-byte display (with double-byte and mixed fields).
MapPart MapForms::extraMap(const std::string& groupName) {
  MapPart m;
  const int kind = static_cast<int>(seed_ % 4);
  const bool dbcs = kind == 1 || kind == 3;
  int rows = 24, columns = 80;
  std::string devices;
  // The device named first changes from seed to seed.
  if (kind == 0) {
    rows = 6, columns = 40;
    const char* const lists[] = {"DSP-S1 DSP-S2", "DSP-S2 DSP-S3", "DSP-S3 DSP-S1 DSP-S2"};
    devices = lists[(seed_ / 4) % 3];
  } else if (kind == 2) {
    rows = 12;
    const char* const lists[] = {"DSP-M1 DISPB-1", "DISPB-1 ANY-1D", "ANY-1D DSP-M1"};
    devices = lists[(seed_ / 4) % 3];
  } else {
    // The double-byte display, or the double-byte printer (a print map no
    // process displays).
    devices = kind == 1 ? "DBDSP" : "DBPRT";
  }
  const std::string name = "MFX" + std::to_string(seed_ % 1000) + "M";
  m.head = {"GRPNAME=" + groupName, "MAPNAME=" + name, "MAPSIZE=" + pad(rows, 2) + " " + std::to_string(columns),
            "DEVICES=" + devices, "NAME=" + name};
  for (const std::string& w : mapKeywords(dbcs, "")) m.head.push_back(w);
  foldAndTabs(m, "TABPOS=02 10");
  auto field = [&](bool variable, int row, int column, const std::string& type, int bytes) {
    Field f;
    f.variable = variable;
    f.words = {"ROW=" + pad(row, 3), "COLUMN=" + pad(column, 3), "TYPE=" + type, "BYTES=" + pad(bytes, 5)};
    return f;
  };
  bool cursorGiven = false;
  int row = 1;
  // A constant number, a date field and an array of two elements.
  Field number = field(false, row++, 2, "NUM", 3);
  number.text = ".123";
  m.fields.push_back(number);
  const bool printer = devices == "DBPRT";
  const int date = turn(3);
  auto datedAndArray = [&]() {
    Field dated = field(true, row++, 2, "CHA", date == 2 ? 6 : 8);
    dated.words.push_back("NAME=" + name + "-D");
    dated.edits.push_back(date == 0 ? "DATEFORM=SYSGREGRN" : date == 1 ? "DATEFORM='MM/DD/YY'" : "DATEFORM=SYSJULIAN");
    m.fields.push_back(dated);
    for (int index = 1; index <= 2; ++index) {
      Field e = field(true, row, 2 + (index - 1) * 10, "CHA", 5);
      e.words.push_back("NAME=" + name + "-A");
      e.words.push_back("INDEX=" + pad(index, 4));
      m.fields.push_back(e);
    }
    ++row;
  };
  if (!printer) datedAndArray();
  if (dbcs) {
    Field dc = field(false, row++, 2, "DBCS", 4);
    m.fields.push_back(dc);
    Field mc = field(false, row++, 2, "MIX", 6);
    m.fields.push_back(mc);
    Field dv = field(true, row++, 2, "DBCS", 6);
    dv.words.push_back("NAME=" + name + "-K");
    m.fields.push_back(dv);
    Field mv = field(true, row++, 2, "MIX", 8);
    mv.words.push_back("NAME=" + name + "-X");
    mv.edits = {std::string("SOSI=") + (rng_.chance(50) ? "Y" : "N")};
    m.fields.push_back(mv);
  }
  for (Field& f : m.fields)
    if (rng_.chance(80)) attributes(f, dbcs, cursorGiven);
  // On the double-byte printer the date and the array come last, with no
  // attributes drawn: the draws after this map stay as they were. The
  // printer's mapping services program formats them; no process prints
  // the map, so the runs and their model of the print never meet it.
  if (printer) datedAndArray();
  return m;
}

void MapForms::group(std::string& out, const Words& head, bool terminal, bool printer,
                     const std::vector<Words>& areas) {
  tagLine(out, ":MAPG", head);
  if (rng_.chance(40)) out += std::string(11, ' ') + "COMPT='MAP GROUP FORMS'\n";
  std::vector<std::string> used;
  // The first printer area decides where floating maps print: another
  // printer, another size and start, before the area the draw gave.
  if (printer && rng_.chance(70)) {
    const char* const first[] = {"PRINT-B", "7001", "DBPRT", "PRINTER"};
    const std::string device = first[turn(4)];
    // The area ends within the printer's line.
    const int column = rng_.range(1, 4);
    tagLine(out, ":AREA", {"SIZE=" + pad(rng_.range(20, 66), 3) + " " + pad(133 - column, 3),
                       "STARTPOS=" + pad(rng_.range(1, 6), 4) + " " + pad(column, 4), "DEVICE=" + device});
    used.push_back(device);
  }
  for (const Words& a : areas) {
    const std::string device = valueOf(a, "DEVICE");
    if (std::find(used.begin(), used.end(), device) != used.end()) continue;
    tagLine(out, ":AREA", a);
    used.push_back(device);
  }
  // Areas for more devices: displays in a terminal group, more printers in
  // a group of print maps.
  if (terminal) {
    for (const Device& d : kAreaDevices) {
      if (std::find(used.begin(), used.end(), d.name) != used.end() || !rng_.chance(40)) continue;
      const int rows = rng_.range(std::min(6, d.rows), d.rows), columns = rng_.chance(50) ? d.columns : 40;
      tagLine(out, ":AREA", {"SIZE=" + pad(rows, 3) + " " + pad(columns, 3), "STARTPOS=0001 0001", std::string("DEVICE=") + d.name});
      used.push_back(d.name);
    }
  }
  for (const char* p : {"PRINT-B", "7001", "DBPRT", "PRINTER"}) {
    if (!printer || std::find(used.begin(), used.end(), p) != used.end() || !rng_.chance(50)) continue;
    tagLine(out, ":AREA", {"SIZE=" + pad(rng_.range(20, 66), 3) + " 132", "STARTPOS=0001 0001", std::string("DEVICE=") + p});
    used.push_back(p);
  }
}

std::string MapForms::run(const std::string& parts) {
  std::vector<std::string> lines;
  {
    std::istringstream in(parts);
    for (std::string l; std::getline(in, l);) lines.push_back(l);
  }
  auto starts = [](const std::string& l, const char* p) { return l.rfind(p, 0) == 0; };
  // The lines of the tag at i and its continuations; i moves past them.
  auto tagLines = [&](size_t& i) {
    std::vector<std::string> t = {lines[i++]};
    while (i < lines.size() && !lines[i].empty() && lines[i][0] == ' ') t.push_back(lines[i++]);
    return t;
  };
  // The terminal groups, each to hold one map more, and the maps a help
  // map may name.
  std::vector<std::string> terminalGroups;
  // The maps conversed: an edit routine runs on a map's input alone.
  for (size_t k = 0; k < lines.size();) {
    if (!starts(lines[k], ":FUNC ")) {
      ++k;
      continue;
    }
    const Words w = wordsOf(tagLines(k));
    if (valueOf(w, "OPTION") == "CONVERSE") conversed_.push_back(valueOf(w, "OBJECT"));
  }
  std::string out;
  size_t i = 0;
  while (i < lines.size()) {
    if (starts(lines[i], ":MAPG ")) {
      const Words head = wordsOf(tagLines(i));
      std::vector<Words> areas;
      bool terminal = false, printer = false;
      while (i < lines.size() && starts(lines[i], ":AREA")) {
        areas.push_back(wordsOf(tagLines(i)));
        const std::string d = valueOf(areas.back(), "DEVICE");
        (d == "PRINTER" ? printer : terminal) = true;
      }
      group(out, head, terminal, printer, areas);
      if (terminal) terminalGroups.push_back(valueOf(head, "GRPNAME"));
      continue;
    }
    if (starts(lines[i], ":MAP ")) {
      MapPart m;
      m.head = wordsOf(tagLines(i));
      while (i < lines.size() && !starts(lines[i], ":EMAP")) {
        if (starts(lines[i], ":CFIELD") || starts(lines[i], ":VFIELD")) {
          Field f;
          f.variable = starts(lines[i], ":VFIELD");
          f.words = wordsOf(tagLines(i));
          while (i < lines.size() && !starts(lines[i], ":EVFIELD") && !starts(lines[i], ":ECFIELD")) {
            if (starts(lines[i], ":MAPEDITS")) {
              f.edits = wordsOf(tagLines(i));
            } else {
              if (lines[i][0] == '.') f.text = lines[i];
              ++i;
            }
          }
          ++i;
          m.fields.push_back(f);
          continue;
        }
        ++i;
      }
      ++i;
      const std::string group = valueOf(m.head, "GRPNAME");
      if (m.printer()) {
        printMap(m);
      } else {
        // The help map is the group's extra map where it is a display's.
        const bool withHelp = std::find(terminalGroups.begin(), terminalGroups.end(), group) != terminalGroups.end() &&
                              seed_ % 4 != 3;
        terminalMap(m, withHelp ? "MFX" + std::to_string(seed_ % 1000) + "M" : "");
      }
      out += writeMap(m);
      continue;
    }
    if (starts(lines[i], ":FUNC ") && !terminalGroups.empty()) {
      // The maps come before the processes: the extra maps end them.
      for (const std::string& g : terminalGroups) out += writeMap(extraMap(g));
      terminalGroups.clear();
    }
    out += lines[i++] + "\n";
  }
  for (const std::string& g : terminalGroups) out += writeMap(extraMap(g));
  // The edit routines the fields name: processes of no logic.
  for (const std::string& r : editRoutines) out += ":FUNC NAME=" + r + " OPTION=EXECUTE\n:EFUNC.\n";
  return out;
}

}  // namespace

std::string drawMapForms(const std::string& parts, uint64_t seed) { return MapForms(seed).run(parts); }

}  // namespace testkit::randomapps
