#include "esf_drive.h"

#include <cstring>
#include <vector>

#include "zvqcmn40.h"
#include "esf_actions.h"

namespace {

struct Opener {
  uint16_t code;
  uint32_t memberType;
};
// The productions that open an entity, with the member type of their tag.
constexpr Opener kOpeners[] = {
    {38, 0x10000000},  {180, 0x20000000}, {219, 0x40000000}, {241, 0x2000000}, {366, 0x800000},  {409, 0x80000000},
    {542, 0x80000000}, {734, 0x400000},   {739, 0x4000000},
    {761, 0x200000},   {766, 0x100000},   {771, 0x80000},    {776, 0x40000},   {781, 0x20000},
};
constexpr uint16_t kMemberEnd = 854;

// An entity opens: member type, no result entry yet, the tag just shifted.
void openEntity(EsfActionFrame& f) {
  // The codes in the table are distinct, so at most one entry matches. Without a header the type
  // is simply not recorded.
  for (const Opener& o : kOpeners)
    if (o.code == f.code && f.header != nullptr) f.header->type = o.memberType;
  f.env->flags &= static_cast<uint8_t>(~kEsfRunListed);
  // The depth is a count, so the top entry is at depth - 1. A depth of 0 or beyond the capacity
  // leaves the part tag unchanged.
  const uint32_t depth = f.work->nestingDepth;
  if (depth >= 1 && depth <= kEsfNestCapacity)
    std::memcpy(f.work->partTag, esfNestingStack(f.env)[depth - 1].text, sizeof f.work->partTag);
}

// A member ends: listed as stored and cleaned up.
void endMember(EsfActionFrame& f) {
  // A member that ends without a header is listed with type 0.
  QYWPEFVI(f.env, f.header != nullptr ? f.header->type : 0, '1');
  f.env->lastResult = QYWPEFCL(f.env);
}

// Any other action: its keyword's values go.
void recordOnly(EsfActionFrame& f) { f.work->flags |= kEsfParseUnwind; }

// The data pointer is the string handed over with the hook; it is null when the caller wants no
// output.
void trace(void* data, uint16_t code) {
  if (data == nullptr) return;
  auto* out = static_cast<std::string*>(data);
  *out += "A " + std::to_string(code) + "\n";
}

// The stand-ins stay for one run.
class StandIns {
 public:
  explicit StandIns(std::string* out) {
    for (uint16_t code = 1; code <= kEsfLastActionCode; ++code) {
      // Codes that already have a body keep it and are not noted, so the destructor leaves them
      // alone.
      if (EsfActionBodyOf(code) != nullptr) continue;
      EsfActionBody body = recordOnly;
      for (const Opener& o : kOpeners)
        if (o.code == code) body = openEntity;
      if (code == kMemberEnd) body = endMember;
      EsfSetActionBody(code, body);
      set_.push_back(code);
    }
    EsfSetActionTrace(trace, out);
  }
  // Takes back just the bodies set here. The trace must go too, since it points to a string of the
  // caller.
  ~StandIns() {
    for (uint16_t code : set_) EsfSetActionBody(code, nullptr);
    EsfSetActionTrace(nullptr, nullptr);
  }
  StandIns(const StandIns&) = delete;
  StandIns& operator=(const StandIns&) = delete;

 private:
  std::vector<uint16_t> set_;
};

// Drops blanks and zero bytes at the end and writes bytes outside printable ASCII as hex, so a
// message stays on one line: a line feed comes out as \x0A.
void appendTrimmed(std::string& out, const unsigned char* text, unsigned length) {
  while (length > 0 && (text[length - 1] == ' ' || text[length - 1] == 0)) --length;
  for (unsigned i = 0; i < length; ++i) {
    unsigned char c = text[i];
    if (c >= 0x20 && c < 0x7F) {
      out += static_cast<char>(c);
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      out += hex;
    }
  }
}

void appendMessages(std::string& out, MessageRecord* list) {
  for (MessageRecord* r = list; r != nullptr; r = r->next.get()) {
    // Only these two types are read as having a stored message block directly behind the record.
    if (r->type != '4' && r->type != '5') continue;
    auto* block = reinterpret_cast<const StoredMessageBlock*>(reinterpret_cast<const char*>(r) + sizeof *r);
    out += "M " + std::to_string(block->number) + " " + std::to_string(block->line) + " ";
    const StoredInsert* insert = block->firstInsert.get();
    for (unsigned i = 0; i < 2; ++i) {
      if (i == 1) out += '|';
      if (insert == nullptr || i >= block->insertCount) continue;
      appendTrimmed(out, insert->data.get(), insert->length);
      insert = insert->next.get();
    }
    out += '\n';
  }
}

}  // namespace

unsigned esfDrive(std::FILE* in, std::string* out) {
  ValStream* file = valfdopen(in, 0);
  if (file == nullptr) return kEsfStop;
  ParseResult area{};
  EsfRunSetup setup;
  setup.file = file;
  setup.returnArea = &area;
  ProcedureContext* env = nullptr;
  unsigned result = EsfRunOpen(setup, &env);
  std::string calls;
  // Stays at the stop value when the set-up fails, as there is then no parse state to read.
  uint32_t stopWord = kEsfStop;
  uint16_t number = 0;
  char tag[2] = {' ', ' '};
  const EsfMemberListEntry* members = nullptr;
  if (result == 0) {
    {
      StandIns standIns(out != nullptr ? &calls : nullptr);
      result = QYWPEFDR(env, file);
    }
    env->lastResult = QYWPEFCL(env);
    stopWord = esfParseState(env)->highestSeverity;
    if (const LastMessageRecord* a = env->status->lastMessage) {
      number = a->number;
      std::memcpy(tag, a->tag, 2);
    }
    members = static_cast<const EsfMemberListEntry*>(env->partIndex);
  } else {
    // After a failed set-up the message is taken from the return area, and env is not read.
    number = area.number;
    std::memcpy(tag, area.tag, 2);
  }
  MessageRecord* list = nullptr;
  ArenaBlock* arena = nullptr;
  EsfRunClose(env, &list, &arena);
  if (out != nullptr) {
    *out += calls;
    appendMessages(*out, list);
    for (const EsfMemberListEntry* m = members; m != nullptr; m = m->next.get()) {
      char line[32];
      std::snprintf(line, sizeof line, "V %08X %c\n", static_cast<unsigned>(m->memberType), m->stored);
      *out += line;
    }
    // Blanks and zero bytes in the tag are replaced so that the line keeps its fields when split
    // at blanks. A run with no message and zero results ends with "R 0 0 0 __".
    for (char& c : tag) c = c == ' ' ? '_' : c == 0 ? '-' : c;
    *out += "R " + std::to_string(result) + " " + std::to_string(stopWord) + " " + std::to_string(number) + " " +
            std::string(tag, 2) + "\n";
  }
  // Must follow appendMessages, which walks the list handed out with this arena.
  KmxFreeMem(&arena);
  valfdclose(file);
  return result;
}
