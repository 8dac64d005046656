// The plan builder's entry: the arguments checked, the spaces copied and
// linked, the plans selected (every default plan, a user plan of the same name
// in its place), each plan's parameters checked and its statements converted,
// and the plans placed into the caller's conversion plan space.
#include <cstring>
#include <vector>

#include "bytes.h"
#include "plan/cnvplnspc.h"
#include "plan/cpb.h"
#include "plan/cpb_emit.h"
#include "plan/cpb_spaces.h"

uint8_t* FmtCommAreaLookup(uint32_t cookie);

namespace {

using namespace cpb;
namespace ops = cnvplnspc;

constexpr uint16_t kPlanSpace = 0x3055, kPlanNode = 0x3003;
// Indexes for `follow` on a plan node; the kCa values below are byte offsets into the
// communication area.
constexpr uint32_t kFPlanNext = 0, kFPlanName = 1;
constexpr uint32_t kCaPlanStatement = 267, kCaPlanNameLength = 10, kCaPlanName = 12;
constexpr uint32_t kCaPlanNameRoom = 255;

// Warning mark: a user plan whose name no default plan has.
uint32_t missingDefaultMark = 0;

// The plan name of a plan node (its identifier node's text).
bool planName(const uint8_t* plan, const uint8_t** name, uint16_t* length) {
  // The identifier's length counts its 4-byte header, so a node of length 9 gives a name of 5
  // characters and one of length 4 an empty name. The pointer handed back refers into the plan
  // space.
  const uint8_t* id = follow(plan, kFPlanName);
  if (!id || classOf(id) != kId || lengthOf(id) < 4) return false;
  *name = id + 4;
  *length = static_cast<uint16_t>(lengthOf(id) - 4);
  return true;
}

bool isPlanSpace(const uint8_t* space) {
  return bytes::rd32(space) >= kNodeArea + 8 && bytes::rd16(space + 4) == kPlanSpace;
}

// Every plan of the spaces in order; false when a space is not a plan space or
// a chain does not end.
template <class Fn>
bool forEachPlan(uint8_t* const* spaces, uint32_t count, Fn fn) {
  for (uint32_t i = 0; i < count; ++i) {
    if (!isPlanSpace(spaces[i])) return false;
    const uint8_t* anchor = spaces[i] + kNodeArea;
    // The anchor's bound caps the steps, counted anew for each space, so a chain that loops back
    // on itself ends as damaged instead of spinning.
    uint32_t bound = nodeBound(anchor), steps = 0;
    for (const uint8_t* p = follow(anchor, 0); p; p = follow(p, kFPlanNext)) {
      if (++steps > bound || classOf(p) != kPlanNode) return false;
      // A callback that returns false ends the walk over all spaces, yet the result is still true.
      // Callers tell an early stop from a full walk by flags of their own.
      if (!fn(p)) return true;
    }
  }
  return true;
}

// Borrows its text from a plan space and carries the length, since equality goes by length and
// bytes, not by a terminator.
struct Name {
  const uint8_t* text;
  uint16_t length;
  bool operator==(const Name& o) const {
    return length == o.length && std::memcmp(text, o.text, length) == 0;
  }
};

// 0; 2 not well formed; 3 two user plans of a name; 4 two default plans of a name.
uint16_t checkNames(uint8_t* const* user, uint32_t nUser, uint8_t* const* dflt, uint32_t nDflt) {
  // The mark is shared by the whole file and read by CpbParseADLPlan once the default plans run
  // out, so it is cleared here or an earlier run's warning would come back.
  missingDefaultMark = 0;
  // Gathers the names of a whole group of spaces, so a name repeated in two spaces counts as a
  // duplicate just as within one. The callers turn the 1 for a duplicate into 3 or 4.
  auto collect = [](uint8_t* const* spaces, uint32_t n, std::vector<Name>* names) -> uint16_t {
    bool malformed = false, duplicate = false;
    bool ok = forEachPlan(spaces, n, [&](const uint8_t* p) {
      Name name{};
      if (!planName(p, &name.text, &name.length)) return malformed = true, false;
      for (const Name& known : *names)
        if (known == name) return duplicate = true, false;
      names->push_back(name);
      return true;
    });
    return !ok || malformed ? 2 : duplicate ? 1 : 0;
  };
  std::vector<Name> users, defaults;
  if (uint16_t r = collect(user, nUser, &users)) return r == 2 ? 2 : 3;
  if (uint16_t r = collect(dflt, nDflt, &defaults)) return r == 2 ? 2 : 4;
  // A default plan space without plans is not well formed (an empty user
  // space merely adds no plan).
  for (uint32_t i = 0; i < nDflt; ++i)
    if (!follow(dflt[i] + kNodeArea, 0)) return 2;
  // With user plans A and C and default plans A and B, C has no partner and sets the mark; B
  // without a user plan is normal.
  for (const Name& u : users) {
    bool found = false;
    for (const Name& d : defaults) found = found || d == u;
    if (!found) missingDefaultMark = 1;
  }
  return 0;
}

// Walk state kept between calls of CpbParseADLPlan, which takes it as an untyped pointer. The
// caller passes the same object until the end, because a fresh one repeats the name checks and
// starts over.
struct Cursor {
  uint32_t space = 0;
  const uint8_t* plan = nullptr;
  bool started = false;
};

// The next default plan: 0, 1 not well formed, 2 no more plans.
uint16_t nextDefault(uint8_t* const* spaces, uint32_t count, Cursor* c) {
  const uint8_t* next = nullptr;
  if (!c->started) {
    c->started = true;
    c->space = 0;
    if (count == 0) return 2;
    if (!isPlanSpace(spaces[0])) return 1;
    next = follow(spaces[0] + kNodeArea, 0);
  } else if (c->plan) {
    next = follow(c->plan, kFPlanNext);
  }
  // Steps over exhausted and empty spaces. At the end `plan` keeps its last value, so a further
  // call gives 2 again.
  while (!next) {
    if (c->space + 1 >= count) return 2;
    ++c->space;
    if (!isPlanSpace(spaces[c->space])) return 1;
    next = follow(spaces[c->space] + kNodeArea, 0);
  }
  if (classOf(next) != kPlanNode) return 1;
  c->plan = next;
  return 0;
}

}  // namespace

extern "C" {

uint16_t CpbInitializePlanBuild(void) {
  ulBinAttrLst_Offset = 0;
  // `stage` names the step that failed; what was opened before it is closed again in reverse
  // order. If CpbOpenCip fails, stage is 2 and CpbCloseCs and CpbCloseCoc run.
  uint8_t stage = 0, r = 0;
  uint32_t area = 0;
  if ((r = CpbOpenCoc())) {
    stage = 0;
  } else if ((r = CpbOpenCs())) {
    stage = 1;
  } else if ((r = CpbOpenCip())) {
    stage = 2;
  } else if ((r = CpbOpenLibFct())) {
    stage = 3;
  } else if ((r = CpbOpenVds())) {
    stage = 4;
  } else if ((r = CpbAllocVdObj(8, &area))) {
    stage = 5;
  } else if ((r = static_cast<uint8_t>(CpbArrayOpen()))) {
    stage = 6;
  } else {
    // The variable belongs to the variable space opened above, so its offset is published anew for
    // each plan.
    Cpb_Exception_Pointer = area;
    return 0;
  }
  // Storage codes of each step.
  static const uint8_t kStorage[] = {1, 3, 4, 3, 3, 3, 1};
  // The steps number their failures differently: 3 means out of storage from CpbOpenCs, but
  // another failure from CpbOpenCoc.
  bool storage = r == kStorage[stage];
  if (stage > 4) CpbCloseVds();
  if (stage > 3) CpbCloseLibFct();
  if (stage > 2) CpbCloseCip();
  if (stage > 1) CpbCloseCs();
  if (stage > 0) CpbCloseCoc();
  return storage ? 1 : 2;
}

uint16_t CpbTerminatePlanBuild(void) {
  // Each close runs even when an earlier one failed, as `|=` does not short-circuit.
  bool failed = false;
  failed |= CpbCloseCoc() != 0;
  failed |= CpbCloseCs() != 0;
  failed |= CpbCloseCip() != 0;
  failed |= CpbCloseLibFct() != 0;
  failed |= CpbCloseVds() != 0;
  CpbArrayClose();
  return failed ? 1 : 0;
}

// One plan per call: 0 selected (its pieces in the plan piece list), or the
// selection result; `end` 1 after the last plan.
uint16_t CpbParseADLPlan(uint8_t* const* dflt, uint32_t nDflt, uint8_t* const* user, uint32_t nUser,
                         void* cursor, const uint8_t** name, uint16_t* nameLength,
                         uint32_t* inputs, uint32_t* outputs, const uint8_t** statements,
                         uint32_t* end) {
  auto* c = static_cast<Cursor*>(cursor);
  *end = 0;
  // The names are checked before nextDefault sets `started`, hence once per walk. Duplicate user
  // and default names both become 1.
  if (!c->started) {
    uint16_t r = checkNames(user, nUser, dflt, nDflt);
    if (r) return r == 2 ? 2 : 1;
  }
  // FMTCRCP does not close the piece list between plans, so the answer 1 is met with a close and a
  // second open, and the next plan starts on a newly opened list.
  uint8_t o = CpbOpenPp();
  if (o == 1) {
    if (CpbClosePp()) return 5;
    if (CpbOpenPp()) return 8;
  } else if (o) {
    return 8;
  }
  uint16_t r = nextDefault(dflt, nDflt, c);
  if (r == 2) {
    *end = 1;
    if (CpbClosePp()) return 5;
    return missingDefaultMark ? 6 : 0;
  }
  if (r) return 2;
  const uint8_t* selected = c->plan;
  Name wanted{};
  if (!planName(selected, &wanted.text, &wanted.length)) return 2;
  bool malformed = false;
  const uint8_t* userPlan = nullptr;
  // checkNames has ruled out a second user plan of the name, so the search may stop at the first
  // match. A damaged name also stops it with a true result, hence the separate flag.
  if (nUser && !forEachPlan(user, nUser, [&](const uint8_t* p) {
        Name n{};
        if (!planName(p, &n.text, &n.length)) return malformed = true, false;
        if (n == wanted) return userPlan = p, false;
        return true;
      }))
    return 2;
  if (malformed) return 2;
  if (userPlan) selected = userPlan;
  *name = wanted.text;
  *nameLength = wanted.length;
  uint16_t x = CpbExtractFromPlanStatement(selected, inputs, outputs, statements);
  // Folds the extraction results into this function's codes: 3 becomes 8, for example, which
  // kSelect in FMTCRCP turns into message 4.
  static const CodeMap kExtract{{{0, 0}, {2, 2}, {4, 2}, {1, 4}, {3, 8}}, 9};
  return kExtract(x);
}

uint16_t CpbCheckParameters(uint32_t bufferLength, const void* buffer, void* const* dcl,
                            uint32_t nDcl, void* const* dflt, void* const* user, uint32_t nUser,
                            uint32_t nDflt) {
  auto map = [](uint32_t r) -> uint16_t { return r == 0 ? 0 : r == 1 ? 20 : r == 5 ? 3 : 8; };
  auto checkArray = [&](void* const* a, uint32_t n) -> uint16_t {
    // The checks widen step by step because each read relies on the one before: the first 4 bytes
    // of the array, the whole array, each space's length word, then that many bytes.
    if (uint16_t r = map(SvcCheckPointer(a, 4, 0))) return r;
    // The byte count must fit the 32-bit length argument; with 8-byte pointers that allows up to
    // 536870911 entries.
    if (n > UINT32_MAX / sizeof(void*)) return 3;
    if (uint16_t r = map(SvcCheckPointer(a, static_cast<uint32_t>(n * sizeof(void*)), 0))) return r;
    for (uint32_t i = 0; i < n; ++i) {
      if (!a[i]) return 3;
      if (uint16_t r = map(SvcCheckPointer(a[i], 4, 0))) return r;
      uint32_t length = bytes::rd32(a[i]);
      if (uint16_t r = map(SvcCheckPointer(a[i], length, 0))) return r;
    }
    return 0;
  };
  if (nDcl == 0 || nDflt == 0 || !dcl) return 3;
  if (uint16_t r = checkArray(dcl, nDcl)) return r;
  if (!dflt) return 3;
  if (uint16_t r = checkArray(dflt, nDflt)) return r;
  // User spaces are optional, but count and pointer must agree: a zero count with an array is
  // refused just like a count without one.
  if (nUser) {
    if (!user) return 3;
    if (uint16_t r = checkArray(user, nUser)) return r;
  } else if (user) {
    return 3;
  }
  if (bufferLength < 32 || !buffer) return 3;
  if (uint16_t r = map(SvcCheckPointer(buffer, 4, 1))) return r;
  return map(SvcCheckPointer(buffer, bufferLength, 1));
}

void FMTCRCP(uint32_t nDcl, void* const* dcl, uint32_t nUser, void* const* user, uint32_t nDefault,
             void* const* dflt, uint32_t bufferLength, void* buffer, uint32_t flags, void* token) {
  ulInputFlags = flags;
  // Without a usable token there is no place for a result, so the call ends silently.
  if (!token || SvcCheckPointer(token, FMT_CTOK_SIZE, 1)) return;
  auto report = [&](uint32_t message) { SvcFillCtok(message, pusCPBErrorTable, token); };
  // Message 0 goes in first because the success path makes no further report.
  report(0);
  if (uint16_t r = CpbCheckParameters(bufferLength, buffer, dcl, nDcl, dflt, user, nUser, nDefault))
    return report(r);
  uint8_t* area = FmtCommAreaLookup(bytes::rd32(static_cast<uint8_t*>(token) + 11));
  if (!area) return report(3);
  // planFields fills the plan number and name for some failures alone, so values from an earlier
  // call must not linger here.
  std::memset(area, 0, FMT_ADLCA_SIZE);

  uint8_t **dclCopies = nullptr, **dfltCopies = nullptr, **userCopies = nullptr;
  uint8_t d = CpbSpcDenormSpaces(dcl, nDcl, dflt, nDefault, user, nUser, &dclCopies, &dfltCopies,
                                 &userCopies);
  auto freeCopies = [&]() {
    CpbSpcFreeSpaces(dclCopies, nDcl, dfltCopies, nDefault, userCopies, nUser);
  };
  if (d) {
    // Result 1 leaves no copies to release; after another failure the copies are freed before the
    // report.
    if (d != 1) freeCopies();
    return report(d == 1 ? 4 : d == 5 ? 5 : d == 6 ? 6 : 8);
  }
  linsrch_list* aids = nullptr;
  uint32_t failing = 0;
  if (uint16_t r = CpbAidsBuild(&failing, &aids, dclCopies, nDcl)) {
    freeCopies();
    return report(r == 1 ? 4 : r == 2 || r == 3 ? 5 : 8);
  }
  if (uint8_t r = CpbOpenWrkSpc()) {
    CpbAidsFree(aids);
    freeCopies();
    return report(r == 3 ? 4 : 8);
  }
  CpbStartConversionPlanSpace();
  // The present builders are copied by value before they are replaced. From here on a failure must
  // leave the loop with `break`, not `return`, so that the clean-up and the restore below still
  // run.
  const CpbRelationBuilders restoreRelations = *CpbSetRelationBuilders(CpbPlanRelationBuilders());
  const CpbConditionBuilders restoreConditions =
      *CpbSetConditionBuilders(CpbCaseConditionBuilders());

  // Each step numbers its failures in its own way; these tables give the message for the token,
  // with 8 for unlisted codes. The last three are applied to nonzero results, so they need no pair
  // for 0.
  static const CodeMap kSelect{{{0, 0}, {1, 6}, {2, 6}, {6, 1}, {8, 4}}, 8};
  static const CodeMap kPieces{{{2, 5}, {4, 13}, {5, 16}, {6, 17}, {7, 8}, {8, 19}}, 8};
  static const CodeMap kCheck{{{1, 18}, {2, 17}, {3, 15}, {4, 12}, {5, 10}, {6, 5}, {7, 4},
                               {8, 8}, {9, 6}, {10, 7}},
                              8};
  static const CodeMap kStatements{{{1, 6}, {4, 6}, {2, 5}, {3, 5}, {5, 11}, {6, 14}, {7, 12},
                                    {8, 15}, {9, 8}, {10, 2}, {11, 18}, {12, 4}, {13, 17}},
                                   8};
  Cursor cursor;
  const uint8_t* name = nullptr;
  uint16_t nameLength = 0;
  uint32_t inputs = 0, outputs = 0, end = 0, ordinal = 0;
  const uint8_t* statements = nullptr;
  void* lastPlan = nullptr;
  bool tooSmall = false, warning = false;
  uint32_t message = 0;
  uint16_t s = CpbParseADLPlan(dfltCopies, nDefault, userCopies, nUser, &cursor, &name, &nameLength,
                               &inputs, &outputs, &statements, &end);
  if (s == 6) warning = true;
  else if (s) message = kSelect(s);
  auto planFields = [&]() {
    // `ordinal` counts the default plans from 1. A name of 300 characters is stored as its first
    // 255, which keeps the copy within its room.
    bytes::wr32(area + kCaPlanStatement, ordinal);
    uint16_t n = nameLength > kCaPlanNameRoom ? kCaPlanNameRoom : nameLength;
    bytes::wr16(area + kCaPlanNameLength, n);
    std::memcpy(area + kCaPlanName, name, n);
  };
  while (!message && !end) {
    ++ordinal;
    ulPlanFlagList = 0;
    // A failed initialization has already closed what it opened, so the loop is left without
    // CpbTerminatePlanBuild.
    if (uint16_t r = CpbInitializePlanBuild()) {
      message = r == 1 ? 4 : 8;
      break;
    }
    if (uint16_t r = CpbAidsInsertPpInfo(dclCopies, nDcl, aids)) {
      message = kPieces(r);
    } else if (uint16_t c = CpbCheckPp(aids, dclCopies, nDcl, area)) {
      message = kCheck(c);
      if (c == 1) planFields();
    } else if (uint16_t st = CpbProcessStatements(dclCopies, nDcl, aids, statements, area,
                                                  nullptr)) {
      message = kStatements(st);
      if (st == 10 || st == 11) planFields();
    } else {
      uint8_t b = CpbBuildConversionPlanSpace(nameLength, name, outputs, inputs, bufferLength,
                                              buffer, &lastPlan);
      // A buffer that is too small does not stop the loop: the remaining plans are still
      // converted, and an error in one of them takes precedence. Result 2 ends the loop at once
      // with the same message 9.
      if (b == 1) tooSmall = true;
      else if (b == 2) message = 9;
      else if (b) message = 8;
    }
    // Runs after success and failure alike, since the next plan opens the same facilities again.
    // Its own failure does not displace an earlier message.
    if (CpbTerminatePlanBuild() && !message) message = 8;
    if (message) break;
    s = CpbParseADLPlan(dfltCopies, nDefault, userCopies, nUser, &cursor, &name, &nameLength,
                        &inputs, &outputs, &statements, &end);
    if (s == 6) warning = true;
    else if (s) message = kSelect(s);
  }
  CpbClosePp();
  CpbCloseWrkSpc();
  CpbAidsFree(aids);
  freeCopies();
  CpbSetRelationBuilders(&restoreRelations);
  CpbSetConditionBuilders(&restoreConditions);
  // One message is reported, by rank: a failure, then the small buffer, then the unmatched user
  // plan.
  if (message) return report(message);
  if (tooSmall) return report(9);
  if (warning) return report(1);
}

}  // extern "C"
