// Tables of the working code. Every table is derived at first use from two
// kinds of readable data: the code pages' published mappings to Unicode (as
// glibc iconv converts them) and the meaning of each working byte (a Unicode
// letter or presentation form). The joining classes are the shaper's own.
#include "arabic_tables.h"

#include <cstring>

namespace arabic {
namespace {

// ------------------------------------------------ code pages, bytes 0x80-0xFF
// Taken from iconv's CP1256, CP864 and ISO-8859-6 converters. Below 0x80 all
// three are ASCII, except that CP864 gives 0x25 as the Arabic percent sign.

// CP1256: bytes 0x80-0xFF (0 = no character).
const uint16_t kMap1256[128] = {
    0x20AC, 0x067E, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x02C6, 0x2030, 0x0679, 0x2039, 0x0152, 0x0686, 0x0698, 0x0688,  // 88
    0x06AF, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0x06A9, 0x2122, 0x0691, 0x203A, 0x0153, 0x200C, 0x200D, 0x06BA,  // 98
    0x00A0, 0x060C, 0x00A2, 0x00A3, 0x00A4, 0x00A5, 0x00A6, 0x00A7,  // A0
    0x00A8, 0x00A9, 0x06BE, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x00AF,  // A8
    0x00B0, 0x00B1, 0x00B2, 0x00B3, 0x00B4, 0x00B5, 0x00B6, 0x00B7,  // B0
    0x00B8, 0x00B9, 0x061B, 0x00BB, 0x00BC, 0x00BD, 0x00BE, 0x061F,  // B8
    0x06C1, 0x0621, 0x0622, 0x0623, 0x0624, 0x0625, 0x0626, 0x0627,  // C0
    0x0628, 0x0629, 0x062A, 0x062B, 0x062C, 0x062D, 0x062E, 0x062F,  // C8
    0x0630, 0x0631, 0x0632, 0x0633, 0x0634, 0x0635, 0x0636, 0x00D7,  // D0
    0x0637, 0x0638, 0x0639, 0x063A, 0x0640, 0x0641, 0x0642, 0x0643,  // D8
    0x00E0, 0x0644, 0x00E2, 0x0645, 0x0646, 0x0647, 0x0648, 0x00E7,  // E0
    0x00E8, 0x00E9, 0x00EA, 0x00EB, 0x0649, 0x064A, 0x00EE, 0x00EF,  // E8
    0x064B, 0x064C, 0x064D, 0x064E, 0x00F4, 0x064F, 0x0650, 0x00F7,  // F0
    0x0651, 0x00F9, 0x0652, 0x00FB, 0x00FC, 0x200E, 0x200F, 0x06D2,  // F8
};

// CP864: bytes 0x80-0xFF (0 = no character).
const uint16_t kMap864[128] = {
    0x00B0, 0x00B7, 0x2219, 0x221A, 0x2592, 0x2500, 0x2502, 0x253C,  // 80
    0x2524, 0x252C, 0x251C, 0x2534, 0x2510, 0x250C, 0x2514, 0x2518,  // 88
    0x03B2, 0x221E, 0x03C6, 0x00B1, 0x00BD, 0x00BC, 0x2248, 0x00AB,  // 90
    0x00BB, 0xFEF7, 0xFEF8, 0x0000, 0x0000, 0xFEFB, 0xFEFC, 0x0000,  // 98
    0x00A0, 0x00AD, 0xFE82, 0x00A3, 0x00A4, 0xFE84, 0x0000, 0x0000,  // A0
    0xFE8E, 0xFE8F, 0xFE95, 0xFE99, 0x060C, 0xFE9D, 0xFEA1, 0xFEA5,  // A8
    0x0660, 0x0661, 0x0662, 0x0663, 0x0664, 0x0665, 0x0666, 0x0667,  // B0
    0x0668, 0x0669, 0xFED1, 0x061B, 0xFEB1, 0xFEB5, 0xFEB9, 0x061F,  // B8
    0x00A2, 0xFE80, 0xFE81, 0xFE83, 0xFE85, 0xFECA, 0xFE8B, 0xFE8D,  // C0
    0xFE91, 0xFE93, 0xFE97, 0xFE9B, 0xFE9F, 0xFEA3, 0xFEA7, 0xFEA9,  // C8
    0xFEAB, 0xFEAD, 0xFEAF, 0xFEB3, 0xFEB7, 0xFEBB, 0xFEBF, 0xFEC1,  // D0
    0xFEC5, 0xFECB, 0xFECF, 0x00A6, 0x00AC, 0x00F7, 0x00D7, 0xFEC9,  // D8
    0x0640, 0xFED3, 0xFED7, 0xFEDB, 0xFEDF, 0xFEE3, 0xFEE7, 0xFEEB,  // E0
    0xFEED, 0xFEEF, 0xFEF3, 0xFEBD, 0xFECC, 0xFECE, 0xFECD, 0xFEE1,  // E8
    0xFE7D, 0x0651, 0xFEE5, 0xFEE9, 0xFEEC, 0xFEF0, 0xFEF2, 0xFED0,  // F0
    0xFED5, 0xFEF5, 0xFEF6, 0xFEDD, 0xFED9, 0xFEF1, 0x25A0, 0x0000,  // F8
};

// ISO-8859-6: bytes 0x80-0xFF (0 = no character).
const uint16_t kMap1089[128] = {
    0x0080, 0x0081, 0x0082, 0x0083, 0x0084, 0x0085, 0x0086, 0x0087,  // 80
    0x0088, 0x0089, 0x008A, 0x008B, 0x008C, 0x008D, 0x008E, 0x008F,  // 88
    0x0090, 0x0091, 0x0092, 0x0093, 0x0094, 0x0095, 0x0096, 0x0097,  // 90
    0x0098, 0x0099, 0x009A, 0x009B, 0x009C, 0x009D, 0x009E, 0x009F,  // 98
    0x00A0, 0x0000, 0x0000, 0x0000, 0x00A4, 0x0000, 0x0000, 0x0000,  // A0
    0x0000, 0x0000, 0x0000, 0x0000, 0x060C, 0x00AD, 0x0000, 0x0000,  // A8
    0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000,  // B0
    0x0000, 0x0000, 0x0000, 0x061B, 0x0000, 0x0000, 0x0000, 0x061F,  // B8
    0x0000, 0x0621, 0x0622, 0x0623, 0x0624, 0x0625, 0x0626, 0x0627,  // C0
    0x0628, 0x0629, 0x062A, 0x062B, 0x062C, 0x062D, 0x062E, 0x062F,  // C8
    0x0630, 0x0631, 0x0632, 0x0633, 0x0634, 0x0635, 0x0636, 0x0637,  // D0
    0x0638, 0x0639, 0x063A, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000,  // D8
    0x0640, 0x0641, 0x0642, 0x0643, 0x0644, 0x0645, 0x0646, 0x0647,  // E0
    0x0648, 0x0649, 0x064A, 0x064B, 0x064C, 0x064D, 0x064E, 0x064F,  // E8
    0x0650, 0x0651, 0x0652, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000,  // F0
    0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000,  // F8
};

// ------------------------------------------------------------ working code
// The character each working byte 128-255 stands for. Base letters (the
// 8859-6 positions) stand for the nominal letter, shown isolated. The
// presentation forms name the Unicode form they show. Roles mark the bytes
// that share a form with another byte but serve the shaper differently.
enum Role : uint8_t { kPlain, kTailLess, kLamAlefHalf, kTailByte };

struct WorkingByte {
  uint8_t byte;
  uint32_t unicode;
  Role role;
};

constexpr WorkingByte kWorking[] = {
    {128, 0xFE88, kPlain},       // alef with hamza below, final
    {131, 0xFEB2, kTailLess},    // seen without its tail (final, tail follows)
    {132, 0xFEB6, kTailLess},    // sheen
    {133, 0xFEBA, kTailLess},    // sad
    {134, 0xFEBE, kTailLess},    // dad
    {135, 0xFE71, kPlain},       // fathatan on tatweel (medial)
    {144, 0xFE77, kPlain},       // fatha, medial
    {145, 0xFE79, kPlain},       // damma, medial
    {146, 0xFE7B, kPlain},       // kasra, medial
    {147, 0xFE7D, kPlain},       // shadda, medial
    {148, 0xFE7F, kPlain},       // sukun, medial
    {149, 0xFE8B, kPlain},       // yeh with hamza above, initial (and medial)
    {150, 0xFEF0, kPlain},       // alef maksura, final
    {151, 0xFED0, kPlain},       // ghain, medial
    {152, 0xFECA, kPlain},       // ain, final
    {153, 0xFECE, kPlain},       // ghain, final
    {154, 0xFEF2, kPlain},       // yeh, final
    {156, 0xFEF6, kPlain},       // lam-alef with madda, final
    {157, 0xFEF8, kPlain},       // lam-alef with hamza above, final
    {158, 0xFEFA, kPlain},       // lam-alef with hamza below, final
    {159, 0xFEFC, kPlain},       // lam-alef, final
    {160, 0x00A0, kPlain},       // no-break space
    {161, 0xFE82, kLamAlefHalf},  // alef with madda after lam
    {162, 0xFE84, kLamAlefHalf},  // alef with hamza above after lam
    {163, 0xFE88, kLamAlefHalf},  // alef with hamza below after lam
    {164, 0x00A4, kPlain},       // currency sign
    {165, 0xFE8E, kLamAlefHalf},  // alef after lam
    {166, 0xFE8A, kPlain},       // yeh with hamza above, final
    {167, 0xFE91, kPlain},       // beh, initial
    {168, 0xFE97, kPlain},       // teh, initial
    {169, 0xFE9B, kPlain},       // theh, initial
    {170, 0xFE9F, kPlain},       // jeem, initial
    {171, 0xFEA3, kPlain},       // hah, initial
    {172, 0x060C, kPlain},       // Arabic comma
    {173, 0xFEA7, kPlain},       // khah, initial
    {174, 0xFECB, kPlain},       // ain, initial
    {175, 0xFEB3, kPlain},       // seen, initial
    {176, 0x0660, kPlain}, {177, 0x0661, kPlain}, {178, 0x0662, kPlain}, {179, 0x0663, kPlain},
    {180, 0x0664, kPlain}, {181, 0x0665, kPlain}, {182, 0x0666, kPlain}, {183, 0x0667, kPlain},
    {184, 0x0668, kPlain}, {185, 0x0669, kPlain},  // Arabic-Indic digits
    {186, 0xFEB7, kPlain},       // sheen, initial
    {187, 0x061B, kPlain},       // Arabic semicolon
    {188, 0xFEBB, kPlain},       // sad, initial
    {189, 0xFEBF, kPlain},       // dad, initial
    {190, 0xFECF, kPlain},       // ghain, initial
    {191, 0x061F, kPlain},       // Arabic question mark
    {192, 0xFED3, kPlain},       // feh, initial
    // 193-218: hamza .. ghain, as in 8859-6 (added below)
    {219, 0xFED7, kPlain},       // qaf, initial
    {220, 0xFE82, kPlain},       // alef with madda, final
    {221, 0xFE84, kPlain},       // alef with hamza above, final
    {222, 0xFE8E, kPlain},       // alef, final
    {223, 0xFEDB, kPlain},       // kaf, initial
    // 224-242: tatweel .. sukun, as in 8859-6 (added below)
    {243, 0xFEE3, kPlain},       // meem, initial
    {244, 0xFEE7, kPlain},       // noon, initial
    {245, 0xFEDF, kPlain},       // lam, initial (and medial)
    {246, 0x0020, kTailByte},    // the tail of a seen-family letter
    {247, 0xFEF5, kPlain},       // lam-alef with madda, isolated
    {248, 0xFEF7, kPlain},       // lam-alef with hamza above, isolated
    {249, 0xFEF9, kPlain},       // lam-alef with hamza below, isolated
    {250, 0xFEFB, kPlain},       // lam-alef, isolated
    {251, 0xFEEB, kPlain},       // heh, initial
    {252, 0xFEF3, kPlain},       // yeh, initial
    {253, 0xFECC, kPlain},       // ain, medial
    {254, 0xFEEC, kPlain},       // heh, medial
};

// Joining class of each byte 128-255, as the shaper defines them.
struct JoiningRange {
  uint8_t from, to, joining;
};
constexpr JoiningRange kJoining[] = {
    {128, 128, 3}, {129, 130, 0}, {131, 134, 6}, {135, 135, 9}, {136, 143, 0}, {144, 148, 9},
    {149, 149, 7}, {150, 150, 4}, {151, 155, 5}, {156, 159, 4}, {160, 160, 2}, {161, 163, 3},
    {164, 164, 0}, {165, 165, 3}, {166, 166, 7}, {167, 171, 5}, {172, 172, 0}, {173, 174, 5},
    {175, 175, 6}, {176, 185, 0}, {186, 186, 6}, {187, 187, 0}, {188, 189, 6}, {190, 190, 5},
    {191, 191, 0}, {192, 192, 5}, {193, 193, 0}, {194, 195, 3}, {196, 196, 4}, {197, 197, 3},
    {198, 198, 7}, {199, 199, 3}, {200, 200, 5}, {201, 201, 4}, {202, 206, 5}, {207, 210, 4},
    {211, 214, 6}, {215, 219, 5}, {220, 222, 3}, {223, 227, 5}, {228, 228, 8}, {229, 231, 5},
    {232, 233, 4}, {234, 234, 5}, {235, 235, 9}, {236, 237, 1}, {238, 242, 9}, {243, 244, 5},
    {245, 245, 8}, {246, 246, 2}, {247, 250, 3}, {251, 254, 5}, {255, 255, 0},
};

// ------------------------------------------------ Unicode letter forms
// Arabic Presentation Forms-B (U+FE80-U+FEF4) list each letter's forms in
// Unicode order: isolated, final, then initial and medial for dual-joining
// letters. The block is described by (letter, number of forms); the lam-alef
// ligatures that follow (U+FEF5-U+FEFC) have an isolated and a final form.
enum Form : uint8_t { kNominal, kIsolated, kFinal, kInitial, kMedial };

struct FormRun {
  uint32_t letter;
  uint8_t forms;
};
constexpr FormRun kFormsB[] = {
    {0x0621, 1}, {0x0622, 2}, {0x0623, 2}, {0x0624, 2}, {0x0625, 2}, {0x0626, 4}, {0x0627, 2},
    {0x0628, 4}, {0x0629, 2}, {0x062A, 4}, {0x062B, 4}, {0x062C, 4}, {0x062D, 4}, {0x062E, 4},
    {0x062F, 2}, {0x0630, 2}, {0x0631, 2}, {0x0632, 2}, {0x0633, 4}, {0x0634, 4}, {0x0635, 4},
    {0x0636, 4}, {0x0637, 4}, {0x0638, 4}, {0x0639, 4}, {0x063A, 4}, {0x0641, 4}, {0x0642, 4},
    {0x0643, 4}, {0x0644, 4}, {0x0645, 4}, {0x0646, 4}, {0x0647, 4}, {0x0648, 2}, {0x0649, 2},
    {0x064A, 4},
};
// Pseudo letters for the lam-alef ligatures (lam with madda, hamza above,
// hamza below, plain alef).
constexpr uint32_t kLamAlefLetter = 0x10000;

// Marks on U+FE70-U+FE7F: (isolated, medial) pairs; U+FE73 and U+FE75 are
// unused, dammatan and kasratan have no medial form.
constexpr uint32_t kMarkForms[][3] = {
    {0x064B, 0xFE70, 0xFE71}, {0x064C, 0xFE72, 0}, {0x064D, 0xFE74, 0},
    {0x064E, 0xFE76, 0xFE77}, {0x064F, 0xFE78, 0xFE79}, {0x0650, 0xFE7A, 0xFE7B},
    {0x0651, 0xFE7C, 0xFE7D}, {0x0652, 0xFE7E, 0xFE7F},
};

struct LetterForm {
  uint32_t letter;  // 0: not an Arabic letter
  Form form;
};

LetterForm letterForm(uint32_t u) {
  if (u >= 0x0621 && u <= 0x0652) return {u, kNominal};
  if (u >= 0xFE80 && u <= 0xFEF4) {
    uint32_t at = 0xFE80;
    for (const FormRun& run : kFormsB) {
      if (u < at + run.forms) {
        static constexpr Form order[] = {kIsolated, kFinal, kInitial, kMedial};
        return {run.letter, order[u - at]};
      }
      at += run.forms;
    }
  }
  if (u >= 0xFEF5 && u <= 0xFEFC) {
    return {kLamAlefLetter + (u - 0xFEF5) / 2, (u - 0xFEF5) % 2 ? kFinal : kIsolated};
  }
  for (const auto& mark : kMarkForms) {
    if (u == mark[1]) return {mark[0], kIsolated};
    if (mark[2] && u == mark[2]) return {mark[0], kMedial};
  }
  return {0, kNominal};
}

// The forms to try, in order, when a code page or the working code lacks the
// form asked for: a final falls back to the isolated form, a medial to the
// initial, and so on.
const Form* fallbackOrder(Form f) {
  static constexpr Form iso[] = {kIsolated, kNominal, kFinal, kInitial, kMedial};
  static constexpr Form fin[] = {kFinal, kIsolated, kNominal, kMedial, kInitial};
  static constexpr Form ini[] = {kInitial, kMedial, kIsolated, kNominal, kFinal};
  static constexpr Form med[] = {kMedial, kInitial, kFinal, kIsolated, kNominal};
  switch (f) {
    case kFinal: return fin;
    case kInitial: return ini;
    case kMedial: return med;
    default: return iso;
  }
}

// Shaping records prefer the working code's own forms: a letter without a
// separate initial form uses its isolated form there, one without a medial
// form its initial, then final form.
const Form* recordOrder(Form f, int& n) {
  static constexpr Form iso[] = {kNominal, kIsolated, kFinal};
  static constexpr Form fin[] = {kFinal, kNominal, kIsolated};
  static constexpr Form ini[] = {kInitial, kNominal, kIsolated};
  static constexpr Form med[] = {kMedial, kInitial, kFinal, kNominal, kIsolated};
  switch (f) {
    case kFinal: n = 3; return fin;
    case kInitial: n = 3; return ini;
    case kMedial: n = 5; return med;
    default: n = 3; return iso;
  }
}

struct Working {
  uint32_t unicode[256];
  Role role[256];
};

const Working& working() {
  static const Working w = [] {
    Working t{};
    for (int b = 0; b < 128; ++b) t.unicode[b] = static_cast<uint32_t>(b);
    for (const WorkingByte& e : kWorking) {
      t.unicode[e.byte] = e.unicode;
      t.role[e.byte] = e.role;
    }
    for (int b = 193; b <= 218; ++b) t.unicode[b] = 0x0621 + static_cast<uint32_t>(b - 193);
    for (int b = 224; b <= 242; ++b) t.unicode[b] = 0x0640 + static_cast<uint32_t>(b - 224);
    return t;
  }();
  return w;
}

// Working bytes of the ordinary (plain) kind for a letter in a form.
int workingByteFor(uint32_t letter, Form form) {
  const Working& w = working();
  for (int b = 128; b < 256; ++b) {
    if (w.role[b] != kPlain) continue;
    LetterForm lf = letterForm(w.unicode[b]);
    if (lf.letter == letter && lf.form == form) return b;
  }
  return -1;
}

// Code page byte (0x80-0xFF) for a character; -1 when the code page lacks it.
int codePageByte(const uint16_t* page, uint32_t u) {
  for (int i = 0; i < 128; ++i)
    if (page[i] == u) return 128 + i;
  return -1;
}

// Working byte for a character read from a code page.
uint8_t toWorking(uint32_t u) {
  if (u < 128) return static_cast<uint8_t>(u);
  if (u == 0x066A) return '%';
  if (u >= 0x0660 && u <= 0x0669) return static_cast<uint8_t>('0' + (u - 0x0660));
  const Working& w = working();
  for (int b = 128; b < 256; ++b)
    if (w.role[b] == kPlain && w.unicode[b] == u) return static_cast<uint8_t>(b);
  LetterForm lf = letterForm(u);
  if (lf.letter) {
    const Form* order = fallbackOrder(lf.form);
    for (int i = 0; i < 5; ++i) {
      int b = workingByteFor(lf.letter, order[i]);
      if (b >= 0) return static_cast<uint8_t>(b);
    }
  }
  return kUnmapped;
}

// Output table for a code page that holds presentation forms (864): the exact
// form, else the nearest form of the same letter that the page has.
void buildShapedOutput(const uint16_t* page, uint8_t* out, bool nominalDigits) {
  const Working& w = working();
  for (int b = 0; b < 256; ++b) {
    uint32_t u = w.unicode[b];
    int got = -1;
    if (b < 128) {
      got = b;
    } else if (b >= kNationalZero && b < kNationalZero + 10) {
      got = nominalDigits ? '0' + (b - kNationalZero) : b;
    } else if (w.role[b] == kTailByte) {
      got = ' ';
    } else if (u) {
      got = codePageByte(page, u);
      LetterForm lf = letterForm(u);
      if (got < 0 && lf.letter) {
        Form want = lf.form == kNominal ? kIsolated : lf.form;
        for (const Form* f = fallbackOrder(want); got < 0 && f != fallbackOrder(want) + 5; ++f) {
          for (int i = 0; i < 128 && got < 0; ++i) {
            LetterForm pf = letterForm(page[i]);
            if (page[i] && pf.letter == lf.letter && pf.form == *f) got = 128 + i;
          }
        }
      }
    }
    out[b] = static_cast<uint8_t>(got < 0 ? kUnmapped : got);
  }
}

// Output table for a code page of nominal letters (1256, 8859-6): every form
// becomes its letter; digits become the nominal digits.
void buildNominalOutput(const uint16_t* page, uint8_t* out) {
  const Working& w = working();
  for (int b = 0; b < 256; ++b) {
    uint32_t u = w.unicode[b];
    int got = -1;
    if (b < 128) {
      got = b;
    } else if (b >= kNationalZero && b < kNationalZero + 10) {
      got = '0' + (b - kNationalZero);
    } else if (w.role[b] == kTailByte) {
      got = ' ';
    } else if (u) {
      got = codePageByte(page, u);
      LetterForm lf = letterForm(u);
      if (got < 0 && lf.letter && lf.letter < kLamAlefLetter) got = codePageByte(page, lf.letter);
    }
    out[b] = static_cast<uint8_t>(got < 0 ? kUnmapped : got);
  }
}

uint8_t recordForm(uint8_t byte, Form form) {
  const Working& w = working();
  LetterForm lf = letterForm(w.unicode[byte]);
  if (!lf.letter || w.role[byte] == kTailByte) return byte;
  // A seen-family letter without its tail keeps that form where it ends a word.
  if (w.role[byte] == kTailLess && (form == kIsolated || form == kFinal)) return byte;
  int n = 0;
  const Form* order = recordOrder(form, n);
  for (int i = 0; i < n; ++i) {
    int b = workingByteFor(lf.letter, order[i]);
    if (b >= 0) return static_cast<uint8_t>(b);
  }
  return byte;
}

}  // namespace

int codePageNumber(const char* name) {
  if (!name) return kCpOther;
  int value = 0;
  bool digits = false;
  for (const char* p = name; *p; ++p) {
    if (*p >= '0' && *p <= '9') {
      digits = true;
      value = value * 10 + (*p - '0');
      if (value > 100000) return kCpOther;
    }
  }
  if (!digits) return kCpOther;
  // "ISO8859-6" names code page 1089.
  if (value == 88596) return kCp1089;
  switch (value) {
    case kCp864:
    case kCp1089:
    case kCp1127:
    case kCp1256: return value;
    default: return kCpOther;
  }
}

uint32_t workingUnicode(uint8_t byte) {
  return working().role[byte] == kTailByte ? 0 : working().unicode[byte];
}

const Tables& tables() {
  static const Tables t = [] {
    Tables x{};
    for (int b = 0; b < 256; ++b) {
      x.from1256[b] = b < 128 ? static_cast<uint8_t>(b)
                              : (kMap1256[b - 128] ? toWorking(kMap1256[b - 128]) : kUnmapped);
      uint32_t u864 = b < 128 ? (b == 0x25 ? 0x066A : static_cast<uint32_t>(b)) : kMap864[b - 128];
      x.from864[b] = u864 ? toWorking(u864) : kUnmapped;
    }
    buildShapedOutput(kMap864, x.to864, false);
    // No mapping table of code page 1127 ships with the build machines' iconv.
    // It carries the Arabic presentation forms of 864 in the same places; its
    // digits are the nominal ones, which is what output in 1127 asks for.
    buildShapedOutput(kMap864, x.to1127, true);
    buildNominalOutput(kMap1256, x.to1256);
    buildNominalOutput(kMap1089, x.to1089);
    for (const JoiningRange& r : kJoining)
      for (int b = r.from; b <= r.to; ++b) x.shape[b - 128].joining = r.joining;
    for (int b = 128; b < 256; ++b) {
      Tables::Shape& s = x.shape[b - 128];
      const uint8_t byte = static_cast<uint8_t>(b);
      s.isolated = recordForm(byte, kIsolated);
      s.initial = recordForm(byte, kInitial);
      s.medial = recordForm(byte, kMedial);
      s.final = recordForm(byte, kFinal);
    }
    return x;
  }();
  return t;
}

}  // namespace arabic
