#include "wypcutter.h"

namespace wyp {

namespace {

bool isLead(const bool* lead, char c) { return lead && lead[static_cast<unsigned char>(c)]; }

// Bytes that characters [from, from + count) take when rendered, shift bytes
// included; `shifted` tells whether runs are bracketed.
class Renderer {
 public:
  explicit Renderer(bool shifted) : shifted_(shifted) {}
  // Bytes after adding c, the closing shift-in counted.
  size_t costWith(const TextChar& c) const {
    size_t n = bytes_ + (c.dbcs ? 2 : 1);
    if (shifted_) {
      if (c.dbcs && !inRun_) n += 1;   // shift-out
      if (!c.dbcs && inRun_) n += 1;   // shift-in of the run before
      if (c.dbcs) n += 1;              // shift-in that will close the run
    }
    return n;
  }
  void add(const TextChar& c) {
    bytes_ += c.dbcs ? 2 : 1;
    if (shifted_) {
      if (c.dbcs && !inRun_) bytes_ += 1;
      if (!c.dbcs && inRun_) bytes_ += 1;
    }
    inRun_ = c.dbcs;
  }
  size_t total() const { return bytes_ + (shifted_ && inRun_ ? 1 : 0); }

 private:
  bool shifted_;
  size_t bytes_ = 0;
  bool inRun_ = false;
};

// How many characters from `from` fit in `limit` bytes.
size_t fitting(const std::vector<TextChar>& chars, size_t from, size_t limit, bool shifted) {
  Renderer r(shifted);
  size_t k = from;
  while (k < chars.size() && r.costWith(chars[k]) <= limit) r.add(chars[k++]);
  return k - from;
}

size_t renderedBytes(const std::vector<TextChar>& chars, size_t from, size_t count, bool shifted) {
  Renderer r(shifted);
  for (size_t k = from; k < from + count; ++k) r.add(chars[k]);
  return r.total();
}

}  // namespace

std::vector<TextChar> readChars(const std::string& text, uint8_t dataType, const bool* lead) {
  std::vector<TextChar> out;
  out.reserve(text.size());
  const size_t n = text.size();
  size_t i = 0;
  if (dataType == kTypeDbcs) {
    for (; i + 1 < n; i += 2) out.push_back({text[i], text[i + 1], true});
    if (i < n) out.push_back({text[i], 0, false});
    return out;
  }
  if (dataType != kTypeMixed) {
    for (char c : text) out.push_back({c, 0, false});
    return out;
  }
  bool inRun = false;
  while (i < n) {
    const char c = text[i];
    if (c == kShiftOut || c == kShiftIn) {
      // A shift byte opens or closes a run; one that does neither stands for a blank.
      if ((c == kShiftOut) != inRun) {
        inRun = c == kShiftOut;
      } else {
        out.push_back({' ', 0, false});
        inRun = false;
      }
      ++i;
    } else if ((inRun || isLead(lead, c)) && i + 1 < n) {
      out.push_back({c, text[i + 1], true});
      i += 2;
    } else {
      // Half a double-byte character at the end cannot be shown: a blank.
      out.push_back({(inRun || isLead(lead, c)) ? ' ' : c, 0, false});
      inRun = false;
      ++i;
    }
  }
  return out;
}

std::string renderChars(const TextChar* chars, size_t count, uint8_t dataType) {
  const bool shifted = dataType == kTypeMixed;
  std::string out;
  out.reserve(count * 2 + 2);
  bool inRun = false;
  for (size_t k = 0; k < count; ++k) {
    const TextChar& c = chars[k];
    if (shifted && c.dbcs != inRun) out += c.dbcs ? kShiftOut : kShiftIn;
    inRun = c.dbcs;
    out += c.first;
    if (c.dbcs) out += c.second;
  }
  if (shifted && inRun) out += kShiftIn;
  return out;
}

std::vector<Piece> cutConstant(const CutInput& in) {
  std::vector<Piece> pieces;
  const uint64_t cols = in.sizeCols, total = uint64_t{in.sizeRows} * in.sizeCols;
  if (total == 0) return pieces;
  const bool shifted = in.dataType == kTypeMixed;

  std::string raw = in.text.substr(0, in.length);
  raw.resize(in.length, ' ');
  std::vector<TextChar> chars = readChars(raw, in.dataType, in.lead);
  // Bracketing may have lengthened a mixed text: keep what fits the defined
  // length in whole characters and pad with blanks.
  size_t keep = fitting(chars, 0, in.length, shifted);
  chars.resize(keep);
  for (size_t n = renderedBytes(chars, 0, keep, shifted); n < in.length; ++n) chars.push_back({' ', 0, false});

  const uint64_t row = in.row ? in.row : 1, col = in.col ? in.col : 1;
  uint64_t p = ((row - 1) * cols + (col - 1)) % total;
  size_t at = 0;
  while (at < chars.size()) {
    if (p == total - 1) {
      // The last place of the map takes the attribute byte: the text goes on
      // at the top left without its next character.
      ++at;
      p = 0;
      continue;
    }
    const uint64_t start = p + 1;
    const uint64_t column = start % cols + 1;
    const uint64_t lineRoom = cols - column + 1;
    const uint64_t room = in.runOn ? total - start : lineRoom;
    const bool longCut = room > kMaxPieceBytes;
    const size_t limit = static_cast<size_t>(longCut ? kMaxPieceBytes : room);
    size_t count = fitting(chars, at, limit, shifted);
    size_t dropped = 0;
    if (at + count < chars.size() && longCut) {
      // A cut forced by the length limit falls on the last blank, else on the
      // last single byte; that byte becomes the next attribute place.
      size_t cut = count;
      for (size_t k = count; k-- > 0;)
        if (!chars[at + k].dbcs && chars[at + k].first == ' ') {
          cut = k;
          break;
        }
      if (cut == count)
        for (size_t k = count; k-- > 0;)
          if (!chars[at + k].dbcs) {
            cut = k;
            break;
          }
      if (cut < count) {
        count = cut;
        dropped = 1;
      }
    }
    if (count == 0 && dropped == 0) {
      // Not even one character fits here: go on at the next line, or drop the
      // character where no line could take it.
      const uint64_t widest = in.runOn ? total - 1 : cols;
      Renderer r(shifted);
      if (r.costWith(chars[at]) > widest || room >= widest) {
        ++at;
        p = (p + 1) % total;
      } else {
        p = (p + room) % total;
      }
      continue;
    }
    if (count > 0) {
      Piece piece;
      piece.row = static_cast<uint32_t>(start / cols + 1);
      piece.col = static_cast<uint32_t>(column);
      piece.text = renderChars(chars.data() + at, count, in.dataType);
      piece.room = static_cast<uint32_t>(limit);
      pieces.push_back(std::move(piece));
    }
    const uint64_t used = count ? pieces.back().text.size() : 0;
    at += count + dropped;
    p = (p + used + dropped) % total;
  }
  // A cut outline keeps its left side on the first piece and its right side
  // on the last.
  for (size_t k = 0; k < pieces.size(); ++k) {
    uint8_t o = in.outline;
    if (pieces.size() > 1) {
      if (k > 0) o &= static_cast<uint8_t>(~0x08);
      if (k + 1 < pieces.size()) o &= static_cast<uint8_t>(~0x02);
    }
    pieces[k].outline = o;
  }
  return pieces;
}

}  // namespace wyp
