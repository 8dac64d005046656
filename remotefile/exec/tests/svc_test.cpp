// Condition token, severity tables, communication area, feedback translation,
// system CCSID, module loading and the trace buffer.
#include <cstdlib>

#include "exec_fixture.h"

using ddctest::Token;

TEST(ConditionToken, FillKeepsCallerBytesAndInformation) {
  Token t;
  // The 0xEE pattern makes untouched bytes visible. The fill must leave the information field and
  // bytes 5 and 7 to the caller.
  std::memset(t.b, 0xEE, sizeof t.b);
  SvcFillCtok(13, pusCPXErrorTable, t.b);
  EXPECT_EQ(t.severity(), 1);
  EXPECT_EQ(t.number(), 13);
  EXPECT_EQ(t.flags(), 0x25);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(t.b + 8), 3), "FMT");
  EXPECT_EQ(t.info(), 0xEEEEEEEEu);
  EXPECT_EQ(t.b[5], 0xEE);
  EXPECT_EQ(t.b[7], 0xEE);
  // Number 0 means success and has its own flag byte, 0x21, unlike the 0x25 seen with message 13.
  SvcFillCtok(0, pusUTLErrorTable, t.b);
  EXPECT_EQ(t.severity(), 0);
  EXPECT_EQ(t.flags(), 0x21);
  SvcFillCtok(103, pusCPXErrorTable, t.b);
  EXPECT_EQ(t.flags(), 0x2D);
}

TEST(ConditionToken, SeverityTables) {
  struct Case {
    const uint16_t* table;
    uint32_t index;
    uint16_t severity;
  } cases[] = {
      {pusCPXErrorTable, 0, 0},   {pusCPXErrorTable, 1, 3},   {pusCPXErrorTable, 12, 3},
      {pusCPXErrorTable, 13, 1},  {pusCPXErrorTable, 14, 3},  {pusCPXErrorTable, 100, 3},
      {pusCPXErrorTable, 101, 1}, {pusCPXErrorTable, 102, 2}, {pusCPXErrorTable, 103, 3},
      {pusCPBErrorTable, 1, 1},   {pusCPBErrorTable, 2, 2},   {pusCPBErrorTable, 20, 3},
      {pusUTLErrorTable, 10, 3},  {pusErrQTbl, 3, 3},         {pusErrTable, 8, 3},
      {pusErrTable, 9, 0},        {usExceptionTable, 4, 3},   {usExceptionTable, 5, 2},
      {usExceptionTable, 12, 1},  {usExceptionTable, 15, 2},  {usExceptionTable, 17, 3},
      {usExceptionTable, 19, 2},  {usExceptionTable, 20, 3},  {usExceptionTable, 23, 2},
      {usExceptionTable, 38, 3},  {usExceptionTable, 39, 2},
  };
  // The message number is the index into a table, and the entry is the severity, from 0 to 3.
  // Neighbours can differ, as 12, 13 and 14 do in pusCPXErrorTable, so an entry that slips by one
  // place is caught.
  for (const auto& c : cases) EXPECT_EQ(c.table[c.index], c.severity) << c.index;
}

TEST(ConditionToken, FeedbackTranslation) {
  struct Case {
    int16_t status, reason;
    uint32_t result;
    int64_t info;  // -1: unchanged
  } cases[] = {
      {0, 0, 0, 0},       {1, 1, 103, 3},      {1, 6, 103, 3},     {3, 1, 103, 2},
      {3, 2, 103, 2},     {5, 1, 103, 32},     {5, 4, 103, 34},    {5, 5, 103, 30},
      {5, 6, 103, 31},    {5, 7, 103, 3},      {5, 8, 103, 33},    {5, 9, 103, 33},
      {5, 12, 103, 34},   {5, 13, 103, 34},    {6, 1, 15, -1},     {6, 4, 15, -1},
      {6, 2, 12, -1},     {6, 3, 12, -1},      {6, 7, 9, -1},      {7, 1, 15, -1},
      {7, 4, 15, -1},     {8, 1, 103, 4},      {8, 2, 103, 4},     {256, 2, 103, 34},
      {2048, 3, 12, -1},  {2048, 4, 2, -1},    {5, 2, 2, -1},      {-1, 1, 2, -1},
      {1, 2, 2, -1},      {9, 1, 2, -1},
  };
  // Status and reason are the first two 16-bit fields of the feedback. The 777 set beforehand
  // tells a written information value from an untouched one: 5/1 replaces it with 32, while 6/1
  // leaves it. Pairs with no meaning of their own, such as 9/1 or 5/2, end as message 2.
  for (const auto& c : cases) {
    uint8_t fb[12] = {};
    bytes::wr16(fb, static_cast<uint16_t>(c.status));
    bytes::wr16(fb + 2, static_cast<uint16_t>(c.reason));
    Token t;
    t.setInfo(777);
    EXPECT_EQ(SvcCDRAtoCTOK(fb, t.b), c.result) << c.status << "/" << c.reason;
    EXPECT_EQ(t.number(), c.result);
    EXPECT_EQ(t.severity(), pusCPXErrorTable[c.result]);
    EXPECT_EQ(t.info(), c.info < 0 ? 777u : static_cast<uint32_t>(c.info))
        << c.status << "/" << c.reason;
  }
  // Status 1, reason 3 is success and leaves every byte of the token alone.
  uint8_t fb[12] = {1, 0, 3, 0};
  // Unlike 0/0, which clears the information field, this pair must not write at all, so the whole
  // token is compared.
  Token t;
  std::memset(t.b, 0x5A, sizeof t.b);
  EXPECT_EQ(SvcCDRAtoCTOK(fb, t.b), 0u);
  for (uint8_t b : t.b) EXPECT_EQ(b, 0x5A);
}

TEST(CommArea, FillCutsTextsAndReadsContextInsideItsRecord) {
  std::vector<uint8_t> area(FMT_ADLCA_SIZE, 0);
  // A text is a 16-bit length followed by its characters. 300 exceeds the 255 a field can hold, so
  // both the copy and the stored length must be cut.
  std::vector<uint8_t> name(2 + 300, 'N');
  bytes::wr16(name.data(), 300);
  uint8_t err[2 + 3] = {3, 0, 'x', 'y', 'z'};
  // Context: statement 0x12345, source "SRC", target "TARGET".
  std::vector<uint8_t> ctx = {0x45, 0x23, 0x01, 0, 3, 0, 'S', 'R', 'C', 6, 0,
                              'T',  'A',  'R',  'G', 'E', 'T'};
  SvcFillADLCA(2, 7, name.data(), err, ctx.data(), static_cast<uint32_t>(ctx.size()), area.data());
  // The length field covers the whole area. Each text field takes 2 + 255 bytes, which gives the
  // offsets below: 10, 271, 528 and 785, ending at 1042.
  EXPECT_EQ(bytes::rd32(&area[0]), 1042u);
  EXPECT_EQ(bytes::rd32(&area[4]), 7u);
  EXPECT_EQ(bytes::rd16(&area[8]), 2);
  EXPECT_EQ(bytes::rd16(&area[10]), 255);
  EXPECT_EQ(area[12 + 254], 'N');
  // The low 16 bits of the statement number are kept: 0x12345 comes out as 0x2345.
  EXPECT_EQ(bytes::rd32(&area[267]), 0x2345u);
  EXPECT_EQ(bytes::rd16(&area[271]), 3);
  EXPECT_EQ(area[273], 'x');
  EXPECT_EQ(bytes::rd16(&area[528]), 3);
  EXPECT_EQ(bytes::rd16(&area[785]), 6);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(&area[787]), 6), "TARGET");

  // A context cut short by its area: the target field stays empty.
  std::vector<uint8_t> area2(FMT_ADLCA_SIZE, 0);
  // Twelve bytes hold the statement number, the whole source text and then a length of 6 with a
  // single character behind it. Copying the target would read past the end of the context, so it
  // is left out, while the source before it is still used.
  SvcFillADLCA(1, 1, name.data(), nullptr, ctx.data(), 12, area2.data());
  EXPECT_EQ(bytes::rd16(&area2[528]), 3);
  EXPECT_EQ(bytes::rd16(&area2[785]), 0);
}

TEST(SharedServices, PointerCheckAndSystemCcsid) {
  int x = 0;
  // A zero length is refused even with a good address, with the same code as a null pointer.
  EXPECT_EQ(SvcCheckPointer(&x, 0, 1), 5u);
  EXPECT_EQ(SvcCheckPointer(nullptr, 4, 2), 5u);
  EXPECT_EQ(SvcCheckPointer(&x, 4, 2), 0u);

  uint32_t ccsid = 0;
  unsetenv("OEM_CODEPAGE");
  // With the variable unset the answer is 850, so the outcome must not depend on what the shell
  // running the tests had set.
  EXPECT_EQ(SvcGetCCSID(&ccsid, nullptr), 0u);
  EXPECT_EQ(ccsid, 850u);
  setenv("OEM_CODEPAGE", "437", 1);
  EXPECT_EQ(SvcGetCCSID(&ccsid, nullptr), 0u);
  EXPECT_EQ(ccsid, 437u);
  setenv("OEM_CODEPAGE", "0", 1);
  ccsid = 99;
  // A value of 0 is an error and not a reason to fall back to 850. The output keeps its 99.
  EXPECT_EQ(SvcGetCCSID(&ccsid, nullptr), 2u);
  EXPECT_EQ(ccsid, 99u);
  // The environment belongs to the whole process, so the variable is removed again for the tests
  // that follow.
  unsetenv("OEM_CODEPAGE");
}

TEST(SharedServices, ModuleLoadingRefusesPaths) {
  void* h = nullptr;
  // A name holding a path separator or dots gets the same code as a module that does not exist, as
  // does an empty name.
  for (const char* name : {"../ddcexitm", "sub/ddcexitm", "sub\\ddcexitm", "..", "", "nosuchmod"})
    EXPECT_EQ(SvcLoadModule(name, &h), 16u) << name;
  // The upper-case name with its extension must find the module too. The load is asserted because
  // the lookups below need a valid handle.
  ASSERT_EQ(SvcLoadModule("DDCEXITM.DLL", &h), 0u);
  void* fn = nullptr;
  EXPECT_EQ(SvcQueryProcAddr(h, "ExitSum", &fn), 0u);
  EXPECT_NE(fn, nullptr);
  EXPECT_EQ(SvcQueryProcAddr(h, "NoSuchEntry", &fn), 16u);
  EXPECT_EQ(SvcFreeModule(h), 0u);
}

namespace {

// A trace buffer with `area` entry bytes, set up as its owner would.
std::vector<uint8_t> traceBuffer(uint32_t area) {
  std::vector<uint8_t> b(26 + area, 0);
  bytes::wr32(&b[8], 26 + area);
  bytes::wr32(&b[22], 26);
  return b;
}

// An entry head with its data right behind it, tagged by its first content byte.
std::vector<uint8_t> traceEntry(uint32_t dataLength, uint8_t tag) {
  std::vector<uint8_t> e(99 + dataLength, tag);
  std::memcpy(e.data(), "TECB", 5);
  bytes::wr32(&e[91], 99);
  bytes::wr32(&e[95], dataLength);
  return e;
}

}  // namespace

TEST(TraceBuffer, WrapsDroppingTheOldestAndCutsOversizedEntries) {
  // An entry takes 99 + 50 = 149 bytes. Two fill 298 of the 400, and the 102 left cannot hold a
  // third, which forces the wrap.
  auto b = traceBuffer(400);
  auto e1 = traceEntry(50, 1), e2 = traceEntry(50, 2), e3 = traceEntry(50, 3);
  ASSERT_EQ(InsTrcEnt(b.data(), e1.data()), b.data());
  InsTrcEnt(b.data(), e2.data());
  EXPECT_EQ(bytes::rd32(&b[14]), 26u);        // oldest
  EXPECT_EQ(bytes::rd32(&b[18]), 26u + 149);  // newest
  EXPECT_EQ(bytes::rd32(&b[22]), 26u + 298);  // free
  EXPECT_EQ(bytes::rd32(&b[26 + 8]), 175u);   // next link of the first
  EXPECT_EQ(bytes::rd32(&b[175 + 12]), 26u);  // previous link of the second

  // The third entry goes to 26 and ends at 175, just where the second begins. The second becomes
  // the oldest, and its previous link must be cleared because it would point at overwritten bytes.
  InsTrcEnt(b.data(), e3.data());
  EXPECT_EQ(bytes::rd32(&b[14]), 175u);  // the first was dropped
  EXPECT_EQ(bytes::rd32(&b[175 + 12]), 0u);
  EXPECT_EQ(bytes::rd32(&b[18]), 26u);  // the third sits at the start
  EXPECT_EQ(b[26 + 16], 3);
  EXPECT_EQ(bytes::rd32(&b[26 + 12]), 175u);
  EXPECT_EQ(bytes::rd32(&b[22]), 175u);

  auto big = traceEntry(500, 9);
  // The entry would need 599 bytes, so its data is cut to 300 and everything older is dropped. It
  // ends at 425, which keeps the free offset inside the 426-byte buffer.
  InsTrcEnt(b.data(), big.data());
  EXPECT_EQ(bytes::rd32(&b[14]), 26u);
  EXPECT_EQ(bytes::rd32(&b[18]), 26u);
  EXPECT_EQ(bytes::rd32(&b[26 + 95]), 426u - 126);
  EXPECT_EQ(bytes::rd32(&b[26 + 12]), 0u);
  EXPECT_EQ(bytes::rd32(&b[22]), 26u + 99 + 300);
}

TEST(TraceBuffer, DamagedHeadersEmptyTheBufferOrAreRefused) {
  auto e = traceEntry(10, 1);
  auto tiny = traceBuffer(50);
  // An area of 50 bytes cannot hold even a 99-byte head, so the buffer is refused.
  EXPECT_EQ(InsTrcEnt(tiny.data(), e.data()), nullptr);
  struct Case {
    uint32_t at, value;
  } cases[] = {{22, 5000}, {22, 3}, {14, 9999}, {18, 30}};
  // The bad offsets lie past the end (5000, 9999), inside the header (3) or in the middle of an
  // entry (30). Starting afresh puts the new entry at 26 as both oldest and newest; with a sound
  // header it would have gone to 135.
  for (const auto& c : cases) {
    auto b = traceBuffer(400);
    InsTrcEnt(b.data(), e.data());
    bytes::wr32(&b[c.at], c.value);
    ASSERT_EQ(InsTrcEnt(b.data(), e.data()), b.data());
    EXPECT_EQ(bytes::rd32(&b[14]), 26u) << c.at;
    EXPECT_EQ(bytes::rd32(&b[18]), 26u) << c.at;
  }
  // An oldest entry without its eye-catcher empties the buffer.
  auto b = traceBuffer(300);
  auto e100 = traceEntry(100, 1);
  InsTrcEnt(b.data(), e100.data());
  // One entry takes 199 of the 300 bytes, so the second does not fit behind it and lands on 26
  // again.
  InsTrcEnt(b.data(), e100.data());  // wraps: drops the first
  bytes::wr32(&b[14], 26);
  std::memcpy(&b[26], "XXXX", 4);
  ASSERT_EQ(InsTrcEnt(b.data(), e100.data()), b.data());
  // Equal offsets mean that one entry is left, the one just inserted: the damaged entry was not
  // followed any further.
  EXPECT_EQ(bytes::rd32(&b[14]), bytes::rd32(&b[18]));
}
