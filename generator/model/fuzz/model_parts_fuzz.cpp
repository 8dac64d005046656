// Arbitrary bytes as the model's outside input: flat record, table, PSB,
// application, map-group, process and map parts expanded by the part library and
// handed to the constructors, and the row and prolog splitters, each under an
// arbitrary range of lead bytes.
//
// Input: byte 0 the mode (0 record, 1 table, 2 PSB, 3 row, 4 prolog, 5
// application, 6 map group, 7 process and statement group, 8 map), bytes 1 and 2 the
// lowest and highest lead byte, then the part or the text.
#include <cstdint>
#include <cstdlib>
#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include "condition.h"
#include "entry.h"
#include "funcfixup.h"
#include "modelstate.h"
#include "appl.h"
#include "parts.h"
#include "taskset.h"

namespace {
YrbControlData control;
unsigned char codePage[128];

void setUp() {
  static bool done = false;
  if (done) return;
  done = true;
  rebuildRunStatics();
  std::memset(&control, 0, sizeof control);
  control.targSys = 3;
  control.nlsSettings = codePage;
  taskSet.control = &control;
  Condition::setup(0);  // no message output
}

template <class Head>
void throughConstructor(const uint8_t* data, size_t size, uint32_t (*get)(Head**, void*),
                        uint32_t (*freeFn)(Head*), void (*build)(Head*)) {
  if (size == 0) return;
  void* block = CmnMalloc(static_cast<uint32_t>(size));
  if (!block) return;
  std::memcpy(block, data, size);
  Head* part = nullptr;
  uint32_t rc = get(&part, block);
  CmnFree(block);
  if (rc != kCmnOk || !part) return;
  try {
    build(part);
    Tvl_ItemInstance::resolveAll();
  } catch (const CndSevereError&) {
    // A looping chain or an unresolved item: the run would end here.
  }
  modelState().reset();
  Condition::returnCode = 0;
  freeFn(part);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  setUp();
  if (size < 3) return 0;
  uint8_t mode = data[0];
  codePage[10] = data[1];
  codePage[11] = data[2];
  data += 3;
  size -= 3;
  switch (mode % 9) {
    case 0:
      throughConstructor<ExpandedRcd>(data, size, &CmnGetExpandedRcd, &CmnFreeExpandedRcd, [](ExpandedRcd* p) {
        YrbRecordMemberDefinition m{{p, "REC", "D", "T"}, 1, "H"};
        new Tvl_Record(&m);
        new Tvl_ItemHolder("X", static_cast<const ItemDefinition*>(nullptr));
      });
      break;
    case 1:
      throughConstructor<ExpandedTbl>(data, size, &CmnGetExpandedTbl, &CmnFreeExpandedTbl, [](ExpandedTbl* p) {
        YrbTableMemberDefinition m{{p, "TBL", "D", "T"}, 1};
        Tvl_Table* t = new Tvl_Table(&m);
        for (auto& row : t->rows)
          if (row.empty()) std::abort();  // every row has at least one value
      });
      break;
    case 2:
      throughConstructor<ExpandedPsb>(data, size, &CmnGetExpandedPsb, &CmnFreeExpandedPsb, [](ExpandedPsb* p) {
        YrbMemberDefinition m{p, "PSB", "D", "T"};
        Tvl_Psb* psb = new Tvl_Psb(&m);
        for (uint32_t n = 0; n <= static_cast<uint32_t>(psb->pcbs.count) + 1; ++n) psb->pcbAt(n);
      });
      break;
    case 3: {
      std::string row(reinterpret_cast<const char*>(data), size);
      auto values = Tvl_Table::splitRow(AString(row));
      size_t total = 0;
      for (auto& v : values) total += v.length();
      // Values never grow by more than their shift bytes, and none is lost.
      if (values.empty() || total > size + 2 * values.size()) std::abort();
      break;
    }
    case 5:
      throughConstructor<ExpandedApp>(data, size, &CmnGetExpandedApp, &CmnFreeExpandedApp, [](ExpandedApp* p) {
        YrbApplMemberDefinition m{{p, "APP", "D", "T"}, 1, nullptr};
        Tvl_Appl* a = new Tvl_Appl(&m);
        a->isRecordInAddlRecords("R");
        a->isTableKeepAfterUse("T");
        a->hasANoKeepAfterUseTable();
        Tvl_MainProc::mainProcNumber("M");
      });
      break;
    case 6:
      throughConstructor<ExpandedGrp>(data, size, &CmnGetExpandedGrp, &CmnFreeExpandedGrp, [](ExpandedGrp* p) {
        YrbMemberDefinition m{p, "GRP", "D", "T"};
        Tvl_MapGroup* g = new Tvl_MapGroup(&m);
        for (unsigned d = 0; d < 256; ++d) g->findArea(static_cast<Enum_Device>(d));
      });
      break;
    case 7:
      throughConstructor<ExpandedFun>(data, size, &CmnGetExpandedFun, &CmnFreeExpandedFun, [](ExpandedFun* p) {
        YrbStmtBlockMemberDefinition m{{p, "FUN", "D", "T"}, nullptr};
        new Tvl_StmtGrp(&m);
        if (Tvl_Process::isFunctionDefinition(&m)) {
          // An instance: its processor walks the parameters and local storage.
          Tvl_Process::defineFunction(&m);
          sequence none;
          Tvl_Process::getFunctionInstance("FUN", none);
        } else {
          auto fixUps = std::make_unique<FuncFixUpProcessor>(&m);
          (new Tvl_Process(&m, fixUps.get()))->hasSQLIO();
          fixUps.release();
        }
      });
      break;
    case 8:
      throughConstructor<ExpandedMap>(data, size, &CmnGetExpandedMap, &CmnFreeExpandedMap, [](ExpandedMap* p) {
        YrbMapMemberDefinition m{{p, "MAP", "D", "T"}, "GRP", 1, {}};
        Tvl_Map* map = new Tvl_Map(&m);
        // Every field keeps its length; no occurrence stands past the map's
        // last column.
        for (auto* n = seqFirst<Tvl_MapField*>(map->fields); n; n = n->nextNode())
          if (n->element->text.length() != n->element->bytes) std::abort();
        for (auto* n = seqFirst<Tvl_MapVarOcc*>(map->varOccurrences); n; n = n->nextNode())
          if (n->element->column > std::max<uint32_t>(map->sizeCols, 1)) std::abort();
      });
      break;
    default: {
      Prolog p(reinterpret_cast<const char*>(data), static_cast<uint32_t>(size), 7);
      size_t total = 0;
      for (auto* n = seqFirst<AString>(p.lines); n; n = n->nextNode()) total += n->element.length();
      if (p.lines.count < 1 || total > size) std::abort();
      break;
    }
  }
  return 0;
}
