// Request splitting and the help database look-up of the navigation CGI over a
// small fixture site, then the archive check of the resolved component.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "cgi/zvqwebx.h"

namespace {

struct EndOfRun {};
[[noreturn]] void throwEnd(int) { throw EndOfRun(); }

// A help database with one product and its components in the folder the
// target runs in (the CGI reads zvqelp.cfg from its current directory).
bool makeSite() {
  std::string dir = std::filesystem::current_path();
  std::filesystem::create_directories(dir + "/prod");
  static const RecordLayout help = RecordLayout::helpDatabase();
  {
    RootNode db((dir + "/zvqelp.cfg").c_str(), &help, RootNode::Create);
    ProductNode product(&db, "prod", "Product", (dir + "/prod").c_str(), false);
    Node::addChild(db, product);
    ComponentNode a(&db, "a", "A", (dir + "/prod").c_str(), false);
    Node::addChild(product, a);
    ComponentNode samples(&db, "sampdir", "Samples", dir.c_str(), false);
    Node::addChild(product, samples);
    ProductNode nls(&db, "nprod", "NLS", (dir + "/prod").c_str(), true);
    Node::addChild(db, nls);
    LanguageNode lang(&db, "en_us", "English", (dir + "/prod").c_str(), nullptr);
    Node::addChild(nls, lang);
    db.close();
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = makeSite();
  static FILE* sink = std::fopen("/dev/null", "w");
  if (!ready || !sink) return 0;
  std::string text(reinterpret_cast<const char*>(data), size);
  NavRequest& r = navRequest();
  r.reset();
  r.out = sink;
  r.endRun = throwEnd;
  try {
    std::vector<std::string> segments = splitRequest(text);
    if (segments.size() >= 5) {
      setRequestGlobals(segments, int(segments.size()) - 1);
      resolvePaths();
      cmdCheckMember();
      getSpecParam(r.file.c_str(), "b=");
    }
  } catch (const EndOfRun&) {
  }
  return 0;
}
