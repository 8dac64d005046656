// Message texts of a midrange message table on arbitrary bytes and lead-byte
// ranges: apostrophes are doubled, the text is cut to 132 characters and a
// longer text than 66 is split in two parts that together give the text back,
// the first of 64 to 66 characters, never ending inside a double-byte character.
//
// Input: byte 0 the number of lead-byte ranges (0 to 3), then two bytes per
// range (low, high); the rest is the text.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "YRBAYZ40.h"
#include "taskset.h"

namespace {
void check(bool ok) {
  if (!ok) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  static YrbControlData control;
  static unsigned char page[128];
  std::memset(&control, 0, sizeof control);
  std::memset(page, 0, sizeof page);
  control.targSys = 11;
  control.nlsSettings = page;
  size_t ranges = data[0] % 4, at = 1;
  for (size_t r = 0; r < ranges && at + 1 < size; ++r, at += 2) {
    page[10 + 2 * r] = data[at] ? data[at] : 1;
    page[11 + 2 * r] = data[at + 1];
  }
  taskSet.control = &control;
  const std::string text(reinterpret_cast<const char*>(data) + (at < size ? at : size), size - (at < size ? at : size));

  std::string doubled;
  for (char c : text) {
    doubled += c;
    if (c == '\'') doubled += c;
  }
  if (doubled.size() > 132) doubled.resize(132);

  Task_GenTable task("MSGTAB");
  task.msgText = AString(text);
  AString part1, part2;
  task.messageParts(part1, part2);
  if (doubled.size() <= 66) {
    check(part1.str() == doubled && part2.str() == " ");
  } else {
    check(part1.str() + part2.str() == doubled);
    check(part1.length() == 65 || part1.length() == 64);
    // The split never falls on the second byte of a double-byte character.
    AString whole(doubled);
    if (part1.length() == 64) check(whole.isDBCSAt(65));
    else check(!whole.isDBCSAt(65));
  }
  taskSet.control = nullptr;
  return 0;
}
