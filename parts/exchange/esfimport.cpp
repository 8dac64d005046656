// esfimport IN OUT: imports an exchange file into a member file with
// CmnEsfParse and prints each stored member (type, name, map name, date, time,
// body length), the messages with their texts and the run code.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "bounded_input.h"
#include "import_messages.h"
#include "output_file.h"
#include "usage.h"
#include "zvqcmn40.h"

namespace {

// " 'insert' ...: text" for a message and its inserts shown as text.
std::string insertsAndText(uint32_t number, const std::vector<std::string>& texts) {
  std::string out;
  for (const std::string& text : texts) out += " '" + text + "'";
  return out + ": " + CmnEsfMessageLine(number, texts);
}

const char kUsage[] =
    "usage: esfimport IN OUT\n"
    "Imports the exchange file IN into the member file OUT and prints the messages,\n"
    "the member results, each member written and the run code.\n";

}  // namespace

int main(int argc, char** argv) {
  const bool help = platform::helpAsked(argc, argv);
  if (help || argc != 3 || platform::optionGiven(argc, argv)) return platform::showUsage(kUsage, help);
  if (platform::sameFile(argv[1], argv[2])) {
    std::fprintf(stderr, "esfimport: the output %s is the input file\n", argv[2]);
    return 2;
  }
  // A pipe would be waited on and a device read without end (the member file
  // is read back once written), so each is a regular file or a name not yet
  // taken; a missing input is the import's to report.
  for (const auto& [what, path] : {std::pair{"input", argv[1]}, std::pair{"output", argv[2]}})
    if (!platform::regularOrAbsent(path)) {
      std::fprintf(stderr, "esfimport: the %s %s is not a regular file\n", what, path);
      return 1;
    }
  // The member file is made beside OUT and takes its name only once the import
  // wrote it whole: a failed write leaves OUT as it was.
  platform::ReplacingOutput member;
  if (member.begin(argv[2]) != platform::ReplacingOutput::Begin::Ok) {
    std::fprintf(stderr, "esfimport: cannot write %s: %s\n", argv[2], std::strerror(errno));
    return 1;
  }
  // Single-byte settings; the national letters, NOT sign and decimal point of
  // the common test code page.
  NlsSettings settings{};
  std::memcpy(settings.nationalChars, "#@$^~.", 6);
  CmnInitialize(&settings);
  EsfControlBlock* block = nullptr;
  const uint32_t code = CmnEsfParse(&block, argv[1], member.newPath().c_str());
  if (block != nullptr) {
    for (const CmnEsfListedMessage& m : CmnEsfListMessages(block->messageList))
      std::printf("message %u %s%s\n", static_cast<unsigned>(m.number), CmnEsfMessagePlace(m).c_str(),
                  insertsAndText(m.number, m.inserts).c_str());
    for (const EsfMemberListEntry* e = block->memberList; e != nullptr; e = e->next.get())
      std::printf("member %08X %.32s %s\n", static_cast<unsigned>(e->memberType), e->memberName,
                  e->stored == '1' ? "stored" : "not stored");
    const ParseResult& area = block->messageArea;
    if (area.number != 0) {
      const ParseResultInsert* inserts[] = {&area.insert1, &area.insert2};
      std::vector<std::string> texts;
      for (unsigned i = 0; i < area.insertCount && i < 2; ++i)
        texts.push_back(CmnEsfInsertText(inserts[i]->type, inserts[i]->data.get(), inserts[i]->length));
      std::printf("stopped with message %u%s\n", static_cast<unsigned>(area.number),
                  insertsAndText(area.number, texts).c_str());
    }
    CmnEsfParseFree(&block);
  }
  // The member file: a 64-byte header and the body of each member.
  std::FILE* out = nullptr;
  if (code <= 8 && platform::openRegularInput(member.newPath(), &out) == platform::InputOpen::Ok) {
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
  if (code >= kEsfRunRefused) {
    member.abandon();
    std::fprintf(stderr, "esfimport: the import ended with code %u, before a whole member file; %s is left as it was\n",
                 static_cast<unsigned>(code), argv[2]);
    return 1;
  }
  if (!member.commit()) {
    std::fprintf(stderr, "esfimport: cannot write %s: %s\n", argv[2], std::strerror(errno));
    return 1;
  }
  // From run code 8 on, members were refused: the file did not import as written.
  return code >= kEsfRunErrors ? 1 : 0;
}
