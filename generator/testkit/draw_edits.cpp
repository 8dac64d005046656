#include "draw_edits.h"

#include <algorithm>

#include "draw_common.h"

namespace testkit::randomapps {

namespace {

// `units` at `decimals` places as a literal of the statement language.
std::string literal(int64_t units, int decimals) {
  const bool negative = units < 0;
  std::string digits = std::to_string(negative ? -units : units);
  if (decimals > 0) {
    if (digits.size() <= static_cast<size_t>(decimals)) digits.insert(0, static_cast<size_t>(decimals) + 1 - digits.size(), '0');
    digits.insert(digits.size() - static_cast<size_t>(decimals), ".");
  }
  return (negative ? "-" : "") + digits;
}

bool has(const std::string& edits, const std::string& e) { return edits.find(e) != std::string::npos; }

// The integer digits a field's edited text shows: its positions less the
// decimals and their point, a trailing sign and a currency sign, less the
// separators that stand every three digits after the first position.
int shownDigits(const EditedField& f) {
  const bool currency = has(f.edits, "CURRSYMB=Y");
  int positions = f.bytes - f.decimals - (f.decimals > 0 ? 1 : 0) - (has(f.edits, "SIGN=TRA") ? 1 : 0) - (currency ? 1 : 0);
  if (positions < 0) positions = 0;
  if (has(f.edits, "NUMSEP=Y") && positions > 3) {
    const int before = positions + (currency ? 1 : 0);  // the integer part with its currency sign
    if (before >= 5) positions -= (before - 5) / 4 + 1;
  }
  return positions;
}

// The values at the limits of what `f` shows and holds: zero, 1, -1, the
// largest number it shows, one more (where its item holds it), the largest
// its item holds, and the negatives; under a leading sign also the largest
// negative number whose minus finds a blank, and one more.
std::vector<std::string> limitValues(const EditedField& f) {
  const int d = f.decimals, shown = shownDigits(f);
  const int64_t one = power10(d), largest = power10(shown + d) - 1, held = power10(f.bytes) - 1;
  std::vector<int64_t> units = {0, one, -one, largest};
  if (largest + 1 <= held) units.push_back(largest + 1);
  units.push_back(held);
  units.push_back(-largest);
  if (largest + 1 <= held) units.push_back(-(largest + 1));
  units.push_back(-held);
  if (has(f.edits, "SIGN=LEA") && shown > 1) {
    units.push_back(-(power10(shown - 1 + d) - 1));
    units.push_back(-power10(shown - 1 + d));
  }
  std::vector<std::string> out;
  for (const int64_t u : units) {
    const std::string l = literal(u, d);
    if (std::find(out.begin(), out.end(), l) == out.end()) out.push_back(l);
  }
  return out;
}

}  // namespace

std::vector<EditedField> editedFields(uint64_t seed) {
  SplitMix rng(seed ^ 0x4F4245656469747Full);
  auto maybe = [&](std::string& e, const char* edit, int percent) {
    if (rng.chance(percent)) e += std::string(" ") + edit;
  };
  std::vector<EditedField> fields;
  // Every seed: zero suppression, a trailing sign, a leading sign, and
  // separators in 5 or 9 positions, where the leftmost one follows the
  // first digit.
  fields.push_back({5, 0, "ZEROEDIT=Y JUSTIFY=RIG", {}});
  fields.push_back({6, 0, "SIGN=TRA JUSTIFY=RIG", {}});
  fields.push_back({6, 0, "SIGN=LEA JUSTIFY=RIG", {}});
  fields.push_back({rng.chance(50) ? 5 : 9, 0, "NUMSEP=Y JUSTIFY=RIG", {}});
  // Decimals with a sign or none, and the other edits now and then.
  {
    EditedField f;
    f.decimals = rng.range(1, 3);
    f.bytes = f.decimals + 1 + rng.range(3, 6);
    const int sign = rng.below(3);
    f.edits = sign == 0 ? "SIGN=LEA JUSTIFY=RIG" : sign == 1 ? "SIGN=TRA JUSTIFY=RIG" : "JUSTIFY=RIG";
    maybe(f.edits, "ZEROEDIT=Y", 50);
    maybe(f.edits, "NUMSEP=Y", 40);
    maybe(f.edits, "FILLCHAR='*'", 40);
    fields.push_back(f);
  }
  // Each sign with separators, a fill and zero edit.
  fields.push_back({rng.range(7, 10), 0, "SIGN=LEA JUSTIFY=RIG NUMSEP=Y FILLCHAR='*'", {}});
  fields.push_back({rng.range(7, 10), 0, "SIGN=TRA JUSTIFY=RIG NUMSEP=Y ZEROEDIT=Y", {}});
  // Four decimals or more in a field of 2 to 17 positions.
  {
    EditedField f;
    f.decimals = rng.range(4, 6);
    f.bytes = f.decimals + 1 + rng.range(2, 5);
    f.edits = rng.chance(50) ? "SIGN=LEA JUSTIFY=RIG" : "JUSTIFY=RIG";
    maybe(f.edits, "ZEROEDIT=Y", 50);
    fields.push_back(f);
  }
  // The widest item a number takes, without decimals, with a few and with
  // four.
  for (const int decimals : {0, rng.range(1, 3), 4}) {
    EditedField f{18, decimals, "JUSTIFY=RIG", {}};
    maybe(f.edits, "ZEROEDIT=Y", 50);
    // Separators make the field show fewer digits than its item holds.
    maybe(f.edits, "NUMSEP=Y", decimals == 0 ? 100 : 50);
    fields.push_back(f);
  }
  // One position.
  {
    const char* const edits[] = {"JUSTIFY=RIG", "ZEROEDIT=Y JUSTIFY=RIG", "FILLCHAR='*' JUSTIFY=RIG", "JUSTIFY=LEF"};
    fields.push_back({1, 0, edits[rng.below(4)], {}});
  }
  // A currency sign (never with a sign, whose floating form the runs'
  // compiler edits wrongly).
  {
    EditedField f{rng.range(4, 9), 0, "CURRSYMB=Y JUSTIFY=RIG", {}};
    maybe(f.edits, "ZEROEDIT=Y", 50);
    maybe(f.edits, "NUMSEP=Y", 50);
    maybe(f.edits, "FILLCHAR='*'", 30);
    fields.push_back(f);
  }
  // A currency sign left-justified.
  fields.push_back({rng.range(3, 8), 0, "CURRSYMB=Y JUSTIFY=LEF", {}});
  // Left-justified, with zero edit and without.
  for (const bool zero : {true, false}) {
    EditedField f{rng.range(3, 9), 0, zero ? "JUSTIFY=LEF ZEROEDIT=Y" : "JUSTIFY=LEF", {}};
    maybe(f.edits, "NUMSEP=Y", 50);
    maybe(f.edits, "FILLCHAR='*'", 40);
    fields.push_back(f);
  }
  // No edits at all.
  fields.push_back({rng.range(2, 9), 0, "", {}});
  for (EditedField& f : fields) {
    // The import's least length for the edits: the decimals and their
    // point, a sign and a currency sign (one more without decimals and
    // separators), five positions for separators.
    const bool sign = has(f.edits, "SIGN="), currency = has(f.edits, "CURRSYMB=Y"), separators = has(f.edits, "NUMSEP=Y");
    int needed = f.decimals > 0 ? f.decimals + 1 : 0;
    if ((sign || currency) && f.decimals == 0 && !separators) ++needed;
    needed += (sign ? 1 : 0) + (currency ? 1 : 0) + (separators ? 5 : 0);
    f.bytes = std::max(f.bytes, needed);
    f.values = limitValues(f);
  }
  return fields;
}

EditsDrawn drawPrintEdits(uint64_t seed, const std::string& group,
                          const std::function<std::string(const std::string&)>& name) {
  EditsDrawn d;
  const std::vector<EditedField> fields = editedFields(seed);
  const std::string map = name("OBEPM"), show = name("OBE-SHOW");
  tagLine(d.parts, ":MAP",
          {"GRPNAME=" + group, "MAPNAME=" + map, "MAPSIZE=" + pad(static_cast<int>(fields.size()), 2) + " 80",
           "DEVICES=PRINTER"});
  std::vector<std::string> names;
  size_t displays = 0;
  for (size_t k = 0; k < fields.size(); ++k) {
    const EditedField& f = fields[k];
    names.push_back(name(map + "-E" + std::to_string(k + 1)));
    std::vector<std::string> w = {"ROW=" + pad(static_cast<int>(k + 1), 3), "COLUMN=002", "TYPE=NUM",
                                  "BYTES=" + pad(f.bytes, 5)};
    if (f.decimals > 0) w.push_back("DECIMALS=" + pad(f.decimals, 2));
    w.push_back("NAME=" + names.back());
    tagLine(d.parts, ":VFIELD", w);
    std::vector<std::string> edits;
    for (size_t at = 0; at < f.edits.size();) {
      const size_t end = std::min(f.edits.find(' ', at), f.edits.size());
      edits.push_back(f.edits.substr(at, end - at));
      at = end + 1;
    }
    if (!edits.empty()) tagLine(d.parts, ":MAPEDITS", edits, true);
    d.parts += ":EVFIELD.\n";
    displays = std::max(displays, f.values.size());
  }
  d.parts += ":EMAP.\n";
  d.parts += ":FUNC NAME=" + show + " OPTION=DISPLAY OBJECT=" + map + "\n:EFUNC.\n";
  // Display by display, each field its next value (a field with no more
  // shows its last again).
  for (size_t v = 0; v < displays; ++v) {
    for (size_t k = 0; k < fields.size(); ++k)
      if (v < fields[k].values.size()) d.statements.push_back(map + "." + names[k] + " = " + fields[k].values[v] + ";");
    d.statements.push_back(show + "();");
  }
  d.processes = {show};
  return d;
}

}  // namespace testkit::randomapps
