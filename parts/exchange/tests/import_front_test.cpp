// The import's front door, its exits, the import main's frame and the member
// store.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "cmn_internal.h"
#include "export_fixture.h"

using namespace export_test;

namespace {

std::string area(const EsfControlBlock* b) {
  return std::to_string(b->messageArea.number) + std::string(b->messageArea.tag, 2);
}

std::string header(const char* head = ":QYWE 440              12/31/99 23:59:58") { return std::string(head) + "\r\n"; }

struct Written {
  uint32_t code;
  std::string bytes;
  std::string area;
  uint32_t count;
};

Written importFile(const std::string& input) {
  TempDir dir;
  std::string in = dir.path("in.esf"), out = dir.path("out.bin");
  FILE* f = std::fopen(in.c_str(), "wb");
  std::fwrite(input.data(), 1, input.size(), f);
  std::fclose(f);
  EsfControlBlock* block = nullptr;
  Written w{};
  w.code = CmnEsfParse(&block, in.c_str(), out.c_str());
  w.bytes = readFile(out);
  w.area = area(block);
  w.count = block->memberCount;
  EXPECT_EQ(CmnEsfParseFree(&block), 0u);
  EXPECT_EQ(block, nullptr);
  return w;
}

TEST(ImportFront, HeaderChecks) {
  // A file without a member ends with 4 (the driver read no token).
  Written lower = importFile(header(":qywe 440              12/31/99 23:59:58") + "\r\n   \r\n");
  EXPECT_EQ(lower.code, 4u);
  EXPECT_EQ(lower.area, "0" + std::string(2, '\0'));
  EXPECT_EQ(lower.bytes, "");
  EXPECT_EQ(lower.count, 0u);
  Written none = importFile(":ITEM NAME=X\r\n");
  EXPECT_EQ(none.code, 20u);
  EXPECT_EQ(none.area, "1282CM");
  EXPECT_EQ(none.bytes, "");
  Written empty = importFile("");
  EXPECT_EQ(empty.code, 20u);
  EXPECT_EQ(empty.area, "1282CM");
}

TEST(ImportFront, InputEndingInsideAMemberStopsTheImport) {
  Written w = importFile(header() + ":OPTIONS  NAME      = 'X'\r\n");
  EXPECT_EQ(w.code, 20u);
  EXPECT_EQ(w.area, "1297CM");
  EXPECT_EQ(w.bytes, "");
  EXPECT_EQ(w.count, 0u);
}

TEST(ImportFront, OpenFailuresAndNames) {
  TempDir dir;
  std::string in = dir.path("in.esf");
  FILE* f = std::fopen(in.c_str(), "wb");
  std::fputs(header().c_str(), f);
  std::fclose(f);
  struct Case {
    std::string input, output, insert;
  } cases[] = {
      {dir.path("missing.esf"), dir.path("out.bin"), dir.path("missing.esf").substr(0, 45)},
      {in, dir.path("no/such/dir/out.bin"), dir.path("no/such/dir/out.bin").substr(0, 45)},
      {in, "/tmp/" + std::string(259, 'n'), ("/tmp/" + std::string(259, 'n')).substr(0, 45)},
  };
  for (const Case& c : cases) {
    EsfControlBlock* block = nullptr;
    EXPECT_EQ(CmnEsfParse(&block, c.input.c_str(), c.output.c_str()), 20u) << c.output;
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(area(block), "1299CM");
    EXPECT_EQ(block->input, nullptr);
    EXPECT_EQ(block->output, nullptr);
    const ParseResultInsert& insert = block->messageArea.insert1;
    ASSERT_EQ(block->messageArea.insertCount, 1);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(insert.data.get())), c.insert);
    CmnEsfParseFree(&block);
  }
  EsfControlBlock* nothing = nullptr;
  EXPECT_EQ(CmnEsfParseFree(&nothing), 0u);
  EXPECT_EQ(CmnEsfParseFree(nullptr), 0u);
  char* buffer = nullptr;
  EXPECT_EQ(CmnEsfParseStringFree(&buffer, &nothing), 0u);
}

TEST(ImportFront, StringImportLeavesTmpFilesAlone) {
  TempDir dir;
  char cwd[4096];
  ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
  ASSERT_EQ(chdir(dir.dir.c_str()), 0);
  for (const char* name : {"tmpfile.esf", "tmpfile.bin"}) {
    FILE* f = std::fopen(name, "wb");
    std::fputs("keep", f);
    std::fclose(f);
  }
  EsfControlBlock* block = nullptr;
  char* buffer = nullptr;
  uint32_t length = 99;
  EXPECT_EQ(CmnEsfParseString("\r\n", &buffer, &length, &block), 4u);
  ASSERT_NE(buffer, nullptr);
  EXPECT_EQ(length, 0u);
  EXPECT_EQ(readFile("tmpfile.esf"), "keep");
  EXPECT_EQ(readFile("tmpfile.bin"), "keep");
  EXPECT_EQ(CmnEsfParseStringFree(&buffer, &block), 0u);
  EXPECT_EQ(block, nullptr);
  // A failed import leaves the outputs untouched.
  char* untouched = nullptr;
  length = 7;
  EXPECT_EQ(CmnEsfParseString(":OPTIONS NAME = 'X'", &untouched, &length, &block), 20u);
  EXPECT_EQ(untouched, nullptr);
  EXPECT_EQ(length, 7u);
  CmnEsfParseStringFree(&untouched, &block);
  ASSERT_EQ(chdir(cwd), 0);
}

TEST(ImportFront, SaveExitCountsOnlyWholeMembers) {
  EsfControlBlock* block = static_cast<EsfControlBlock*>(CmnMalloc(sizeof(EsfControlBlock)));
  MemberHeader h{};
  h.bodyLength = 3;
  char body[] = "abc";
  EXPECT_EQ(UtlSaveMbrUserExit(block, &h, nullptr, nullptr), 0u);  // no body: nothing
  block->output = std::fopen("/dev/full", "wb");
  ASSERT_NE(block->output, nullptr);
  setvbuf(block->output, nullptr, _IONBF, 0);
  EXPECT_EQ(UtlSaveMbrUserExit(block, &h, body, nullptr), 2u);
  EXPECT_EQ(block->memberCount, 0u);
  std::fclose(block->output);
  char* area = nullptr;
  size_t size = 0;
  block->output = open_memstream(&area, &size);
  EXPECT_EQ(UtlSaveMbrUserExit(block, &h, body, nullptr), 0u);
  std::fclose(block->output);
  EXPECT_EQ(block->memberCount, 1u);
  ASSERT_EQ(size, 67u);
  EXPECT_EQ(std::string(area + 64, 3), "abc");
  std::free(area);
  CmnFree(block);
  char message[8] = "xyz";
  uint32_t length = 0;
  EXPECT_EQ(UtlBuildMsgUserExit(nullptr, 'Q', uintptr_t{0}, uintptr_t{0}, message, &length), 0u);
  EXPECT_STREQ(message, "Qyz");
  EXPECT_EQ(length, 3u);
}

TEST(ImportFront, StoreString) {
  char to[12];
  std::memset(to, 'z', sizeof to);
  VALPESTR("AB  \0\0", 6, to);
  EXPECT_STREQ(to, "AB");
  std::memset(to, 'z', sizeof to);
  VALPESTR("ABCDEF", 6, to);
  EXPECT_EQ(std::string(to, 8), std::string("ABCDEF\0z", 8));  // the terminator follows the field
}

// A parse step that stores the test's fixtures through VALPEWRT, with the
// header fields of each.
struct Stored {
  void* expanded;
  uint32_t type;
  const char* name;
};
std::vector<Stored> gFixtures;
uint32_t storeFixtures(ProcedureContext* env, ValStream*, MemberHeader* header) {
  ImportState* state = contextState(env);
  for (size_t i = 0; i < gFixtures.size(); ++i) {
    std::memset(header, 0, sizeof *header);
    header->type = gFixtures[i].type;
    header->month = 12;
    header->day = 31;
    header->year = 1999;
    header->hour = static_cast<uint16_t>(i);
    std::memset(header->name, ' ', sizeof header->name);
    std::memcpy(header->name, gFixtures[i].name, std::strlen(gFixtures[i].name));
    VALPESTR(header->name, sizeof header->name - 1, header->name);
    state->part = gFixtures[i].expanded;
    uint32_t rc = VALPEWRT(env, nullptr, header);
    state->part = nullptr;
    if (rc != 0) return rc;
  }
  return 0;
}

uint32_t refuse(void*, ...) { return 2; }

TEST(ImportFront, StoredMembersReadBackAndExportAlike) {
  auto* item = rec<ExpandedDte>();
  item->definition.type = 1;
  item->definition.bytes = 8;
  set(item->definition.desc, "It's an item");
  auto* txt = rec<ExpandedTxt>();
  txt->text = text("LINE\n");
  txt->textLength = 5;
  gFixtures = {{item, kMemberDte, "ITEM1"}, {txt, kMemberTxtLinkage, "LNK1"}};
  EsfParseStep previous = EsfSetParseStep(storeFixtures);
  EsfControlBlock* block = nullptr;
  char* buffer = nullptr;
  uint32_t length = 0;
  uint32_t rc = CmnEsfParseString("", &buffer, &length, &block);
  EsfSetParseStep(previous);
  ASSERT_EQ(rc, 0u);
  EXPECT_EQ(block->memberCount, 2u);
  size_t at = 0;
  for (size_t i = 0; i < gFixtures.size(); ++i) {
    ASSERT_LE(at + sizeof(MemberHeader), length);
    MemberHeader h;
    std::memcpy(&h, buffer + at, sizeof h);
    EXPECT_EQ(h.type, gFixtures[i].type);
    EXPECT_EQ(h.year, 1999);
    EXPECT_EQ(h.hour, i);
    EXPECT_STREQ(h.name, gFixtures[i].name);
    ASSERT_LE(at + sizeof h + h.bodyLength, length);
    void* body = CmnMalloc(h.bodyLength);
    std::memcpy(body, buffer + at + sizeof h, h.bodyLength);
    Exported fromBody = exportString(body, h.type, h.name);
    void* flat = flatten(gFixtures[i].expanded, gFixtures[i].type);
    Exported fromFixture = exportString(flat, gFixtures[i].type, gFixtures[i].name);
    EXPECT_EQ(fromBody.bytes, fromFixture.bytes);
    EXPECT_FALSE(fromBody.lines.empty());
    CmnFree(flat);
    CmnFree(body);
    at += sizeof h + h.bodyLength;
  }
  EXPECT_EQ(at, length);
  CmnEsfParseStringFree(&buffer, &block);

  // A save exit answering 2 ends the import with 12 after that member.
  EsfSetParseStep(storeFixtures);
  FILE* in = fmemopen(const_cast<char*>(":QYWE 440\r\n"), 11, "rb");
  ArenaBlock* memory = nullptr;
  MessageRecord* list = nullptr;
  ParseResult result{};
  EsfMemberListEntry* members = nullptr;
  EXPECT_EQ(VALPE00(in, pNlsVars, nullptr, 0, refuse, nullptr, &memory, &list, &result, &members, 0), 12u);
  EsfSetParseStep(previous);
  std::fclose(in);
  KmxFreeMem(&memory);
  for (const Stored& s : gFixtures) freeExpanded(s.expanded, s.type);
  gFixtures.clear();
}

// Every exported text, numbered or plain, with CR LF or LF alone, passes the
// header check and reads as records.
uint32_t gRecords = 0;
uint32_t countRecords(ProcedureContext* env, ValStream* input, MemberHeader*) {
  gRecords = 0;
  while (QYWPEFIO(env, input, contextState(env)->currentRecord) == 0) ++gRecords;
  return 0;
}

TEST(ImportFront, ExportedFilesAreExchangeInput) {
  Case upper(true);
  auto* item = rec<ExpandedDte>();
  void* flat = flatten(item, kMemberDte);
  for (char numbering : {'0', '1'}) {
    for (bool lfOnly : {false, true}) {
      TempDir dir;
      std::string file = dir.path("x.esf");
      EsfExportRequest r{};
      r.fileName = file.c_str();
      r.memberName = "ITEM1";
      r.type = kMemberDte;
      r.member = flat;
      r.callMode = 1;
      r.closingMode = 1;
      r.numbering = numbering;
      ASSERT_EQ(CmnExportPart(&r), 0u);
      std::string bytes = readFile(file);
      if (lfOnly) {
        std::string lf;
        for (char c : bytes)
          if (c != '\r') lf += c;
        bytes = lf;
      }
      FILE* f = std::fopen(file.c_str(), "wb");
      std::fwrite(bytes.data(), 1, bytes.size(), f);
      std::fclose(f);
      EsfParseStep previous = EsfSetParseStep(countRecords);
      Written w = importFile(bytes);
      EsfSetParseStep(previous);
      EXPECT_EQ(w.code, 0u) << numbering << lfOnly;
      EXPECT_EQ(gRecords, 4u) << numbering << lfOnly;  // :ITEM to :EITEM.
    }
  }
  CmnFree(flat);
  freeExpanded(item, kMemberDte);
}

}  // namespace

namespace {

TEST(ImportFront, NoMemory) {
  EsfControlBlock* block = nullptr;
  cmn::allocationLimit().remaining = 0;
  EXPECT_EQ(CmnEsfParseString("", nullptr, nullptr, &block), 102u);
  EXPECT_EQ(block, nullptr);
  // The block, then nothing for the run's work records.
  cmn::allocationLimit().remaining = 1;
  char* buffer = nullptr;
  EXPECT_EQ(CmnEsfParseString("", &buffer, nullptr, &block), 20u);
  cmn::allocationLimit().reset();
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(area(block), "102CM");
  EXPECT_EQ(buffer, nullptr);
  CmnEsfParseStringFree(&buffer, &block);
}

}  // namespace
