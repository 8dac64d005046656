// Export and import agree: every corpus file in the exporter's form
// ("export-*.esf") is imported, each stored member is exported again with its
// date and time (in both cases and both numberings), that text is imported and
// exported once more. The two exports are the same text, the first is the
// corpus file in that case and numbering, and both imports store the same
// members byte for byte.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "corpus_forms.h"
#include "esf_dump.h"
#include "export_fixture.h"
#include "zvqcmn40.h"

namespace {

std::string memberName(const MemberHeader& h) {
  // A map is exported under its group name and its map name.
  std::string name = h.name;
  if (h.type == kMemberMap) name += std::string(" ") + h.secondaryName;
  return name;
}

void dateAndTime(const MemberHeader& h, char (&date)[11], char (&time)[9]) {
  std::snprintf(date, sizeof date, "%02u/%02u/%04u", h.month % 100u, h.day % 100u, h.year % 10000u);
  std::snprintf(time, sizeof time, "%02u:%02u:%02u", h.hour % 100u, h.minute % 100u, h.second % 100u);
}

// The stored members exported into one exchange text, as a file built by one
// export call per member; `header` replaces the header record, which holds the
// clock. Plain texts come from the memory export.
std::string exportAll(const std::vector<esfdump::StoredMember>& members, bool upper, bool numbered,
                      const std::string& header, const std::string& scratch) {
  export_test::Case useCase(upper);
  std::string text;
  EsfExportRequest request{};
  const std::string file = scratch + ".export.esf";
  for (size_t i = 0; i < members.size(); ++i) {
    const esfdump::StoredMember& m = members[i];
    void* flat = CmnMalloc(static_cast<uint32_t>(m.body.size()));
    std::memcpy(flat, m.body.data(), m.body.size());
    char date[11], time[9];
    dateAndTime(m.header, date, time);
    const std::string name = memberName(m.header);
    if (!numbered) {
      char* out = nullptr;
      uint32_t length = 0;
      EXPECT_EQ(CmnExportPartString(name.c_str(), m.header.type, date, time, flat, &out, &length), 0u) << name;
      text += (i == 0 ? "" : "\r\n") + std::string(out, length);
      CmnExportPartStringFree(&out);
    } else {
      request.fileName = file.c_str();
      request.memberName = name.c_str();
      request.type = m.header.type;
      request.member = flat;
      request.callMode = i == 0 ? 1 : 2;
      request.closingMode = i + 1 == members.size() ? request.callMode : 0;
      request.numbering = '1';
      std::memcpy(request.memberDate, date, sizeof request.memberDate);
      std::memcpy(request.memberTime, time, sizeof request.memberTime);
      EXPECT_EQ(CmnExportPart(&request), 0u) << name;
    }
    CmnFree(flat);
  }
  if (!numbered) return header + "\r\n" + text;
  text = esfdump::readFile(file);
  std::remove(file.c_str());
  const size_t end = text.find("\r\n");
  EXPECT_EQ(text.substr(0, 5), ":QYWE");
  EXPECT_EQ(end, 80u);
  return header + text.substr(end);
}

// The corpus text with its tags and keywords in lower case.
std::string lowerForm(const std::string& lf) {
  const std::vector<std::string> lines = corpus::splitLines(lf);
  const std::vector<corpus::LineKind> kinds = corpus::classify(lines);
  std::string out;
  for (size_t i = 0; i < lines.size(); ++i) {
    const bool folds = i > 0 && (kinds[i] == corpus::LineKind::Record || kinds[i] == corpus::LineKind::PlainTag);
    out += (folds ? export_test::foldRecord(lines[i]) : lines[i]) + "\n";
  }
  return out;
}

void expectSameMembers(const esfdump::Result& got, const esfdump::Result& want) {
  ASSERT_EQ(got.stored.size(), want.stored.size());
  for (size_t i = 0; i < want.stored.size(); ++i) {
    const std::string a = esfdump::dumpMember(got.stored[i]), b = esfdump::dumpMember(want.stored[i]);
    EXPECT_EQ(a, b);
    EXPECT_TRUE(got.stored[i].body == want.stored[i].body) << b;
  }
}

class RoundTrip : public corpus::LibrarySuite<testing::TestWithParam<std::string>> {};

TEST_P(RoundTrip, ExportOfTheImportIsTheCorpusFile) {
  const std::string path = GetParam();
  const std::string stem = std::filesystem::path(path).stem().string();
  const std::string lf = esfdump::readFile(path);
  ASSERT_FALSE(lf.empty());
  corpus::writeFile(stem + ".rt.esf", corpus::crlfForm(lf));
  const esfdump::Result first = esfdump::importFile(stem + ".rt.esf", stem + ".rt.bin");
  ASSERT_EQ(first.code, 0u) << esfdump::summary(first);
  ASSERT_FALSE(first.stored.empty());
  for (bool upper : {true, false}) {
    for (bool numbered : {false, true}) {
      SCOPED_TRACE(std::string(upper ? "upper case" : "lower case") + (numbered ? ", numbered" : ", plain"));
      const std::string source = upper ? lf : lowerForm(lf);
      const std::string want = numbered ? corpus::numberedForm(source) : corpus::crlfForm(source);
      const std::string header = want.substr(0, want.find("\r\n"));
      const std::string once = exportAll(first.stored, upper, numbered, header, stem);
      EXPECT_EQ(once, want);
      corpus::writeFile(stem + ".rt2.esf", once);
      const esfdump::Result second = esfdump::importFile(stem + ".rt2.esf", stem + ".rt2.bin");
      EXPECT_EQ(esfdump::summary(second), esfdump::summary(first));
      expectSameMembers(second, first);
      EXPECT_EQ(exportAll(second.stored, upper, numbered, header, stem), once);
    }
  }
}

std::vector<std::string> exporterFormFiles() {
  std::vector<std::string> files;
  for (const std::string& f : corpus::corpusFiles(ESF_CORPUS_DIR))
    if (std::filesystem::path(f).filename().string().rfind("export-", 0) == 0) files.push_back(f);
  return files;
}

INSTANTIATE_TEST_SUITE_P(Files, RoundTrip, testing::ValuesIn(exporterFormFiles()),
                         [](const testing::TestParamInfo<std::string>& p) { return corpus::testName(p.param); });

}  // namespace
