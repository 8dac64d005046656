// ADL text regeneration: FMTGEN walks a stored declare or plan space and
// writes ADL source that describes it, one printer per node class, all text
// laid out by one routine that decides blanks, indentation and line breaks.
// What it finds wrong with the space it reports as numbered messages in the
// list file and goes on.
//
// The walk reads a private copy whose nodes are all listed in the node table
// (GetStructAddrs): a reference is followed only to a node start of the table,
// and every field is read within its node. A node being printed is marked, so
// a reference back to it is reported once (2866) instead of printed again; the
// chain of `next` nodes is walked in a loop (marks held until the chain ends),
// nesting deeper than any sound space has is taken for a cycle, and the whole
// walk has a step budget, since a node referenced from several places is
// printed once per reference.
#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "adl_tree.h"

using bytes::rd16;
using bytes::rd32;

extern "C" {

// A null handle means that output is dropped: fVarPrintf writes nothing for it, and sets it to
// null itself when a write fails. Closing therefore goes through the separately kept g_textOpened
// and g_listOpened.
FILE* SrcFilHandle = nullptr;
FILE* LstFilHandle = nullptr;
uint32_t fLstOpen = 0;
uint32_t ulLstOpt = 0;
// The threshold for messages in the list: 1, 2, 4 or 8, where 8 lets every severity through. It
// does not affect ulMaxSeverity.
uint32_t ulFlagOpt = 8;
uint32_t ulMaxSeverity = 0;
// The column reached on the current source line. With chLastChar it is the whole layout state, so
// text written to the source file past StructuredOutput and NewLineOutput would throw later blanks
// and breaks off.
uint32_t ulCurPos = 0;
char chLastChar = ' ';
// Nonzero while the constants of a declare are being printed. It decides whether a named constant
// is written as a definition or only by its name.
uint32_t ulConstDecl = 0;
// Points at the first node of the copy, 6 bytes past its start, so a reference is simply the
// distance from here.
const uint8_t* pSpace = nullptr;
// The entries stand in ascending address order, because GetStructAddrs walks the space from front
// to back; findEntry bisects the table and depends on that.
FmtStructAddr* pStructAddrs = nullptr;
uint32_t ulMaxStru = 0;

}  // extern "C"

namespace {

using namespace adl;

// FMTGEN result codes (beyond 0-3, the highest severity met).
enum Code : uint16_t {
  kNoStorage = 5, kBadOption = 6, kListName = 7, kListNameLength = 8, kListOpen = 9,
  kListLost = 10, kTextName = 11, kTextNameLength = 12, kTextOpen = 13, kTextLost = 14,
  kInterface = 15, kSpace = 16, kOptions = 17, kOptionsLength = 18, kFailed = 3
};

// Capping the indent at 60 leaves at least ten columns before the break column, however deep the
// nesting goes.
constexpr uint32_t kMaxColumn = 70, kMaxIndent = 60, kSizeColumn = 48;
constexpr uint32_t kTableStep = 100;
// Counts nested examine calls, not nodes of a chain; a long next chain stays on one level.
constexpr uint32_t kMaxNesting = 512;
constexpr uint16_t cANCHOR = 0x004F, cPLNSPC = 0x3055, cDCLSPC = 0x3035, cHELP = 0x3005,
                   cTITLE = 0x3008, cNOTE = 0x303D;

// One message insert, already in its printed form.
struct Insert {
  std::string text;
};
// Eight digits with leading zeros, used for offsets; cls gives four, so class 4F appears as 004F.
Insert hex(uint32_t v) {
  char b[16];
  std::snprintf(b, sizeof b, "%08X", v);
  return {b};
}
Insert cls(uint32_t v) {
  char b[16];
  std::snprintf(b, sizeof b, "%04X", v);
  return {b};
}
Insert dec(int64_t v) { return {std::to_string(v)}; }
Insert txt(const char* s) { return {s}; }

// The gaps between the ranges, such as 2850 or 2900, give -1, as do numbers outside them. Examples
// are 2866 with severity 2 and 2901 with severity 1.
int severityOf(uint32_t n) {
  if (n >= 2801 && n <= 2849) return 3;
  if (n >= 2851 && n <= 2899) return 2;
  if (n >= 2901 && n <= 2949) return 1;
  if (n >= 2951 && n <= 2989) return 0;
  return -1;
}

// Returns the severity whether or not the message reaches the list.
uint32_t errorOutput(uint32_t number, std::initializer_list<Insert> given) {
  std::vector<Insert> inserts(given);
  int severity = severityOf(number);
  // A number without a severity is replaced by message 2803, with the number itself as the only
  // insert.
  if (severity < 0) {
    inserts = {dec(number)};
    number = 2803;
    severity = 3;
  }
  // The maximum is raised before the list and flag tests, so FMTGEN's result also counts messages
  // that were filtered out or had no list file to go to.
  ulMaxSeverity = std::max<uint32_t>(ulMaxSeverity, static_cast<uint32_t>(severity));
  if (!LstFilHandle) return static_cast<uint32_t>(severity);
  // Indexed by severity. With FLAG(W), which sets 4, severity 1 needs 4 and is printed, while
  // severity 0 needs 8 and is left out.
  static const uint32_t kNeeded[4] = {8, 4, 2, 1};
  if (ulFlagOpt < kNeeded[severity]) return static_cast<uint32_t>(severity);
  // These are borrowed pointers into inserts, which must stay unchanged until the message has been
  // fetched.
  const char* texts[4] = {};
  for (size_t i = 0; i < inserts.size() && i < 4; ++i) texts[i] = inserts[i].text.c_str();
  char text[256];
  uint32_t length = 0;
  // The fetched text is written as text: it is never used as a format.
  if (WinGetMessage(texts, static_cast<uint32_t>(std::min<size_t>(inserts.size(), 4)), text, 255,
                    number, hMsgFile, &length) == 0) {
    fVarPrintf(&LstFilHandle, "%s%4.4u%c %s", "FMT", number, SevLevel[severity], text);
    return static_cast<uint32_t>(severity);
  }
  // When the text cannot be fetched, message 2802 is tried with the lost number and severity as
  // inserts; if that fails too, a built-in English line is written. The returned severity remains
  // that of the first message.
  std::string num = std::to_string(number), sev = std::to_string(severity);
  const char* missing[3] = {"FMT", num.c_str(), sev.c_str()};
  if (WinGetMessage(missing, 3, text, 255, 2802, hMsgFile, &length) == 0)
    fVarPrintf(&LstFilHandle, "%s%4.4u%c %s", "FMT", 2802u, 'S', text);
  else
    fVarPrintf(&LstFilHandle, "%s%4.4u%c Message Text for Error Message %s%u, severity %d not found",
               "FMT", 2802u, 'S', "FMT", number, severity);
  return static_cast<uint32_t>(severity);
}

// ---- The linked copy and its node table ----

uint32_t g_total = 0;         // the copy's length
uint64_t g_steps = 0;         // printer calls left
bool g_budgetReported = false;
uint32_t g_depth = 0;

uint16_t lengthOf(const uint8_t* n) { return rd16(n); }
uint16_t classOf(const uint8_t* n) { return rd16(n + 2); }
// Field i behind the header; 0 when the node is too short to hold it.
uint32_t field(const uint8_t* n, uint32_t i) {
  // Field 0 is at offset 4. A node of length 12 holds fields 0 and 1; field 2 would need 16 bytes
  // and reads as 0, so a short node looks like one whose later fields are not set.
  uint32_t at = 4 + 4 * i;
  return at + 4 <= lengthOf(n) ? rd32(n + at) : 0;
}
// Null gives 0, which is also the offset of the first node; messages about a node without a parent
// show 00000000.
uint32_t refOf(const uint8_t* n) { return n ? static_cast<uint32_t>(n - pSpace) : 0; }

// Gives the table index, or -1 for null, for an address that is not a node start, and while no
// table exists.
int64_t findEntry(const uint8_t* node) {
  if (!pStructAddrs || !node) return -1;
  auto* end = pStructAddrs + ulMaxStru;
  auto* it = std::lower_bound(pStructAddrs, end, node,
                              [](const FmtStructAddr& e, const uint8_t* a) { return e.address < a; });
  return it != end && it->address == node ? it - pStructAddrs : -1;
}

// The node a reference names when it starts a node of the table; null (with
// message 2858 when `report`) otherwise.
const uint8_t* resolve(uint32_t ref, const uint8_t* referrer, bool report) {
  const uint8_t* n = nullptr;
  // The sum is formed in 64 bits, so a reference such as FFFFFFFC cannot wrap to a small number,
  // and the pointer is built only once it lies within the copy. The table lookup then turns down
  // references into the middle of a node.
  if (uint64_t{ref} + 6 < g_total) n = pSpace + ref;
  if (n && findEntry(n) >= 0) return n;
  if (report) errorOutput(2858, {hex(refOf(referrer)), hex(ref)});
  return nullptr;
}

// ---- Text ----

void out(const char* text) { fVarPrintf(&SrcFilHandle, "%s", text); }

// A continuation of the walk: the node a printer hands on to (its `next`).
struct Tail {
  // Zero ends the chain, so a printer stops the walk by returning an empty Tail.
  uint32_t ref = 0;
  // The node whose field held the reference. It becomes the parent of the next node, which is how
  // the INPUT, DIMENSION and QLFID printers tell a continued list from its first element.
  const uint8_t* parent = nullptr;
  uint32_t indent = 0;
  bool quiet = false;  // a node that is not in the table is passed over silently
};

// Each examine call has its own, so a nested walk releases only the marks it set itself.
struct Walk {
  std::vector<const uint8_t*> held;  // guarded nodes of the chain being walked
};

// Declared ahead because the printing is mutually recursive: printNode calls sub, sub goes through
// examineRef to examine, and examine calls printNode again.
void examine(const uint8_t* node, const uint8_t* parent, uint32_t indent);
void examineRef(uint32_t ref, const uint8_t* parent, uint32_t indent, bool quiet = false);

// Prints the node of field i when it is set; a required field that is 0 gives
// message 2873 with its word.
void sub(const uint8_t* n, uint32_t i, uint32_t indent, const char* requiredWord = nullptr) {
  // Zero stands for a field that is not set, although it is also the offset of the first node; no
  // field can therefore lead to that node through here.
  uint32_t r = field(n, i);
  if (r == 0) {
    if (requiredWord) errorOutput(2873, {hex(refOf(n)), txt(requiredWord), cls(classOf(n))});
    return;
  }
  examineRef(r, n, indent);
}

bool guard(const uint8_t* n, Walk& w) {
  // Result 2 means the node is still being printed further up or earlier in this chain. Result 0
  // means the mark is new and this walk must release it, hence the entry in held.
  uint32_t r = SetRefFlag(n, 1);
  if (r == 2) {
    errorOutput(2866, {hex(refOf(n)), cls(classOf(n))});
    return false;
  }
  if (r == 0) w.held.push_back(n);
  return true;
}

void label(const uint8_t* n, uint32_t i) {
  // The name is itself a reference to a node. The colon is glued to it, and an unnamed node writes
  // nothing at all.
  if (field(n, kName) == 0) return;
  sub(n, kName, i);
  StructuredOutput(":", i, 0, 1);
}

// A run of named nodes declared alike: each one's label, then the last one of
// the run, whose body is printed once for all.
const uint8_t* run(const uint8_t* n, std::initializer_list<uint32_t> same, uint32_t i, Walk& w) {
  // The caller has already written the label of the first node. Three fields A, B and C with equal
  // words in the listed fields thus give "A:B:C:" and one body. The words are compared as
  // references, so equal content stored in two different nodes ends the run.
  for (;;) {
    uint32_t r = field(n, kNext);
    const uint8_t* next = r ? resolve(r, n, false) : nullptr;
    if (!next || classOf(next) != classOf(n) || field(next, kName) == 0) return n;
    for (uint32_t f : same)
      if (field(next, f) != field(n, f)) return n;
    // A next node that is already marked is left out of the run. The caller's Tail then leads to
    // it, and guard reports it there.
    if (SetRefFlag(next, 1) != 0) return n;
    w.held.push_back(next);
    label(next, i);
    n = next;
  }
}

void keyword(const uint8_t* n, uint32_t i) { StructuredOutput(returnCPKeyw(classOf(n)), i, 0, 0); }

// A name or number as one word, between double quotes where it would
// otherwise read as a keyword or a qualifier.
void word(const char* text, uint32_t i, bool quoted) {
  if (!quoted) {
    StructuredOutput(text, i, 0, 0);
    return;
  }
  // Only the opening quote may take a blank or a line break before it; the rest is glued, so the
  // quoted word stays in one piece.
  StructuredOutput("\"", i, 0, 0);
  StructuredOutput(text, i, 0, 1);
  StructuredOutput("\"", i, 0, 1);
}

bool isFieldType(uint16_t c) { return isSimpleType(c); }

// The printers. Each returns where the walk goes on.
Tail printNode(const uint8_t* n, const uint8_t* parent, uint32_t i, Walk& w) {
  // The branches before the common guard either write a value or begin with a name that may be
  // used from many places. Marking those nodes on every visit would report ordinary uses of a name
  // as cycles, so INPUT, OUTPUT, SUBTYPE and named constants are guarded only when they are
  // written in full.
  const uint16_t c = classOf(n);
  auto next = [&](uint32_t indent) { return Tail{field(n, kNext), n, indent}; };
  // A field's `next` after a run: passed over when it is no node of the table.
  auto rest = [&](const uint8_t* last) { return Tail{field(last, kNext), last, i, true}; };
  if (c == cCODPNT) {
    StructuredOutput(returnCPKeyw(lengthOf(n) >= 6 ? rd16(n + 4) : 0), i, 0, 0);
    return {};
  }
  if (c == cFLDSIZ) {
    char b[64];
    // Eight bytes are needed for the value and exactly twelve for value and maxlen; a shorter node
    // shows size 0.
    int32_t v = lengthOf(n) >= 8 ? bytes::rdi32(n + 4) : 0;
    if (lengthOf(n) == 12)
      std::snprintf(b, sizeof b, "/* size: %d maxlen: %d */", v, bytes::rdi32(n + 8));
    else
      std::snprintf(b, sizeof b, "/* size: %d */", v);
    // The size goes out as a comment at column 48, or right behind the text when the line is
    // already longer. It ends the line, which is why most callers print it last.
    StructuredOutput(b, kSizeColumn, 0, 0);
    StructuredOutput("", 0, 1, 0);
    return {};
  }
  if (c == cID) {
    uint32_t len = lengthOf(n) >= 4 ? lengthOf(n) - 4u : 0;
    // A name over 255 bytes is reported and left out, but the walk of the referring node goes on.
    if (len > 255) {
      errorOutput(2869, {hex(refOf(n))});
      return {};
    }
    std::string name(reinterpret_cast<const char*>(n + 4), len);
    uint32_t token = 0;
    word(name.c_str(), i, searchKeyW(name.c_str(), &token) != 0);
    return {};
  }
  if (c == cLITINT) {
    std::string v = std::to_string(lengthOf(n) >= 8 ? bytes::rdi32(n + 4) : 0);
    // A number directly below a QLFID is put between quotes, so 5 becomes "5" there and stays bare
    // elsewhere.
    word(v.c_str(), i, parent && classOf(parent) == cQLFID);
    return {};
  }
  if (c == cLITBOOL) {
    // A node too short for its value byte gives 0, which falls through to message 2865.
    uint8_t v = lengthOf(n) >= 5 ? n[4] : 0;
    if (v == 0xF1) StructuredOutput("TRUE", i, 0, 0);
    else if (v == 0xF0) StructuredOutput("FALSE", i, 0, 0);
    else errorOutput(2865, {hex(refOf(n)), cls(v)});
    return {};
  }
  if (c == cLITCHAR || c == cLITEH) {
    uint32_t len = lengthOf(n) >= 4 ? lengthOf(n) - 4u : 0;
    std::string body;
    char b[4];
    // LITEH bytes become two hex digits each, so C1 40 is written as x'C140'. LITCHAR bytes are
    // copied as they are, and it's becomes 'it''s'.
    for (uint32_t k = 0; k < len; ++k) {
      if (c == cLITEH) {
        std::snprintf(b, sizeof b, "%02X", n[4 + k]);
        body += b;
      } else {
        // A quote inside the literal is doubled, so the text reads back.
        body += static_cast<char>(n[4 + k]);
        if (n[4 + k] == '\'') body += '\'';
      }
    }
    // Body and closing quote are glued, so a literal is not split, even when it runs past the
    // break column.
    StructuredOutput(c == cLITEH ? "x'" : "'", i, 0, 0);
    StructuredOutput(body.c_str(), i, 0, 1);
    StructuredOutput("'", i, 0, 1);
    // The literal has already been written, so a wrong parent costs only the message and the
    // attribute behind it.
    if (!parent || classOf(parent) != cCNS) {
      errorOutput(2860, {hex(refOf(parent)), cls(parent ? classOf(parent) : 0), cls(c),
                         hex(refOf(n))});
      return {};
    }
    // The CNS printer does not print its attributes itself. The first one must be a CCSID, and it
    // is written here, behind the literal it describes.
    uint32_t a = field(parent, kAttrs);
    const uint8_t* attr = a ? resolve(a, parent, false) : nullptr;
    if (attr && classOf(attr) == cCCSID)
      examineRef(a, parent, i + 3);
    else
      errorOutput(2864, {hex(refOf(parent)), hex(refOf(n))});
    return {};
  }
  if (c == cLITBIT || c == cLITHEX) {
    // Unlike the character literals, these write nothing until the checks are passed, because the
    // number of digits comes from the constant's LENGTH attribute.
    if (!parent || classOf(parent) != cCNS) {
      errorOutput(2860, {hex(refOf(parent)), cls(parent ? classOf(parent) : 0), cls(c),
                         hex(refOf(n))});
      return {};
    }
    uint32_t a = field(parent, kAttrs);
    const uint8_t* attr = a ? resolve(a, parent, false) : nullptr;
    if (!attr) {
      errorOutput(2861, {hex(refOf(parent)), hex(refOf(n))});
      return {};
    }
    uint32_t vr = field(attr, kValue);
    const uint8_t* value = vr ? resolve(vr, attr, false) : nullptr;
    // The length test on the value node must hold before its number is read at offset 4 below.
    if (classOf(attr) != cLENGTH || !value || classOf(value) != cLITINT || lengthOf(value) < 8) {
      errorOutput(2862, {hex(refOf(attr)), hex(refOf(parent)), hex(vr)});
      return {};
    }
    uint32_t data = lengthOf(n) >= 4 ? lengthOf(n) - 4u : 0;
    // A negative length is taken as 0 and gives an empty literal.
    int64_t count = std::max<int32_t>(bytes::rdi32(value + 4), 0);
    // The count is in bits for LITBIT and in hex digits for LITHEX: three data bytes hold 24 of
    // the one or 6 of the other.
    int64_t stored = c == cLITBIT ? 8 * int64_t{data} : 2 * int64_t{data};
    if (count > stored) {
      errorOutput(2863, {hex(refOf(value)), hex(refOf(attr)), hex(refOf(n)), hex(refOf(parent))});
      // Cutting the count to what is stored keeps the loops below within the node.
      count = stored;
    }
    std::string body;
    char b[4];
    if (c == cLITBIT) {
      // Bits are taken from the high end of each byte: bit 10 is in byte 1, shifted right by 5.
      for (int64_t k = 0; k < count; ++k) body += (n[4 + k / 8] >> (7 - k % 8)) & 1 ? '1' : '0';
    } else {
      // A count of 5 prints two whole bytes as four digits, then the high half of byte 2 as the
      // fifth.
      for (int64_t k = 0; k < count / 2; ++k) {
        std::snprintf(b, sizeof b, "%02X", n[4 + k]);
        body += b;
      }
      if (count % 2) {
        std::snprintf(b, sizeof b, "%01X", n[4 + count / 2] >> 4);
        body += b;
      }
    }
    StructuredOutput(c == cLITBIT ? "b'" : "x'", i, 0, 0);
    StructuredOutput(body.c_str(), i, 0, 1);
    StructuredOutput("'", i, 0, 1);
    return {};
  }
  if (c == cINPUT || c == cOUTPUT) {
    sub(n, kName, i, "name");
    uint16_t pc = parent ? classOf(parent) : 0;
    // Below a plan, or behind another INPUT or OUTPUT in the chain, the node is a parameter being
    // declared. Below any other parent it is a use of the parameter, and the name is enough.
    if (pc != cPLAN && pc != cINPUT && pc != cOUTPUT) return {};
    if (!guard(n, w)) return {};
    StructuredOutput(":", i, 0, 0);
    keyword(n, i);
    sub(n, kAttrs, i + 3);
    // Leaving before the comma keeps the last parameter from being followed by one.
    if (field(n, kNext) == 0) return {};
    StructuredOutput(",", i, 1, 1);
    return next(i);
  }
  if (c == cSUBTYPE) {
    sub(n, kName, i, "name");
    // An instance refers to the subtype by name; under other parents the definition follows.
    if (parent && classOf(parent) == cINSTANCE) return {};
    if (!guard(n, w)) return {};
    StructuredOutput(":", i, 0, 1);
    StructuredOutput("SUBTYPE", i, 0, 0);
    StructuredOutput("OF", i, 0, 0);
    sub(n, kSubOf, i, "of");
    return next(i);
  }
  if (c == cCNS) {
    if (field(n, kName) != 0) {
      sub(n, kName, i);
      // Outside the constants part, a named constant is only referred to, so it is neither marked
      // nor followed to its next.
      if (!ulConstDecl) return {};
      if (!guard(n, w)) return {};
      // Cleared while the value is printed, so a named constant met inside it is written as a name
      // and not defined in the middle of this definition. It is set again before the walk moves on
      // to the next constant.
      ulConstDecl = 0;
      StructuredOutput(":", i, 0, 1);
      StructuredOutput("CONSTANT", i, 0, 0);
      sub(n, kCnsValue, i + 3, "value");
      StructuredOutput(";", i, 1, 1);
      ulConstDecl = 1;
      return next(i);
    }
    if (!guard(n, w)) return {};
    // An unnamed constant among the declared ones is reported, but its value is still written.
    if (ulConstDecl) errorOutput(2859, {hex(refOf(n))});
    sub(n, kCnsValue, i, "value");
    // An unnamed constant stands for a value in place, so its next is reported and not followed.
    if (field(n, kNext)) errorOutput(2901, {hex(refOf(n))});
    return {};
  }
  // Every other printer is guarded.
  if (!guard(n, w)) return {};
  switch (c) {
    case cANCHOR:
      // The anchor writes nothing; it only leads to the first real node.
      return next(i);
    case cDECLARE: {
      label(n, 0);
      StructuredOutput("DECLARE", 0, 1, 0);
      if (field(n, kAttrs)) {
        sub(n, kAttrs, 3);
        StructuredOutput("", 0, 1, 1);
      }
      StructuredOutput("BEGIN; /* declare */", 0, 1, 1);
      struct Part {
        uint32_t f;
        const char* head;
      } parts[] = {{kDclDefaults, "/*defaults*/"}, {kDclConstants, "/*constants*/"},
                   {kDclSubtypes, "/*subtypes*/"}};
      for (const Part& p : parts) {
        if (!field(n, p.f)) continue;
        // The mode is saved and restored around each part, so whatever a nested node needs from it
        // outside the constants stays as it was.
        uint32_t mode = ulConstDecl;
        if (p.f == kDclConstants) ulConstDecl = 1;
        StructuredOutput(p.head, 3, 1, 1);
        sub(n, p.f, 3);
        StructuredOutput("", 3, 1, 1);
        ulConstDecl = mode;
      }
      sub(n, kDclOf, 3, "of");
      StructuredOutput("END; /* declare */", 0, 1, 1);
      StructuredOutput("", 0, 1, 1);
      return next(0);
    }
    case cPLAN:
      sub(n, kName, 0, "name");
      StructuredOutput(":", 0, 0, 1);
      StructuredOutput("PLAN", 0, 1, 0);
      StructuredOutput("(", 3, 0, 1);
      sub(n, kPlnParams, 6, "parameters");
      StructuredOutput(")", 3, 1, 1);
      StructuredOutput("BEGIN; /*plan*/", 0, 1, 1);
      sub(n, kPlnStmts, 6, "statements");
      StructuredOutput("END; /*plan*/", 0, 1, 1);
      StructuredOutput("", 0, 1, 1);
      return next(0);
    case cASSIGN:
      label(n, i);
      sub(n, kAsgTarget, i, "target");
      StructuredOutput("<-", i, 0, 0);
      sub(n, kAsgSource, i, "source");
      StructuredOutput(";", i, 1, 1);
      return next(i);
    case cWHEN:
      label(n, i);
      StructuredOutput("WHEN", i, 0, 0);
      sub(n, kWhenCond, i + 3, "condition");
      StructuredOutput("", i, 1, 0);
      StructuredOutput("THEN", i + 3, 0, 0);
      // Without a then part, a lone semicolon stands as the empty statement.
      if (field(n, kWhenThen)) sub(n, kWhenThen, i + 3);
      else StructuredOutput(";", i, 1, 0);
      return next(i);
    case cDIMENSION: {
      const char* opener = "      ";
      // The parent is a DIMENSION only when this node was reached through the next of another one.
      // The first opens the list, and later ones are aligned beneath it with blanks.
      if (!parent || classOf(parent) != cDIMENSION) {
        StructuredOutput("", i, 1, 0);
        opener = "DMNLST(";
      }
      StructuredOutput(opener, i, 0, 0);
      sub(n, kAttrs, i + 3, "attributes");
      uint32_t r = field(n, kNext);
      if (r == 0) {
        StructuredOutput(")", i, 0, 0);
        return {};
      }
      // Looked up without a report, because the walk resolves the same reference again and reports
      // it there. Only a following DIMENSION takes a comma; anything else closes the list.
      const uint8_t* nx = resolve(r, n, false);
      if (nx && classOf(nx) == cDIMENSION) StructuredOutput(",", i, 1, 1);
      else StructuredOutput(")", i, 0, 0);
      return next(i);
    }
    case cENUMVAL:
      sub(n, kName, i, "name");
      StructuredOutput(":", i, 0, 1);
      sub(n, kEnvValue, i, "value");
      if (field(n, kNext) == 0) return {};
      StructuredOutput(",", i, 0, 1);
      return next(i);
    case cOTHERWISE:
      label(n, i);
      StructuredOutput("OTHERWISE", i, 0, 1);
      if (field(n, kOthDecl)) sub(n, kOthDecl, i);
      else StructuredOutput(";", i, 1, 1);
      // An OTHERWISE ends its chain: its next is not followed.
      return {};
    case cSKIPSTMT:
      label(n, i);
      StructuredOutput("SKIP", i, 0, 0);
      StructuredOutput("(", i, 0, 1);
      sub(n, kSkipNum, i, "skipnum");
      StructuredOutput(")", i, 0, 1);
      StructuredOutput(";", i, 0, 1);
      // The size comes after the semicolon because it ends the line.
      sub(n, kSkipSiz, i, "fldsiz");
      return next(i);
    case cREJECT:
      label(n, i);
      StructuredOutput("REJECT", i, 0, 0);
      StructuredOutput(";", i, 1, 1);
      return {};
    case cCALL:
      label(n, i);
      StructuredOutput("CALL", i, 0, 0);
      sub(n, kCallProg, i, "program");
      StructuredOutput("(", i, 0, 1);
      sub(n, kCallArgs, i + 3, "arguments");
      StructuredOutput(")", i, 0, 1);
      StructuredOutput(";", i, 1, 1);
      return next(i);
    case cARGUMENT:
      sub(n, kArgValue, i, "argument");
      if (field(n, kNext) == 0) return {};
      StructuredOutput(",", i, 0, 0);
      return next(i);
    case cDEFAULT:
      label(n, i);
      StructuredOutput("DEFAULT", i, 0, 1);
      sub(n, kDefType, i, "type");
      sub(n, kAttrs, i + 3, "attributes");
      StructuredOutput(";", i, 1, 1);
      return next(i);
    // A chain of identifiers A and B is written as A.B. The dot is glued, and StructuredOutput
    // puts no blank after a dot. A node without an identifier is written as "()", with message
    // 2867 if a next follows and 2868 if it starts the name.
    case cQLFID: {
      bool inName = parent && classOf(parent) == cQLFID;
      if (field(n, kQlfIdent)) {
        if (inName) StructuredOutput(".", i, 0, 1);
        sub(n, kQlfIdent, i);
      } else {
        StructuredOutput("()", i, 0, 1);
        if (field(n, kNext)) errorOutput(2867, {hex(refOf(n))});
        if (!inName) errorOutput(2868, {hex(refOf(parent)), hex(refOf(n))});
      }
      return next(i);
    }
    case cEQ: case 0x301E: case 0x301F: case 0x3020: case 0x3021: case 0x3022: case cAND:
    case cOR:
      // Each operation brings its own parentheses, so the nesting of the tree shows in the text
      // without relying on operator precedence.
      StructuredOutput("(", i, 0, 0);
      sub(n, kOp1, i, "op1");
      keyword(n, i);
      sub(n, kOp2, i, "op2");
      StructuredOutput(")", i, 0, 1);
      return {};
    case cNOT:
      StructuredOutput("NOT", i, 0, 0);
      StructuredOutput("(", i, 0, 0);
      sub(n, kOp1, i, "op1");
      StructuredOutput(")", i, 0, 0);
      return {};
    case cLENF:
      StructuredOutput("LENGTH", i, 0, 0);
      StructuredOutput("(", i, 0, 1);
      sub(n, 0, i, "lenref");
      StructuredOutput(")", i, 0, 1);
      return {};
    default:
      break;
  }
  if (isAttribute(c)) {
    keyword(n, i);
    StructuredOutput("(", i, 0, 1);
    sub(n, kValue, i, "value");
    // Same rule as in the dump: these three classes have a third word only at length 16, the
    // header plus three words.
    if ((c == cHELP || c == cTITLE || c == cNOTE) && lengthOf(n) == 16 && field(n, 2))
      sub(n, 2, i + 3);
    StructuredOutput(")", i, 0, 1);
    return next(i);
  }
  // The field classes share one course: label, run over equally declared neighbours, one body
  // printed from the last node of the run, then on from that node's next.
  if (isFieldType(c) || c == cINSTANCE || c == cARRAY || c == cCASE || c == cSEQUENCE ||
      c == cENUMERATION) {
    label(n, i);
    const uint8_t* last = n;
    switch (c) {
      case cINSTANCE:
        // The list names the fields that must agree before two names share a body. The size is not
        // among them, so the size shown is that of the last node.
        last = run(n, {kAttrs, kFldWhen, kStructOf}, i, w);
        sub(last, kStructOf, i, "of");
        sub(last, kAttrs, i + 3);
        StructuredOutput(";", i, 0, 1);
        sub(last, kFldSiz, i, "fldsiz");
        break;
      case cARRAY:
        last = run(n, {kAttrs, kFldWhen, kStructOf, kArrDims}, i, w);
        StructuredOutput("ARRAY", i, 0, 0);
        sub(last, kAttrs, i + 3);
        sub(last, kArrDims, i + 3, "dimensions");
        // Written before OF, so the size ends the ARRAY line and the element type starts on a new
        // one.
        sub(last, kFldSiz, i, "fldsiz");
        StructuredOutput("OF", i + 3, 0, 0);
        sub(last, kStructOf, i + 3, "of");
        break;
      case cCASE:
        last = run(n, {kAttrs, kFldWhen, kCaseWhens, kCaseOther}, i, w);
        StructuredOutput("CASE", i, 0, 0);
        sub(last, kFldSiz, i, "fldsiz");
        if (field(last, kAttrs)) {
          sub(last, kAttrs, i + 3);
          StructuredOutput("", i, 1, 1);
        }
        StructuredOutput("BEGIN; /*case */", i + 3, 1, 1);
        sub(last, kCaseWhens, i + 6, "whenstmt");
        sub(last, kCaseOther, i + 6);
        StructuredOutput("END; /*case*/", i + 3, 1, 1);
        break;
      case cSEQUENCE:
        last = run(n, {kAttrs, kFldWhen, kStructOf}, i, w);
        StructuredOutput("SEQUENCE", i, 0, 0);
        sub(last, kFldSiz, i, "fldsiz");
        if (field(last, kAttrs)) {
          sub(last, kAttrs, i + 3);
          StructuredOutput("", i, 1, 1);
        }
        StructuredOutput("BEGIN; /*sequence*/", i + 3, 1, 1);
        sub(last, kStructOf, i + 6, "of");
        StructuredOutput("END; /*sequence*/", i + 3, 1, 1);
        break;
      case cENUMERATION:
        last = run(n, {kAttrs, kFldWhen, kEnumVals}, i, w);
        StructuredOutput("ENUMERATION", i, 0, 0);
        sub(last, kAttrs, i + 3);
        StructuredOutput("(", i + 3, 0, 0);
        sub(last, kEnumVals, i + 3, "enumvals");
        StructuredOutput(");", i + 3, 0, 0);
        sub(last, kFldSiz, i, "fldsiz");
        break;
      default:
        // Simple types have only attributes and the when field to compare; the class itself is
        // already compared by run.
        last = run(n, {kAttrs, kFldWhen}, i, w);
        keyword(last, i);
        sub(last, kAttrs, i + 3);
        StructuredOutput(";", i, 0, 1);
        sub(last, kFldSiz, i, "fldsiz");
        break;
    }
    return rest(last);
  }
  // The layout of an unknown class is not known, so its next cannot be trusted either and the
  // chain ends here.
  errorOutput(2871, {hex(refOf(n)), cls(c), hex(refOf(parent))});
  return {};
}

// Prints a node and the chain of nodes its printers hand on to.
void examine(const uint8_t* node, const uint8_t* parent, uint32_t indent) {
  if (!FindStructAddr(node, parent)) return;
  // Marks alone do not stop every recursion: a SUBTYPE prints its name before it is guarded, so a
  // name reference back to the same node would nest without end. This limit stops it.
  if (g_depth >= kMaxNesting) {
    errorOutput(2866, {hex(refOf(node)), cls(classOf(node))});
    return;
  }
  ++g_depth;
  Walk w;
  for (;;) {
    if (g_steps == 0) {
      // Reported once for the whole run. The counter stays at 0, so every examine call still open
      // or made later also stops at this test.
      if (!g_budgetReported) errorOutput(2866, {hex(refOf(node)), cls(classOf(node))});
      g_budgetReported = true;
      break;
    }
    --g_steps;
    Tail t = printNode(node, parent, indent, w);
    if (t.ref == 0) break;
    const uint8_t* nx = resolve(t.ref, t.parent, !t.quiet);
    if (!nx) break;
    node = nx;
    parent = t.parent;
    indent = t.indent;
  }
  // The marks are held to the end so that a next leading back into the chain is noticed. Once
  // released, the nodes can be printed again for another reference.
  for (auto it = w.held.rbegin(); it != w.held.rend(); ++it) SetRefFlag(*it, 0);
  --g_depth;
}

void examineRef(uint32_t ref, const uint8_t* parent, uint32_t indent, bool quiet) {
  if (const uint8_t* n = resolve(ref, parent, !quiet)) examine(n, parent, indent);
}

// ---- Arguments ----

// A zero-terminated copy of a counted text: 0; 1 no text; 2 not addressable; 3
// a length below 1; 4 no storage.
uint32_t psz(char** out, const char* source, int32_t length) {
  *out = nullptr;
  // The order matters. A missing text gives 1 even with length 0, and a negative length is turned
  // down before it is cast to an unsigned size for the pointer check.
  if (!source) return 1;
  if (length < 1) return 3;
  if (SvcCheckPointer(source, static_cast<uint32_t>(length), 0) != 0) return 2;
  *out = static_cast<char*>(std::malloc(static_cast<size_t>(length) + 1));
  if (!*out) return 4;
  std::memcpy(*out, source, static_cast<size_t>(length));
  (*out)[length] = 0;
  return 0;
}

// The severity is stored twice, as a halfword at offset 0 and in the bits 1C of byte 4. Severity 3
// puts 0C there and leaves the other bits of that byte alone.
void setToken(uint8_t* t, uint16_t code, uint16_t severity) {
  bytes::wr16(t, severity);
  bytes::wr16(t + 2, code);
  t[4] = static_cast<uint8_t>((t[4] & ~0x1Cu) | ((severity & 7u) << 2));
}

// The files as opened: closed even after a failed write dropped their handle
// word.
FILE* g_listOpened = nullptr;
FILE* g_textOpened = nullptr;

// Closes a file as opened; true when it was lost or does not close.
bool closeOpened(FILE*& opened, FILE*& handle) {
  bool failed = false;
  // The file is closed first in any case. A handle that is null by then tells of an earlier failed
  // write, so the loss is reported even when closing succeeds. A file that was not opened counts
  // as no failure.
  if (opened) failed = std::fclose(opened) != 0 || !handle;
  opened = handle = nullptr;
  return failed;
}

// Everything one call holds; released on every way out.
struct Call {
  uint8_t* token;
  char* options = nullptr;
  char* listName = nullptr;
  char* textName = nullptr;
  uint8_t* copy = nullptr;
  bool listFailed = false, textFailed = false;

  // The table and the copy go together with the globals that point to them, so a later lookup
  // finds no table instead of freed storage.
  ~Call() {
    std::free(options);
    std::free(listName);
    std::free(textName);
    std::free(copy);
    std::free(pStructAddrs);
    pStructAddrs = nullptr;
    ulMaxStru = 0;
    pSpace = nullptr;
    closeFiles();
    // Also when the module did not load: the locale switch is undone.
    FreeMessageHandle(&hMsgFile);
  }
  void closeFiles() {
    // closeOpened stands on the left of the || so that it runs even after an earlier failure,
    // which is then kept. A second call, as from the destructor, finds nothing left to close.
    textFailed = closeOpened(g_textOpened, SrcFilHandle) || textFailed;
    listFailed = closeOpened(g_listOpened, LstFilHandle) || listFailed;
    fLstOpen = 0;
  }
};

}  // namespace

extern "C" {

int fVarPrintf(FILE** handle, const char* format, ...) {
  if (!handle || !*handle) return 0;
  va_list args;
  va_start(args, format);
  int n = std::vfprintf(*handle, format, args);
  va_end(args);
  // Dropping the handle silences all further output to this file, and closeOpened reads the null
  // as the sign that data was lost.
  if (n < 0) *handle = nullptr;
  return n;
}

void NewLineOutput(uint32_t indent) {
  out("\n");
  for (uint32_t k = 0; k < indent; ++k) out(" ");
  // The blank in chLastChar and the new column stop the next item from adding a separating blank
  // at the start of the line.
  ulCurPos = indent;
  chLastChar = ' ';
}

void StructuredOutput(const char* text, uint32_t indent, uint32_t newLine, uint32_t glued) {
  // The indent is a minimum column, not a fixed one: text is padded up to it but not moved back.
  // At column 3 with indent 6, three blanks are written.
  if (indent > kMaxIndent) indent = kMaxIndent;
  if (ulCurPos < indent) {
    for (uint32_t k = ulCurPos; k < indent; ++k) out(" ");
    ulCurPos = indent;
    chLastChar = ' ';
  }
  size_t length = std::strlen(text);
  // A glued item gets neither a line break nor a blank before it. For the others, an item of 8
  // characters at column 65 would reach 73, past 70, and so starts a new line at the indent.
  if (!glued) {
    // A break helps only when something stands on the line before the indent's
    // column has been passed; an item longer than the room starts its own line.
    if (length + ulCurPos > kMaxColumn && ulCurPos > indent) {
      NewLineOutput(indent);
    } else if (ulCurPos > 0 && chLastChar != ' ' && chLastChar != '(' && chLastChar != '.') {
      out(" ");
      ++ulCurPos;
      chLastChar = ' ';
    }
  }
  out(text);
  ulCurPos += static_cast<uint32_t>(length);
  // An empty text leaves the last character as it was; such calls serve only to pad or to end a
  // line.
  if (length) chLastChar = text[length - 1];
  // The new line starts at column 0, and the next item pads it to its own indent.
  if (newLine) NewLineOutput(0);
}

uint32_t GetStructAddrs(const void* space, uint32_t* count, FmtStructAddr** table,
                        const void** node, uint32_t* reference) {
  // Returns 0 when the whole space was listed, 1 for a length with its high bit on, 2 for a zero
  // length, 3 for a node that does not fit and 4 without storage. After 1 to 3 the nodes before
  // the stop stay usable, and node and reference name the one that stopped it.
  const auto* s = static_cast<const uint8_t*>(space);
  uint32_t total = rd32(s), capacity = kTableStep;
  *count = 0;
  *table = static_cast<FmtStructAddr*>(std::malloc(capacity * sizeof(FmtStructAddr)));
  if (!*table) return 4;
  for (uint32_t at = 6; at < total;) {
    *node = s + at;
    *reference = at - 6;
    if (total - at < 4) return 3;
    uint16_t length = rd16(s + at);
    if (length & 0x8000) return 1;
    if (length == 0) return 2;
    if (length > total - at) return 3;
    if (*count == capacity) {
      if (capacity > UINT32_MAX - kTableStep) return 4;
      capacity += kTableStep;
      // The result is kept apart from the table, since a failed realloc leaves the old block
      // allocated and it must still be freed.
      auto* grown = static_cast<FmtStructAddr*>(std::realloc(*table, capacity * sizeof(FmtStructAddr)));
      if (!grown) {
        std::free(*table);
        *table = nullptr;
        *count = 0;
        return 4;
      }
      *table = grown;
    }
    (*table)[(*count)++] = {s + at, 0};
    at += length;
  }
  return 0;
}

int CompStructAddr(const void* a, const void* b) {
  // Compared rather than subtracted, because an address difference need not fit an int.
  auto x = static_cast<const FmtStructAddr*>(a)->address;
  auto y = static_cast<const FmtStructAddr*>(b)->address;
  return x < y ? -1 : x > y ? 1 : 0;
}

// Returns 1 for a listed node, and 0 after reporting: 2872 for null, 2858 for an address that
// starts no node.
uint32_t FindStructAddr(const uint8_t* node, const uint8_t* parent) {
  if (!node) {
    errorOutput(2872, {hex(refOf(parent))});
    return 0;
  }
  if (findEntry(node) >= 0) return 1;
  errorOutput(2858, {hex(refOf(parent)), hex(static_cast<uint32_t>(node - pSpace))});
  return 0;
}

// Returns 0 when the mark was changed, 1 for a node not in the table, 2 when it was already set
// and 3 when it was already clear. guard and run depend on telling 0 from 2.
uint32_t SetRefFlag(const uint8_t* node, uint32_t mark) {
  int64_t e = findEntry(node);
  if (e < 0) return 1;
  uint32_t& m = pStructAddrs[e].mark;
  if (m == mark) return mark ? 2 : 3;
  m = mark;
  return 0;
}

void ExamineStructClass(const uint8_t* node, const uint8_t* parent, uint32_t indent) {
  examine(node, parent, indent);
}

uint32_t ErrorOutput(uint32_t number, uint32_t insertCount, const char* const* inserts) {
  std::vector<Insert> v;
  // A null insert becomes an empty text, and inserts past the fourth are dropped.
  for (uint32_t k = 0; k < insertCount && k < 4 && inserts; ++k) v.push_back({inserts[k] ? inserts[k] : ""});
  // An initializer list has its length fixed where it is written, so each count needs its own
  // call.
  switch (v.size()) {
    case 0: return errorOutput(number, {});
    case 1: return errorOutput(number, {v[0]});
    case 2: return errorOutput(number, {v[0], v[1]});
    case 3: return errorOutput(number, {v[0], v[1], v[2]});
    default: return errorOutput(number, {v[0], v[1], v[2], v[3]});
  }
}

void fLstClose(void* token) {
  // Read before closing, so the code for a lost list is given only if a list was open; otherwise
  // the token gets the general failure code.
  bool opened = fLstOpen != 0;
  bool failed = closeOpened(g_listOpened, LstFilHandle);
  fLstOpen = 0;
  setToken(static_cast<uint8_t*>(token), opened && failed ? kListLost : kFailed, 3);
}

void FMTGEN(const void* interfaceId, const void*, const void*, const void*, const void* space,
            const void*, int32_t textNameLength, const char* textName, const void*,
            int32_t optionsLength, const char* options, int32_t listNameLength,
            const char* listName, const void*, void* token) {
  uint8_t local[FMT_CTOK_SIZE] = {};
  // When the caller's token cannot be written, the local one takes its place, so the code below
  // can set results without asking each time.
  bool noToken = SvcCheckPointer(token, FMT_CTOK_SIZE, 1) != 0;
  Call call{noToken ? local : static_cast<uint8_t*>(token)};
  uint8_t* t = call.token;
  // The token starts out as a failure of severity 3, and only a completed run replaces it with a
  // better result.
  bytes::wr16(t, 3);
  t[4] = static_cast<uint8_t>(0x01 | (3 << 2) | (1 << 5));
  std::memcpy(t + 8, "KPF", 3);
  bytes::wr32(t + 11, 0);
  SrcFilHandle = LstFilHandle = nullptr;
  fLstOpen = 0;
  auto fail = [&](uint16_t code) { setToken(t, code, 3); };
  // Strings and vectors can throw when storage runs out. No exception may cross the C interface,
  // so whatever is thrown ends as the no-storage code.
  try {
    if (!hMsgFile) hMsgFile = GetMessageHandle("qhvbmsg.dll");
    if (!rgpszSev[0]) initNLS(rgpszSev);
    // Options.
    ulMaxSeverity = 0;
    ulLstOpt = 0;
    ulFlagOpt = 8;
    // Missing options fall to the default case and an options length of 0 is accepted as well;
    // only a negative length is an error.
    switch (psz(&call.options, options, optionsLength)) {
      case 4: return fail(kNoStorage);
      case 2: return fail(kOptions);
      case 3:
        if (optionsLength != 0) return fail(kOptionsLength);
        break;
      default: break;
    }
    // Words are applied in order, so the last of several settings wins: "LIST NOLIST" leaves the
    // dump off. An unknown word ends the call before any file is opened.
    for (char* cursor = call.options; char* word = StrGetWord(&cursor);) {
      static const struct {
        const char* word;
        uint32_t* target;
        uint32_t value;
      } kWords[] = {{"NOLIST", &ulLstOpt, 0},  {"LIST", &ulLstOpt, 1},   {"FLAG(S)", &ulFlagOpt, 1},
                    {"FLAG(E)", &ulFlagOpt, 2}, {"FLAG(W)", &ulFlagOpt, 4}, {"FLAG(I)", &ulFlagOpt, 8}};
      bool known = false;
      for (const auto& k : kWords)
        if (std::strcmp(word, k.word) == 0) *k.target = k.value, known = true;
      if (!known) return fail(kBadOption);
    }
    // The list file.
    if (listNameLength != 0 && listName) {
      // Without a list name the run goes on with no list file, and messages count only towards the
      // severity.
      switch (psz(&call.listName, listName, listNameLength)) {
        case 0: break;
        case 3: return fail(kListNameLength);
        case 4: return fail(kNoStorage);
        default: return fail(kListName);
      }
      g_listOpened = std::fopen(call.listName, "w");
      if (!g_listOpened) return fail(kListOpen);
      LstFilHandle = g_listOpened;
      fLstOpen = 1;
    }
    // Known from the start, but reported only now, since the message needs the open list file.
    if (noToken) {
      errorOutput(2809, {});
      return;
    }
    if (SvcCheckPointer(interfaceId, 8, 0) != 0 ||
        std::memcmp(interfaceId, FmtInterfaceIdentifier, 8) != 0)
      return fail(kInterface);
    // The 6-byte header must be readable before its length can be used to check the whole space.
    if (SvcCheckPointer(space, 6, 0) != 0) return fail(kSpace);
    const auto* stored = static_cast<const uint8_t*>(space);
    uint32_t total = rd32(stored);
    if (SvcCheckPointer(space, total, 0) != 0) return fail(kSpace);
    uint16_t spaceClass = rd16(stored + 4);
    // This check comes before the text file is opened, so a space of the wrong class leaves an
    // existing text file untouched.
    if (spaceClass != cDCLSPC && spaceClass != cPLNSPC) {
      errorOutput(2811, {cls(spaceClass)});
      return fLstClose(t);
    }
    // The ADL text file.
    switch (psz(&call.textName, textName, textNameLength)) {
      case 0: break;
      case 3: return fail(kTextNameLength);
      case 4: return fail(kNoStorage);
      default: return fail(kTextName);
    }
    g_textOpened = std::fopen(call.textName, "w");
    if (!g_textOpened) return fail(kTextOpen);
    SrcFilHandle = g_textOpened;
    // The linked copy and its node table.
    call.copy = static_cast<uint8_t*>(std::calloc(1, std::max<uint32_t>(total, 18)));
    if (!call.copy) return fail(kNoStorage);
    const void* badNode = nullptr;
    uint32_t badRef = 0;
    uint16_t linked = DenormSpace(space, call.copy, &badNode, &badRef);
    const auto* bad = static_cast<const uint8_t*>(badNode);
    // Results 1 to 5 are reported and the walk still runs over what was copied. Any other nonzero
    // result ends the call.
    switch (linked) {
      case 0: break;
      case 1: errorOutput(2851, {hex(badRef)}); break;
      case 2: errorOutput(2852, {hex(badRef)}); break;
      case 3: errorOutput(2853, {hex(badRef), dec(rd16(bad))}); break;
      case 4: errorOutput(2854, {hex(badRef), dec(rd16(bad)), cls(rd16(bad + 2))}); break;
      case 5: errorOutput(2855, {hex(badRef), cls(rd16(bad + 2))}); break;
      default:
        errorOutput(2812, {hex(badRef)});
        fLstClose(t);
        return;
    }
    const void* stopNode = nullptr;
    uint32_t stopRef = 0;
    switch (GetStructAddrs(call.copy, &ulMaxStru, &pStructAddrs, &stopNode, &stopRef)) {
      case 1:
        // A stop that the linking step has already reported, by the same kind of error or at the
        // same node, is not reported twice.
        if (linked != 3 && !(linked && stopRef == badRef))
          errorOutput(2853, {hex(stopRef), dec(rd16(static_cast<const uint8_t*>(stopNode)))});
        break;
      case 3:
        if (linked != 2 && !(linked && stopRef == badRef)) errorOutput(2852, {hex(stopRef)});
        break;
      case 2: errorOutput(2857, {hex(stopRef)}); break;
      case 4: return fail(kNoStorage);
      default: break;
    }
    // The walk.
    g_total = std::max<uint32_t>(total, 18);
    // Grows with the number of nodes: a table of 100 gives 64 * 101 + 1000 = 7464 printer calls,
    // enough for nodes printed once per reference.
    g_steps = 64 * (uint64_t{ulMaxStru} + 1) + 1000;
    g_budgetReported = false;
    g_depth = 0;
    ulCurPos = 0;
    chLastChar = ' ';
    ulConstDecl = 0;
    pSpace = call.copy + 6;
    // The walk begins at the first node, without a parent; everything else is reached through
    // references.
    ExamineStructClass(pSpace, nullptr, 0);
    if (ulLstOpt) {
      uint32_t flags = FormatDump(space);
      fVarPrintf(&LstFilHandle, "\n");
      // The dump's flags are reported before the severity is read below, so they can still raise
      // the result.
      if (flags & 1) errorOutput(2951, {});
      if (flags & 2) errorOutput(2952, {});
      if (flags & 4) errorOutput(2953, {});
      if (flags & 8) errorOutput(2870, {});
    }
    uint16_t severity = static_cast<uint16_t>(ulMaxSeverity);
    // Closed here rather than left to the destructor, because a failed close must still change the
    // result. A lost text file takes precedence over a lost list.
    call.closeFiles();
    if (call.textFailed) return fail(kTextLost);
    if (call.listFailed) return fail(kListLost);
    // On success the code equals the highest severity met, 0 to 3.
    setToken(t, severity, severity);
  } catch (...) {
    fail(kNoStorage);
  }
}

}  // extern "C"
