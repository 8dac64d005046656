// Helpers shared by the layout tests.
#pragma once

#include <cerrno>
#include <cstdint>
#include <string>
#include <vector>

#include "qnlayout.h"

namespace layout_test {

inline void* word(int32_t w) { return reinterpret_cast<void*>(static_cast<intptr_t>(w)); }

// Converts text between code sets with iconv; bytes it cannot convert become
// '?'.
std::string convert(const std::string& text, const char* from, const char* to);

// UTF-8 text as code page 1256 bytes.
inline std::string cp1256(const std::string& utf8) { return convert(utf8, "UTF-8", "CP1256"); }

struct Result {
  int rc = 0;
  std::string text;  // the output bytes
  std::vector<size_t> inToOut, outToIn;
  std::vector<unsigned char> properties;
};

// Runs m_transform_layout with maps and properties and an output the size of
// the input (or `outputSize`).
Result transform(LayoutObject object, const std::string& input, size_t outputSize = SIZE_MAX);

// Sets one descriptor pair; answers the setvalues result.
int setPair(LayoutObject object, int32_t name, int32_t in, int32_t out);
int setCharsets(LayoutObject object, const char* in, const char* out);

// errno slot number of the default table.
inline int errnoOf(int slot) { return _cba_geterrno_values(slot); }

}  // namespace layout_test
