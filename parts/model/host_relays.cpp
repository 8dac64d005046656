// Host callbacks, numbered messages and the small display conversions.
#include <cctype>
#include <cstring>
#include <new>

#include "cmn_internal.h"

namespace cmn {
namespace {

// Display texts of the process options (0 to 14) and then of the SQL clause
// types (0 to 8), one table.
constexpr const char* kDisplayTexts[] = {
    "",        "ADD",    "CLOSE",  "CONVERSE", "DELETE", "DISPLAY",  "EXECUTE",       "INQUIRY",
    "REPLACE", "SCAN",   "SCANBACK", "SETINQ", "SETUPD", "SQLEXEC",  "UPDATE",
    "SELECT",  "INTO",   "SET",    "WHERE",    "ORDER BY", "SQLEXEC", "FOR UPDATE OF", "VALUES",
    "INSERT INTO",
};
// Process options use their number as the index and clause types are offset by this count, so
// clause type 4 reads entry 15 + 4 = 19, ORDER BY. A text inserted or dropped in the first half
// shifts the clause texts; the assertion catches a changed total, not a changed order.
constexpr uint32_t kOptionCount = 15;
constexpr uint32_t kClauseCount = 9;
static_assert(sizeof(kDisplayTexts) / sizeof(kDisplayTexts[0]) == kOptionCount + kClauseCount);

// The limits exclude the terminating NUL, so a caller of CmnParseMslSpec provides at least 9 bytes
// for the name and 201 for the rest.
constexpr size_t kMslNameMax = 8;
constexpr size_t kMslRestMax = 200;
enum : uint32_t { kMslBasic = 0x80000000u, kMslConcat = 0x40000000u, kMslLibrary = 0x20000000u };

struct MslKind {
  const char* word;
  uint32_t bits;
};
constexpr MslKind kMslKinds[] = {{"BASIC", kMslBasic}, {"CONCAT", kMslConcat}, {"LIBRARY", kMslLibrary}};

// Packed message records in part memory: the block, the copy of the context and
// the inserts with their texts follow each other in one CmnMalloc block.
#pragma pack(push, 1)
struct IssuedInsert {
  Link32<IssuedInsert> next;
  Link32<char> text;
  uint16_t length;
  char type;
  char reserved;
};
struct IssuedBlock {
  char tag[2];
  uint16_t number;
  uint32_t key;
  uint16_t zero;
  uint16_t insertCount;
  Link32<IssuedInsert> firstInsert;
  Link32<MessageContext> context;
};
#pragma pack(pop)
// The layout is fixed byte by byte: 4+4+2+1+1 for an insert and 2+2+4+2+2+4+4 for the block. Any
// new or resized field must be reflected here.
static_assert(sizeof(IssuedInsert) == 12 && sizeof(IssuedBlock) == 20 && offsetof(IssuedBlock, context) == 16);

constexpr uint16_t kMsgNoMemory = 102;
constexpr uint32_t kMsgStop = 20;

// Records the failure straight in the operation's status, because filing a regular message would
// itself need memory. Each level of the status may be absent; the stop code 20 is returned in any
// case.
uint32_t noMemory(ProcedureContext* operation) {
  if (operation != nullptr && operation->status != nullptr) {
    operation->status->returnCode = kMsgStop;
    if (operation->status->lastMessage != nullptr) {
      operation->status->lastMessage->number = kMsgNoMemory;
      std::memcpy(operation->status->lastMessage->tag, "CM", 2);
    }
  }
  return kMsgStop;
}

}  // namespace

// One instance for the whole program, built at first use, which the setters below fill and the
// relays read. There is one slot per callback, so a later registration replaces the earlier one
// and null switches the relay back to answering 0.
HostCallbacks& hostCallbacks() {
  static HostCallbacks callbacks;
  return callbacks;
}

}  // namespace cmn

extern "C" {

uint32_t CmnSetMessageCallback(CmnMessageCallback callback) {
  cmn::hostCallbacks().message = callback;
  return 0;
}

uintptr_t CmnGetMessage(uintptr_t a1, uintptr_t a2, uintptr_t a3, uintptr_t a4, uintptr_t a5, uintptr_t a6) {
  // The pointer is read once into a local, so the test and the call use the same value.
  CmnMessageCallback f = cmn::hostCallbacks().message;
  return f != nullptr ? f(a1, a2, a3, a4, a5, a6) : 0;
}

uint32_t CmnSetOSDefinitionNamedCallback(CmnOSDefinitionNamedCallback callback) {
  cmn::hostCallbacks().osDefinitionNamed = callback;
  return 0;
}

uintptr_t CmnGetOSDefinitionNamed(uintptr_t a1, uintptr_t a2, uintptr_t a3) {
  CmnOSDefinitionNamedCallback f = cmn::hostCallbacks().osDefinitionNamed;
  return f != nullptr ? f(a1, a2, a3) : 0;
}

const char* CmnCvtFunOption(uint32_t option) {
  // Only the low byte selects the text, so 0x104 gives the same DELETE as 4. Clause types below
  // are not masked, and 0x104 there yields the empty text.
  uint32_t code = option & 0xFFu;
  return code < cmn::kOptionCount ? cmn::kDisplayTexts[code] : "";
}

const char* CmnCvtSQLClauseType(uint32_t clauseType) {
  return clauseType < cmn::kClauseCount ? cmn::kDisplayTexts[cmn::kOptionCount + clauseType] : "";
}

// Splits a specification into kind and remainder, or takes it as a plain name. It answers 1 on
// success and 0 on refusal, and a refusal leaves the three outputs untouched because each length
// is checked before the first write.
uint32_t CmnParseMslSpec(const char* spec, char* nameOut, uint32_t* kindOut, char* restOut) {
  using namespace cmn;
  if (spec == nullptr || nameOut == nullptr || kindOut == nullptr || restOut == nullptr) return 0;
  // An equals sign anywhere wins over a colon, even one standing earlier; the colon counts only
  // when the text has no equals sign.
  const char* sep = std::strchr(spec, '=');
  if (sep == nullptr) sep = std::strchr(spec, ':');
  if (sep == nullptr) {
    // Without a separator the text is a name of at most 8 characters that may be of any kind, so
    // all three bits are set.
    size_t n = std::strlen(spec);
    if (n > kMslNameMax) return 0;
    std::memcpy(nameOut, spec, n + 1);
    *kindOut = kMslBasic | kMslConcat | kMslLibrary;
    restOut[0] = '\0';
    return 1;
  }
  const char* rest = sep + 1;
  size_t restLength = std::strlen(rest);
  if (restLength > kMslRestMax) return 0;
  char word[kMslNameMax + 1] = {};
  size_t wordLength = static_cast<size_t>(sep - spec);
  // Cutting to 8 characters only protects the buffer. It cannot create a false match, since the
  // longest keyword has 7 letters and a cut word keeps 8.
  if (wordLength > kMslNameMax) wordLength = kMslNameMax;
  for (size_t i = 0; i < wordLength; ++i) word[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(spec[i])));
  for (const MslKind& k : kMslKinds) {
    if (std::strcmp(word, k.word) == 0) {
      *kindOut = k.bits;
      // A specification by kind has no name of its own and reports an asterisk; basic=X gives the
      // BASIC bit, the name * and the rest X.
      std::strcpy(nameOut, "*");
      std::memcpy(restOut, rest, restLength + 1);
      return 1;
    }
  }
  return 0;
}

uint32_t MdiIssueMsg(const char* const* inserts, uint32_t count, uint32_t number, MessageContext* context) {
  using namespace cmn;
  if (context == nullptr) return kMsgStop;
  ProcedureContext* operation = context->operation;
  if (count > 0 && inserts == nullptr) count = 0;
  // The insert count is stored in 16 bits, so surplus inserts are dropped here, before the size is
  // computed and the loops run.
  if (count > 0xFFFF) count = 0xFFFF;
  // One part-memory block: the message block, the context's copy, the inserts
  // and a copy of each insert's text, so every link stays inside the cage.
  uint64_t size = sizeof(IssuedBlock) + sizeof(MessageContext) + uint64_t{count} * sizeof(IssuedInsert);
  // A null insert counts as an empty text and still takes one byte for its NUL; the copy loop
  // below must use the same rule or the texts would overrun the block. The sum is kept in 64 bits
  // so that it cannot wrap before the comparison with UINT32_MAX.
  for (uint32_t i = 0; i < count; ++i) size += (inserts[i] != nullptr ? std::strlen(inserts[i]) : 0) + 1;
  void* area = size <= UINT32_MAX ? CmnMalloc(static_cast<uint32_t>(size)) : nullptr;
  if (area == nullptr) return noMemory(operation);
  auto* block = static_cast<IssuedBlock*>(area);
  auto* contextCopy = reinterpret_cast<MessageContext*>(block + 1);
  auto* firstInsert = reinterpret_cast<IssuedInsert*>(contextCopy + 1);
  char* texts = reinterpret_cast<char*>(firstInsert + count);
  std::memcpy(contextCopy, context, sizeof(MessageContext));
  std::memcpy(block->tag, "CM", 2);
  block->number = static_cast<uint16_t>(number);
  block->key = context->key;
  block->insertCount = static_cast<uint16_t>(count);
  block->firstInsert = count > 0 ? firstInsert : nullptr;
  block->context = contextCopy;
  for (uint32_t i = 0; i < count; ++i) {
    const char* text = inserts[i] != nullptr ? inserts[i] : "";
    size_t n = std::strlen(text);
    std::memcpy(texts, text, n + 1);
    firstInsert[i].text = texts;
    // The length field stops at 65535 while the text itself is copied whole, and the next text
    // starts after its full length.
    firstInsert[i].length = static_cast<uint16_t>(n > 0xFFFF ? 0xFFFF : n);
    firstInsert[i].type = 'C';
    if (i + 1 < count) firstInsert[i].next = &firstInsert[i + 1];
    texts += n + 1;
  }
  // The message procedure reads its native view of the same block.
  MessageInsert views[2];
  // Up to two inserts use the array on the stack; only longer lists need the heap.
  MessageInsert* heap = count > 2 ? new (std::nothrow) MessageInsert[count] : nullptr;
  if (count > 2 && heap == nullptr) {
    CmnFree(area);
    return noMemory(operation);
  }
  MessageInsert* view = heap != nullptr ? heap : views;
  for (uint32_t i = 0; i < count; ++i) {
    const IssuedInsert& s = firstInsert[i];
    view[i] = MessageInsert{i + 1 < count ? &view[i + 1] : nullptr, s.text.get(), s.length, s.type, 0};
  }
  MessageBlock native{{'C', 'M'}, block->number, block->key, 0, block->insertCount, count > 0 ? view : nullptr};
  uint32_t result = QYWUTY4M(operation, nullptr, nullptr, &native, "1");
  // The native views point at texts inside the area, so both are released only after the message
  // procedure has returned.
  delete[] heap;
  CmnFree(area);
  return result;
}

}  // extern "C"
