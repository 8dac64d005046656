// Hierarchical-database calls of process parts: command codes, their
// combinations, where qualifications may stand, the order of the segments, and
// the repairs an imported call gets (boolean operators moved to the qualification
// they join, qualifications that may not stand removed).
#include <algorithm>
#include <initializer_list>
#include <cstring>

#include "zvqcmn40.h"

namespace {

// These are values of the context argument. Import collects faults, repairs what it can and goes
// on, whereas the other contexts mostly end at the first fault.
constexpr uint32_t kImport = 5, kStrictContext = 14, kEnvironmentContext = 21;
constexpr uint32_t kSeverityRepaired = 4, kSeverityError = 8, kStop = 20;
constexpr uint8_t kNone = 0xFF;
constexpr uint8_t kOptionAdd = 1, kOptionDelete = 4, kOptionReplace = 8;

enum : uint32_t {
  kMsgNoCompareValue = 119, kMsgCodeTwice = 1056, kMsgQualificationNotAllowed = 1057, kMsgCAndDOnAdd = 1058,
  kMsgQualifiedAfterC = 1059, kMsgCAndDOnAddImport = 1060, kMsgBlankInCodes = 1061, kMsgAfterBlank = 1062,
  kMsgBadCode = 1063, kMsgCodeNotForOption = 1064, kMsgCodesTogether = 1065, kMsgOperatorWithoutQualification = 1066,
  kMsgOutOfOrder = 1067, kMsgNoOperatorBefore = 1070, kMsgOperatorOnLast = 1071, kMsgQualificationRemoved = 1072,
  kMsgNotTheObject = 1074, kMsgSegmentNotInPcb = 1075,
};

constexpr const char* kGeneralCodes = "LFDNQUVCPRMSWZ- ";
constexpr const char* kCodesWithDigit = "RWSMZ";
constexpr size_t kLongestCodes = 4;

// Pairs a process option with the command codes it accepts. An option without a row, such as 2,
// accepts no code at all, while option 0 stands for no particular option and accepts the general
// list.
struct OptionCodes {
  uint8_t option;
  const char* codes;
};
constexpr OptionCodes kOptionCodes[] = {
    {0, kGeneralCodes}, {1, "DLFUVCRMSWZ-"}, {4, "Z-"},           {7, "DLQUVCPRMSWZ-"},
    {14, "DLQUVCPRMSWZ-"}, {8, "NMSWZ-"},   {9, "DLFQUVCPRMSWZ-"},
};

struct EnvironmentCodes {
  uint8_t environment;
  const char* codes;
};
constexpr EnvironmentCodes kEnvironmentCodes[] = {
    {1, kGeneralCodes}, {2, kGeneralCodes}, {3, kGeneralCodes}, {5, kGeneralCodes},
    {4, "LFDNQUVCP- "}, {6, "LFDNQUVCP- "}, {7, "LFDNQUV- "},   {8, "LFDNQUV- "},
};

// Order within a pair does not matter for the test, but it sets the order of the two inserts in
// the message.
constexpr char kForbiddenPairs[][2] = {{'U', 'V'}, {'L', 'F'}, {'R', 'Q'}, {'R', 'F'}, {'M', 'S'},
                                       {'M', 'W'}, {'M', 'Z'}, {'S', 'W'}, {'S', 'Z'}, {'W', 'Z'}};

// The test for zero is needed because strchr finds the terminating NUL and would report it as a
// member.
bool inList(const char* list, char c) { return c != 0 && std::strchr(list, c) != nullptr; }

// The fields of an entry are fixed-size texts; one that fills its field has no
// NUL, so each is read through a bounded copy.
template <size_t N>
void terminate(char (&field)[N]) {
  field[N - 1] = 0;
}
void terminateAll(FunSsa* e) {
  terminate(e->commandCodes);
  terminate(e->segmentName);
  terminate(e->segmentField);
  terminate(e->compareValue);
}

bool omittedEntry(const FunSsa* e) { return (e->omit & 1) != 0; }
bool additional(const FunSsa* e) { return e->continuation != 0; }
// Either a field name or a compare value alone makes an entry qualified.
bool qualified(const FunSsa* e) { return e->segmentField[0] != 0 || e->compareValue[0] != 0; }

// Steps over entries marked as left out. Every walk of the chain starts here and continues with
// HQ1GetNextSSA, so an omitted entry stays linked but is never seen by the checks.
FunSsa* firstPresent(FunSsa* e) {
  while (e != nullptr && omittedEntry(e)) e = e->next.get();
  return e;
}

// Tells whether the next present entry continues this one, that is, whether the segment has more
// than one qualification.
bool additionalFollows(FunSsa* e) {
  FunSsa* next = HQ1GetNextSSA(e);
  return next != nullptr && additional(next);
}

// Names compare without their trailing blanks.
size_t nameLength(const char* s, size_t room) {
  size_t n = strnlen(s, room);
  while (n > 0 && s[n - 1] == ' ') --n;
  return n;
}
// At most 64 bytes of each name are examined, so a shorter field must end with a NUL. "ROOT  "
// equals "ROOT", and two names that are empty or all blanks are equal as well.
bool sameName(const char* a, const char* b) {
  constexpr size_t kRoom = 64;
  const size_t n = nameLength(a, kRoom);
  return n == nameLength(b, kRoom) && std::memcmp(a, b, n) == 0;
}

// The running result of a check: the highest severity, and whether it must stop.
struct Verdict {
  uint32_t result = 0;
  bool stop = false;

  // Files a message and raises the result to its severity, at least `floor`.
  // Answers true when the check must end (filing failed).
  bool say(uint32_t number, std::initializer_list<const char*> inserts, MessageContext* mc, uint32_t floor) {
    const char* list[3] = {};
    uint32_t n = 0;
    for (const char* s : inserts)
      if (n < 3) list[n++] = s;
    // Without a message context the fault still counts; nothing is filed.
    const uint32_t rc = mc != nullptr ? MdiIssueMsg(n != 0 ? list : nullptr, n, number, mc) : 0;
    if (rc == kStop) {
      result = kStop;
      stop = true;
      return true;
    }
    result = std::max(result, std::max(rc, floor));
    return false;
  }
  // A message after which the check ends with 8 in any case (20 when filing failed).
  uint32_t fail(uint32_t number, std::initializer_list<const char*> inserts, MessageContext* mc) {
    // The answer of say can be ignored, since stop carries the same information.
    say(number, inserts, mc, kSeverityError);
    return stop ? kStop : kSeverityError;
  }
};

// Checks a compare value as a data-item reference. CmnValidateQualSubItem writes the normal form
// back into the field, so the entry itself may change. A bad reference raises the result, and only
// code 20 stops the whole check.
void checkCompareValue(FunSsa* e, bool replaceBrackets, ProcedureContext* owner, Verdict& v) {
  if (e->compareValue[0] == 0) return;
  if (replaceBrackets) {
    // The reference check knows subscripts only in square brackets, so A(1) must become A[1]
    // first. Only the first parenthesis of each sort is replaced.
    if (char* open = std::strchr(e->compareValue, '(')) *open = '[';
    if (char* close = std::strchr(e->compareValue, ')')) *close = ']';
  }
  MessageContext mc{e->qualificationLine, owner};
  const uint32_t rc = CmnValidateQualSubItem(e->compareValue, nullptr, kImport, &mc);
  if (rc == kStop) {
    v.result = kStop;
    v.stop = true;
  } else {
    v.result = std::max(v.result, rc);
  }
}

}  // namespace

extern "C" {

FunSsa* HQ1GetNextSSA(FunSsa* entry) { return entry != nullptr ? firstPresent(entry->next.get()) : nullptr; }

uint32_t HQ1CmdCodeValidWithPrcOption(uint32_t option, uint32_t code) {
  for (const OptionCodes& o : kOptionCodes)
    if (o.option == option) return inList(o.codes, static_cast<char>(code)) ? 1 : 0;
  return 0;
}

uint32_t HQ1CmdCodeValidForExecutionEnv(uint32_t environment, uint32_t code) {
  for (const EnvironmentCodes& e : kEnvironmentCodes)
    if (e.environment == environment) return inList(e.codes, static_cast<char>(code)) ? 1 : 0;
  return 0;
}

// Searches from the given segment up through its parents, so a hit is that segment or one of its
// ancestors. A segment on another branch of the hierarchy is not found.
Hq1Segment* HQ1FindParentSegmentInPCB(Hq1Pcb*, const char* segmentName, Hq1Segment* segment) {
  if (segmentName == nullptr) return nullptr;
  for (Hq1Segment* s = segment; s != nullptr; s = s->parent)
    if (sameName(s->name, segmentName)) return s;
  return nullptr;
}

// The previous argument must name an ancestor of this segment, though not the direct parent. With
// A over B over C, the sequence A, C is accepted, while C, B and B, B are refused.
uint32_t HQ1ValidateSegmentOrder(FunSsa* previous, Hq1Segment* segment, Hq1Pcb* pcb) {
  if (segment == nullptr) return 0;
  Hq1Segment* parent = segment->parent;
  // The root has nothing above it, so it can only be the first argument, and it must be the root
  // of this very PCB.
  if (parent == nullptr) return previous == nullptr && pcb != nullptr && pcb->root == segment ? 1 : 0;
  // A call may begin below the root; the first argument then needs no ancestor before it.
  if (previous == nullptr) return 1;
  for (Hq1Segment* s = parent; s != nullptr; s = s->parent)
    if (sameName(s->name, previous->segmentName)) return 1;
  return 0;
}

void HQ1ImportDeleteQuals(FunSsa* entry) {
  if (entry == nullptr) return;
  entry->segmentField[0] = 0;
  entry->compareValue[0] = 0;
  entry->relOp = kNone;
  // The entry loses its operator too, because the qualification it joined is gone.
  entry->boolOp = kNone;
  // The additional qualifications after the entry leave the call. They stay
  // records of the part (released with it), marked left out, so that every walk
  // of the chain goes straight from the entry to the next argument.
  for (FunSsa* next = HQ1GetNextSSA(entry); next != nullptr && additional(next); next = HQ1GetNextSSA(next))
    next->omit |= 1;
}

// Looks for codes that exclude each other, wherever they stand in the text. Context 14 ends at the
// first conflict; the others file one message per conflicting pair, so MSW gives three: M with S,
// M with W and S with W.
uint32_t HQ1CmdCodeCombinationsValid(uint32_t option, const char* codes, const char* segmentName, uint32_t context,
                                     MessageContext* mc) {
  if (codes == nullptr) return 0;
  Verdict v;
  const size_t length = strnlen(codes, kLongestCodes);
  auto has = [&](char x) { return std::memchr(codes, x, length) != nullptr; };
  // Answers true when the caller has to return: after any fault in context 14, otherwise only when
  // filing the message failed.
  auto fault = [&](uint32_t number, std::initializer_list<const char*> inserts) {
    if (context == kStrictContext) return v.fail(number, inserts, mc), true;
    return v.say(number, inserts, mc, kSeverityError);
  };
  for (const auto& pair : kForbiddenPairs) {
    if (!has(pair[0]) || !has(pair[1])) continue;
    const char first[2] = {pair[0], 0}, second[2] = {pair[1], 0};
    if (fault(kMsgCodesTogether, {first, second})) return v.stop ? kStop : kSeverityError;
  }
  if (option == kOptionAdd && has('C') && has('D') &&
      fault(kMsgCAndDOnAddImport, {segmentName != nullptr ? segmentName : ""}))
    return v.stop ? kStop : kSeverityError;
  return v.result;
}

// Reads the codes of one segment from left to right, then checks them as a set. Contexts 0 and 1
// return 8 at the first unacceptable code, context 1 without a message. The text is edited in
// place, and facts carries the C and D seen so far from one segment of the call to the next.
uint32_t HQ1ValidateCmdCodes(uint32_t option, char* codes, uint32_t context, const char* segmentName,
                             Hq1CallFacts* facts, MessageContext* mc, uint32_t environment) {
  if (codes == nullptr) return 0;
  Hq1CallFacts scratch{};
  if (facts == nullptr) facts = &scratch;
  const char* segment = segmentName != nullptr ? segmentName : "";
  // Text beyond four codes is cut off here; the buffer therefore needs a fifth byte for the NUL.
  codes[strnlen(codes, kLongestCodes)] = 0;
  NLS_StrRemoveBlanks2(pNlsVars, codes, 3);
  const bool import = context == kImport, strict = context == kStrictContext || context == kEnvironmentContext;
  const bool reporting = import || strict;
  Verdict v;
  for (size_t i = 0; codes[i] != 0; ++i) {
    const char code = codes[i];
    const char text[2] = {code, 0};
    if (code == ' ') {
      if (import) {
        // The import keeps only the codes before the first blank. If the text reads "L D" here, D
        // is reported with severity 4 and overwritten, and the codes end as "L".
        for (size_t j = i + 1; codes[j] != 0; ++j) {
          if (codes[j] == ' ') continue;
          const char later[2] = {codes[j], 0};
          if (v.say(kMsgAfterBlank, {later}, mc, kSeverityRepaired)) return kStop;
          codes[j] = ' ';
        }
        codes[i] = 0;  // only blanks remain after the first one
      } else if (context == kStrictContext) {
        return v.fail(kMsgBlankInCodes, {}, mc);
      }
      break;
    }
    // This comes before the general and option checks, so a code the environment does not support
    // is reported as a bad code whatever the option.
    if (context == kEnvironmentContext && !HQ1CmdCodeValidForExecutionEnv(environment, static_cast<unsigned char>(code)))
      return v.fail(kMsgBadCode, {text}, mc);
    if (!inList(kGeneralCodes, code)) {
      if (context == 0 || context == 1) return kSeverityError;
      if (strict) return v.fail(kMsgBadCode, {text}, mc);
      if (import && v.say(kMsgBadCode, {text}, mc, kSeverityError)) return kStop;
      // The import goes on to the next character, so one pass reports every bad code in the text.
      continue;
    }
    if (!HQ1CmdCodeValidWithPrcOption(option, static_cast<unsigned char>(code))) {
      if (context == 1) return kSeverityError;
      if (context == 0 || reporting) {
        // Without an option there is none to name, so the plain bad-code message with a single
        // insert is used.
        const uint32_t number = option == 0 ? kMsgBadCode : kMsgCodeNotForOption;
        const char* optionName = CmnCvtFunOption(option);
        if (!import) return option == 0 ? v.fail(number, {text}, mc) : v.fail(number, {text, optionName}, mc);
        const bool stopped = option == 0 ? v.say(number, {text}, mc, kSeverityError)
                                         : v.say(number, {text, optionName}, mc, kSeverityError);
        if (stopped) return kStop;
      }
    }
    if (inList(kCodesWithDigit, code)) {
      if (codes[i + 1] >= '1' && codes[i + 1] <= '8') {
        // The digit belongs to the code and is skipped; otherwise the next round would judge it as
        // a code and refuse it. R3 passes, while R9 in the import yields two messages, one for R
        // and one for the 9.
        ++i;
      } else {
        if (context == 0 || context == 1) return kSeverityError;
        if (strict) return v.fail(kMsgBadCode, {text}, mc);
        if (import && v.say(kMsgBadCode, {text}, mc, kSeverityError)) return kStop;
      }
    }
    // Contexts 1 and 14 take no part in the bookkeeping across segments, so they neither read nor
    // set the facts.
    if (context != 1 && context != kStrictContext) {
      if (code == 'C') {
        if (facts->cSeen != 0) {
          if (context == 0) return v.fail(kMsgCodeTwice, {}, mc);
          if (v.say(kMsgCodeTwice, {}, mc, kSeverityError)) return kStop;
        }
        facts->cSeen = 1;
        // Only a D met before this C is caught here, in this segment or an earlier one. The
        // opposite order within one segment, as in CD, is left to the combination check below.
        if (option == kOptionAdd && facts->dSeen != 0) {
          const uint32_t number = import ? kMsgCAndDOnAddImport : kMsgCAndDOnAdd;
          if (context == 0) return v.fail(number, {segment}, mc);
          if (v.say(number, {segment}, mc, kSeverityError)) return kStop;
        }
      }
      if (code == 'D') facts->dSeen = 1;
    }
  }
  if (reporting) {
    const uint32_t rc = HQ1CmdCodeCombinationsValid(option, codes, segment, context, mc);
    if (rc == kStop) return kStop;
    if (context == kStrictContext && rc != 0) return kSeverityError;
    v.result = std::max(v.result, rc);
  }
  return v.result;
}

// Moves each boolean operator one entry on, from the qualification before the join to the one
// after it. Operators X, Y, none on three entries become none, X, Y. The shift is not repeatable:
// a second run on the same chain would move them again.
uint32_t HQ1BoolOpImportPatch(FunSsa* first, MessageContext* mc) {
  Verdict v;
  uint8_t previousOperator = kNone;
  for (FunSsa* e = firstPresent(first); e != nullptr; e = HQ1GetNextSSA(e)) {
    MessageContext own{e->qualificationLine, mc != nullptr ? mc->operation : nullptr};
    // Both tests must come before the exchange below, as they judge the operators where the
    // imported record placed them.
    if (e->boolOp != kNone && !additionalFollows(e) && v.say(kMsgOperatorOnLast, {}, &own, kSeverityError))
      return kStop;
    if (additional(e) && previousOperator == kNone && v.say(kMsgNoOperatorBefore, {}, &own, kSeverityError))
      return kStop;
    // The entry's own operator is saved before it is overwritten, because the next entry is to
    // receive it.
    const uint8_t ownOperator = e->boolOp;
    e->boolOp = previousOperator;
    previousOperator = ownOperator;
  }
  return v.result;
}

// Walks the chain once, checking each segment with its codes, qualifications and position, and
// then looks at the last segment on its own. In the import, faults are collected and the walk
// continues; in other contexts the first fault ends it. The order of the checks matters, as
// cleaned codes and removed qualifications are what the later ones see.
uint32_t HQ1ValidateSSAs(FunSsa* first, uint32_t option, const char* objectName, uint32_t context,
                         Hq1Segment* objectSegment, Hq1Pcb* pcb, ProcedureContext* owner, MessageContext* mc,
                         uint32_t environment) {
  const bool import = context == kImport;
  Verdict v;
  // One set of facts serves the whole call, so a C in two different segments is noticed.
  Hq1CallFacts facts{};
  FunSsa* lastSsa = nullptr;
  FunSsa* previousSsa = nullptr;
  // In the import each message is ordered by the line of the record concerned.
  MessageContext lineContext{0, owner};
  // All import messages share this one context, and each call overwrites its line. The pointer is
  // therefore meant for immediate use only.
  auto at = [&](uint32_t line) -> MessageContext* {
    if (!import) return mc;
    lineContext.key = line;
    return &lineContext;
  };
  // Takes over the result of a nested check and answers true when the walk must end: always on 20,
  // and outside the import on any nonzero result.
  auto merge = [&](uint32_t rc) {
    if (rc == kStop) v.stop = true;
    v.result = std::max(v.result, rc);
    return v.stop || (!import && rc != 0);
  };
  // Answers true when the caller must return. Outside the import the qualification is an error of
  // severity 8; the import files a message of severity 4, strips the entry and carries on.
  auto removeQualifications = [&](FunSsa* e) -> bool {
    if (!import) return v.fail(kMsgQualificationNotAllowed, {e->segmentName}, at(e->ssaLine)), true;
    if (v.say(kMsgQualificationRemoved, {e->segmentName}, at(e->ssaLine), kSeverityRepaired)) return true;
    HQ1ImportDeleteQuals(e);
    return false;
  };
  for (FunSsa* e = firstPresent(first); e != nullptr; e = HQ1GetNextSSA(e)) {
    terminateAll(e);
    if (additional(e)) {
      if (import) {
        checkCompareValue(e, false, owner, v);
        if (v.stop) return kStop;
      }
      // Additional qualifications belong to the segment before them, so they have no codes or
      // position to check and never become the last segment.
      continue;
    }
    lastSsa = e;
    Hq1Segment* segment = nullptr;
    // The import is called without a PCB or object segment, so membership and order in the
    // hierarchy are checked only in the other contexts.
    if (!import) {
      segment = HQ1FindParentSegmentInPCB(pcb, e->segmentName, objectSegment);
      if (segment == nullptr)
        return v.fail(kMsgSegmentNotInPcb, {e->segmentName, pcb != nullptr ? pcb->name : ""}, mc);
    }
    if (merge(HQ1ValidateCmdCodes(option, e->commandCodes, context, e->segmentName, &facts, at(e->ssaLine),
                                  environment)))
      return v.stop ? kStop : v.result;
    if (import) {
      checkCompareValue(e, true, owner, v);
      if (v.stop) return kStop;
    }
    // The compare value was already checked above, so in the import a faulty one is still reported
    // although it is removed here.
    if ((option == kOptionDelete || option == kOptionReplace) && (qualified(e) || additionalFollows(e)) &&
        removeQualifications(e))
      return v.stop ? kStop : kSeverityError;
    // With C the segment is described by its compare value alone: the value must be present and no
    // further qualification may follow.
    if (inList(e->commandCodes, 'C')) {
      if (e->compareValue[0] == 0) {
        if (!import) return v.fail(kMsgNoCompareValue, {"COMPVAL"}, mc);
        if (v.say(kMsgNoCompareValue, {"COMPVAL"}, at(e->ssaLine), kSeverityError)) return kStop;
      }
      if (additionalFollows(e)) {
        FunSsa* qualification = HQ1GetNextSSA(e);
        if (!import) return v.fail(kMsgQualifiedAfterC, {e->segmentName}, mc);
        if (v.say(kMsgQualifiedAfterC, {e->segmentName}, at(qualification->qualificationLine), kSeverityError))
          return kStop;
      }
    }
    // From the first D on, an ADD takes no qualifications. If segment A has D and a later segment
    // B has a compare value, B loses it in the import and the call is refused elsewhere.
    if (option == kOptionAdd && facts.dSeen != 0 && (e->compareValue[0] != 0 || additionalFollows(e)) &&
        removeQualifications(e))
      return v.stop ? kStop : kSeverityError;
    if (!import) {
      if (HQ1ValidateSegmentOrder(previousSsa, segment, pcb) == 0)
        return v.fail(kMsgOutOfOrder, {e->segmentName}, mc);
      // Set only after the order check, so that the next segment is compared with this one.
      previousSsa = e;
      // A further qualification needs a first one to join, which this segment does not have.
      if (!qualified(e) && additionalFollows(e)) return v.fail(kMsgOperatorWithoutQualification, {e->segmentName}, mc);
    }
  }
  // The chain must end with the object of the process. A chain with no present segment skips these
  // checks and is not a fault.
  if (lastSsa != nullptr) {
    FunSsa* e = lastSsa;
    if (!sameName(e->segmentName, objectName != nullptr ? objectName : "")) {
      if (!import) return v.fail(kMsgNotTheObject, {}, mc);
      if (v.say(kMsgNotTheObject, {}, at(e->ssaLine), kSeverityError)) return kStop;
    }
    if (option == kOptionAdd) {
      if (inList(e->commandCodes, 'C')) {
        if (!import) return v.fail(kMsgCAndDOnAdd, {e->segmentName}, mc);
        if (v.say(kMsgCAndDOnAddImport, {e->segmentName}, at(e->ssaLine), kSeverityError)) return kStop;
      }
      // The segment being added is new, so nothing may qualify it, whether or not a D was seen.
      if ((qualified(e) || additionalFollows(e)) && removeQualifications(e)) return v.stop ? kStop : kSeverityError;
    }
  }
  return v.result;
}

uint32_t HQ1ValidateForImport(ProcedureContext* owner, ExpandedFun* process) {
  if (process == nullptr) return 0;
  MessageContext mc{0, owner};
  // The operators are moved first, while the chain still holds all its additional qualifications;
  // the checks that follow may clear operators and leave entries out.
  const uint32_t patched = HQ1BoolOpImportPatch(process->ssas.get(), &mc);
  if (patched == kStop) return kStop;
  // The object field may be filled to its last byte, so it is copied into a buffer one byte longer
  // whose zero fill ends the name.
  char object[sizeof process->object + 1] = {};
  std::memcpy(object, process->object, sizeof process->object);
  const uint32_t checked =
      HQ1ValidateSSAs(process->ssas.get(), process->option, object, kImport, nullptr, nullptr, owner, &mc, 0);
  // The import gets the worse of the two results, so an operator fault is not hidden by clean
  // segments.
  return std::max(patched, checked);
}

}  // extern "C"
