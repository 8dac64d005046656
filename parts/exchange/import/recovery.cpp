// The syntax error report and recovery of the exchange import: reports the
// error by the parse state's syntax message number, skips to the next tag and
// answers where the driver resumes: at the start state for a tag that opens an
// entity (the entity in progress is abandoned), else at the last tag's state.
#include <algorithm>
#include <cstring>

#include "esf_internal.h"

namespace {

constexpr uint16_t kAtTag = 1286, kEndTagMissing = 1287, kAfterTag = 1288, kValueExpected = 1295,
                   kUnknownToken = 1296, kNameExpected = 1309;
constexpr uint8_t kClassOther = 0, kClassSpecial = 3;
constexpr uint32_t kStopCodes = 12;  // from this stop word on the run's code is the stop word

struct EntityTag {
  char tag[8];
  uint32_t memberType;
};
// The tags that open a member, with the member type the recovery reports.
constexpr EntityTag kEntityTags[] = {
    {{':', 'M', 'A', 'P', ' ', ' ', ' ', ' '}, 0x10000000}, {{':', 'M', 'A', 'P', 'G', ' ', ' ', ' '}, 0x20000000},
    {{':', 'I', 'T', 'E', 'M', ' ', ' ', ' '}, 0x40000000}, {{':', 'R', 'E', 'C', 'O', 'R', 'D', ' '}, 0x2000000},
    {{':', 'A', 'P', 'P', 'L', ' ', ' ', ' '}, 0x80000000}, {{':', 'G', 'U', 'I', 'A', 'P', 'P', ' '}, 0x400000},
    {{':', 'O', 'P', 'T', 'I', 'O', 'N', 'S'}, 0x200000},   {{':', 'L', 'I', 'N', 'K', 'A', 'G', 'E'}, 0x100000},
    {{':', 'R', 'S', 'R', 'C', 'S', ' ', ' '}, 0x80000},    {{':', 'B', 'N', 'D', 'C', 'T', 'R', 'L'}, 0x40000},
    {{':', 'L', 'N', 'K', 'E', 'D', 'I', 'T'}, 0x20000},    {{':', 'P', 'R', 'O', 'C', 'E', 'S', 'S'}, 0x8000000},
    {{':', 'G', 'R', 'O', 'U', 'P', ' ', ' '}, 0x1000000},  {{':', 'T', 'B', 'L', 'E', ' ', ' ', ' '}, 0x800000},
    {{':', 'P', 'S', 'B', ' ', ' ', ' ', ' '}, 0x4000000},
};

// The entity tag whose 8 characters the text begins with (blank-padded).
const EntityTag* entityTag(const char* text) {
  for (const EntityTag& e : kEntityTags)
    if (std::memcmp(text, e.tag, sizeof e.tag) == 0) return &e;
  return nullptr;
}

bool tagLike(const EsfToken& t) { return t.length > 1 && t.text[0] == ':'; }
bool isTag(const EsfToken& t) { return tagLike(t) && t.number != kEsfTokString; }

class Recovery {
 public:
  Recovery(ProcedureContext* env, ValStream* file, EsfToken* token)
      : env_(env), file_(file), token_(token), work_(esfParseState(env)) {}
  uint32_t run(uint16_t* state, uint16_t* depth);

 private:
  bool entityOpen() const { return work_->partTag[0] != '?'; }
  void readToken() { env_->lastResult = QYWPEFSN(env_, file_, token_); }
  void issue(uint16_t number, const char* text1 = nullptr, uint16_t length1 = 0, const char* text2 = nullptr,
             uint16_t length2 = 0) {
    uint32_t line = 0;
    const char* record = EsfLocateMessage(env_, token_->line, &line);
    MessageInsert inserts[2] = {{nullptr, text1, length1, 'C', 0}, {nullptr, text2, length2, 'C', 0}};
    const uint16_t count = text2 != nullptr ? 2 : text1 != nullptr ? 1 : 0;
    if (count == 2) inserts[0].next = &inserts[1];
    esf::issue(env_, record, line, number, 0, count > 0 ? inserts : nullptr, count);
  }
  void report();
  void listNotStored();

  ProcedureContext* env_;
  ValStream* file_;
  EsfToken* token_;
  ImportWork* work_;
};

void Recovery::report() {
  const uint16_t n = work_->syntaxMessage;
  if (n == kValueExpected || n == kNameExpected) {
    issue(n, work_->keyword, sizeof work_->keyword);
  } else if (n == kAfterTag) {
    issue(n, token_->text, 8, work_->currentTag, sizeof work_->currentTag);
  } else if (n == kAtTag) {
    issue(n, token_->text, 9, work_->partTag, sizeof work_->partTag);
    listNotStored();
  } else if (n == kUnknownToken && (work_->readFlags & kEsfInputReported)) {
    // The record already carries an error message.
  } else {
    issue(n);
    if (n == kUnknownToken) work_->readFlags |= kEsfInputReported;
  }
}

// Records the member in progress (or the text in error outside any member) as
// not stored, like every member that ends unstored, so that a run that drops a
// part never ends with the code of a run that only warned. A member the next
// entity tag interrupts ends here: the clean-up that follows blanks the names
// its entry takes.
void Recovery::listNotStored() {
  const EntityTag* open = entityOpen() ? entityTag(work_->partTag) : nullptr;
  QYWPEFVI(env_, open != nullptr ? open->memberType : 0, '0');
  if (work_->highestSeverity < kStopCodes) contextState(env_)->flags &= static_cast<uint8_t>(~kEsfEveryMemberStored);
}

uint32_t Recovery::run(uint16_t* state, uint16_t* depth) {
  const uint32_t nestingDepth = work_->nestingDepth;
  uint32_t result = 0;

  uint16_t& n = work_->syntaxMessage;
  const auto c = static_cast<unsigned char>(token_->text[0]);
  const uint8_t k = work_->classes != nullptr ? work_->classes[c] : kClassSpecial;
  if (tagLike(*token_) && n != kValueExpected) n = kAtTag;
  else if (n != kValueExpected && n != kNameExpected && (k == kClassOther || k == kClassSpecial)) n = kUnknownToken;

  const bool entitySeen = n == kAtTag && entityOpen() && entityTag(token_->text) != nullptr;
  if (!entitySeen) report();
  work_->flags |= kEsfParseKeywords;

  if (isTag(*token_) && !(work_->readFlags & kEsfInputEnd) && !entitySeen) {
    if (work_->nestingDepth < kEsfNestCapacity) {
      ++work_->nestingDepth;
      esfNestingStack(env_)[work_->nestingDepth - 1] = *token_;
    }
    std::memcpy(work_->currentTag, token_->text, sizeof work_->currentTag);
    readToken();
  }
  while (!isTag(*token_) && !(work_->readFlags & kEsfInputEnd) && work_->highestSeverity != kEsfStop) readToken();

  if (work_->readFlags & kEsfInputEnd) {
    work_->highestSeverity = kEsfStop;
    esf::setMessageArea(env_, kEsfEndOfInput);
    result = kEsfEndOfInput;
  } else if (entityTag(token_->text) != nullptr) {
    if (entityOpen()) {
      char endTag[9] = {':', 'E'};
      std::memcpy(endTag + 2, work_->partTag + 1, 7);
      MessageInsert insert{nullptr, endTag, sizeof endTag, 'C', 0};
      esf::issue(env_, nullptr, 0, kEndTagMissing, 0, &insert, 1);
      listNotStored();
    }
    env_->lastResult = QYWPEFCL(env_);
  } else {
    *state = work_->resumeState;
    *depth = work_->resumeDepth;
  }
  work_->nestingDepth = nestingDepth;
  return result;
}

}  // namespace

extern "C" uint32_t QYWPEFER(ProcedureContext* env, ValStream* file, EsfToken* token, uint16_t* state,
                             uint16_t* depth) {
  if (env == nullptr || esfParseState(env) == nullptr || token == nullptr) return 0;
  return Recovery(env, file, token).run(state, depth);
}
