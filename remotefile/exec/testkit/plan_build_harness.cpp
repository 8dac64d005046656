/*
 * Compiles ADL source and drives the plan builders over it, so that a test can build plans into a
 * space buffer. The constructor compiles, links, builds the AIDS and opens the work space,
 * stopping at the first failure with a text in error_. After that each plan runs through
 * beginPlan, relate or direct builder calls, and endPlan. The builders keep their lists and some
 * plan values in global state, so plans are built one at a time and the lists are closed before
 * the next plan opens them.
 */
#include "testkit/plan_build_harness.h"

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "bytes.h"
#include "plan/cnvplnspc.h"
#include "qhvddc.h"

namespace ddckit {

namespace {

// The PLAN node of that name in a linked plan space copy; null when none.
const uint8_t* findPlan(const uint8_t* copy, const std::string& name) {
  // The first word is the length of the space; the test below rejects one too short to hold the
  // plan link read at offset 10.
  uint32_t total = bytes::rd32(copy);
  if (total < 18) return nullptr;
  const uint8_t* plan = AdlNodeAt(copy, bytes::rd32(copy + 6 + 4));
  // The guard ends the walk even if the chain loops, as it cannot hold more nodes than the space
  // has bytes.
  for (uint32_t guard = 0; plan && guard < total; ++guard) {
    const uint8_t* id = AdlNodeAt(copy, bytes::rd32(plan + 8));
    // A name node's length includes 4 bytes ahead of the text, so "P1" matches a node of length 6.
    if (id && bytes::rd16(id) == name.size() + 4 && std::memcmp(id + 4, name.data(), name.size()) == 0)
      return plan;
    plan = AdlNodeAt(copy, bytes::rd32(plan + 4));
  }
  return nullptr;
}

// Follows the node's offset word number `index`, which lies at 4 + 4 * index. Field 3 sits at 16
// and needs a node of at least 20 bytes; a shorter or null node gives null, so look-ups can be
// chained.
const uint8_t* field(const uint8_t* copy, const uint8_t* node, uint32_t index) {
  if (!node || bytes::rd16(node) < 8 + 4 * index) return nullptr;
  return AdlNodeAt(copy, bytes::rd32(node + 4 + 4 * index));
}

constexpr uint16_t kAssign = 0x3006, kInput = 0x3004, kOutput = 0x3068, kId = 0x303C,
                   kQlfId = 0x304E, kLenF = 0x3057;

}  // namespace

PlanBuildHarness::PlanBuildHarness(const std::string& adlSource, uint32_t bufferSize)
    : buffer_(bufferSize) {
  namespace fs = std::filesystem;
  // The process id keeps test processes running side by side out of each other's directory.
  fs::path dir = fs::temp_directory_path() / ("cpbkit_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  std::string path = (dir / "plan.adl").string();
  std::ofstream(path, std::ios::binary) << adlSource;
  std::vector<uint8_t> dcl(1 << 20), pln(1 << 20);
  uint8_t token[FMT_CTOK_SIZE] = {};
  FMTPRS(FmtInterfaceIdentifier, nullptr, static_cast<int32_t>(path.size()), path.data(), nullptr, 0,
         "", 0, "", 9, "/dev/null", static_cast<int32_t>(dcl.size()), dcl.data(), nullptr, nullptr,
         static_cast<int32_t>(pln.size()), pln.data(), token);
  // The source is needed only for the compile, so the directory goes before the result is examined
  // and a failed compile leaves nothing behind.
  fs::remove_all(dir);
  if (bytes::rd16(token + 2) != 0) {
    error_ = "compile failed: " + std::to_string(bytes::rd16(token + 2));
    return;
  }
  // Both outputs begin with their length, which trims the 1 MiB buffers to what was written.
  declare_.assign(dcl.begin(), dcl.begin() + bytes::rd32(dcl.data()));
  plans_.assign(pln.begin(), pln.begin() + bytes::rd32(pln.data()));
  void* d[] = {declare_.data()};
  void* p[] = {plans_.data()};
  if (uint8_t r = CpbSpcDenormSpaces(d, 1, p, 1, nullptr, 0, &dcl_, &pln_, &user_)) {
    error_ = "spaces do not link: " + std::to_string(r);
    return;
  }
  uint32_t failing = 0;
  if (uint16_t r = CpbAidsBuild(&failing, &aids_, dcl_, 1)) {
    error_ = "AIDS build failed: " + std::to_string(r);
    return;
  }
  CpbStartConversionPlanSpace();
  if (CpbOpenWrkSpc()) error_ = "work space already open";
}

// Ends a plan still open before closing the work space, then releases the AIDS and the linked
// spaces.
PlanBuildHarness::~PlanBuildHarness() {
  closePlanLists();
  CpbCloseWrkSpc();
  CpbAidsFree(aids_);
  CpbSpcFreeSpaces(dcl_, 1, pln_, 1, user_, 0);
}

void PlanBuildHarness::closePlanLists() {
  // Makes the call harmless when no plan is open, so beginPlan and the destructor can call it in
  // any state.
  if (!inPlan_) return;
  CpbCloseCoc();
  CpbCloseCs();
  CpbCloseCip();
  CpbCloseVds();
  CpbCloseLibFct();
  CpbClosePp();
  CpbArrayClose();
  // Reset here so that one plan's flags do not carry over into the next.
  ulPlanFlagList = 0;
  inPlan_ = false;
}

uint16_t PlanBuildHarness::beginPlan(const std::string& name) {
  // An error is permanent: after any recorded failure, even an unknown plan name, later calls
  // return 1 and start nothing.
  if (!error_.empty()) return 1;
  closePlanLists();
  const uint8_t* plan = findPlan(pln_[0], name);
  if (!plan) {
    error_ = "no plan " + name;
    return 1;
  }
  // Set before the lists open, so that lists opened ahead of a failing step are still closed
  // later.
  inPlan_ = true;
  uint32_t exceptionArea = 0;
  // The calls run left to right and stop at the first nonzero result. The 8-byte exception area is
  // allocated straight after the variables open, which makes it the first variable.
  if (CpbOpenCoc() || CpbOpenCs() || CpbOpenCip() || CpbOpenVds() ||
      CpbAllocVdObj(8, &exceptionArea) || CpbOpenLibFct() || CpbOpenPp() || CpbArrayOpen()) {
    error_ = "plan lists do not open";
    return 1;
  }
  Cpb_Exception_Pointer = exceptionArea;
  planName_ = name;
  if (uint16_t r = CpbExtractFromPlanStatement(plan, &inputs_, &outputs_, &statements_)) {
    error_ = "plan pieces: " + std::to_string(r);
    return r;
  }
  if (uint16_t r = CpbAidsInsertPpInfo(dcl_, 1, aids_)) {
    error_ = "plan pieces in the AIDS: " + std::to_string(r);
    return r;
  }
  return 0;
}

AidsEntry* PlanBuildHarness::entry(const std::string& name) const {
  AidsEntry* e = nullptr;
  uint16_t depth = 0;
  return CpbAidsFindId(aids_, name.c_str(), nullptr, &e, &depth) == 0 ? e : nullptr;
}

// Besides names that do not resolve, 0xFFFF also covers no open plan, an index past the last
// statement, a statement that is not an assignment, and refused exception information.
uint16_t PlanBuildHarness::relate(uint32_t index, void* area) {
  if (!inPlan_) return 0xFFFF;
  const uint8_t* copy = pln_[0];
  const uint8_t* st = statements_;
  // Field 0 links to the next statement; running off the chain leaves null, which the next test
  // catches.
  for (uint32_t i = 0; st && i < index; ++i) st = field(copy, st, 0);
  if (!st || bytes::rd16(st + 2) != kAssign) return 0xFFFF;
  // A name node's field, or a constant (literal or named) node.
  auto resolve = [&](const uint8_t* n, AidsEntry** entry, const uint8_t** constant) {
    *entry = nullptr;
    *constant = nullptr;
    if (!n) return false;
    uint16_t cls = bytes::rd16(n + 2);
    // An input or output node wraps the name, so the search goes on with its field 1.
    if (cls == kInput || cls == kOutput) n = field(copy, n, 1), cls = n ? bytes::rd16(n + 2) : 0;
    if (cls == kId || cls == kQlfId) {
      char* text = nullptr;
      if (CpbExtractId(n, &text)) return false;
      uint16_t depth = 0;
      uint16_t r = CpbAidsFindId(aids_, text, nullptr, entry, &depth);
      // CpbExtractId hands over an allocated string, which is released before the look-up result
      // is examined.
      std::free(text);
      if (r == 0) return true;
      const uint8_t* dcl = nullptr;
      *entry = nullptr;
      // A name that is no field may still be a named constant, but only when it is unqualified.
      return cls == kId && CpbFindConstId(dcl_, 1, n, &dcl, constant) == 0;
    }
    *constant = n;
    return true;
  };
  AidsEntry* target = nullptr;
  const uint8_t* unused = nullptr;
  // The target has to be a field: a constant resolves but leaves target null and is refused.
  if (!resolve(field(copy, st, 3), &target, &unused) || !target) return 0xFFFF;
  const uint8_t* s = field(copy, st, 4);
  // For LENGTH, the node's field 0 holds the operand, which is resolved like any other source.
  bool length = s && bytes::rd16(s + 2) == kLenF;
  if (length) s = field(copy, s, 0);
  AidsEntry* from = nullptr;
  const uint8_t* constant = nullptr;
  if (!resolve(s, &from, &constant)) return 0xFFFF;
  // The kind is built from two bits: 0 a field, 1 a constant, 2 the length of a field, 3 the
  // length of a constant.
  SourceDescriptor source{static_cast<uint8_t>((from ? 0 : 1) + (length ? 2 : 0)),
                          from ? static_cast<const void*>(from) : constant};
  // Statement numbers count from 1 here, while index counts from 0.
  if (CpbProvideExceptionInfo(kAssign, index + 1, from ? from->pszName : nullptr,
                              target->pszName, from ? 0 : 1))
    return 0xFFFF;
  const CpbRelationBuilders* previous = CpbSetRelationBuilders(CpbPlanRelationBuilders());
  // The earlier builder tables are kept by value and put back after the dispatch, so the full
  // binding lasts for this call only.
  CpbRelationBuilders restore = *previous;
  CpbConditionBuilders restoreConditions = *CpbSetConditionBuilders(CpbCaseConditionBuilders());
  std::vector<uint8_t> local(FMT_ADLCA_SIZE);
  uint32_t position = 0;
  uint16_t r = CpbSwitchRelation(target, &source, 0, 0, 0, aids_, area ? area : local.data(),
                                 &position);
  CpbSetRelationBuilders(&restore);
  CpbSetConditionBuilders(&restoreConditions);
  return r;
}

uint8_t PlanBuildHarness::endPlan() {
  // 3 also results from a second endPlan, since the first one closes the plan even when it fails.
  if (!inPlan_) return 3;
  static const int32_t zero = 0;
  CpbOperandDescriptor epn[3] = {};
  for (uint16_t i = 0; i < 3; ++i) CpbFillOperand(epn, i, 0, &zero, 4, 0, 0, 0, 0, cnvplnspc::kCd);
  uint8_t r = CpbBuildCpObject(epn, cnvplnspc::kEPN, 0, 0, nullptr, nullptr, nullptr);
  // The plan is placed only if its final operation was built. Outputs are passed before inputs.
  if (r == 0)
    r = CpbBuildConversionPlanSpace(static_cast<uint16_t>(planName_.size()), planName_.data(),
                                    outputs_, inputs_, static_cast<uint32_t>(buffer_.size()),
                                    buffer_.data(), &lastPlan_);
  closePlanLists();
  return r;
}

// The buffer starts as zeros, so before any plan is placed the length reads 0 and the result is
// empty. A length beyond the buffer gives an empty result too.
std::vector<uint8_t> PlanBuildHarness::space() const {
  uint32_t length = bytes::rd32(buffer_.data());
  if (length > buffer_.size()) length = 0;
  return std::vector<uint8_t>(buffer_.begin(), buffer_.begin() + length);
}

}  // namespace ddckit
