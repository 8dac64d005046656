/*
 * Feeds small exchange texts and control texts, written inline, to readParts and checks the model
 * it fills in a Parts object. Records, tables, maps, functions and files are then looked up by
 * name, and items, rows and fields by position in source order. A reading that fails ends the test
 * at once with the reader's error text, since the later checks need a filled model.
 */
#include "parts.h"

#include <gtest/gtest.h>

namespace mn = testkit::meaning;

TEST(MeaningParts, RecordsMapsFunctionsAndControlAreRead) {
  // A-SC is given no type or length in the record, so both can come only from the :ITEM before it.
  // Several tags run on over indented lines, which belong to the tag above them.
  const char exchange[] =
      ":QYWE 440\n"
      ":APPL NAME=AAPP TYPE=MAINBATCH EXECMODE=NONSEGMENTED WORKSTOR=AWS\n"
      "           MAPGROUP=AGRP\n"
      ":MAINFUN NAME=A-MAIN.\n"
      ":EMAINFUN.\n"
      ":EAPPL.\n"
      ":ITEM NAME=A-SC TYPE=BIN BYTES=4\n"
      ":EITEM.\n"
      ":RECORD NAME=AWS ORG=WORKSTOR\n"
      ":RECDITEM NAME=A-N LEVEL=03 USAGE=NONSHARED TYPE=NUM BYTES=9\n"
      "           DECIMALS=2\n"
      ":RECDITEM NAME=A-SC LEVEL=03 USAGE=SHARED\n"
      ":RECDITEM NAME=A-L LEVEL=77 USAGE=NONSHARED TYPE=PACK BYTES=6\n"
      ":RECDITEM NAME=A-C LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=3\n"
      ":ERECORD.\n"
      ":TBLE NAME=T1 TABTYPE=MATCHVALID\n"
      ":CONTITEM NAME=T1-CODE TYPE=CHA BYTES=4\n"
      ":row.'AB''C' 'X'\n"
      ":ETBLE.\n"
      ":MAP GRPNAME=AGRP MAPNAME=A1PM MAPSIZE=08 80 DEVICES=PRINTER\n"
      ":VFIELD ROW=001 COLUMN=002 TYPE=NUM BYTES=00006 DECIMALS=01 NAME=A1PM-F1\n"
      ":MAPEDITS ZEROEDIT=Y JUSTIFY=LEF.\n"
      ":EVFIELD.\n"
      ":CFIELD ROW=002 COLUMN=033 TYPE=CHA BYTES=00004\n"
      ".LIST\n"
      ":ECFIELD.\n"
      ":EMAP.\n"
      ":FUNC NAME=A-MAIN OPTION=EXECUTE\n"
      ":STORAGE NAME=A-ST1\n"
      "           STORTYPE=ITEM\n"
      "           TYPE=CHA\n"
      "           BYTES=00016      DECIMALS=00\n"
      ":BEFORE.\n"
      "A-N = 1;\n"
      ":EBEFORE.\n"
      ":EFUNC.\n";
  // The first key of each list entry supplies its name: AF1 becomes a key of p.files, and ASUB the
  // middle part of the path callLinks.ASUB.linkage.
  const char control[] =
      "targSys = 4\nfileDescriptions\n  - fileName = AF1\n    kind = 10\n"
      "callLinks\n  - callName = ASUB\n    linkage = 2\n";
  mn::Parts p;
  std::string error;
  ASSERT_TRUE(mn::readParts(exchange, control, p, error)) << error;
  ASSERT_NE(p.application("AAPP"), nullptr);
  EXPECT_EQ(p.application("AAPP")->mapGroup, "AGRP");
  EXPECT_EQ(p.application("AAPP")->mainFunction, "A-MAIN");
  const mn::Record& r = p.records.at("AWS");
  // The size is asserted, not just expected, because indexing a shorter vector below would be
  // undefined.
  ASSERT_EQ(r.items.size(), 4u);
  EXPECT_EQ(r.items[0].decimals, 2);
  EXPECT_EQ(r.items[1].type, mn::Type::Bin);  // from the global item
  // A-N fills bytes 0 to 8, one byte a digit, so the next item starts at 9.
  EXPECT_EQ(r.items[1].offset, 9u);
  EXPECT_EQ(r.items[3].offset, 13u);  // the level-77 item takes no place
  // 9 + 4 + 3 bytes; the 6 of A-L are left out.
  EXPECT_EQ(r.length, 16u);
  // A doubled quote inside a quoted value stands for one quote.
  EXPECT_EQ(p.tables.at("T1").rows.at(0).at(0), "AB'C");
  const mn::Map& m = p.maps.at("A1PM");
  EXPECT_EQ(m.rows, 8);
  EXPECT_EQ(m.columns, 80);
  ASSERT_EQ(m.fields.size(), 2u);
  // The period that ends the tag is not part of its last value.
  EXPECT_EQ(m.fields[0].edits.at("JUSTIFY"), "LEF");
  // The period that opens the text line is dropped as well.
  EXPECT_EQ(m.fields[1].text, "LIST");
  const mn::Function& f = p.functions.at("A-MAIN");
  ASSERT_EQ(f.storage.size(), 1u);
  // Leading zeros don't make a number octal: 00016 is 16, not 14.
  EXPECT_EQ(f.storage[0].item.bytes, 16);
  ASSERT_EQ(f.before.size(), 1u);
  EXPECT_EQ(f.before[0], "A-N = 1;");
  EXPECT_EQ(p.files.at("AF1").kind, 10);
  EXPECT_EQ(p.control.at("callLinks.ASUB.linkage"), "2");
}

// The options an application carries besides its meaning: the main process
// in its :MAINPRC form, a record use (no table), generation options, target
// system and file entries; and a table's fold.
TEST(MeaningParts, ApplicationOptionsAndFoldedTablesAreRead) {
  const char exchange[] =
      ":QYWE 440\n"
      ":APPL NAME=AAPP TYPE=MAINBATCH WORKSTOR=AWS\n"
      "           IMPLICIT=Y COMPT='AN APPLICATION'\n"
      ":MAINPRC NAME=A-MAIN.\n"
      ":EMAINPRC.\n"
      ":TABREC NAME=T1 TYPE=TABLE\n"
      ":TABREC NAME=AREC TYPE=RECORD\n"
      ":GENOPTS EXECMODE=NONSEGMENTED LINES=60 LINKAGE='L1'.\n"
      ":GENTABLE NAME=T1 KEEP=N.\n"
      ":TARGSYS SYSTEM=KROBATCH.\n"
      ":GENFILE FILENAME=AF1 SYSTEM=BAW SYSNAME='A.FILE' FILETYPE=SEQ.\n"
      ":HTFFILE HOSTTRAN=HT1 ASYNC=N.\n"
      ":EAPPL.\n"
      ":TBLE NAME=T1 TABTYPE=RANGEMATCH\n"
      "           FOLD=Y SCOPE=LOCAL\n"
      ":GENOPTS FOLD=N TYPEUSE=SHARED.\n"
      ":CONTITEM NAME=T1-CODE TYPE=CHA BYTES=2\n"
      ":row.'ab'\n"
      ":ETBLE.\n";
  mn::Parts p;
  std::string error;
  ASSERT_TRUE(mn::readParts(exchange, "targSys = 4\n", p, error)) << error;
  const mn::Application* a = p.application("AAPP");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->mainFunction, "A-MAIN");
  // AREC is left out because its :TABREC has TYPE=RECORD.
  EXPECT_EQ(a->tables, std::vector<std::string>{"T1"});
  EXPECT_TRUE(p.tables.at("T1").fold);  // the part's FOLD, not its generation options'
  // Reading only records the fold: the row keeps its lower case.
  EXPECT_EQ(p.tables.at("T1").rows.at(0).at(0), "ab");
}

// SCOPE=GLOBAL and DEFINED=SHARED name a global item as USAGE=SHARED does;
// their opposites keep the item's own definition.
TEST(MeaningParts, EverySharingKeywordIsRead) {
  struct Case {
    const char* sharing;
    bool shared;
    size_t length;  // of the record: the global item's 4 bytes or the item's own 7
  } const cases[] = {
      {"USAGE=SHARED", true, 4},     {"SCOPE=GLOBAL", true, 4},     {"DEFINED=SHARED", true, 4},
      {"USAGE=NONSHARED", false, 7}, {"SCOPE=LOCAL", false, 7},      {"DEFINED=NONSHARED", false, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sharing);
    // The global item G is present in each case, and the unshared ones add a different type and
    // length. So 4 bytes of Bin or 7 of Numc show which definition was taken.
    const std::string exchange = std::string(":QYWE 440\n:ITEM NAME=G TYPE=BIN BYTES=4\n:EITEM.\n") +
                                 ":RECORD NAME=AWS ORG=WORKSTOR\n:RECDITEM NAME=G LEVEL=03 " + c.sharing +
                                 (c.shared ? "" : " TYPE=NUMC BYTES=7") + "\n:ERECORD.\n";
    // A fresh model for each case keeps the G and AWS of one from reaching the next.
    mn::Parts p;
    std::string error;
    ASSERT_TRUE(mn::readParts(exchange, "targSys = 4\n", p, error)) << error;
    const mn::Record& r = p.records.at("AWS");
    ASSERT_EQ(r.items.size(), 1u);
    EXPECT_EQ(r.items[0].shared, c.shared);
    EXPECT_EQ(r.items[0].type, c.shared ? mn::Type::Bin : mn::Type::Numc);
    EXPECT_EQ(r.length, c.length);
  }
}
