// Feeds arbitrary records to the text-block scanner in both line forms, then the
// gathered text to the condition line join.
#include <cstdio>
#include <cstring>
#include <string>

#include "zvqcmn40.h"
#include "text_block.h"

namespace {

// One way to call the scanner. The level goes into the header record as well as to the scanner,
// endTag is blank-padded to nine characters, and position equals the tag's length without that
// padding, so ":ESQL" gives 5.
struct Form {
  const char* level;
  const char* endTag;
  uint16_t position;
};
constexpr Form kForms[] = {
    {"322", ":ESTMTS  ", 7}, {"440", ":ESTMTS  ", 7}, {"430", ":ESQL    ", 5},
    {"440", ":ETEXT   ", 6}, {"440", ":ETITLE  ", 7}, {"322", ":EJOINCON", 9},
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool initialized = [] {
    NlsSettings s{};
    std::memcpy(s.nationalChars, "#@$^~.", 6);
    return CmnInitialize(&s) == 0;
  }();
  if (!initialized || size < 1 || size > (1u << 18)) return 0;
  if (data[0] & 0x80) {  // arbitrary text straight to the join
    // The length counts the closing zero. The text is size - 1 bytes because data[0] only chose
    // this path, so an input of one byte joins a buffer that holds just the zero.
    uint32_t length = static_cast<uint32_t>(size);
    auto* text = static_cast<char*>(CmnMalloc(length));
    if (text == nullptr) return 0;
    std::memcpy(text, data + 1, size - 1);
    text[size - 1] = 0;
    char* joined = text;
    uint32_t rc = 0;
    QYWINT8C(&joined, &length, 1, nullptr, 1, nullptr, &rc);
    // The join may put another buffer in the pointer. The one passed in still belongs to this
    // function, so both are released when they differ.
    if (joined != text) CmnFree(joined);
    CmnFree(text);
    return 0;
  }
  const Form& form = kForms[data[0] % (sizeof kForms / sizeof kForms[0])];
  std::string bytes = std::string(":QYWE ") + form.level + "\n";
  bytes.append(reinterpret_cast<const char*>(data + 1), size - 1);
  std::FILE* in = fmemopen(bytes.data(), bytes.size(), "rb");
  if (in == nullptr) return 0;
  ValStream* file = valfdopen(in, 0);
  ParseResult area{};
  EsfRunSetup setup;
  setup.file = file;
  setup.returnArea = &area;
  ProcedureContext* env = nullptr;
  if (EsfRunOpen(setup, &env) == 0 && QYWPEFIO(env, file, contextState(env)->currentRecord) == 0) {
    uint16_t position = form.position;
    uint32_t line = 2, first = 0, spans = 0, lastLine = 0, length = 0;
    Link32<char> text{};
    qywpefss(env, file, env->textBuffer, &position, &line, form.endTag, form.level, &text, &length, &first, &spans,
             &lastLine);
    // The scanner must hand the position back as 0, whatever the records held.
    if (position != 0) __builtin_trap();
    if (text) {
      // A returned text has a length that includes its closing zero, so a length of 0 is as wrong
      // as a missing zero.
      if (length == 0 || text.get()[length - 1] != 0) __builtin_trap();
      char* joined = text.get();
      uint32_t joinedLength = length, rc = 0;
      QYWINT8C(&joined, &joinedLength, 1, &spans, first, env, &rc);
      if (joined != text.get()) CmnFree(joined);
      CmnFree(text.get());
    }
  }
  // The run goes first, then the stream, then the FILE beneath it. The string must outlive all
  // three, because fmemopen reads from its buffer.
  if (env != nullptr) EsfRunClose(env, nullptr, nullptr);
  valfdclose(file);
  std::fclose(in);
  return 0;
}
