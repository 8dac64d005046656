#include "modelstate.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#include <sanitizer/lsan_interface.h>
#endif

#include "appl.h"
#include "funcfixup.h"
#include "parts.h"

namespace {
template <class T>
void deleteAll(sequence& list) {
  for (auto* n = seqFirst<T*>(list); n; n = n->nextNode()) delete n->element;
  seqFreeAll<T*>(list);
}
// The same for a list of run nodes.
template <class T>
void deleteAllOfRun(sequence& list) {
  for (auto* n = seqFirst<T*>(list); n; n = n->nextNode()) delete n->element;
  RunNodes::forget(list);
}
}  // namespace

// ---- run arena ------------------------------------------------------------------

namespace {
constexpr size_t kHugePage = size_t(2) << 20;
constexpr size_t kArenaBlock = 2 * kHugePage;
}  // namespace

RunArena::~RunArena() {
  release();
  for (const Block& b : spare_) ::munmap(b.mapped, b.mappedBytes);
}

void RunArena::newBlock(size_t atLeast) {
  if (!blocks_.empty()) blocks_.back().used = static_cast<size_t>(next_ - blocks_.back().base);
  const size_t bytes = (std::max(atLeast, kArenaBlock) + kHugePage - 1) / kHugePage * kHugePage;
  if (bytes == kArenaBlock && !spare_.empty()) {
    // A kept block: its pages are there already, and cleared as new ones are.
    blocks_.push_back(spare_.back());
    spare_.pop_back();
  } else {
    // Mapped with a huge page of slack, so the block can start on a huge-page boundary.
    const size_t mappedBytes = bytes + kHugePage;
    void* mapped = ::mmap(nullptr, mappedBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) throw std::bad_alloc();
    auto* base = reinterpret_cast<char*>((reinterpret_cast<uintptr_t>(mapped) + kHugePage - 1) & ~(kHugePage - 1));
    ::madvise(base, bytes, MADV_HUGEPAGE);  // a hint: without huge pages the block works all the same
    blocks_.push_back(Block{static_cast<char*>(mapped), mappedBytes, base, bytes, 0});
  }
  const Block& b = blocks_.back();
  next_ = b.base;
  end_ = b.base + b.bytes;
#if defined(__SANITIZE_ADDRESS__)
  // What the objects hold (their strings' heap buffers) stays reachable, and
  // bytes that no live object owns are poisoned.
  __lsan_register_root_region(b.base, b.bytes);
  ASAN_POISON_MEMORY_REGION(b.base, b.bytes);
#endif
}

void* RunArena::allocate(size_t bytes) {
  const size_t size = (std::max<size_t>(bytes, 1) + kAlign - 1) / kAlign * kAlign;
  if (static_cast<size_t>(end_ - next_) < size) newBlock(size);
  void* p = next_;
  next_ += size;
  ++live_;
#if defined(__SANITIZE_ADDRESS__)
  ASAN_UNPOISON_MEMORY_REGION(p, bytes);
#endif
  return p;
}

void RunArena::deallocate(void* p, size_t bytes) {
  if (!p) return;
#if defined(__SANITIZE_ADDRESS__)
  ASAN_POISON_MEMORY_REGION(p, bytes);
#else
  (void)bytes;
#endif
  if (--live_ == 0 && releasePending_) release();
}

void RunArena::releaseWhenEmpty() {
  if (live_ == 0)
    release();
  else
    releasePending_ = true;
}

void RunArena::release() {
  if (!blocks_.empty()) blocks_.back().used = static_cast<size_t>(next_ - blocks_.back().base);
  for (Block& b : blocks_) {
#if defined(__SANITIZE_ADDRESS__)
    ASAN_UNPOISON_MEMORY_REGION(b.base, b.bytes);
    __lsan_unregister_root_region(b.base, b.bytes);
#endif
    // Ordinary blocks are kept for the next run: mapping them anew would
    // fault in and clear every page again. Only what was used needs clearing.
    if (b.bytes == kArenaBlock && spare_.size() < kSpareLimit) {
      std::memset(b.base, 0, b.used);
      b.used = 0;
      spare_.push_back(b);
    } else {
      ::munmap(b.mapped, b.mappedBytes);
    }
  }
  blocks_.clear();
  next_ = end_ = nullptr;
  releasePending_ = false;
}

RunArena& runArena() { return modelState().arena; }

// ---- run nodes ------------------------------------------------------------------

void RunNodes::newBlock() {
  blocks_.push_back(static_cast<char*>(runArena().allocate(kNodeBytes * kNodesPerBlock)));
  next_ = blocks_.back();
  end_ = next_ + kNodeBytes * kNodesPerBlock;
}

void RunNodes::release() {
  for (char* block : blocks_) runArena().deallocate(block, kNodeBytes * kNodesPerBlock);
  blocks_.clear();
  blocks_.shrink_to_fit();
  next_ = end_ = nullptr;
}

ModelState& modelState() {
  static ModelState state;
  return state;
}

void ModelState::indexSymbolNames() {
  // The first search files every symbol made so far: room for them at once.
  if (!lastNamed) symbolsByName.reserve(static_cast<size_t>(symbols.count));
  for (seqlink* n = lastNamed ? lastNamed->next : symbols.first; n; n = n->next) {
    Tvl_Symbol* s = static_cast<seqnode<Tvl_Symbol*>*>(n)->element;
    symbolsByName.add(s->tvlName().str(), s);
    lastNamed = n;
  }
}

void ModelState::indexSymbolFullNames() {
  if (!lastFullNamed) symbolsByFullName.reserve(static_cast<size_t>(symbols.count));
  for (seqlink* n = lastFullNamed ? lastFullNamed->next : symbols.first; n; n = n->next) {
    Tvl_Symbol* s = static_cast<seqnode<Tvl_Symbol*>*>(n)->element;
    symbolsByFullName.add(s->tvlFullName().str(), s);
    lastFullNamed = n;
  }
}

void ModelState::reset() {
  // The run's final clean-up order: applications, files, global items, processes,
  // maps, PSBs, records, statement groups, tables, then the special items and
  // literals that the analysis made.
  deleteAll<Tvl_Appl>(appls);
  deleteAllOfRun<Tvl_File>(files);
  deleteAllOfRun<Tvl_ItemHolder>(itemHolders);
  deleteAll<Tvl_MainProc>(mainProcs);
  deleteAll<Tvl_Process>(processes);
  deleteAll<Tvl_MapGroup>(mapGroups);
  deleteAll<Tvl_Map>(maps);
  deleteAll<Tvl_Psb>(psbs);
  deleteAll<Tvl_Record>(records);
  deleteAll<Tvl_StmtGrp>(stmtGrps);
  deleteAll<Tvl_Table>(tables);
  deleteAll<Tvl_ParmItem>(parmItems);
  deleteAll<Tvl_SpecialItem>(specialItems);
  deleteAllOfRun<Tvl_Literal>(allLiterals);
  deleteAll<Tvl_Device>(devices);
  deleteAll<Tvl_NameRef>(nameRefs);
  // The cores outlive every use of them.
  deleteAllOfRun<Tvl_Item>(items);
  deleteAllOfRun<Tvl_NamedItemCore>(namedCores);
  RunNodes::forget(globalItems);
  RunNodes::forget(parts);
  RunNodes::forget(aliasables);
  RunNodes::forget(symbols);
  RunNodes::forget(resolveItems);
  seqFreeAll<Tvl_LitNumeric*>(numericLiterals);
  seqFreeAll<Tvl_LitString*>(stringLiterals);
  seqFreeAll<Tvl_LitStringSBCS*>(sbcsLiterals);
  seqFreeAll<Tvl_LitStringDBCS*>(dbcsLiterals);
  seqFreeAll<Tvl_LitStringMixed*>(mixedLiterals);
  seqFreeAll<Tvl_TempVars*>(tempVars);
  seqFreeAll<Tvl_TempNumVars*>(tempNumVars);
  seqFreeAll<Tvl_TempResultVars*>(tempResultVars);
  tempHelpers.clear();
  tempNumHelpers.clear();
  nextSerial = 0;
  seqFreeAll<Tvl_Process*>(processesCreated);
  functionDefinitions.clear();
  functionInstances.clear();
  processOccurrences.clear();
  processNumber = 0;
  instanceNumber = 1;
  fileCounter = mapCounter = processCounter = recordCounter = stmtGrpCounter = itemCounter = 0;
  fillerCounter = numericLiteralCounter = sbcsLiteralCounter = dbcsLiteralCounter = mixedLiteralCounter = 0;
  partsBySource.clear();
  partsByGenName.clear();
  lastPartIndexed = nullptr;
  partsIndexedSerial = 0;
  aliasableBySource.clear();
  holdersByName.clear();
  numericByText.clear();
  specialsByName.clear();
  recordsByName.clear();
  redefinitions = nullptr;
  applsByName.clear();
  mapGroupsByName.clear();
  filesByName.clear();
  psbsByName.clear();
  tablesByName.clear();
  processesByName.clear();
  stmtGrpsByName.clear();
  mainProcsByName.clear();
  mapsByGroupAndName.clear();
  mapOrder.clear();
  processOrder.clear();
  stmtGrpOrder.clear();
  symbolsByName.clear();
  symbolsByFullName.clear();
  lastNamed = lastFullNamed = nullptr;
  runNodes.release();  // after every object that walked a list of run nodes
  Tvl_RecordTableItem::rti_redefNumber = 0;
  Tvl_Record::_numberOfSqlRows = 0;
  // What the function fix-ups made for the objects deleted above.
  functionState().reset();
  arena.releaseWhenEmpty();
}
