// The import's front door, its exits, the import main's frame and the member
// store.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

#include <cstring>
#include <string>
#include <vector>

#include "cmn_internal.h"
#include "export_fixture.h"

using namespace export_test;

namespace {

// The tag is taken as exactly two bytes and need not end in a null. An area that no message filled
// therefore reads as "0" followed by two null characters, which is what the tests for a run
// without an error compare with.
std::string area(const EsfControlBlock* b) {
  return std::to_string(b->messageArea.number) + std::string(b->messageArea.tag, 2);
}

std::string header(const char* head = ":QYWE 440              12/31/99 23:59:58") { return std::string(head) + "\r\n"; }

// The result of one import, copied out so that it outlives the control block.
struct Written {
  uint32_t code;
  std::string bytes;
  std::string area;
  uint32_t count;
};

// Runs one import from file to file. Bytes, area and count are taken before CmnEsfParseFree,
// because that call releases the block and sets the pointer to null, as the two checks after it
// confirm.
Written importFile(const std::string& input) {
  TempDir dir;
  std::string in = dir.path("in.esf"), out = dir.path("out.bin");
  // Binary mode and an explicit size keep carriage returns, line feeds and null bytes exactly as
  // the test gave them.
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
  // The answer 4 rather than 20 shows that the lower-case header tag was accepted and that blank
  // lines after it count as no member.
  EXPECT_EQ(lower.code, 4u);
  EXPECT_EQ(lower.area, "0" + std::string(2, '\0'));
  EXPECT_EQ(lower.bytes, "");
  EXPECT_EQ(lower.count, 0u);
  // A well-formed tag in the first line does not stand in for the header; it is refused with the
  // same 1282 as an empty file.
  Written none = importFile(":ITEM NAME=X\r\n");
  EXPECT_EQ(none.code, 20u);
  EXPECT_EQ(none.area, "1282CM");
  EXPECT_EQ(none.bytes, "");
  Written empty = importFile("");
  EXPECT_EQ(empty.code, 20u);
  EXPECT_EQ(empty.area, "1282CM");
}

TEST(ImportFront, LinesEndedByALoneCarriageReturnAreRefused) {
  // Read with line feeds as line ends, such a file is one over-long header
  // line: its members were never read, so the run must not end as a success
  // with warnings. The same members with CR LF or LF line ends import.
  const std::vector<std::string> lines = {":OPTIONS NAME='FIRST'", ":TEXT.", "A", ":ETEXT.", ":EOPTIONS.",
                                          ":OPTIONS NAME='SECOND'", ":TEXT.", "B", ":ETEXT.", ":EOPTIONS."};
  // Puts the same line end after the header and after each member line, so the texts compared
  // below differ in nothing else.
  auto joined = [&](const std::string& head, const char* end) {
    std::string text = head + end;
    for (const std::string& line : lines) text += line + end;
    return text;
  };
  const std::string shortHead = ":QYWE 440              12/31/99 23:59:58";
  // With the padding, the first carriage return comes after exactly 80 characters, so the refusal
  // is checked for a short header and for one that fills 80 columns.
  const std::string paddedHead = shortHead + std::string(80 - shortHead.size(), ' ');
  for (const std::string& head : {shortHead, paddedHead}) {
    Written cr = importFile(joined(head, "\r"));
    EXPECT_EQ(cr.code, 20u);
    EXPECT_EQ(cr.area, "1282CM");
    EXPECT_EQ(cr.bytes, "");
    EXPECT_EQ(cr.count, 0u);
    // The same members must import in full here, which ties the refusal above to the line end and
    // not to the header or the members.
    for (const char* end : {"\r\n", "\n"}) {
      Written w = importFile(joined(head, end));
      EXPECT_EQ(w.code, 0u) << w.area;
      EXPECT_EQ(w.count, 2u);
    }
  }
  // A carriage return at the very end of a header-only file is its line end.
  Written alone = importFile(shortHead + "\r");
  // This is the answer of a file with a header and no members, so the header itself was accepted.
  EXPECT_EQ(alone.code, 4u);
  EXPECT_EQ(alone.area, "0" + std::string(2, '\0'));
}

TEST(ImportFront, InputEndingInsideAMemberStopsTheImport) {
  // The header is good and a member is opened, but its end tag never comes. The run must end with
  // 20 and store nothing, whereas a header without any member ends with 4.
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
  // The insert carries the first 45 characters of the name that could not be opened. In the last
  // case the file name has 259 characters, more than the 255 that common file systems allow, and
  // the insert is "/tmp/" followed by 40 of them.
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
    // The block comes back even though the run failed: it carries the message, and the caller
    // still has to free it.
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(area(block), "1299CM");
    // In the second and third case the input itself can be opened, so a null input here also shows
    // that no stream is left in the block after the output failed.
    EXPECT_EQ(block->input, nullptr);
    EXPECT_EQ(block->output, nullptr);
    const ParseResultInsert& insert = block->messageArea.insert1;
    ASSERT_EQ(block->messageArea.insertCount, 1);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(insert.data.get())), c.insert);
    CmnEsfParseFree(&block);
  }
  // The free calls accept a pointer that holds null, and CmnEsfParseFree also accepts a null
  // address, so a caller can clean up without knowing how far the import got.
  EsfControlBlock* nothing = nullptr;
  EXPECT_EQ(CmnEsfParseFree(&nothing), 0u);
  EXPECT_EQ(CmnEsfParseFree(nullptr), 0u);
  char* buffer = nullptr;
  EXPECT_EQ(CmnEsfParseStringFree(&buffer, &nothing), 0u);
}

// Only a regular file is read: a pipe, a device or a folder named as the
// input is refused before a byte of it is read or the output is made, and
// opening a pipe never waits for its writer. Should the open wait after all,
// a writer comes after a while and hands it a header, so the fault shows as a
// wrong answer rather than a hang.
TEST(ImportFront, AnInputThatIsNoRegularFileIsRefused) {
  TempDir dir;
  const std::string fifo = dir.path("pipe.esf"), folder = dir.path("folder.esf");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
  for (const std::string& input : {fifo, std::string("/dev/null"), std::string("/dev/zero"), folder}) {
    SCOPED_TRACE(input);
    const std::string out = dir.path("out.bin");
    // Atomic because the writer thread polls it while this thread sets it.
    std::atomic<bool> done{false};
    std::thread writer([&] {
      // Waits at most 100 times 50 ms, about five seconds, and leaves early once the import has
      // returned. For inputs other than the pipe the thread does nothing but wait.
      for (int waited = 0; waited < 100 && !done; ++waited) std::this_thread::sleep_for(std::chrono::milliseconds(50));
      if (done || input != fifo) return;
      // Opening a pipe for writing with O_NONBLOCK fails at once when nobody has it open for
      // reading, so the writer cannot hang either.
      const int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
      if (fd < 0) return;
      const std::string text = header();
      (void)!::write(fd, text.data(), text.size());
      ::close(fd);
    });
    EsfControlBlock* block = nullptr;
    const uint32_t code = CmnEsfParse(&block, input.c_str(), out.c_str());
    // Must be set before the join, or each input would cost the writer's full waiting time.
    done = true;
    writer.join();
    EXPECT_EQ(code, 20u);
    // A missing block fails this input only; the loop goes on with the next one, and nothing below
    // reads through a null pointer.
    if (block == nullptr) {
      ADD_FAILURE() << "no control block";
      continue;
    }
    EXPECT_EQ(area(block), "1299CM");
    EXPECT_EQ(block->messageArea.insertCount, 1);
    // An EXPECT does not stop the test, so the insert is read only when the count says that there
    // is one.
    if (block->messageArea.insertCount == 1) {
      EXPECT_EQ(std::string(reinterpret_cast<const char*>(block->messageArea.insert1.data.get())), input.substr(0, 45));
    }
    EXPECT_EQ(block->input, nullptr);
    EXPECT_EQ(block->output, nullptr);
    // No input in the loop may create this file, so it must still be missing after each of them.
    EXPECT_EQ(access(out.c_str(), F_OK), -1) << "the output was made";
    CmnEsfParseFree(&block);
  }
}

TEST(ImportFront, TheInputIsNeverItsOwnOutput) {
  // An output naming the input's file, directly or through a link, is refused
  // before it is emptied; a missing input leaves an existing output alone.
  TempDir dir;
  const std::string in = dir.path("in.esf"), keep = dir.path("keep.bin");
  const std::string text = header() + ":OPTIONS NAME='X'\r\n:TEXT.\r\nA\r\n:ETEXT.\r\n:EOPTIONS.\r\n";
  // Two files with known content: the input, which holds one valid member, and an unrelated file
  // that serves as the output of the failing run.
  for (const auto& [path, bytes] : {std::pair{in, text}, std::pair{keep, std::string("kept")}}) {
    FILE* f = std::fopen(path.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }
  ASSERT_EQ(symlink(in.c_str(), dir.path("link.esf").c_str()), 0);
  // A hard link is a second name for the same file and has no target to resolve, so comparing
  // paths, even resolved ones, would not find this case.
  ASSERT_EQ(link(in.c_str(), dir.path("hard.esf").c_str()), 0);
  // The links are tried in both roles, since either side may be the one that goes by another name.
  // The last pair has no input at all, and its output must survive.
  struct Case {
    std::string input, output;
  } cases[] = {
      {in, in}, {in, dir.path("link.esf")}, {in, dir.path("hard.esf")}, {dir.path("link.esf"), in},
      {dir.path("missing.esf"), keep},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input + " -> " + c.output);
    EsfControlBlock* block = nullptr;
    EXPECT_EQ(CmnEsfParse(&block, c.input.c_str(), c.output.c_str()), 20u);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(area(block), "1299CM");
    EXPECT_EQ(block->output, nullptr);
    CmnEsfParseFree(&block);
    // Opening an output for writing empties it, so unchanged content shows that the refusal came
    // before that step. Both files are checked after each case.
    EXPECT_EQ(readFile(in), text);
    EXPECT_EQ(readFile(keep), "kept");
  }
  // The same input to another file imports as always.
  EsfControlBlock* block = nullptr;
  // A link as input is fine as long as the output is another file; here the run replaces the
  // content of keep.
  EXPECT_EQ(CmnEsfParse(&block, dir.path("link.esf").c_str(), keep.c_str()), 0u);
  EXPECT_EQ(block->memberCount, 1u);
  CmnEsfParseFree(&block);
  EXPECT_EQ(readFile(in), text);
}

TEST(ImportFront, StringImportLeavesTmpFilesAlone) {
  TempDir dir;
  char cwd[4096];
  // The working directory belongs to the whole process, so it is saved here and put back at the
  // end of the test.
  ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
  ASSERT_EQ(chdir(dir.dir.c_str()), 0);
  // Files with these names are laid in the current directory, where a run that used them as
  // scratch files would overwrite them.
  for (const char* name : {"tmpfile.esf", "tmpfile.bin"}) {
    FILE* f = std::fopen(name, "wb");
    std::fputs("keep", f);
    std::fclose(f);
  }
  EsfControlBlock* block = nullptr;
  char* buffer = nullptr;
  // Starts at 99 so that the 0 expected below shows that the import set it.
  uint32_t length = 99;
  // The text has no header line and still gives 4, the answer for no members, so a string import
  // does not ask its caller for one. The buffer is set even though its length is 0.
  EXPECT_EQ(CmnEsfParseString("\r\n", &buffer, &length, &block), 4u);
  ASSERT_NE(buffer, nullptr);
  EXPECT_EQ(length, 0u);
  EXPECT_EQ(readFile("tmpfile.esf"), "keep");
  EXPECT_EQ(readFile("tmpfile.bin"), "keep");
  EXPECT_EQ(CmnEsfParseStringFree(&buffer, &block), 0u);
  EXPECT_EQ(block, nullptr);
  // A failed import leaves the outputs untouched.
  char* untouched = nullptr;
  // A marker value: after the failed import the 7 must still be there and the pointer still null.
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
  // Without buffering, the write to /dev/full fails inside the exit. With a buffer the three bytes
  // could be accepted, and the failure would show only at fclose, after the member had been
  // counted. The mode has to be set before the first write.
  setvbuf(block->output, nullptr, _IONBF, 0);
  EXPECT_EQ(UtlSaveMbrUserExit(block, &h, body, nullptr), 2u);
  EXPECT_EQ(block->memberCount, 0u);
  std::fclose(block->output);
  char* area = nullptr;
  size_t size = 0;
  // The area and its size are reliable only after a flush or close, hence the fclose before they
  // are read. The memory then belongs to the test, which releases it with std::free.
  block->output = open_memstream(&area, &size);
  EXPECT_EQ(UtlSaveMbrUserExit(block, &h, body, nullptr), 0u);
  std::fclose(block->output);
  EXPECT_EQ(block->memberCount, 1u);
  // 64 bytes of member header and 3 of body: the body follows the header directly, so it is found
  // at offset 64.
  ASSERT_EQ(size, 67u);
  EXPECT_EQ(std::string(area + 64, 3), "abc");
  std::free(area);
  CmnFree(block);
  char message[8] = "xyz";
  uint32_t length = 0;
  EXPECT_EQ(UtlBuildMsgUserExit(nullptr, 'Q', uintptr_t{0}, uintptr_t{0}, message, &length), 0u);
  // Only the first character is replaced by the given one; the length returned is that of the
  // whole text.
  EXPECT_STREQ(message, "Qyz");
  EXPECT_EQ(length, 3u);
}

TEST(ImportFront, StoreString) {
  // Filled with a visible character, so that the position of the terminator and the bytes left
  // alone can be told apart.
  char to[12];
  std::memset(to, 'z', sizeof to);
  VALPESTR("AB  \0\0", 6, to);
  EXPECT_STREQ(to, "AB");
  std::memset(to, 'z', sizeof to);
  // A field without trailing blanks fills indexes 0 to 5 and puts the terminator at 6, so the
  // target needs one byte more than the field width. Index 7 keeps its 'z'.
  VALPESTR("ABCDEF", 6, to);
  EXPECT_EQ(std::string(to, 8), std::string("ABCDEF\0z", 8));  // the terminator follows the field
}

// A parse step that stores the test's fixtures through VALPEWRT, with the
// header fields of each.
struct Stored {
  // The record type behind this pointer is given by the type field; the two must agree, because
  // flattening and freeing go by the type.
  void* expanded;
  uint32_t type;
  const char* name;
};
// A global, because the parse step is a plain function whose parameters leave no room for the
// test's own data.
std::vector<Stored> gFixtures;
// Takes the place of the parser: it ignores the input stream and hands each fixture to VALPEWRT.
// The first code other than 0 ends the step and becomes its result.
uint32_t storeFixtures(ProcedureContext* env, ValStream*, MemberHeader* header) {
  ImportState* state = contextState(env);
  for (size_t i = 0; i < gFixtures.size(); ++i) {
    std::memset(header, 0, sizeof *header);
    header->type = gFixtures[i].type;
    header->month = 12;
    header->day = 31;
    header->year = 1999;
    // The index serves as the hour, so the test can check that the members come back in the order
    // they were stored.
    header->hour = static_cast<uint16_t>(i);
    // The name is first laid out as a blank-padded field and then trimmed in place. VALPESTR is
    // given one byte less than the array, because its terminator may fall just behind the field.
    std::memset(header->name, ' ', sizeof header->name);
    std::memcpy(header->name, gFixtures[i].name, std::strlen(gFixtures[i].name));
    VALPESTR(header->name, sizeof header->name - 1, header->name);
    state->part = gFixtures[i].expanded;
    uint32_t rc = VALPEWRT(env, nullptr, header);
    // Cleared before the result is looked at, so the state keeps no pointer to a fixture on either
    // path; the test owns the fixtures and stores them again in a second run.
    state->part = nullptr;
    if (rc != 0) return rc;
  }
  return 0;
}

// A save exit that answers 2 to each call and ignores whatever it is given.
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
  // The text is empty because the members come from the replaced step, not from the input.
  uint32_t rc = CmnEsfParseString("", &buffer, &length, &block);
  // Put back before the first ASSERT, so that a failing run cannot leave the replaced step in
  // place for later tests.
  EsfSetParseStep(previous);
  ASSERT_EQ(rc, 0u);
  EXPECT_EQ(block->memberCount, 2u);
  // The buffer is a chain of headers, each followed at once by bodyLength bytes. There is no
  // padding, so a later header can start at an odd offset, and it is copied out with memcpy rather
  // than read in place.
  size_t at = 0;
  for (size_t i = 0; i < gFixtures.size(); ++i) {
    ASSERT_LE(at + sizeof(MemberHeader), length);
    MemberHeader h;
    std::memcpy(&h, buffer + at, sizeof h);
    EXPECT_EQ(h.type, gFixtures[i].type);
    EXPECT_EQ(h.year, 1999);
    EXPECT_EQ(h.hour, i);
    EXPECT_STREQ(h.name, gFixtures[i].name);
    // The length comes from the data just read, so it is checked against the buffer before the
    // body is copied.
    ASSERT_LE(at + sizeof h + h.bodyLength, length);
    void* body = CmnMalloc(h.bodyLength);
    std::memcpy(body, buffer + at + sizeof h, h.bodyLength);
    Exported fromBody = exportString(body, h.type, h.name);
    // The expected text is the export of the same fixture without the import in between, so a
    // difference points to the stored body.
    void* flat = flatten(gFixtures[i].expanded, gFixtures[i].type);
    Exported fromFixture = exportString(flat, gFixtures[i].type, gFixtures[i].name);
    EXPECT_EQ(fromBody.bytes, fromFixture.bytes);
    // Guards against two empty exports passing as equal.
    EXPECT_FALSE(fromBody.lines.empty());
    CmnFree(flat);
    CmnFree(body);
    at += sizeof h + h.bodyLength;
  }
  // The chain must end exactly at the reported length, with no bytes after the last body.
  EXPECT_EQ(at, length);
  CmnEsfParseStringFree(&buffer, &block);

  // A save exit answering 2 ends the import with 12 after that member.
  EsfSetParseStep(storeFixtures);
  // The 11 bytes are nine characters of header plus CR LF, without the string's own terminator.
  // This call goes to the driver directly and so has to bring its own header line.
  FILE* in = fmemopen(const_cast<char*>(":QYWE 440\r\n"), 11, "rb");
  ArenaBlock* memory = nullptr;
  MessageRecord* list = nullptr;
  ParseResult result{};
  EsfMemberListEntry* members = nullptr;
  EXPECT_EQ(VALPE00(in, pNlsVars, nullptr, 0, refuse, nullptr, &memory, &list, &result, &members, 0), 12u);
  EsfSetParseStep(previous);
  std::fclose(in);
  KmxFreeMem(&memory);
  // Only now can the fixtures go, since the second run has read them too.
  for (const Stored& s : gFixtures) freeExpanded(s.expanded, s.type);
  gFixtures.clear();
}

// A run through the parse driver with a save exit that stores members until the
// n-th, which it refuses; the messages come back with the group each sits in.
struct Stopped {
  uint32_t code = 0;
  std::string area;
  std::vector<std::string> messages;  // "group: number insert1|insert2"
  uint8_t parseFlags = 0;
  uint32_t saved = 0;
};
// Calls are counted from 1, so a refuseAt of 0 never matches and the exit accepts every member.
struct SaveCounter {
  uint32_t calls = 0, refuseAt = 0;
};
uint32_t refuseNth(void* data, ...) {
  auto* counter = static_cast<SaveCounter*>(data);
  return ++counter->calls == counter->refuseAt ? 2 : 0;
}
// The step that was active before the test replaced it; the wrapper below needs it set before the
// driver runs.
EsfParseStep gBuiltInStep = nullptr;
uint8_t gParseFlags = 0;
uint32_t builtInNotingFlags(ProcedureContext* env, ValStream* input, MemberHeader* header) {
  const uint32_t rc = gBuiltInStep(env, input, header);
  // The flags are picked up after the real step has finished but while its environment is still
  // valid, as the driver does not hand them back.
  gParseFlags = esfParseState(env)->flags;
  return rc;
}

Stopped importStopping(const std::string& members, uint32_t refuseAt) {
  std::string input = header() + members;
  FILE* in = fmemopen(input.data(), input.size(), "rb");
  gBuiltInStep = EsfSetParseStep(builtInNotingFlags);
  ArenaBlock* memory = nullptr;
  MessageRecord* list = nullptr;
  ParseResult result{};
  EsfMemberListEntry* entries = nullptr;
  SaveCounter counter{0, refuseAt};
  Stopped out;
  out.code = VALPE00(in, pNlsVars, nullptr, 0, refuseNth, &counter, &memory, &list, &result, &entries, 0);
  EsfSetParseStep(gBuiltInStep);
  std::fclose(in);
  out.area = std::to_string(result.number) + std::string(result.tag, 2);
  out.parseFlags = gParseFlags;
  // The refused call is included: a run refused at its second member gives 2.
  out.saved = counter.calls;
  std::string group;
  // The list is flat. A record of type '1' sets the group for all messages up to the next such
  // record, types '4' and '5' are the messages themselves, and other types are skipped. The
  // content of each record starts directly behind its fixed part.
  for (MessageRecord* r = list; r != nullptr; r = r->next.get()) {
    const char* data = reinterpret_cast<const char*>(r) + sizeof *r;
    if (r->type == '1') group.assign(data, r->length);
    if (r->type != '4' && r->type != '5') continue;
    auto* b = reinterpret_cast<const StoredMessageBlock*>(data);
    std::string m = group + ": " + std::to_string(b->number);
    const StoredInsert* insert = b->firstInsert.get();
    // Bounded by both the count and the end of the chain. Number 1298 with the inserts A and B
    // under group G becomes "G: 1298 A|B".
    for (unsigned i = 0; i < b->insertCount && insert != nullptr; ++i, insert = insert->next.get())
      m += (i == 0 ? " " : "|") + std::string(reinterpret_cast<const char*>(insert->data.get()), insert->length);
    out.messages.push_back(m);
  }
  // Comes after the messages have been copied into strings of their own.
  KmxFreeMem(&memory);
  return out;
}

// The string must not be longer than the width: the difference is unsigned and would wrap to a
// huge count.
std::string padded(const std::string& s, size_t width) { return s + std::string(width - s.size(), ' '); }

TEST(ImportFront, StoppedRunNamesTheLastMemberClosed) {
  const std::string options = ":OPTIONS NAME='FIRST' DATE='12/31/1999' TIME='23:59:58'\r\n:TEXT.\r\nA\r\n"
                              ":ETEXT.\r\n:EOPTIONS.\r\n";
  const std::string second = ":LNKEDIT NAME='SECOND'\r\n:TEXT.\r\n:ETEXT.\r\n:ELNKEDIT.\r\n";
  const std::string map = ":MAP GRPNAME=GRP1 MAPNAME=MAP1 DATE='12/31/1999' TIME='23:59:58'\r\n"
                          "MAPSIZE=012 040 STARTPOS=0001 0001 DEVICES=DSP-M2\r\n"
                          ":CFIELD ROW=1 COLUMN=2 BYTES=478.\r\n:ECFIELD.\r\n:EMAP.\r\n";
  // The group line expected when no group is known is 67 question marks; a member without a map
  // name shows 18 blanks as its second insert.
  const std::string unknown(67, '?');
  const std::string noMap(18, ' ');
  // A refusal by the exit ends with 12 and an empty area, input that ends too early with 20 and
  // 1297. In the first case another FIRST follows the refused member, so the name SECOND also
  // shows that reading stopped there. The case with OPEN names the member in progress, not the one
  // stored before it. A member that has no name yet produces no message.
  struct Case {
    const char* what;
    std::string members;
    uint32_t refuseAt;
    uint32_t code;
    std::string area;
    std::vector<std::string> messages;
  } cases[] = {
      {"the exit refuses the second member", options + second + options, 2, 12, "0" + std::string(2, '\0'),
       {unknown + ": 1298 " + padded("SECOND", 32) + "|" + noMap}},
      {"the exit refuses the first member", second + options, 1, 12, "0" + std::string(2, '\0'),
       {unknown + ": 1298 " + padded("SECOND", 32) + "|" + noMap}},
      {"a map is named with its map name", options + map, 2, 12, "0" + std::string(2, '\0'),
       {unknown + ": 1298 " + padded("GRP1", 32) + "|" + padded("MAP1", 18)}},
      {"the input ends inside a named member", options + ":LNKEDIT NAME='OPEN'\r\n", 0, 20, "1297CM",
       {unknown + ": 1298 " + padded("OPEN", 32) + "|" + noMap}},
      {"the input ends inside the first member, which has no name", ":LNKEDIT\r\n", 0, 20, "1297CM", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Stopped s = importStopping(c.members, c.refuseAt);
    EXPECT_EQ(s.code, c.code);
    EXPECT_EQ(s.area, c.area);
    EXPECT_EQ(s.messages, c.messages);
    const uint8_t errorAndIssued = kEsfParseMemberError | kEsfParseIssued;
    // Both bits are compared at once: with a message both must be set, without one neither may be.
    EXPECT_EQ(s.parseFlags & errorAndIssued, c.messages.empty() ? 0 : errorAndIssued);
  }
}

// Every exported text, numbered or plain, with CR LF or LF alone, passes the
// header check and reads as records.
uint32_t gRecords = 0;
// Reads records until QYWPEFIO answers something other than 0 and parses none of them. The counter
// is cleared on entry, so each run stands alone.
uint32_t countRecords(ProcedureContext* env, ValStream* input, MemberHeader*) {
  gRecords = 0;
  while (QYWPEFIO(env, input, contextState(env)->currentRecord) == 0) ++gRecords;
  return 0;
}

TEST(ImportFront, ExportedFilesAreExchangeInput) {
  Case upper(true);
  auto* item = rec<ExpandedDte>();
  void* flat = flatten(item, kMemberDte);
  // Two numberings times two line ends make four runs over the same flat member, each expected to
  // give the same record count.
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
      // The built-in step is active only outside the import, because each round sets the counting
      // step anew.
      EsfSetParseStep(previous);
      // The step stored no member and still the run ends with 0, so the code follows the step's
      // own answer here.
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
  // With no allocation allowed there is no block to carry a message, so 102 is the return code
  // itself. In the second run the block exists: the code is 20 and the 102 moves into its message
  // area.
  cmn::allocationLimit().remaining = 0;
  EXPECT_EQ(CmnEsfParseString("", nullptr, nullptr, &block), 102u);
  EXPECT_EQ(block, nullptr);
  // The block, then nothing for the run's work records.
  cmn::allocationLimit().remaining = 1;
  char* buffer = nullptr;
  EXPECT_EQ(CmnEsfParseString("", &buffer, nullptr, &block), 20u);
  // Lifted before the first ASSERT, so that an early return cannot leave the limit in force for
  // later tests.
  cmn::allocationLimit().reset();
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(area(block), "102CM");
  EXPECT_EQ(buffer, nullptr);
  CmnEsfParseStringFree(&buffer, &block);
}

}  // namespace
