// A scratch folder for the search CGI (its QJBINSTSRV): header and footer
// files, the engine stand-ins' instance file and text index, and the index map.
#pragma once

#include <filesystem>
#include <string>

#include "test_util.h"

namespace searchsite {

inline const std::string kSearch = std::string(OUTPUT_DIR) + "/qjbsrch";

class SearchSite {
public:
  SearchSite() {
    writeFile(dir_.file("head.htm"), "<html><body>HEAD\n");
    writeFile(dir_.file("foot.htm"), "FOOT\n");
    writeFile(dir_.file("QJBSVSRV.DAT"), "instance HELP\nindex 1 IDXA0001 " + dir_.file("idx1") +
                                             "\nindex 2 IDXA0002 " + dir_.file("idx2") + "\n");
    writeFile(dir_.file("QJBAPI.IDX"),
              "IDXA0001|alpha.htm;Alpha document|alpha gamma words\n"
              "IDXA0001|notitle.htm|alpha gamma plain\n"
              "IDXA0002|beta.htm;Beta document|alpha beta gamma\n"
              "IDXA0002|delta.htm;Delta document|delta gamma\n");
    writeFile(dir_.file("INSTANCE/help/DATA/QJBMAP.DAT"),
              "\"IDXA0001\",\"http://localhost/cgi-bin/rkqwebx.exe/en_us/p/Extract/0/a/\",\"p:a\"\n"
              "\"IDXA0002\",\"d:\\help\\b\",\"p:b\",\"x\"\n");
  }
  const std::string& path() const { return dir_.path(); }
  std::string file(const std::string& name) const { return dir_.file(name); }
  std::string log() const { return readFile(dir_.file("api.log")); }

  // Posts a form; `extra` are more environment settings (they may override).
  RunResult post(const std::string& form, const std::string& extra = "") const {
    std::filesystem::remove(dir_.file("api.log"));
    writeFile(dir_.file("form.txt"), form);
    std::string command = "env -i ASAN_OPTIONS=\"$ASAN_OPTIONS\" UBSAN_OPTIONS=\"$UBSAN_OPTIONS\" "
                          "REQUEST_METHOD=POST CONTENT_TYPE=application/x-www-form-urlencoded "
                          "CONTENT_LENGTH=" + std::to_string(form.size()) + " QJBINSTSRV=" + dir_.path() +
                          " QJBINST=help QJBAPI_LOG=" + dir_.file("api.log") + " SCRIPT_NAME=/cgi-bin/qjbsrch.exe " +
                          extra + " " + kSearch + " < " + dir_.file("form.txt") + " 2>&1";
    return runCommand(command);
  }

  // The items of the first call of that name in the log.
  std::string call(const std::string& name) const {
    std::string l = log();
    size_t at = l.find(name + "\n");
    if (at == std::string::npos) return "(no " + name + ")";
    size_t end = at + name.size() + 1;
    while (end < l.size() && l.compare(end, 2, "  ") == 0) end = l.find('\n', end) + 1;
    return l.substr(at + name.size() + 1, end - at - name.size() - 1);
  }

private:
  TempDir dir_;
};

}  // namespace searchsite
