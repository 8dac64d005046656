// The export's primitives, encoders, splitters and the export calls.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "export_fixture.h"

using namespace export_test;

namespace {

// Double-byte support on with lead ranges 81-9F and E0-FC for a scope.
struct DoubleByte {
  // The settings start zeroed, so only the fields set here differ from zero. CmnInitialize makes
  // them effective outside this object, which is why a test declares it before the first call that
  // depends on them.
  DoubleByte() {
    NlsSettings s{};
    s.dbcs = 1;
    // Pairs of lowest and highest lead byte, ended by a zero. The tests' character 82 A0 is
    // double-byte because 82 lies in the first pair.
    const uint8_t ranges[] = {0x81, 0x9F, 0xE0, 0xFC, 0};
    std::memcpy(s.leadByteRanges, ranges, sizeof ranges);
    s.dbcsBlank[0] = 0x81;
    s.dbcsBlank[1] = 0x40;
    // Six characters are copied without the string's terminator.
    std::memcpy(s.nationalChars, "$#@\\~,", 6);
    // These two marks are the ones statement mode rewrites: the first becomes "?" and the second
    // "!".
    s.sqlHostMark1 = ':';
    s.sqlHostMark2 = '&';
    EXPECT_EQ(CmnInitialize(&s), 0u);
  }
  ~DoubleByte() { CmnTerminate(); }
};

// The buffer allows for the worst quoting case: each input byte doubled, two enclosing quotes and
// the terminator. Returning through c_str() drops the unused zero bytes.
std::string encoded(const std::string& in, uint32_t flags) {
  std::string out(in.size() * 2 + 3, '\0');
  UtlExpand2EsfLine(out.data(), in.c_str(), flags);
  return out.c_str();
}

// Runs a splitter until it returns null and collects each piece. It works on a copy because the
// splitters take a writable pointer. The piece buffer leaves room past the width for an added
// shift-in or continuation mark and the terminator.
std::vector<std::string> pieces(const std::string& in, uint32_t width, bool prolog = false) {
  std::string text = in;
  std::vector<std::string> out;
  char* rest = text.data();
  std::string piece(width + 3, '\0');
  while (rest != nullptr) {
    rest = prolog ? UtlSplitEsfProl(rest, piece.data(), width) : UtlSplitEsfLine(rest, piece.data(), width);
    out.push_back(piece.c_str());
    // A failed EXPECT does not leave the loop, so the break below is what ends a splitter that
    // keeps returning a rest.
    EXPECT_LE(out.size(), 100u);
    if (out.size() > 100) break;
  }
  return out;
}

// Flag 1 encloses the text in quotes, even when it is empty. Adding 256, as in 257, also doubles
// the quotes inside.
TEST(ExportEncoder, Flags) {
  struct Case {
    const char* in;
    uint32_t flags;
    const char* out;
  } cases[] = {
      {"O'Neil", 257, "'O''Neil'"},
      {"O'Neil", 1, "'O'Neil'"},
      {"O'Neil", 0, "O'Neil"},
      {"", 1, "''"},
  };
  for (const Case& c : cases) EXPECT_EQ(encoded(c.in, c.flags), c.out) << c.in << " " << c.flags;
}

// A comment opener stops the replacement for the remainder of the text, so :C stays unchanged even
// though the comment has closed. A lone slash has no such effect.
TEST(ExportEncoder, StatementModeMarks) {
  DoubleByte on;
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"A = :X AND B = &Y", "A = ?X AND B = !Y"},
      {"A = ':X' AND B = :Y", "A = ':X' AND B = ?Y"},   // not inside quotes
      {"A = \":X\" AND :B", "A = \":X\" AND ?B"},
      {":A; :B", "?A; :B"},                              // nothing changes after ";"
      {":A /* :B */ :C", "?A /* :B */ :C"},
      {":A / :B", "?A / ?B"},
  };
  for (const Case& c : cases) EXPECT_EQ(encoded(c.in, kEsfStatementMode), c.out) << c.in;
}

TEST(ExportEncoder, ShiftsAroundDoubleByteRuns) {
  DoubleByte on;
  // The literal is split before B because B is a hex digit and would otherwise be read as part of
  // the \xA1 escape. Two adjacent double-byte characters share one pair of shifts.
  EXPECT_EQ(encoded("A\x82\xA0\x82\xA1" "B", 0), "A\x0E\x82\xA0\x82\xA1\x0F" "B");
  EXPECT_EQ(encoded("\x82\xA0", 1), "'\x0E\x82\xA0\x0F'");
  // A lead byte at the end of the text: the output stops there.
  EXPECT_EQ(encoded("A\x82", 0), "A\x0E\x82\x0F");
}

TEST(ExportSplit, SingleByteContinuation) {
  // Text of exactly the width is the last piece and gets no mark. One byte more gives 71 bytes
  // plus "X" in position 72, with the rest in the next piece; 150 bytes divide into 71, 71 and 8.
  EXPECT_EQ(pieces(std::string(71, 'a'), 71), (std::vector<std::string>{std::string(71, 'a')}));
  EXPECT_EQ(pieces(std::string(72, 'a'), 71), (std::vector<std::string>{std::string(71, 'a') + "X", "a"}));
  EXPECT_EQ(pieces(std::string(150, 'b'), 71),
            (std::vector<std::string>{std::string(71, 'b') + "X", std::string(71, 'b') + "X", "bbbbbbbb"}));
}

// A cut inside a double-byte run must leave both pieces with balanced shifts. In the first case,
// width 5 puts the shift-out at index 4: the piece becomes "abcd", SO, SI without an "X", and the
// next one starts again with SO.
TEST(ExportSplit, DoubleByteRows) {
  DoubleByte on;
  const std::string so = "\x0E", si = "\x0F", k = "\x82\xA0";
  struct Case {
    const char* what;
    std::string in;
    std::vector<std::string> out;
  } cases[] = {
      // Byte n-1 is a shift-out: the piece ends with SI; the rest restarts at it.
      {"SO at n-1", "abcd" + so + k + si + "zz", {"abcd" + so + si, so + k + si + "zX", "z"}},
      // Byte n-1 is a shift-in followed by a shift-out: the run reopens.
      {"SI at n-1 then SO", "ab" + so + k + si + so + k + si, {"ab" + so + k + si + "X", so + si + so + k + si}},
      // Byte n-1 is a shift-in followed by single bytes.
      {"SI at n-1", "ab" + so + k + si + "zzz", {"ab" + so + k + si + "X", "zzz"}},
      // First byte of a double-byte character at n-1; the second piece then
      // ends on a second byte whose run is closed and reopened.
      {"first byte", "abc" + so + k + k + si, {"abc" + so + si + "X", so + k + k + si, so + si}},
      // Second byte at n-1, followed by the shift-in and more text.
      {"second byte", "abcd" + so + k + si + "zz", {}},
  };
  // The "second byte" case with width 7: piece of 7 and SI, rest after the SI.
  cases[4].out = {"abcd" + so + k + si, "zz"};
  // Each width belongs to the case at the same index and puts the byte named there at width minus
  // 1. In "first byte", for example, index 4 holds 82. A new case needs its own width here.
  uint32_t widths[] = {5, 6, 6, 5, 7};
  for (size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(pieces(cases[i].in, widths[i]), cases[i].out) << cases[i].what;
}

TEST(ExportSplit, PrologueWrapping) {
  // Prologue text is wrapped without a continuation mark.
  EXPECT_EQ(pieces(std::string(150, 'p'), 60, true),
            (std::vector<std::string>{std::string(60, 'p'), std::string(60, 'p'), std::string(30, 'p')}));
  // The 71 characters exceed the width of 60, so the cut falls at the blank at index 50. That
  // blank is kept and opens the second piece.
  std::string words = std::string(50, 'a') + " " + std::string(20, 'b');
  EXPECT_EQ(pieces(words, 60, true), (std::vector<std::string>{std::string(50, 'a'), " " + std::string(20, 'b')}));
  // The only blank at position 0: cut at the width.
  std::string leading = " " + std::string(70, 'c');
  // Cutting at a blank in position 0 would give an empty piece and no progress, so 60 of the 71
  // characters are taken.
  EXPECT_EQ(pieces(leading, 60, true), (std::vector<std::string>{" " + std::string(59, 'c'), std::string(11, 'c')}));
  // Double-byte support stays on from here to the end of the test; the same input must wrap in the
  // same way.
  DoubleByte on;
  EXPECT_EQ(pieces(leading, 60, true), (std::vector<std::string>{" " + std::string(59, 'c'), std::string(11, 'c')}));
  // With double-byte support on, a period is also a place to cut. It stands at index 31, so the
  // first piece is the 31 characters before it.
  std::string dotted = " " + std::string(30, 'd') + "." + std::string(40, 'd');
  EXPECT_EQ(pieces(dotted, 60, true)[0], " " + std::string(30, 'd'));
}

TEST(ExportStamp, Dates) {
  struct Case {
    // Seconds counted from the start of 1901. For example, 59 days and 3661 seconds pass January's
    // 31 and February's 28 days and give March 1 at 01.01.01. In the leap year 2000 the same 59
    // days end on February 29.
    uint32_t seconds;
    const char* out;
  } cases[] = {
      {3092601600u, "1999-01-01-00.00.00"},
      {3092601600u + 31536000u, "2000-01-01-00.00.00"},
      {3092601600u + 31536000u - 1, "1999-12-31-23.59.59"},
      {0, "1901-01-01-00.00.00"},                   // before 1999: the true date
      {86400u * 59 + 3661, "1901-03-01-01.01.01"},
      {3092601600u + 31536000u + 86400u * 59, "2000-02-29-00.00.00"},
      {0xFFFFFFFFu, "2037-02-06-06.28.15"},
  };
  for (const Case& c : cases) {
    // Nineteen characters and the terminator fill this exactly.
    char out[20];
    EXPECT_STREQ(UtlExpandTimeStamp(out, c.seconds), c.out) << c.seconds;
  }
}

// A line is held back in the pending buffer until the next one arrives. After two calls the stream
// holds just FIRST, padded to 72 columns and numbered 100, while SECOND still waits. The numbered
// call raises the counter by 100.
TEST(ExportLines, PendingRecordAndFailureBlock) {
  char* area = nullptr;
  size_t size = 0;
  FILE* f = open_memstream(&area, &size);
  char pending[kEsfPendingBytes] = {};
  uint32_t counter = 100;
  EsfFailureBlock failure{};
  EXPECT_EQ(UtlPrintEsfLine(f, "FIRST", pending, &counter, 1, &failure), 0u);
  EXPECT_EQ(counter, 200u);
  EXPECT_EQ(UtlPrintEsfLine(f, "SECOND", pending, &counter, 0, &failure), 0u);
  // The memory stream's area and size are dependable only after a flush or close, so it is closed
  // before they are read. The area then belongs to the test, which frees it.
  std::fclose(f);
  EXPECT_EQ(std::string(area, size), std::string("FIRST") + std::string(67, ' ') + "00000100\r\n");
  EXPECT_STREQ(pending, "SECOND");
  std::free(area);
  // A write that cannot be made fills the failure block and returns 1281.
  FILE* full = std::fopen("/dev/full", "wb");
  ASSERT_NE(full, nullptr);
  // Without a buffer the write error appears in the call that prints, not in a later flush.
  setvbuf(full, nullptr, _IONBF, 0);
  EXPECT_EQ(UtlPrintLine(full, "x", &failure), 1281u);
  EXPECT_EQ(failure.code, 1281u);
  EXPECT_EQ(failure.stdioCode, 112u);
  // Without a failure block the caller gets the stdio code 112 itself instead of 1281.
  // UtlNextLine, which takes no block, returns it too.
  EXPECT_EQ(UtlPrintLine(full, "x", nullptr), 112u);
  EXPECT_EQ(UtlNextLine(full), 112u);
  std::fclose(full);
}

// An OPTIONS text member with two lines.
struct TextMember {
  // A null body leaves the text fields as rec() made them. The expanded record is needed only
  // until it is flattened, so it is freed here and just the flat form is kept.
  explicit TextMember(const char* body = "LINE1\nLINE2") {
    auto* t = rec<ExpandedTxt>();
    if (body != nullptr) {
      t->text = text(body);
      t->textLength = static_cast<uint32_t>(std::strlen(body));
    }
    flat = flatten(t, kMemberTxtOptions);
    freeExpanded(t, kMemberTxtOptions);
  }
  ~TextMember() { CmnFree(flat); }
  // Freed by the destructor. Requests hold this bare pointer, so the TextMember must outlive every
  // export that uses it.
  void* flat;
};

// Builds a request with everything not named here zeroed, including the stream and the counter.
// The file name and member are stored as pointers, so the caller keeps both alive while the
// request is in use.
EsfExportRequest request(const char* file, void* flat, uint32_t type, uint32_t call, uint32_t closing,
                         char numbering = '1') {
  EsfExportRequest r{};
  r.fileName = file;
  r.memberName = "OPT1";
  r.type = type;
  r.member = flat;
  r.callMode = call;
  r.closingMode = closing;
  std::memcpy(r.memberDate, "12/31/1999", 10);
  std::memcpy(r.memberTime, "23:59:58", 8);
  r.append = '0';
  r.numbering = numbering;
  return r;
}

// Empty lines are kept as empty strings. The final check fails if any bytes follow the last CR LF,
// so the output must end with a complete line.
std::vector<std::string> splitLines(const std::string& bytes) {
  std::vector<std::string> out;
  size_t start = 0;
  for (size_t p; (p = bytes.find("\r\n", start)) != std::string::npos; start = p + 2)
    out.push_back(bytes.substr(start, p - start));
  EXPECT_EQ(start, bytes.size());
  return out;
}

// The expected numbered record: text padded to 72 columns, then eight digits, 80 characters in
// all.
std::string num(const std::string& text, unsigned n) {
  char buffer[100];
  std::snprintf(buffer, sizeof buffer, "%-72s%08u", text.c_str(), n);
  return buffer;
}

TEST(ExportCall, NewFileThenContinuingCall) {
  Case upper(true);
  TempDir dir;
  TextMember member;
  std::string file = dir.path("out.esf");
  // Call mode 1 starts the file, and closing mode 0 leaves the stream open in the request for the
  // next call.
  auto r = request(file.c_str(), member.flat, kMemberTxtOptions, 1, 0);
  ASSERT_EQ(CmnExportPart(&r), 0u);
  ASSERT_NE(r.stream, nullptr);
  EXPECT_EQ(r.counter, 700u);
  EXPECT_EQ(r.itemPosition, 0u);
  // The same request is reused because it carries the open stream and the counter from one call to
  // the next. Closing mode 2 closes the stream after this member.
  r.callMode = 2;
  r.closingMode = 2;
  ASSERT_EQ(CmnExportPart(&r), 0u);
  EXPECT_EQ(r.stream, nullptr);
  EXPECT_EQ(r.counter, 1200u);
  auto lines = splitLines(readFile(file));
  ASSERT_EQ(lines.size(), 16u);
  EXPECT_EQ(lines[0].substr(0, 23), ":QYWE 440              ");
  EXPECT_EQ(lines[0].substr(72), "00000100");
  EXPECT_EQ(lines[0][25], '/');
  EXPECT_EQ(lines[0][34], ':');
  std::vector<std::string> member1 = {
      num(":OPTIONS   NAME      = 'OPT1'", 200),
      num("           DATE      = '12/31/1999'        TIME = '23:59:58'", 300),
      num(":TEXT.", 400), "LINE1", "LINE2", ":ETEXT.", num(":EOPTIONS.", 500)};
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 1, lines.begin() + 8), member1);
  // The continuing call opens with an empty line and numbers on from 700.
  EXPECT_EQ(lines[8], "");
  EXPECT_EQ(lines[9], num(":OPTIONS   NAME      = 'OPT1'", 700));
  EXPECT_EQ(lines[15], num(":EOPTIONS.", 1000));
  // A third call after the end tag numbered 1000 opens with an empty line and
  // numbers from 1200.
  r.stream = std::fopen(file.c_str(), "ab");
  // The previous call closed the stream, so the test supplies one opened for appending. The
  // counter in the request is still 1200.
  ASSERT_NE(r.stream, nullptr);
  r.callMode = 3;
  r.closingMode = 3;
  ASSERT_EQ(CmnExportPart(&r), 0u);
  lines = splitLines(readFile(file));
  ASSERT_EQ(lines.size(), 24u);
  EXPECT_EQ(lines[16], "");
  EXPECT_EQ(lines[17], num(":OPTIONS   NAME      = 'OPT1'", 1200));
}

TEST(ExportCall, PlainAndLowerCase) {
  Case lower(false);
  TempDir dir;
  TextMember member;
  std::string file = dir.path("plain.esf");
  // With numbering '0' the lines are neither padded nor numbered. Lower case applies to the tags
  // and keywords, while the quoted values keep their case.
  auto r = request(file.c_str(), member.flat, kMemberTxtOptions, 1, 1, '0');
  ASSERT_EQ(CmnExportPart(&r), 0u);
  EXPECT_EQ(r.stream, nullptr);
  auto lines = splitLines(readFile(file));
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_EQ(lines[0].size(), 40u);  // the header is always upper case and unpadded
  EXPECT_EQ(lines[0].substr(0, 5), ":QYWE");
  EXPECT_EQ(lines[1], ":options   name      = 'OPT1'");
  EXPECT_EQ(lines[2], "           date      = '12/31/1999'        time = '23:59:58'");
  EXPECT_EQ(lines[3], ":text.");
  EXPECT_EQ(lines[6], ":etext.");
  EXPECT_EQ(lines[7], ":eoptions.");
}

TEST(ExportCall, UnknownKindWritesNothing) {
  TempDir dir;
  TextMember member;
  std::string file = dir.path("unknown.esf");
  auto r = request(file.c_str(), member.flat, kMemberTxtOptions, 1, 0);
  ASSERT_EQ(CmnExportPart(&r), 0u);
  // The first export leaves the stream open, so its position shows whether the following calls
  // write anything.
  long before = std::ftell(r.stream);
  r.type = kMemberGuiApp;
  r.callMode = 2;
  r.closingMode = 3;
  EXPECT_EQ(CmnExportPart(&r), 0u);
  EXPECT_EQ(std::ftell(r.stream), before);  // not even the empty line
  // An unknown kind still honours the closing mode: nothing is written, but the stream is closed.
  r.closingMode = 2;
  EXPECT_EQ(CmnExportPart(&r), 0u);
  EXPECT_EQ(r.stream, nullptr);
}

TEST(ExportCall, OpenAndWriteFailures) {
  TextMember member;
  // The directory does not exist, so the open itself fails, with a code different from that of a
  // failed write.
  auto r = request("/nonexistent-dir/x.esf", member.flat, kMemberTxtOptions, 1, 1);
  EXPECT_EQ(CmnExportPart(&r), 1299u);
  EXPECT_EQ(r.stream, nullptr);
  // A full device: small members fail when the file is closed, large ones
  // while they are written; the stream is closed either way.
  auto full = request("/dev/full", member.flat, kMemberTxtOptions, 1, 1);
  EXPECT_EQ(CmnExportPart(&full), 1281u);
  EXPECT_EQ(full.stream, nullptr);
  std::string big;
  // About 141,000 bytes, meant to overflow the stream's buffer so that the error comes during
  // writing.
  for (int i = 0; i < 3000; ++i) big += "A LINE OF STATEMENT TEXT THAT FILLS THE BUFFER\n";
  TextMember large(big.c_str());
  // Closing mode 0 would normally leave the stream open; after a failed write it must be closed
  // and null all the same.
  auto fullLarge = request("/dev/full", large.flat, kMemberTxtOptions, 1, 0);
  EXPECT_EQ(CmnExportPart(&fullLarge), 1281u);
  EXPECT_EQ(fullLarge.stream, nullptr);
}

TEST(ExportCall, DamagedMemberWritesNothing) {
  TempDir dir;
  // Built by hand rather than through flatten(), so that its offset can be wrong. No TextMember
  // owns it, hence the CmnFree at the end.
  auto* flat = static_cast<ExpandedTxt*>(CmnMalloc(sizeof(ExpandedTxt)));
  flat->textLength = 50;
  flat->text.setOffset(4000);  // beyond the buffer
  std::string file = dir.path("damaged.esf");
  auto r = request(file.c_str(), flat, kMemberTxtOptions, 1, 1);
  EXPECT_EQ(CmnExportPart(&r), 20u);
  // The member is rejected before the file is created, so no empty file is left behind.
  EXPECT_EQ(access(file.c_str(), F_OK), -1);
  char* out = nullptr;
  uint32_t length = 0;
  EXPECT_EQ(CmnExportPartString("X", kMemberTxtOptions, "", "", flat, &out, &length), 20u);
  EXPECT_EQ(out, nullptr);
  CmnFree(flat);
}

TEST(ExportCall, MemoryExportLeavesTmpfileAlone) {
  TempDir dir;
  char cwd[4096];
  ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
  // The relative name tmpfile.esf now refers to the temporary directory, where an export that used
  // a file of that name would overwrite the one made below.
  ASSERT_EQ(chdir(dir.dir.c_str()), 0);
  {
    FILE* f = std::fopen("tmpfile.esf", "wb");
    std::fputs("keep me", f);
    std::fclose(f);
  }
  TextMember member;
  auto e = exportString(member.flat, kMemberTxtOptions, "OPT1");
  EXPECT_EQ(e.code, 0u);
  // The memory export begins directly with the member's tag; there is no header line before it.
  EXPECT_EQ(e.lines.front(), ":OPTIONS   NAME      = 'OPT1'");
  EXPECT_EQ(e.lines.back(), ":EOPTIONS.");
  EXPECT_EQ(readFile("tmpfile.esf"), "keep me");
  // Goes back before the TempDir is destroyed and so that later tests find the original working
  // directory. The checks above are EXPECTs, which let the test reach this line after a failure.
  ASSERT_EQ(chdir(cwd), 0);
}

}  // namespace
