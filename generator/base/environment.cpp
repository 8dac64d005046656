/*
 * Answers questions about the double-byte settings of the run and holds a few shared constant
 * strings. The settings are read from the control block at each call, so a new control block takes
 * effect at once, while two converted characters are cached in `env`. The strings exist between
 * buildConstantStrings and destroyConstantStrings; outside that span their pointers are null.
 */
#include "environment.h"

#include <cctype>
#include <cstring>

#include "astring.h"
#include "bytes.h"
#include "formatmodule.h"
#include "taskset.h"

Environment env;  // its double-byte cache lives as long as the library

namespace {
const unsigned char* codePage() { return taskSet.control ? taskSet.control->nlsSettings : nullptr; }

uint16_t convertHost(unsigned char first, unsigned char second) {
  char in[2] = {static_cast<char>(first), static_cast<char>(second)};
  char out[3] = {0, 0, 0};
  targetsetAscii(out, in, 2);
  return bytes::rd16(out);
}
}  // namespace

uint16_t Environment::DbcsBlank() const {
  const unsigned char* r = codePage();
  // Without settings the answer is two ASCII blanks.
  return r ? bytes::rd16(r + 8) : 0x2020;
}

uint16_t Environment::DbcsAsterik() const {
  const unsigned char* r = codePage();
  return r ? bytes::rd16(r + 100) : 0;
}

uint16_t Environment::DbcsY() {
  // Zero means not converted yet; a nonzero result is kept for later calls, even if the settings
  // change.
  if (y_ == 0) y_ = convertHost(0x42, 0xE8);
  return y_;
}

uint16_t Environment::DbcsDash() {
  if (dash_ == 0) dash_ = convertHost(0x42, 0x60);
  return dash_;
}

ABoolean Environment::isDBCSEnvironment() const {
  const unsigned char* r = codePage();
  // A zero at byte 10 ends the list of lead-byte ranges before it starts, so there are no
  // double-byte characters.
  return r && r[10] != 0;
}

ABoolean Environment::isDBCSChar(unsigned char c) const {
  const unsigned char* r = codePage();
  if (!r) return 0;
  // Pairs low, high from byte 10; a pair whose low byte is 0 ends them, and
  // the name characters at byte 70 bound the walk.
  for (size_t i = 10; i + 1 < 70 && r[i] != 0; i += 2)
    if (r[i] <= c && c <= r[i + 1]) return 1;
  return 0;
}

void Environment::upperCase(AString& text) const {
  if (isDBCSEnvironment() && text.includesDBCS()) {
    std::string& s = text.str();
    for (size_t i = 0; i < s.size();) {
      unsigned char c = static_cast<unsigned char>(s[i]);
      if (isDBCSChar(c)) {
        // The second byte can have the value of a lower-case letter, so both bytes are stepped
        // over unchanged. A lead byte at the very end just ends the loop.
        i += 2;
      } else {
        s[i] = static_cast<char>(std::toupper(c));
        ++i;
      }
    }
    return;
  }
  text.upperCase();
}

AString* uqkAbendQuickway = nullptr;
AString* uqkAbendStandard = nullptr;
AString* uqkAbendTOVA = nullptr;
AString* uqkAbendQL5 = nullptr;
AString* uqkAbendTOVAReturn = nullptr;
AString* qywdlpcbName = nullptr;

void buildConstantStrings() {
  // Frees the strings of an earlier call first, so building twice does not leak; pointers copied
  // before then are no longer valid.
  destroyConstantStrings();
  uqkAbendQuickway = new AString("5502");
  uqkAbendStandard = new AString("693");
  uqkAbendTOVA = new AString("UQK7");
  uqkAbendQL5 = new AString("UQKZ");
  uqkAbendTOVAReturn = new AString("UQKA");
  qywdlpcbName = new AString("QYWPCB-");
}

void destroyConstantStrings() {
  for (AString** p : {&qywdlpcbName, &uqkAbendTOVAReturn, &uqkAbendQL5, &uqkAbendTOVA,
                      &uqkAbendStandard, &uqkAbendQuickway}) {
    // Deleting null does nothing, and each pointer is nulled afterwards, so this can run before
    // any build or twice in a row.
    delete *p;
    *p = nullptr;
  }
}
