// Headless Chromium over a help site under lighttpd: frames, buttons and links
// of the navigation CGI, the search form of the search CGI, and request values
// that must never become elements. The browser is driven by browse_help.py.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "nav_site.h"
#include "search_site.h"
#include "web_servers.h"

namespace {

// Sets up a help site and a search site in one web server folder, adds three search forms, and
// lets a Python script drive a real browser over them. Two of the forms carry markup as field
// values, to see how the search program reflects it. The script's exit status decides the test,
// and a machine without the browser tools skips it.
const char kPython[] = "/usr/bin/python3";

bool browserInstalled() {
  // Having Python says nothing about the selenium module, so an import is tried as well.
  return access("/usr/bin/chromium", X_OK) == 0 && access("/usr/bin/chromedriver", X_OK) == 0 &&
         access(kPython, X_OK) == 0 &&
         std::system((std::string(kPython) + " -c 'import selenium' 2>/dev/null").c_str()) == 0;
}

const char kSearchPage[] =
    "<html><body><form action=\"/cgi-bin/qjbsrch.exe\" method=\"post\">"
    "<input type=hidden name=header value=head.htm><input type=hidden name=footer value=foot.htm>"
    "<input type=hidden name=SelectIndex value=IDXA0001><input type=hidden name=rank value=Y>"
    "<input type=text name=free_text><input type=submit value=Search></form></body></html>";

// Hostile values, escaped here so that the browser posts them as they read.
const char kInjectPage[] =
    "<html><body><form action=\"/cgi-bin/qjbsrch.exe\" method=\"post\">"
    "<input type=hidden name=header value=head.htm><input type=hidden name=footer value=foot.htm>"
    "<input type=hidden name=SelectIndex value=IDXA0001><input type=hidden name=ShowForm value=yes>"
    "<input type=hidden name=new_free_text value=\"&lt;b id=inj&gt;x&lt;/b&gt; gamma\">"
    "<input type=hidden name=stars1 value=\"&quot;&gt;&lt;i id=inj&gt;\">"
    "<input type=hidden name=stars5 value=\"&quot;&gt;&lt;i id=inj&gt;\">"
    "<input type=hidden name=OddStripes value=\"&quot;&gt;&lt;i id=inj&gt;\">"
    "<input type=hidden name=EvenStripes value=\"&quot;&gt;&lt;i id=inj&gt;\">"
    "<input type=submit value=Search></form></body></html>";

// The second set of hostile values goes in through the query fields. The entities keep them plain
// text in this page, so an element with the id inj can come only from a reply; u and s tell the
// two fields apart.
const char kInjectTermsPage[] =
    "<html><body><form action=\"/cgi-bin/qjbsrch.exe\" method=\"post\">"
    "<input type=hidden name=header value=head.htm><input type=hidden name=footer value=foot.htm>"
    "<input type=hidden name=SelectIndex value=IDXA0001>"
    "<input type=hidden name=query_word0 value=\"&lt;u id=inj&gt;t&lt;/u&gt;\">"
    "<input type=hidden name=free_text value=\"&lt;s id=inj&gt;gamma\">"
    "<input type=submit value=Search></form></body></html>";

TEST(HelpBrowser, FramesLinksSearchAndReflectedText) {
  if (!browserInstalled()) GTEST_SKIP() << "chromium, chromium-driver or python3-selenium missing (help/apt-packages-test.txt)";
  // Both sites are declared before the server, so they are destroyed after it and their files
  // outlast it.
  navsite::Site site;
  searchsite::SearchSite search;
  const std::string cgi = site.file("site");
  std::filesystem::create_symlink(navsite::kCgi, cgi + "/zvqwebx.exe");
  // The link name must match the form action in the pages above, which post to qjbsrch.exe.
  std::filesystem::create_symlink(searchsite::kSearch, cgi + "/qjbsrch.exe");
  writeFile(cgi + "/search.htm", kSearchPage);
  writeFile(cgi + "/inject.htm", kInjectPage);
  writeFile(cgi + "/inject2.htm", kInjectTermsPage);
  websrv::Lighttpd server(cgi, cgi,
                          "setenv.add-environment = (\"QJBINSTSRV\" => \"" + search.path() +
                              "\", \"QJBINST\" => \"help\")\n");
  // Stops here if the server did not start, since the browser run would only fail with a less
  // useful message.
  ASSERT_TRUE(server.running()) << server.log();
  // The script receives the server address and three page numbers. Its error output is merged into
  // the normal output, so a failure message shows both next to the server log.
  std::string command = std::string(kPython) + " " + TEST_SOURCE_DIR + "/browse_help.py http://127.0.0.1:" +
                        std::to_string(server.port()) + " " + std::to_string(site.pageA) + " " +
                        std::to_string(site.start) + " " + std::to_string(site.guide) + " 2>&1";
  RunResult r = runCommand(command);
  EXPECT_EQ(r.status, 0) << r.output << server.log();
}

}  // namespace
