// The navigation CGI behind real web servers: lighttpd (mod_cgi) and nginx
// with fcgiwrap answer the same table of requests.
#include <gtest/gtest.h>

#include <filesystem>

#include "nav_site.h"
#include "web_servers.h"

namespace {

// The site's working directory serves the program under both names.
void installCgi(const navsite::Site& site) {
  // Links are enough, since the program finds its site through the folder it runs in, and both
  // servers run programs in the folder that holds them.
  for (const char* name : {"zvqwebx.exe", "rkqwebx.exe"})
    std::filesystem::create_symlink(navsite::kCgi, site.file(std::string("site/") + name));
}

// One request with the texts its response must contain and those it must not.
struct Case {
  std::string target;
  std::vector<std::string> present, absent;
};

void runTable(const websrv::Server& server, const std::string& name) {
  // The port is known only at run time, and the base address in the served pages has to repeat it,
  // so the expected texts are built here.
  const std::string port = std::to_string(server.port());
  // The rows cover what a server does to an address before the program sees it: %5C arrives
  // decoded and shows up as a slash in the base address, the query string travels separately, and
  // the second program name has to appear in the page's own address.
  const Case cases[] = {
      {"/cgi-bin/zvqwebx.exe/en_us/prod/Extract/0/index.htm", {"from the directory"}, {"<base"}},
      {"/cgi-bin/zvqwebx.exe/en_us/prod/Extract/0/comp/dir%5Ca.htm",
       {"<h1>Page A</h1>",
        "<base href=\"http://127.0.0.1:" + port + "/cgi-bin/zvqwebx.exe/en_us/prod/Extract/0/comp/dir/a.htm\">"},
       {}},
      {"/cgi-bin/rkqwebx.exe/en_us/prod/Extract/0/nocomp/a.htm",
       {"<h1>Fallback</h1>", ":" + port + "/cgi-bin/rkqwebx.exe/en_us/prod/Extract/0/comp1/nocomp/a.htm\">"}, {}},
      {"/cgi-bin/zvqwebx.exe/a/b/c/d", {"The request was:<br>a/b/c/d"}, {}},
      {"/cgi-bin/zvqwebx.exe/en_us/prod/Extract/0/comp/frames2.htm?b=top+f=content", {"src=\"p.htm#top\""}, {}},
      {"/cgi-bin/zvqwebx.exe/en_us/prod/Extract/0/comp/dir/a.htm#x", {"<h1>Page A</h1>"}, {}},
      {"/cgi-bin/zvqwebx.exe/en_us/prod/View/0/0/demo/a.txt", {"text/plain\r\n", "tab\there"}, {}},
  };
  for (const Case& c : cases) {
    std::string response = server.get(c.target);
    // The request with too few segments is expected to give 200 as well: its error page is
    // ordinary output, not an HTTP error.
    EXPECT_NE(response.find(" 200 "), std::string::npos) << name << " " << c.target << "\n" << response << server.log();
    for (const std::string& p : c.present)
      EXPECT_NE(response.find(p), std::string::npos) << name << " " << c.target << "\n" << response;
    for (const std::string& a : c.absent)
      EXPECT_EQ(response.find(a), std::string::npos) << name << " " << c.target << "\n" << response;
  }
}

TEST(NavCgiServers, LighttpdAnswersTheRequestTable) {
  navsite::Site site;
  installCgi(site);
  // Declared after site, the server is destroyed first, so its processes have ended before the
  // site goes away.
  websrv::Lighttpd server(site.file("site"), site.file("site"));
  if (!server.running()) GTEST_SKIP() << "lighttpd is not installed (help/apt-packages-test.txt)";
  runTable(server, "lighttpd");
}

TEST(NavCgiServers, NginxWithFcgiwrapAnswersTheRequestTable) {
  navsite::Site site;
  installCgi(site);
  websrv::NginxFcgiwrap server(site.file("site"), site.file("site"));
  if (!server.running()) GTEST_SKIP() << "nginx or fcgiwrap is not installed (help/apt-packages-test.txt)";
  runTable(server, "nginx");
}

}  // namespace
