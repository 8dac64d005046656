// Feeds arbitrary hierarchical-database calls (a chain of segment search
// arguments whose fields may fill their whole width) to the import check and to
// the checks outside the import, in every call context.
#include <cstring>

#include "zvqcmn40.h"

namespace {

// One entry takes 130 input bytes: two for flags and operators, then the command codes, segment
// name, segment field and compare value. The copy offsets 2, 7, 16 and 25 in the loop follow from
// these widths.
constexpr size_t kEntryBytes = 2 + 5 + 9 + 9 + 105;
constexpr size_t kMostEntries = 12;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool initialized = [] {
    NlsSettings s{};
    std::memcpy(s.nationalChars, "#@$^~.", 6);
    return CmnInitialize(&s) == 0;
  }();
  if (!initialized || size < 3) return 0;
  const uint32_t option = data[0] % 16, context = data[1] % 24, environment = data[2] % 10;
  data += 3;
  size -= 3;
  ProcedureContext* operation = nullptr;
  if (QYWPLBES(1, &operation, 0, nullptr, nullptr) != 0) return 0;
  FunSsa* head = nullptr;
  FunSsa* last = nullptr;
  for (size_t n = 0; n < kMostEntries && size >= kEntryBytes; ++n, data += kEntryBytes, size -= kEntryBytes) {
    auto* e = static_cast<FunSsa*>(CmnMalloc(sizeof(FunSsa)));
    if (e == nullptr) break;
    e->continuation = data[0] & 1;
    e->omit = (data[0] >> 1) & 1;
    e->boolOp = (data[0] & 4) ? data[1] % 4 : 0xFF;
    // The raw byte goes in unreduced, so operators beyond the 18 entries of aszFunRelOp reach the
    // checks too.
    e->relOp = data[1];
    std::memcpy(e->commandCodes, data + 2, sizeof e->commandCodes);
    // Each field is copied at full width with no terminator added, so a check must stop at the
    // field's size.
    std::memcpy(e->segmentName, data + 7, sizeof e->segmentName);
    std::memcpy(e->segmentField, data + 16, sizeof e->segmentField);
    std::memcpy(e->compareValue, data + 25, sizeof e->compareValue);
    // Every entry gets two line numbers of its own: entry 3 has 6 and 7.
    e->ssaLine = static_cast<uint32_t>(n * 2);
    e->qualificationLine = static_cast<uint32_t>(n * 2 + 1);
    if (last != nullptr) last->next = e;
    else head = e;
    last = e;
  }
  // Context 5 takes the import route, with the chain hung on a function part; the other contexts
  // pass the chain directly.
  if (context == 5) {
    ExpandedFun fun{};
    fun.option = static_cast<uint8_t>(option);
    std::memcpy(fun.object, "SEG1", 5);
    fun.ssas = head;
    HQ1ValidateForImport(operation, &fun);
  } else {
    // Each segment points to its parent, so the path runs from SEG0 through SEG1 to SEG2.
    Hq1Segment root{"SEG0", nullptr}, child{"SEG1", &root}, grand{"SEG2", &child};
    Hq1Pcb pcb{"PCB", &root};
    MessageContext mc{1, operation};
    HQ1ValidateSSAs(head, option, "SEG2", context, &grand, &pcb, operation, &mc, environment);
  }
  // The chain still belongs to this function after either check. The next pointer is read before
  // its entry is freed.
  while (head != nullptr) {
    FunSsa* next = head->next.get();
    CmnFree(head);
    head = next;
  }
  MessageRecord* list = nullptr;
  ArenaBlock* arena = nullptr;
  QYWPLBES(2, &operation, 0, &list, &arena);
  KmxFreeMem(&arena);
  return 0;
}
