// The prologue of a part: the text records between ":PROL" and ":EPROL", folded
// into lines of 60 characters joined by CR LF. Lines that run longer wrap at a
// break point, and no double-byte character is split.
#include <cstdint>
#include <cstring>

#include "bytes.h"
#include "scanner_support.h"

namespace {

// Builds the prologue text in a blob, one blank-padded 60-character line at a time. QYWPEFSP steps
// through the records, gather moves the characters of a record into the line buffer, and wrap cuts
// a full buffer at the last break point and carries the rest over. addLine runs one line behind:
// its first call only creates the blob, later calls write the line gathered before, and a last
// call writes the final line without CR LF. The finished text and its length are then stored in
// the part head.
constexpr uint32_t kLine = 60;
constexpr uint16_t kLinesWrapped = 1301, kUnpairedShifts = 2018;
constexpr uint32_t kQueryMalformed = 4;
constexpr size_t kRootPrologLength = 12, kRootProlog = 16;  // the same in every part head

// The line buffer is kept blank beyond lineLength, so a short line is padded without further work.
// Both buffers have one byte beyond the 60 characters.
struct Prologue {
  esf::Walk walk;
  char line[kLine + 1];
  char carry[kLine + 1];
  uint32_t lineLength = 0, carryLength = 0;
  uint32_t breakAt = 0;  // characters kept when the line wraps; 0 none
  uint32_t doubleBytes = 0;
  bool wrapped = false;
  ValBlob* blob = nullptr;
  uint32_t result = 0;

  Prologue(ProcedureContext* env, ValStream* file) : walk(env, file) {
    std::memset(line, ' ', kLine);
    line[kLine] = 0;
  }
  unsigned char consumed() const { return walk.scan.consumed; }
  bool special() const { return walk.scan.consumedClass == 3 && !walk.scan.inDoubleByte; }

  // The character and every column after it up to column 72 are blank.
  bool restBlank(unsigned char c) const {
    if (c != ' ') return false;
    const char* record = walk.state->currentRecord;
    for (uint32_t i = walk.work->columnIndex; i < kEsfTextColumns; ++i)
      if (record[i] != ' ') return false;
    return true;
  }
  unsigned char ahead(uint32_t n) const {
    if (n == 0) return walk.lookAhead();
    const uint32_t i = walk.work->columnIndex + n;
    return i < kEsfTextColumns ? static_cast<unsigned char>(walk.state->currentRecord[i]) : ' ';
  }

  // Takes over a stop from the scanner, so a caller need only ask here after stepping.
  bool failed() {
    if (walk.scan.result == kEsfStop) result = kEsfStop;
    return result == kEsfStop;
  }

  // Adds the line (and CR LF), or creates the text on the first call.
  void addLine(bool lineEnd) {
    if (failed()) return;
    // The buffer is still blank on this first call, so returning without writing loses nothing.
    if (blob == nullptr) {
      if (ValCreateBlob(&blob) != 0 || blob == nullptr) {
        blob = nullptr;
        result = esf::noMemory(walk.env);
      }
      return;
    }
    line[kLine] = 0;
    char* fault = nullptr;
    if (NLS_QueryStrSOSI(line, &fault) == kQueryMalformed) {
      if (!walk.stopped()) {
        // The position counts from 1, and 0 says that the query gave no place. The line is
        // reported but still added below, with its shift characters left in.
        uint16_t position = static_cast<uint16_t>(fault != nullptr ? fault - line + 1 : 0);
        MessageInsert inserts[2] = {{nullptr, &position, 2, 'X', 0}, {nullptr, line, kLine + 1, 'C', 0}};
        esf::chain(inserts, 2);
        esf::issue(walk.env, walk.state->currentRecord, walk.work->inputLine, kUnpairedShifts, 0, inserts, 2);
      }
    } else {
      NLS_StrRemoveSOSI(line);
    }
    if (ValAddStrToBlob(blob, line) != 0 || (lineEnd && ValAddToBlob(blob, "\r\n", 2) != 0))
      result = esf::noMemory(walk.env);
    std::memset(line, ' ', kLine);
    line[kLine] = 0;
  }

  // Needs room in the line. Opening brackets and a shift-out break before themselves, other
  // special characters and a shift-in after: "(" at index 40 sets breakAt to 40 and moves along,
  // while a special character that closes a word there sets 41 and stays.
  void append(unsigned char c) {
    doubleBytes = walk.scan.inDoubleByte ? doubleBytes + 1 : 0;
    line[lineLength++] = static_cast<char>(c);
    if (c == esf::kShiftOut) breakAt = lineLength - 1;
    else if (c == '<' || c == '(' || c == '{') {
      if (special()) breakAt = lineLength - 1;
    } else if (special() || c == esf::kShiftIn) breakAt = lineLength;
  }

  // Called with 60 characters in the line and c as the next one. c ends up in the carry, unless it
  // is a blank dropped at the cut.
  void wrap(unsigned char c) {
    wrapped = true;
    carryLength = 0;
    if (breakAt != 0 && breakAt != kLine) {
      // With breakAt 41, the last 19 characters move to the carry and c makes 20. Since breakAt is
      // at least 1, the carry gets at most 60.
      carryLength = kLine - breakAt;
      std::memcpy(carry, line + breakAt, carryLength);
      std::memset(line + breakAt, ' ', carryLength);
      carry[carryLength++] = static_cast<char>(c);
      if (walk.scan.inDoubleByte) ++doubleBytes;
    } else if (walk.scan.inDoubleByte && c != esf::kShiftOut && doubleBytes >= 2) {
      // Takes the shift-out off the count, leaving the bytes of the double-byte characters. With
      // 59 of them the last is half a character, so it moves on with c and a shift-in takes its
      // place.
      --doubleBytes;
      carry[carryLength++] = static_cast<char>(esf::kShiftOut);
      if (doubleBytes % 2 != 0) {
        carry[carryLength++] = line[kLine - 1];
        line[kLine - 1] = static_cast<char>(esf::kShiftIn);
      } else {
        // An even count means that whole characters fill the line. The last one moves over to make
        // room for the shift-in, and a blank fills the spare column.
        carry[carryLength++] = line[kLine - 2];
        carry[carryLength++] = line[kLine - 1];
        line[kLine - 2] = static_cast<char>(esf::kShiftIn);
        line[kLine - 1] = ' ';
      }
      carry[carryLength++] = static_cast<char>(c);
      doubleBytes = carryLength;
    } else {
      // A hard cut swallows one or two blanks at the break, so that the new line starts with the
      // next word. Longer runs of blanks are kept as they are.
      if (line[kLine - 2] != ' ' && line[kLine - 1] == ' ' && c == ' ' && ahead(0) != ' ' && !walk.atEnd())
        walk.step();
      else if (line[kLine - 1] != ' ') {
        if (c == ' ' && ahead(0) == ' ' && ahead(1) != ' ' && !walk.atEnd()) {
          walk.step();
          if (!walk.atEnd()) walk.step();
        } else if (c == ' ' && ahead(0) != ' ' && !walk.atEnd()) {
          walk.step();
        }
      }
      // Read again rather than taken from c, because the steps above may have moved the scanner
      // on.
      carry[carryLength++] = static_cast<char>(consumed());
    }
    breakAt = 0;
    // Must come before the copy, since addLine blanks the line buffer.
    addLine(true);
    std::memcpy(line, carry, carryLength);
    lineLength = carryLength;
    if (static_cast<unsigned char>(carry[carryLength - 1]) == esf::kShiftIn) doubleBytes = 0;
  }

  // Gathers the characters of a record, the consumed character first.
  void gather() {
    bool full = false;
    for (;;) {
      if (failed()) return;
      const unsigned char c = consumed();
      if (!full && lineLength < kLine) {
        append(c);
      } else {
        if (!full) {
          full = true;
          if (restBlank(c)) {  // trailing blanks never wrap
            walk.skipToEnd();
            return;
          }
        }
        // The cut may fall exactly at the line end when c can start a line itself or follows a
        // blank. wrap then moves no tail.
        if (lineLength == kLine &&
            (c == esf::kShiftOut || (special() && (c == '<' || c == '(' || c == '{' || c == ' ')) ||
             (special() && line[kLine - 1] == ' ')))
          breakAt = kLine;
        if (lineLength < kLine) append(c);
        else if (!restBlank(c)) wrap(c);
      }
      // Tested before the step, so that gather never runs on into the next record.
      if (walk.atEnd()) return;
      walk.step();
    }
  }

  // Looks at the first six columns only and ignores case, so ":eprol" ends the text whatever
  // follows it.
  bool endTag() const {
    const char* record = walk.state->currentRecord;
    if (record[0] != ':') return false;
    char upper[6];
    for (int i = 0; i < 6; ++i) upper[i] = static_cast<char>(walk.env->upperCase[static_cast<unsigned char>(record[i])]);
    return std::memcmp(upper, ":EPROL", 6) == 0;
  }
};

}  // namespace

extern "C" uint32_t QYWPEFSP(ProcedureContext* env, ValStream* file) {
  Prologue p(env, file);
  esf::Walk& w = p.walk;
  w.step();
  const char* tagRecord = w.state->currentRecord;
  bool blankRest = true;
  for (uint32_t i = 6; i < kEsfTextColumns; ++i) blankRest = blankRest && tagRecord[i] == ' ';
  if (blankRest) {
    w.skipToEnd();
  } else {
    p.addLine(true);
    p.gather();
  }
  while (!p.failed() && (w.work->readFlags & kEsfInputEnd) == 0 && !w.stopped()) {
    if (w.atEnd()) {
      // Double-byte state must not run over from one record into the next.
      w.scan.inDoubleByte = false;
      p.doubleBytes = 0;
      w.step();
      if (p.failed() || (w.work->readFlags & kEsfInputEnd) != 0) break;
    }
    if (p.endTag()) break;
    w.step();  // the consumed character becomes column 1
    // Only the count is reset here; the buffer still holds the previous record's line until
    // addLine writes it.
    p.lineLength = 0;
    p.breakAt = 0;
    p.addLine(true);
    p.gather();
  }
  char* text = nullptr;
  uint32_t length = 0;
  if (p.blob != nullptr && !p.failed()) {
    // The last line is still in the buffer. It gets no CR LF, but a closing NUL is added before
    // the size is taken.
    p.addLine(false);
    if (!p.failed() && ValAddToBlob(p.blob, "", 1) != 0) p.result = esf::noMemory(env);
    if (!p.failed()) {
      text = ValBlobContents(p.blob);
      length = ValBlobSize(p.blob);
      // Only the wrapper is freed, because the text now goes to the part head. Clearing blob keeps
      // the cleanup below from freeing that text.
      ValFreeBlobWrapper(p.blob);
      p.blob = nullptr;
    }
  }
  if (p.blob != nullptr) {  // a failed run keeps no text
    ValFreeExBlobContents(ValBlobContents(p.blob));
    ValFreeBlobWrapper(p.blob);
  }
  // A warning: the text is kept as wrapped, and the part is stored.
  if (p.wrapped && !w.stopped()) esf::issue(env, nullptr, 0, kLinesWrapped, 0, nullptr, 0, false);
  // Written after a failure too: the head then gets length 0 and a null text.
  if (char* root = static_cast<char*>(w.state->memberRecords[0])) {
    bytes::wr32(reinterpret_cast<unsigned char*>(root + kRootPrologLength), length);
    reinterpret_cast<Link32<char>*>(root + kRootProlog)->set(text);
  }
  return p.result;
}
