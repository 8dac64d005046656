// The edited view of a numeric map variable: a redefinition of its data item
// whose picture carries the currency sign, digit suppression, separators,
// decimal point and trailing sign, so a plain MOVE formats the value for print.
#include <algorithm>
#include <string>

#include "cobolwriter.h"
#include "codegen.h"
#include "module.h"
#include "numericview.h"
#include "parts.h"
#include "taskset.h"

extern ModuleSlot modYRBMPPRT;

namespace {

// COBOL numbers hold at most this many digits.
constexpr int64_t kMaxDigits = 18;

std::string levelText(int level) {
  std::string s = std::to_string(level < 0 ? 0 : level);
  return s.size() < 2 ? "0" + s : s;
}

// Replaces the '9's at 1-based positions `from` down to 1 by `c`.
void suppress(std::string& p, int64_t from, char c) {
  for (int64_t i = std::min<int64_t>(from, static_cast<int64_t>(p.size())); i >= 1; --i)
    if (p[static_cast<size_t>(i - 1)] == '9') p[static_cast<size_t>(i - 1)] = c;
}

}  // namespace

mapedit::EditedPicture mapedit::editedPicture(uint32_t length, const Tvl_MapVariable& v) {
  const int64_t l = length, d = v.decimals() > 0 ? v.decimals() : 0;
  const bool currency = v.hasCurrSymb, separators = v.hasNumSep;
  const char c = taskSet.currencySignPicture().str().empty() ? '$' : taskSet.currencySignPicture().str()[0];
  const char point = taskSet.decimalPoint() == ',' ? ',' : '.';

  // Integer digits. A negative count (an item too short for its decimals,
  // sign and currency sign) has no integer digits at all.
  // A leading sign costs no position: its minus takes a blank the
  // suppression left, and a value that leaves none prints as overflowed
  // (negativeLimit).
  int64_t i = l - d - (d != 0 ? 1 : 0) - (v.sign == 2 ? 1 : 0) - (currency ? 1 : 0);
  if (i < 0) i = 0;
  if (i + d > kMaxDigits) {
    if (separators) {
      const int64_t s = (kMaxDigits - d) / 3;
      if (v.sign == 1) --i;
      i = std::min(i, s + kMaxDigits - d);
    } else {
      i = kMaxDigits - d;
    }
    if (i < 0) i = 0;
  }

  std::string p = currency ? std::string(1, c) : std::string();
  p.append(static_cast<size_t>(i), '9');
  const int64_t n = static_cast<int64_t>(p.size());
  if (d != 0) {
    p += point;
    p.append(static_cast<size_t>(d), '9');
  }
  if (v.sign == 2) p += '+';
  const int64_t t = static_cast<int64_t>(p.size());

  const bool fillNotZero = v.fillChar != '0';
  const bool plainSuppress = (!separators && d == 0 && v.sign != 1) || fillNotZero;
  if (v.useZeroEdit) {
    // The last integer digit and the decimals stay digits.
    if (currency && fillNotZero) suppress(p, n - 1, c);
    else if (!currency && plainSuppress) suppress(p, n - 1, 'Z');
  } else {
    if (currency && fillNotZero) suppress(p, n, c);
    else if (!currency && plainSuppress) suppress(p, t, 'Z');
  }
  // Each separator takes the place of a digit; a floating currency sign's
  // first position is the sign itself, never a digit, so the digits are the
  // integer positions after it less the separators.
  int64_t shown = i;
  if (separators && i > 3) {
    const char mark = point == ',' ? '.' : ',';
    for (int64_t at = n - 3; at >= 2; at -= 4) {
      p[static_cast<size_t>(at - 1)] = mark;
      --shown;
    }
  }
  return {p, shown};
}

std::string mapedit::overflowLimit(uint32_t length, const Tvl_MapVariable& v) {
  const int64_t item = v.internalLength(), d = std::min<int64_t>(v.decimals() > 0 ? v.decimals() : 0, item);
  const int64_t shown = editedPicture(length, v).shownDigits;
  if (shown >= item - d) return "";
  return "1" + std::string(static_cast<size_t>(shown), '0');
}

mapedit::NegativeLimit mapedit::negativeLimit(uint32_t length, const Tvl_MapVariable& v) {
  // Only a leading sign the justification places needs a position of the
  // edited text: a trailing one is part of the picture.
  if (v.sign != 1 || (v.justify != 1 && v.justify != 2)) return {};
  const EditedPicture e = editedPicture(length, v);
  const std::string& p = e.picture;
  // A picture shorter than the item stands after a filler: the first
  // position is always blank.
  if (p.empty() || p.size() < length) return {};
  const char c = taskSet.currencySignPicture().str().empty() ? '$' : taskSet.currencySignPicture().str()[0];
  const bool floating = p[0] == c && p.find(c, 1) != std::string::npos;
  if (p[0] == '9' || p[0] == 'Z' || (floating && p[1] == c)) {
    // The first position holds the highest digit, or the floating sign in
    // front of it: blank, or a zero the minus may take, below this magnitude;
    // none when the item holds no such number.
    const int64_t item = v.internalLength(), d = std::min<int64_t>(v.decimals() > 0 ? v.decimals() : 0, item);
    const int64_t below = e.shownDigits > 1 ? e.shownDigits - 1 : 0;
    if (below >= item - d) return {};
    return {false, "1" + std::string(static_cast<size_t>(below), '0')};
  }
  // A floating sign whose string goes on with a separator lands on that
  // separator at the most: the first position stays blank.
  if (floating) return {};
  // A fixed currency sign or a decimal point first: every minus would stand
  // on it.
  return {true, ""};
}

std::vector<std::string> mapedit::overflowConditions(const std::string& value, uint32_t length,
                                                     const Tvl_MapVariable& v) {
  const std::string above = overflowLimit(length, v);
  const NegativeLimit below = negativeLimit(length, v);
  std::vector<std::string> out;
  if (!above.empty()) out.push_back(value + " NOT < " + above);
  if (below.everyNegative)
    out.push_back(value + " < 0");
  else if (!below.magnitude.empty())
    out.push_back(value + " NOT > -" + below.magnitude);
  else if (!above.empty())
    out.push_back(value + " NOT > -" + above);
  return out;
}

namespace {

void writeView(uint32_t length, const Tvl_MapVariable& v, int level) {
  const int64_t l = length;
  const std::string p = mapedit::editedPicture(length, v).picture;
  const int64_t t = static_cast<int64_t>(p.size());

  const std::string lv = levelText(level), lv5 = levelText(level + 5);
  gen.pushAbsoluteIndent(2ul * (static_cast<unsigned long>(level < 0 ? 0 : level) / 5) + 10);
  Module& m = modYRBMPPRT;
  if (t < l) {
    // The edited item stands right-aligned in the data item.
    cobol::line(m, 200, 0, AString(lv + "  QYWDATA-Q REDEFINES QYWDATA."));
    cobol::dataLine(m, 201, 0, AString("  " + lv5 + "  FILLER    "),
                    AString("PIC X(" + std::to_string(l - t) + ")."));
    cobol::dataLine(m, 202, 0, AString("  " + lv5 + "  QYWDATA-R "), AString("PIC " + p + "."));
  } else {
    cobol::dataLine(m, 203, 0, AString(lv + "  QYWDATA-R REDEFINES QYWDATA "), AString("PIC " + p + "."));
  }
  gen.popIndent();
}

}  // namespace

void genNumericEditView(uint32_t L, const Tvl_MapVarOcc* O, int lv) {
  if (O && O->variable) writeView(L, *O->variable, lv);
}

void Tvl_MapVariable::genNumericEditView() {
  writeView(static_cast<uint32_t>(bytes() > 0 ? bytes() : 0), *this, 15);
}
