// CMGETERROR over message files, and the trace writer.
#include "test_support.h"

using namespace wnqtest;

namespace {

std::string tabFile(const std::vector<std::pair<std::string, std::string>>& records,
                    int magic = 48304, int byte9 = 0, int byte11 = 4, int version = 0) {
  std::string out(16, '\0');
  out[0] = static_cast<char>(magic & 0xFF);
  out[1] = static_cast<char>(magic >> 8 & 0xFF);
  out[4] = 16;
  out[8] = static_cast<char>(version);
  out[9] = static_cast<char>(byte9);
  out[11] = static_cast<char>(byte11);
  for (const auto& [number, text] : records) {
    std::string r(254, '\0');
    r.replace(0, 4, number);
    r.replace(4, text.size(), text);
    out += r;
  }
  return out;
}

class CallMessages : public Scratch {
 protected:
  // Installs a message file of its own language in the current folder.
  void useFile(const std::string& bytes) {
    setEnv("QYWRNLS", "TST");
    write("WNQTST.TAB", bytes);
  }
  std::string text(Cmcomp& comp, uint32_t size = 1024, int32_t* rc = nullptr) {
    std::vector<char> buffer(size);
    uint32_t length = size;
    int32_t r = CMGETERROR(&comp, &length, buffer.data());
    if (rc) *rc = r;
    lastLength = length;
    return buffer.data();
  }
  uint32_t lastLength = 0;
};

Cmcomp block(uint32_t reason, std::vector<std::string> inserts) {
  Cmcomp c{};
  c.returnCode = 8;
  c.reasonCode = reason;
  c.insertCount = static_cast<uint32_t>(inserts.size());
  for (size_t i = 0; i < inserts.size(); ++i) std::snprintf(c.inserts[i], 72, "%s", inserts[i].c_str());
  return c;
}

TEST_F(CallMessages, InsertsReplaceTheirMarkers) {
  useFile(tabFile({{"7001", "OTHER"},
                   {"7002", "FILE %1 NOT FOUND ON %2"},
                   {"7003", "%1 AT START"},
                   {"7025", "NO MEMORY      "},
                   {"0042", "REMOTE %2"},
                   {"7004", "KEEP %12 DIGITS"}}));
  Cmcomp c = block(7002, {"A", "B"});
  int32_t rc = -1;
  EXPECT_EQ(text(c, 1024, &rc), "FILE A NOT FOUND ON B");
  EXPECT_EQ(rc, 0);
  c = block(7003, {"X"});
  EXPECT_EQ(text(c), "X AT START");
  c = block(7025, {});
  EXPECT_EQ(text(c), "NO MEMORY");
  // A remote reason looks its message up by the number in insert 1.
  c = block(1234, {"0042", "R"});
  EXPECT_EQ(text(c), "REMOTE R");
  c = block(0, {"A"});
  EXPECT_EQ(text(c), "");
}

TEST_F(CallMessages, FailureTexts) {
  useFile(tabFile({{"7002", "FILE %1 NOT FOUND ON %2"}, {"7005", "BAD % MARK"}}));
  std::string full = path("WNQTST.TAB");
  Cmcomp c = block(7002, {"A"});
  EXPECT_EQ(text(c), "WNQ7815 CMGETERROR API FAILURE, MESSAGE INSERT/TOKEN MISMATCH; WNQ7002, INSERT 1: A");
  c = block(7005, {"A"});
  EXPECT_EQ(text(c), "WNQ7815 CMGETERROR API FAILURE, MESSAGE INSERT/TOKEN MISMATCH; WNQ7005, INSERT 1: A");
  c = block(1234, {"12345"});
  EXPECT_EQ(text(c),
            "WNQ7815 CMGETERROR API FAILURE, MESSAGE NUMBER EXCEEDS 4 DIGITS; REASON CODE: 1234, "
            "MESSAGE ID: WNQ12345");
  c = block(7999, {});
  EXPECT_EQ(text(c), "WNQ7815 CMGETERROR API FAILURE, MESSAGE NOT FOUND IN FILE " + full + "; WNQ7999");

  write("WNQTST.TAB", tabFile({}, 48304, 0, 2));
  EXPECT_EQ(text(c), "WNQ7815 CMGETERROR API FAILURE, MESSAGE FILE " + full + " INVALID FORMAT; WNQ7999");
  write("WNQTST.TAB", tabFile({}, 1234));
  EXPECT_EQ(text(c), "WNQ7815 CMGETERROR API FAILURE, MESSAGE FILE " + full + " INVALID FORMAT; WNQ7999");
  write("WNQTST.TAB", tabFile({}, 48304, 0, 4, 1));
  EXPECT_EQ(text(c), "WNQ7815 CMGETERROR API FAILURE, MESSAGE FILE " + full + " INVALID VERSION; WNQ7999");
  write("WNQTST.TAB", std::string(10, '\0'));
  EXPECT_EQ(text(c), "WNQ7815 CMGETERROR API FAILURE, MESSAGE FILE " + full + " INVALID SIZE; WNQ7999");
  setEnv("QYWRNLS", "XYZ");
  EXPECT_EQ(text(c), "WNQ7815 CMGETERROR API FAILURE, CANNOT FIND MESSAGE FILE WNQXYZ.TAB; WNQ7999");
  // A language code is never a way to another folder.
  setEnv("QYWRNLS", "/../../etc/x");
  EXPECT_EQ(text(c).find("CANNOT FIND MESSAGE FILE"), 32u);
}

TEST_F(CallMessages, SmallBufferGetsTheStartAndTheFullLength) {
  useFile(tabFile({{"7002", "ABCDEFGHIJKLMNOPQRSTUVWXYZ1234"}}));
  Cmcomp c = block(7002, {});
  int32_t rc = -1;
  EXPECT_EQ(text(c, 10, &rc), "ABCDEFGHI");
  EXPECT_EQ(rc, 4);
  EXPECT_EQ(lastLength, 31u);
  uint32_t zero = 0;
  char buffer[4];
  EXPECT_EQ(CMGETERROR(&c, &zero, buffer), 8);
  EXPECT_EQ(CMGETERROR(nullptr, &zero, buffer), 8);
}

TEST_F(CallMessages, LanguageCodeChoosesTheFile) {
  setEnv("QYWRNLS", "DEU");
  Cmcomp c = block(7080, {"16"});
  EXPECT_EQ(text(c), "WNQ7080E Fuer Kommunikationsart 16 gibt es keinen Transporttreiber.");
  unset("QYWRNLS");
  EXPECT_EQ(text(c), "WNQ7080E Remote communication type 16 has no transport driver.");
}

TEST_F(CallMessages, EveryReasonOfTheRuntimeHasATextInBothLanguages) {
  for (const char* lang : {"ENU", "DEU"}) {
    setEnv("QYWRNLS", lang);
    for (uint32_t reason : {7000, 7005, 7010, 7015, 7020, 7025, 7035, 7040, 7045, 7050, 7055, 7060,
                            7065, 7075, 7080, 7085, 7095, 7105, 7120, 7135, 7140, 7145, 7150, 7155,
                            7160, 7530, 7890}) {
      Cmcomp c = block(reason, {"a", "b", "c"});
      std::string t = text(c);
      EXPECT_EQ(t.rfind("WNQ" + std::to_string(reason) + "E ", 0), 0u) << lang << " " << t;
    }
  }
}

TEST_F(CallMessages, TraceCmCompFormats) {
  char out[1024];
  Cmcomp c = block(7080, {"99"});
  traceCmComp(&c, out);
  EXPECT_STREQ(out, "WNQ7080, INSERT 1: 99");
  c = block(1234, {"ABC", "X"});
  traceCmComp(&c, out);
  EXPECT_STREQ(out, "REASON CODE: 1234, MESSAGE ID: WNQABC, INSERT 2: X");
}

class CallTrace : public Scratch {};

TEST_F(CallTrace, DefaultLevelWritesOnlyErrorLines) {
  trace(0, "ENTRY");
  trace(5, "INFO");
  Cmcomp c = block(7085, {});
  traceError(&c);
  std::string t = traceText();
  EXPECT_EQ(t.find("ENTRY"), std::string::npos);
  EXPECT_EQ(t.find("INFO"), std::string::npos);
  EXPECT_NE(t.find("ERROR REASON CODE: 7085, Message: WNQ7085E The application name is missing.\n"),
            std::string::npos);
}

TEST_F(CallTrace, LevelTwoWritesEntryExitAndInformation) {
  setEnv("WNQTROPT", "2");
  wnq::resetTraceSettings();
  trace(0, "CMINIT");
  trace(1, "CMINIT");
  trace(5, "line\n");
  trace(7, "odd");
  trace(9, "data");
  std::string t = traceText();
  EXPECT_NE(t.find("->CMINIT\n"), std::string::npos);
  EXPECT_NE(t.find("<-CMINIT\n"), std::string::npos);
  EXPECT_NE(t.find("] line\n"), std::string::npos);
  EXPECT_EQ(t.find("line\n\n"), std::string::npos);
  EXPECT_NE(t.find("*** UNKNOWN TRACE FLAG: odd\n"), std::string::npos);
  EXPECT_EQ(t.find("data"), std::string::npos);
  // Prefix: <Mon DD HH:MM:SS.mmm>[pid:tid]
  ASSERT_GT(t.size(), 30u);
  EXPECT_EQ(t[0], '<');
  EXPECT_EQ(t[16], '.');
  EXPECT_EQ(t[20], '>');
  EXPECT_EQ(t[21], '[');
}

TEST_F(CallTrace, LevelThreeAddsDataLinesAndZeroWritesNothing) {
  setEnv("WNQTROPT", "3");
  wnq::resetTraceSettings();
  trace(9, "rawdata");
  EXPECT_EQ(traceText(), "rawdata\n");
  setEnv("WNQTROPT", "-1");
  wnq::resetTraceSettings();
  Cmcomp c = block(7085, {});
  traceError(&c);
  EXPECT_EQ(traceText(), "rawdata\n");
}

TEST_F(CallTrace, SessionLinesAndDumpSwitches) {
  setEnv("WNQTROPT", "2");
  setEnv("WNQ_DUMP_DATA", "1");
  wnq::resetTraceSettings();
  Cmcomp comp{};
  CmSession* s = nullptr;
  uint32_t one = 1;
  CMINIT(&s, &comp, 0, &one);
  EXPECT_TRUE(wnq::dumpData);
  EXPECT_FALSE(wnq::dumpConv);
  CMCLOSE(s, &comp);
  std::string t = traceText();
  EXPECT_NE(t.find("* WNQ40API.DLL Service Level: DY"), std::string::npos);
  EXPECT_NE(t.find("Session handle returned: "), std::string::npos);
  EXPECT_NE(t.find("->CMCLOSE with session handle: "), std::string::npos);
}

TEST_F(CallTrace, DumpWritesDescriptionAndDataBytes) {
  wnq::dumpData = true;
  auto d1 = desc(3, {2, 3, 0, 255});
  std::vector<unsigned char> d2(1100, 1);  // no 255 within 1000 bytes
  d2[0] = 243;
  d2[1] = 2;
  d2[2] = d2[3] = d2[4] = 0;
  unsigned char p1[] = {0x41, 0x0A, 0xFF};
  unsigned char p2[] = {0x01, 0x02};
  void* data[] = {p1, p2};
  unsigned char* descs[] = {d1.data(), d2.data()};
  CmLinkDesc link{};
  link.Protocol = 19;
  wnq::dump("PAYROLL", 2, data, descs, &link, "CMCALL - Description and Parameter Data Before Call", 0);
  wnq::dumpData = false;
  std::string t = read("wnqdump.out");
  EXPECT_EQ(t,
            "=====================================\n"
            "CMCALL - Description and Parameter Data Before Call\n"
            "Applname='PAYROLL'\n"
            "Protocol='19'\nLuwType='0'\nAppType='0'\nParmform='0'\n"
            "ConversionTable=''\nLocation=''\nServerId=''\nLinkageTableName=''\nLibrary=''\nExtName=''\n"
            "Description #0\nf3,3,0,0,0,2,3,0,ff,\n"
            "Parameter #0\n41,a,ff,\n"
            "Description #1\n\n"
            "Parameter #1\n1,2,\n"
            "=====================================\n");
}

}  // namespace
