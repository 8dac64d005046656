// The process-logic step of the import (VALPELGK): statement texts of the
// oldest levels get their lines prepared, texts of any level below the current
// one are parsed in the older syntax and rewritten in the current one, and the
// current parser then builds the trees the part keeps. A process also gets the
// list of programs its logic references.
#include <cstring>
#include <vector>

#include "check_support.h"
#include "lib_list.h"
#include "part_checks.h"
#include "stmt_format.h"
#include "text_block.h"

namespace {

using namespace esf;

constexpr uint16_t kLongestLine = 2000;
constexpr uint8_t kParseKindChecked = 0;
constexpr char kCurrentLevel[3] = {'4', '4', '0'};
constexpr uint32_t kTextErrors = 8;

bool preparedLevel(const char* level) {
  return std::memcmp(level, "322", 3) == 0 || std::memcmp(level, "330", 3) == 0;
}

// The parser's line map of a text, made from the record spans its text block
// kept (valid for the call).
std::vector<LineMapEntry> lineMap(uint32_t spansLink) {
  std::vector<LineMapEntry> map;
  for (auto* s = static_cast<const TextLineSpan*>(partmem::fromLink(spansLink)); s != nullptr; s = s->next.get())
    map.push_back(LineMapEntry{s->record, s->count, nullptr});
  for (size_t i = 0; i + 1 < map.size(); ++i) map[i].next = &map[i + 1];
  return map;
}

struct Text {
  char** text;
  uint32_t* length;
  uint32_t* size;
};

class Step {
 public:
  Step(ProcedureContext* env, uint8_t callerKind) : env_(env), state_(contextState(env)), callerKind_(callerKind) {}

  uint32_t run(Text first, Text second, void** programs, void** statements, CommentCell** comments,
               ArenaBlock** arena, uint8_t* withValue, uint8_t* withoutValue) {
    if (*first.text == nullptr && *second.text == nullptr) return 0;
    uint32_t rc = 0;
    if (preparedLevel(state_->level)) {
      if (*first.text != nullptr) rc = prepare(first, state_->textLineWords[0], state_->textLineWords[2]);
      if (rc == 0 && *second.text != nullptr) rc = prepare(second, state_->textLineWords[1], state_->textLineWords[3]);
      if (rc != 0) return rc;
    }
    if (std::memcmp(state_->level, kCurrentLevel, 3) < 0) {
      rc = older(first, second);
      if (rc != 0) return rc;
    }
    ParseTextsMode1 descriptor = texts(*first.text, *second.text);
    ParseResult result{};
    uint8_t notSign = 0;
    ArenaBlock* messageArena = nullptr;
    MessageRecord* messages = nullptr;
    *arena = nullptr;
    QYWPLMS(1, &descriptor, kParseKindChecked, state_->textLineWords[2], kLongestLine, callerKind_, 0,
            env_->nationalChars, &notSign, statements, comments, arena, &messageArena, &messages, &result, &rc);
    *withValue = descriptor.returnWithValue;
    *withoutValue = descriptor.returnWithoutValue;
    if (rc == 0 && state_->partKind == kEsfMemberKindProcess) {
      LibListAnchor anchor{*statements, nullptr, 0};
      if (CmnBuildLibList(&anchor) != 0) {
        setMessageArea(env_, kEsfNoMemory);
        return kCheckStop;
      }
      *programs = anchor.head;
    }
    if (rc >= kCheckStop) setMessageArea(env_, result.number);
    return rc;
  }

 private:
  ParseTextsMode1 texts(char* first, char* second) {
    maps_[0] = lineMap(state_->textLineWords[0]);
    maps_[1] = lineMap(state_->textLineWords[1]);
    ParseTextsMode1 d;
    d.first = first;
    d.second = second;
    d.lineMap1 = maps_[0].empty() ? nullptr : maps_[0].data();
    d.lineMap2 = maps_[1].empty() ? nullptr : maps_[1].data();
    d.secondFirstLine = state_->textLineWords[3];
    d.context = env_;
    return d;
  }

  uint32_t prepare(Text t, uint32_t& spans, uint32_t firstLine) {
    char* old = *t.text;
    const uint32_t oldLength = *t.length;
    uint32_t code = 0;
    QYWINT8C(t.text, t.length, 1, &spans, firstLine, env_, &code);
    if (code != 0) {
      setMessageArea(env_, kEsfNoMemory);
      return kCheckStop;
    }
    if (*t.text != old) env_->lastResult = ValFreeExBlobContents(old);
    *t.size = 2 * oldLength;
    return 0;
  }

  // The older parse and its migration: the texts become the migrated ones.
  uint32_t older(Text first, Text second) {
    ParseTextsMode1 descriptor = texts(*first.text, *second.text);
    ParseResult result{};
    uint8_t notSign = 0;
    void* trees = nullptr;
    CommentCell* comments = nullptr;
    ArenaBlock* arena = nullptr;
    ArenaBlock* messageArena = nullptr;
    MessageRecord* messages = nullptr;
    uint32_t rc = 0;
    QYWSMMS(1, &descriptor, kParseKindChecked, state_->textLineWords[2], kLongestLine, callerKind_, 1,
            env_->nationalChars, &notSign, &trees, &comments, &arena, &messageArena, &messages, &result, &rc);
    if (rc >= kCheckStop) setMessageArea(env_, result.number);
    if (rc < kTextErrors) {
      MigrateRequest request{trees, comments, nullptr, 0, nullptr, 0, state_->textLineWords[2],
                             state_->textLineWords[3]};
      rc = CmnMigrateStatements(&request);
      if (rc == 0) {
        replace(first, request.text1, request.size1);
        replace(second, request.text2, request.size2);
      } else {
        CmnFree(request.text1);
        CmnFree(request.text2);
      }
    }
    // The older trees serve only the migration.
    KmxFreeMem(&arena);
    return rc;
  }

  void replace(Text t, char* text, uint32_t size) {
    if (*t.text != nullptr) env_->lastResult = ValFreeExBlobContents(*t.text);
    *t.text = text;
    *t.length = text != nullptr ? size : 0;
    *t.size = text != nullptr ? size : 0;
  }

  ProcedureContext* env_;
  ImportState* state_;
  uint8_t callerKind_;
  std::vector<LineMapEntry> maps_[2];
};

}  // namespace

uint32_t EsfLogicStepService(ProcedureContext* env, uint8_t mode, EsfLogicTexts* t) {
  CommentCell* comments = nullptr;
  ArenaBlock* arena = nullptr;
  const uint32_t rc = VALPELGK(env, &mode, &t->first, &t->firstLength, &t->firstPrepared, &t->second,
                               &t->secondLength, &t->secondPrepared, &t->programs, &t->trees, &comments, &arena,
                               &t->flags[0], &t->flags[1]);
  t->arena = arena;
  t->resultWord = 0;  // comments are not kept by this parse
  return rc;
}

extern "C" uint32_t VALPELGK(ProcedureContext* env, const uint8_t* callerKind, char** first, uint32_t* firstLength,
                             uint32_t* firstSize, char** second, uint32_t* secondLength, uint32_t* secondSize,
                             void** programs, void** statements, CommentCell** comments, ArenaBlock** arena,
                             uint8_t* withValue, uint8_t* withoutValue) {
  if (env == nullptr || contextState(env) == nullptr || first == nullptr || firstLength == nullptr ||
      firstSize == nullptr || second == nullptr || secondLength == nullptr || secondSize == nullptr ||
      programs == nullptr || statements == nullptr || comments == nullptr || arena == nullptr ||
      withValue == nullptr || withoutValue == nullptr)
    return kCheckStop;
  *firstSize = 0;
  *secondSize = 0;
  *programs = nullptr;
  *statements = nullptr;
  *comments = nullptr;
  *arena = nullptr;
  try {
    return Step(env, callerKind != nullptr ? *callerKind : 0)
        .run({first, firstLength, firstSize}, {second, secondLength, secondSize}, programs, statements, comments,
             arena, withValue, withoutValue);
  } catch (...) {
    setMessageArea(env, kEsfNoMemory);
    return kCheckStop;
  }
}
