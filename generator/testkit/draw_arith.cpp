#include "draw_arith.h"

#include <algorithm>

#include "draw_common.h"

namespace testkit::randomapps {

namespace {

constexpr uint64_t kArithSalt = 0x6172697468ull;
const std::string kOn(11, ' ');

// The remainder a store into a target of `decimals` decimals keeps: the
// quotient cut to those decimals, the dividend less the quotient times the
// divisor, cut to them again. Only to pick values that tell a remainder
// from the one of the operands exchanged; the model computes its own.
long long remainderOf(long long a, int aScale, long long b, int bScale, int decimals) {
  const long long q = a * power10(bScale + decimals) / (b * power10(aScale));
  const int scale = std::max(aScale, decimals + bScale);
  const long long rest = a * power10(scale - aScale) - q * b * power10(scale - decimals - bScale);
  return scale >= decimals ? rest / power10(scale - decimals) : rest * power10(decimals - scale);
}

std::string digitsOf(SplitMix& rng, int n, bool nonZeroFirst) {
  std::string out;
  for (int i = 0; i < n; ++i) out += static_cast<char>('0' + (i == 0 && nonZeroFirst ? rng.range(1, 9) : rng.range(0, 9)));
  return out;
}

}  // namespace

// One record of the block's file holds the remainders and the functions'
// values, one more record each text moved into the two numbers; every
// record is emptied first, so that a value not stored shows as well.
ArithDrawn drawArith(uint64_t seed, bool functions, const std::function<std::string(const std::string&)>& name) {
  SplitMix rng(seed ^ kArithSalt);
  ArithDrawn d;
  const std::string record = name("OBAOUT");
  d.file = name("OBAFO");
  const std::string add = name("OBA-ADD"), f2 = name("OBA-F2"), f3 = name("OBA-F3");
  d.processes = {add};
  if (functions) d.processes.insert(d.processes.end(), {f2, f3});

  d.parts += ":RECORD NAME=" + record + " ORG=SERIAL FILENAME=" + d.file + "\n";
  auto item = [&](const std::string& stem, const std::string& type, int bytes, int decimals) {
    const std::string n = name(stem);
    d.parts += recordItemLines(n, type, bytes, decimals);
    return n;
  };
  const std::string tag = item("OBA-TAG", "CHA", 2, 0);

  // A negative dividend, sometimes the largest its item holds, that no
  // divisor divides and that is larger than it: exchanged, the two give the
  // divisor back, a positive value.
  const int aBytes = rng.range(2, 4);
  const long long aMax = power10(aBytes) - 1;
  long long aValue = 0, bValue = 0;
  do {
    aValue = rng.chance(30) ? aMax : rng.range(10, static_cast<int>(aMax));
    bValue = rng.range(2, static_cast<int>(std::min<long long>(97, aValue - 1)));
  } while (aValue % bValue == 0);
  aValue = -aValue;
  const std::string a = item("OBA-A", "NUM", aBytes, 0), b = item("OBA-B", "NUM", 2, 0);
  const std::string r = item("OBA-R", "NUM", aBytes, 0);
  // A dividend with two decimals, into a remainder of one or two decimals
  // and into one of none: each differs from the value of the operands
  // exchanged and is not zero.
  const int dBytes = rng.range(4, 6), rdDecimals = rng.range(1, 2);
  const long long dMax = power10(dBytes) - 1;
  long long dValue = 0, eValue = 0;
  for (;;) {
    eValue = rng.range(3, 9);
    dValue = rng.chance(25) ? dMax : rng.range(static_cast<int>(eValue * 100 + 1), static_cast<int>(dMax));
    const long long kept = remainderOf(dValue, 2, eValue, 0, rdDecimals);
    const long long whole = remainderOf(dValue, 2, eValue, 0, 0);
    if (kept != 0 && whole != 0 && kept != remainderOf(eValue, 0, dValue, 2, rdDecimals) &&
        whole != remainderOf(eValue, 0, dValue, 2, 0))
      break;
  }
  const std::string dv = item("OBA-D", "NUM", dBytes, 2), e = item("OBA-E", "NUM", 1, 0);
  const std::string rd = item("OBA-RD", "NUM", dBytes, rdDecimals), rz = item("OBA-RZ", "NUM", dBytes, 0);

  // Characters into a number of one decimal and one of two or three.
  const int t2Decimals = rng.range(2, 3), t2Whole = rng.range(1, 3);
  const std::string c = item("OBA-C", "CHA", 10, 0);
  const std::string t1 = item("OBA-T1", "NUM", 4, 1), t2 = item("OBA-T2", "NUM", t2Whole + t2Decimals, t2Decimals);

  // Arguments of other values, at the limits now and then; the functions'
  // values.
  const std::string x = item("OBA-X", "NUM", 3, 0), y = item("OBA-Y", "NUM", 3, 0), z = item("OBA-Z", "NUM", 3, 0);
  const std::string g2 = item("OBA-G2", "NUM", 5, 0), g3 = item("OBA-G3", "NUM", 6, 0);
  d.parts += ":ERECORD.\n";
  d.parts += ":FUNC NAME=" + add + " OPTION=ADD OBJECT=" + record + "\n:EFUNC.\n";

  std::string functionParts;
  auto parm = [&](const std::string& n, const std::string& tagName, const std::string& kind) {
    return ":" + tagName + " NAME=" + n + "\n" + kOn + kind + "\n" + kOn + "USAGE=NONSHARED\n" + kOn +
           "TYPE=NUM BYTES=3 DECIMALS=0\n";
  };
  const std::string p1 = name("OBA-P1"), p2 = name("OBA-P2"), l2 = name("OBA-L2");
  functionParts += ":FUNC NAME=" + f2 + " OPTION=EXECUTE\n" + parm(p1, "PARM", "PARMTYPE=ITEM") +
             parm(p2, "PARM", "PARMTYPE=ITEM") + ":STORAGE NAME=" + l2 + "\n" + kOn + "STORTYPE=ITEM\n" + kOn +
             "USAGE=NONSHARED\n" + kOn + "TYPE=NUM BYTES=5 DECIMALS=0\n" + ":RETURN TYPE=NUM BYTES=5 DECIMALS=0\n" +
             ":BEFORE.\n" + l2 + " = " + p1 + " * 10 - " + p2 + ";\nQYWRTN(" + l2 + ");\n:EBEFORE.\n:EFUNC.\n";
  const std::string q1 = name("OBA-Q1"), q2 = name("OBA-Q2"), q3 = name("OBA-Q3"), l3 = name("OBA-L3");
  functionParts += ":FUNC NAME=" + f3 + " OPTION=EXECUTE\n" + parm(q1, "PARM", "PARMTYPE=ITEM") +
             parm(q2, "PARM", "PARMTYPE=ITEM") + parm(q3, "PARM", "PARMTYPE=ITEM") + ":STORAGE NAME=" + l3 + "\n" +
             kOn + "STORTYPE=ITEM\n" + kOn + "USAGE=NONSHARED\n" + kOn + "TYPE=NUM BYTES=6 DECIMALS=0\n" +
             ":RETURN TYPE=NUM BYTES=6 DECIMALS=0\n" + ":BEFORE.\n" + l3 + " = " + q1 + " * 100 + " + q2 + " * 10 - " +
             q3 + ";\nQYWRTN(" + l3 + ");\n:EBEFORE.\n:EFUNC.\n";

  if (functions) d.parts += functionParts;

  // Three values that differ from each other, and a literal that differs
  // from the third.
  const int limits[] = {999, -999, 0, 1, -1};
  std::vector<int> args;
  while (args.size() < 3) {
    const int v = rng.chance(40) ? limits[rng.below(5)] : rng.range(-999, 999);
    if (std::find(args.begin(), args.end(), v) == args.end()) args.push_back(v);
  }
  int literal = 0;
  do literal = rng.range(-99, 99);
  while (literal == args[2]);

  std::vector<std::string>& s = d.statements;
  s.push_back("SET " + record + " EMPTY;");
  s.push_back(tag + " = 'AR';");
  s.push_back(a + " = " + std::to_string(aValue) + ";");
  s.push_back(b + " = " + std::to_string(bValue) + ";");
  s.push_back(r + " = " + a + " // " + b + ";");
  s.push_back(dv + " = " + decimalText(dValue, 2) + ";");
  s.push_back(e + " = " + std::to_string(eValue) + ";");
  s.push_back(rd + " = " + dv + " // " + e + ";");
  s.push_back(rz + " = " + dv + " // " + e + ";");
  s.push_back(x + " = " + std::to_string(args[0]) + ";");
  s.push_back(y + " = " + std::to_string(args[1]) + ";");
  s.push_back(z + " = " + std::to_string(args[2]) + ";");
  if (functions) {
    s.push_back(g2 + " = " + f2 + "(" + x + ", " + y + ");");
    s.push_back(g3 + " = " + f3 + "(" + std::to_string(literal) + ", " + y + ", " + z + ");");
  }
  s.push_back(add + "();");

  // The texts: digits alone; a sign before and a point, with as many
  // decimals as the second number holds; the largest either number shows,
  // signed or not; one more than the largest of the first (its high digit
  // cut); a sign after the digits; a point first.
  const long long t2Max = power10(t2Whole + t2Decimals) - 1;
  std::vector<std::string> texts = {
      digitsOf(rng, rng.range(1, 5), true),
      "-" + digitsOf(rng, rng.range(1, 2), true) + "." + digitsOf(rng, t2Decimals, false),
      (rng.yes() ? "-" : "") + (rng.yes() ? std::string("999.9") : decimalText(t2Max, t2Decimals)),
      (rng.yes() ? "+" : "") + std::string("1000.") + digitsOf(rng, 1, true),
      digitsOf(rng, rng.range(1, 2), true) + "." + digitsOf(rng, rng.range(1, 3), false) + "-",
      "." + digitsOf(rng, rng.range(1, 3), true),
  };
  for (size_t k = 0; k < texts.size(); ++k) {
    s.push_back("SET " + record + " EMPTY;");
    s.push_back(tag + " = 'C" + std::to_string(k + 1) + "';");
    s.push_back(c + " = '" + texts[k] + "';");
    s.push_back("MOVE " + c + " TO " + t1 + ";");
    s.push_back("MOVE " + c + " TO " + t2 + ";");
    s.push_back(add + "();");
  }
  return d;
}

}  // namespace testkit::randomapps
