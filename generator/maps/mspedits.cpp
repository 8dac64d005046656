// The format logic of one map variable in the mapping services program: per
// occurrence a block that edits the application's value into the output item
// (character moves with justification and fill, numeric edits, date edits),
// fills an empty value, or moves the variable's default when the field is not
// selected for output.
#include <cstdio>
#include <string>
#include <vector>

#include "codegen.h"
#include "cobolwriter.h"
#include "environment.h"
#include "module.h"
#include "numericview.h"
#include "parts.h"
#include "taskset.h"

extern ModuleSlot modYRBMPEDO;

namespace {

constexpr int kQL5TOVA = 5;
constexpr uint8_t kNum = 5, kDbcs = 2, kChar = 1;

struct Lines {
  Module& m;
  unsigned long site;
  void operator()(size_t indent, const std::string& text) { cobol::line(m, site++, indent, AString(text)); }
};

std::string num(long long v) { return std::to_string(v); }
std::string q(const std::string& text) { return cobol::quoted(text); }
bool onPC() { return taskSet.targSys() == kQL5TOVA; }

// The text of a fill character inside a literal: a quotation mark doubled.
std::string fillTextOf(char fill) { return fill == '"' ? std::string("\"\"") : std::string(1, fill); }

// The literal of a fill text. A control byte would put a line end or another
// control character into the source, so it is written in hexadecimal.
std::string fillLiteral(const std::string& fillText) {
  if (fillText.size() == 1 && static_cast<unsigned char>(fillText[0]) < 0x20) {
    char hex[8];
    std::snprintf(hex, sizeof hex, "X\"%02X\"", static_cast<unsigned char>(fillText[0]));
    return hex;
  }
  return "\"" + fillText + "\"";
}
std::string fillLiteral(char fill) { return fillLiteral(fillTextOf(fill)); }

// The literal of the target code page's double-byte asterisk, its bytes in
// the order the code-page record holds them. Bytes that cannot stand inside
// a G literal (control bytes, a quotation mark; a missing record gives zeros)
// are written as a hexadecimal literal instead.
std::string doubleByteAsterisk() {
  const uint16_t asterisk = env.DbcsAsterik();
  const unsigned char first = asterisk & 0xFF, second = asterisk >> 8;
  auto unsafe = [](unsigned char c) { return c < 0x20 || c == '"'; };
  if (unsafe(first) || unsafe(second)) {
    char hex[16];
    std::snprintf(hex, sizeof hex, "X\"%02X%02X\"", first, second);
    return hex;
  }
  return "G\"" + std::string{static_cast<char>(first), static_cast<char>(second)} + "\"";
}

// A print line holds blanks where a terminal map holds nulls: the low values
// that keep an empty field open for input on a terminal would be bytes of no
// character in a print file.
bool onPrintMap(const Tvl_MapVariable& v) {
  const Tvl_Symbol* owner = v.owner();
  return owner && owner->symbolType() == sym_Map && static_cast<const Tvl_Map*>(owner)->isPrintMap;
}

// Whether the positions a field without a fill character leaves empty hold
// nulls: on a terminal map when the null fill is asked for, never on a print
// line.
bool nullFilled(const Tvl_MapVariable& v) { return taskSet.useNullFill() && !onPrintMap(v); }

bool blankFill(char fill, const Tvl_MapVariable& v) { return fill == ' ' || (fill == 0 && !nullFilled(v)); }

std::string threeDigits(uint32_t v) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%03u", v);
  return buffer;
}

std::string joined(const AString& a, const AString& b, const AString& c) {
  return a.str() + " " + b.str() + " " + c.str();
}

// Characters 1-based from `at`, `length` of them (fewer at the end).
std::string from(const std::string& s, size_t at) { return at <= s.size() ? s.substr(at - 1) : std::string(); }

}  // namespace

void findDateSeparators(const AString& mask, uint32_t& first, uint32_t& second) {
  first = second = 0;
  const std::string& s = mask.str();
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == 'M' || s[i] == 'D' || s[i] == 'Y') continue;
    if (!first) {
      first = static_cast<uint32_t>(i + 1);
    } else {
      second = static_cast<uint32_t>(i + 1);
      return;
    }
  }
}

void Tvl_MapVariable::genFormatLogic(const AString& mapName, uint8_t mode, const AString& source,
                                     const AString& target, const AString& qualifier1, const AString& qualifier2) {
  if (Module::tracing(2)) modYRBMPEDO.get().traceLine("Entering Tvl_MapVariable::genFormatLogic()");
  for (auto* n = seqFirst<Tvl_MapVarOcc*>(occurrences); n; n = n->nextNode())
    n->element->genFormatLogic(mapName, mode, source, target, qualifier1, qualifier2);
  if (Module::tracing(2)) modYRBMPEDO.get().traceLine("Leaving Tvl_MapVariable::genFormatLogic()");
}

void Tvl_MapVarOcc::genFormatLogic(const AString& mapName, uint8_t mode, const AString& source,
                                   const AString& target, const AString& qualifier1, const AString& qualifier2) {
  if (Module::tracing(2)) modYRBMPEDO.get().traceLine("Entering Tvl_MapVarOcc::genFormatLogic()");
  Lines w{modYRBMPEDO, 100};
  const Tvl_MapVariable& v = *variable;
  const std::string V = v.genName().str(), value = V + " OF " + source.str();
  const char fill = v.fillChar == 0 && onPC() ? ' ' : v.fillChar;
  const std::string fillText = fillTextOf(fill);
  const std::string& t = target.str();
  const AString dataName(t.compare(0, 9, "QYWDATA-R") == 0 ? "QYWDATA" + from(t, 10) : t);

  w(11, "IF QYWHAST-OUTPUT-SELECTED OF " + V);
  if (v.occurs() > 1)
    w(13, "OF QYWIMAP-" + mapName.str() + (mode == 1 ? std::string("(QYWMAP-INDEX)") : "(" + num(index) + ")"));
  else
    w(13, "OF QYWIMAP-" + mapName.str());

  bool guard = false;
  if (dataType == kNum) {
    if (!v.useZeroEdit) {
      w(13, "IF " + value + " NOT = ZERO");
      guard = true;
    }
  } else if (!(blankFill(fill, v) && !taskSet.useSetFull() && !taskSet.leftJustify())) {
    w(13, (dataType == kDbcs && onPC() ? "IF QYWINP-DATA OF  " : "IF ") + value + " NOT = SPACE");
    guard = true;
  }
  if (guard) gen.pushRelativeIndent(2);

  // Lengths are signed here: a field of length 0 takes the plain move too.
  if (static_cast<int32_t>(bytes) <= 1) {
    w(13, "MOVE " + value);
    w(15, "TO " + joined(target, qualifier1, qualifier2));
  } else if (!v.dateFormat.empty()) {
    genDateEdit(source, qualifier1, qualifier2, dataName, fill);
  } else if (dataType == kNum) {
    genNumericEdit(source, qualifier1, qualifier2, target, dataName, fill);
  } else {
    genCharacterMove(source, qualifier1, qualifier2, target, fill);
  }

  if (guard) {
    genFillData(mapName, mode, dataName, qualifier1, qualifier2, AString(fillText), fill);
    gen.popIndent();
  }
  genDefaultData(mapName, dataName, qualifier1, qualifier2);
  w(11, "END-IF");
  if (Module::tracing(2)) modYRBMPEDO.get().traceLine("Leaving Tvl_MapVarOcc::genFormatLogic()");
}

void Tvl_MapVarOcc::genFillData(const AString& mapName, uint8_t mode, const AString& dataName,
                                const AString& qualifier1, const AString& qualifier2, const AString& fillText,
                                char fill) {
  if (Module::tracing(2)) modYRBMPEDO.get().traceLine("Entering Tvl_MapVarOcc::genFillData()");
  Lines w{modYRBMPEDO, 200};
  const Tvl_MapVariable& v = *variable;
  const std::string out = joined(dataName, qualifier1, qualifier2);
  const bool lowValues = (!v.dateFormat.empty() && !onPrintMap(v)) || nullFilled(v);
  w(11, "ELSE");
  if (taskSet.useSetFull() && (fill == ' ' || fill == 0) && !(dataType == kNum && v.useZeroEdit)) {
    w(13, "IF QYWHAST-ASTERISK-FILL OF " + v.genName().str() + " OF QYWIMAP-" + mapName.str());
    if (v.occurs() > 1) w(15, mode == 1 ? std::string("(QYWMAP-INDEX)") : "(" + num(index) + ")");
    if (dataType == kDbcs && onPC()) {
      w(15, "MOVE ALL " + doubleByteAsterisk());
    } else if (dataType == kDbcs) {
      w(15, "MOVE ALL X" + q("425C"));
    } else {
      w(15, "MOVE ALL " + q("*"));
    }
    w(15, "TO " + out);
    w(13, "ELSE");
    w(15, fill == 0 && lowValues ? "MOVE ALL LOW-VALUES" : "MOVE ALL SPACES");
    w(17, "TO " + out);
    w(13, "END-IF");
  } else {
    if (fill == 0)
      w(15, lowValues ? "MOVE ALL LOW-VALUES" : "MOVE ALL SPACES");
    else if (fill == ' ')
      w(13, "MOVE ALL SPACES");
    else
      w(13, "MOVE ALL " + fillLiteral(fillText.str()));
    w(15, "TO " + out);
  }
  w(11, "END-IF");
  if (Module::tracing(2)) modYRBMPEDO.get().traceLine("Leaving Tvl_MapVarOcc::genFillData()");
}

void Tvl_MapVarOcc::genDefaultData(const AString& mapName, const AString& dataName, const AString& qualifier1,
                                   const AString& qualifier2) {
  if (Module::tracing(2)) modYRBMPEDO.get().traceLine("Entering Tvl_MapVarOcc::genDefaultData()");
  Lines w{modYRBMPEDO, 300};
  const Tvl_MapVariable& v = *variable;
  const std::string out = joined(dataName, qualifier1, qualifier2);
  w(11, "ELSE");
  if (text.str().find_first_not_of(' ') != std::string::npos) {
    const bool message = v.tvlName() == "QYWMSG";
    if (message) w(13, "IF QYWHEB-SET-CLEARED");
    w(13, "MOVE " + v.genName().str() + " OF");
    w(15, "QYWVALUE-R" + threeDigits(row) + "-C" + threeDigits(column) + " OF QYWMAP-DEFAULT-" + mapName.str());
    w(15, "TO " + out);
    if (message) {
      w(13, "ELSE");
      w(15, "MOVE ALL SPACES TO " + out);
      w(13, "END-IF");
    }
  } else {
    w(13, "MOVE ALL SPACES TO " + out);
  }
  if (Module::tracing(2)) modYRBMPEDO.get().traceLine("Leaving Tvl_MapVarOcc::genDefaultData()");
}

void Tvl_MapVarOcc::genCharacterMove(const AString& source, const AString& qualifier1, const AString& qualifier2,
                                     const AString& target, char fill) {
  Lines w{modYRBMPEDO, 400};
  const Tvl_MapVariable& v = *variable;
  const std::string V = v.genName().str(), S = source.str();
  const std::string out = joined(target, qualifier1, qualifier2);
  const bool doubleByte = dataType == kDbcs && onPC();
  const long long n = doubleByte ? bytes / 2 : bytes;
  const std::string input = (doubleByte ? "QYWINP-DATA OF " : "") + V + " OF " + S;
  const bool left = taskSet.leftJustify();
  const uint8_t justify = v.justify;
  // The input with a suffix: one line, or in the double-byte case split after
  // the variable's name when `split`.
  auto moveInput = [&](const std::string& suffix, bool split) {
    if (doubleByte && split) {
      w(11, "MOVE QYWINP-DATA OF " + V + " OF");
      w(13, S + suffix);
    } else {
      w(11, "MOVE " + input + suffix);
    }
  };

  if (justify != 2 && blankFill(fill, v)) {
    if (justify == 3 || (justify == 1 && !left)) {
      w(11, "MOVE " + V + " OF " + S);
      w(13, "TO " + out);
    } else if (justify == 1) {
      w(11, "MOVE ZERO TO QYWZERO-COUNT");
      w(11, "INSPECT " + input);
      w(13, "TALLYING QYWZERO-COUNT FOR LEADING SPACES");
      w(11, "SUBTRACT QYWZERO-COUNT FROM " + num(n) + " GIVING");
      w(13, "QYWMOVE-COUNT");
      w(11, "ADD 1 TO QYWZERO-COUNT");
      moveInput("(QYWZERO-COUNT:QYWMOVE-COUNT)", true);
      w(13, "TO " + out);
    }
    return;
  }

  if (fill == 0)
    w(11, nullFilled(v) ? "MOVE ALL LOW-VALUES" : "MOVE ALL SPACES");
  else if (fill == ' ')
    w(11, "MOVE ALL SPACES");
  else
    w(11, "MOVE ALL " + fillLiteral(fill));
  w(13, "TO " + out);

  const std::string scan = !S.empty() && S.back() == ')' ? S.substr(0, S.size() - 1) + ", QYWMOVE-COUNT)"
                                                         : S + "(QYWMOVE-COUNT)";
  w(11, "PERFORM WITH TEST BEFORE VARYING QYWMOVE-COUNT");
  w(13, "FROM " + num(n) + " BY -1");
  w(15, "UNTIL QYWINP-BYTE OF " + V + " OF " + scan + " NOT = SPACE");
  w(15, "OR QYWMOVE-COUNT = 1");
  w(15, "CONTINUE");
  w(11, "END-PERFORM");

  if (justify == 3 || (justify == 1 && !left)) {
    moveInput("(1:QYWMOVE-COUNT)", false);
    w(13, "TO " + out + "(1:QYWMOVE-COUNT)");
  } else if (justify == 1) {
    w(11, "MOVE ZERO TO QYWZERO-COUNT");
    w(11, "INSPECT " + input);
    w(13, "TALLYING QYWZERO-COUNT FOR LEADING SPACES");
    w(11, "SUBTRACT QYWZERO-COUNT FROM QYWMOVE-COUNT");
    w(11, "ADD 1 TO QYWZERO-COUNT");
    moveInput("(QYWZERO-COUNT:QYWMOVE-COUNT)", true);
    w(13, "TO " + out + "(1:QYWMOVE-COUNT)");
  } else if (justify == 2 && left) {
    w(11, "MOVE ZERO TO QYWFROM-COUNT");
    w(11, "INSPECT " + input);
    w(13, "TALLYING QYWFROM-COUNT FOR LEADING SPACES");
    w(11, "COMPUTE QYWMOVE-COUNT = QYWMOVE-COUNT - QYWFROM-COUNT");
    w(11, "ADD 1 TO QYWFROM-COUNT");
    w(11, "COMPUTE QYWZERO-COUNT = (" + num(n) + " - QYWMOVE-COUNT) + 1");
    moveInput(" (QYWFROM-COUNT:QYWMOVE-COUNT)", true);
    w(13, "TO " + out);
    w(13, "(QYWZERO-COUNT:QYWMOVE-COUNT)");
  } else if (justify == 2) {
    w(11, "COMPUTE QYWZERO-COUNT = (" + num(n) + " -  QYWMOVE-COUNT) + 1");
    moveInput("(1:QYWMOVE-COUNT)", true);
    w(13, "TO " + out);
    w(13, "(QYWZERO-COUNT:QYWMOVE-COUNT)");
  }
}

void Tvl_MapVarOcc::genNumericEdit(const AString& source, const AString& qualifier1, const AString& qualifier2,
                                   const AString& target, const AString& dataName, char fill) {
  Lines w{modYRBMPEDO, 600};
  const Tvl_MapVariable& v = *variable;
  const std::string value = v.genName().str() + " OF " + source.str();
  const std::string edited = joined(target, qualifier1, qualifier2), chars = joined(dataName, qualifier1, qualifier2);
  const std::string minus = q("-"), length = num(bytes);
  const bool leading = v.sign == 1;
  // A zero fill after the digits would print another number (123 as 123000):
  // it goes where the justification leaves room, before them, as in a
  // right-justified field.
  const bool left = v.justify == 1 && fill != '0', right = v.justify == 2 || (v.justify == 1 && fill == '0');
  // A value with more integer digits than the picture shows would lose its
  // high-order ones in the MOVE and print as another number: the field shows
  // that it overflowed instead, whatever its justification made of it.
  const std::vector<std::string> overflow = mapedit::overflowConditions(value, bytes, v);
  w(11, "MOVE SPACES TO " + chars);
  w(11, "MOVE " + value);
  w(13, "TO " + edited);

  if (left) {
    w(11, "MOVE ZERO TO QYWZERO-COUNT");
    w(11, "INSPECT " + chars);
    w(13, "TALLYING QYWZERO-COUNT");
    w(13, "FOR LEADING SPACES");
    w(11, "IF QYWZERO-COUNT > ZERO AND < " + length);
    if (leading) {
      w(13, "IF " + value + " < 0");
      w(15, "MOVE " + minus + " TO " + chars);
      w(17, "(QYWZERO-COUNT:1)");
      w(15, "SUBTRACT 1 FROM QYWZERO-COUNT");
      w(13, "END-IF");
    }
    w(13, "SUBTRACT QYWZERO-COUNT FROM " + length + " GIVING");
    w(15, "QYWMOVE-COUNT");
    w(13, "ADD 1 TO QYWZERO-COUNT");
    if (fill == 0)
      w(13, nullFilled(v) ? "MOVE ALL LOW-VALUES TO QYWWORK-FORMAT-FIELD" : "MOVE SPACES TO QYWWORK-FORMAT-FIELD");
    else
      w(13, "MOVE ALL " + fillLiteral(fill) + " TO QYWWORK-FORMAT-FIELD");
    // From the character view: the counts are its positions, and the edited
    // view begins later when its picture is shorter than the item.
    w(13, "MOVE " + chars);
    w(15, "(QYWZERO-COUNT:QYWMOVE-COUNT)");
    w(15, "TO QYWWORK-FORMAT-FIELD(1:QYWMOVE-COUNT)");
    w(13, "MOVE QYWWORK-FORMAT-FIELD(1:" + length + ")");
    w(15, "TO " + chars);
    if (leading) {
      w(11, "ELSE");
      w(13, "IF " + value + " < 0");
      w(15, "MOVE " + minus + " TO " + chars + "(1:1)");
      w(13, "END-IF");
    }
    w(11, "END-IF");
  } else if (!right) {
    // The edited text stands as the picture leaves it.
  } else if (!blankFill(fill, v)) {
    if (leading) w(11, "MOVE ZERO TO QYWZERO-COUNT");
    w(11, "INSPECT " + chars);
    if (leading) w(13, "TALLYING QYWZERO-COUNT FOR LEADING SPACE");
    w(13, fill == 0 ? std::string("REPLACING LEADING SPACE BY LOW-VALUES")
                    : "REPLACING LEADING SPACE BY " + fillLiteral(fill));
    if (leading) {
      w(13, "IF " + value + " < 0");
      w(15, "IF QYWZERO-COUNT > 0");
      w(17, "MOVE " + minus);
      w(19, "TO " + chars + "(QYWZERO-COUNT:1)");
      w(15, "ELSE");
      w(17, "MOVE " + minus + " TO " + chars + "(1:1)");
      w(15, "END-IF");
      w(13, "END-IF");
    }
  } else if (leading) {
    w(13, "IF " + value + " < 0");
    w(15, "MOVE ZERO TO QYWZERO-COUNT");
    w(15, "INSPECT " + chars);
    w(17, "TALLYING QYWZERO-COUNT");
    w(17, "FOR LEADING SPACES");
    w(15, "IF QYWZERO-COUNT > ZERO");
    w(17, "MOVE " + minus + " TO " + chars);
    w(19, "(QYWZERO-COUNT:1)");
    w(15, "ELSE");
    w(17, "MOVE " + minus + " TO " + chars + "(1:1)");
    w(15, "END-IF");
    w(13, "END-IF");
  }
  if (!overflow.empty()) {
    for (size_t i = 0; i < overflow.size(); ++i) w(i == 0 ? 11 : 13, (i == 0 ? "IF " : "OR ") + overflow[i]);
    w(13, "MOVE ALL " + q("*") + " TO " + chars);
    w(11, "END-IF");
  }
}

namespace {

// A date format as the date edit reads it.
struct DateFormat {
  bool system = false, gregorianSystem = false, julian = false, shortYear = false, yearFirst = false;
  uint32_t year = 0, month = 0, day = 0, sep1 = 0, sep2 = 0;
  std::string sepText1, sepText2, prefix;
};

uint32_t position(const std::string& s, const char* what) {
  const size_t at = s.find(what);
  return at == std::string::npos ? 0 : static_cast<uint32_t>(at + 1);
}

DateFormat analyse(const AString& format, uint32_t length) {
  DateFormat d;
  const std::string& s = format.str();
  if (s == "SYSGREGRN") {
    d.system = d.gregorianSystem = true;
    d.shortYear = length == 8;
  } else if (s == "SYSJULIAN") {
    d.system = d.julian = true;
    d.shortYear = length == 6;
  } else {
    d.julian = position(s, "MM") == 0;
    const uint32_t longYear = position(s, "YYYY");
    d.shortYear = longYear == 0 && position(s, "YY") != 0;
    d.year = longYear ? longYear : position(s, "YY");
    d.yearFirst = d.year == 1;
    d.month = position(s, "MM");
    d.day = position(s, d.julian ? "DDD" : "DD");
    findDateSeparators(format, d.sep1, d.sep2);
    if (d.sep1) d.sepText1 = fillTextOf(s[d.sep1 - 1]);
    if (d.sep2) d.sepText2 = fillTextOf(s[d.sep2 - 1]);
  }
  d.prefix = d.julian ? (d.shortYear ? "QYWIOE-SYSJULS" : "QYWIOE-SYSJULL")
                      : (d.shortYear ? "QYWIOE-SYSGREGRS" : "QYWIOE-SYSGREGRL");
  return d;
}

// The test that the year does not come first in the system format in force.
std::string yearOffsetTest(const DateFormat& d) {
  return d.prefix + (d.shortYear ? "-YY-OFF > 1" : "-YYYY-OFF > 1");
}

}  // namespace

void Tvl_MapVarOcc::genDateEdit(const AString& source, const AString& qualifier1, const AString& qualifier2,
                                const AString& dataName, char fill) {
  if (dataType != kNum && dataType != kChar) return;
  Lines w{modYRBMPEDO, 800};
  const Tvl_MapVariable& v = *variable;
  const DateFormat d = analyse(v.dateFormat, bytes);
  const std::string value = v.genName().str() + " OF " + source.str();
  const std::string out = joined(dataName, qualifier1, qualifier2);
  const bool leftKept = v.justify == 1 && fill != '0';
  const std::string length = num(bytes), shortened = num(static_cast<long long>(bytes) - 1);
  const std::string fillMove = fill != 0         ? "MOVE ALL " + fillLiteral(fill)
                               : onPrintMap(v) ? std::string("MOVE ALL SPACES")
                                               : std::string("MOVE ALL LOW-VALUES");
  const std::string mask = "QYWDTW-WORK-MASK";
  auto pair = [&](size_t a, const std::string& part, const std::string& place) {
    w(a, "MOVE " + part);
    w(a + 2, "TO " + mask + "(" + place + ")");
  };
  // The leading-zero suppression after the fill, with the MOVE and its
  // continuation at `a` and `a` + 2; `julianMove` moves from the text whose
  // first two characters are `julianFirst`, its substring on a line of its
  // own when `substringApart`.
  auto dropZeros = [&](size_t a, const std::string& julianMove, const std::string& julianFirst,
                       bool substringApart, const std::string& gregorianMove) {
    if (d.julian) {
      w(a, "MOVE 1 TO QYWZERO-COUNT");
      w(a, "IF " + julianFirst + " = " + q("00"));
      w(a + 2, "MOVE 2 TO QYWZERO-COUNT");
      w(a, "END-IF");
      w(a, "SUBTRACT QYWZERO-COUNT FROM " + length);
      w(a + 2, "GIVING QYWMOVE-COUNT");
      w(a, "ADD 1 TO QYWZERO-COUNT");
      if (substringApart) {
        w(a, julianMove);
        w(a + 2, "(QYWZERO-COUNT:QYWMOVE-COUNT)");
      } else {
        w(a, julianMove + "(QYWZERO-COUNT:QYWMOVE-COUNT)");
      }
      w(a + 2, "TO " + dataName.str() + " " + qualifier1.str());
      w(a + 2, qualifier2.str() + (leftKept ? "(1:QYWMOVE-COUNT)" : "(QYWZERO-COUNT:QYWMOVE-COUNT)"));
    } else {
      w(a, gregorianMove);
      w(a + 2, "TO " + out + (leftKept ? "(1:" : "(2:") + shortened + ")");
    }
  };

  // After the IF lines of a character value's suppression: the fill, the
  // moves without the leading zeros from `from` (its substring on a line of
  // its own when `substringApart`), and the plain move of the ELSE branch.
  auto characterTail = [&](const std::string& from, bool substringApart) {
    w(17, fillMove);
    w(19, "TO " + out);
    if (d.julian) {
      dropZeros(17, "MOVE " + from, from + "(1:2)", substringApart, "");
    } else {
      w(17, "MOVE " + from + "(2:" + shortened + ")");
      w(19, "TO " + out);
      w(19, std::string(leftKept ? "(1:" : "(2:") + shortened + ")");
    }
    w(15, "ELSE");
    w(17, "MOVE " + from);
    w(19, "TO " + out);
    w(15, "END-IF");
  };

  // The year of a numeric value at the place the system layout `p` gives.
  auto yearPair = [&](const std::string& p) {
    if (d.shortYear)
      pair(13, "QYWDATE-FORMAT-YY OF " + value, p + "-YY-OFF:2");
    else
      pair(13, "QYWDATE-FORMAT-YYYY OF " + value, p + "-YYYY-OFF:4");
  };

  if (dataType == kNum) {
    w(13, "MOVE SPACE TO " + mask);
    if (d.system) {
      const std::string p = d.prefix;
      if (d.gregorianSystem) {
        const std::string text = d.shortYear ? "QYWIOE-SYSGREGRN-SHORT" : "QYWIOE-SYSGREGRN-LONG";
        yearPair(p);
        pair(13, text + "(" + p + "-S1-OFF:1)", p + "-S1-OFF:1");
        pair(13, text + "(" + p + "-S2-OFF:1)", p + "-S2-OFF:1");
        pair(13, "QYWDATE-FORMAT-MM OF " + value, p + "-MM-OFF:2");
        pair(13, "QYWDATE-FORMAT-DD OF " + value, p + "-DD-OFF:2");
      } else {
        const std::string text = d.shortYear ? "QYWIOE-SYSJULIAN-SHORT" : "QYWIOE-SYSJULIAN-LONG";
        yearPair(p);
        pair(13, text + "(" + p + "-SEP-OFF:1)", p + "-SEP-OFF:1");
        pair(13, "QYWDATE-FORMAT-DDD OF " + value, p + "-DDD-OFF:3");
      }
    } else {
      if (d.year)
        pair(13, (d.shortYear ? "QYWDATE-FORMAT-YY OF " : "QYWDATE-FORMAT-YYYY OF ") + value,
             num(d.year) + (d.shortYear ? ":2" : ":4"));
      if (d.month) pair(13, "QYWDATE-FORMAT-MM OF " + value, num(d.month) + ":2");
      if (d.day)
        pair(13, (d.julian ? "QYWDATE-FORMAT-DDD OF " : "QYWDATE-FORMAT-DD OF ") + value,
             num(d.day) + (d.julian ? ":3" : ":2"));
      if (d.sep1) pair(13, fillLiteral(d.sepText1), num(d.sep1) + ":1");
      if (d.sep2 && !d.julian) pair(13, fillLiteral(d.sepText2), num(d.sep2) + ":1");
    }
    if (d.yearFirst) {
      w(13, "MOVE " + mask);
      w(17, "TO " + out);
      return;
    }
    w(13, "IF " + mask + "(1:1) = " + q("0"));
    if (d.system) w(15, "AND " + yearOffsetTest(d));
    w(15, fillMove);
    w(17, "TO " + out);
    dropZeros(15, "MOVE " + mask, mask + "(1:2)", false, "MOVE " + mask + "(2:" + shortened + ")");
    w(13, "ELSE");
    w(15, "MOVE " + mask);
    w(17, "TO " + out);
    w(13, "END-IF");
    return;
  }

  // Character values.
  if (d.system) {
    w(15, "IF " + yearOffsetTest(d));
    w(17, "AND " + value + " (1:1) = " + q("0"));
    characterTail(value, true);
    return;
  }
  const std::string p = d.prefix;
  if (d.julian) {
    if (d.year)
      pair(12, value + "(" + p + (d.shortYear ? "-YY-OFF:2)" : "-YYYY-OFF:4)"),
           num(d.year) + (d.shortYear ? ":2" : ":4"));
    if (d.day) pair(12, value + "(" + p + "-DDD-OFF:3)", num(d.day) + ":3");
    if (d.sep1) pair(12, fillLiteral(d.sepText1), num(d.sep1) + ":1");
  } else {
    if (d.year)
      pair(13, value + "(" + p + (d.shortYear ? "-YY-OFF:2)" : "-YYYY-OFF:4)"),
           num(d.year) + (d.shortYear ? ":2" : ":4"));
    if (d.month) pair(13, value + "(" + p + "-MM-OFF:2)", num(d.month) + ":2");
    if (d.day) pair(13, value + "(" + p + "-DD-OFF:2)", num(d.day) + ":2");
    if (d.sep1) pair(13, fillLiteral(d.sepText1), num(d.sep1) + ":1");
    if (d.sep2) pair(13, fillLiteral(d.sepText2), num(d.sep2) + ":1");
  }
  if (d.yearFirst) {
    w(15, "MOVE " + mask);
    w(17, "TO " + out);
    return;
  }
  w(15, "IF " + mask + "(1:1) = " + q("0"));
  characterTail(mask, false);
}
