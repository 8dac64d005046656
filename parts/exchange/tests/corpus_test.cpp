// The exchange corpus (tests/corpus): every file, read as LF text, as its CR LF
// twin and in the numbered 80-column form, must give the import result its
// ".expect" file states (run code, member results, messages). The forms must
// also store the same members: the same headers and bodies, except that a
// script body keeps the line ends it was read with.
//
// CORPUS_UPDATE=1 rewrites the expectation files from the LF form.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "corpus_forms.h"
#include "esf_dump.h"
#include "zvqcmn40.h"

namespace {

struct Form {
  const char* name;
  std::string (*make)(const std::string&);
};
std::string asIs(const std::string& lf) { return lf; }
constexpr Form kForms[] = {{"lf", asIs}, {"crlf", corpus::crlfForm}, {"numbered", corpus::numberedForm}};

std::string stem(const std::string& path) { return std::filesystem::path(path).stem().string(); }

std::string headerText(const MemberHeader& h) {
  return esfdump::dumpMember({h, ""}).substr(0, esfdump::dumpMember({h, ""}).find('\n'));
}

// The body a CR LF form stores for a script that the LF form stored as `lf`.
std::string withCarriageReturns(const MemberHeader& h, const std::string& lf) {
  return h.type == kMemberGuiApp && h.scriptText == '1' ? corpus::crlfForm(lf) : lf;
}

class Corpus : public corpus::LibrarySuite<testing::TestWithParam<std::string>> {};

TEST_P(Corpus, EveryFormGivesTheExpectedResult) {
  const std::string path = GetParam();
  const std::string lf = esfdump::readFile(path);
  const std::string expectPath = path.substr(0, path.size() - 4) + ".expect";
  esfdump::Result results[std::size(kForms)];
  for (size_t f = 0; f < std::size(kForms); ++f) {
    SCOPED_TRACE(kForms[f].name);
    const std::string input = stem(path) + "." + kForms[f].name + ".esf";
    corpus::writeFile(input, kForms[f].make(lf));
    results[f] = esfdump::importFile(input, stem(path) + "." + kForms[f].name + ".bin");
    const std::string got = esfdump::summary(results[f]);
    if (f == 0 && std::getenv("CORPUS_UPDATE") != nullptr) corpus::writeFile(expectPath, got);
    EXPECT_EQ(got, esfdump::readFile(expectPath));
  }
  for (size_t f = 1; f < std::size(kForms); ++f) {
    SCOPED_TRACE(kForms[f].name);
    ASSERT_EQ(results[f].stored.size(), results[0].stored.size());
    for (size_t m = 0; m < results[0].stored.size(); ++m) {
      const esfdump::StoredMember& a = results[0].stored[m];
      const esfdump::StoredMember& b = results[f].stored[m];
      const std::string want = withCarriageReturns(a.header, a.body);  // both other forms end lines with CR LF
      MemberHeader wantHeader = a.header;
      wantHeader.bodyLength = static_cast<uint32_t>(want.size());
      EXPECT_EQ(headerText(b.header), headerText(wantHeader)) << "member " << m;
      EXPECT_TRUE(b.body == want) << "member " << m << "\n" << esfdump::dumpMember(b) << "want\n"
                                  << esfdump::dumpMember({a.header, want});
    }
  }
}

std::vector<std::string> files() { return corpus::corpusFiles(ESF_CORPUS_DIR); }

INSTANTIATE_TEST_SUITE_P(Files, Corpus, testing::ValuesIn(files()),
                         [](const testing::TestParamInfo<std::string>& p) { return corpus::testName(p.param); });

// The numbered form follows the exporter's numbering.
TEST(CorpusForms, NumberedFormNumbersKeywordRecordsOnly) {
  const std::string lf =
      ":QYWE 440\n"
      ":OPTIONS   NAME      = A\n"
      ":TEXT.\n"
      "text line\n"
      ":ETEXT.\n"
      ":EOPTIONS.\n"
      "\n"
      ":ITEM      NAME      = I\n"
      ":KWPN      VISITTYP  = WORKSPACE\n"
      ":TRACBAG.\n"
      "bag\n"
      ":ETRACBAG.\n"
      ":EITEM.\n"
      "\n"
      ":GUIAPP    NAME      = G\n"
      ":SCRIPT.\n"
      ":ESCRIPT. is a line\n"
      ":ESCRIPT.\n"
      ":EGUIAPP.";
  const std::string pad = std::string(72, ' ');
  auto numbered = [&](const std::string& line, const char* digits) {
    return line + pad.substr(line.size()) + digits + "\r\n";
  };
  const std::string want = numbered(":QYWE 440", "00000100") + numbered(":OPTIONS   NAME      = A", "00000200") +
                           numbered(":TEXT.", "00000300") + "text line\r\n:ETEXT.\r\n" +
                           numbered(":EOPTIONS.", "00000400") + "\r\n" +
                           numbered(":ITEM      NAME      = I", "00000600") +
                           numbered(":KWPN      VISITTYP  = WORKSPACE", "00000700") + ":TRACBAG.\r\nbag\r\n:ETRACBAG.\r\n" +
                           numbered(":EITEM.", "00000800") + "\r\n" +
                           numbered(":GUIAPP    NAME      = G", "00001000") + numbered(":SCRIPT.", "00001100") +
                           ":ESCRIPT. is a line\r\n" + numbered(":ESCRIPT.", "00001200") + numbered(":EGUIAPP.", "00001300");
  EXPECT_EQ(corpus::numberedForm(lf), want.substr(0, want.size() - 2));
  EXPECT_EQ(corpus::crlfForm("a\nb\n"), "a\r\nb\r\n");
}

TEST(CorpusForms, ATextBlockOpensAfterThePeriodOfItsRecord) {
  const std::string lf = ":SQL       CLAUSE    = WHERE\n           HOSTVAR   = '?'.\nA = ?B\n:ESQL.\n:EFUNC.\n";
  const std::vector<std::string> lines = corpus::splitLines(corpus::numberedForm(lf));
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0].size(), 80u);
  EXPECT_EQ(lines[1].substr(72), "00000200");
  EXPECT_EQ(lines[2], "A = ?B");
  EXPECT_EQ(lines[3], ":ESQL.");
  EXPECT_EQ(lines[4].substr(72), "00000300");
}

}  // namespace
