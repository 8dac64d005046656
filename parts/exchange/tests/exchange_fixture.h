// Exchange texts made by code, in CR LF and LF-only form, and a run over them.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "zvqcmn40.h"

namespace esf_test {

// Joins lines with the given line end (the last line gets one too unless
// `lastEnd` is false).
std::string text(const std::vector<std::string>& lines, const char* end, bool lastEnd = true);
// A record padded to 72 columns and followed by an 8-digit sequence number.
std::string numbered(const std::string& text, unsigned sequence);
// A stream over the bytes (the caller closes it).
std::FILE* stream(const std::string& bytes);
// esftokens' output for the bytes.
std::string dump(const std::string& bytes);

// A run opened over the bytes, for calling the procedures directly.
struct Run {
  std::FILE* in = nullptr;
  ValStream* file = nullptr;
  ParseResult area{};
  ProcedureContext* env = nullptr;
  uint32_t openCode = 0;
  explicit Run(const std::string& bytes);
  ~Run();
  ImportWork* work() const { return esfParseState(env); }
  ImportState* state() const { return contextState(env); }
  uint32_t lex(EsfToken& token) {
    uint32_t rc = QYWPEFSN(env, file, &token);
    env->lastResult = rc;
    return rc;
  }
  // Message numbers and lines filed so far (walks the unfinished list).
  std::vector<std::pair<unsigned, unsigned>> messages() const;
  // The same messages with their tags and insert texts.
  struct Filed {
    unsigned number, line;
    std::string tag;
    std::vector<std::string> inserts;
  };
  std::vector<Filed> filed() const;
  // "number insert1|insert2" of the messages filed after the first *seen ones;
  // *seen becomes the count filed so far.
  std::vector<std::string> messageTexts(size_t* seen) const;
};

}  // namespace esf_test
