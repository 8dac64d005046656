// The message-format source of a map group: the statements from which the
// message formatting service of the database targets builds its device formats
// and message descriptors. Written through the source formatter of the open
// part (80-byte records in the target code page).
#include "wypsource.h"

#include <algorithm>
#include <cstdio>

#include "appl.h"
#include "bounded_input.h"
#include "codegen.h"
#include "condition.h"
#include "files.h"
#include "links.h"
#include "module.h"
#include "taskset.h"
#include "wypcutter.h"

// Turns one map group into message-format source in a fixed order: opening comments, message
// descriptors, then device formats. genWypSource runs a WypWriter, which first lays out the maps
// (buildWypMap cuts the constants and picks two hidden fields) and then groups the device entries
// by their options text. The descriptors and the formats meet only through names: fieldName for
// fields, the map name for pages, QYWMERR for the error page. Both sides must therefore be written
// from the same WypMap list. That list and the groups live in one static state, emptied before and
// after each member, while the loaded message lines stay until wypSourceReset.
extern ModuleSlot modYRBMPWYP;

namespace {

Module& mod() { return modYRBMPWYP.get(); }

// Message numbers of the writer.
enum : int {
  kNoHiddenField = 15,
  kNoDeviceGroup = 16,
  kEattrNoOnDbcsDevice = 18,
  kEattrWithoutSetting = 19,
  kEattrDisagree = 20,
  kDeviceWithoutIgnore = 21,
  kMapNamedLterm = 57,
  kFileNotOpened = 58,
  kFileNotRegular = 75,
  kFileTooLarge = 77,
  kInternal = 62,
};

// Comment numbers of the member.
enum : unsigned long {
  kCmtTarget = 123, kCmtGenDate = 124, kCmtGenTime = 125, kCmtOptions = 126,
  kCmtDeviceName = 257, kCmtDevices = 258, kCmtDevice = 259, kCmtGroup = 261, kCmtModDate = 262,
  kCmtModTime = 263, kCmtMap = 277, kCmtMaps = 310,
  kCmtInPrintMap = 441, kCmtInMap = 442, kCmtVariable = 443, kCmtInError = 444, kCmtOutMap = 445,
  kCmtOutPrintMap = 446, kCmtOutError = 447, kCmtPrintPage = 448, kCmtTermPage = 449, kCmtDeviceGroup = 450,
};

// Two scales share this line: kProtected and kSkip are compared with a field's protection, kDark
// and kBright with its intensity. The two values of 3 are unrelated.
constexpr uint8_t kNoHighlight = 4, kNoColour = 8, kProtected = 1, kSkip = 3, kDark = 2, kBright = 3;
constexpr uint8_t kEattrYes = 1, kEattrNo = 2, kEattrNcd = 3;
// wypPrefix has two letters, so 26 * 26 = 676 distinct prefixes; buildMapList stops before number
// 676 would come out as AA again.
constexpr size_t kMaxPrefixes = 26 * 26;
constexpr size_t kMessageLineMax = 119;
constexpr size_t kMessageFileMax = 1024 * 1024;

// Callers rely on this not returning: genMessageLine, for one, has nothing after its call.
// Warnings go through warn() instead, after which generation carries on.
[[noreturn]] void internalError(int site, const AString& text) {
  Cnd_Severe c(mod(), site, kInternal);
  c.addInsert(mod().tag());
  c.addInsert(text);
  c.trap();
}

void warn(int site, int number, std::initializer_list<AString> inserts) {
  Condition c(mod(), site, number, sevPlain);
  for (const AString& i : inserts) c.addInsert(i);
  c.trap();
}

// The width is a minimum: digits(18, 5) gives 00018, but a value with more digits than the width
// is written in full and lengthens the result.
std::string digits(unsigned long v, int width) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%0*lu", width, v);
  return buf;
}

bool isBlankText(const std::string& s) { return s.find_first_not_of(" \t") == std::string::npos; }

// Inside a quoted literal two apostrophes stand for one, so the result can be longer than the text
// shown on the device. Measure field lengths before calling this, as constantFields does.
std::string doubledApostrophes(const std::string& s) {
  std::string out;
  out.reserve(s.size() + 4);
  for (char c : s) {
    out += c;
    if (c == '\'') out += '\'';
  }
  return out;
}

bool contains(const AString& text, const char* what) { return text.str().find(what) != std::string::npos; }

Tvl_Device deviceOf(int32_t code) { return Tvl_Device(static_cast<Enum_Device>(code & 0xFF), Tvl_Device::RegistryCopy{}); }
// deviceOf keeps only the low eight bits of a code, so a code outside 0 to 255 would be shown
// under another device's name; here it gets an empty name instead.
AString deviceName(int32_t code) { return (code >= 0 && code <= 255) ? deviceOf(code).deviceName() : AString(); }
bool mapUsesDevice(const Tvl_Map* map, int32_t code) {
  for (auto* n = seqFirst<Tvl_Device*>(map->devices); n; n = n->nextNode())
    if (n->element->value == code) return true;
  return false;
}

// ---- state of one member ----------------------------------------------------------------

struct DeviceGroup {
  std::vector<const WypDevice*> devices;  // the first created the group; one per device code
  std::vector<const Tvl_Map*> maps;
  // Needs at least one device. buildDeviceGroups keeps this by creating a group together with its
  // first device.
  const WypDevice* first() const { return devices.front(); }
  bool isPrinter() const { return deviceOf(first()->device()).isPrintDevice(); }
  bool hasDbcsDevice() const {
    for (const WypDevice* d : devices)
      if (deviceOf(d->device()).isDbcsDevice()) return true;
    return false;
  }
  bool serves(const Tvl_Map* m) const { return std::find(maps.begin(), maps.end(), m) != maps.end(); }
};

// Pairs (device code, map) already reported for one warning.
class Reported {
 public:
  // Answers true once per pair and records it in the same call, so ask only when the warning is
  // really to be issued. In a condition this test has to come last.
  bool first(int32_t code, const Tvl_Map* map) {
    for (const auto& p : pairs_)
      if (p.first == code && p.second == map) return false;
    pairs_.emplace_back(code, map);
    return true;
  }

 private:
  std::vector<std::pair<int32_t, const Tvl_Map*>> pairs_;
};

// The WypMap entries and the groups both point at the task's own map objects rather than at each
// other, so inserting into `maps` leaves the pointers held in `groups` valid.
struct WypState {
  std::vector<WypMap> maps;
  std::vector<DeviceGroup> groups;
  Reported without21, no18, eattr19;
  std::vector<std::string> messageLines;
  bool messagesLoaded = false;
  // Leaves messageLines and messagesLoaded alone, so the message file is read once for several
  // members rather than once for each.
  void clearMember() {
    maps.clear();
    groups.clear();
    without21 = Reported();
    no18 = Reported();
    eattr19 = Reported();
  }
};

WypState& state() {
  static WypState s;
  return s;
}

// ---- the message file --------------------------------------------------------------------

void loadMessageFile() {
  WypState& s = state();
  if (s.messagesLoaded) return;
  // The target language is part of the file name, while the lines are cached without it. After a
  // change of language the cache must be dropped with wypSourceReset before the next lookup.
  const AString name = AString("YRB2WYP") + AString(enumToChar(static_cast<Enum_NLS>(taskSet.targetNLS() & 0xFF))) + ".DSC";
  AString path;
  if (!findFileNoCnd(name, AString(), path)) internalError(1, AString("Cannot find WYP message file: ") + name);
  // The file holds some hundred message lines; a device or a file far larger
  // is not this file.
  std::string content;
  const platform::FileRead got = platform::readRegularFile(systemPath(path), kMessageFileMax, content);
  if (got == platform::FileRead::NotRegular || got == platform::FileRead::TooLarge) {
    Cnd_Severe c(mod(), 3, got == platform::FileRead::NotRegular ? kFileNotRegular : kFileTooLarge);
    c.addInsert(path);
    if (got == platform::FileRead::TooLarge) c.addInsert(AString(static_cast<unsigned long>(kMessageFileMax)));
    c.trap();
  }
  if (got != platform::FileRead::Ok) {
    Cnd_Severe c(mod(), 2, kFileNotOpened);
    c.addInsert(path);
    c.trap();
  }
  for (size_t at = 0; at < content.size();) {
    size_t end = content.find('\n', at);
    // A last line without a newline still counts, and a newline at the very end adds no empty line
    // after it.
    if (end == std::string::npos) end = content.size();
    std::string line = content.substr(at, end - at);
    at = end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() > kMessageLineMax) line.resize(kMessageLineMax);
    s.messageLines.push_back(line);
  }
  s.messagesLoaded = true;
}

void genMessageLine(int site, const std::string& id, const AString& first, const AString& second) {
  loadMessageFile();
  // Only the last four characters of the id take part: UQK00142 gives the key 0142, which is
  // compared with characters 5 to 8 of each line. The first line that matches wins.
  const std::string key = id.substr(4, 4);
  for (const std::string& l : state().messageLines) {
    if (l.size() < 8 || l.compare(4, 4, key) != 0) continue;
    std::string text = l;
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.pop_back();
    for (size_t at; (at = text.find("%01")) != std::string::npos;) text.replace(at, 3, first.str());
    for (size_t at; (at = text.find("%02")) != std::string::npos;) text.replace(at, 3, second.str());
    // The line becomes a literal: an apostrophe of its own would end it early.
    gen.Code(mod(), site) << "\t\x09" "DFLD '" << AString(doubledApostrophes(text)) << "',POS=(1,2)";
    gen.endLine();
    return;
  }
  internalError(3, "Cannot find message in WYP message file");
}

}  // namespace

// ---- map layout ---------------------------------------------------------------------------

std::string wypPrefix(size_t n) {
  // Counts like two-digit numbers in base 26: 0 is AA, 25 is AZ, 26 is BA and 675 is ZZ.
  return std::string{static_cast<char>('A' + (n / 26) % 26), static_cast<char>('A' + n % 26)};
}

std::string WypMap::fieldName(uint32_t row, uint32_t col) const {
  // Uses the absolute position, so a field has one name wherever it is mentioned. With prefix AA,
  // row 5 and column 12 the name is AA005012, eight characters as long as row and column stay
  // below 1000. The prefix keeps fields of different maps apart when they share a position.
  return prefix + digits(absRow(row), 3) + digits(absCol(col), 3);
}

namespace {

bool plain(const Tvl_MapConst* c) { return c->hilite == kNoHighlight && c->outline == 0; }

void insertByPosition(std::vector<WypConstantPiece>& pieces, WypConstantPiece piece) {
  // Looks for the first piece that lies strictly behind the new one, so pieces at the same
  // position stay in the order they came.
  auto at = std::find_if(pieces.begin(), pieces.end(), [&](const WypConstantPiece& p) {
    return p.row > piece.row || (p.row == piece.row && p.col > piece.col);
  });
  pieces.insert(at, std::move(piece));
}

// The position `advance` places further along the map.
void advance(const Tvl_Map* map, uint32_t& row, uint32_t& col, uint32_t by) {
  // Goes through a zero-based place number so that a step can cross a row end. On 80 columns, row
  // 2 column 79 moved by 3 is place 80 + 78 + 3 = 161, which is row 3 column 2. A zero row, column
  // or width counts as 1, and the row is not wrapped at the bottom of the map.
  const uint64_t cols = map->sizeCols ? map->sizeCols : 1;
  const uint64_t linear = (uint64_t{row ? row : 1} - 1) * cols + (col ? col : 1) - 1 + by;
  row = static_cast<uint32_t>(linear / cols + 1);
  col = static_cast<uint32_t>(linear % cols + 1);
}

// The first run of `count` single-byte blanks of a piece (1-based start), 0 when none.
size_t blankRun(const WypConstantPiece& p, size_t count) {
  const std::string& t = p.text;
  // In pure double-byte text a blank byte may be half of a character, so such a piece is not
  // searched; in mixed text the loop below ignores blanks between the shift bytes for the same
  // reason.
  if (p.attributes->dataType == wyp::kTypeDbcs) return 0;
  bool inRun = false;
  size_t run = 0;
  for (size_t i = 0; i < t.size(); ++i) {
    if (t[i] == wyp::kShiftOut) inRun = true;
    if (t[i] == wyp::kShiftIn) inRun = false;
    if (!inRun && t[i] == ' ') {
      // At the last blank of the run, i is zero-based and the answer one-based. For "AB   C" and
      // count 3 the run is complete at i = 4, and 4 + 2 - 3 = 3 is its first blank.
      if (++run == count) return i + 2 - count;
    } else {
      run = 0;
    }
  }
  return 0;
}

// Makes a hidden field of b blanks out of the blank run at a of piece k;
// answers the field's index and adds the pieces inserted before it to `inserted`.
int cutHidden(WypMap& w, size_t k, size_t a, size_t b, size_t& inserted) {
  // Callers search for b + 2 blanks, which leaves one for the attribute place before the field and
  // one for the attribute place after it. For TOTAL, ten blanks and EUR at column 5, a is 6 and b
  // is 8: TOTAL stays at column 5, the field goes to column 11 and EUR to column 20. `piece`
  // refers into w.pieces and must not be used after the insert at the end.
  WypConstantPiece& piece = w.pieces[k];
  if (b == piece.text.size()) return static_cast<int>(k);
  WypConstantPiece field = piece;
  field.text.assign(b, ' ');
  // A run inside the text gives up its first blank as the field's attribute place, so the field
  // starts a places on. A run at the start needs none, because the place before the piece already
  // holds its attribute.
  advance(w.map, field.row, field.col, a == 1 ? 0 : static_cast<uint32_t>(a));
  std::vector<WypConstantPiece> before;
  if (a != 1) {
    WypConstantPiece head = piece;
    head.text = piece.text.substr(0, a - 1);
    before.push_back(std::move(head));
  }
  // The field sits behind the head, if there is one, whichever branch below is taken. It is
  // computed here because `before` may still grow by the field itself.
  const size_t fieldAt = k + before.size();
  if (piece.text.size() > a + b + 1) {
    // Text remains behind the field; the blank after it is the next attribute place.
    piece.text = piece.text.substr(a + b + 1);
    advance(w.map, piece.row, piece.col, static_cast<uint32_t>(a + b + 1));
    before.push_back(std::move(field));
  } else {
    // Only blanks were left behind the field, so they are dropped and the field takes over the
    // slot of the piece.
    piece = std::move(field);
  }
  inserted = before.size();
  w.pieces.insert(w.pieces.begin() + static_cast<std::ptrdiff_t>(k), before.begin(), before.end());
  return static_cast<int>(fieldAt);
}

bool eightBlanks(const WypConstantPiece& p) { return p.text == std::string(8, ' '); }

// Prefers a constant of length 8 that is already protected and dark, since using it changes
// nothing visible. Otherwise it takes the first plain piece without outline that is eight blanks
// or holds ten in a row, cutting the latter up. Answers an index into w.pieces, or -1.
int findHidden8(WypMap& w) {
  for (size_t k = 0; k < w.pieces.size(); ++k) {
    const Tvl_MapConst* c = w.pieces[k].attributes;
    if (w.pieces[k].length() == 8 && c->protection == kProtected && c->intensity == kDark) return static_cast<int>(k);
  }
  for (size_t k = 0; k < w.pieces.size(); ++k) {
    const WypConstantPiece& p = w.pieces[k];
    if (!plain(p.attributes) || p.outline) continue;
    size_t inserted = 0;
    if (eightBlanks(p)) return static_cast<int>(k);
    if (size_t a = blankRun(p, 10)) return cutHidden(w, k, a, 8, inserted);
  }
  return -1;
}

// Runs after findHidden8, because it must pass over the piece chosen there. It wants a single
// blank, or three in a row: one for the field and two for the attribute places around it.
int findHidden1(WypMap& w) {
  for (size_t k = 0; k < w.pieces.size(); ++k) {
    if (static_cast<int>(k) == w.hidden8) continue;
    const WypConstantPiece& p = w.pieces[k];
    if (!plain(p.attributes) || p.outline) continue;
    if (p.text == " ") return static_cast<int>(k);
    if (size_t a = blankRun(p, 3)) {
      size_t inserted = 0;
      const int at = cutHidden(w, k, a, 1, inserted);
      // Pieces inserted ahead of the eight-byte field move it along. With hidden8 = 4 and two
      // pieces inserted at k = 1, it is found at 6 afterwards.
      if (w.hidden8 > static_cast<int>(k)) w.hidden8 += static_cast<int>(inserted);
      return at;
    }
  }
  return -1;
}

void leadTable(bool (&lead)[256]) {
  for (int b = 0; b < 256; ++b) lead[b] = AString::isLeadByte(static_cast<unsigned char>(b));
}

}  // namespace

// Positions in the pieces stay relative to the map; the origin set here is what turns them into
// device positions. A floating map starts at 1,1, and a print map keeps its column but starts at
// row 1, since the print program moves the paper to the map's first line.
WypMap buildWypMap(Tvl_Map* map, const std::string& prefix, const AString& groupName) {
  WypMap w;
  w.map = map;
  w.prefix = prefix;
  if (map->isFloatMap) {
    w.originRow = w.originCol = 1;
  } else {
    w.originCol = map->startPosCol;
    w.originRow = map->isPrintMap ? 1 : map->startPosRow;
  }
  // A piece may cross a row end only if the map is as wide as one of its devices: there the last
  // column of a row is followed directly by the first column of the next. On a wider device the
  // text would run on beside the map.
  bool runOn = false;
  if (!map->isPrintMap)
    for (auto* n = seqFirst<Tvl_Device*>(map->devices); n; n = n->nextNode())
      if (n->element->deviceCols() == map->sizeCols) runOn = true;
  bool lead[256];
  leadTable(lead);
  for (auto* n = seqFirst<Tvl_MapConst*>(map->constFields); n; n = n->nextNode()) {
    const Tvl_MapConst* c = n->element;
    wyp::CutInput in;
    in.text = c->text.str();
    in.length = c->bytes;
    in.dataType = c->dataType;
    in.row = c->row;
    in.col = c->column;
    in.sizeRows = map->sizeRows;
    in.sizeCols = map->sizeCols;
    in.runOn = runOn;
    in.outline = c->outline;
    in.lead = lead;
    for (wyp::Piece& p : wyp::cutConstant(in)) {
      WypConstantPiece piece;
      piece.map = map;
      piece.row = p.row;
      piece.col = p.col;
      piece.text = std::move(p.text);
      piece.outline = p.outline;
      piece.attributes = c;
      insertByPosition(w.pieces, std::move(piece));
    }
  }
  if (!map->isPrintMap) {
    // The cursor goes to the first occurrence marked for it, else to the first with protection 2,
    // else to the first whose variable has a name. Each loop is skipped once an earlier one has
    // found something, and with no match the cursor goes to the map's first position.
    const Tvl_MapVarOcc* at = nullptr;
    for (auto* n = seqFirst<Tvl_MapVarOcc*>(map->varOccurrences); n && !at; n = n->nextNode())
      if (n->element->cursor) at = n->element;
    for (auto* n = seqFirst<Tvl_MapVarOcc*>(map->varOccurrences); n && !at; n = n->nextNode())
      if (n->element->protection == 2) at = n->element;
    for (auto* n = seqFirst<Tvl_MapVarOcc*>(map->varOccurrences); n && !at; n = n->nextNode())
      if (n->element->variable && !n->element->variable->tvlName().empty()) at = n->element;
    w.cursorRow = w.absRow(at ? at->row : 1);
    w.cursorCol = w.absCol(at ? at->column : 1);
    // The order matters: findHidden1 reads hidden8, and corrects it when it inserts pieces in
    // front.
    w.hidden8 = findHidden8(w);
    w.hidden1 = findHidden1(w);
    // A map without variable occurrences can do without the hidden fields; the writers then leave
    // out the field name but keep the length.
    if ((w.hidden8 < 0 || w.hidden1 < 0) && map->varOccurrences.count > 0) {
      Cnd_Severe c(mod(), 4, kNoHiddenField);
      c.addInsert(map->tvlName());
      c.addInsert(groupName);
      c.trap();
    }
  }
  // Taken after the hidden fields are cut, from the final pieces. A single outlined piece sets
  // hasOutline for the map and stops constantFields from trimming blanks anywhere in it.
  for (const WypConstantPiece& p : w.pieces) {
    if (!isBlankText(p.text)) w.hasText = true;
    if (p.outline) w.hasOutline = true;
  }
  return w;
}

void wypSourceReset() {
  state().clearMember();
  state().messageLines.clear();
  state().messagesLoaded = false;
}

// ---- the member ---------------------------------------------------------------------------

namespace {

// Writes one member from start to end and is used for a single write(). The build steps fill the
// shared state, and the descriptor and format steps only read it, so no map may be added once
// output of the messages has begun.
class WypWriter {
 public:
  explicit WypWriter(Task_GenMapGroup& task) : group_(*task.mapGroup), s_(state()) {
    // The base of the member's labels: the output descriptor appends O, the input descriptor I,
    // and the format uses it bare. The SOR and NXT operands repeat the same strings.
    label_ = taskSet.isNLSEnabled ? group_.tvlName() : group_.genName();
  }

  void write();

 private:
  void code(const std::string& text) {
    gen.Code(mod(), ++site_) << AString(text);
    gen.endLine();
  }
  void statement(const std::string& text) { code(std::string("\t\x09") + text); }
  // A label, a blank and the statement from column 10; a label of nine
  // characters (an eight-character group label and its suffix) keeps the
  // statement on its line one column further right.
  void labelled(const std::string& label, const std::string& text) {
    std::string head = label + " ";
    if (head.size() < 9) head.resize(9, ' ');
    gen.Code(mod(), ++site_) << AString(head + text);
    gen.endLine();
  }
  void comment(unsigned long number) { gen.Comment(mod(), ++site_, number).endLine(); }
  void comment(unsigned long number, const AString& insert) { (gen.Comment(mod(), ++site_, number) << insert).endLine(); }

  void openingComments();
  void buildMapList();
  void buildDeviceGroups();
  void inputMessage();
  void outputMessage();
  void deviceFormat();
  void devicePage(const DeviceGroup& g, WypMap& w);
  uint8_t eattrSetting(const DeviceGroup& g, const WypMap& w);
  void eattrCheck(const DeviceGroup& g, const WypMap& w, const Tvl_MapField& f, uint8_t outline, uint8_t setting);
  std::string eattrText(const DeviceGroup& g, const Tvl_MapField& f, uint8_t outline, const Tvl_Map* map, uint8_t e);
  void constantFields(const DeviceGroup& g, WypMap& w, uint8_t e);
  void variableFields(const DeviceGroup& g, WypMap& w, uint8_t e);
  void cornerCheck(uint32_t r, uint32_t c, uint32_t n);
  void variableMessageFields(const WypMap& w, bool input);

  Tvl_MapGroup& group_;
  WypState& s_;
  AString label_;
  unsigned long site_ = 0;
  // corner_ says that a print page still needs a blank field on its last row. devicePage sets it
  // together with lastRow_ and lastCol_ before any field is written, and cornerCheck clears it.
  bool printer_ = false, corner_ = false;
  uint32_t lastRow_ = 0, lastCol_ = 0;
};

void WypWriter::openingComments() {
  gen.CommentSeparator(mod(), ++site_);
  comment(kCmtGroup, label_);
  comment(kCmtModDate, group_.myMod.date);
  comment(kCmtModTime, group_.myMod.time);
  comment(kCmtTarget, AString(enumToString(static_cast<Enum_System>(taskSet.targSys()))));
  comment(kCmtGenDate, taskSet.genDate);
  comment(kCmtGenTime, taskSet.genTime);
  comment(kCmtOptions);
  taskSet.genOptions(2, 1);
  comment(kCmtDevices);
  sequence& all = WypDevice::list_pAll();
  for (auto* n = seqFirst<WypDevice*>(all); n; n = n->nextNode()) {
    const WypDevice* d = n->element;
    // The list as a whole is in parentheses, spread over the comment lines: the first entry opens
    // with a second parenthesis and the last closes with one. A single entry gets both.
    std::string text = n == seqFirst<WypDevice*>(all) ? "(" : "";
    text += "('" + deviceName(d->device()).str() + "','" + d->options.str() + "',";
    text += d->eattr() == kEattrYes ? "EATTR)" : d->eattr() == kEattrNo ? "NOEATTR)" : "NCD)";
    if (!n->nextNode()) text += ")";
    comment(kCmtDevice, AString(text));
  }
  bool first = true;
  for (auto* n = seqFirst<Tvl_Map*>(group_.maps); n; n = n->nextNode()) {
    if (n->element->tvlName() == "LTERM") warn(5, kMapNamedLterm, {n->element->tvlName()});
    if (first) comment(kCmtMaps);
    first = false;
    comment(kCmtMap, n->element->tvlName());
  }
  gen.CommentSeparator(mod(), ++site_);
  statement("COPY UQKALPHA");
  statement("PRINT ON,NOGEN");
}

void WypWriter::buildMapList() {
  size_t created = 0;
  for (auto* n = seqFirst<Tvl_Map*>(group_.maps); n; n = n->nextNode()) {
    if (created == kMaxPrefixes) internalError(6, "Too many maps for message format names");
    WypMap w = buildWypMap(n->element, wypPrefix(created++), group_.tvlName());
    const std::string& name = n->element->tvlName().str();
    // A map whose name extends another's goes before it.
    auto at = std::find_if(s_.maps.begin(), s_.maps.end(), [&](const WypMap& e) {
      const std::string& other = e.map->tvlName().str();
      return other.size() < name.size() && name.compare(0, other.size(), other) == 0;
    });
    // With MENU, LIST and MENU2 in the group the pages come out as MENU2, MENU, LIST.
    // outputMessage tests the unpadded name, so data for MENU2 would also meet the condition for
    // MENU if that page came first. The prefixes still follow the group's own order: MENU2 has AC.
    s_.maps.insert(at, std::move(w));
  }
}

void WypWriter::buildDeviceGroups() {
  // Needs the map list complete. Each device of a map is matched with every entry for its code, so
  // one map can be served by several groups, and one device code can appear in more than one group
  // with different options.
  for (const WypMap& w : s_.maps) {
    for (auto* dn = seqFirst<Tvl_Device*>(w.map->devices); dn; dn = dn->nextNode()) {
      for (auto* n = seqFirst<WypDevice*>(WypDevice::list_pAll()); n; n = n->nextNode()) {
        const WypDevice* d = n->element;
        if (d->device() != dn->element->value) continue;
        const AString& o = d->options;
        // A skipped entry joins no group. If this happens to all entries of the maps' devices, no
        // group is left and write() ends with an error.
        if (taskSet.useWypIgnore() && (contains(o, "TYPE=3270") || contains(o, "TYPE=(3270") || contains(o, "FEAT=")) &&
            !contains(o, "IGNORE")) {
          if (s_.without21.first(d->device(), w.map))
            warn(7, kDeviceWithoutIgnore, {deviceName(d->device()), w.map->tvlName(), group_.tvlName()});
          continue;
        }
        // Entries with exactly the same options text share one device format, which is why later
        // code may take the options from first(). The comparison is literal: the same operands in
        // another order make a second group.
        auto g = std::find_if(s_.groups.begin(), s_.groups.end(),
                              [&](const DeviceGroup& e) { return e.first()->options == o; });
        if (g == s_.groups.end()) {
          s_.groups.push_back(DeviceGroup{{d}, {}});
          // push_back may move the groups in memory, so the iterator is taken anew before it is
          // used below.
          g = s_.groups.end() - 1;
        } else if (std::none_of(g->devices.begin(), g->devices.end(),
                                [&](const WypDevice* e) { return e->device() == d->device(); })) {
          g->devices.push_back(d);
        }
        if (!g->serves(w.map)) g->maps.push_back(w.map);
      }
    }
  }
}

// ---- message descriptors ------------------------------------------------------------------

void WypWriter::variableMessageFields(const WypMap& w, bool input) {
  const Tvl_Map* map = w.map;
  for (auto* vn = seqFirst<Tvl_Symbol*>(map->variables); vn; vn = vn->nextNode()) {
    auto* v = dynamic_cast<Tvl_MapVariable*>(vn->element);
    if (!v) continue;
    for (auto* on = seqFirst<Tvl_MapVarOcc*>(v->occurrences); on; on = on->nextNode()) {
      const Tvl_MapVarOcc* o = on->element;
      // An array's occurrences follow each other, and only the one with index 0 or 1 gets the
      // comment with the variable's name.
      if (o->index < 2) {
        gen.Comment(mod(), ++site_, kCmtVariable) << v->tvlName() << AString(v->occurs());
        gen.endLine();
      }
      // On a terminal ATTR=(YES,3) puts attribute bytes ahead of the data: two for the basic
      // attributes and two for each of three extended ones, 2 + 3 * 2 = 8. A 10-byte variable has
      // LTH=18 here, while its device field in variableFields stays at LTH=10.
      const unsigned long length = o->bytes + (map->isPrintMap ? 0 : 8);
      std::string text = "MFLD " + w.fieldName(o->row, o->column) + ",LTH=";
      if (input) {
        text += std::to_string(length) + ",ATTR=(YES,3),FILL=X'FF'";
      } else {
        text += digits(length, 5);
        std::string operands;
        if (!map->isPrintMap) operands += ",ATTR=(YES,3)";
        if (v->justify == 1) operands += ",JUST=L";
        if (v->justify == 2) operands += ",JUST=R";
        text += operands.empty() ? " " : operands;
      }
      statement(text);
    }
  }
}

void WypWriter::outputMessage() {
  const std::string l = label_.str();
  // The flag that makes write() produce the input descriptor also adds the NXT operand, so the
  // reference to it is written only when the descriptor exists.
  const bool terminal = group_.flags[3], ignore = taskSet.useWypIgnore();
  std::string head = "MSG TYPE=OUTPUT,SOR=";
  head += ignore ? "(" + l + ",IGNORE)" : l;
  if (terminal) head += ",NXT=" + l + "I";
  head += ",PAGE=NO,FILL=PT";
  labelled(l + "O", head);
  bool first = true;
  for (const WypMap& w : s_.maps) {
    if (!first) statement("EJECT");
    first = false;
    const Tvl_Map* m = w.map;
    const std::string name = m->tvlName().str();
    comment(m->isPrintMap ? kCmtOutPrintMap : kCmtOutMap, m->tvlName());
    statement("LPAGE SOR=" + name + ",COND=(MAP,=,'" + name + "')");
    statement("SEG GRAPHIC=NO");
    code("MAP\t\x06MFLD LTH=8");
    // Without a hidden field the name is left out but the MFLD is still written, so that
    // everything behind it keeps its offset.
    const std::string h8 = w.hidden8 >= 0 ? w.fieldName(w.pieces[w.hidden8].row, w.pieces[w.hidden8].col) + "," : "";
    const std::string h1 = w.hidden1 >= 0 ? w.fieldName(w.pieces[w.hidden1].row, w.pieces[w.hidden1].col) + "," : "";
    if (!m->isPrintMap) {
      statement("MFLD LTH=1");
      statement("MFLD " + h8 + "LTH=8");
      statement("MFLD LTH=4");
    }
    statement("MFLD (,SCA),LTH=2");
    // For a terminal map the fields ahead of the variables add up to 8+1+8+4+2+2+2+10+8+4+8+8+3 =
    // 68 bytes, the same as in inputMessage. A length changed in one descriptor must change in the
    // other, and in whatever reads the message. A print map has only the 8 and the 2.
    if (!m->isPrintMap) {
      for (const char* t : {"MFLD LTH=2", "MFLD LTH=2", "MFLD LTH=10", "MFLD LTH=8", "MFLD CURSOR,LTH=4",
                            "MFLD LTH=8", "MFLD LTH=8"})
        statement(t);
      statement("MFLD " + h1 + "LTH=3,ATTR=YES");
    }
    variableMessageFields(w, false);
  }
  // This page has no COND and stands last, so it is taken when none of the map conditions holds.
  // The input descriptor and each device format write their QYWMERR page under the same test on
  // the number of maps; the SOR here needs that page to exist.
  if (s_.maps.size() > 1) {
    comment(kCmtOutError);
    statement("LPAGE SOR=QYWMERR");
    statement("SEG GRAPHIC=NO");
    statement("MFLD LTH=8");
  }
  statement("MSGEND");
  statement("EJECT");
}

void WypWriter::inputMessage() {
  const std::string l = label_.str();
  std::string head = "MSG TYPE=INPUT,SOR=";
  head += taskSet.useWypIgnore() ? "(" + l + ",IGNORE)" : l;
  head += ",OPT=2,NXT=" + l + "O";
  labelled(l + "I", head);
  bool first = true;
  for (const WypMap& w : s_.maps) {
    if (!first) statement("EJECT");
    first = false;
    const Tvl_Map* m = w.map;
    const std::string name = m->tvlName().str();
    // A print map sends nothing back, but it keeps a page of one dummy byte so that its device
    // page has a counterpart in this descriptor.
    if (m->isPrintMap) {
      comment(kCmtInPrintMap, m->tvlName());
      statement("LPAGE SOR=" + name);
      statement("SEG GRAPHIC=NO");
      statement("MFLD NOOPFLD,LTH=1");
      continue;
    }
    comment(kCmtInMap, m->tvlName());
    statement("LPAGE SOR=" + name);
    statement("SEG GRAPHIC=NO");
    if (w.hidden8 >= 0) {
      const WypConstantPiece& h = w.pieces[w.hidden8];
      AString shortened(h.text);
      shortened.strip(" ");
      const std::string fname = w.fieldName(h.row, h.col);
      // If the hidden field came from a constant with visible characters, they go along as the
      // literal used when the device returns nothing for the field. A field cut from blanks has no
      // such text.
      if (!shortened.empty() && h.length() == 8)
        statement("MFLD (" + fname + ",'" + doubledApostrophes(shortened.str()) + "'),LTH=8");
      else
        statement("MFLD " + fname + ",LTH=8");
    } else {
      statement("MFLD LTH=8");
    }
    statement("MFLD ' ',LTH=1");
    labelled(name, "MFLD '" + name + "',LTH=8");
    statement("MFLD 'MAP ',LTH=4");
    statement("MFLD '  ',LTH=2");
    statement("MFLD QYWAID,LTH=2");
    statement("MFLD '" + (m->helpKey ? digits(m->helpKey, 2) : std::string("  ")) + "',LTH=2");
    std::string keys;
    // Two digits per key in ten places, so five keys have room: keys 3 and 12 give 0312 and six
    // blanks. The resize keeps the literal at exactly the length stated in LTH.
    for (auto* n = seqFirst<uint8_t>(m->bypassKeys); n; n = n->nextNode()) keys += digits(n->element, 2);
    keys.resize(10, ' ');
    statement("MFLD '" + keys + "',LTH=10");
    std::string help = m->helpMapName.str();
    help.resize(8, ' ');
    statement("MFLD '" + help + "',LTH=8");
    statement("MFLD CURSOR,LTH=4");
    statement("MFLD '" + taskSet.genDate.str() + "',LTH=8");
    statement("MFLD '" + taskSet.genTime.str() + "',LTH=8");
    if (w.hidden1 >= 0)
      statement("MFLD " + w.fieldName(w.pieces[w.hidden1].row, w.pieces[w.hidden1].col) + ",FILL=X'FF',LTH=3,ATTR=YES");
    else
      statement("MFLD FILL=X'FF',LTH=3,ATTR=YES");
    variableMessageFields(w, true);
  }
  if (s_.maps.size() > 1) {
    comment(kCmtInError);
    statement("LPAGE SOR=QYWMERR");
    statement("SEG GRAPHIC=NO");
    statement("MFLD LTH=8");
  }
  statement("MSGEND");
}

// ---- device format --------------------------------------------------------------------------

uint8_t WypWriter::eattrSetting(const DeviceGroup& g, const WypMap& w) {
  // Only the group's devices on which the map is shown have a say. If they agree, their setting is
  // used; if not, the general option replaces it for all of them, and each device that wanted
  // something else is named in a warning. With YES and NCD in the group and the option NCD, the
  // page is written as NCD.
  const Tvl_Map* m = w.map;
  uint8_t e = kEattrNo;
  bool found = false, differ = false;
  for (const WypDevice* d : g.devices) {
    if (!mapUsesDevice(m, d->device())) continue;
    if (!found) {
      e = d->eattr();
      found = true;
    } else if (d->eattr() != e) {
      differ = true;
    }
  }
  if (differ) {
    e = static_cast<uint8_t>(taskSet.WypEattr() & 0xFF);
    for (const WypDevice* d : g.devices)
      if (mapUsesDevice(m, d->device()) && d->eattr() != e)
        warn(8, kEattrDisagree,
             {AString(enumToString(static_cast<Enum_WypEattr>(d->eattr()))), AString(enumToString(static_cast<Enum_WypEattr>(e))),
              deviceName(d->device()), m->tvlName(), group_.tvlName()});
  }
  if (e == kEattrNo)
    for (const WypDevice* d : g.devices)
      if (mapUsesDevice(m, d->device()) && (d->device() == 22 || d->device() == 23) && s_.no18.first(d->device(), m))
        warn(9, kEattrNoOnDbcsDevice, {deviceName(d->device()), m->tvlName(), group_.tvlName()});
  return e;
}

void WypWriter::eattrCheck(const DeviceGroup& g, const WypMap& w, const Tvl_MapField& f, uint8_t outline,
                           uint8_t setting) {
  // Warns only where something would be lost: the field asks for highlighting, an outline or a
  // colour, but no extended attributes will be written for it. A group with a double-byte device
  // writes them regardless of the setting.
  if (f.hilite == kNoHighlight && outline == 0 && f.color == kNoColour) return;
  if (g.hasDbcsDevice() || setting != kEattrNo) return;
  for (const WypDevice* d : g.devices)
    if (s_.eattr19.first(d->device(), w.map))
      warn(10, kEattrWithoutSetting, {deviceName(d->device()), w.map->tvlName(), group_.tvlName()});
}

std::string WypWriter::eattrText(const DeviceGroup& g, const Tvl_MapField& f, uint8_t outline, const Tvl_Map* map,
                                 uint8_t e) {
  const AString& dev = g.first()->options;
  // Each operand is added with its comma and the last comma is removed at the end. A field without
  // highlight or outline and with colour 8 gives EATTR=(HD,CD), or EATTR=(HD) when the setting is
  // NCD.
  std::string t = "EATTR=(";
  if (!contains(dev, "3270P")) {
    if (f.dataType == wyp::kTypeDbcs) t += "EGCS,";
    if (f.dataType == wyp::kTypeMixed) t += (map->SOSIhasPos || !contains(dev, "SCS1")) ? "MIX," : "MIXS,";
    t += f.hilite == 1 ? "HBLINK," : f.hilite == 2 ? "HREV," : f.hilite == 3 ? "HUL," : "HD,";
  } else {
    t += "HD,";
  }
  // All four sides, 0x08 + 0x04 + 0x02 + 0x01 = 0x0F, are written as the one operand BOX.
  if ((outline & 0x0F) == 0x0F) {
    t += "BOX,";
  } else {
    if (outline & 0x08) t += "LEFT,";
    if (outline & 0x04) t += "OVER,";
    if (outline & 0x02) t += "RIGHT,";
    if (outline & 0x01) t += "UNDER,";
  }
  static const char* const kColours[] = {"RED", "PINK", "BLUE", "GREEN", "TURQ", "YELLOW", "NEUTRAL"};
  // The order of the table is the colour code itself: code 1 is RED and code 7 NEUTRAL, so the
  // entries must not be sorted.
  if (f.color >= 1 && f.color <= 7) t += kColours[f.color - 1];
  else if (f.color == 8 || f.color == 9) t += e == kEattrNcd ? "" : "CD";
  else t += "MONO";
  if (t.back() == ',') t.pop_back();
  return t + ")";
}

namespace {
// On a printer the answer is ATTR=(NO) whatever the field says. On a terminal, variables follow
// their protection, while constants are given PROT in each case so that the user cannot type over
// them. An empty answer means that no ATTR operand is written.
std::string attrText(bool printer, const Tvl_MapField& f, bool variable) {
  if (printer) return "ATTR=(NO)";
  std::string k;
  if (variable) {
    // Protected and numeric together make a 3270 field that the cursor skips, hence both operands.
    if (f.protection == kSkip) k += "NUM,PROT,";
    else if (f.protection == kProtected) k += "PROT,";
    else if (f.isNumeric) k += "NUM,";
  } else {
    if (f.protection == kProtected) k += "ALPHA,";
    k += "PROT,";
  }
  if (f.intensity == kDark) k += "NODISP,";
  if (f.intensity == kBright) k += "HI,";
  if (f.mdt) k += "MOD,";
  if (f.detect) k += "DET,NOSTRIP,";
  if (!k.empty() && k.back() == ',') k.pop_back();
  return k.empty() ? std::string() : "ATTR=(" + k + ")";
}
}  // namespace

void WypWriter::cornerCheck(uint32_t r, uint32_t c, uint32_t n) {
  if (!printer_ || lastCol_ == 0) return;
  // Counts the rows the field runs into. With 80 columns and last row 20, ten bytes at row 19
  // column 75 give 19 + 84 / 80 = 20, so the last row is reached and no extra field is needed.
  if (uint64_t{r} + (uint64_t{c} + n - 1) / lastCol_ >= lastRow_) corner_ = false;
}

void WypWriter::constantFields(const DeviceGroup& g, WypMap& w, uint8_t e) {
  for (size_t k = 0; k < w.pieces.size(); ++k) {
    const WypConstantPiece& p = w.pieces[k];
    const Tvl_MapConst* c = p.attributes;
    const bool isHidden = static_cast<int>(k) == w.hidden8 || static_cast<int>(k) == w.hidden1;
    // Nothing would be visible of such a piece and the user may not rely on it as a protected
    // area, so no device field is spent on it.
    if (isBlankText(p.text) && plain(c) && c->protection != kProtected) continue;
    // devicePage has already written the device field of this piece, with its name. The one-byte
    // hidden field is left out further down, where its emptied text ends the round.
    if (static_cast<int>(k) == w.hidden8 && p.length() == 8) continue;
    const std::string attr = attrText(printer_, *c, false);
    eattrCheck(g, w, *c, p.outline, e);
    std::string text = isHidden ? std::string() : p.text;
    uint32_t row = p.row, col = p.col;
    // Blanks can be trimmed only if they show nothing: highlighting or an outline would make them
    // visible, and cutting single bytes from double-byte text could split a pair.
    const bool bare = plain(c) && !w.hasOutline && c->dataType != wyp::kTypeDbcs;
    if (bare && c->protection != kProtected && !c->detect) {
      const size_t lead = std::min(text.find_first_not_of(" \t"), text.size());
      text.erase(0, lead);
      // The position follows the text: two blanks and NAME at column 5 become NAME at column 7. A
      // protected or detectable constant keeps its leading blanks and its position.
      advance(w.map, row, col, static_cast<uint32_t>(lead));
    }
    // Taken before the apostrophes are doubled and the trailing blanks removed, so cornerCheck
    // counts places on the paper and not characters of the source.
    const size_t length = text.size();
    text = doubledApostrophes(text);
    if (bare)
      while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.pop_back();
    std::string eattr;
    if (e != kEattrNo || g.hasDbcsDevice()) eattr = eattrText(g, *c, p.outline, w.map, e);
    if (text.empty()) continue;
    cornerCheck(w.absRow(row), w.absCol(col), static_cast<uint32_t>(length));
    std::string line = c->dataType == wyp::kTypeDbcs ? "DFLD G'" : "DFLD '";
    line += text + "',POS=(" + std::to_string(w.absRow(row)) + "," + std::to_string(w.absCol(col)) + ")";
    if (!attr.empty()) line += "," + attr;
    if (!eattr.empty()) line += "," + eattr;
    statement(line);
  }
}

void WypWriter::variableFields(const DeviceGroup& g, WypMap& w, uint8_t e) {
  const uint8_t option = static_cast<uint8_t>(taskSet.WypEattr() & 0xFF);
  for (auto* n = seqFirst<Tvl_MapVarOcc*>(w.map->varOccurrences); n; n = n->nextNode()) {
    const Tvl_MapVarOcc* o = n->element;
    const std::string attr = attrText(printer_, *o, true);
    eattrCheck(g, w, *o, o->outline, option);
    std::string eattr;
    if (e != kEattrNo || g.hasDbcsDevice()) eattr = eattrText(g, *o, o->outline, w.map, e);
    cornerCheck(w.absRow(o->row), w.absCol(o->column), o->bytes);
    // The name comes from the same fieldName call as the MFLD in variableMessageFields, which is
    // what ties the message field to this device field.
    std::string line = w.fieldName(o->row, o->column) + " DFLD LTH=" + std::to_string(o->bytes) + ",POS=(" +
                       std::to_string(w.absRow(o->row)) + "," + std::to_string(w.absCol(o->column)) + ")";
    if (!attr.empty()) line += "," + attr;
    if (!eattr.empty()) line += "," + eattr;
    code(line);
  }
}

void WypWriter::devicePage(const DeviceGroup& g, WypMap& w) {
  const Tvl_Map* m = w.map;
  const std::string name = m->tvlName().str();
  // A map not shown on this group's devices still gets a page under its name, because the
  // descriptors refer to each map's page whatever the device. The page holds a message naming the
  // map and the group.
  if (!g.serves(m)) {
    comment(printer_ ? kCmtPrintPage : kCmtTermPage, m->tvlName());
    labelled(name, printer_ ? "DPAGE FILL=C' '" : "DPAGE FILL=PT,CURSOR=((1,1,CURSOR))");
    genMessageLine(static_cast<int>(++site_), "UQK00142", m->tvlName(), group_.tvlName());
    return;
  }
  const uint8_t e = eattrSetting(g, w);
  if (printer_) {
    // With originRow 1 and 20 rows the last row is 1 + 20 - 1 = 20. These values must be set
    // before constantFields and variableFields, whose cornerCheck calls use them.
    lastRow_ = w.originRow + m->sizeRows - 1;
    lastCol_ = w.originCol + m->sizeCols - 1;
    corner_ = m->sizeRows > 1;
    labelled(name, "DPAGE FILL=C' '");
    const std::string lastLine =
        "DFLD ' ',POS=(" + std::to_string(lastRow_) + "," + std::to_string(w.originCol) + "),ATTR=(NO)";
    // A print map without visible constants starts with a blank field at its origin, so that the
    // page has output even if the variables are empty. Its EATTR operand follows the same cases as
    // eattrText. The last row gets its blank field here without asking corner_.
    if (!w.hasText) {
      std::string t = "DFLD ' ',POS=(" + std::to_string(w.originRow) + "," + std::to_string(w.originCol);
      if (e == kEattrNo && !g.hasDbcsDevice()) t += "),ATTR=(NO)";
      else if (e == kEattrNcd) t += "),ATTR=(NO),EATTR=(HD)";
      else t += "),ATTR=(NO),EATTR=(HD,CD)";
      statement(t);
      variableFields(g, w, e);
      if (m->sizeRows > 1) statement(lastLine);
      return;
    }
    constantFields(g, w, e);
    variableFields(g, w, e);
    // The blank on the last row makes the printed map as long as its defined number of rows; the
    // print program adds that number to its line count.
    if (corner_) statement(lastLine);
    return;
  }
  labelled(name, "DPAGE FILL=PT,CURSOR=((" + std::to_string(w.cursorRow) + "," + std::to_string(w.cursorCol) +
                     ",CURSOR))");
  for (const auto& [index, tail] : {std::pair<int, const char*>{w.hidden8, "),ATTR=(NODISP,PROT,NUM,MOD),LTH=8"},
                                    std::pair<int, const char*>{w.hidden1, "),ATTR=(NODISP,PROT,NUM,MOD),LTH=1"}}) {
    // MOD marks both hidden fields as modified, so a 3270 sends them back with each input even
    // though the user cannot reach them.
    if (index < 0) continue;
    const WypConstantPiece& h = w.pieces[index];
    code(w.fieldName(h.row, h.col) + " DFLD POS=(" + std::to_string(w.absRow(h.row)) + "," +
         std::to_string(w.absCol(h.col)) + tail);
  }
  constantFields(g, w, e);
  variableFields(g, w, e);
}

void WypWriter::deviceFormat() {
  labelled(label_.str(), "FMT");
  bool first = true;
  for (const DeviceGroup& g : s_.groups) {
    if (!first) statement("EJECT");
    first = false;
    comment(kCmtDeviceGroup);
    for (const WypDevice* d : g.devices) comment(kCmtDeviceName, deviceName(d->device()));
    printer_ = g.isPrinter();
    const std::string& o = g.first()->options.str();
    if (printer_) {
      statement("DEV " + o);
      statement("DIV TYPE=OUTPUT");
    } else {
      // Each program function key puts its two-digit literal into QYWAID, the field that
      // inputMessage places in the message with LTH=2.
      static const std::string kKeys =
          "DSCA=X'00C0',PFK=(QYWAID,'01','02','03','04','05','06','07','08','09','10','11','12',"
          "'13','14','15','16','17','18','19','20','21','22','23','24')";
      if (o.size() < 45) {
        statement("DEV " + o + "," + kKeys);
      } else {
        // A long device text goes on in a continuation line after its last
        // operand that ends within the first 46 characters.
        const size_t comma = o.substr(0, 46).rfind(',');
        const size_t cut = comma == std::string::npos ? 46 : comma + 1;
        std::string head = "\t\x09" "DEV " + o.substr(0, cut);
        std::string line = std::string(9, ' ') + "DEV " + o.substr(0, cut);
        // `line` exists only to count columns, its nine blanks standing for the tab code in
        // `head`. If the first part ends after 40 characters, the line has 9 + 4 + 40 = 53 and
        // gets 18 blanks, so the rest of the text starts in column 72.
        if (line.size() < 71) head += std::string(71 - line.size(), ' ');
        code(head + o.substr(cut) + "," + kKeys);
      }
      statement("DIV TYPE=INOUT");
    }
    bool firstPage = true;
    for (WypMap& w : s_.maps) {
      if (!firstPage) statement("EJECT");
      firstPage = false;
      devicePage(g, w);
    }
    if (s_.maps.size() > 1) {
      code(printer_ ? "QYWMERR  DPAGE FILL=C' '" : "QYWMERR  DPAGE FILL=PT,CURSOR=((1,1))");
      genMessageLine(static_cast<int>(++site_), "UQK00145", group_.tvlName(), AString());
    }
  }
  statement("FMTEND");
  statement("END");
}

void WypWriter::write() {
  s_.clearMember();
  openingComments();
  buildMapList();
  // A group without maps yields just the opening comments; descriptors and a format without pages
  // would be useless.
  if (s_.maps.empty()) return;
  buildDeviceGroups();
  if (s_.groups.empty()) {
    // Told with the devices the maps are shown on, by name and by the code
    // a wypDevices entry gives, so that the user knows what to add.
    AString devices, firstCode;
    // Each code is listed once, in the order the maps use them, even if several maps share the
    // device.
    std::vector<int32_t> seen;
    for (const WypMap& w : s_.maps)
      for (auto* dn = seqFirst<Tvl_Device*>(w.map->devices); dn; dn = dn->nextNode()) {
        const int32_t code = dn->element->value;
        if (std::find(seen.begin(), seen.end(), code) != seen.end()) continue;
        seen.push_back(code);
        if (!devices.empty()) devices += ", ";
        devices += deviceName(code) + " (device = " + AString(static_cast<long>(code)) + ")";
        if (firstCode.empty()) firstCode = AString(static_cast<long>(code));
      }
    Cnd_Severe c(mod(), 11, kNoDeviceGroup);
    c.addInsert(group_.tvlName());
    c.addInsert(devices);
    c.addInsert(firstCode);
    // The message-format source is written on target 1 as well as on 2.
    c.addInsert(AString(static_cast<long>(taskSet.targSys())));
    c.trap();
  }
  // The steps from here on need at least one map and one group, which the tests above ensure.
  // Within the member the format comes last, as it closes the source with END.
  if (group_.flags[3]) inputMessage();
  outputMessage();
  deviceFormat();
}

}  // namespace

void Task_GenMapGroup::genWypSource() {
  // A local object rather than a call at the end, so that the maps and groups are also dropped
  // when an error leaves the function by an exception. They point at maps that may be gone before
  // the next member.
  struct Clear {
    ~Clear() { state().clearMember(); }
  } clear;
  if (Module::tracing(1)) mod().traceLine("Entering Task_GenMapGroup::genWypSource()");
  WypWriter(*this).write();
  if (Module::tracing(1)) mod().traceLine("Exiting Task_GenMapGroup::genWypSource()");
}
