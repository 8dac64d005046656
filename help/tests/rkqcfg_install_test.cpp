// The configuration tool run as a program over a scratch help site.
#include <gtest/gtest.h>

#include <filesystem>

#include "help_site.h"
#include "hostile_files.h"
#include "web_servers.h"

using helpsite::Site;

namespace {

// The part before the colon is the product's name and the rest its title: the listings below print
// it as "Product: p (Great Product)". The name also gives the navigation file p.toc and the /p/
// step in the mapped addresses, so changing it here changes expected texts in most of these tests.
const char kConfig[] = "p: Great Product";

// Two components: a carries the configuration page and the search forms.
void twoComponents(Site& site, const std::string& dir) {
  // The page names b before a, the reverse of alphabetical order. The listing, the form fields,
  // the log and the removal messages follow the page, so a run that took the archives in folder
  // order would fail the exact comparisons.
  site.component(dir + "/a.zip", "Alpha", "idxa0001",
                 {{"control/helpcfg.htm",
                   helpsite::configPage(kConfig, "<li>b: the b part</li><li>a: the a part</li>")},
                  {"control/hgssrch.htm", helpsite::kSearchForm},
                  {"control/hgcsrch.htm", helpsite::kSearchForm}});
  // This index shares its first four letters, idxa, with the one in a.zip. That matters:
  // PrefixAndUnusableNames shows that a component whose index starts differently is kept but loses
  // its index.
  site.component(dir + "/b.zip", "Beta", "idxa0002");
}

// The match is case-sensitive and byte for byte, and an empty part counts as contained. Tests use
// it where a run prints other lines too; where the whole output is fixed they compare it with
// EXPECT_EQ.
bool contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

}  // namespace

// The full round of a plain install: database entry, rewritten search forms, logged index
// commands, map file, extracted index and clean-up, then two further installs of the same product
// that must fail and leave the listing as it was.
TEST(RkqcfgInstall, InstallsListsRegistersAndRewritesForms) {
  Site site;
  twoComponents(site, "d");
  // /wdir is given relative to the site's folder, and the same relative d comes back in the
  // listing and in the logged -i and -w arguments.
  RunResult r = site.run("install /wdir d");
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_TRUE(contains(r.output, "Installation completed in ")) << r.output;

  RunResult list = site.run("list");
  EXPECT_EQ(list.status, 0);
  // The whole text is compared, so indentation and order count. Archive paths are printed with a
  // backslash (d\b.zip) although the files are reached with forward slashes everywhere else in the
  // test.
  EXPECT_EQ(list.output,
            "Product: p (Great Product)\n"
            "   Writable directory: d\n"
            "      No update files for this product\n"
            "   Comp: b (Beta)\n"
            "        Zip file: d\\b.zip\n"
            "        Index: idxa0002\n"
            "   Comp: a (Alpha)\n"
            "        Zip file: d\\a.zip\n"
            "        Index: idxa0001\n");

  // One SelectIndex line per component, in component order, right after
  // <form; the old fields in both quotings are gone, the others stay.
  const std::string form =
      "<html><head><title>Search</title></head><body><form action=\"/cgi-bin/qjbsrch\" method=post>"
      "        <input type=hidden name=SelectIndex value=idxa0002>\n"
      "        <input type=hidden name=SelectIndex value=idxa0001>\n"
      "\n<input type=text name=query>\n</form></body></html>\n";
  // Both archive members were made from the same kSearchForm, so one expected text serves for both
  // rewritten files. The field for idxa0002 stands first because b is the first component.
  EXPECT_EQ(readFile(site.file("d/hgssrch.htm")), form);
  EXPECT_EQ(readFile(site.file("d/hgcsrch.htm")), form);

  // Taken once because the logged commands carry the site's own path, which the expected text has
  // to repeat.
  const std::string base = site.base();
  // Each component gives an update followed by its address mapping, b completely before a. The
  // index name is upper case as a command argument, while the folder after -i keeps the archive's
  // lower case. Without an endpoint setting the addresses start with localhost:80.
  EXPECT_EQ(site.log(),
            "qjbmtupd -m " + base + " -i d/idxa0002 -w d/work -n IDXA0002\n"
            "qjbdomap " + base + " -c IDXA0002 http://localhost:80/cgi-bin/rkqwebx.exe/en_us/p/Extract/0/b/ p:b\n"
            "qjbmtupd -m " + base + " -i d/idxa0001 -w d/work -n IDXA0001\n"
            "qjbdomap " + base + " -c IDXA0001 http://localhost:80/cgi-bin/rkqwebx.exe/en_us/p/Extract/0/a/ p:a\n");
  // IDXA0001 stands first here although IDXA0002 was registered first, so the order of this file
  // is not the order of the commands in the log.
  EXPECT_EQ(readFile(site.file("INSTANCE/help/DATA/QJBMAP.DAT")),
            "\"IDXA0001\",\"http://localhost:80/cgi-bin/rkqwebx.exe/en_us/p/Extract/0/a/\",\"p:a\"\n"
            "\"IDXA0002\",\"http://localhost:80/cgi-bin/rkqwebx.exe/en_us/p/Extract/0/b/\",\"p:b\"\n");
  // The index folder is unpacked from the archive into the writable directory, under the index's
  // own name.
  EXPECT_EQ(readFile(site.file("d/idxa0001/words.idx")), "index of idxa0001");
  EXPECT_TRUE(std::filesystem::exists(site.file("d/p.toc")));
  // d/work is the folder passed with -w above; it serves the index commands only and has to be
  // gone when the run ends.
  EXPECT_FALSE(std::filesystem::exists(site.file("d/work")));

  // A second install of the named product is refused and changes nothing.
  RunResult again = site.run("install /wdir d /prod p");
  // With the product named on the command line the clash is status 4. Without /prod the name is
  // known only from the configuration page inside the archive, and the same clash ends with status
  // 5.
  EXPECT_EQ(again.status, 4);
  EXPECT_EQ(again.output, "An entry already exists for this product in rkqelp.cfg - cannot overinstall.\n");
  RunResult fromPage = site.run("install /wdir d /quiet");
  EXPECT_EQ(fromPage.status, 5);
  // Comparing with the listing taken before both attempts shows that neither refused install
  // altered an entry.
  EXPECT_EQ(site.run("list").output, list.output);
}

// Covers the two environment settings: RKQCFG_HELP_ENDPOINT replaces localhost:80 in the mapped
// addresses, and with QJBINSTSRV set the run also lists the registered indexes and stops and
// starts the server around its work.
TEST(RkqcfgInstall, EndpointSettingAndServerMode) {
  Site site;
  twoComponents(site, "d");
  // The second argument of run goes in front of the program. Here it holds variable assignments;
  // other tests put "timeout 30" in the same place.
  RunResult r = site.run("install /wdir d /quiet", "RKQCFG_HELP_ENDPOINT=help.example:8080 QJBINSTSRV=" + site.base());
  EXPECT_EQ(r.status, 0) << r.output;
  std::string log = site.log();
  // rfind with position 0 can match only at the start of the text, so this says the log begins
  // with these three lines. The log is printed on failure because the comparison itself shows only
  // two positions.
  EXPECT_EQ(log.rfind("qjbss start server\nqjbixlst\nqjbss stop server\n", 0), 0u) << log;
  EXPECT_TRUE(contains(log, "http://help.example:8080/cgi-bin/rkqwebx.exe/en_us/p/Extract/0/a/ p:a\n"));
  // The leading line end keeps this from matching the start command on the log's first line: it
  // has to be a second start, after the stop.
  EXPECT_TRUE(contains(log, "\nqjbss start server\n"));
  // A regen finds both indexes registered and registers nothing again.
  site.clearLog();
  // The log was cleared first, so the full comparison below covers the regen alone. A single
  // qjbmtupd or qjbdomap line would make it fail.
  r = site.run("regen /prod p /quiet", "QJBINSTSRV=" + site.base());
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(site.log(), "qjbss start server\nqjbixlst\nqjbss stop server\nqjbss start server\n");
}

// The steps share one site and build on each other: an install with nothing to install, one into a
// folder with an odd name, then language installs where the wanted language is absent and where
// two spellings name the same one.
TEST(RkqcfgInstall, FailuresAndLanguageChoice) {
  Site site;
  std::filesystem::create_directories(site.file("empty"));
  // The folder exists but holds no archive, so this is the "nothing found" failure and not one
  // about a missing folder.
  RunResult r = site.run("install /wdir empty");
  EXPECT_EQ(r.status, 4);
  EXPECT_EQ(r.output, "No valid help files were found to install.\n");
  // Passes when there is no database, or when there is one whose listing shows no entry. The
  // listing runs only in the second case. The search is case-sensitive, so the lower-case
  // "products" in "No products were found" does not count as an entry.
  EXPECT_FALSE(std::filesystem::exists(site.file("rkqelp.cfg")) &&
               site.run("list").output.find("Product") != std::string::npos);

  // A writable folder whose name looks like an archive gets no navigation
  // files, and the run ends normally.
  twoComponents(site, "h.zip.d");
  // The name holds ".zip" in the middle. The install still succeeds and records the product; only
  // files such as p.toc are not made.
  r = site.run("install /wdir h.zip.d /quiet");
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_FALSE(std::filesystem::exists(site.file("h.zip.d/p.toc")));
  // The next installs use the same product name p, and an entry left from this one would make them
  // fail as a second install.
  EXPECT_EQ(site.run("remove p").status, 0);

  twoComponents(site, "n/en_us");
  // The only language folder is en_us, so limiting the run to fr leaves nothing to process.
  r = site.run("install /wdir n /nls /lang fr");
  // 3040 is 11 * 256 + 224, so the status seen here is 224.
  EXPECT_EQ(r.status, 3040 & 0xFF);  // a process exit status keeps the low byte
  EXPECT_EQ(r.output, "No locale-specific directories were found.\n");

  // En_US and en_us are one language, processed once.
  std::filesystem::create_directories(site.file("n/En_US"));
  // n now holds en_us with the archives and an empty En_US beside it. Handling both would add a
  // second language block to the listing compared below.
  r = site.run("install /wdir n /nls");
  EXPECT_EQ(r.status, 0) << r.output;
  std::string list = site.run("list /prod p").output;
  // A language install records the folder with the placeholder $LANG in place of the language, so
  // the archive of b is shown as n\$LANG\b.zip. The same form is used for the writable directory
  // and for every archive path.
  EXPECT_EQ(list,
            "Product: p (Great Product)\n"
            "   Writable directory: n\\$LANG\n"
            "   Language: en_us \"Great Product\"\n"
            "      No update files for this language\n"
            "      Comp: b (Beta)\n"
            "           Zip file: n\\$LANG\\b.zip\n"
            "           Index: idxa0002\n"
            "      Comp: a (Alpha)\n"
            "           Zip file: n\\$LANG\\a.zip\n"
            "           Index: idxa0001\n");
}

// A command that fails leaves no database it did not finish: none where there
// was none, and an existing one as it was.
TEST(RkqcfgInstall, AFailedCommandLeavesNoDatabaseBehind) {
  // Each row fails for another reason: no archives, no matching language, or a product that is not
  // in the database. None of them has a database to start from.
  const struct {
    const char* command;
    int status;
    const char* said;
  } cases[] = {
      {"install /wdir empty", 4, "No valid help files were found to install.\n"},
      {"install /wdir n /nls /lang fr", 3040 & 0xFF, "No locale-specific directories were found.\n"},
      {"regen /prod p", 3, "No entry for this product found in rkqelp.cfg - cannot regenerate.\n"},
      {"addsamp /prod p /rdir x", 8, "The specified product p is not known to the help system.\n"},
      {"addlang /prod p /lang fr /wdir w /yeb", 8, "The specified product p is not known to the help system.\n"},
  };
  // One site serves all rows. That works because every row must leave no database, which is also
  // the starting state the next row needs.
  Site site;
  std::filesystem::create_directories(site.file("empty"));
  // Gives the second row a real language folder that is not fr, so it fails on the language and
  // not because n is empty.
  twoComponents(site, "n/en_us");
  twoComponents(site, "d");
  const std::string database = site.file("rkqelp.cfg");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    const RunResult r = site.run(c.command);
    EXPECT_EQ(r.status, c.status);
    // Only part of the output is required, since a failing command may print other lines as well.
    EXPECT_TRUE(contains(r.output, c.said)) << r.output;
    EXPECT_FALSE(std::filesystem::exists(database));
  }
  // An installed product's database is kept byte for byte by the same failures.
  ASSERT_EQ(site.run("install /wdir d /quiet").status, 0);
  // From here on a database exists. The bytes are compared, not the listing, so a file rewritten
  // with the same entries in another form would be noticed.
  const std::string installed = readFile(database);
  // The rows name q where the first list named p: p is installed now, and regen or addsamp for it
  // would no longer fail for an unknown product.
  for (const char* command : {"install /wdir empty", "install /wdir n /nls /lang fr", "regen /prod q",
                              "addsamp /prod q /rdir x"}) {
    SCOPED_TRACE(command);
    EXPECT_NE(site.run(command).status, 0);
    EXPECT_EQ(readFile(database), installed);
  }
  // The kept file is also read once more by the tool, which must still find the installed product
  // in it.
  EXPECT_TRUE(contains(site.run("list").output, "Product: p (Great Product)"));
}

// /nls on a folder without language subfolders falls back to an ordinary install. The proof is in
// the listing: the directory is d and not d\$LANG, and there is no Language line.
TEST(RkqcfgInstall, NlsWithoutSubdirectoriesIsPlain) {
  Site site;
  twoComponents(site, "d");
  RunResult r = site.run("install /wdir d /nls /quiet");
  EXPECT_EQ(r.status, 0) << r.output;
  // /comp NONE leaves the components out, so the expected text is only the product's own lines.
  std::string list = site.run("list /comp NONE").output;
  EXPECT_EQ(list, "Product: p (Great Product)\n   Writable directory: d\n      No update files for this product\n");
}

// Two separate sites: the first regenerates a plain product from another folder, the second a
// product with two languages of which one is chosen. In both, what the regen does not cover is
// dropped from the entry.
TEST(RkqcfgInstall, RegenUsesPlainWordAndKeepsOnlyTheChosenLanguage) {
  Site site;
  twoComponents(site, "d");
  ASSERT_EQ(site.run("install /wdir d /quiet").status, 0);
  // regen p d2: the components of d2 only (b is pruned).
  site.component("d2/a.zip", "Alpha2", "idxa0001",
                 {{"control/helpcfg.htm", helpsite::configPage(kConfig, "<li>a: x</li>")}});
  // The word without an option is the folder to read. It contains only a.zip, with the new title
  // Alpha2, so the result tells whether the entry was read again or merely kept.
  RunResult r = site.run("regen d2 /prod p");
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_TRUE(contains(r.output, "Regeneration completed in ")) << r.output;
  EXPECT_TRUE(std::filesystem::exists(site.file("d2/p.toc")));
  // The title comes from d2 and b is gone, yet the writable directory and the archive path still
  // say d: regen renews the components and keeps the recorded directory. The navigation file
  // checked above was written to d2.
  EXPECT_EQ(site.run("list /prod p").output,
            "Product: p (Great Product)\n   Writable directory: d\n      No update files for this product\n"
            "   Comp: a (Alpha2)\n        Zip file: d\\a.zip\n        Index: idxa0001\n");

  Site nls;
  twoComponents(nls, "n/en_us");
  twoComponents(nls, "n/fr");
  ASSERT_EQ(nls.run("install /wdir n /nls /quiet").status, 0);
  // The listing before the regen has to show both languages; otherwise the missing en_us
  // afterwards would prove nothing.
  std::string both = nls.run("list /comp NONE").output;
  EXPECT_TRUE(contains(both, "Language: en_us") && contains(both, "Language: fr")) << both;
  // /lang fr does not mean "renew fr and leave the rest": en_us is removed from the product's
  // entry.
  EXPECT_EQ(nls.run("regen /prod p /lang fr /quiet").status, 0);
  std::string after = nls.run("list /comp NONE").output;
  EXPECT_FALSE(contains(after, "Language: en_us")) << after;
  EXPECT_TRUE(contains(after, "Language: fr")) << after;
  // The language filter: only fr and its components, with $LANG paths.
  std::string fr = nls.run("list /prod p /lang fr").output;
  // The directory line keeps the $LANG placeholder even when the listing is limited to one
  // language, and the Language line for fr follows it directly.
  EXPECT_TRUE(contains(fr, "   Writable directory: n\\$LANG\n   Language: fr")) << fr;
}

// First the listings with nothing installed, then those over two hand-made entries: q without
// languages, and p with the language fr and a samples directory.
TEST(RkqcfgInstall, ListFiltersAndErrors) {
  Site site;
  struct Case {
    const char* arguments;
    std::string output;
    int status;
  } empty[] = {
      {"list", "No products were found in the configuration file\n", 0},
      {"list /prod p", "No products were found in the configuration file\n", 8},
      {"list /lang fr /quiet", "No products were found in the configuration file\n", 8},
  };
  // All three rows print the same sentence, but only the unfiltered list ends with 0. Asking for a
  // product or language that is not there is status 8, and /quiet does not silence the sentence.
  for (const Case& c : empty) {
    RunResult r = site.run(c.arguments);
    EXPECT_EQ(r.output, c.output) << c.arguments;
    EXPECT_EQ(r.status, c.status) << c.arguments;
  }
  // /nonls makes q a product without language support. The row that asks for q with /lang depends
  // on it, and so does the "No update files for this product" line, which p does not get.
  ASSERT_EQ(site.run("addprod /prod q /yeb /nonls").status, 0);
  ASSERT_EQ(site.run("addprod /prod p /yeb").status, 0);
  // The language is added without any component, so p and fr still carry the titles made up from
  // their names, "Product p" and "p fr". EntryCommands shows a component replacing them.
  ASSERT_EQ(site.run("addlang /prod p /lang fr /wdir w /rdir r /yeb").status, 0);
  ASSERT_EQ(site.run("addsamp /prod p /rdir samples").status, 0);
  // NONE as a filter value hides that level: /lang NONE leaves out the languages, /comp NONE the
  // components. Of these two listings of p only the one with /lang NONE prints the samples
  // directory.
  Case cases[] = {
      {"list /prod x", "The item you asked to list, x, was not found.\n", 8},
      {"list /prod q /lang fr", "The product you specified, q, is not NLS-enabled. Do not specify the /lang value.\n", 8},
      {"list /prod q /quiet",
       "Product: q (Product q)\n   No writable directory\n      No update files for this product\n", 0},
      {"list /prod p /lang NONE", "Product: p (Product p)\n   No writable directory\n   Samples directory: samples\n", 0},
      {"list /prod p /comp NONE",
       "Product: p (Product p)\n   No writable directory\n   Language: fr \"p fr\"\n      Writable path: w\n"
       "      Readonly path: r\n      No update files for this language\n",
       0},
  };
  for (const Case& c : cases) {
    // Every row only lists, so the rows do not affect each other and can be reordered.
    RunResult r = site.run(c.arguments);
    EXPECT_EQ(r.output, c.output) << c.arguments;
    EXPECT_EQ(r.status, c.status) << c.arguments;
  }
}

// Two commands that need no help database: hash, which gives its result both as text and as exit
// status, and renindex, which changes an index name inside the files and in the folder's name.
TEST(RkqcfgInstall, HashAndRenameIndexes) {
  Site site;
  RunResult main = site.run("hash Main"), lower = site.run("hash main");
  EXPECT_EQ(main.output, lower.output);
  EXPECT_EQ(main.status, lower.status);
  // The printed number is the same as the exit status, so it is already reduced to below 256.
  EXPECT_EQ(main.output,
            "The hash value for such a product or component name would be " + std::to_string(main.status) + ".\n");
  // The hash is the sum of the lower-case letters modulo 256. For main that is 109 + 97 + 105 +
  // 110 = 421, which gives 165; "Main" gives the same because case is folded first.
  EXPECT_EQ(main.status, ('m' + 'a' + 'i' + 'n') % 256);
  // Counting stops at '#': the result is 97 for the a alone, not 230 for all three characters.
  EXPECT_EQ(site.run("hash a#b").status, 'a');
  // With both a plain word and /prod the plain word is used: 120 for x, not 121 for y.
  EXPECT_EQ(site.run("hash x /prod y").status, 'x');
  // Without a plain word the value of /prod is hashed: 110 + 97 + 109 + 101 = 417, which gives
  // 161.
  EXPECT_EQ(site.run("hash /prod Name").status, ('n' + 'a' + 'm' + 'e') % 256);
  EXPECT_EQ(site.run("hash /quiet").output, "");

  // Two words are too few, since renindex needs the old name, the new name and a path. That is
  // status 9, different from the 20 for a path without files.
  EXPECT_EQ(site.run("renindex a b").status, 9);
  std::filesystem::create_directories(site.file("x/empty"));
  RunResult none = site.run("renindex helpix01 helpix02 x/empty");
  EXPECT_EQ(none.status, 20);
  EXPECT_EQ(none.output, "No index files could be found to rename in x/empty.\n");

  // The zero byte is added as a char because a string literal would end at it. The text after it
  // shows that the search goes on past a zero byte, and the lower-case name there is one that must
  // not be changed.
  std::string bytes = std::string("head HELPIX01 mid") + '\0' + "helpix01 tail HELPIX01";
  writeFile(site.file("x/helpix01/data.idx"), bytes);
  // The names are given in lower case, but the files are searched for the upper-case form. The new
  // name is three characters shorter than the old one, which brings the padding into play.
  RunResult r = site.run("renindex helpix01 help2 x/helpix01");
  EXPECT_EQ(r.status, 0) << r.output;
  // The message names the file under its old folder, which no longer exists once the run has
  // ended.
  EXPECT_EQ(r.output, "Updating x/helpix01/data.idx..");
  // The folder carries the index's name, so it is renamed along with the contents.
  EXPECT_FALSE(std::filesystem::exists(site.file("x/helpix01")));
  // HELP2 takes 5 of the 8 bytes of HELPIX01 and three zero bytes fill the rest, so the file keeps
  // its length and everything after the name stays at its offset.
  std::string expected = std::string("head HELP2") + std::string(3, '\0') + " mid" + '\0' +
                         "helpix01 tail HELP2" + std::string(3, '\0');
  EXPECT_EQ(readFile(site.file("x/help2/data.idx")), expected);
}

// Removes one of two products with /i and then the last one without it, to set what /i spares
// against what a normal removal deletes.
TEST(RkqcfgInstall, RemoveProducts) {
  Site site;
  twoComponents(site, "d");
  ASSERT_EQ(site.run("install /wdir d /quiet").status, 0);
  // The configuration page lists no components, yet the one archive in the folder is installed as
  // component c, as the removal messages below show. Its index has another prefix than those of p.
  site.component("e/c.zip", "Gamma", "idxc0001",
                 {{"control/helpcfg.htm", helpsite::configPage("q: Other Product", "")}});
  ASSERT_EQ(site.run("install /wdir e /quiet").status, 0);

  RunResult unknown = site.run("remove x");
  // Removing a product that is not there is reported but is no error for this command, while regen
  // and addsamp end with a failure for an unknown product.
  EXPECT_EQ(unknown.status, 0);
  EXPECT_EQ(unknown.output, "The specified product x is not known to the help system.\n");

  site.clearLog();
  // /i keeps the index folder on disk. The index is still unregistered and unmapped, which the log
  // shows, and the generated navigation files still go.
  RunResult keep = site.run("remove /prod q /i");
  EXPECT_EQ(keep.status, 0);
  // p remains in the database, so the closing message speaks of the product alone. When the last
  // product goes, a different message follows, and that one has no line end.
  EXPECT_EQ(keep.output,
            "Removing component c\nRemoving generated files\n"
            "The product q was removed from the configuration file.\n");
  EXPECT_EQ(site.log(), "qjbixdel idxc0001\nqjbdomap -d idxc0001\n");
  EXPECT_TRUE(std::filesystem::exists(site.file("e/idxc0001/words.idx")));
  EXPECT_FALSE(std::filesystem::exists(site.file("e/c.toc")));

  RunResult last = site.run("remove p");
  EXPECT_EQ(last.status, 0);
  EXPECT_EQ(last.output,
            "Removing component b\nRemoving component a\nRemoving generated files\n"
            "This was the only product in the configuration, so rkqelp.cfg has been removed.");
  // With no entry left the database file itself is deleted instead of being kept empty.
  EXPECT_FALSE(std::filesystem::exists(site.file("rkqelp.cfg")));
  // Without /i the unpacked index goes too, and so does the search form that the install wrote.
  // The archive the product came from stays, so it could be installed again.
  EXPECT_FALSE(std::filesystem::exists(site.file("d/idxa0001")));
  EXPECT_FALSE(std::filesystem::exists(site.file("d/hgssrch.htm")));
  EXPECT_TRUE(std::filesystem::exists(site.file("d/a.zip")));
}

// The commands that edit single entries: product, language, component and samples. An entry can be
// removed only from the inside out: a product not while it has a language, a language not while it
// has a component.
TEST(RkqcfgInstall, EntryCommands) {
  Site site;
  struct Step {
    const char* arguments;
    std::string output;
    // The rows form one sequence, each working on the database the rows before it left, so they
    // cannot be reordered or dropped singly. Adding an entry that exists, or removing a language
    // that does not, is reported with status 0; an unknown product or an entry still in use is
    // status 8.
    int status;
  } steps[] = {
      {"addprod /prod p /yeb", "A product entry was added to the help system for product p.\n", 0},
      {"list", "Product: p (Product p)\n   No writable directory\n", 0},
      {"addprod /prod p /yeb", "An entry already exists for this product in rkqelp.cfg - cannot overinstall.\n", 0},
      {"remprod /prod p /yeb",
       "This was the only product in the configuration, so rkqelp.cfg has been removed.", 0},
      {"addprod /prod p /nonls /yeb", "A product entry was added to the help system for product p.\n", 0},
      {"list", "Product: p (Product p)\n   No writable directory\n      No update files for this product\n", 0},
      {"remprod /prod p /yeb",
       "This was the only product in the configuration, so rkqelp.cfg has been removed.", 0},
      {"addprod /prod p /yeb", "A product entry was added to the help system for product p.\n", 0},
      {"addlang /prod p /lang fr /wdir w /yeb", "A language entry fr was added for product p.\n", 0},
      {"addlang /prod p /lang fr /wdir w /yeb", "A language entry fr already exists for product p in rkqelp.cfg.", 0},
      {"addlang /prod x /lang fr /wdir w /yeb", "The specified product x is not known to the help system.\n", 8},
      {"remprod /prod p /yeb", "The product p cannot be removed because language fr is associated with it.\n", 8},
      {"remlang /prod p /lang de /yeb", "The specified language de has not been added for this product.\n", 0},
  };
  for (const Step& s : steps) {
    RunResult r = site.run(s.arguments);
    EXPECT_EQ(r.output, s.output) << s.arguments;
    EXPECT_EQ(r.status, s.status) << s.arguments;
  }
  // addlang only records the writable path. The folder is first made when a component is added.
  EXPECT_FALSE(std::filesystem::exists(site.file("w")));

  // addcomp of the first component makes the directory and sets both titles.
  site.component("src/a.zip", "Alpha", "idxa0001",
                 {{"control/helpcfg.htm", helpsite::configPage(kConfig, "<li>a: x</li>")},
                  {"updates/updates.htm",
                   "<html><head><title>u</title></head><body><ul><li><a href=\"new.htm\">new</a> 00/01/15</li></ul></body></html>"},
                  {"updates/new.htm", "new page"}});
  // The archive is placed in the language's folder below the read-only path ro, while nothing is
  // put under w. The component can therefore be found only through /rdir.
  std::filesystem::create_directories(site.file("ro/fr"));
  std::filesystem::copy_file(site.file("src/a.zip"), site.file("ro/fr/a.zip"));
  // The existing fr entry has no read-only path, and adding fr a second time would leave it
  // unchanged. It has to be removed and added anew to get /rdir.
  ASSERT_EQ(site.run("remlang /prod p /lang fr /yeb").status, 0);
  ASSERT_EQ(site.run("addlang /prod p /lang fr /wdir w /rdir ro /yeb").status, 0);
  // The component is named without ".zip" and without a folder; the product and language entries
  // supply where to look.
  RunResult add = site.run("addcomp /prod p /lang fr /comp a /yeb");
  EXPECT_EQ(add.status, 0) << add.output;
  EXPECT_TRUE(contains(add.output, "The component a was added to the fr language entry for p.\n")) << add.output;
  // The generated files go to the writable side, w/fr, although the archive was read from ro/fr.
  EXPECT_TRUE(std::filesystem::is_directory(site.file("w/fr")));
  EXPECT_TRUE(std::filesystem::exists(site.file("w/fr/p.toc")));
  std::string list = site.run("list").output;
  // Until now the entry was titled "Product p". The title from the component's configuration page
  // replaces it for the product and for the language alike.
  EXPECT_TRUE(contains(list, "Product: p (Great Product)\n")) << list;
  EXPECT_TRUE(contains(list, "   Language: fr \"Great Product\"\n")) << list;
  EXPECT_TRUE(contains(list, "   Comp: a (Alpha)\n")) << list;

  // Taken after the first addcomp, so that the repeated one can be shown to leave every byte of
  // the database alone.
  std::string before = readFile(site.file("rkqelp.cfg"));
  RunResult twice = site.run("addcomp /prod p /lang fr /comp a /yeb");
  EXPECT_EQ(twice.status, 0);
  EXPECT_EQ(twice.output, "A component entry a already exists for language fr in product p.\n");
  EXPECT_EQ(readFile(site.file("rkqelp.cfg")), before);

  // The component added above blocks the removal of its language, as the language blocked the
  // removal of the product in the steps.
  RunResult busy = site.run("remlang /prod p /lang fr /yeb");
  EXPECT_EQ(busy.status, 8);
  EXPECT_EQ(busy.output, "The language fr cannot be removed because component a is associated with it.\n");

  // This was the only component of fr, so the product's navigation file p.toc goes together with
  // the component's own a.toc.
  RunResult rem = site.run("remcomp /prod p /lang fr /comp a /yeb");
  EXPECT_EQ(rem.status, 0);
  EXPECT_EQ(rem.output, "The component a was removed from the fr language entry for p.\n");
  EXPECT_FALSE(std::filesystem::exists(site.file("w/fr/a.toc")));
  EXPECT_FALSE(std::filesystem::exists(site.file("w/fr/p.toc")));
  // A second removal finds nothing and says so, which also shows that the first one was recorded
  // in the database.
  EXPECT_EQ(site.run("remcomp /prod p /lang fr /comp a /yeb").output,
            "The component a was not found in language fr, product p.\n");

  // There is one samples directory per product: the second call replaces s0 with s1, as the
  // listing shows. That listing also still has the title Great Product, although the component
  // that brought it is gone.
  for (int i = 0; i < 2; ++i) EXPECT_EQ(site.run("addsamp /prod p /rdir s" + std::to_string(i)).status, 0);
  std::string samples = site.run("list /lang NONE").output;
  EXPECT_EQ(samples, "Product: p (Great Product)\n   No writable directory\n   Samples directory: s1\n");
  // The product is missing here. /quiet silences the message but leaves the status at 8, so a
  // script can still tell that the command failed.
  EXPECT_EQ(site.run("addsamp /quiet").status, 8);
  EXPECT_EQ(site.run("addsamp /quiet").output, "");
}

TEST(RkqcfgInstall, RemoveComponentCleansTheLanguageFolder) {
  // An installed language records the update files it copied into its
  // folder. remcomp deletes them with the navigation files there, rebuilds
  // what the other components bring, and after the last one rebuilds nothing.
  // Install keeps the folder on the product entry; files of the same names
  // in the current folder are never touched.
  Site site;
  // Two update pages in a fixed order, new.htm before fix.htm; the "Update files" line of the
  // listing names them in that order.
  const std::string updates =
      "<html><head><title>u</title></head><body><ul>"
      "<li><a href=\"new.htm\">new</a> 00/01/15</li><li><a href=\"fix.htm\">fix</a> 00/01/16</li>"
      "</ul></body></html>";
  site.component("n/en_us/a.zip", "Alpha", "idxa0001",
                 {{"control/helpcfg.htm", helpsite::configPage(kConfig, "<li>a: x</li>")},
                  {"updates/updates.htm", updates},
                  {"updates/new.htm", "new page"},
                  {"updates/fix.htm", "fixed page"}});
  site.component("n/en_us/b.zip", "Beta", "idxa0002");
  // An ordinary file among the generated ones. It is in no component's update list, so no removal
  // may take it.
  writeFile(site.file("n/en_us/keep.htm"), "not an update file");
  RunResult r = site.run("install /wdir n /nls /quiet");
  ASSERT_EQ(r.status, 0) << r.output;
  std::string list = site.run("list").output;
  // The line ends in a blank after the last name, and the expected text includes it.
  EXPECT_TRUE(contains(list, "      Update files: new.htm fix.htm ")) << list;
  for (const char* name : {"new.htm", "fix.htm", "a.toc", "b.toc", "p.toc"})
    EXPECT_TRUE(std::filesystem::exists(site.file(std::string("n/en_us/") + name))) << name;
  // Files with the same names in the folder the tool runs in. A removal that used a bare file name
  // without the language's folder would delete or overwrite these.
  for (const char* name : {"new.htm", "a.toc", "b.toc", "p.toc"})
    writeFile(site.file(name), "current folder");

  // b goes first while a stays, which is the case where files have to be made again. b.toc alone
  // must be missing afterwards.
  RunResult rem = site.run("remcomp /prod p /lang en_us /comp b /yeb");
  EXPECT_EQ(rem.status, 0) << rem.output;
  EXPECT_TRUE(contains(rem.output, "The component b was removed from the en_us language entry for p.\n")) << rem.output;
  EXPECT_FALSE(std::filesystem::exists(site.file("n/en_us/b.toc")));
  // a's navigation and update files are made again in the language's folder.
  for (const char* name : {"new.htm", "fix.htm", "a.toc", "p.toc"})
    EXPECT_TRUE(std::filesystem::exists(site.file(std::string("n/en_us/") + name))) << name;

  // Now the last component goes. The complete output is compared, so any message from a rebuild
  // would be noticed, where the removal of b allowed further lines.
  rem = site.run("remcomp /prod p /lang en_us /comp a /yeb");
  EXPECT_EQ(rem.status, 0) << rem.output;
  EXPECT_EQ(rem.output, "The component a was removed from the en_us language entry for p.\n");
  for (const char* name : {"new.htm", "fix.htm", "a.toc", "p.toc"})
    EXPECT_FALSE(std::filesystem::exists(site.file(std::string("n/en_us/") + name))) << name;
  EXPECT_EQ(readFile(site.file("n/en_us/keep.htm")), "not an update file");
  // Removing a component takes its entry and its generated files, never the archive they came
  // from.
  EXPECT_TRUE(std::filesystem::exists(site.file("n/en_us/a.zip")));
  for (const char* name : {"new.htm", "a.toc", "b.toc", "p.toc"})
    EXPECT_EQ(readFile(site.file(name)), "current folder") << name;
}

namespace {

// Archives whose member names zip itself would not store (".." segments).
void pythonArchive(const std::string& zipPath, const std::map<std::string, std::string>& members) {
  // Holds the members' contents and the script, apart from the site, so that the site's folders
  // contain nothing but the finished archive.
  TempDir scratch;
  std::string script = "import sys, zipfile\nwith zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_STORED) as z:\n";
  // The contents are stored as m0, m1 and so on. The member name itself may hold ".." or a slash
  // and could not be used as a plain file name.
  int n = 0;
  // A std::map is walked in key order, so the members are written sorted by name and not in the
  // order the caller gave them. Each name goes into a single-quoted Python string, so it must hold
  // no quote, backslash or line end.
  for (const auto& [name, bytes] : members) {
    std::string file = scratch.file("m" + std::to_string(n++));
    writeFile(file, bytes);
    // ZipInfo keeps the name as given (z.write would normalise it).
    script += "    z.writestr(zipfile.ZipInfo('" + name + "'), open('" + file + "', 'rb').read())\n";
  }
  writeFile(scratch.file("make.py"), script);
  // Python opens the archive for writing but does not create missing folders on the way to it.
  std::filesystem::create_directories(std::filesystem::path(zipPath).parent_path());
  // The ASSERT form returns from this helper only, and it needs a function returning void. The
  // calling test continues after a failure here, though the failure is recorded.
  ASSERT_EQ(std::system(("python3 " + scratch.file("make.py") + " '" + zipPath + "'").c_str()), 0);
}

// The index name is put into the page exactly as given, so a test can supply names with a blank, a
// semicolon or an apostrophe. The value stands in double quotes, so it must not contain one
// itself.
std::string navWithIndex(const std::string& heading, const std::string& indexContent) {
  return "<html><head><title>n</title><meta name=IndexName content=\"" + indexContent +
         "\"></head><body><h1>" + heading + "</h1><ul><li><a href=x.htm>X</a></li></ul></body></html>";
}

}  // namespace

// An index is used only when its name starts with the product's prefix, here idxa from the first
// component. A wrong prefix costs the component its index; a wrong length brings only a warning.
TEST(RkqcfgIndexes, PrefixAndUnusableNames) {
  Site site;
  // The page order makes a the first component, and its idxa0001 sets the prefix against which b
  // and c are judged.
  site.component("d/a.zip", "Alpha", "idxa0001",
                 {{"control/helpcfg.htm", helpsite::configPage(kConfig, "<li>a: x</li><li>b: y</li><li>c: z</li>")}});
  site.component("d/b.zip", "Beta", "zzzz0002");
  // The right prefix but only 7 characters, so this is the name that brings the length warning.
  site.component("d/c.zip", "Gamma", "idxa003");
  RunResult r = site.run("install /wdir d");
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_TRUE(contains(r.output, "Index zzzz0002 in component b does not have valid prefix idxa\n")) << r.output;
  EXPECT_TRUE(contains(r.output, "Warning - Search index idxa003 is not 8 characters long\n")) << r.output;
  std::string list = site.run("list").output;
  // b is installed in spite of its index: it has its title and archive, and only the index line
  // says there is none.
  EXPECT_TRUE(contains(list, "   Comp: b (Beta)\n        Zip file: d\\b.zip\n        No index for this component\n")) << list;
  // The name is searched in upper case because that is how the logged commands carry it.
  EXPECT_FALSE(contains(site.log(), "ZZZZ0002"));
  EXPECT_FALSE(std::filesystem::exists(site.file("d/zzzz0002")));

  // Names that would split a command line or leave their folder lose their index.
  Site quote;
  // The only component, so the prefix would be taken from its own name. It is refused all the same
  // because of the apostrophe, and the message therefore shows a name that does begin with the
  // prefix it is said to lack.
  quote.archive("d/q.zip", {{"control/nav.htm", navWithIndex("Q", "qu'te001")},
                            {"control/helpcfg.htm", helpsite::configPage(kConfig, "")}});
  r = quote.run("install /wdir d");
  EXPECT_TRUE(contains(r.output, "Index qu'te001 in component q does not have valid prefix qu't\n")) << r.output;
  // An empty log means that no index command was run at all, not even one with a changed name.
  EXPECT_EQ(quote.log(), "");
}

// A semicolon in an index name is allowed, so the name has to reach the index command as one
// argument. Read as shell text, "ab;touch z" would be two commands, the second creating a file
// named z.
TEST(RkqcfgIndexes, ShellWordsStayArguments) {
  Site site;
  // Of the content "ab;touch z" the name used is ab;touch, which has exactly 8 characters. The
  // folder in the archive is named to match.
  site.archive("d/s.zip", {{"control/nav.htm", navWithIndex("S", "ab;touch z")},
                           {"control/helpcfg.htm", helpsite::configPage(kConfig, "")},
                           {"ab;touch/data.idx", "x"}});
  RunResult r = site.run("install /wdir d");
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_TRUE(contains(site.log(), " -i d/ab;touch -w d/work -n AB;TOUCH\n")) << site.log();
  // The file is looked for in the folder the tool runs in and in the writable directory, the two
  // places where a command that had been split off could have left it.
  EXPECT_FALSE(std::filesystem::exists(site.file("z")));
  EXPECT_FALSE(std::filesystem::exists(site.file("d/z")));
}

// Two ways for a member to leave the writable directory: through an index member with ".." in its
// path, and through an update page whose link climbs. Each sits beside an ordinary member that
// must still be installed.
TEST(RkqcfgIndexes, ArchiveMembersStayInsideTheWritableDirectory) {
  Site site;
  // From d, the member idxa0001/../../x leads to x in the site's folder, and the link ../evil.htm
  // leads to evil.htm there. Those are the places checked after the install.
  pythonArchive(site.file("d/a.zip"),
                {{"control/nav.htm", navWithIndex("A", "idxa0001")},
                 {"control/helpcfg.htm", helpsite::configPage(kConfig, "")},
                 {"idxa0001/good.idx", "good"},
                 {"idxa0001/../../x", "escaped"},
                 {"updates/updates.htm",
                  "<html><head><title>u</title></head><body><ul><li><a href=\"../evil.htm\">e</a> 00/01/01</li>"
                  "<li><a href=\"fine.htm\">f</a> 00/01/01</li></ul></body></html>"},
                 {"updates/../evil.htm", "evil"},
                 {"updates/fine.htm", "fine"}});
  RunResult r = site.run("install /wdir d");
  EXPECT_EQ(r.status, 0) << r.output;
  // One mark is printed per index member: a dot for one that was written and an exclamation mark
  // for one that was refused. Both orders are accepted, so the check does not depend on the order
  // of the members.
  EXPECT_TRUE(contains(r.output, "Extracting index idxa0001 to writable directory\n!.\n") ||
              contains(r.output, "Extracting index idxa0001 to writable directory\n.!\n"))
      << r.output;
  EXPECT_EQ(readFile(site.file("d/idxa0001/good.idx")), "good");
  EXPECT_FALSE(std::filesystem::exists(site.file("x")));
  EXPECT_FALSE(std::filesystem::exists(site.file("evil.htm")));
  EXPECT_EQ(readFile(site.file("d/fine.htm")), "fine");
  // The refused page is missing from the record too. A later removal deletes the recorded files,
  // so a name that was never written must not be listed.
  EXPECT_TRUE(contains(site.run("list").output, "      Update files: fine.htm \n"));
}

// An index left over from earlier use has the product's prefix but belongs to no current
// component. By default it is unregistered and its folder deleted; /i keeps the folder, and
// /multiple leaves both the registration and the folder alone.
TEST(RkqcfgIndexes, StaleIndexes) {
  struct Case {
    const char* options;
    // Whether the leftover index is taken out of the map and the registration.
    bool unmapped;
    // Whether its folder is still on disk after the install.
    bool directoryKept;
  } cases[] = {{"", true, false}, {"/i", true, true}, {"/multiple", false, true}};
  for (const Case& c : cases) {
    Site site;
    site.component("d/a.zip", "Alpha", "idxa0001",
                   {{"control/helpcfg.htm", helpsite::configPage(kConfig, "")}});
    // The folder name has the prefix idxa but matches no archive in d, which is what makes it a
    // leftover.
    writeFile(site.file("d/idxa0009/old.idx"), "old");
    // Two registered indexes, name and folder separated by a tab. Only the first has the product's
    // prefix; OTHER001 stands for an index of someone else that no option may touch.
    writeFile(site.file("qjbtools.idx"), "IDXA0009\td/idxa0009\nOTHER001\tx\n");
    // QJBINSTSRV switches on server mode, in which the run asks for the registered indexes.
    RunResult r = site.run(std::string("install /wdir d /quiet ") + c.options, "QJBINSTSRV=" + site.base());
    EXPECT_EQ(r.status, 0) << r.output;
    std::string log = site.log();
    // Both sides are booleans, so one line checks presence and absence. The two commands must
    // follow each other directly, the map entry before the index.
    EXPECT_EQ(contains(log, "qjbdomap -d IDXA0009\nqjbixdel IDXA0009\n"), c.unmapped) << c.options << log;
    EXPECT_FALSE(contains(log, "OTHER001")) << c.options;
    EXPECT_EQ(std::filesystem::exists(site.file("d/idxa0009/old.idx")), c.directoryKept) << c.options;
    // No copy under a .save name may remain, whichever option was used.
    EXPECT_FALSE(std::filesystem::exists(site.file("d/idxa0009.save"))) << c.options;
  }
}

// Joins the two programs: the database and navigation files written by the install are read by the
// navigation program, and links found in its pages are requested in turn.
TEST(RkqcfgInstall, InstalledProductBrowsesThroughTheNavigationProgram) {
  // The navigation CGI under lighttpd, run in the site's folder, where
  // zvqelp.cfg links to the help database the tool wrote.
  const std::string cgi = std::string(OUTPUT_DIR) + "/zvqwebx";
  Site site;
  // a is merged into the product file after b: its navigation places its
  // entries after b's page (an ordered list with "_After "), and names its
  // documents with its component, the way the product file lists documents.
  site.component("d/a.zip", "Alpha", "idxa0001",
                 {{"control/helpcfg.htm", helpsite::configPage(kConfig, "<li>b: the b part</li><li>a: the a part</li>")},
                  {"control/nav.htm",
                   "<html><head><title>nav</title><meta name=\"IndexName\" content=\"idxa0001\"></head>"
                   "<body><h1>Alpha</h1>\n<ol><li><a href=\"Beta.htm\">_After Beta start</a>"
                   "<ul><li><a href=\"a/Alpha.htm\">Alpha start</a></li></ul></li></ol>\n</body></html>\n"},
                  {"Alpha.htm", "<html><head><title>A</title></head><body><h1>Alpha page</h1></body></html>"}});
  // b comes first: its archive holds the view templates.
  site.component("d/b.zip", "Beta", "idxa0002",
                 {{"Beta.htm", "<html><head><title>B</title></head><body><h1>Beta page</h1></body></html>"},
                  {"control/prodview.htm", "<html><body>\n<!--nav-->\n</body></html>\n"},
                  {"control/compview.htm", "<html><body>\n<!--nav-->\n</body></html>\n"}});
  RunResult r = site.run("install /wdir d");
  ASSERT_EQ(r.status, 0) << r.output;
  // The merge has to take place and a's entries have to find their place after b's page, otherwise
  // the view requested later would lack them.
  EXPECT_TRUE(contains(r.output, "Merging ")) << r.output;
  EXPECT_FALSE(contains(r.output, "Failed to find attachment site")) << r.output;
  std::filesystem::create_symlink(site.file("rkqelp.cfg"), site.file("zvqelp.cfg"));
  // The same program under two names. The addresses that the install registers use rkqwebx.exe,
  // and the component view below is requested through zvqwebx.exe.
  for (const char* name : {"zvqwebx.exe", "rkqwebx.exe"})
    std::filesystem::create_symlink(cgi, site.file(name));
  websrv::Lighttpd server(site.base(), site.base());
  // The skip comes after the install checks, so those still count on a machine without the web
  // server; only the requests are left out.
  if (!server.running()) GTEST_SKIP() << "lighttpd is not installed (help/apt-packages-test.txt)";

  // The expected link is relative: from .../p/Expand/0/ the two steps up lead to .../p/, so
  // ../../Extract/0/Beta.htm is the address requested next.
  std::string view = server.get("/cgi-bin/rkqwebx.exe/en_us/p/Expand/0/0");
  EXPECT_TRUE(contains(view, "href=\"../../Extract/0/Beta.htm\">Beta start</a>")) << view << server.log();
  // The view's link, taken relative to the view's address, serves the page
  // with its "Where Am I?" button.
  std::string page = server.get("/cgi-bin/rkqwebx.exe/en_us/p/Extract/0/Beta.htm");
  // Beta.htm is requested without a component and still found, because b is the first component.
  EXPECT_TRUE(contains(page, "<h1>Beta page</h1>")) << page;
  EXPECT_TRUE(contains(page, "<body><a target=\"_top\" href=\"../../../Synch/1/b/Beta.htm\">")) << page;
  // The second component's entries follow in the same view; their links name
  // the component, so its archive serves them, and the page finds its entry.
  EXPECT_TRUE(contains(view, "href=\"../../Extract/0/a/Alpha.htm\">Alpha start</a>")) << view;
  // Holds only if Beta start is present, since a failed find gives the largest position. The check
  // above already made sure that Alpha start is there.
  EXPECT_LT(view.find(">Beta start</a>"), view.find(">Alpha start</a>")) << view;
  std::string second = server.get("/cgi-bin/rkqwebx.exe/en_us/p/Extract/0/a/Alpha.htm");
  EXPECT_TRUE(contains(second, "<h1>Alpha page</h1>")) << second;
  EXPECT_TRUE(contains(second, "<body><a target=\"_top\" href=\"../../../Synch/")) << second;
  EXPECT_TRUE(contains(second, "/a/Alpha.htm\"><img src=\"../main/images/ngsynch.gif\"")) << second;
  // Without the component the link would look in the first component's archive.
  std::string unnamed = server.get("/cgi-bin/rkqwebx.exe/en_us/p/Extract/0/Alpha.htm");
  // Alpha.htm exists only in a.zip. The request fails because it names no component, which is why
  // the links of a must carry "a/" in front of the file name.
  EXPECT_TRUE(contains(unnamed, "The requested file was not found in the database.")) << unnamed;
  // The component view: one row per component, each a closed component.
  std::string components = server.get("/cgi-bin/zvqwebx.exe/en_us/p/ExpComp/0/0");
  EXPECT_TRUE(contains(components, "<a name=\"c5\"></a>Beta</td></tr>")) << components;
  EXPECT_TRUE(contains(components, "<a href=\"../9/0#c9\">")) << components;
  EXPECT_TRUE(contains(components, "<font size=2>Alpha</td></tr>")) << components;
}

namespace {

// Most tests compare this with the complete output, so it has to match to the byte, line end
// included. The name is repeated unchanged, even when it holds a control character.
std::string refusal(const std::string& name) {
  return "The name " + name +
         " cannot name a help file or folder: it holds a path separator, \"..\", a drive letter or a control "
         "character.\n";
}

}  // namespace

// The names cover both kinds of slash, a drive letter and ".." alone. The name comes from inside
// the archive and not from the command line, so it is known only once the page has been read.
TEST(RkqcfgNames, AProductNameFromTheArchiveNeverLeavesTheHelpFolders) {
  // The configuration page's heading names the product, and the product's
  // navigation file is named after it. A name that would climb out of the
  // help folders is refused before anything is written under it.
  for (const char* name : {"../../otherprod/manual", "..\\..\\otherprod\\manual", "C:manual", ".."}) {
    SCOPED_TRACE(name);
    Site site;
    // A neighbour's file that the climbing names are aimed at, with the .toc ending that
    // navigation files get. Its bytes must be the same after the run.
    writeFile(site.outside("around/otherprod/manual.toc"), "the other product's navigation");
    site.component("d/a.zip", "Alpha", "idxa0001",
                   {{"control/helpcfg.htm", helpsite::configPage(std::string(name) + ": Evil Product", "")}});
    RunResult r = site.run("install /wdir d");
    EXPECT_EQ(r.status, 8) << r.output;
    // Only required to be among the output, because the name is refused in the middle of an
    // install that may have printed other lines.
    EXPECT_TRUE(contains(r.output, refusal(name))) << r.output;
    EXPECT_EQ(readFile(site.outside("around/otherprod/manual.toc")), "the other product's navigation");
    // Nothing had started when the name was refused: no index was unpacked, no index command was
    // logged and no product was recorded.
    EXPECT_FALSE(std::filesystem::exists(site.file("d/idxa0001")));
    EXPECT_EQ(site.log(), "");
    EXPECT_EQ(site.run("list").output, "No products were found in the configuration file\n");
  }
}

// Every command that takes a product, language, component or index name checks it first. The
// unknown product in "remove" shows the order: an unknown name normally ends with 0, a name that
// is a path ends with 8 before any lookup.
TEST(RkqcfgNames, EveryCommandRefusesANameThatIsAPath) {
  Site site;
  // p, fr and the archives in d exist, so the commands that use them cannot fail for want of those
  // and the bad name is what is reported.
  ASSERT_EQ(site.run("addprod /prod p /yeb").status, 0);
  ASSERT_EQ(site.run("addlang /prod p /lang fr /wdir w /yeb").status, 0);
  twoComponents(site, "d");
  const std::string database = readFile(site.file("rkqelp.cfg"));
  // The arguments pass through a shell, so the row with a control character has printf produce it
  // there. The name beside it holds the same byte: "\001" ends after three octal digits, and b is
  // the next character.
  struct Case {
    const char* arguments;
    const char* name;
  } cases[] = {
      {"install /wdir d /prod ../../otherprod/manual", "../../otherprod/manual"},
      {"install /wdir d /prod 'a\\b'", "a\\b"},
      {"install /wdir d /prod \"$(printf 'a\\001b')\"", "a\001b"},
      {"regen /prod ../p", "../p"},
      {"remove ../../otherprod/manual", "../../otherprod/manual"},
      {"remove /prod D:x", "D:x"},
      {"addprod /prod ../q /yeb", "../q"},
      {"addlang /prod p /lang ../../fr /wdir w /yeb", "../../fr"},
      {"addcomp /prod p /lang fr /comp ../../d/a /yeb", "../../d/a"},
      {"remcomp /prod p /lang fr /comp x/y /yeb", "x/y"},
      {"remlang /prod p /lang .. /yeb", ".."},
      {"remprod /prod p/.. /yeb", "p/.."},
      {"addsamp /prod ../p /rdir s", "../p"},
      {"renindex idxa0001 ../../x d/idxa0001", "../../x"},
  };
  for (const Case& c : cases) {
    RunResult r = site.run(c.arguments);
    EXPECT_EQ(r.status, 8) << c.arguments;
    // The complete output is compared: the refusal is the only thing the command prints.
    EXPECT_EQ(r.output, refusal(c.name)) << c.arguments;
    EXPECT_EQ(readFile(site.file("rkqelp.cfg")), database) << c.arguments;
  }
}

TEST(RkqcfgNames, ANameThatNoFileCanCarryIsRefused) {
  // Too long for a file name with its suffix, the folder itself, blanks alone
  // or a trailing blank: refused before anything is recorded.
  Site site;
  // Nothing has been installed yet, so this is what readFile gives for a database that is not
  // there. Each refused command must leave it that way.
  const std::string database = readFile(site.file("rkqelp.cfg"));
  // One byte over the limit. Together with the accepted name of 250 bytes at the end it fixes the
  // boundary from both sides.
  const std::string tooLong(251, 'p');
  const std::string message = " cannot name a help file or folder: it is \".\", blank, ends in a blank or is "
                              "longer than 250 bytes.\n";
  // The fields are std::string because some rows are put together at run time; a pointer into such
  // a temporary text would not outlive its row.
  struct Case {
    std::string arguments;
    std::string name;
  } cases[] = {
      {"addprod /prod " + tooLong + " /yeb", tooLong},
      {"addprod /prod . /yeb", "."},
      {"addprod /prod ' ' /yeb", " "},
      {"addprod /prod 'p ' /yeb", "p "},
      {"addlang /prod p /lang 'fr ' /wdir w /yeb", "fr "},
      {"addcomp /prod p /lang fr /comp " + tooLong + " /yeb", tooLong},
  };
  // No product p exists here, yet the language and component rows report the name and not the
  // unknown product, so the name is checked before the product is looked up.
  for (const Case& c : cases) {
    RunResult r = site.run(c.arguments);
    EXPECT_EQ(r.status, 8) << c.arguments;
    EXPECT_EQ(r.output, "The name " + c.name + message) << c.arguments;
    EXPECT_EQ(readFile(site.file("rkqelp.cfg")), database) << c.arguments;
  }
  // The longest name that fits is taken.
  const std::string longest(250, 'p');
  // Runs after all refusals, since it is the one command here that does create a database.
  EXPECT_EQ(site.run("addprod /prod " + longest + " /yeb").status, 0);
}

TEST(RkqcfgIndexes, AMemberNameWithALineEndIsRefused) {
  // A line end in a member name would split the list of installed files.
  Site site;
  // Two members of the same index folder, one with a line end in its name. The ordinary one shows
  // that the refusal covers a single member and not the whole index.
  site.component("d/a.zip", "Alpha", "gdix0001",
                 {{"control/helpcfg.htm", helpsite::configPage(kConfig, "<li>a: x</li>")},
                  {"gdix0001/two\nlines.htm", "split"},
                  {"gdix0001/one.htm", "kept"}});
  RunResult r = site.run("install /wdir d");
  // The install goes on past the refused member and writes the one beside it.
  EXPECT_EQ(readFile(site.file("d/gdix0001/one.htm")), "kept") << r.output;
  EXPECT_FALSE(std::filesystem::exists(site.file("d/gdix0001/two\nlines.htm"))) << r.output;
}

TEST(RkqcfgIndexes, AMemberNameWithABlankIsOneName) {
  // "gdix0001/z ref.zip" is one member of the index folder; read as two words
  // it would name the archive's top-level "ref.zip", written over the
  // installed archive of another component.
  Site site;
  // The component whose archive is at risk. It has no index name, so only a brings an index into
  // this install.
  site.component("d/ref.zip", "Reference", "");
  // The bytes before the install, to be compared with the archive afterwards.
  const std::string installed = readFile(site.file("d/ref.zip"));
  // The archive holds both readings of the name: the real index member "z ref.zip" and a top-level
  // ref.zip with other content. Which one was written, and where, can be told from the bytes.
  site.component("d/a.zip", "Alpha", "gdix0001",
                 {{"control/helpcfg.htm", helpsite::configPage(kConfig, "<li>a: x</li><li>ref: y</li>")},
                  {"gdix0001/z ref.zip", "part of the index"},
                  {"ref.zip", "not the reference archive"}});
  RunResult r = site.run("install /wdir d");
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(readFile(site.file("d/ref.zip")), installed);
  EXPECT_EQ(readFile(site.file("d/gdix0001/z ref.zip")), "part of the index");
  EXPECT_EQ(readFile(site.file("d/gdix0001/words.idx")), "index of gdix0001");
  // ref must still be listed with its title, which would be lost if its archive had been
  // overwritten before it was read.
  EXPECT_TRUE(contains(site.run("list").output, "   Comp: ref (Reference)\n")) << site.run("list").output;
}

// A component archive that is a pipe, a device, a folder, a huge file or one
// that cannot be read is no archive: the install goes on without it at once
// (a pipe is never waited on) and installs the other component.
TEST(RkqcfgInstall, AnArchiveThatIsNoRegularFileIsPassedOver) {
  namespace fs = std::filesystem;
  // A fresh site for each kind, so that an entry or file from one round cannot influence the next.
  for (const hostile::Kind kind : hostile::kAllKinds) {
    SCOPED_TRACE(hostile::nameOf(kind));
    Site site;
    twoComponents(site, "d");
    const fs::path archive = site.file("d/b.zip");
    // The regular b.zip has to go first, because create_symlink fails when the name is taken.
    fs::remove(archive);
    // The file is made in a folder of its own and only linked into d, so d holds nothing but a.zip
    // and the link named b.zip.
    fs::create_directories(site.file("hostile"));
    const std::string made = hostile::make(kind, site.file("hostile"), "b.zip");
    // An empty path means that this kind cannot be made here. The round is skipped with a printed
    // note, so the gap shows in the test's output.
    if (made.empty()) {
      std::printf("skipped: %s as an archive: no unreadable file can be made here\n", hostile::nameOf(kind));
      continue;
    }
    fs::create_symlink(made, archive);
    // The time limit (timeout runs rkqcfg) keeps a run that waits from
    // hanging the test: it would end with status 124.
    RunResult r = site.run("install /wdir d /quiet", "timeout 30");
    // Redundant with the next check for the verdict, but it tells a run that hung apart from one
    // that failed.
    EXPECT_NE(r.status, 124) << r.output;
    EXPECT_EQ(r.status, 0) << r.output;
    const std::string list = site.run("list").output;
    // Both halves are needed: the good component is installed, and the configuration page naming b
    // does not bring b into the database without a usable archive.
    EXPECT_TRUE(contains(list, "Comp: a (Alpha)")) << list;
    EXPECT_FALSE(contains(list, "Comp: b (Beta)")) << list;
  }
}
