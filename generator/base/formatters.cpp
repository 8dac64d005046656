/*
 * Cuts logical lines into physical ones for COBOL and for an 80-byte source layout, and splits
 * text into tokens. A caller repeats splitLine until it returns 0 and passes each piece, then the
 * remainder, to finishLine. splitLine turns the line it is given into that remainder, with
 * indentation and any reopened quote in place, ready to be cut again. The base class cuts nothing,
 * so formatters without their own splitLine keep lines whole. The token methods all rest on
 * scanTokenX; columns and positions count from 1.
 */
#include "formatters.h"

#include <cstring>
#include <vector>

#include "condition.h"
#include "formatmodule.h"
#include "module.h"
#include "taskset.h"

ModuleSlot modYRBSVGRA("YRBSVGRA", "H0");

CobolFormatter* cobolFormatter = nullptr;
SourceFormatter* sourceFormatter = nullptr;
PlainFormatter* plainFormatter = nullptr;
SequencedFormatter* sequencedFormatter = nullptr;

namespace {
// Shift-out and shift-in enclose a run of double-byte characters. Each takes up a column, which
// splitLine has to count.
constexpr char SO = '\x0E';
constexpr char SI = '\x0F';

void removeShiftBytes(std::string& s) {
  std::string r;
  r.reserve(s.size());
  for (char c : s)
    if (c != SO) r += c;
  s.clear();
  for (char c : r)
    if (c != SI) s += c;
}
}  // namespace

// ---- LineScanner ------------------------------------------------------------

ABoolean LineScanner::splitLine(AString&, AString&) const { return 0; }
void LineScanner::prepareLine(AString&) const {}
void LineScanner::codeLinePrefix(AString& line) const { line = AString(); }
void LineScanner::commentLinePrefix(AString& line) const { line = AString(); }

AString& LineScanner::finishLine(AString& line, const AString& ident) const {
  // The shift bytes go first, since removing them later would move ident away from column 73.
  if (taskSet.targSys() == sys_QL5TOVA) removeShiftBytes(line.str());
  if (taskSet.useLineTrace()) {
    line.leftJustify(80);
    line.overlay(ident.plainSubString(1, 8), 73);
  }
  return line;
}

// Returns the position of the delimiter that ends the first token from start on, or one past the
// text. Delimiters inside quotes or parentheses do not count: with " ," the text A(1,2),B gives 7,
// not 4. A quote behind a backslash does not close its literal.
size_t LineScanner::scanTokenX(const AString& text, size_t start, const AString& delims) const {
  if (Module::bShowTrace && Module::traceLevel > 4)
    modYRBSVGRA.get().traceLine(AString("scanTokenX(") + AString(static_cast<unsigned long>(start)) +
                                ")(" + text + ")");
  const size_t len = text.length();
  size_t p = text.indexOfAnyBut(delims.str(), start);
  if (p == 0) return len + 1;  // only delimiters from start on
  bool dq = false, ap = false;
  long depth = 0;
  for (size_t i = p; i <= len; ++i) {
    char c = text.charAt(i);
    if (i > p && !dq && !ap && depth == 0 && delims.indexOf(c) != 0) return i;
    if (c == '"' && !ap) {
      if (!dq) dq = true;
      else if (text.charAt(i - 1) != '\\') dq = false;
    } else if (c == '\'' && !dq) {
      if (!ap) ap = true;
      else if (text.charAt(i - 1) != '\\') ap = false;
    } else if (!dq && !ap) {
      if (c == '(') ++depth;
      else if (c == ')') --depth;
    }
  }
  return len + 1;
}

void LineScanner::tokenX(AString& token, const AString& text, size_t start,
                         const AString& delims) const {
  if (Module::bShowTrace && Module::traceLevel > 4)
    modYRBSVGRA.get().traceLine(AString("tokenX(") + AString(static_cast<unsigned long>(start)) +
                                ")(" + text + ")");
  size_t end = scanTokenX(text, start, delims);
  // The piece still has the delimiters that precede the token; strip takes them off, and leaves
  // nothing if there was no token.
  token = end > start ? text.subString(start, end - start) : AString();
  token.strip(delims.str());
}

void LineScanner::nextTokenX(AString& token, const AString& text, size_t start, size_t& next,
                             const AString& delims) const {
  if (Module::bShowTrace && Module::traceLevel > 4)
    modYRBSVGRA.get().traceLine(AString("nextTokenX(") + AString(static_cast<unsigned long>(start)) +
                                ")(" + text + ")");
  next = scanTokenX(text, start, delims);
  token = next > start ? text.subString(start, next - start) : AString();
  token.strip(delims.str());
  if (Module::bShowTrace && Module::traceLevel > 4)
    modYRBSVGRA.get().traceLine(AString("nextTokenX - return(") + token + ")");
}

void LineScanner::listTokensX(sequence& list, const AString& text, const AString& delims,
                              size_t start) const {
  size_t pos = start < 1 ? 1 : start;
  while (pos <= text.length()) {
    AString token;
    size_t next = 0;
    nextTokenX(token, text, pos, next, delims);
    if (token.empty() && next > text.length()) break;  // only delimiters were left
    seqAppend<AString>(list, token);
    // Steps over the delimiter found. "A, B" gives A with next 2; from 3 the blank is skipped and
    // B ends at 5, past the text.
    pos = next + 1;
  }
}

// ---- CobolFormatter -----------------------------------------------------------

ABoolean CobolFormatter::isComment(const AString& line) const {
  return line.length() >= 7 && line.charAt(7) == '*';
}

// Replaces the line with eleven blanks, so that text appended to it starts in column 12.
void CobolFormatter::codeLinePrefix(AString& line) const { line = AString(std::string(areaB - 1, ' ')); }

void CobolFormatter::commentLinePrefix(AString& line) const { line = AString("      *"); }

// Cuts by preference at the last blank outside literals, pseudo-text and double-byte runs,
// otherwise behind column 72 with a continuation line. s is the first text column, b the column to
// cut before, e where the scan stopped.
ABoolean CobolFormatter::splitLine(AString& line, AString& piece) const {
  if (line.length() <= 72) return 0;
  line.stripTrailingWhite();
  if (line.length() <= 72) return 0;
  std::string& L = line.str();
  auto col = [&L](size_t i) -> char { return i >= 1 && i <= L.size() ? L[i - 1] : '\0'; };

  size_t s = line.indexOfAnyBut(" ", areaA);
  if (s == 0) return 0;  // cannot happen after the strip; never loop on it
  // Deep indentation is reduced to column 12: text from column 20 loses 8 blanks, which may
  // already make the line fit.
  if (s > areaB) {
    L.erase(areaB - 1, s - areaB);
    if (L.size() <= 72) return 0;
    s = areaB;
  }

  // Scan the columns of the first physical line.
  size_t i = s, b = 0;
  bool dq = false, ap = false, pseudo = false, dbcs = false, between = false;
  while (i <= 72) {
    char c = col(i);
    if (c == ' ') {
      b = i;
      ++i;
    } else if (c == '"' || c == '\'') {
      bool& open = c == '"' ? dq : ap;
      open = true;
      ++i;
      for (;;) {
        while (i <= 72 && col(i) != c) ++i;
        if (i > 72) break;  // the literal runs past column 72
        size_t quoteAt = i;
        ++i;
        if (col(i) == c) {  // a doubled quote inside the literal
          // The pair lies in columns 72 and 73. A cut would part it, so a blank put in later
          // pushes both quotes to the next line.
          if (quoteAt == 72) between = true;
          ++i;
          continue;
        }
        open = false;
        break;
      }
    } else if (c == '=' && col(i + 1) == '=') {
      pseudo = true;
      i += 2;
      size_t j = i;
      for (; j <= 71; ++j)
        if (col(j) == '=' && col(j + 1) == '=') break;
      if (j <= 71) {
        i = j + 2;
        pseudo = false;
      } else {
        i = 72 > i ? 72 : i;
      }
    } else if (c == SO) {
      // The run is walked two bytes at a time, so that the second byte of a character is never
      // taken for SI.
      dbcs = true;
      ++i;
      while (i <= 72 && col(i) != SI) i += 2;
      if (i <= 72) {
        dbcs = false;
        ++i;
      }
    } else {
      ++i;
    }
  }
  const size_t e = i;
  const bool comment = isComment(line);
  const bool anyOpen = dq || ap || pseudo || dbcs;
  // With nothing open the scan stops at 73. If a blank follows, or column 72 is a parenthesis, or
  // the line is a comment, all 72 columns can stay, so b becomes 73.
  if (!anyOpen && (col(e) == ' ' || col(72) == '(' || col(72) == ')' || comment)) b = e;

  if (b > 0) {
    piece = AString(L.substr(0, b - 1));
    std::string rest;
    // A comment keeps its asterisk and indentation; code goes on from column 12.
    if (comment) rest = L.substr(0, s - 1) + L.substr(b - 1);
    else rest = std::string(areaB - 1, ' ') + L.substr(b - 1);
    if (rest.size() >= indicatorColumn && rest[indicatorColumn - 1] == '-') rest[indicatorColumn - 1] = ' ';
    L = std::move(rest);
    return 1;
  }

  // Cut inside a word, literal, pseudo-text or double-byte run.
  std::string f;
  if (dbcs) {
    if (dq || ap) {
      Cnd_Severe c(modYRBSVGRA, 1, 62);
      c.addInsert("YRBSVGRA");
      c.addInsert("DBCS literal too long");
      c.trap();
    }
    if (col(72) == SO) {
      dbcs = false;  // the shift-out moves to the next line whole
      f.assign(1, ' ');
    } else if (e == 74) {
      // Stopping at 74 means that a character lies across 72 and 73. SI takes column 72 and pushes
      // the character on whole.
      L.insert(71, 1, SI);
    } else {
      // Here the last character fills 71 and 72. SI goes in at 71, and the blank added at s then
      // moves it to 72 and the character to 73.
      L.insert(70, 1, SI);
      f.assign(1, ' ');
    }
  } else if (dq || ap) {
    if (between) f.assign(1, ' ');
  } else if (col(72) == '"' || col(72) == '\'') {
    (col(72) == '"' ? dq : ap) = true;
    // This quote closes its literal. It moves on and the literal counts as open, so the next line
    // gets a reopening quote followed by this one.
    f.assign(1, ' ');
  }
  if (!f.empty()) L.insert(s - 1, f);
  piece = AString(L.substr(0, 72));
  // The remainder keeps the columns before s, and lead reopens there whatever the cut left open.
  std::string rest = L.substr(0, s - 1) + (L.size() > 72 ? L.substr(72) : std::string());
  std::string lead;
  if (dbcs) lead += SO;
  if (ap) lead += '\'';
  else if (dq) lead += '"';
  rest.insert(s - 1, lead);
  if (!comment && rest.size() >= indicatorColumn) rest[indicatorColumn - 1] = '-';
  L = std::move(rest);
  return 1;
}

// ---- SourceFormatter --------------------------------------------------------------

ABoolean SourceFormatter::isComment(const AString& line) const { return line.charAt(1) == '*'; }

void SourceFormatter::commentLinePrefix(AString& line) const { line = AString("*"); }

void SourceFormatter::prepareLine(AString& line) const {
  // targetcpy gets a 16-bit length, so text beyond 65535 bytes is dropped.
  size_t n = line.length() > 0xFFFF ? 0xFFFF : line.length();
  std::vector<char> out(n + 1, '\0');
  int count = targetcpy(out.data(), line, static_cast<uint16_t>(n), line.includesDBCS() ? dt_MIX : dt_CHA);
  if (count < 0) count = 0;
  out[static_cast<size_t>(count) <= n ? static_cast<size_t>(count) : n] = '\0';
  line = AString(out.data());
}

ABoolean SourceFormatter::splitLine(AString& line, AString& piece) const {
  if (line.length() < 72) return 0;
  std::string& L = line.str();
  // Up to 71 bytes fit; a longer line gets 0xE7 in column 72 and goes on in column 16. A line of
  // 100 bytes leaves 15 + 29 = 44.
  piece = AString(L.substr(0, 71) + '\xE7');
  L = std::string(15, '\x40') + L.substr(71);
  return 1;
}

AString& SourceFormatter::finishLine(AString& line, const AString& ident) const {
  // The record has exactly 80 bytes even without line trace, unlike in the base class; anything
  // longer is cut.
  std::string rec(80, '\x40');
  std::string& L = line.str();
  rec.replace(0, L.size() < 80 ? L.size() : 80, L, 0, 80);
  if (taskSet.useLineTrace()) {
    char buf[9] = {0};
    // ident is converted by itself, as prepareLine handles only the line's text. A negative result
    // copies nothing.
    int n = targetcpy(buf, ident.plainSubString(1, 8), 8, dt_CHA);
    for (int k = 0; k < n && k < 8; ++k) rec[72 + static_cast<size_t>(k)] = buf[k];
  }
  L = std::move(rec);
  return line;
}
