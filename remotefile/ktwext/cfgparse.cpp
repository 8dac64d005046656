// The parser of the configuration language: a yacc-style driver over the plain
// LR tables that lalrgen builds from grammar/ktwcfg.grammar, and the actions
// that fill the control blocks of the current tree.
//
// The driver recovers as yacc parsers do: a syntax error pops to the nearest
// state that shifts "error", and no further syntax error is reported until
// three tokens have been shifted; an action that finds a required keyword
// missing raises the same recovery without a second message.
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "cfglang.h"
#include "kcfggram.h"
#include "ktwext_internal.h"

extern "C" {
// Zeroed by ktwyyparse and raised by parseError. Recovery can carry a faulty source through to
// acceptance, so a return of 0 from ktwyyparse does not mean that this count is 0; callers test
// both.
int ktwyynerrs;
}

namespace ktwext::cfg {

namespace {

constexpr uint16_t kMsgDdcError = 93;
constexpr uint16_t kMsgNoStatements = 94;
constexpr uint16_t kMsgParser = 95;
constexpr uint16_t kMsgSendLimit = 97;
constexpr uint16_t kMsgModeName = 98;
constexpr uint16_t kMsgDdcSerious = 101;
constexpr uint16_t kMsgConversion = 103;
constexpr uint16_t kMsgCcsidInvalid = 105;
constexpr uint16_t kMsgMissingKeyword = 109;
// Messages from this number up are printed with source name, line and column in front; lower ones,
// such as the storage message, are printed bare.
constexpr uint16_t kFirstLocatedMessage = 93;

constexpr uint64_t kLowestSendLimit = 256;
constexpr uint64_t kHighestSendLimit = 32767;
// The scanner lets five digits through, so 65536 to 99999 still reach ccsid() and must be caught
// before the value is cut to 16 bits.
constexpr uint64_t kHighestCcsid = 0xFFFF;

// Productions of the grammar file whose actions this file carries.
enum Production : int {
  // These values index the same productions as the kcfg tables, so a rule added or moved in the
  // grammar shifts them and this list has to follow. A production without an enumerator here falls
  // to the default case of act.
  kEmptyConfiguration = 2,
  kDefaultSendLimit = 10,
  kDefaultModeName = 11,
  kDefaultSecurity = 12,
  kSecurityProgram = 13,
  kSecuritySame = 14,
  kSecurityNone = 15,
  kNoTargetSystem = 18,
  kTargetSystem = 19,
  kTargetSystemTwoParts = 20,
  kSendLimit = 23,
  kSystemCcsid = 24,
  kModeName = 25,
  kSecurity = 26,
  kHold = 27,
  kRelease = 28,
  kMapTarget = 30,
  kNoMapTarget = 31,
  kTargetFileName = 32,
  kNoTargetFileName = 33,
  kCcsidForm = 34,
  kLayoutWithKeys = 35,
  kLayoutWithoutKeys = 36,
  kNoBaseAdl = 39,
  kBaseCcsid = 40,
  kNoBaseCcsid = 41,
  kViewCcsid = 43,
  kFirstKey = 45,
  kNextKey = 46,
  kBaseAdlFile = 47,
  kNoBaseAdlFile = 49,
  kViewAdlFile = 50,
  kNoViewAdlFile = 51,
  kViewCpsFile = 53,
};

// Has to name the same productions that act hands to missingKeyword.
constexpr int kMissingKeywordRules[] = {kNoTargetSystem, kNoMapTarget, kNoTargetFileName,
                                        kNoBaseAdl,      kNoBaseCcsid, kNoBaseAdlFile,
                                        kNoViewAdlFile};

// What the outcome of an action asks of the driver.
enum class Outcome { kContinue, kRaiseError, kStop };

// The text belongs to ParseState::buffers and is valid only until the storage of the parse is
// freed.
struct Value {
  uint64_t number = 0;
  const char* text = nullptr;
};

// The parse's own state: the target statements act on, the map being built,
// and the storage of the parse's texts.
struct ParseState {
  // Borrowed: useTarget finds or creates the entry, and reset only forgets the pointer. While it
  // is null, the actions that would fill a target do nothing.
  TSLE* target = nullptr;
  FMLE* map = nullptr;  // built by the current map statement, not yet chained
  // Tail of map->keyList, so that addKey appends in source order without walking the list.
  KEYDEF* lastKey = nullptr;
  std::vector<void*> buffers;
  // Runs before and after every parse, so a map left half built by a stopped parse is released and
  // cannot leak into the next one.
  void reset() {
    dropMap();
    target = nullptr;
    freeBuffers();
  }
  // lastKey points into the map's own key list, so it must be forgotten together with the map.
  void dropMap() {
    if (map != nullptr) freeUnchainedFmle(map);
    map = nullptr;
    lastKey = nullptr;
  }
  void freeBuffers() {
    for (void* b : buffers) std::free(b);
    buffers.clear();
  }
};

ParseState& parse() {
  static ParseState state;
  return state;
}

void noStorage() {
  parseError(KTW_MSG_SEVERE, kMsgNoStorage, "Error allocating storage. \n");
}

// Both bounds are valid values. A number the scanner saturated at kNumberCeiling fails the upper
// bound, so the cast cannot cut anything off; callers store the 0 that stands for a rejected
// value.
uint32_t sendLimit(uint64_t value) {
  if (value >= kLowestSendLimit && value <= kHighestSendLimit) return static_cast<uint32_t>(value);
  parseError(KTW_MSG_ERROR, kMsgSendLimit, "Invalid max send limit value.\n");
  return 0;
}

// The mode name into an 8-byte field (cleared first); empty when it is not 1 to
// 8 characters.
void setModeName(char* field, const char* name) {
  // Clearing comes before the check, so a rejected name also wipes an earlier one. A name that
  // uses the full length leaves no room for a NUL, so the field must be read with its length, not
  // as a C string.
  std::memset(field, 0, KTW_MODE_NAME_LENGTH);
  std::size_t n = name != nullptr ? std::strlen(name) : 0;
  if (n == 0 || n > KTW_MODE_NAME_LENGTH) {
    parseError(KTW_MSG_ERROR, kMsgModeName, "Invalid mode name value.\n");
    return;
  }
  std::memcpy(field, name, n);
}

// A CCSID checked with the conversion service; 0 is kept as it is.
uint16_t ccsid(uint64_t value) {
  if (value == 0) return 0;
  int messageClass = KTW_MSG_ERROR;
  if (value > kHighestCcsid) {
    // Beyond 16 bits: what the service says of such a number, without handing
    // it a cut-down one.
    KTWMsg(&ktwMsg, kMsgCcsidInvalid, KTW_MSG_ERROR, "CCSID %lu is not valid.\n",
           static_cast<unsigned long>(value));
  } else {
    // The service's non-zero return code serves as the class of the message printed below.
    KtwEncodingScheme scheme{};
    uint16_t rc = InvokeCDRGESE(static_cast<uint16_t>(value), &scheme, &ktwMsg);
    if (rc == 0) return static_cast<uint16_t>(value);
    messageClass = rc;
  }
  parseError(messageClass, kMsgConversion, "Error encounted by character conversion routine.\n");
  return 0;
}

// Message 109 is printed here, and kRaiseError then starts the driver's recovery without a second
// message. With the target cleared, later actions of the broken statement find null and change
// nothing.
Outcome missingKeyword(bool clearsTarget) {
  parseError(KTW_MSG_ERROR, kMsgMissingKeyword, "A required keyword is missing.\n");
  if (clearsTarget) parse().target = nullptr;
  return Outcome::kRaiseError;
}

// A name into the map's pool; false (after message 10) when no storage is left.
bool keep(char** field, const char* text) {
  ParseState& st = parse();
  // Without a map the name is dropped and counts as success: an earlier error in the statement has
  // already been reported, and parsing goes on.
  if (st.map == nullptr || text == nullptr) return true;
  *field = newPoolString(&st.map->poolId, text, std::strlen(text));
  if (*field != nullptr) return true;
  noStorage();
  return false;
}

Outcome useTarget(const char* name) {
  ParseState& st = parse();
  // Looking up first makes a second statement for the same system work on the existing entry
  // instead of adding a duplicate.
  st.target = FindTSLE(name);
  if (st.target == nullptr) st.target = CreateTSLE(name);
  if (st.target != nullptr) return Outcome::kContinue;
  noStorage();
  return Outcome::kStop;
}

// The first key becomes the head of the map's list and later ones are linked behind lastKey.
// Without a map the key is ignored.
Outcome addKey(const char* name) {
  ParseState& st = parse();
  if (st.map == nullptr) return Outcome::kContinue;
  KEYDEF* key = CreateKeyListElem(name, &st.map->poolId);
  if (key == nullptr) {
    noStorage();
    return Outcome::kStop;
  }
  (st.lastKey != nullptr ? st.lastKey->next : st.map->keyList) = key;
  st.lastKey = key;
  return Outcome::kContinue;
}

// Chains the finished map under the target; a failure is reported and stops.
bool chainMap() {
  ParseState& st = parse();
  FMLE* map = st.map;
  // The state lets go of the map before AddFMLE runs. From here either the tree or the failure
  // path below owns it, and a later reset cannot free it again.
  st.map = nullptr;
  st.lastKey = nullptr;
  if (AddFMLE(st.target, map) == 0) return true;
  freeUnchainedFmle(map);
  parseError(KTW_MSG_ERROR, sKTWErrorMessage, nullptr);
  return false;
}

Outcome finishCcsidForm() {
  ParseState& st = parse();
  // After a missing keyword there may be no target or no map; there is then nothing to chain, and
  // the parse continues.
  if (st.map == nullptr || st.target == nullptr) return Outcome::kContinue;
  double factor = 0.0;
  // A failed calculation is reported but does not drop the map: it is chained with a factor of
  // 0.0.
  if (uint16_t rc = CalcXlateFactor(st.map->viewCcsid, st.map->baseCcsid, &factor, &ktwMsg)) {
    parseError(rc, kMsgConversion, "Error encounted by character conversion routine.\n");
    factor = 0.0;
  }
  st.map->xlateFactor = factor;
  return chainMap() ? Outcome::kContinue : Outcome::kStop;
}

Outcome finishLayoutForm() {
  ParseState& st = parse();
  // Kept in a local because chainMap clears st.map, while InvokeDDC and DelFMLE still need the
  // pointer afterwards.
  FMLE* map = st.map;
  if (map == nullptr || st.target == nullptr) return Outcome::kContinue;
  // A view CPS file named in the source wins. Otherwise the name is derived from the view ADL
  // file, ending in .key.cps when the map has keys and in .cps when it has none.
  if (map->viewPlanSpaceFile == nullptr) {
    char* name = ReplaceSuffix(map->viewAdlFile, ".adl", map->keyList != nullptr ? ".key.cps" : ".cps");
    bool kept = name != nullptr && keep(&map->viewPlanSpaceFile, name);
    std::free(name);
    if (!kept) {
      // keep reports its own failure, so only a null name still needs the storage message.
      if (name == nullptr) noStorage();
      return Outcome::kStop;
    }
  }
  if (!chainMap()) return Outcome::kStop;
  uint16_t rc = InvokeDDC(map);
  if (rc == 0) return Outcome::kContinue;
  // These two codes cost only this map: it is already chained, so it is taken out of the tree with
  // DelFMLE, and the parse goes on. Any other non-zero code ends the parse.
  if (rc == 1 || rc == 3) {
    parseError(KTW_MSG_WARNING, kMsgDdcError, "Error from DD&C.  Conversion space not created.\n");
    DelFMLE(map, st.target, nullptr);
    return Outcome::kContinue;
  }
  parseError(KTW_MSG_ERROR, kMsgDdcSerious, "Serious error from DD&C.  Processing stopped.\n");
  return Outcome::kStop;
}

// The action of production p over the right side's values; *result becomes
// the left side's value.
Outcome act(int p, const Value* v, Value* result) {
  ParseState& st = parse();
  TSLE* t = st.target;
  switch (p) {
    case kEmptyConfiguration:
      parseError(KTW_MSG_ERROR, kMsgNoStatements, "Warning: input file contains no statements.\n");
      break;
    case kDefaultSendLimit:
      // v[0] is the first symbol of the right side, so in a clause such as MAX_SEND_LIMIT(4096)
      // the keyword is v[0], the parenthesis v[1] and the number v[2].
      pSACB->defaultMaxSendLimit = sendLimit(v[2].number);
      break;
    case kDefaultModeName:
      setModeName(pSACB->defaultModeName, v[2].text);
      break;
    case kDefaultSecurity:
      pSACB->defaultSecurity = static_cast<uint8_t>(v[2].number);
      break;
    case kSecurityProgram:
      // This number travels up as the value of the reduced symbol and arrives as v[2].number in
      // kDefaultSecurity or kSecurity.
      result->number = KTW_SECURITY_PROGRAM;
      break;
    case kSecuritySame:
      result->number = KTW_SECURITY_SAME;
      break;
    case kSecurityNone:
      result->number = KTW_SECURITY_NONE;
      break;
    case kTargetSystem:
      return useTarget(v[2].text);
    case kTargetSystemTwoParts: {
      // For NET.LU0, v[2] is NET, v[3] the dot and v[4] LU0, which are joined again to one name
      // for the lookup.
      std::string name = std::string(v[2].text) + "." + v[4].text;
      return useTarget(name.c_str());
    }
    case kSendLimit:
      if (t != nullptr) t->maxSendLimit = sendLimit(v[2].number);
      break;
    case kSystemCcsid:
      if (t != nullptr) t->systemCcsid = ccsid(v[2].number);
      break;
    case kModeName:
      if (t != nullptr) setModeName(t->modeName, v[2].text);
      break;
    case kSecurity:
      if (t != nullptr) t->security = static_cast<uint8_t>(v[2].number);
      break;
    case kHold:
    case kRelease:
      if (t != nullptr) t->conversationHold = p == kHold ? 1 : 0;
      break;
    case kMapTarget:
      // A statement broken off by a syntax error can leave its map behind; it is released before a
      // new one starts. Without a target no new map is made, and the remaining actions of the
      // statement skip their work.
      st.dropMap();
      if (t == nullptr) break;
      st.map = CreateFMLE();
      if (st.map == nullptr) {
        noStorage();
        return Outcome::kStop;
      }
      break;
    case kNoTargetSystem:
    case kNoMapTarget:
      return missingKeyword(true);
    case kNoTargetFileName:
    case kNoBaseAdl:
    case kNoBaseCcsid:
    case kNoBaseAdlFile:
    case kNoViewAdlFile:
      return missingKeyword(false);
    case kTargetFileName:
      if (st.map != nullptr && !keep(&st.map->targetFileName, v[2].text)) return Outcome::kStop;
      break;
    case kBaseCcsid:
    case kViewCcsid: {
      // Checked before the test for a map, so an invalid CCSID is reported even when there is
      // nowhere to store it.
      uint16_t value = ccsid(v[2].number);
      if (st.map != nullptr) (p == kBaseCcsid ? st.map->baseCcsid : st.map->viewCcsid) = value;
      break;
    }
    case kFirstKey:
      return addKey(v[0].text);
    case kNextKey:
      return addKey(v[2].text);
    case kBaseAdlFile:
    case kViewAdlFile:
    case kViewCpsFile:
      if (st.map != nullptr) {
        char** field = p == kBaseAdlFile  ? &st.map->baseAdlFile
                       : p == kViewAdlFile ? &st.map->viewAdlFile
                                           : &st.map->viewPlanSpaceFile;
        if (!keep(field, v[2].text)) return Outcome::kStop;
      }
      break;
    case kCcsidForm:
      return finishCcsidForm();
    case kLayoutWithKeys:
    case kLayoutWithoutKeys:
      return finishLayoutForm();
    // The result keeps the value runParser gave it beforehand, that of the first right-side
    // symbol.
    default:
      break;
  }
  return Outcome::kContinue;
}

// A syntax error's message: 95 with the location, then the parser's own text.
void syntaxMessage(const char* text) {
  if (parserHooks().syntaxError != nullptr) {
    parserHooks().syntaxError(text);
    return;
  }
  parseError(KTW_MSG_ERROR, kMsgParser, "Parser error:  ");
  std::fprintf(std::getenv("KTWTEST") != nullptr ? stdout : stderr, "%s\n", text);
  std::fflush(nullptr);
}

// The next token; -1 when its text could not be kept.
int nextToken(Value* value) {
  if (parserHooks().next != nullptr) return parserHooks().next();
  TokenValue scanned;
  int token = scanToken(&scanned);
  value->number = scanned.number;
  // An empty quoted file name has no characters but still gets a string, so actions see an empty
  // text and not a null one.
  if (!scanned.text.empty() || token == kFileNameValue) {
    value->text = mkString(scanned.text.data(), scanned.text.size());
    if (value->text == nullptr) return -1;
  }
  return token;
}

struct Stack {
  int state[kStackStates];
  Value value[kStackStates];
};

}  // namespace

// Keywords and value tokens 257 to 286 become terminals 1 to 30, so kNumber (267) is 11; the
// punctuation follows as 31 to 35. The numbers must agree with the columns of the kcfg tables.
int terminalOf(int token) {
  switch (token) {
    case kEndOfInput:
      return kcfg_eof;
    case '(':
      return 31;
    case ')':
      return 32;
    case ';':
      return 33;
    case ',':
      return 34;
    case '.':
      return 35;
    default:
      break;
  }
  if (token >= kFirstKeywordToken && token <= kLastKeywordToken) return token - 256;
  // Everything else, such as '*' or kNulCharacter, shares this one terminal.
  return 36;
}

bool reportsMissingKeyword(int production) {
  for (int p : kMissingKeywordRules)
    if (p == production) return true;
  return false;
}

ParserHooks& parserHooks() {
  static ParserHooks hooks;
  return hooks;
}

int runParser() {
  auto st = std::make_unique<Stack>();
  int top = 0;
  st->state[0] = 0;
  st->value[0] = Value{};
  int lookahead = -1;  // terminal, -1 when none is read
  Value lookValue;
  // Number of shifts still needed before a syntax error is reported again; 3 means that nothing
  // has been shifted since the last recovery.
  int errflag = 0;
  const ParserHooks& hooks = parserHooks();
  auto push = [&](int state, const Value& value) {
    // State 0 takes one of the 150 entries, so at most 149 symbols fit above it; the push at top
    // 149 is refused.
    if (top + 1 >= kStackStates) return false;
    st->state[++top] = state;
    st->value[top] = value;
    return true;
  };
  auto overflow = [&] {
    syntaxMessage("yacc stack overflow");
    return 1;
  };
  for (;;) {
    int s = st->state[top];
    int action;
    // A state with a default reduction acts without reading a token. Messages from its action then
    // carry the place just behind the last token read, not behind one further on.
    if (kcfg_default[s] != 0) {
      action = -kcfg_default[s];
    } else {
      if (lookahead < 0) {
        lookValue = Value{};
        int token = nextToken(&lookValue);
        if (token < 0) return 1;
        lookahead = terminalOf(token);
      }
      // Terminals count from 1 and columns from 0. A positive entry n shifts to state n - 1, a
      // negative one reduces by production -n, and 0 is a syntax error.
      action = kcfg_action[s][lookahead - 1];
    }
    // Must come before the sign tests, which would take the accept code for an ordinary entry.
    if (action == kcfg_accept) return 0;
    bool raise = false;
    if (action > 0) {
      if (!push(action - 1, lookValue)) return overflow();
      lookahead = -1;
      if (errflag > 0) --errflag;
      continue;
    }
    if (action < 0) {
      int p = -action;
      int length = kcfg_length[p];
      // As in yacc, the left side starts with the value of the first right-side symbol; an empty
      // right side starts with a cleared value.
      Value result = length > 0 ? st->value[top - length + 1] : Value{};
      Outcome outcome = Outcome::kContinue;
      if (hooks.reduced != nullptr && hooks.reduced(p)) outcome = Outcome::kRaiseError;
      if (!hooks.skipActions && outcome == Outcome::kContinue)
        outcome = act(p, &st->value[top - length + 1], &result);
      if (outcome == Outcome::kStop) return 1;
      if (outcome == Outcome::kContinue) {
        // The right side is popped first, because the goto depends on the state uncovered beneath
        // it. For kRaiseError the right side stays on the stack and recovery pops what it has to.
        top -= length;
        int g = kcfg_goto[st->state[top]][kcfg_lhs[p] - kcfg_first_nonterminal];
        if (g < 0) return 1;
        if (!push(g, result)) return overflow();
        continue;
      }
      // The action raised a syntax error: recovery without a message.
      raise = true;
    }
    if (!raise && errflag == 0) syntaxMessage("syntax error");
    // Below 3, the stack is unwound to a state that shifts "error", and the lookahead is kept to
    // be tried again there. At 3 that has just been done without progress, so the token itself is
    // thrown away.
    if (errflag < 3) {
      errflag = 3;
      for (;;) {
        int shift = kcfg_action[st->state[top]][kcfg_error - 1];
        if (shift > 0) {
          if (!push(shift - 1, Value{})) return overflow();
          break;
        }
        // Not even the start state shifts "error", so no recovery is possible.
        if (top == 0) return 1;
        --top;
      }
    } else {
      // The end of input cannot be skipped; without this exit the loop would read it again and
      // again.
      if (lookahead == kcfg_eof) return 1;
      lookahead = -1;
    }
  }
}

void* mkBuffer(std::size_t size) {
  // At least one byte is requested, so a null result can only mean that storage ran out. The zero
  // fill also gives mkString its terminating NUL.
  void* block = std::calloc(size != 0 ? size : 1, 1);
  if (block == nullptr) {
    noStorage();
    return nullptr;
  }
  parse().buffers.push_back(block);
  return block;
}

char* mkString(const char* text, std::size_t length) {
  auto* s = static_cast<char*>(mkBuffer(length + 1));
  if (s != nullptr && length > 0) std::memcpy(s, text, length);
  return s;
}

void freeParseStorage() { parse().freeBuffers(); }

void parseError(int messageClass, uint16_t number, const char* text) {
  // A diagnostic recorded by a called routine replaces the caller's text. The flag is cleared so
  // that it is printed once, and it counts as an error whatever its class.
  if (sProblemErrorMessage != 0) {
    KTWDisplayDiagnostics(&ktwMsg);
    sProblemErrorMessage = 0;
    ++ktwyynerrs;
    return;
  }
  if (number >= kFirstLocatedMessage && text != nullptr) {
    // The text becomes part of the format, so located messages must contain no percent sign of
    // their own. A result looks like bench.cfg(3:14) : Invalid mode name value.
    std::string format = std::string("%s(%d:%d) : ") + text;
    KTWMsg(&ktwMsg, number, messageClass, format.c_str(), sourceName(), sourceLine(), sourceColumn());
  } else if (text != nullptr) {
    // Passed as an argument, because an unlocated text can contain a file name with percent signs.
    KTWMsg(&ktwMsg, number, messageClass, "%s", text);
  } else {
    KTWMsg(&ktwMsg, number, messageClass, nullptr);
  }
  if (messageClass >= KTW_MSG_INFO2) ++ktwyynerrs;
}

}  // namespace ktwext::cfg

// Expects the tree in pSACB, the stream in ktwyyin and a preceding ktwInitParse, since the scanner
// is not reset here. Returns 0 when the input was accepted and 1 when the parse gave up.
extern "C" int ktwyyparse(void) {
  using namespace ktwext::cfg;
  ktwyynerrs = 0;
  parse().reset();
  if (pSACB == nullptr) {
    noStorage();
    return 1;
  }
  int result = runParser();
  parse().reset();
  return result;
}
