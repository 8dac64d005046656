// The one reader of conversion table files (.CTB) and conversion exits, shared
// by CMCONV's engine and the conversion driver. The two differ only in how a
// table name becomes a file name and in whether a missing file is traced;
// those are the reader's options.
#pragma once

#include <cstdint>
#include <string>

#include "conv.h"
#include "ctb_format.h"
#include "wnq40api.h"

namespace wnq::ctb {

// Longest table name (without ".CTB") the runtime accepts.
inline constexpr size_t kMaxNameBytes = 64;

struct ReadOptions {
  // Blanks that pad a name to eight characters are dropped before ".CTB" is
  // appended (CMCONV); the driver uses the name as given.
  bool trimPadding = true;
  // A table file that is not on the search path is written to the trace.
  bool traceMissing = false;
};

enum class ReadResult {
  kOk,         // the buffer holds the table
  kNotUsable,  // no usable file: the name may still be a conversion exit
  kFatal,      // a damaged file: stop, the completion block says why
};

// A name the runtime may turn into a file or module name: not empty, no "/",
// "\" or "..", at most kMaxNameBytes bytes.
bool isUsableName(const std::string& name);

// The table's file name under the options.
std::string fileName(const std::string& name, const ReadOptions& options);

// Finds the file along the search path and reads its first kFileBytes bytes
// into `table` (a short file leaves 0xFF at the end), opened read-only. Sets the
// completion block: 7005 not found, 7010 not openable, 7020 a wrong eye-catcher,
// 7160 a file cut inside its tables or longer than a table; return code 0 on kOk.
ReadResult readTable(const std::string& name, unsigned char (&table)[kFileBytes], Cmcomp* comp,
                     const ReadOptions& options);

// Binds the conversion exit of that name ("CONVEP") and takes its tables,
// substitution characters and side kinds into the two directions. Returns 0,
// or 7005 (the exit cannot be bound) or 7020 (it answered no tables) with the
// completion block filled and the error traced.
uint32_t useExit(const std::string& name, ConvSideState& toRemote, ConvSideState& toLocal,
                 Cmcomp* comp);

// Takes the translation tables and side kinds of a read table into the two
// directions (no double-byte tables).
void useFileTables(const unsigned char (&table)[kFileBytes], ConvSideState& toRemote,
                   ConvSideState& toLocal);

}  // namespace wnq::ctb
