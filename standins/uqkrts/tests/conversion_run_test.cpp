// QYWCONV, the data conversion of an item or a record through a conversion
// table, generated for both batch targets, compiled with cobc and run against
// the run-time stand-ins. The values the test expects are worked out here from
// the bytes of the tables the build makes (NAME.CTB beside the stand-ins) and
// from what each field type does between the table's two sides, never from
// the generated program: characters go through the table's half of the
// direction, binary integers are reversed between an Intel client side and
// another side, zoned numbers change their zones between an EBCDIC side and an
// ASCII one, packed and mixed fields stay as they are.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "fixtures.h"
#include "shell.h"

namespace fs = std::filesystem;

namespace {

constexpr size_t kTableBytes = 672, kLocalKind = 48, kRemoteKind = 49, kLocalToRemote = 160, kRemoteToLocal = 416;

std::string table(const std::string& name) {
  const std::string bytes = testkit::readText(std::string(OUTPUT_DIR) + "/" + name + ".CTB");
  EXPECT_EQ(bytes.size(), kTableBytes) << name;
  return bytes.size() == kTableBytes ? bytes : std::string(kTableBytes, '\0');
}

unsigned char at(const std::string& s, size_t i) { return static_cast<unsigned char>(s[i]); }

std::string hexOf(const std::string& bytes) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : bytes) out += kDigits[c >> 4], out += kDigits[c & 0xF];
  return out;
}

// Characters through one half of a table.
std::string translated(const std::string& text, const std::string& t, bool toRemote) {
  std::string out;
  for (unsigned char c : text) out += t[(toRemote ? kLocalToRemote : kRemoteToLocal) + c];
  return out;
}

// The field types of the mixed record, and the record's fields in order.
enum class Kind { Cha, Num, Numc, Bin, Pack, Mix };
struct Field {
  Kind kind;
  size_t bytes;
};
const std::vector<Field> kMixed = {{Kind::Cha, 4},  {Kind::Num, 3}, {Kind::Numc, 3}, {Kind::Numc, 2},
                                   {Kind::Bin, 4},  {Kind::Bin, 2}, {Kind::Pack, 3}, {Kind::Mix, 4},
                                   // the group of two occurrences: a character and a digit each
                                   {Kind::Cha, 1},  {Kind::Num, 1}, {Kind::Cha, 1},  {Kind::Num, 1}};

// The record as the conversion leaves it, field by field.
std::string convertedRecord(const std::string& original, const std::string& t, bool toRemote) {
  const unsigned char local = at(t, kLocalKind), remote = at(t, kRemoteKind);
  const unsigned char source = toRemote ? local : remote, target = toRemote ? remote : local;
  const bool swap = local != remote && (local == '1' || remote == '1');
  std::string out;
  size_t offset = 0;
  for (const Field& f : kMixed) {
    std::string v = original.substr(offset, f.bytes);
    offset += f.bytes;
    if (f.kind == Kind::Cha) v = translated(v, t, toRemote);
    if (f.kind == Kind::Bin && swap) v = std::string(v.rbegin(), v.rend());
    const bool zoned = f.kind == Kind::Num || f.kind == Kind::Numc;
    if (zoned && (source == '0') != (target == '0')) {
      for (size_t i = 0; i + 1 < v.size(); ++i) v[i] = static_cast<char>((source == '0' ? 0x30 : 0xF0) | (v[i] & 0x0F));
      const unsigned char last = static_cast<unsigned char>(v.back()), digit = last & 0x0F;
      if (source == '0')
        v.back() = static_cast<char>(((last >> 4) == 0xF || (last >> 4) == 0xC ? 0x30 : 0x70) | digit);
      else
        v.back() = static_cast<char>(((last >> 4) == 0x3 ? (f.kind == Kind::Num ? 0xF0 : 0xC0) : 0xD0) | digit);
    }
    out += v;
  }
  return out;
}

// 12 characters (the statements take a literal's letters as capitals) that
// the two host code pages of the tables put in different places.
const char kText[] = "AZ09 .,$#@!-";

std::string parts() {
  return std::string(
      ":QYWE 440\n"
      ":APPL NAME=CVRUN TYPE=MAINBATCH EXECMODE=NONSEGMENTED WORKSTOR=SWS\n"
      ":MAINFUN NAME=S-MAIN.\n"
      ":EMAINFUN.\n"
      ":EAPPL.\n"
      ":RECORD NAME=SWS ORG=WORKSTOR\n"
      ":RECDITEM NAME=W-T LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=8\n"
      ":ERECORD.\n"
      ":RECORD NAME=OUTREC ORG=SERIAL FILENAME=OUTF\n"
      ":RECDITEM NAME=O-L LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=12\n"
      ":RECDITEM NAME=O-LR LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=12\n"
      ":RECDITEM NAME=O-D LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=12\n"
      ":RECDITEM NAME=O-N LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=12\n"
      ":RECDITEM NAME=O-I LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=12\n"
      ":ERECORD.\n"
      ":RECORD NAME=MIXR ORG=SERIAL FILENAME=OUTM\n"
      ":RECDITEM NAME=M-C LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=4\n"
      ":RECDITEM NAME=M-N LEVEL=03 USAGE=NONSHARED TYPE=NUM BYTES=3\n"
      ":RECDITEM NAME=M-K LEVEL=03 USAGE=NONSHARED TYPE=NUMC BYTES=3\n"
      ":RECDITEM NAME=M-P2 LEVEL=03 USAGE=NONSHARED TYPE=NUMC BYTES=2\n"
      ":RECDITEM NAME=M-B LEVEL=03 USAGE=NONSHARED TYPE=BIN BYTES=4\n"
      ":RECDITEM NAME=M-S LEVEL=03 USAGE=NONSHARED TYPE=BIN BYTES=2\n"
      ":RECDITEM NAME=M-P LEVEL=03 USAGE=NONSHARED TYPE=PACK BYTES=3\n"
      ":RECDITEM NAME=M-X LEVEL=03 USAGE=NONSHARED TYPE=MIX BYTES=4\n"
      ":RECDITEM NAME=M-G LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=2\n"
      "           OCCURS=2\n"
      ":RECDITEM NAME=M-GC LEVEL=05 USAGE=NONSHARED TYPE=CHA BYTES=1\n"
      ":RECDITEM NAME=M-GN LEVEL=05 USAGE=NONSHARED TYPE=NUM BYTES=1\n"
      ":ERECORD.\n"
      ":RECORD NAME=USERREC ORG=SERIAL FILENAME=OUTU\n"
      ":RECDITEM NAME=U-C LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=12\n"
      ":ERECORD.\n"
      ":FUNC NAME=EMIT-F OPTION=ADD OBJECT=OUTREC\n:EFUNC.\n"
      ":FUNC NAME=EMIT-M OPTION=ADD OBJECT=MIXR\n:EFUNC.\n"
      ":FUNC NAME=EMIT-U OPTION=ADD OBJECT=USERREC\n:EFUNC.\n"
      // The largest and the most negative values of the zoned fields, a
      // positive and a negative binary integer.
      ":FUNC NAME=SET-M OPTION=EXECUTE\n:BEFORE.\n"
      "M-C = 'Az9~';\nM-N = 999;\nM-K = -999;\nM-P2 = 7;\nM-B = 258;\nM-S = -2;\nM-P = -12345;\n"
      "M-X = 'MIX.';\nM-GC[1] = 'q';\nM-GN[1] = 0;\nM-GC[2] = 'Q';\nM-GN[2] = 9;\n"
      ":EBEFORE.\n:EFUNC.\n"
      ":FUNC NAME=S-MAIN OPTION=EXECUTE\n:BEFORE.\n"
      "O-L = '") + kText + "';\nQYWCONV(O-L, 'L');\n"
      "O-LR = '" + kText + "';\nQYWCONV(O-LR, 'L');\nQYWCONV(O-LR, 'R');\n"
      "O-D = '" + kText + "';\nQYWCONV(O-D);\n"
      "O-N = '" + kText + "';\nQYWCONV(O-N, 'L', 'UQKCNDEU');\n"
      "W-T = 'uqkcndeu';\nO-I = '" + kText + "';\nQYWCONV(O-I, 'R', W-T);\n"
      "EMIT-F();\n"
      "SET-M();\nEMIT-M();\n"
      "SET-M();\nQYWCONV(MIXR, 'L');\nEMIT-M();\n"
      "SET-M();\nQYWCONV(MIXR, 'L', 'UQKUXENU');\nEMIT-M();\n"
      "SET-M();\nQYWCONV(MIXR);\nEMIT-M();\n"
      "U-C = '" + kText + "';\nQYWCONV(U-C, 'L', 'USERTAB');\nEMIT-U();\n"
      ":EBEFORE.\n:EFUNC.\n";
}

const char kStructure[] =
    "CVRUN 1 Function S-MAIN\nCVRUN 2 Function EMIT-F\nCVRUN 2 Function EMIT-M\nCVRUN 2 Function EMIT-U\n"
    "CVRUN 2 Function SET-M\n";

// A table of the user's own, in the run's folder: EBCDIC host and Intel
// client sides, each byte one up to the remote side and one down back.
std::string userTable() {
  std::string t = table("UQKCNENU");
  t[kLocalKind] = '1', t[kRemoteKind] = '0';
  for (int b = 0; b < 256; ++b) {
    t[kLocalToRemote + b] = static_cast<char>((b + 1) & 0xFF);
    t[kRemoteToLocal + b] = static_cast<char>((b + 255) & 0xFF);
  }
  return t;
}

std::string runWith(const std::string& work, const std::string& gen, int target) {
  for (const char* f : {"out.dat", "mix.dat", "user.dat"}) fs::remove(work + "/" + f);
  setenv("COBRUN_COMPILED", (work + "/kept" + std::to_string(target)).c_str(), 1);
  const std::string ran = uqkrtstest::cobrun(work, gen, "CVRUN", "OUTF=out.dat OUTM=mix.dat OUTU=user.dat");
  unsetenv("COBRUN_COMPILED");
  return ran;
}

}  // namespace

// Characters both ways, the default direction and table, a table named by a
// literal and by an item, and a record of every field type
// through three tables; then a table of the user's own in the run's folder:
// missing, damaged, and whole.
TEST(RunDataConversion, EachFieldConvertsAsItsTableAndTypeSay) {
  const uqkrtstest::ScratchFolder scratch{"runconv"};
  const std::string& work = scratch.path;
  ASSERT_FALSE(work.empty()) << "no scratch folder";
  const std::string enu = table("UQKCNENU"), deu = table("UQKCNDEU"), unix = table("UQKUXENU");
  const std::string folder = work + "/parts";
  fs::create_directories(folder);
  std::ofstream(folder + "/control.txt", std::ios::binary)
      << "targSys = 4\nlanguage = E\ntargetNLS = 3\nmath = 1\nfileDescriptions\n"
         "  - fileName = OUTF\n    kind = 3\n  - fileName = OUTM\n    kind = 3\n  - fileName = OUTU\n    kind = 3\n";
  std::ofstream(folder + "/structure.txt", std::ios::binary) << kStructure;
  std::ofstream(folder + "/parts.esf", std::ios::binary) << parts();
  const std::string text = kText;
  for (int target : {4, 7}) {
    SCOPED_TRACE("target " + std::to_string(target));
    const std::string gen = "gen" + std::to_string(target);
    ASSERT_EQ(uqkrtstest::generate(work, folder, work + "/" + gen, target, "--application CVRUN"), "");
    fs::remove(work + "/USERTAB.CTB");

    // No table USERTAB: everything before it is written, then the run ends
    // at the statement, naming the table.
    ASSERT_EQ(runWith(work, gen, target), "181") << testkit::readText(work + "/run.txt");
    EXPECT_NE(testkit::readText(work + "/run.txt")
                  .find("uqkrts: QYWCONV: the conversion table USERTAB is not found (no file USERTAB.CTB in the run's "
                        "folder or beside the stand-ins): the run ends, in S-MAIN (line 26) of CVRUN"),
              std::string::npos)
        << testkit::readText(work + "/run.txt");
    EXPECT_EQ(testkit::readText(work + "/user.dat"), "");

    const std::string written = testkit::readText(work + "/out.dat");
    EXPECT_EQ(written.substr(0, 12), translated(text, enu, true)) << "local to remote with the default table";
    EXPECT_EQ(written.substr(12, 12), translated(translated(text, enu, true), enu, false)) << "there and back";
    EXPECT_EQ(written.substr(12, 12), text) << "there and back";
    EXPECT_EQ(written.substr(24, 12), translated(text, enu, false)) << "the default direction, remote to local";
    EXPECT_EQ(written.substr(36, 12), translated(text, deu, true)) << "a table named by a literal";
    EXPECT_EQ(written.substr(48, 12), translated(text, deu, false)) << "a table named by an item";
    EXPECT_EQ(written.size(), 60u);
    EXPECT_NE(written.substr(36, 12), written.substr(0, 12)) << "the two tables differ for these characters";

    const std::string mixed = testkit::readText(work + "/mix.dat");
    const size_t record = 29;
    ASSERT_EQ(mixed.size(), 4 * record);
    const std::string original = mixed.substr(0, record);
    EXPECT_EQ(mixed.substr(record, record), convertedRecord(original, enu, true)) << "to the EBCDIC host";
    EXPECT_EQ(mixed.substr(2 * record, record), convertedRecord(original, unix, true)) << "to the Unix server";
    EXPECT_EQ(mixed.substr(3 * record, record), convertedRecord(original, enu, false)) << "from the EBCDIC host";
    // The zoned fields as the host holds them, and the binary integer
    // reversed: the fixed points of the rules above.
    EXPECT_EQ(hexOf(mixed.substr(record + 4, 12)), "F9F9F9F9F9D9F0C7" "02010000");

    // A damaged table of that name ends the run naming it and what is wrong.
    const std::string whole = userTable();
    struct Damage {
      std::string bytes;
      const char* why;
    };
    std::string lowerEye = whole, badKind = whole, noTables = whole, bidi = whole;
    lowerEye.replace(0, 8, "UQKASCTX");
    badKind[kRemoteKind] = '3';
    noTables[63] = '0';
    bidi[61] = '1';
    const std::vector<Damage> damages = {
        {whole.substr(0, 671), "it is not 672 bytes long"},
        {whole + "x", "it is not 672 bytes long"},
        {lowerEye, "it does not begin with UQKASCTB"},
        {badKind, "a side kind is not 0, 1 or 2"},
        {noTables, "it holds no translation tables"},
        {bidi, "its code pages are bidirectional"},
    };
    for (const Damage& d : damages) {
      SCOPED_TRACE(d.why);
      std::ofstream(work + "/USERTAB.CTB", std::ios::binary) << d.bytes;
      ASSERT_EQ(runWith(work, gen, target), "181") << testkit::readText(work + "/run.txt");
      const std::string said = testkit::readText(work + "/run.txt");
      EXPECT_NE(said.find(std::string("uqkrts: QYWCONV: the conversion table USERTAB (./USERTAB.CTB) is not usable: ") + d.why),
                std::string::npos)
          << said;
      EXPECT_EQ(testkit::readText(work + "/user.dat"), "");
    }

    // The whole table, its file and eye-catcher in small letters: the item
    // goes through its own local-to-remote half.
    fs::remove(work + "/USERTAB.CTB");
    std::string small = whole;
    small.replace(0, 8, "uqkasctb");
    std::ofstream(work + "/usertab.ctb", std::ios::binary) << small;
    ASSERT_EQ(runWith(work, gen, target), "0") << testkit::readText(work + "/run.txt");
    EXPECT_EQ(testkit::readText(work + "/user.dat"), translated(text, small, true));
    EXPECT_EQ(testkit::readText(work + "/user.dat"), "B[1:!/-%$A\".");
    fs::remove(work + "/usertab.ctb");
  }
}
