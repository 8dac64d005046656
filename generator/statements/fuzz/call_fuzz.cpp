// Random program calls through the second analysis phase and the program-call
// generator: argument lists of every class (items of every kind and type, up
// to the largest lengths, literals, PCBs, the PSB word), call-link entries of
// every linkage and parameter form (0-255), locations, conversion tables and
// options, function nodes of every result form, every target. Each run must
// end normally or with the internal-error message, never crash, and leave the
// code writer's indentation as it found it.
//
// Input: byte 0 the target, 1 linkage, 2 parameter form, 3 location,
// 4 flags (bit 0 REPLY, 1 NOMAPS, 2 NONTVL, 3 conversion table, 4 unit-of-work
// control 2, 5 remote application type 2, 6 function node, 7 end marker
// counted), 5 the function's result form, 6 the area the application starts
// with, 7 the called name (0: a program, through the program-call generator;
// else a built-in service, through the whole dispatch), then one byte per
// argument (an index into the symbol pool).
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "fuzzrun.h"
#include "appl.h"
#include "codegen.h"
#include "condition.h"
#include "entry.h"
#include "expr.h"
#include "links.h"
#include "partmem.h"
#include "shapesymbol.h"
#include "sink.h"
#include "statement.h"
#include "taskset.h"

namespace {
YrbControlData control;
std::deque<testkit::ShapeSymbol> pool;
std::deque<std::string> names;
const uint8_t kTargets[] = {1, 2, 3, 4, 5, 6, 7, 8, 11, 16, 17};
const char* const kNames[] = {"PGM",      "AUDIT",    "CREATX",  "UQKRSNLS", "UQKRSVCS", "UQKRSMVE", "QYWCOMIT",
                              "COMMIT",   "QYWROLLB", "RESET",   "QYWCONV",  "QYWCONCT", "QYWPURGE", "QYWWAIT",
                              "QYCHART",  "QYWC10",   "QYWG11",  "QYWUIERR", "QYWUILOC", "TVLTHQU"};

void setUp() {
  static bool done = false;
  if (done) return;
  done = true;
  startStatementFuzzRun(control, 3);
  taskSet.uqkSVC = "UQKRSVCS";
  taskSet.uqkADR = "UQKASADR";
  taskSet.uqkSGN = "UQKRSSGN";
  taskSet.uqkERR = "UQKRSERR";
  const Enum_Symbol kinds[] = {sym_Item,          sym_LitNumeric,    sym_LitDBCS,       sym_LitMixed,
                               sym_LitSBCS,       sym_Map,           sym_MapVar,        sym_CallParm,
                               sym_Record,        sym_RecordItem800, sym_RecordItem2000, sym_RecordItem4000,
                               sym_RecordItem8000, sym_TableItem,    sym_CallParm4,     sym_CallParm5};
  const int32_t lengths[] = {0, 1, 4, 10, 255, 32767, 0x7FFFFFFF, -5};
  int k = 0;
  for (Enum_Symbol kind : kinds)
    for (uint8_t type = 0; type <= 8; type += 2) {
      const int32_t bytes = lengths[(k++) % 8];
      names.push_back("S" + std::to_string(k));
      pool.emplace_back(kind, type, bytes, 0, names.back()).occurring(1 + (k % 3) * 2);
    }
  pool.emplace_back(sym_Item, dt_CHA, 4, 0, "QYWPCB-1");
  pool.emplace_back(sym_Item, dt_CHA, 12, 0, "QYWDLPSB");
}

uint8_t at(const uint8_t* data, size_t size, size_t i) { return i < size ? data[i] : 0; }
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  setUp();
  const uint8_t flags = at(data, size, 4);
  control.targSys = kTargets[at(data, size, 0) % sizeof kTargets];
  control.useFFFF = flags >> 7;
  controlTables().reset();
  YrbCallLinkNode link{};
  const char* called = kNames[at(data, size, 7) % (sizeof kNames / sizeof *kNames)];
  link.callName = called;
  link.linkage = at(data, size, 1);
  link.parmForm = at(data, size, 2);
  link.location = at(data, size, 3);
  link.luwControl = (flags & 0x10) ? 2 : 0;
  link.remAppType = (flags & 0x20) ? 2 : 0;
  link.convTableName = (flags & 8) ? ((flags & 1) ? "QYWCONVT" : "TAB1") : nullptr;
  link.locationName = "SYS1";
  link.serverId = (flags & 2) ? "TR01" : nullptr;
  new CallLink(&link);
  YrbParmDescNode descriptor{};
  descriptor.first = 1;
  YrbFunctionNode function{};
  function.name = called;
  function.code = at(data, size, 5);
  function.parameters = &descriptor;
  if (flags & 0x40) new Function_Node(&function);

  auto* call = static_cast<CallNode*>(partmem::allocate(sizeof(CallNode)));
  std::memset(call, 0, sizeof *call);
  call->kind = kNodeCall;
  Node* name = newTokenTree(called);
  call->program.set(name);
  Tvl_Appl& appl = *taskSet.appl;
  appl.maxCommArea = at(data, size, 6);
  const uint32_t indent = gen.indentWidth();
  {
    Tvl_CallStatement s(reinterpret_cast<Node*>(call), 1);
    s.reply = flags & 1;
    s.noMaps = (flags >> 1) & 1;
    s.nonTvl = (flags >> 2) & 1;
    for (size_t i = 8; i < size && i < 8 + 40; ++i) {
      auto* op = new Stmt_SimpleOperand;
      op->form = Stmt_SimpleOperand::formName;
      op->symbol = &pool[data[i] % pool.size()];
      op->name = op->symbol->tvlName();
      seqAppend<Stmt_SimpleOperand*>(s.arguments, op);
      s.descriptions.push_back(nullptr);
    }
    testkit::GenSink sink;
    try {
      s.analyzePhase2(appl, nullptr);
      if (called == kNames[0])
        s.genProgramCall(appl, nullptr);
      else
        s.generate(appl, nullptr, nullptr);
    } catch (const CndSevereError&) {
      // the internal-error message of a call the generator refuses
    }
    if (gen.indentWidth() != indent) std::abort();
  }
  for (auto* n = seqFirst<RemoteCall*>(RemoteCall::class_list); n; n = n->nextNode()) delete n->element;
  seqFreeAll<RemoteCall*>(RemoteCall::class_list);
  partmem::release(reinterpret_cast<TokenNode*>(name)->token.text.get());
  partmem::release(name);
  partmem::release(call);
  Condition::returnCode = 0;
  return 0;
}
