// The parser arena: a chain of zero-filled blocks from part memory, handed out by
// bumping a used mark and released all together.
#include <cstring>

#include "statement_parser.h"
#include "zvqcmn40.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#include <sanitizer/asan_interface.h>
#endif
#endif
#ifndef ASAN_POISON_MEMORY_REGION
#define ASAN_POISON_MEMORY_REGION(p, n) ((void)(p), (void)(n))
#define ASAN_UNPOISON_MEMORY_REGION(p, n) ((void)(p), (void)(n))
#endif

extern "C" {

void QYWPLMAL(ParserArena* arena, const uint16_t* size, void** out, uint32_t* code) {
  *out = nullptr;
  *code = 0;
  uint32_t requested = *size;
  if (requested == 0 || requested > kArenaLargestRequest) {
    *code = kParseBadSize;
    return;
  }
  uint32_t rounded = (requested + 3u) & ~3u;
  ArenaBlock* current = arena->first == nullptr ? nullptr : arena->current;
  uint32_t newSize = 0;
  if (rounded > kArenaBlockBytes - sizeof(ArenaBlock))
    newSize = rounded + sizeof(ArenaBlock);
  else if (current == nullptr || uint32_t{current->used} + rounded > kArenaBlockBytes) {
    // A block kept by a recycle follows the current one: empty and zero-filled.
    ArenaBlock* kept = current != nullptr ? current->next.get() : nullptr;
    if (kept != nullptr && uint32_t{kept->used} + rounded <= kArenaBlockBytes)
      arena->current = current = kept;
    else
      newSize = kArenaBlockBytes;
  }
  if (newSize != 0) {
    auto* block = static_cast<ArenaBlock*>(CmnMalloc(newSize));
    if (block == nullptr) {
      *code = kParseNoMemory;
      return;
    }
    block->next.set(current != nullptr ? current->next.get() : nullptr);
    block->used = sizeof(ArenaBlock);
    if (current == nullptr)
      arena->first = block;
    else
      current->next.set(block);
    arena->current = current = block;
  }
  *out = reinterpret_cast<char*>(current) + current->used;
  ASAN_UNPOISON_MEMORY_REGION(*out, rounded);  // a kept block's free room stays poisoned
  current->used = static_cast<uint16_t>(current->used + rounded);
}

void QYWPLFRM(ParserArena* arena, uint32_t* code) {
  ArenaBlock* block = arena->first;
  while (block != nullptr) {
    ArenaBlock* next = block->next.get();
    ASAN_UNPOISON_MEMORY_REGION(block, block->used > kArenaBlockBytes ? block->used : kArenaBlockBytes);
    CmnFree(block);
    block = next;
  }
  arena->first = nullptr;
  arena->current = nullptr;
  *code = 0;
}

void ParserArenaRecycle(ParserArena* arena) {
  // Standard blocks stay for the next use with what was handed out zeroed again,
  // so that a run of many members does not take, fill and give back new blocks
  // for each one; larger blocks are given back.
  ArenaBlock* first = nullptr;
  ArenaBlock* last = nullptr;
  for (ArenaBlock* block = arena->first; block != nullptr;) {
    ArenaBlock* next = block->next.get();
    if (block->used > kArenaBlockBytes) {
      CmnFree(block);
    } else {
      std::memset(reinterpret_cast<char*>(block) + sizeof(ArenaBlock), 0, block->used - sizeof(ArenaBlock));
      // Until handed out again, a stale pointer of the member just closed that
      // reads or writes here is reported under the address sanitizer.
      ASAN_POISON_MEMORY_REGION(reinterpret_cast<char*>(block) + sizeof(ArenaBlock),
                                kArenaBlockBytes - sizeof(ArenaBlock));
      block->used = sizeof(ArenaBlock);
      block->next.set(nullptr);
      if (last == nullptr)
        first = block;
      else
        last->next.set(block);
      last = block;
    }
    block = next;
  }
  arena->first = first;
  arena->current = first;
}

uint32_t KmxFreeMem(ArenaBlock** arenaFirst) {
  if (arenaFirst == nullptr) return 0;
  ParserArena arena{*arenaFirst, nullptr};
  uint32_t code = 0;
  QYWPLFRM(&arena, &code);
  *arenaFirst = nullptr;
  return code;
}

}  // extern "C"
