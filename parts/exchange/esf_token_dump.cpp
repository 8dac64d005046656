/*
 * Runs one import set-up on the stream, then pulls tokens into a single reused record until a stop
 * condition. Closing the run hands out its message list, so message lines follow all token lines.
 * The result is the set-up's code if that failed, otherwise the highest severity reached.
 */
#include "esf_token_dump.h"

#include <memory>

#include "zvqcmn40.h"

namespace {

// Escapes the backslash too, so escapes stay unambiguous: byte 0x5C becomes \x5C and a line feed
// \x0A, keeping each token on one line.
void appendText(std::string& out, const char* text, unsigned length) {
  static const char kHex[] = "0123456789ABCDEF";
  for (unsigned i = 0; i < length; ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (c >= 0x20 && c < 0x7F && c != '\\') {
      out += static_cast<char>(c);
    } else {
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
}

}  // namespace

unsigned esfTokenDump(std::FILE* in, std::string* out) {
  ValStream* file = valfdopen(in, 0);
  // No END line is written on this path.
  if (file == nullptr) return kEsfStop;
  ParseResult area{};
  EsfRunSetup setup;
  setup.file = file;
  setup.returnArea = &area;
  ProcedureContext* env = nullptr;
  unsigned code = EsfRunOpen(setup, &env);
  if (code == 0) {
    auto token = std::make_unique<EsfToken>();
    ImportWork* work = esfParseState(env);
    for (unsigned n = 1;; ++n) {
      uint32_t rc = QYWPEFSN(env, file, token.get());
      env->lastResult = rc;
      if (out != nullptr) {
        char head[80];
        std::snprintf(head, sizeof head, "T %u %u %u %u ", unsigned{token->number}, unsigned{token->line},
                      unsigned{rc}, unsigned{token->length});
        *out += head;
        appendText(*out, token->text, token->length);
        *out += '\n';
      }
      // Results such as 1296 or 1309 do not end the loop; the ending token has already been
      // written.
      if (token->number == kEsfTokEnd || work->highestSeverity == kEsfStop || rc == kEsfStop) break;
    }
    code = work->highestSeverity;
  }
  MessageRecord* list = nullptr;
  ArenaBlock* arena = nullptr;
  EsfRunClose(env, &list, &arena);
  if (out != nullptr) {
    for (MessageRecord* r = list; r != nullptr; r = r->next.get()) {
      if (r->type != '4' && r->type != '5') continue;
      auto* block = reinterpret_cast<const StoredMessageBlock*>(reinterpret_cast<const char*>(r) + sizeof *r);
      char line[48];
      std::snprintf(line, sizeof line, "M %u %u\n", unsigned{block->number}, unsigned{block->line});
      *out += line;
    }
    char end[48];
    // A missing header, for example, gives "END 20 1282".
    std::snprintf(end, sizeof end, "END %u %u\n", code, unsigned{area.number});
    *out += end;
  }
  KmxFreeMem(&arena);
  valfdclose(file);
  return code;
}
