// The install machinery in process: navigation import, updates and order,
// component records, the tool runner and the contained-file writer.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>

#include "help_site.h"
#include "messages.h"
#include "rkqcfg_install.h"

namespace {

// A page's items straight from the parser (no repair), as buildTocFile sees
// a page whose list tags are left as written.
struct RawPage {
  // The path names no real file and nothing is loaded from disk. The parsed items are linked in
  // right behind the head item, so the page can be walked like a loaded one.
  explicit RawPage(const std::string& html) : page("/nonexistent/raw.htm") {
    TextString text(html.c_str());
    page.head()->insertAfter(parseHtml(text));
  }
  HtmlPage page;
};

// One navigation record, flattened for comparison. In the expectations below, type 0 goes with
// items of a ul list, 1 with an ol item marked _Before, and 3 with an ol item marked _Under or
// left without a prefix. Top-level entries have depth 1.
struct Entry {
  uint32_t type;
  std::string file, name, title;
  int depth;
};

std::string str(const std::optional<std::string>& s) { return s ? *s : ""; }

// The entries of a navigation file, depth first.
std::vector<Entry> entries(const std::string& path) {
  std::vector<Entry> out;
  RootNode db(path.c_str(), &navigationLayout(), RootNode::Read);
  // A file that can't be opened gives an empty list, just like one without entries, so the return
  // code has to tell them apart.
  if (!db.isOpen()) return out;
  db.visitTree(db.firstChild, true, [&](Node& n) {
    out.push_back({n.type, str(n.file()), str(n.name()), str(n.storedTitle()), n.depth});
    return true;
  });
  return out;
}

// Puts the whole tree on one line, so a failed comparison shows all of it. A type 3 entry at depth
// 1 for x.htm, name gs, reads 1:3:x.htm#gs:Getting started|.
std::string describe(const std::vector<Entry>& list) {
  std::string s;
  for (const Entry& e : list)
    s += std::to_string(e.depth) + ":" + std::to_string(e.type) + ":" + e.file + "#" + e.name + ":" +
         e.title + "|";
  return s;
}

// Sets the global verbosity to 2 for one scope. The destructor sets it to 0 and not to the earlier
// value, so an inner Quiet would also end the outer one's effect.
class Quiet {
public:
  Quiet() { verbosity = 2; }
  ~Quiet() { verbosity = 0; }
};

}  // namespace

// Builds a navigation file from each list shape and reads it back from disk. Result 0 means that
// entries were written, 1 that the page gave none, and -1 that a closing tag came without its
// opening one.
TEST(BuildTocFile, ListShapes) {
  TempDir dir;
  Quiet quiet;
  struct Case {
    const char* name;
    std::string html;
    int result;
    std::string entries;
  } cases[] = {
      {"ol under with nested ul",
       "<html><body><ol><li><a href=\"x.htm#gs\">_Under Getting started</a>"
       "<ul><li><a href=\"a.htm\">A</a></li></ul></li></ol></body></html>",
       0, "1:3:x.htm#gs:Getting started|2:0:a.htm#:A|"},
      {"ol before", "<html><body><ol><li><a href=x.htm>_Before  Intro  text</a></li></ol></body></html>", 0,
       "1:1:x.htm#:Intro text|"},
      {"ol without prefix", "<html><body><ol><li><a href=x.htm>Plain words</a></li></ol></body></html>", 0,
       "1:3:x.htm#:Plain words|"},
      {"unclosed li loses its text",
       "<html><body><ul><li>Lost <li><a href=b.htm>B</a></li></ul></body></html>", 0, "1:0:b.htm#:B|"},
      {"unclosed li before a nested list is emitted",
       "<html><body><ul><li><a href=p.htm>Parent</a><ul><li><a href=c.htm>Child</a></li></ul></ul></body></html>",
       0, "1:0:p.htm#:Parent|2:0:c.htm#:Child|"},
      {"hash at the end", "<html><body><ul><li><a href=\"f.htm#\">F</a></li></ul></body></html>", 0,
       "1:0:f.htm#:F|"},
      {"nofile and notitle", "<html><body><ul><li><a href=nofile>notitle</a></li></ul></body></html>", 0,
       "1:0:#:|"},
      {"no entries", "<html><body><p>nothing</p></body></html>", 1, ""},
      {"no body", "<html><ul><li>x</li></ul></html>", 1, ""},
      {"closing list first", "<html><body></ul><ul><li>x</li></ul></body></html>", -1, ""},
      {"closing item first", "<html><body></li></body></html>", -1, ""},
  };
  for (const Case& c : cases) {
    RawPage raw(c.html);
    std::string path = dir.file("t");
    // The cases share one file name. Without this, a case that writes nothing would be compared
    // with the entries of the case before it.
    std::filesystem::remove(path + ".toc");
    EXPECT_EQ(buildTocFile(raw.page, path.c_str(), 7), c.result) << c.name;
    EXPECT_EQ(describe(entries(path + ".toc")), c.entries) << c.name;
  }
}

TEST(BuildTocFile, AbandonMessageAndDepthLimit) {
  TempDir dir;
  RawPage closing("<html><body></ul></body></html>");
  testing::internal::CaptureStdout();
  EXPECT_EQ(buildTocFile(closing.page, dir.file("c.toc").c_str(), 1), -1);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "\nMore closing than opening list tags, abandoning " + dir.file("c.toc") + "\n");
  // An abandoned run leaves its output file behind, so a caller must go by the return code and not
  // by the file's existence.
  EXPECT_TRUE(std::filesystem::exists(dir.file("c.toc")));

  Quiet quiet;
  std::string deep = "<html><body>";
  // Makes 99 nested lists without closing tags. An open item is emitted when a nested list starts
  // inside it, so 98 become entries and the innermost, with no list after it, is lost. The 100th
  // level added further down is over the limit.
  for (int i = 0; i < 99; ++i) deep += "<ul><li><a href=x.htm>x</a>";
  RawPage fits(deep + "</body></html>");
  EXPECT_EQ(buildTocFile(fits.page, dir.file("fits").c_str(), 1), 0);
  EXPECT_EQ(entries(dir.file("fits.toc")).size(), 98u);
  RawPage tooDeep(deep + "<ul><li>y</li></ul></body></html>");
  EXPECT_EQ(buildTocFile(tooDeep.page, dir.file("deep").c_str(), 1), -1);

  // A folder whose name the database takes for an archive: refused, no throw.
  std::filesystem::create_directories(dir.file("h.zip.d"));
  EXPECT_EQ(buildTocFile(fits.page, dir.file("h.zip.d/t").c_str(), 1), -1);
  TextString product(dir.file("h.zip.d/p.toc").c_str());
  attachComponentNavigation(product, dir.file("fits.toc").c_str());
}

// The component's ol item is just an anchor. It is matched to the product's entry for x.htm,
// though the link says x.htm#gs, and doesn't appear in the result. Its child A is what gets
// placed: below X at depth 2, or next to X at depth 1.
TEST(AttachComponentNavigation, PlacementsMergeIntoTheProduct) {
  TempDir dir;
  Quiet quiet;
  RawPage product("<html><body><ul><li><a href=top.htm>Top</a></li><li><a href=x.htm>X</a></li></ul></body></html>");
  ASSERT_EQ(buildTocFile(product.page, dir.file("p.toc").c_str(), 1), 0);
  struct Case {
    const char* prefix;
    std::string expected;
  } cases[] = {
      {"_Under ", "1:0:top.htm#:Top|1:0:x.htm#:X|2:0:a.htm#:A|"},
      {"_Before ", "1:0:top.htm#:Top|1:0:a.htm#:A|1:0:x.htm#:X|"},
      {"_After ", "1:0:top.htm#:Top|1:0:x.htm#:X|1:0:a.htm#:A|"},
  };
  for (const Case& c : cases) {
    // The merge changes the product file in place, so each prefix needs a fresh copy to start
    // from.
    std::filesystem::copy_file(dir.file("p.toc"), dir.file("work.toc"),
                               std::filesystem::copy_options::overwrite_existing);
    RawPage component(std::string("<html><body><ol><li><a href=\"x.htm#gs\">") + c.prefix +
                      "Getting started</a><ul><li><a href=\"a.htm\">A</a></li></ul></li></ol></body></html>");
    ASSERT_EQ(buildTocFile(component.page, dir.file("c.toc").c_str(), 2), 0);
    TextString productPath(dir.file("work.toc").c_str());
    attachComponentNavigation(productPath, dir.file("c.toc").c_str());
    EXPECT_EQ(describe(entries(dir.file("work.toc"))), c.expected) << c.prefix;
  }
  // A product path naming an archive turns into the .toc beside it.
  helpsite::Site site;
  site.archive("prod.zip", {{"control/nav.htm",
                             "<html><head><title>n</title></head><body><ul><li><a href=x.htm>X</a></li></ul></body></html>"}});
  // The call rewrites this string, so the caller must use the new value afterwards. The X entry in
  // prod.toc comes from the archive's control/nav.htm.
  TextString zipPath(site.file("prod.zip").c_str());
  attachComponentNavigation(zipPath, dir.file("c.toc").c_str());
  EXPECT_EQ(std::string(zipPath.c_str()), site.file("prod.toc"));
  EXPECT_EQ(describe(entries(site.file("prod.toc"))), "1:0:x.htm#:X|1:0:a.htm#:A|");  // the "_After " file
}

TEST(ImportNavigation, IncludesIndexNamesAndReadyFiles) {
  helpsite::Site site;
  Quiet quiet;
  const std::string nav =
      "<html><head><title>n</title><meta name=IndexName content='abcdefgh'></head><body><h2>Guide  Title</h2>\n"
      "<ul><li>!more.htm(sub): Further topics</li><li>!missing.htm: Gone</li><li><a href=z.htm>Z</a></li></ul>"
      "</body></html>";
  const std::string more =
      "<html><head><title>m</title></head><body><ul><li><a href=\"m.htm\">M</a></li>"
      "<li><a href=\"$x.htm\">D</a></li></ul><ul><li><a href=n.htm>N</a></li></ul></body></html>";
  site.archive("w/Guide.ZIP", {{"control/nav.htm", nav}, {"control/more.htm", more}});
  ComponentInstall c;
  ASSERT_EQ(c.open("guide.zip", site.file("w").c_str(), "", 0, nullptr), 1);
  EXPECT_EQ(std::string(c.name.c_str()), "guide");
  importNavigation(c, 0, site.file("w/p.toc").c_str(), 0);
  EXPECT_EQ(std::string(c.indexName.c_str()), "abcdefgh");
  EXPECT_EQ(std::string(c.title.c_str()), "Guide  Title");
  // An include line becomes an entry without a file, with the included page's entries one level
  // below it. The folder in brackets goes in front of their links, so m.htm becomes sub/m.htm, but
  // $x.htm is left alone. A missing page still leaves its title as an entry.
  EXPECT_EQ(describe(entries(site.file("w/guide.toc"))),
            "1:0:#:Further topics|2:0:sub/m.htm#:M|2:0:$x.htm#:D|2:0:sub/n.htm#:N|1:0:#:Gone|1:0:z.htm#:Z|");
  EXPECT_EQ(readFile(site.file("w/p.toc")), readFile(site.file("w/guide.toc")));
  EXPECT_FALSE(std::filesystem::exists(site.file("w/guide.tim")));

  // No entries in nav.htm: the archive's ready nav.toc is used.
  site.archive("w/ready.zip", {{"control/nav.htm", "<html><head><title>n</title></head><body><p>none</p></body></html>"},
                               {"control/nav.toc", "READY"}});
  ComponentInstall ready;
  ASSERT_EQ(ready.open("ready.zip", site.file("w").c_str(), "", 0, nullptr), 1);
  importNavigation(ready, 1, site.file("w/p.toc").c_str(), 0);
  EXPECT_EQ(readFile(site.file("w/ready.toc")), "READY");

  // A page that includes itself stops at the include depth.
  site.archive("w/loop.zip", {{"control/nav.htm",
                               "<html><head><title>n</title></head><body><ul><li>!nav.htm: again</li></ul></body></html>"}});
  ComponentInstall loop;
  ASSERT_EQ(loop.open("loop.zip", site.file("w").c_str(), "", 0, nullptr), 1);
  importNavigation(loop, 0, site.file("w/q.toc").c_str(), 0);
  // Each reading of the page adds one entry, so 21 stands for the first reading and 20 nested
  // ones. Without a limit the import would not end.
  EXPECT_EQ(entries(site.file("w/loop.toc")).size(), 21u);
}

TEST(ComponentInstall, OpenNamesAndPlaces) {
  helpsite::Site site;
  const std::map<std::string, std::string> nav = {{"control/nav.htm", "<html></html>"}};
  site.archive("w/Guide.ZIP", nav);
  site.archive("w/a.zip.zip", nav);
  site.archive("w/both.zip", nav);
  site.archive("r/both.zip", nav);
  site.archive("r/ro.zip", nav);
  site.archive("w/toconly.zip", {{"control/nav.toc", "x"}});
  // The rows show the rules: the letter case of the file on disk doesn't matter, a repeated .zip
  // suffix is stripped completely, the writable folder wins when both hold the archive, and an
  // archive without control/nav.htm is refused even if it has a nav.toc.
  struct Case {
    const char* zip;
    int accepted;
    const char* name;
    int readonly;
  } cases[] = {{"guide.zip", 1, "guide", 0}, {"a.zip.zip", 1, "a", 0}, {"both.zip", 1, "both", 0},
               {"ro.zip", 1, "ro", 1},       {"toconly.zip", 0, "", 0}, {"none.zip", 0, "", 0}};
  for (const Case& c : cases) {
    ComponentInstall ci;
    EXPECT_EQ(ci.open(c.zip, site.file("w").c_str(), site.file("r").c_str(), 0, nullptr), c.accepted) << c.zip;
    if (!c.accepted) continue;
    EXPECT_EQ(std::string(ci.name.c_str()), c.name);
    EXPECT_EQ(ci.foundInReadonly, c.readonly) << c.zip;
    EXPECT_EQ(std::string(ci.directory.c_str()), site.file(c.readonly ? "r" : "w"));
  }
}

TEST(LanguageInstall, ComponentListAndDoubleByte) {
  helpsite::Site site;
  const std::map<std::string, std::string> nav = {{"control/nav.htm", "<html></html>"}};
  site.archive("w/A.ZIP", nav);
  site.archive("w/b.zip", nav);
  site.archive("r/b.zip", nav);
  site.archive("r/c.zip", nav);
  LanguageInstall record(site.file("w").c_str(), site.file("r").c_str(), "p", "", 0, nullptr);
  EXPECT_EQ(record.findComponents(), 0);
  // Both folders are merged into one lower-case list with a blank after each name. b.zip is in
  // both but is listed once.
  EXPECT_EQ(std::string(record.componentList.c_str()), "a.zip b.zip c.zip ");
  ASSERT_EQ(record.componentCount(), 3);
  EXPECT_EQ(record.components[2]->foundInReadonly, 1);

  LanguageInstall none(site.file("w").c_str(), "", "p", "", 0, nullptr);
  // The word none stands for an empty list and counts as success, so the archives in w are not
  // picked up.
  none.componentList = "none";
  EXPECT_EQ(none.findComponents(), 0);
  EXPECT_EQ(none.componentCount(), 0);
  LanguageInstall empty(site.file("nothing").c_str(), "", "p", "", 0, nullptr);
  EXPECT_EQ(empty.findComponents(), 1);

  for (const char* language : {"ja", "ja_jp", "zh_tw", "KO"}) {
    LanguageInstall l("", "", "p", language, 1, nullptr);
    EXPECT_TRUE(l.isDoubleByte()) << language;
  }
  LanguageInstall en("", "", "p", "en_us", 1, nullptr);
  EXPECT_FALSE(en.isDoubleByte());
  LanguageInstall unnamed;
  EXPECT_FALSE(unnamed.isDoubleByte());
  EXPECT_EQ(unnamed.dbcsState, 0);
}

// The dates under test carry no time zone. TZ is set to UTC around each test so that parsed values
// can be compared with at(), which counts in UTC.
class UpdateDates : public ::testing::Test {
protected:
  void SetUp() override {
    const char* tz = std::getenv("TZ");
    saved = tz ? tz : "";
    // An unset TZ and an empty one both leave saved empty; this flag lets TearDown remove the
    // variable instead of setting it to nothing.
    hadTz = tz != nullptr;
    setenv("TZ", "UTC", 1);
    tzset();
  }
  void TearDown() override {
    if (hadTz) setenv("TZ", saved.c_str(), 1);
    else unsetenv("TZ");
    tzset();
  }
  // Seconds since 1970 for a UTC date given in ordinary numbers; tm wants years since 1900 and
  // months from 0. at(2000, 1, 15) fills in 100 and 0 and gives 947894400.
  static double at(int y, int m, int d, int h = 0, int min = 0) {
    std::tm tm{};
    tm.tm_year = y - 1900;
    tm.tm_mon = m - 1;
    tm.tm_mday = d;
    tm.tm_hour = h;
    tm.tm_min = min;
    return double(timegm(&tm));
  }
  std::string saved;
  bool hadTz = false;
};

// Of the two-digit years, 99 gives 1999 and 00 gives 2000. A bad or incomplete date makes the
// whole result 0, but a bad time doesn't cost the date: 25:61 falls back to midnight, and the huge
// hour counts as 0 while its 5 minutes are kept. 12:10 alone is just after midnight, with p just
// after noon.
TEST_F(UpdateDates, ParseUpdateDate) {
  struct Case {
    const char* text;
    double expected;
  } cases[] = {
      {"99/12/31", at(1999, 12, 31)},          {"00/01/15", at(2000, 1, 15)},
      {"2000/13/01", 0},                       {"2000/01/32", 0},
      {"2000/02", 0},                          {"2000/01/01 3:05 pm", at(2000, 1, 1, 15, 5)},
      {"2000/01/01 3:05pm", at(2000, 1, 1, 15, 5)}, {"2000/01/01 12:10", at(2000, 1, 1, 0, 10)},
      {"2000/01/01 12:10 p", at(2000, 1, 1, 12, 10)}, {" 1998/6/7  25:61 ", at(1998, 6, 7)},
      {"2000/01/01 99999999999999999:5", at(2000, 1, 1, 0, 5)},
  };
  for (const Case& c : cases) EXPECT_EQ(parseUpdateDate(c.text), c.expected) << c.text;
  // A time without a date means today. The clock is read here and again by the parser, so the
  // check relies on both readings falling on the same UTC day.
  std::time_t now = std::time(nullptr);
  std::tm today{};
  gmtime_r(&now, &today);
  EXPECT_EQ(parseUpdateDate("3:05pm"), at(today.tm_year + 1900, today.tm_mon + 1, today.tm_mday, 15, 5));
}

TEST_F(UpdateDates, UpdatesTableKeepsTheNewestAndStopsAt500) {
  TempDir dir;
  writeFile(dir.file("u.htm"),
            "<html><head><title>u</title></head><body><ul>"
            "<li><a href=\"same.htm\">s</a> 99/12/31</li><li><a href='same.htm'>s</a> 00/01/15</li>"
            "<li><a href=\"\">empty</a> 00/01/15</li><li><a href=\"same.htm\">s</a> 2000/13/01</li>"
            "</ul></body></html>");
  UpdatesTable table;
  int count = 0;
  HtmlPage first(dir.file("u.htm").c_str());
  ASSERT_TRUE(first.load(false, false));
  table.entries.push_back({at(1990, 1, 1), 9, "other.htm"});
  // Three of the four items count, yet same.htm gets one entry: the date in 2000 replaces the one
  // in 1999, and the item with month 13 doesn't displace it.
  EXPECT_EQ(parseUpdatesList(table, first, count, 0), 3);
  ASSERT_EQ(table.entries.size(), 2u);
  EXPECT_EQ(table.entries[1].file, "same.htm");
  EXPECT_EQ(table.entries[1].date, at(2000, 1, 15));

  std::string many = "<html><head><title>u</title></head><body><ul>";
  for (int i = 0; i < 501; ++i) many += "<li><a href=\"f" + std::to_string(i) + ".htm\">f</a> 00/01/01</li>";
  writeFile(dir.file("many.htm"), many + "</ul></body></html>");
  HtmlPage page(dir.file("many.htm").c_str());
  ASSERT_TRUE(page.load(false, false));
  UpdatesTable big;
  int bigCount = 0;
  // The return value counts the items found, even past the limit, while the table and the running
  // count stop at 500. The 501st item, f500.htm, is dropped, so f499.htm is last.
  EXPECT_EQ(parseUpdatesList(big, page, bigCount, 1), 501);
  EXPECT_EQ(big.entries.size(), 500u);
  EXPECT_EQ(bigCount, 500);
  EXPECT_EQ(big.entries.back().file, "f499.htm");
}

TEST(ComponentOrder, SortsListedFirst) {
  // installState() is shared by the whole process, so without the reset() at the end this order
  // would carry over into later tests.
  installState().componentOrder = " b  a ";
  std::vector<std::unique_ptr<ComponentInstall>> owned;
  std::vector<ComponentInstall*> list;
  for (const char* name : {"c", "a", "d", "b"}) {
    owned.push_back(std::make_unique<ComponentInstall>());
    owned.back()->name = name;
    list.push_back(owned.back().get());
  }
  // compareComponentOrder takes pointers to the array's elements, as qsort passes them, hence &x.
  // The unlisted c and d compare equal, so the sort must be stable to keep them as they came: c,
  // a, d, b becomes b, a, c, d.
  std::stable_sort(list.begin(), list.end(),
                   [](ComponentInstall* x, ComponentInstall* y) { return compareComponentOrder(&x, &y) < 0; });
  std::string order;
  for (ComponentInstall* c : list) order += c->name.c_str();
  EXPECT_EQ(order, "bacd");
  ComponentInstall* c = list[2];
  ComponentInstall* d = list[3];
  EXPECT_EQ(compareComponentOrder(&c, &d), 0);

  // A later language whose page lists none of its components keeps the order.
  TempDir dir;
  writeFile(dir.file("helpcfg.htm"), helpsite::configPage("q: Other Title Words", "<li>zz: none of ours</li>"));
  LanguageInstall second(dir.path().c_str(), "", "", "fr", 1, nullptr);
  Quiet quiet;
  EXPECT_EQ(second.readHelpConfigPage(), 0);
  EXPECT_EQ(std::string(installState().componentOrder.c_str()), " b  a ");
  EXPECT_EQ(std::string(second.productName.c_str()), "q");
  EXPECT_EQ(std::string(second.productTitle.c_str()), "Other Title Words");
  EXPECT_FALSE(std::filesystem::exists(dir.file("helpcfg.htm")));
  installState().reset();
}

TEST(SearchForms, MissingFormTagStopsTheRewrite) {
  TempDir dir;
  writeFile(dir.file("hgssrch.htm"), "<html><head><title>s</title></head><body><p>no form here</p></body></html>");
  // This second form does have its tag. It must stay as written, which shows that the first
  // failure ends the whole run.
  writeFile(dir.file("hgcsrch.htm"), helpsite::kSearchForm);
  LanguageInstall record(dir.path().c_str(), "", "p", "", 0, nullptr);
  record.components.push_back(std::make_unique<ComponentInstall>());
  record.components.back()->indexName = "idx00001";
  testing::internal::CaptureStdout();
  EXPECT_EQ(record.updateSearchForms(), 1);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "Updating search form hgssrch.htm\nNo <form> tag in search form " + dir.file("hgssrch.htm") + "\n");
  EXPECT_EQ(readFile(dir.file("hgcsrch.htm")), helpsite::kSearchForm);
}

TEST(ToolRunner, CommandLinesAndEnvironment) {
  struct Case {
    const char* line;
    std::vector<std::string> words;
  } cases[] = {
      {"qjbmtupd -m /b -n X", {"qjbmtupd", "-m", "/b", "-n", "X"}},
      {"  a   \"two words\"  c\t", {"a", "two words", "c"}},
      {"x \"\" y", {"x", "", "y"}},
      {"ab;touch z", {"ab;touch", "z"}},
      {"", {}},
  };
  // Blanks and tabs separate words and double quotes hold one together; an empty pair of quotes
  // still gives an empty word. A semicolon is ordinary text.
  for (const Case& c : cases) EXPECT_EQ(splitCommandLine(c.line), c.words) << c.line;
  EXPECT_EQ(std::string(quoteIf("a b", true).c_str()), "\"a b\"");
  EXPECT_EQ(std::string(quoteIf("a", false).c_str()), "a");

  TempDir dir;
  baseDirectory = dir.path().c_str();
  unsetenv("QJBINSTSRV");
  std::vector<std::string> env = childEnvironment();
  EXPECT_EQ(env.back(), "QJBINSTSRV=" + dir.path());
  // The tool runs in the base directory with that environment; no shell.
  int code = -1;
  TempFile out("rkqtest");
  ASSERT_TRUE(out.ok());
  out.closeFd();
  // The quotes make everything after -c one word. The variable reaches sh unexpanded and is filled
  // in from the child's environment, so the two output lines check the working folder and the
  // variable separately.
  EXPECT_EQ(runToolToFile("sh -c \"pwd; echo $QJBINSTSRV; exit 3\"", out.path().c_str()), 3);
  EXPECT_EQ(readFile(out.path()), dir.path() + "\n" + dir.path() + "\n");
  // A tool that can't be started gives 0 and also sets code to 0, so code alone doesn't show that
  // nothing ran.
  EXPECT_EQ(runTool("no-such-tool-anywhere", code, 0), 0);
  EXPECT_EQ(code, 0);
  struct stat st {};
  ASSERT_EQ(::stat(out.path().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  std::string kept = out.path();
  { TempFile gone("rkqtest"); kept = gone.path(); }
  EXPECT_FALSE(std::filesystem::exists(kept));

  setenv("PAUSECFG", "1", 1);
  testing::internal::CaptureStdout();
  runToolDetached("true now");
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "About to call true now\n");
  unsetenv("PAUSECFG");
  baseDirectory = "";
}

TEST(ContainedFiles, NamesAndLinks) {
  struct Case {
    const char* name;
    bool contained;
  } cases[] = {{"a.htm", true},      {"sub/a.htm", true},  {"sub\\a.htm", true}, {"..", false},
               {"../a", false},      {"a/../b", false},    {"a\\..\\b", false},  {"/etc/x", false},
               {"\\x", false},       {"c:x", false},       {"", false},          {"a..b", true},
               {"a\nb", false},      {"sub/a\x7F", false}};
  // Backslashes separate parts just as slashes do. A part that is .. is refused even where the
  // path would come back inside, as in a/../b, while a..b is merely a name with dots in it.
  // Control characters are refused too.
  for (const Case& c : cases) EXPECT_EQ(isContainedName(c.name), c.contained) << c.name;
  // A product, language or component name is one plain name.
  const Case plain[] = {{"prod", true},  {"en_US", true},  {"a.b", true},   {"two words", true},
                        {"sub/a", false}, {"sub\\a", false}, {"..", false},   {"a..b", false},
                        {"c:x", false},   {"", false},       {"a\tb", false}, {"a\x7F", false}};
  // Stricter than isContainedName: separators are refused altogether, and so is a double dot
  // inside a name, so a..b passes above but not here.
  for (const Case& c : plain) EXPECT_EQ(isPlainName(c.name), c.contained) << c.name;
  // It must also fit a file name with a suffix, and be told apart when listed.
  const std::string longest(kLongestPlainName, 'n');
  // The length limit is inclusive: kLongestPlainName characters pass and one more fails. A
  // trailing blank is refused, a leading one is not.
  const struct {
    std::string name;
    bool plain;
  } shapes[] = {{longest, true}, {longest + "n", false}, {".", false},   {" ", false},
                {"   ", false},  {"a ", false},          {" a", true},   {".a", true}};
  for (const auto& c : shapes) EXPECT_EQ(isPlainName(c.name.c_str()), c.plain) << "'" << c.name << "'";

  TempDir dir, outside;
  std::filesystem::create_directories(dir.file("w"));
  std::filesystem::create_directory_symlink(outside.path(), dir.file("w/link"));
  // The target doesn't exist, so an ordinary open for writing through this link would create it in
  // the outside folder, which is checked to be still empty.
  std::filesystem::create_symlink(outside.file("target"), dir.file("w/file"));
  EXPECT_FALSE(writeContainedFile(dir.file("w").c_str(), "link/x", "x", 1));
  EXPECT_FALSE(writeContainedFile(dir.file("w").c_str(), "file", "x", 1));
  EXPECT_FALSE(writeContainedFile(dir.file("w").c_str(), "../x", "x", 1));
  EXPECT_TRUE(std::filesystem::is_empty(outside.path()));
  EXPECT_TRUE(writeContainedFile(dir.file("w").c_str(), "new/deep/x.htm", "abc", 3));
  EXPECT_EQ(readFile(dir.file("w/new/deep/x.htm")), "abc");
}
