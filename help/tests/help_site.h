// A scratch help site for the configuration tool's tests: a base directory,
// component archives made with zip -0, and rkqcfg run as a program with the
// search tool stand-ins on PATH.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>

#include "test_util.h"

namespace helpsite {

inline const std::string kProgram = std::string(OUTPUT_DIR) + "/rkqcfg";

// A navigation page: heading, optional IndexName meta item, list items.
inline std::string navPage(const std::string& heading, const std::string& index,
                           const std::string& items) {
  std::string meta = index.empty() ? "" : "<meta name=\"IndexName\" content=\"" + index + "\">";
  return "<html><head><title>nav</title>" + meta + "</head><body><h1>" + heading +
         "</h1>\n<ul>" + items + "</ul>\n</body></html>\n";
}

inline std::string configPage(const std::string& heading, const std::string& items) {
  return "<html><head><title>cfg</title></head><body><h1>" + heading + "</h1>\n<ul>" + items +
         "</ul>\n</body></html>\n";
}

inline const char kSearchForm[] =
    "<html><head><title>Search</title></head><body><form action=\"/cgi-bin/qjbsrch\" method=post>\n"
    "<input type=hidden name=\"SelectIndex\" value=old1>\n"
    "<input type=hidden name='selectindex' value=old2>\n"
    "<input type=text name=query>\n"
    "</form></body></html>\n";

// The site's base folder sits two folders deep in a scratch folder, so a path
// that climbs out of the help folders lands where the tests can see it: every
// run checks that nothing outside the base changed.
class Site {
public:
  Site() { std::filesystem::create_directories(base_); }
  const std::string& base() const { return base_; }
  std::string file(const std::string& name) const { return base_ + "/" + name; }
  // A path relative to the scratch folder that holds the site ("../../" + name
  // from a folder of the base).
  std::string outside(const std::string& name) const { return dir_.file(name); }
  std::string toolLog() const { return dir_.file("tools.log"); }

  // Writes the members into a scratch folder and stores them with zip -0.
  void archive(const std::string& zipPath, const std::map<std::string, std::string>& members) {
    TempDir src;
    for (const auto& [name, bytes] : members) writeFile(src.file(name), bytes);
    std::string target = zipPath[0] == '/' ? zipPath : file(zipPath);
    std::filesystem::create_directories(std::filesystem::path(target).parent_path());
    std::string command = "cd " + src.path() + " && zip -q -0 -r '" + target + "' .";
    if (std::system(command.c_str()) != 0) ADD_FAILURE() << command;
  }

  // A component with a navigation page (unless the members bring their own)
  // and, optionally, an index folder.
  void component(const std::string& zipPath, const std::string& heading, const std::string& index,
                 std::map<std::string, std::string> more = {}) {
    more.try_emplace("control/nav.htm",
                     navPage(heading, index, "<li><a href=\"" + heading + ".htm\">" + heading + " start</a></li>"));
    if (!index.empty()) more[index + "/words.idx"] = "index of " + index;
    archive(zipPath, more);
  }

  // Runs rkqcfg in the base directory; standard error joins the output.
  RunResult run(const std::string& arguments, const std::string& environment = "") const {
    const std::map<std::string, std::string> before = outsideTree();
    RunResult r = runCommand("cd '" + base() + "' && env -u QJBINSTSRV -u PAUSECFG PATH=" QJBTOOLS_DIR
                             ":$PATH QJBTOOLS_LOG='" + toolLog() + "' TZ=UTC LC_ALL=C " + environment +
                             " " + kProgram + " " + arguments + " 2>&1 </dev/null");
    EXPECT_EQ(outsideTree(), before) << "rkqcfg " << arguments << " changed files outside the help folders";
    return r;
  }

  // Every file, folder and link of the scratch folder outside the base (the
  // tool log aside): its kind and its bytes or target.
  std::map<std::string, std::string> outsideTree() const {
    namespace fs = std::filesystem;
    std::map<std::string, std::string> tree;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(dir_.path(), ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
      const std::string path = it->path().string();
      if (path == base_) {
        it.disable_recursion_pending();
        continue;
      }
      if (path == toolLog()) continue;
      const fs::file_status st = it->symlink_status();
      std::string& entry = tree[path.substr(dir_.path().size())];
      if (fs::is_symlink(st)) entry = "link " + fs::read_symlink(it->path()).string();
      else if (fs::is_directory(st)) entry = "folder";
      else entry = "file " + readFile(path);
    }
    return tree;
  }

  std::string log() const { return readFile(toolLog()); }
  void clearLog() const { std::filesystem::remove(toolLog()); }

private:
  TempDir dir_;
  std::string base_ = dir_.file("around/site");
};

}  // namespace helpsite
