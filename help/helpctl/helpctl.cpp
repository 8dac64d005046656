// The help launcher: passes command words, left to right, to the help engine
// library, which runs in this process (so environment settings made here
// reach the engine calls that follow them). It reports nothing and exits 0.
#include <cstdlib>

#include "text_string.h"
#include "wait_setting.h"
#include "zvqelp10.h"

namespace {

// The launcher's waits count seconds; tests shorten the second.
constexpr const char* kSecondVariable = "HELPCTL_SECOND_MS";
constexpr unsigned kSecondMs = 1000;
// OPEN gives the engine time to show the file.
constexpr unsigned long kOpenWaitSeconds = 10;

enum class Mode { Normal = 0, Daemon = 1, Server = 2 };

enum class Word {
  Open, Start, Stop, Local, Settings, Status, Daemon, Server, Hide, Dbcs, Sbcs, Both, Instance,
  Wait, Other
};

struct Keyword {
  const char* text;
  Word word;
};

// Compared in this order; the first that equals the upper-cased word acts.
const Keyword kKeywords[] = {
    {"OPEN", Word::Open},         {"START", Word::Start},   {"STOP", Word::Stop},
    {"LOCAL", Word::Local},       {"SETTINGS", Word::Settings}, {"STATUS", Word::Status},
    {"DAEMON", Word::Daemon},     {"SERVER", Word::Server}, {"HIDE", Word::Hide},
    {"DBCS", Word::Dbcs},         {"SBCS", Word::Sbcs},     {"BOTH", Word::Both},
    {"INSTANCE", Word::Instance}, {"WAIT", Word::Wait}};

Word classify(const char* argument) {
  TextString word(argument);
  word.toUpper();
  for (const Keyword& k : kKeywords)
    if (word.equals(k.text)) return k.word;
  return Word::Other;
}

void waitSeconds(unsigned long seconds, unsigned secondMs) {
  constexpr unsigned long kLongestWaitMs = 24UL * 3600UL * 1000UL;
  unsigned long total = secondMs && seconds > kLongestWaitMs / secondMs ? kLongestWaitMs
                                                                       : seconds * secondMs;
  platform::sleepMilliseconds(unsigned(total));
}

}  // namespace

int main(int argc, char** argv) {
  Mode mode = Mode::Normal;
  const unsigned second = platform::waitMilliseconds(kSecondVariable, kSecondMs);
  for (int i = 1; i < argc; ++i) {
    const char* next = i + 1 < argc ? argv[i + 1] : nullptr;
    switch (classify(argv[i])) {
      case Word::Open:
        if (next) ++i;
        if (next && *next) HtmlHelp(next, HH_OPEN_FILE, 0);
        waitSeconds(kOpenWaitSeconds, second);
        break;
      case Word::Start: StartHelpApps(HH_START + int(mode)); break;
      case Word::Stop: StartHelpApps(HH_STOP + int(mode)); break;
      case Word::Local: StartHelpApps(HH_LOCAL + int(mode)); break;
      case Word::Settings: HtmlHelp(nullptr, HH_SETTINGS, 0); break;
      case Word::Status: HtmlHelp(nullptr, HH_STATUS, 0); break;
      case Word::Daemon: mode = Mode::Daemon; break;
      case Word::Server: mode = Mode::Server; break;
      case Word::Hide: setenv("HTMLHELP_HIDDEN", "1", 1); break;
      case Word::Dbcs: setenv("HTML_DBCSFDLX", "YES", 1); break;
      case Word::Sbcs: setenv("HTML_DBCSFDLX", "NO", 1); break;
      case Word::Both: setenv("HTML_DBCSFDLX", "BOTH", 1); break;
      case Word::Instance:
        if (next) ++i;
        HtmlHelp(next && *next ? next : nullptr, HH_SELECT_INSTANCE, 0);
        break;
      case Word::Wait:
        // A WAIT without its number waits nothing.
        if (next) {
          ++i;
          waitSeconds(std::strtoul(next, nullptr, 10), second);
        }
        break;
      case Word::Other: break;
    }
  }
  return 0;
}
