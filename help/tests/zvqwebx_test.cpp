// The navigation CGI run as a program over a scratch site, and its pure
// helpers in process.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "cgi/zvqwebx.h"
#include "nav_site.h"

using navsite::body;
using navsite::Site;

namespace {

// The built-in start of a page, expected wherever neither a message catalog nor a template
// supplies another one.
const std::string kHead =
    "<html><head><title>Morvane C++ Navigation</title></head><body bgcolor=\"#FFFFFF\">";

// The variables a web server would set for one request. The program composes the base address from
// server name, port, script name and path, so the tests choose the port to see it shown or left
// out.
std::map<std::string, std::string> server(const std::string& port, const std::string& pathInfo) {
  return {{"SERVER_NAME", "127.0.0.1"}, {"SERVER_PORT", port}, {"SCRIPT_NAME", "/cgi-bin/zvqwebx.exe"},
          {"PATH_INFO", pathInfo}};
}

// At most five separators split, and the sixth segment keeps the rest as it is, even its
// backslashes: "/en_us/prod/Extract/0/comp/dir/a.htm" ends in "dir/a.htm". One leading separator
// is dropped. An empty text gives one empty segment, not an empty list.
TEST(NavCgiRequest, SplittingTakesFiveSegmentsAndTheRest) {
  struct Case {
    const char* text;
    std::vector<std::string> segments;
  } cases[] = {
      {"/en_us/prod/Extract/0/index.htm", {"en_us", "prod", "Extract", "0", "index.htm"}},
      {"/en_us/prod/Extract/0/comp/dir/a.htm", {"en_us", "prod", "Extract", "0", "comp", "dir/a.htm"}},
      {"\\en_us\\prod\\Extract\\0\\comp\\d\\a.htm", {"en_us", "prod", "Extract", "0", "comp", "d\\a.htm"}},
      {"/a/b/c/d", {"a", "b", "c", "d"}},
      {"/single", {"single"}},
      {"", {""}},
  };
  for (const Case& c : cases) EXPECT_EQ(splitRequest(c.text), c.segments) << c.text;
}

TEST(NavCgiRequest, ServedRequestsUnderTheCgiEnvironment) {
  Site site;
  struct Case {
    std::string pathInfo, port;
    std::vector<std::string> present, absent;
  } cases[] = {
      // From the product directory: the archive's copy is not used.
      {"/en_us/prod/Extract/0/index.htm", "80", {"from the directory"}, {"from the archive", "<base"}},
      // A member of the component archive, with a base address; no port 80.
      {"/en_us/prod/Extract/0/comp/dir\\a.htm", "80",
       {"<h1>Page A</h1>", "<base href=\"http://127.0.0.1/cgi-bin/zvqwebx.exe/en_us/prod/Extract/0/comp/dir/a.htm\">"},
       {":80"}},
      {"/en_us/prod/Extract/0/comp/dir\\a.htm", "8080",
       {"<base href=\"http://127.0.0.1:8080/cgi-bin/zvqwebx.exe/en_us/prod/Extract/0/comp/dir/a.htm\">"}, {}},
      // No such component: the first component's archive, with a base address.
      {"/en_us/prod/Extract/0/nocomp/a.htm", "80",
       {"<h1>Fallback</h1>", "/en_us/prod/Extract/0/comp1/nocomp/a.htm\">"}, {}},
      // '#' and what follows is dropped; '\' splits like '/'.
      {"/en_us/prod/Extract/0/index.htm#x", "80", {"from the directory"}, {}},
      {"\\en_us\\prod\\Extract\\0\\index.htm", "80", {"from the directory"}, {}},
      // Too few segments and unknown command words.
      {"/a/b/c/d", "80", {kHead, "The request was:<br>a/b/c/d"}, {}},
      {"/en_us/prod/Bogus/0/x.htm", "80", {"The request was:<br>Bogus"}, {}},
      {"/en_us/none/Extract/0/x.htm", "80", {"The specified product <b>none</b> is not known"}, {}},
      // A language-dependent product without that language never reaches a path.
      {"/de_de/nprod/Extract/0/x.htm", "80", {"<b>nprod</b> is not known"}, {}},
      {"/en_us/nprod/Extract/0/x.htm", "80", {"nls member"}, {}},
  };
  for (const Case& c : cases) {
    RunResult r = site.get(c.pathInfo, server(c.port, c.pathInfo));
    // Error pages in this table also end with status 0; the page text alone tells them from a
    // served document.
    EXPECT_EQ(r.status, 0) << c.pathInfo;
    // rfind with position 0 can match only at the very start, so this checks that the header comes
    // before any other output.
    EXPECT_EQ(r.output.rfind("Content-type: text/html\n\n", 0), 0u) << r.output;
    for (const std::string& p : c.present) EXPECT_NE(r.output.find(p), std::string::npos) << c.pathInfo << "\n" << r.output;
    for (const std::string& a : c.absent) EXPECT_EQ(r.output.find(a), std::string::npos) << c.pathInfo << "\n" << r.output;
  }
}

TEST(NavCgiRequest, QueryStringReachesTheFrameRewrite) {
  Site site;
  // In the query, b= gives the anchor to jump to and f= names a frame; the plus sign separates the
  // two. The source p.htm becomes p.htm#top.
  RunResult r = site.get("/en_us/prod/Extract/0/comp/frames2.htm?b=top+f=content");
  EXPECT_NE(r.output.find("src=\"p.htm#top\""), std::string::npos) << r.output;
}

TEST(NavCgiRequest, BlankAndCommandLineRequests) {
  Site site;
  RunResult blank = site.run(nullptr);
  EXPECT_NE(blank.output.find("The CGI received a blank request"), std::string::npos);
  // Without PATH_INFO the arguments are the request.
  RunResult args = site.run(nullptr, {}, "/en_us/prod/Extract/0/index.htm");
  EXPECT_NE(args.output.find("from the directory"), std::string::npos) << args.output;
}

// Check prints nothing and answers only through the exit status: 213 for a member that is there
// and 4 for one that is not, the numbers ZipArchive::contains gives. Text after a plus sign does
// not count as part of the name.
TEST(NavCgiRequest, CheckCommandAnswersThroughTheExitStatus) {
  Site site;
  struct Case {
    const char* request;
    int status;
  } cases[] = {{"/en_us/prod/Check/0/comp/dir/a.htm", 213},
               {"/en_us/prod/Check/0/comp/dir/a.htm+m=ignored", 213},
               {"/en_us/prod/Check/0/comp/missing.htm", 4}};
  for (const Case& c : cases) {
    RunResult r = site.run(nullptr, {}, c.request);
    EXPECT_EQ(r.status, c.status) << c.request;
    EXPECT_EQ(r.output, "") << c.request;
  }
  // Paths is just as silent but ends with 1.
  RunResult paths = site.run(nullptr, {}, "/en_us/prod/Paths/0/x");
  EXPECT_EQ(paths.status, 1);
  EXPECT_EQ(paths.output, "");
}

TEST(NavCgiRequest, CatalogTextsReplaceTheBuiltInOnes) {
  Site site;
  TempDir cat;
  // The numbers are those of the texts in set 2: 8 is the page for a malformed request, 9 the
  // unknown product and 22 the page head. %1 takes the request text, and %msg% the name of the
  // catalog.
  writeFile(cat.file("zvqwebx.msg"),
            "$set 2\n$quote \"\n8 \"<html><body>Own page: %1 (%msg%)</body></html>\"\n"
            "9 \"Unknown product %1\"\n22 \"<html><body>HEAD\"\n");
  ASSERT_EQ(std::system(("gencat " + cat.file("zvqwebx.cat") + " " + cat.file("zvqwebx.msg")).c_str()), 0);
  // %N in NLSPATH is replaced by the name the program opens, so the catalog must be called
  // zvqwebx.cat to be found in the scratch folder.
  std::map<std::string, std::string> env = {{"NLSPATH", cat.path() + "/%N"}};
  RunResult own = site.get("/a/b/c/d", env);
  EXPECT_EQ(body(own.output), "<html><body>Own page: a/b/c/d (zvqwebx.cat)</body></html>");
  RunResult headed = site.get("/en_us/none/Extract/0/x", env);
  // The page is message 22 followed directly by message 9, with no closing tags added. The
  // built-in head must not appear beside the one from the catalog.
  EXPECT_EQ(body(headed.output), "<html><body>HEADUnknown product none");
}

TEST(NavCgiBadInput, RequestTextIsEscapedAndCut) {
  Site site;
  RunResult r = site.get("/a/<img src=x onerror=alert(1)>/c/d");
  EXPECT_EQ(r.output.find("<img"), std::string::npos);
  // The request is shown again in the error page, so its angle brackets must arrive as entities
  // and form no element.
  EXPECT_NE(r.output.find("a/&lt;img src=x onerror=alert(1)&gt;/c/d"), std::string::npos) << r.output;
  std::string longRequest = "/" + std::string(5000, 'x') + "/b";
  RunResult cut = site.get(longRequest);
  std::string shown = body(cut.output);
  // Together the two searches fix the length: a run of 511 letters is there and one of 512 is not,
  // so exactly 511 of the 5000 were kept.
  EXPECT_NE(shown.find(std::string(511, 'x')), std::string::npos);
  EXPECT_EQ(shown.find(std::string(512, 'x')), std::string::npos);
}

TEST(NavCgiBadInput, RequestPathsStayInsideTheirFolders) {
  Site site;
  // The file lies beside the served folders, one step up from the samples folder, so that a
  // request climbing out with ".." would name an existing file. Both kinds of slash are tried.
  writeFile(site.file("secret.txt"), "SECRET");
  for (const char* request : {"/en_us/prod/View/0/0/../secret.txt", "/en_us/prod/View/0/0/..\\secret.txt",
                              "/en_us/prod/Extract/0/..\\secret.txt"}) {
    RunResult r = site.get(request);
    // Only the content matters here: whatever page or error comes back, it must not include the
    // text of that file.
    EXPECT_EQ(r.output.find("SECRET"), std::string::npos) << request << r.output;
  }
}

// ---- document commands ----

TEST(NavCgiDocuments, FrameSourceRewrite) {
  Site site;
  RunResult plain = site.get("/en_us/prod/Extract/0/comp/frames2.htm?b=sec2");
  // Without r= the frame keeps its own source, p.htm, and only gains the anchor from b=. The
  // address of the navigation frame stays as it was.
  EXPECT_NE(plain.output.find("<frame name=\"content\" src=\"p.htm#sec2\">"), std::string::npos) << plain.output;
  EXPECT_NE(plain.output.find("Expand/root/Guide"), std::string::npos);
  // r=q.htm is found as main/q.htm: the source and the Expand address change.
  RunResult replaced = site.get("/en_us/prod/Extract/0/comp/frames2.htm?b=sec2+r=q.htm");
  // The entry's record number appears twice in the new address: as the entry to expand and, after
  // the #, as the place to scroll to.
  std::string q = std::to_string(site.q);
  EXPECT_NE(replaced.output.find("<frame name=\"content\" src=\"q.htm#sec2\">"), std::string::npos) << replaced.output;
  EXPECT_NE(replaced.output.find("src=\"../../Expand/" + q + "/0#" + q + "\""), std::string::npos) << replaced.output;
  // A replacement that is no entry leaves the Expand address alone.
  RunResult unknown = site.get("/en_us/prod/Extract/0/comp/frames2.htm?b=sec2+r=zz.htm");
  EXPECT_NE(unknown.output.find("src=\"zz.htm#sec2\""), std::string::npos) << unknown.output;
  EXPECT_NE(unknown.output.find("Expand/root/Guide"), std::string::npos);
  // The value begins with a quote, which would end the src attribute, and goes on with a tag;
  // neither may come out as markup.
  RunResult hostile = site.get("/en_us/prod/Extract/0/comp/frames2.htm?b=\"><script>x</script>");
  EXPECT_EQ(hostile.output.find("<script>"), std::string::npos) << hostile.output;
}

// A plus sign has two uses: it stands for a blank inside a value and separates parameters. It ends
// the value when another key follows, so "b=two+words+f=x" gives "two words". A plus at the end is
// dropped, and an empty value counts the same as an absent key.
TEST(NavCgiDocuments, SpecParameters) {
  struct Case {
    const char* text;
    const char* key;
    std::optional<std::string> value;
  } cases[] = {
      {"b=sec2+r=q.htm", "b=", "sec2"},   {"b=sec2+r=q.htm", "r=", "q.htm"},
      {"b=top+f=content", "f=", "content"}, {"b=two+words+f=x", "b=", "two words"},
      {"b=a+b", "b=", "a b"},             {"b=x+", "b=", "x"},
      {"b=+f=x", "b=", std::nullopt},     {"f=x", "b=", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(getSpecParam(c.text, c.key), c.value) << c.text << " " << c.key;
}

TEST(NavCgiDocuments, SynchButtonOnServedPages) {
  Site site;
  RunResult r = site.get("/en_us/prod/Extract/0/comp1/start.htm");
  // The button belongs right behind the body tag. Its link climbs three levels from
  // /en_us/prod/Extract/0/comp1/, which leads to /en_us/prod/, and then names Synch with the
  // record number of the page.
  std::string button = "<body><a target=\"_top\" href=\"../../../Synch/" + std::to_string(site.start) +
                       "/comp1/start.htm\"><img src=\"../main/images/ngsynch.gif\" align=right alt=\"Where Am I?\" "
                       "border=0></a><h1>Start</h1>";
  EXPECT_NE(r.output.find(button), std::string::npos) << r.output;
}

TEST(NavCgiDocuments, MissingPdfListsFourPlaces) {
  Site site;
  RunResult r = site.get("/en_us/prod/Extract/0/comp/gone.pdf");
  std::string b = body(r.output);
  // The list starts with the archive that was searched, followed by the four places on disk. Its
  // order is the search order, so the whole list is compared as one text.
  std::string zips = site.file("zips"), prod = site.file("prod");
  // The component directory, then the product's readonly directory; "pdf/" first in each.
  EXPECT_NE(b.find("The requested PDF file gone.pdf could not be found"), std::string::npos) << b;
  std::string ro = site.file("ro");
  EXPECT_NE(b.find("<ul><li>" + zips + "/comp.zip</li>\n<li>" + zips + "/pdf/gone.pdf</li>\n<li>" + zips +
                   "/gone.pdf</li>\n<li>" + ro + "/pdf/gone.pdf</li>\n<li>" + ro + "/gone.pdf</li>\n</ul>"),
            std::string::npos)
      << b;
  (void)prod;
}

TEST(NavCgiDocuments, PdfFoundOnDiskAndStoredPdf) {
  Site site;
  writeFile(site.file("zips/pdf/manual.pdf"), "%PDF-disk");
  RunResult disk = site.get("/en_us/prod/Extract/0/comp/manual.pdf");
  // Comparing the complete output shows that a PDF goes out untouched: no base address, button or
  // page head may get into its bytes.
  EXPECT_EQ(disk.output, "Content-type: application/pdf\n\n%PDF-disk");
  RunResult stored = site.get("/en_us/prod/Extract/0/comp/doc.pdf");
  // The same document type served from the component archive instead of the disk.
  EXPECT_EQ(stored.output, "Content-type: application/pdf\n\n%PDF-1.0 stored");
  RunResult missing = site.get("/en_us/prod/Extract/0/comp/nothere.htm");
  EXPECT_NE(missing.output.find("The requested file was not found in the database."), std::string::npos);
}

TEST(NavCgiDocuments, ViewOfSampleFiles) {
  Site site;
  RunResult text = site.get("/en_us/prod/View/0/0/demo/a.txt");
  // The text keeps both its line endings, \r\n and \n, as they are in the sample.
  EXPECT_EQ(text.output, "Content-type: text/plain\n\ntab\there\r\nline\n");
  RunResult bell = site.get("/en_us/prod/View/0/0/demo/bell.txt");
  EXPECT_NE(bell.output.find("The file you selected contains unprintable characters."), std::string::npos);
  // The file is refused as a whole, so not even its printable part appears beside the message.
  EXPECT_EQ(bell.output.find("ring"), std::string::npos);
  RunResult html = site.get("/en_us/prod/View/0/0/demo/readme.htm");
  EXPECT_EQ(html.output, "Content-type: text/html\n\n<html>readme</html>");
  // This product has no samples directory, so the request must end in a message and not in a path
  // built from an empty folder name.
  RunResult nosamples = site.get("/en_us/nprod/View/0/0/x.txt");
  EXPECT_NE(nosamples.output.find("could not determine the sample directory for product nprod"),
            std::string::npos);
}

// Synch answers with a frameset that shows a page together with its place in the navigation tree.
// The frame addresses climb four levels, from Synch/<n>/comp/dir/ to the product, because the
// browser resolves them against the request's own address.
TEST(NavCgiDocuments, SynchFrameset) {
  Site site;
  std::string request = "/en_us/prod/Synch/" + std::to_string(site.pageA) + "/comp/dir/a.htm";
  RunResult r = site.get(request);
  std::string n = std::to_string(site.pageA);
  // Synch ends with status 1 although its page is complete, so the status does not mark an error
  // here.
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(body(r.output),
            "<html><frameset cols=\"30%,70%\"><frame name=\"banner\" src=\"../../../../Extract/0/main/banner.htm\">"
            "<frame name=\"nav\" src=\"../../../../Expand/" + n + "/0#" + n + "\">"
            "<frame name=\"content\" src=\"../../../../Extract/0/comp/dir/a.htm\"></frameset></html>");
  RunResult top = site.get("/en_us/prod/Synch/" + std::to_string(site.guide) + "/comp1/x.htm");
  EXPECT_NE(top.output.find("did not specify a frameset file"), std::string::npos) << top.output;
}

TEST(NavCgiLocation, ZipPathFor) {
  // The request state is one object for the whole process. It is reset first, so that nothing from
  // an earlier test takes part, and then gets only the language this helper needs.
  navRequest().reset();
  navRequest().language = "en_us";
  // With true the language becomes a folder between directory and archive. The parts are joined
  // with a forward slash even when the directory is written with backslashes.
  EXPECT_EQ(zipPathFor("comp", "d:\\help\\prod", true), "d:\\help\\prod/en_us/comp.zip");
  EXPECT_EQ(zipPathFor("comp", "d:\\help\\prod", false), "d:\\help\\prod/comp.zip");
}

TEST(NavCgiLocation, ResolvesProductLanguageComponentAndSamples) {
  Site site;
  // The current directory belongs to the whole process and the site is looked up relative to it,
  // so it is saved here and put back at the end. The checks are EXPECTs, which do not leave the
  // function, so the last line is reached even when one fails.
  std::string cwd = std::filesystem::current_path();
  std::filesystem::current_path(site.file("site"));
  navRequest().reset();
  setRequestGlobals({"en_us", "prod", "Extract", "0", "main", "x.htm"}, 5);
  const RequestLocation& loc = navRequest().location;
  // The request names the component "main", which stands for the first component of the product,
  // here comp1.
  EXPECT_EQ(loc.component, "comp1");
  EXPECT_EQ(loc.firstComponent, "comp1");
  EXPECT_EQ(loc.productDirectory, site.file("prod"));
  EXPECT_EQ(loc.samplesDirectory, site.file("samples"));  // sampdir is the third child
  EXPECT_EQ(loc.componentDirectory, site.file("zips"));
  EXPECT_EQ(resolvePaths(), site.file("zips") + "/comp1.zip");
  navRequest().reset();
  setRequestGlobals({"en_us", "nprod", "Extract", "0", "ncomp", "x.htm"}, 5);
  // A language-dependent product has its language appended to the directory with a backslash,
  // while the archive path below is joined with slashes.
  EXPECT_EQ(navRequest().location.productDirectory, site.file("nprod") + "\\en_us");
  EXPECT_TRUE(navRequest().location.componentIsLanguageDependent);
  resolvePaths();
  EXPECT_EQ(navRequest().componentArchive, site.file("nzips") + "/en_us/ncomp.zip");
  std::filesystem::current_path(cwd);
}

// ---- views ----

TEST(NavCgiViews, ProductViewRows) {
  Site site;
  // Record numbers depend on how the site was built, so the request is made from the number the
  // site recorded for the entry.
  std::string n = std::to_string(site.start);
  RunResult r = site.get("/en_us/prod/Expand/" + n + "/0");
  std::string b = body(r.output);
  // Expand ends with status 1 on success, unlike ExpComp, which ends with 0.
  EXPECT_EQ(r.status, 1);
  // The template's head and tail around the table.
  EXPECT_EQ(b.rfind("<html><head><title>Product</title></head><body>\n<table", 0), 0u) << b;
  EXPECT_NE(b.find("</table><p>tail</p></body></html>\n"), std::string::npos) << b;
  // The current entry inside <strong>; '!' links to _top without the '!';
  // '^doc.htm' links doc.htm.
  EXPECT_NE(b.find("<strong>\n<a target=\"content\" href=\"../../Extract/0/comp1/start.htm\">Start</a></strong>"),
            std::string::npos) << b;
  // The leading mark of an entry's name chooses the frame and is not part of the address.
  EXPECT_NE(b.find("<a target=\"_top\" href=\"../../Extract/0/top.htm\">Top link</a>"), std::string::npos);
  EXPECT_NE(b.find("<a target=\"content\" href=\"../../Extract/0/doc.htm\">Doc</a>"), std::string::npos);
  EXPECT_NE(b.find("href=\"../../Extract/0/comp/dir/a.htm#sec1\">Page A</a>"), std::string::npos);
  // Guards against the mark slipping into any address on the page.
  EXPECT_EQ(b.find("^doc"), std::string::npos);
}

TEST(NavCgiViews, ProductViewWithoutTemplateUsesThePageHead) {
  Site site;
  // The archive is written again with a template that has no marker for the table. Such a template
  // cannot be split into head and tail, so the built-in page head and a plain ending are used
  // instead.
  site.archive(site.file("zips/comp1.zip"), {{"control/prodview.htm", "<html>no marker</html>"}});
  RunResult r = site.get("/en_us/prod/Expand/0/0");
  std::string b = body(r.output);
  EXPECT_EQ(b.rfind(kHead + "<table", 0), 0u) << b;
  // The expected ending is 16 characters long, counting both line breaks.
  EXPECT_EQ(b.substr(b.size() - 16), "\n</body></html>\n");
}

TEST(NavCgiViews, RecordZeroWithoutFirstChildStartsAtOne) {
  Site site;
  // Clear the root's first-child word in the header.
  std::string toc = readFile(site.file("prod/prod.toc"));
  // The word is four bytes at offset 1024, overwritten in place so that the records behind it do
  // not move.
  toc.replace(1024, 4, std::string(4, '\0'));
  writeFile(site.file("prod/prod.toc"), toc);
  RunResult r = site.get("/en_us/prod/Expand/0/0");
  // With no first child to follow, the view begins at record 1. Finding both an early and a later
  // entry shows that the whole top level is listed, not just one record.
  EXPECT_NE(r.output.find("Guide"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("Q page"), std::string::npos);
}

TEST(NavCgiViews, SamplesDirectoryListing) {
  Site site;
  std::string n = std::to_string(site.samples);
  // The last segment of the address holds the state of the view: "base", followed by the opened
  // folders, each after a semicolon. The server keeps nothing between requests, so every folder
  // link carries the state that its click should produce.
  RunResult collapsed = site.get("/en_us/prod/Expand/" + n + "/base");
  std::string b = body(collapsed.output);
  EXPECT_NE(b.find("Readme"), std::string::npos) << b;
  EXPECT_NE(b.find("<a target=\"content\" href=\"../../View/0/0/demo/a.txt\">a.txt</a>"), std::string::npos) << b;
  EXPECT_EQ(b.find(">readme.htm<"), std::string::npos);  // shown as the entry's readme already
  // The link of a closed folder adds its name to the state; once the folder is open, as in the
  // next request, its link leads back to "base".
  EXPECT_NE(b.find("\n      <a href=\"base;empty\">"), std::string::npos) << b;
  EXPECT_EQ(b.find("Empty directory"), std::string::npos);
  // Content of a closed folder must not be listed.
  EXPECT_EQ(b.find("inner.c"), std::string::npos);
  RunResult expanded = site.get("/en_us/prod/Expand/" + n + "/base;empty");
  std::string e = body(expanded.output);
  EXPECT_NE(e.find("Empty directory"), std::string::npos) << e;
  EXPECT_NE(e.find("\n      <a href=\"base\">"), std::string::npos) << e;
  RunResult sub = site.get("/en_us/prod/Expand/" + n + "/base;sub");
  // The path below the sample folder is joined with a backslash, and View takes it in that form.
  EXPECT_NE(sub.output.find("href=\"../../View/0/0/demo/sub\\inner.c\">inner.c</a>"), std::string::npos)
      << sub.output;
  RunResult escaped = site.get("/en_us/prod/Expand/" + n + "/\"><script>;sub");
  // The state text is written back into the links, so a tag in it must not come out as markup.
  EXPECT_EQ(escaped.output.find("<script>"), std::string::npos);
}

TEST(NavCgiViews, ComponentViewRows) {
  Site site;
  // ExpComp is asked for a component's own record, not for one of its pages.
  std::string c = std::to_string(site.compRecord);
  RunResult r = site.get("/en_us/prod/ExpComp/" + c + "/0");
  std::string b = body(r.output);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(b.rfind("<html><head><title>Components</title></head><body><table", 0), 0u) << b;
  EXPECT_NE(b.find("<p>ctail</p></html>"), std::string::npos);
  // Component rows (depth 1) carry no title link.
  EXPECT_NE(b.find("<font size=2>Second component</td></tr>"), std::string::npos) << b;
  EXPECT_NE(b.find("<font size=2>\n<a name=\"c" + std::to_string(site.comp1Record) + "\"></a>First component</td>"),
            std::string::npos) << b;
  // The opened component's entries link through ExtractC.
  EXPECT_NE(b.find("href=\"../../ExtractC/0/comp/dir/a.htm\">Page A</a>"), std::string::npos) << b;
  // The samples entry belongs to the product view and must not turn up among the components.
  EXPECT_EQ(b.find("Samples Directory"), std::string::npos);
}

TEST(NavCgiViews, RowListGrowsByOneStep) {
  TempDir dir;
  static const RecordLayout nav = RecordLayout::navigationFile();
  RootNode toc(dir.file("big.toc").c_str(), &nav, RootNode::Create);
  for (int i = 0; i < 300; ++i) navsite::addEntry(toc, ("e" + std::to_string(i) + ".htm").c_str(), "T");
  TocRenderState& s = tocRenderState();
  s.reset();
  // The rendering state is shared by the process, so it is reset and the lowest level set before
  // render adds its rows.
  s.minLevel = 1;
  toc.render(1);
  // count is the number of rows in use, while rows.size() is the room set aside: 300 entries leave
  // it at 512, so later code must go by count.
  EXPECT_EQ(s.count, 300u);
  EXPECT_EQ(s.rows.size(), 512u);
  s.reset();
}

TEST(NavCgiViews, ClosingRowWidth) {
  char* text = nullptr;
  size_t size = 0;
  FILE* mem = open_memstream(&text, &size);
  TocRenderState& s = tocRenderState();
  s.reset();
  s.out = mem;
  s.columns = 3;
  writeTocClosingRow();
  std::fclose(mem);
  // The text and size of a memory stream are valid only after it is flushed or closed, so the
  // comparison has to come after fclose. The buffer is then the test's to free.
  EXPECT_STREQ(text,
               "\n<tr><td colspan=3></td><td><table cellspacing=0 cellpadding=0 width=140><tr><td></td></tr>"
               "</table></td></tr></table>");
  std::free(text);
  // The shared state outlives the test, but the stream it was given is already closed, so it is
  // reset before another test renders.
  s.reset();
}

// The first character of a name chooses the kind of link: '!' the top window, '@' the same frame,
// '^' or no mark the content frame, and the mark is cut from the target. Names starting with '$',
// '`' or '~' give neither link nor target. With type 0x80 the link is dropped too, but the target
// is still reported.
TEST(NavCgiViews, LinkKindsByName) {
  struct Case {
    const char* name;
    uint32_t type;
    int kind;
    std::optional<std::string> target;
  } cases[] = {
      {nullptr, 0, LinkNone, std::nullopt},   {"a;b.icc", 0, LinkNoTitle, "a;b.icc"},
      {"!x.htm", 0, LinkTop, "x.htm"},        {"@x.htm", 0, LinkSameFrame, "x.htm"},
      {"$x", 0, LinkNone, std::nullopt},      {"`x", 0, LinkNone, std::nullopt},
      {"~x", 0, LinkNone, std::nullopt},      {"^x.htm", 0, LinkContent, "x.htm"},
      {"x.htm", 0, LinkContent, "x.htm"},     {"x.htm", 0x80, LinkNone, "x.htm"},
  };
  for (const Case& c : cases) {
    std::optional<std::string> target;
    // The first row has a null name, and a null char pointer must not be streamed, so a word is
    // printed in its place.
    EXPECT_EQ(tocLinkKind(c.name, c.type, &target), c.kind) << (c.name ? c.name : "none");
    EXPECT_EQ(target, c.target) << (c.name ? c.name : "none");
  }
}

}  // namespace
