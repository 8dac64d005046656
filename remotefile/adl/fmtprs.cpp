// The ADL compiler entry: argument checks, options, the parse with its set-up,
// the space writer and the consistency token, and the common exit that leaves no
// file open, no module loaded and no compiler memory in use.
#include <cctype>
#include <cstring>
#include <string>

#include "adl_tree.h"

extern "C" {

// Eight bytes with no closing NUL, so it must be compared by length, as FMTPRS does with memcmp.
const uint8_t FmtInterfaceIdentifier[8] = {'Q', 'H', 'V', 'D', 'D', 'C', '0', '1'};
int32_t lAutoSkip = 0;
FILE* yyin = nullptr;
uint32_t lSystemCCSID = 0;
adl::Node* pDclSystemCCSID = nullptr;
adl::Node* pPlnSystemCCSID = nullptr;

}  // extern "C"

namespace {

// The outcome that setCode stores in bytes 2 and 3 of the feedback token; the severity beside it
// is written by terminateAPI.
enum Code : uint16_t {
  kOk = 0, kErrors = 1, kListFile = 3, kListWrite = 4, kDeclareBuffer = 5, kPlanBuffer = 6,
  kNeitherFits = 7, kInterface = 8, kTokenBuffer = 9, kListOptions = 10, kCompileOptions = 11,
  kSourceName = 12, kBadListOption = 13, kBadCompileOption = 14
};
// 4 bytes of length, 2 of class and four 4-byte sums make 22.
constexpr uint32_t kTokenLength = 22;
constexpr uint16_t kTokenClass = 0x3062;
constexpr uint32_t kMaxListName = 256;

// Treats both areas as half-open ranges, so neighbours do not overlap: 10 bytes at 100 and 5 at
// 110 give 110 < 110, which is false. A null or empty area overlaps nothing.
bool overlaps(const void* a, uint64_t na, const void* b, uint64_t nb) {
  if (!a || !b || na == 0 || nb == 0) return false;
  auto x = reinterpret_cast<uintptr_t>(a), y = reinterpret_cast<uintptr_t>(b);
  return x < y + nb && y < x + na;
}

void setCode(uint8_t* token, uint16_t code) { bytes::wr16(token + 2, code); }

}  // namespace

extern "C" {

// Returns 0 for a copy, 4 for no text, 1 for text that fails the pointer check and 3 when the copy
// fails; out is null for all but 0. Option strings may be absent, so their callers accept 4, while
// the source name may not.
int32_t producePsz(char** out, const char* text, int32_t length) {
  *out = nullptr;
  if (!text || length < 1) return 4;
  if (SvcCheckPointer(text, static_cast<uint32_t>(length), 0) != 0) return 1;
  char* copy = adl::copyText(text, static_cast<uint32_t>(length));
  if (!copy) return 3;
  *out = copy;
  return 0;
}

// Cuts the string in place by putting a NUL over the blank after the word. For "LIST  FLAG(E)" the
// first call returns "LIST" and leaves the cursor on the second blank; the next skips it, returns
// "FLAG(E)" and sets the cursor to null. Only blanks separate words, so a tab belongs to its word.
char* StrGetWord(char** cursor) {
  if (!cursor || !*cursor) return nullptr;
  char* p = *cursor;
  while (*p == ' ') ++p;
  if (!*p) {
    *cursor = nullptr;
    return nullptr;
  }
  char* word = p;
  while (*p && *p != ' ') ++p;
  if (*p) {
    *p = 0;
    *cursor = p + 1;
  } else {
    *cursor = nullptr;
  }
  return word;
}

// Needs yyin open already, since the scanner is reset onto it. The name pointer is kept in
// DefaultSrcLoc, so the string must last until terminateAPI resets that.
void initParse(const char* name) {
  fTerminate = 0;
  lEnumVal = 0;
  firstADLDECLARE = nullptr;
  firstADLPLAN = nullptr;
  currADLDECLARE = nullptr;
  currADLPLAN = nullptr;
  std::memset(count, 0, sizeof count);
  adl::resetScanner(yyin, name);
  DefaultSrcLoc.file = name;
  uint8_t scratch[FMT_CTOK_SIZE] = {};
  uint32_t ccsid = 0;
  // Message 1201 is only a warning and does not count as an error, so the compile goes on with
  // CCSID 0.
  if (SvcGetCCSID(&ccsid, scratch) != 0) {
    printMess(pCurrSrcLoc, 1201, nullptr, nullptr);
    ccsid = 0;
  }
  lSystemCCSID = ccsid;
  pDclSystemCCSID = adl::mkATTNOD(adl::mkADLLITINT(static_cast<int32_t>(ccsid), nullptr), adl::cCCSID, nullptr);
  pPlnSystemCCSID = adl::mkATTNOD(adl::mkADLLITINT(static_cast<int32_t>(ccsid), nullptr), adl::cCCSID, nullptr);
  adl::parseState().dclSystemCcsid = pDclSystemCCSID;
  adl::parseState().plnSystemCcsid = pPlnSystemCCSID;
}

// The severity is stored twice: as a 16-bit value at the start and in bits 2 to 4 of byte 4.
// FMTPRS presets that byte to 0x29; severity 3 makes it 0x2D and severity 0 makes it 0x21, with
// the other bits kept.
void terminateAPI(void* token, uint16_t severity) {
  auto* t = static_cast<uint8_t*>(token);
  bytes::wr16(t, severity);
  t[4] = static_cast<uint8_t>((t[4] & ~0x1Cu) | ((severity & 7u) << 2));
  if (fpListFile) std::fclose(fpListFile);
  fpListFile = nullptr;
  adl::closeScanner();
  if (yyin) std::fclose(yyin);
  yyin = nullptr;
  // The handle is set to null by the call, so the next compile loads the module again.
  if (hMsgFile) FreeMessageHandle(&hMsgFile);
  FmtFreeMem();
  // These pointers are cleared together with the memory, so that none of them outlives the
  // compile.
  firstADLDECLARE = nullptr;
  firstADLPLAN = nullptr;
  currADLDECLARE = nullptr;
  currADLPLAN = nullptr;
  pCurrSrcLoc = nullptr;
  DefaultSrcLoc = FmtSrcLoc{"", 0, 0};
}

// Returns nothing: the outcome is in the feedback token, and each exit goes through exitWith so
// that the clean-up runs. Its working state is in globals, so two compiles must not run at the
// same time.
void FMTPRS(const void* interfaceId, const void* /*reserved2*/, int32_t sourceNameLength,
            const char* sourceName, const void* /*reserved5*/, int32_t compileOptionsLength,
            const char* compileOptions, int32_t listOptionsLength, const char* listOptions,
            int32_t listFileNameLength, const char* listFileName, int32_t declareLength,
            void* declareBuffer, const void* /*reserved14*/, void* consistencyToken, int32_t planLength,
            void* planBuffer, void* token) {
  uint8_t local[FMT_CTOK_SIZE];
  // With an unusable feedback token the work goes on in a local one, and message 1804 below
  // reports it.
  bool replaced = SvcCheckPointer(token, FMT_CTOK_SIZE, 1) != 0;
  auto* t = replaced ? local : static_cast<uint8_t*>(token);
  std::memset(t, 0, FMT_CTOK_SIZE);
  bytes::wr16(t, 2);
  t[4] = static_cast<uint8_t>(0x01 | (2 << 2) | (1 << 5));
  std::memcpy(t + 8, "KPF", 3);
  auto exitWith = [&](uint16_t code, uint16_t severity) {
    setCode(t, code);
    terminateAPI(t, severity);
  };
  try {
    // Loaded before any argument is checked, so that messages have their texts. If loading fails
    // the handle stays null, WinGetMessage refuses it and printMess uses its built-in sentence.
    if (!hMsgFile) hMsgFile = GetMessageHandle("qhvbmsg.dll");
    if (!rgpszSev[0]) initNLS(rgpszSev);
    // Each call's own options decide.
    yynerrs = 0;
    fpListFile = nullptr;
    yyin = nullptr;
    lLstOpt = 0;
    lLstMsgOpt = 0;
    lAutoSkip = 0;
    DefaultSrcLoc = FmtSrcLoc{"", 0, 0};
    pCurrSrcLoc = &DefaultSrcLoc;
    FmtFreeMem();
    FmtInitMemHandler();

    bool listRequested = false;
    // A length of zero means no list is wanted; a negative one is an error.
    if (listFileNameLength != 0) {
      if (listFileNameLength < 0 || !listFileName ||
          SvcCheckPointer(listFileName, static_cast<uint32_t>(listFileNameLength), 0) != 0)
        return exitWith(kListFile, 3);
      std::string name(listFileName, std::min<uint32_t>(static_cast<uint32_t>(listFileNameLength), kMaxListName));
      name = name.c_str();  // a name ends at its first NUL
      fpListFile = name.empty() ? nullptr : std::fopen(name.c_str(), "w");
      if (!fpListFile) return exitWith(kListFile, 3);
      // Remembered separately because a failed write sets fpListFile to null, which would
      // otherwise look like no list at all.
      listRequested = true;
    }

    char* options = nullptr;
    int32_t r = producePsz(&options, listOptions, listOptionsLength);
    if (r == 3) return exitWith(kErrors, 2);
    if (r != 0 && r != 4) return exitWith(kListOptions, 3);
    // Written before the list options are read, while lLstMsgOpt is still 0, so a FLAG option
    // cannot suppress them.
    printMess(nullptr, 1000, nullptr, nullptr);
    printMess(nullptr, 1001, nullptr, nullptr);
    printMess(nullptr, 1002, nullptr, nullptr);
    if (options) {
      // The cast matters: toupper is undefined for negative values, which a plain char above 127
      // may have.
      for (char* p = options; *p; ++p) *p = static_cast<char>(std::toupper(static_cast<unsigned char>(*p)));
      uint32_t position = 0;
      for (char* cursor = options; char* word = StrGetWord(&cursor);) {
        ++position;
        // A flag of 0 to 3 becomes the lowest severity listed, the last FLAG winning; -2 sets
        // lLstOpt, and -1 marks a word that is accepted without setting anything.
        static const struct { const char* word; int flag; } table[] = {
            {"NOLIST", -1}, {"LIST", -2}, {"FLAG(I)", 0}, {"FLAG(W)", 1}, {"FLAG(E)", 2}, {"FLAG(S)", 3}};
        bool known = false;
        for (const auto& e : table) {
          if (std::strcmp(word, e.word) != 0) continue;
          known = true;
          if (e.flag == -2) lLstOpt = 1;
          if (e.flag >= 0) lLstMsgOpt = e.flag;
        }
        if (!known) {
          // The position counts words from 1, so "LIST FOO" stores 2. It lies at byte 11, right
          // after the three letters "KPF", hence the bytewise write.
          bytes::wr32(t + 11, position);
          return exitWith(kBadListOption, 3);
        }
        if (!cursor) break;
      }
    }

    // Reusing the variable works because producePsz sets it to null first; absent compile options
    // do not bring the list options back.
    r = producePsz(&options, compileOptions, compileOptionsLength);
    if (r == 3) return exitWith(kErrors, 2);
    if (r != 0 && r != 4) return exitWith(kCompileOptions, 3);
    if (options) {
      for (char* p = options; *p; ++p) *p = static_cast<char>(std::toupper(static_cast<unsigned char>(*p)));
      uint32_t position = 0;
      for (char* cursor = options; char* word = StrGetWord(&cursor);) {
        ++position;
        if (std::strcmp(word, "AUTOSKIP") != 0) {
          bytes::wr32(t + 11, position);
          return exitWith(kBadCompileOption, 3);
        }
        lAutoSkip = 1;
        if (!cursor) break;
      }
    }

    // Held back until the list file and FLAG are in force. 1804 is in the severe range and raises
    // yynerrs, so the compile ends at the check after the source is opened, before any space is
    // written.
    if (replaced) printMess(nullptr, 1804, nullptr, nullptr);

    if (!interfaceId || SvcCheckPointer(interfaceId, 8, 0) != 0 ||
        std::memcmp(interfaceId, FmtInterfaceIdentifier, 8) != 0)
      return exitWith(kInterface, 3);
    // A negative length counts as zero here, which skips the pointer and overlap checks for that
    // buffer.
    const uint64_t dclLen = declareLength > 0 ? static_cast<uint64_t>(declareLength) : 0;
    const uint64_t plnLen = planLength > 0 ? static_cast<uint64_t>(planLength) : 0;
    if (dclLen > 0 && (SvcCheckPointer(declareBuffer, static_cast<uint32_t>(dclLen), 1) != 0 ||
                       overlaps(declareBuffer, dclLen, t, FMT_CTOK_SIZE)))
      return exitWith(kDeclareBuffer, 2);
    // Each output area must be separate from the others, since writing one would destroy another.
    // The plan buffer is compared with the consistency token here, so the next block leaves that
    // pair out.
    if (plnLen > 0 && (SvcCheckPointer(planBuffer, static_cast<uint32_t>(plnLen), 1) != 0 ||
                       overlaps(planBuffer, plnLen, declareBuffer, dclLen) ||
                       overlaps(planBuffer, plnLen, consistencyToken, consistencyToken ? kTokenLength : 0) ||
                       overlaps(planBuffer, plnLen, t, FMT_CTOK_SIZE)))
      return exitWith(kPlanBuffer, 2);
    if (consistencyToken) {
      if (SvcCheckPointer(consistencyToken, kTokenLength, 1) != 0 ||
          overlaps(consistencyToken, kTokenLength, declareBuffer, dclLen) ||
          overlaps(consistencyToken, kTokenLength, t, FMT_CTOK_SIZE))
        return exitWith(kTokenBuffer, 3);
      // Cleared early, so a compile that fails later leaves zeros and not an old token.
      std::memset(consistencyToken, 0, kTokenLength);
    }

    char* source = nullptr;
    r = producePsz(&source, sourceName, sourceNameLength);
    if (r == 3) return exitWith(kErrors, 2);
    // Absent text (4) is refused here too, as is a name whose first byte is NUL and which
    // therefore copies as an empty string.
    if (r != 0 || !*source) return exitWith(kSourceName, 3);
    if (fpListFile && std::fprintf(fpListFile, "source filename is '%s'\n", source) <= 0) fpListFile = nullptr;
    yyin = std::fopen(source, "r");
    if (!yyin) printMess(nullptr, 1810, source, nullptr);
    // Stops on a source that did not open, since 1810 counts as an error, and on errors counted
    // earlier, so the parser does not start with a null yyin.
    if (yynerrs != 0) return exitWith(kErrors, 2);

    initParse(source);
    adl::runParser();
    adl::closeScanner();
    std::fclose(yyin);
    // Set to null so that terminateAPI does not close the file a second time.
    yyin = nullptr;
    if (yynerrs != 0) return exitWith(kErrors, 2);

    // A caller's null buffer is treated as having no room.
    uint16_t written = adl::createSpace(declareBuffer ? declareLength : 0, declareBuffer,
                                        planBuffer ? planLength : 0, planBuffer);
    // The two low bits select the code: 1 means the declare buffer, 2 the plan buffer and 3
    // neither fits.
    if (written != 0) {
      static constexpr uint16_t codes[4] = {kOk, kDeclareBuffer, kPlanBuffer, kNeitherFits};
      return exitWith(codes[written & 3], 2);
    }
    // Must follow createSpace, because the sums are taken from the declare space. Without a
    // DECLARE the token keeps its zeros.
    if (firstADLDECLARE && consistencyToken) {
      int32_t sums[4] = {};
      compute_cnstkn(declareBuffer, sums);
      auto* ct = static_cast<uint8_t*>(consistencyToken);
      bytes::wr32(ct, kTokenLength);
      bytes::wr16(ct + 4, kTokenClass);
      // The sums go to offsets 6, 10, 14 and 18, so the last one ends exactly at byte 22.
      for (int i = 0; i < 4; ++i) bytes::wr32(ct + 6 + 4 * i, static_cast<uint32_t>(sums[i]));
    }
    // A list lost on the way is reported only now, after the spaces are written, and takes
    // precedence over errors counted since the parse.
    if (listRequested && !fpListFile) return exitWith(kListWrite, 3);
    if (yynerrs != 0) return exitWith(kErrors, 2);
    return exitWith(kOk, 0);
  } catch (...) {
    // Nothing may cross the entry: an unexpected failure (memory) is an error.
    return exitWith(kErrors, 2);
  }
}

}  // extern "C"
