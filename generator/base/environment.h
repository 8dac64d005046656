// The double-byte environment of the target code page, read from the caller's
// code-page record, and the constant strings of generated programs.
#pragma once

#include <cstdint>

#include "gentypes.h"

class AString;

class Environment {
 public:
  uint16_t DbcsBlank() const;
  uint16_t DbcsAsterik() const;
  uint16_t DbcsY();     // host 0x42 0xE8 in the target code page, converted once
  uint16_t DbcsDash();  // host 0x42 0x60 in the target code page, converted once
  ABoolean isDBCSEnvironment() const;
  ABoolean isDBCSChar(unsigned char c) const;
  void upperCase(AString& text) const;

 private:
  uint16_t dash_ = 0;
  uint16_t y_ = 0;
};

extern Environment env;

// Built by the constants module's initialiser for each run.
extern AString* uqkAbendQuickway;
extern AString* uqkAbendStandard;
extern AString* uqkAbendTOVA;
extern AString* uqkAbendQL5;
extern AString* uqkAbendTOVAReturn;
extern AString* qywdlpcbName;
void buildConstantStrings();
void destroyConstantStrings();
