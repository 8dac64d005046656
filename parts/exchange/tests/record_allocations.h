// A record allocator for the start-of-entity step that fails its n-th request
// and passes the others to the step's own allocation (EsfSetRecordAllocator).
#pragma once

#include "zvqcmn40.h"

struct FailingRecords {
  unsigned failAt = 0;  // 0: none fails
  unsigned seen = 0;
  static void* allocate(ProcedureContext* env, uint32_t size, bool heap, void* data) {
    auto* self = static_cast<FailingRecords*>(data);
    if (++self->seen == self->failAt) return nullptr;
    EsfSetRecordAllocator(nullptr, nullptr);
    void* p = EsfAllocateRecord(env, size, heap);
    EsfSetRecordAllocator(allocate, data);
    return p;
  }
};
