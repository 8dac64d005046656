// esfimport IN OUT: imports an exchange file into a member file with
// CmnEsfParse and prints each stored member (type, name, map name, date, time,
// body length), the messages with their texts and the run code.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "import_messages.h"
#include "output_file.h"
#include "zvqcmn40.h"

namespace {

std::string insertText(const StoredInsert* insert) {
  std::string text(reinterpret_cast<const char*>(insert->data.get()), insert->length);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\0')) text.pop_back();
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: esfimport IN OUT\n");
    return 2;
  }
  if (platform::sameFile(argv[1], argv[2])) {
    std::fprintf(stderr, "esfimport: the output %s is the input file\n", argv[2]);
    return 2;
  }
  // Single-byte settings; the national letters, NOT sign and decimal point of
  // the common test code page.
  NlsSettings settings{};
  std::memcpy(settings.nationalChars, "#@$^~.", 6);
  CmnInitialize(&settings);
  EsfControlBlock* block = nullptr;
  const uint32_t code = CmnEsfParse(&block, argv[1], argv[2]);
  if (block != nullptr) {
    for (MessageRecord* r = block->messageList; r != nullptr; r = r->next.get()) {
      if (r->type != '4' && r->type != '5') continue;
      auto* b = reinterpret_cast<const StoredMessageBlock*>(reinterpret_cast<const char*>(r) + sizeof *r);
      std::printf("message %u line %u", b->number, b->line);
      std::vector<std::string> inserts;
      const StoredInsert* insert = b->firstInsert.get();
      for (unsigned i = 0; i < b->insertCount && insert != nullptr; ++i, insert = insert->next.get()) {
        inserts.push_back(insertText(insert));
        std::printf(" '%s'", inserts.back().c_str());
      }
      std::printf(": %s\n", CmnEsfMessageLine(b->number, inserts).c_str());
    }
    for (const EsfMemberListEntry* e = block->memberList; e != nullptr; e = e->next.get())
      std::printf("member %08X %.32s %s\n", static_cast<unsigned>(e->memberType), e->memberName,
                  e->stored == '1' ? "stored" : "not stored");
    if (block->messageArea.number != 0)
      std::printf("stopped with message %u\n", static_cast<unsigned>(block->messageArea.number));
    CmnEsfParseFree(&block);
  }
  // The member file: a 64-byte header and the body of each member.
  if (std::FILE* out = code <= 8 ? std::fopen(argv[2], "rb") : nullptr) {
    MemberHeader h;
    while (std::fread(&h, 1, sizeof h, out) == sizeof h) {
      std::printf("written %08X name '%s' map '%s' %02u/%02u/%04u %02u:%02u:%02u body %u bytes\n",
                  static_cast<unsigned>(h.type), h.name, h.secondaryName, h.month, h.day, h.year, h.hour, h.minute,
                  h.second, static_cast<unsigned>(h.bodyLength));
      if (std::fseek(out, static_cast<long>(h.bodyLength), SEEK_CUR) != 0) break;
    }
    std::fclose(out);
  }
  std::printf("code %u\n", static_cast<unsigned>(code));
  CmnTerminate();
  // From run code 8 on, members were refused: the file did not import as written.
  return code >= kEsfRunErrors ? 1 : 0;
}
