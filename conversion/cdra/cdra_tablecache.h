// The service's loaded conversion tables: every table loaded once and counted
// per live conversion, and a small cache of tables kept loaded after their last
// use.
#pragma once

#include <cstdint>

#include "qhvcdrac.h"

namespace cdra {

// Creates the lists and the retained-table cache (capacity slots) unless they
// exist; 0, or 1 when out of memory.
uint16_t tablesAllocate(uint16_t capacity);

enum TableResult : uint16_t {
  kTableOk = 0,
  kTableNotFound = 5,       // no table file of the name; a handle not in the list
  kTableNoMemory = 8,
  kTableLoaderFailed = 14,  // the loader's own FeedBack stands in `fb`
  kTableCannotBind = 15,    // the load or drop entry cannot be bound
};

// Results: kTableOk, kTableNotFound, kTableNoMemory, kTableLoaderFailed,
// kTableCannotBind.
uint16_t tableGet(const char* name, const char* typeText, const char* directory,
                  const char* defaultModule, void** handle, FeedBack* fb);
// kTableOk, kTableNotFound or kTableNoMemory.
uint16_t tableRelease(void* handle, FeedBack* fb);

// For tests: how many tables are loaded (items in the lists) and retained.
uint32_t tablesLoadedCount();
uint32_t tablesRetainedCount();

// The module and entry of a "module.name" text (the default module without a
// point), as the service binds tables and methods.
void splitModuleText(const char* text, const char* defaultModule, const char* entryPrefix,
                     char* module, uint32_t moduleRoom, char* entry, uint32_t entryRoom);

}  // namespace cdra
