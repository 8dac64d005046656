// Numbered memory pools: each user keeps a pool id and allocates zeroed blocks
// on a kept or a transient chain, so that all transient blocks go in one call.
#include <cstdlib>
#include <initializer_list>

#include "recio_internal.h"

namespace recio {

namespace {

// Pools sit on a list in the process state, and GetMemory and FreeMemory find them there by id.
// Each block carries a header ahead of the caller's area that links it into its pool's kept or
// transient chain. Freeing with a null area empties the transient chain and, if no kept block is
// left, moves the pool to the retired list, from which createPool takes records first. A retired
// id is unknown until its record is reused.
Pool* findPool(uint32_t id) {
  for (Pool* p = state().pools; p != nullptr; p = p->next)
    if (p->id == id) return p;
  return nullptr;
}

Pool* createPool() {
  State& s = state();
  Pool* pool = nullptr;
  if (s.retired != nullptr) {
    // A retired record comes back with its old id.
    pool = s.retired;
    s.retired = pool->next;
  } else {
    // Records are never given back to the heap: retiring and creating pools in
    // turn reuses them.
    pool = static_cast<Pool*>(std::calloc(1, sizeof(Pool)));
    if (pool == nullptr) return nullptr;
    pool->id = s.nextPoolId++;
    // All ones is the request for a new pool and must not become an id, so the counter returns to
    // 1 after 0xFFFFFFFE.
    if (s.nextPoolId == RECIO_NEW_POOL) s.nextPoolId = 1;
  }
  pool->kept = nullptr;
  pool->transient = nullptr;
  pool->next = s.pools;
  s.pools = pool;
  return pool;
}

// Expects both chains to be empty, since createPool resets the heads without freeing anything.
void retirePool(Pool* pool) {
  State& s = state();
  for (Pool** link = &s.pools; *link != nullptr; link = &(*link)->next) {
    if (*link == pool) {
      *link = pool->next;
      break;
    }
  }
  pool->next = s.retired;
  s.retired = pool;
}

// A block without a predecessor is the chain's head, so the head inside the pool record is moved
// on instead.
void unlinkBlock(BlockHeader* block) {
  if (block->previous != nullptr)
    block->previous->next = block->next;
  else
    *block->chain = block->next;
  if (block->next != nullptr) block->next->previous = block->previous;
}

uint32_t badPool() {
  uint16_t result = 0;
  BldErrMsg(kRpyBadPool, RECIO_SEV_ERROR, nullptr, 0, 0, 0, nullptr, &result);
  return RECIO_SEV_ERROR;
}

}  // namespace

void releaseAllPools() {
  State& s = state();
  for (Pool** list : {&s.pools, &s.retired}) {
    while (Pool* pool = *list) {
      *list = pool->next;
      for (BlockHeader* chain : {pool->kept, pool->transient}) {
        while (chain != nullptr) {
          // Read before the free, as the header goes with the block.
          BlockHeader* next = chain->next;
          std::free(chain);
          chain = next;
        }
      }
      std::free(pool);
    }
  }
  s.poolId = RECIO_NEW_POOL;
  s.queueHead = s.queueTail = nullptr;
  s.firstBlock = s.lastBlock = nullptr;
  s.tempFiles = nullptr;
  s.initialised = false;
}

}  // namespace recio

using namespace recio;

extern "C" void* GetMemory(uint32_t* poolId, uint32_t size, uint32_t kind) {
  if (poolId == nullptr) return nullptr;
  Pool* pool = nullptr;
  if (*poolId == RECIO_NEW_POOL) {
    pool = createPool();
    if (pool == nullptr) return nullptr;
    *poolId = pool->id;
  } else {
    pool = findPool(*poolId);
    if (pool == nullptr) {
      badPool();
      return nullptr;
    }
  }
  // Keeps the sum below from wrapping where size_t has 32 bits: with a 12-byte header, sizes above
  // 0xFFFFFFF3 are refused.
  if (size > SIZE_MAX - sizeof(BlockHeader)) return nullptr;
  auto* block = static_cast<BlockHeader*>(std::calloc(1, sizeof(BlockHeader) + size));
  if (block == nullptr) return nullptr;
  BlockHeader** chain = kind == RECIO_TRANSIENT ? &pool->transient : &pool->kept;
  block->chain = chain;
  block->previous = nullptr;
  block->next = *chain;
  if (*chain != nullptr) (*chain)->previous = block;
  *chain = block;
  return block + 1;
}

// The kind is ignored because the header knows its chain. Freeing single areas never retires the
// pool, even when the last one goes.
extern "C" uint32_t FreeMemory(uint32_t poolId, void* area, uint32_t /*kind*/) {
  Pool* pool = findPool(poolId);
  if (pool == nullptr) return badPool();
  if (area == nullptr) {
    while (pool->transient != nullptr) {
      BlockHeader* block = pool->transient;
      pool->transient = block->next;
      std::free(block);
    }
    if (pool->kept == nullptr) retirePool(pool);
    return RECIO_SEV_OK;
  }
  BlockHeader* block = static_cast<BlockHeader*>(area) - 1;
  // The header is read just ahead of the area, so area must come from GetMemory; a block of
  // another pool is refused.
  if (block->chain != &pool->kept && block->chain != &pool->transient) return badPool();
  unlinkBlock(block);
  std::free(block);
  return RECIO_SEV_OK;
}

// Frees nothing; blocks go through FreeMemory or releaseAllPools.
extern "C" uint32_t FreeProcessMemory(uint32_t /*unused*/) { return RECIO_SEV_OK; }
