// The end of a member: its message group's header line, the release of its
// memory and the reset of the per-member fields; and the member result list.
#include <cstring>

#include "esf_internal.h"

namespace {

constexpr size_t kHeaderLineBytes = 80;
constexpr size_t kMemberNameBytes = 32;
constexpr size_t kMapNameBytes = 18;
constexpr char kGroupTag[] = ":GROUP  ";  // the part tag as the member's opening keeps it
constexpr uint16_t kEntrySlot = (sizeof(EsfMemberListEntry) + 3) & ~3u;  // entries are 4-byte aligned

void blank(char* field, size_t n) { std::memset(field, ' ', n); }

// Copies a name up to its first blank or zero byte; "????????" when empty.
size_t putName(char* line, size_t at, const char* name, size_t width) {
  size_t n = 0;
  while (n < width && name[n] != ' ' && name[n] != 0) ++n;
  if (n == 0) {
    std::memcpy(line + at, "????????", 8);
    return at + 8;
  }
  std::memcpy(line + at, name, n);
  return at + n;
}

void headerLine(ProcedureContext* env, ImportWork* work) {
  char line[kHeaderLineBytes + 1];
  blank(line, kHeaderLineBytes);
  line[kHeaderLineBytes] = 0;
  size_t tagLength = sizeof work->partTag;
  while (tagLength > 0 && (work->partTag[tagLength - 1] == ' ' || work->partTag[tagLength - 1] == 0)) --tagLength;
  std::memcpy(line, work->partTag, tagLength);
  size_t at = tagLength + 1;
  const bool mapTag = std::memcmp(work->partTag, ":MAP", 4) == 0;
  const char* label = mapTag ? "GRPNAME = " : "NAME = ";
  std::memcpy(line + at, label, std::strlen(label));
  at += std::strlen(label);
  at = putName(line, at, env->status->partName, kMemberNameBytes);
  ++at;
  const bool exactMap = tagLength == 4 && mapTag;
  if (exactMap) {
    std::memcpy(line + at, "MAPNAME = ", 10);
    at += 10;
    putName(line, at, env->status->mapName, kMapNameBytes);
  }
  uint32_t rc = QYWUTY4M(env, nullptr, line, nullptr, "1");
  env->lastResult = rc;
  if (rc == kEsfStop) work->highestSeverity = kEsfStop;
}

// Texts that grow while they are read live outside the member memory (they come
// from CmnMalloc, as blob contents do) and must be released one by one before the
// member memory goes.
void releaseText(ProcedureContext* env, Link32<char>& text) {
  if (!text) return;
  env->lastResult = ValFreeExBlobContents(text.get());
  text.set(nullptr);
}

// The records that carry a model-information node's texts, by node kind.
enum : uint16_t { kNodeRecordUi = 0, kNodeItemUi = 1, kNodeProperties = 2, kNodeModelInfo = 6, kNodeInitial = 7 };

template <typename Visit>
void eachNode(ModelInfoNode* node, uint16_t kind, Visit visit) {
  for (; node != nullptr; node = node->next.get())
    if (node->kind == kind && node->data) visit(node->data.get());
}

void releaseProperties(ProcedureContext* env, UIProperties* p) {
  if (p == nullptr) return;
  releaseText(env, p->fieldHelp);
  releaseText(env, p->label);
}

// The referenced-program list of a process: entries chained by their first word.
void releaseProgramList(Link32<FunExtra>& list) {
  FunExtra* entry = list.get();
  while (entry != nullptr) {
    FunExtra* next = entry->next.get();
    CmnFree(entry);
    entry = next;
  }
  list.set(nullptr);
}

// Texts gathered into user-interface records that the member in progress has
// not linked yet (it ended before their block closed). Linked ones were
// released with the member and are null by now.
void releasePendingTexts(ProcedureContext* env, ImportWork* work) {
  if (auto* ui = static_cast<RecordUIData*>(work->recordPointers[4])) {
    releaseText(env, ui->recordHelp);
    releaseText(env, ui->title);
  }
  releaseProperties(env, static_cast<UIProperties*>(work->recordPointers[6]));
  if (auto* initial = static_cast<UIInitial*>(work->recordPointers[14])) releaseText(env, initial->text);
}

void releaseMemberTexts(ProcedureContext* env, ImportState* state) {
  void* root = state->memberRecords[0];
  if (root == nullptr) return;
  // In a map group the member records are the areas' device levels, not a part head.
  if (state->memberCounters[0][0] == '3') return;
  // A raw member's root is its gathered body; a script the writer did not take goes.
  if (state->memberFlags3 & kEsfRawMemberRoot) {
    auto* gathered = static_cast<EsfGatheredText*>(root);
    if ((env->flags & kEsfRunScriptBody) && gathered->text != nullptr) {
      CmnFree(gathered->text);
      gathered->text = nullptr;
    }
    return;
  }
  // Every part head starts with two reserved words and its model-information chain.
  auto* nodes = reinterpret_cast<Link32<ModelInfoNode>*>(static_cast<char*>(root) + 8);
  eachNode(nodes->get(), kNodeModelInfo,
           [&](char* data) { releaseText(env, reinterpret_cast<ModelInfoRecord*>(data)->traceBag); });
  switch (state->partKind) {
    case kEsfMemberKindItem:
      eachNode(nodes->get(), kNodeProperties,
               [&](char* data) { releaseProperties(env, reinterpret_cast<UIProperties*>(data)); });
      break;
    case kEsfMemberKindRecord: {
      auto* rcd = static_cast<ExpandedRcd*>(root);
      releaseText(env, rcd->prolog);
      releaseText(env, rcd->join);
      eachNode(nodes->get(), kNodeRecordUi, [&](char* data) {
        auto* ui = reinterpret_cast<RecordUIData*>(data);
        releaseText(env, ui->recordHelp);
        releaseText(env, ui->title);
      });
      for (RecordItem* item = rcd->items.get(); item != nullptr; item = item->next.get())
        eachNode(item->uiNode.get(), kNodeItemUi, [&](char* data) {
          auto* ui = reinterpret_cast<UIItem*>(data);
          releaseProperties(env, ui->properties.get());
          // The initial value of an item is read as a text block too.
          eachNode(ui->nodes.get(), kNodeInitial,
                   [&](char* initial) { releaseText(env, reinterpret_cast<UIInitial*>(initial)->text); });
        });
      break;
    }
    case kEsfMemberKindTable:
      releaseText(env, static_cast<ExpandedTbl*>(root)->prolog);
      break;
    case kEsfMemberKindProcess: {
      auto* fun = static_cast<ExpandedFun*>(root);
      releaseText(env, fun->before);
      releaseText(env, fun->after);
      releaseProgramList(fun->extras);
      FunSqlClause* clause = fun->sqlClauses.get();
      while (clause != nullptr) {
        FunSqlClause* next = clause->next.get();
        releaseText(env, clause->clauseText);
        if (clause->workingSpace[kEsfClauseOwnAllocation] == 1) CmnFree(clause);
        clause = next;
      }
      fun->sqlClauses.set(nullptr);
      break;
    }
    case kEsfMemberKindApplication: {
      auto* app = static_cast<ExpandedApp*>(root);
      releaseText(env, app->prolog);
      for (AppMainFun* main = app->mainFuns.get(); main != nullptr; main = main->next.get())
        releaseText(env, main->statements);
      break;
    }
    case kEsfMemberKindTextFirst:
    case kEsfMemberKindTextFirst + 1:
    case kEsfMemberKindTextFirst + 2:
    case kEsfMemberKindTextFirst + 3:
    case kEsfMemberKindTextLast:
      // The text of a text member is read as a text block like the others.
      releaseText(env, static_cast<ExpandedTxt*>(root)->text);
      break;
    default:
      break;
  }
}

EsfMemberListBlock* newBlock(ProcedureContext* env) {
  void* out = nullptr;
  uint32_t code = 0;
  uint16_t size = kEsfMemberBlockBytes;
  QYWPLMAL(&env->importArena, &size, &out, &code);
  env->importArenaCode = code;
  if (out == nullptr || code != 0) return nullptr;
  auto* block = static_cast<EsfMemberListBlock*>(out);
  block->size = kEsfMemberBlockBytes;
  block->used = sizeof(EsfMemberListBlock);
  return block;
}

// A statement group is stored as a process part, under the process kind its
// codec reads; the result list names it by the group kind, so that a caller
// learns from the list which stored processes are groups.
uint32_t listedType(ProcedureContext* env, uint32_t memberType) {
  if (memberType != kMemberFun) return memberType;
  const ImportState* state = contextState(env);
  const ImportWork* work = state != nullptr ? state->work : nullptr;
  if (work != nullptr && std::memcmp(work->partTag, kGroupTag, sizeof kGroupTag - 1) == 0) return kEsfListedGroup;
  return memberType;
}

}  // namespace

extern "C" {

uint32_t QYWPEFCL(ProcedureContext* env) {
  ImportState* state = contextState(env);
  ImportWork* work = state->work;
  if (state->currentPart != nullptr) headerLine(env, work);
  releaseMemberTexts(env, state);
  releasePendingTexts(env, work);

  // The next member's memory comes out of the same blocks.
  ParserArenaRecycle(&env->partArena);
  env->partArenaCode = 0;

  state->flags = static_cast<uint8_t>((state->flags | 0x40) & ~0x38);
  state->memberFlags2 &= 0x22;
  state->memberFlags3 &= 0x1F;
  state->currentMap = nullptr;
  state->originFieldReported = nullptr;
  // The actions' records lived in the member memory just freed.
  std::memset(state->slots, 0, sizeof state->slots);
  state->mapHead = nullptr;
  std::memset(state->textLineWords, 0, sizeof state->textLineWords);
  std::memset(state->memberRecords, 0, sizeof state->memberRecords);
  std::memset(state->memberCounters, 0, sizeof state->memberCounters);
  state->partKind = 0;
  std::memcpy(state->level, work->headerLevel, 3);
  state->currentPart = nullptr;
  // The member's result entry is final once it is cleaned up: text in error
  // after it belongs to no member and gets an entry of its own instead of
  // turning a member already written into one not stored.
  env->flags &= static_cast<uint8_t>(~kEsfRunListed);

  work->flags = kEsfParseKeywords;
  work->actionByte = 0;
  std::memset(work->actionBytes, 0, sizeof work->actionBytes);
  work->memberRecordCount = 0;
  std::memcpy(work->partTag, "???????? ", 9);
  blank(work->keyword, sizeof work->keyword);
  blank(work->actionChars, sizeof work->actionChars);
  blank(work->processOptions, sizeof work->processOptions);
  std::memset(work->actionBytes2, 0, sizeof work->actionBytes2);
  work->resumeState = EsfStartState(work);
  work->resumeDepth = 0;
  std::memcpy(work->organisation, "INDEXED      ", 13);
  blank(work->actionChars2, sizeof work->actionChars2);
  work->entryCounter = 0;
  work->lineList = nullptr;
  work->newestItemCore = nullptr;
  work->newestLineNode = nullptr;
  for (int i = 0; i < 15; ++i)
    if (i != 0 && i != 13) work->recordPointers[i] = nullptr;
  work->byte40 = '@';
  std::memcpy(work->headerLevelCopy, work->headerLevel, 3);
  work->nestingDepth = 0;

  ContextStatus* d = env->status;
  if (d->partName[0] != ' ' && d->partName[0] != '?' && d->partName[0] != 0 && d->mapName[0] != '?') {
    std::memcpy(work->lastPartName, d->partName, kMemberNameBytes);
    std::memcpy(work->lastPartDateTime, d->mapName, kMapNameBytes);
  }
  blank(d->partName, kMemberNameBytes);
  blank(d->mapName, kMapNameBytes);
  return 0;
}

uint32_t QYWPEFVI(ProcedureContext* env, uint32_t memberType, char stored) {
  env->lastResult = 0;
  memberType = listedType(env, memberType);
  if (env->flags & kEsfRunListed) {
    if (stored == '0') {
      auto* last = static_cast<EsfMemberListEntry*>(env->memberListTail[1]);
      if (last == nullptr || last->next) last = static_cast<EsfMemberListEntry*>(env->partIndex);
      while (last != nullptr && last->next) last = last->next.get();
      if (last != nullptr) last->stored = '0';
    }
    return 0;
  }
  EsfMemberListBlock* block = nullptr;
  EsfMemberListEntry* last = nullptr;
  auto* first = static_cast<EsfMemberListEntry*>(env->partIndex);
  if (first == nullptr) {
    block = newBlock(env);
    if (block == nullptr) return env->lastResult = kEsfNoMemory;
  } else {
    block = static_cast<EsfMemberListBlock*>(env->memberListTail[0]);
    last = static_cast<EsfMemberListEntry*>(env->memberListTail[1]);
    if (block == nullptr || last == nullptr || block->next || last->next) {
      block = reinterpret_cast<EsfMemberListBlock*>(reinterpret_cast<char*>(first) - sizeof(EsfMemberListBlock));
      while (block->next) block = block->next.get();
      last = first;
      while (last->next) last = last->next.get();
    }
    if (uint32_t{block->size} < uint32_t{block->used} + sizeof(EsfMemberListEntry)) {
      EsfMemberListBlock* fresh = newBlock(env);
      if (fresh == nullptr) return env->lastResult = kEsfNoMemory;
      block->next.set(fresh);
      block = fresh;
    }
  }
  auto* entry = reinterpret_cast<EsfMemberListEntry*>(reinterpret_cast<char*>(block) + block->used);
  block->used = static_cast<uint16_t>(block->used + kEntrySlot);
  if (last != nullptr)
    last->next.set(entry);
  else
    env->partIndex = entry;
  entry->memberType = memberType;
  const ContextStatus* d = env->status;
  if (d->partName[0] == ' ') {
    std::memset(entry->memberName, '?', sizeof entry->memberName);
    std::memset(entry->mapName, '?', sizeof entry->mapName);
  } else {
    std::memcpy(entry->memberName, d->partName, sizeof entry->memberName);
    std::memcpy(entry->mapName, d->mapName, sizeof entry->mapName);
  }
  entry->stored = stored == '1' ? '1' : '0';
  env->memberListTail[0] = block;
  env->memberListTail[1] = entry;
  env->flags |= kEsfRunListed;
  return env->lastResult;
}

}  // extern "C"
