// The handle of an open record repository file. Callers treat it as opaque; the
// library's own tests look at the window it holds.
#pragma once

#include <cstdint>

#include "VRECSTOR.h"
#include "lstkeep.h"
#include "sysfile.h"

struct VRecStorHandle {
  uint32_t entries;
  void* userData;
  uint32_t kindTag;
  uint32_t headerRecordOffset;
  uint32_t headerRecordLength;
  uint32_t keyLength;
  uint32_t entrySize;
  uint32_t directoryOffset;  // also the end of the data, where the next record goes
  uint32_t windowBytes;
  uint32_t growth;
  uint32_t capacity;    // entries the directory buffer can hold
  unsigned char* directory;
  uint32_t firstHeld;   // index of the first entry in the buffer
  uint32_t held;        // entries in the buffer
  int64_t cursor;       // -1: none
  VRecStorAllocBuffer allocBuffer;
  VRecStorFromBuffer fromBuffer;
  VRecStorKeyOf keyOf;
  VRecStorCompare compare;
  VRecStorToBuffer toBuffer;
  VRecStorReleaseBuffer releaseBuffer;
  VRecStorPrint print;
  uint8_t mode;
  SysFileHandle file;
  LstKeepList* searchCache;
  uint8_t dirty;
  uint32_t lock;
  uint32_t windowLoads;  // how often read mode loaded its window
};
