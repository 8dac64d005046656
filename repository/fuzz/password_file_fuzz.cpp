// Both password-file readers (the server's passwd.dat and the service host's
// accounts file) over arbitrary file contents.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "password_file.h"
#include "service_host.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::filesystem::path dir = [] {
    auto d = std::filesystem::temp_directory_path() / ("pwfuzz_" + std::to_string(getpid()));
    std::filesystem::create_directories(d);
    // atexit takes a plain function, so its lambda cannot capture `d` and needs a static copy.
    // Built before the atexit call, that copy is destroyed only after the handler has run.
    static const auto kept = d;
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(kept, ignored);
    });
    setenv("SERVICE_HOST_DIR", d.c_str(), 1);
    return d;
  }();
  std::string text(reinterpret_cast<const char*>(data), size);
  // The temporary stream closes at the end of this statement, so the text is on file before the
  // readers open it.
  std::ofstream(dir / "accounts", std::ios::binary | std::ios::trunc) << text;
  chmod((dir / "accounts").c_str(), 0600);
  platform::checkPasswordFile((dir / "accounts").string(), "alice", "secret");
  platform::checkPasswordFile((dir / "accounts").string(), "", "");
  platform::service::logonUser(platform::service::currentAccountName(), "secret");
  size_t start = 0;
  // The `<=` gives empty input one pass with an empty line; "a\n" yields "a" and then "".
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    if (auto line = platform::parsePasswordLine(text.substr(start, end - start)))
      platform::passwordMatchesField("secret", line->field);
    start = end + 1;
  }
  return 0;
}
