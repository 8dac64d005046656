// The admin tool of the repository server: one command per run over the protocol.
#include <fcntl.h>
#include <getopt.h>
#include <strings.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "talmn_client.h"
#include "talmnctl.h"

namespace talmn {

namespace {

const std::string kEquals(78, '=');
const std::string kDashes(78, '-');

void say(const char* format, ...) __attribute__((format(printf, 1, 2)));
void say(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::vprintf(format, args);
  va_end(args);
  std::printf("\r\n");
  std::fflush(stdout);
}

void sayLine() {
  std::printf("\r\n");
  std::fflush(stdout);
}

void sayServerText(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  std::fwrite(out.data(), 1, out.size(), stdout);
  std::fflush(stdout);
}

int readKey(bool echo) {
  termios old{};
  bool tty = isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &old) == 0;
  if (tty && !echo) {
    termios raw = old;
    raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
    tcsetattr(STDIN_FILENO, TCSANOW, &raw);
  }
  unsigned char c = 0;
  ssize_t n = ::read(STDIN_FILENO, &c, 1);
  if (tty && !echo) tcsetattr(STDIN_FILENO, TCSANOW, &old);
  return n == 1 ? c : -1;
}

bool ask(const char* question) {
  while (true) {
    std::printf("%s (Y/N)?", question);
    std::fflush(stdout);
    int key = readKey(false);
    if (key < 0) {
      sayLine();
      return false;
    }
    key = std::toupper(key);
    if (key == '\r' || key == '\n') continue;
    if (key == 'Y' || key == 'N') {
      sayLine();
      return key == 'Y';
    }
  }
}

void banner() { say("TALMNCTL Team Repository Server Administration 6.24"); }

void usage() {
  banner();
  std::printf("\nUsage: TALMNCTL [command] [command modifiers] [<host>] [-P <port>]\n\r\n");
  const char* lines[] = {
      "       where valid commands are:",
      "           stat    display server statistics",
      "           opts    display server options or set logging level",
      "                    [-s <log level>] set logging level (0-2)",
      "           list    list the server connections",
      "                    [ [ -s <connection num> ] display statistics |",
      "                      [ -l <connection num> ] display active locks ]",
      "           stop    stop server or kill connection",
      "                    [-k <connection num>] stop specified connection",
      "                    [-p <password>] password of user who started server",
      "           copy    copy a repository using server",
      "                   <source file> <destination file>",
      "                    [-p <password>] password of user who started server",
      "                    [-o ] overwrite mode",
      "                    [-q ] quiet mode",
      "           test    test repository on server",
      "                    <-r <repository name>> name of repository to test",
      "",
      " host is the tcp hostname where the server is running (defaults to localhost)",
      " port is the port number of the server (defaults to 4800)",
      " source file and destination file are valid server paths, <host:path>",
  };
  for (const char* line : lines) say("%s", line);
}

enum Command { kNone = 0, kStats = 1, kList = 2, kStop = 3, kCopy = 4, kOpts = 5, kBench = 6, kTest = 7 };

Command findCommand(const char* typed) {
  static const struct {
    const char* name;
    size_t n;
    Command number;
  } kTable[] = {{"STATS", 3, kStats}, {"LIST", 1, kList}, {"OPTS", 1, kOpts}, {"STOP", 3, kStop},
                {"COPY", 3, kCopy},   {"BENCH", 1, kBench}, {"TEST", 1, kTest}};
  for (const auto& row : kTable)
    if (std::strlen(typed) >= row.n && strncasecmp(typed, row.name, row.n) == 0) return row.number;
  return kNone;
}

struct Settings {
  Command command = kNone;
  std::string host = "localhost";
  uint16_t port = kDefaultPort;
  bool portGiven = false;
  bool havePassword = false;
  std::string password;
  long kill = -1;
  long listStats = -1;
  long listLocks = -1;
  long logLevel = -1;
  long chunk = 4096;
  long sweep = 4096;
  std::string benchLog = "talbench.log";
  std::string benchRepo = "testlib.dat";
  std::string outcomeFile;
  std::string repository;
  bool overwrite = false;
  bool quiet = false;
  bool skipSpace = false;   // -Z99
  bool noQuestion = false;  // -Z100
  std::vector<std::string> positional;
};

// 1: usage error; 2: refused with its text only; 0: the number is in *value.
int number(const char* text, size_t digits, long* value) {
  if (*text == '-') {
    say("[%s] must be a positive number.", text);
    return 1;
  }
  size_t n = std::strlen(text);
  if (n == 0) {
    say("A numeric value is required.");
    return 1;
  }
  for (size_t i = 0; i < n; ++i)
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) {
      say("A numeric value is required.");
      return 1;
    }
  if (n > digits) {
    say("[%s] is out of range.", text);
    return 1;
  }
  *value = std::strtol(text, nullptr, 10);
  return 0;
}

// The outcomes of TEST: the code line of the outcome file and, with -f, the exit
// status, so that a script sees a refused or failed test without reading the file.
enum TestOutcome : int {
  kTestValid = 0,
  kTestNoConnection = 1,
  kTestNotFound = 2,
  kTestOpenDenied = 3,
  kTestReadDenied = 4,
  kTestTooSmall = 5,
  kTestNoCheckPattern = 6,
  kTestUnknownVersion = 7,
  kTestUnexpected = 8,
};

struct Session {
  Client client;
  uint32_t kind = 0;
  std::string host;
  uint16_t port = 0;
};

int connectServer(Session& s, const std::string& host, const Settings& st, FILE* outcome) {
  s.host = host;
  s.port = st.port;
  int attempts = outcome ? 1 : 30;
  int rc = s.client.connect(host, s.port, attempts, outcome == nullptr);
  if (rc == 0) {
    uint32_t ip = 0;
    if (s.client.getLocalIP(&ip) != 0) rc = kCheckFailed;
  }
  if (rc != 0) {
    if (outcome) {
      std::fprintf(outcome, "%d\r\n", kTestNoConnection);
      std::fprintf(outcome,
                   "Could not connect to an TALMN on %s:%d. Ensure that you have the correct server address and port "
                   "number and that TALMN is running on that machine.\r\n",
                   host.c_str(), static_cast<int>(s.port));
    } else {
      say("Unable to connecto to TALMN at [%s] or IP Address is unkown.", host.c_str());
      if (!s.client.errorText().empty()) say("%s.", s.client.errorText().c_str());
    }
    return -1;
  }
  return 0;
}

int showServerType(Session& s, bool print) {
  uint32_t type = 0;
  std::string version;
  if (s.client.queryServerType(&type, &version) != 0) {
    if (print) say("Error Querying Server");
    return -1;
  }
  s.kind = type & kServerKindMask;
  if (s.kind == 1) {
    if (print) {
      say("Server Type\t: KOLT/Wherever Server");
      say("Server Version\t: %s", version.c_str());
    }
    return 0;
  }
  if (s.kind == 0) {
    if (print) {
      say("Server Type\t: TALMN");
      say("Server Version\t: %s", version.c_str());
    }
    uint32_t max = 0;
    return s.client.maxData(&max) == 0 ? 0 : -1;
  }
  if (print) say("Error Querying Server");
  return -1;
}

bool verifyStarterPassword(Session& s, const Settings& st) {
  std::string password = st.password;
  if (!st.havePassword) {
    std::printf("Enter the password of the user who started %s: ", s.kind == 1 ? "VOSKE " : "TALMN ");
    std::fflush(stdout);
    while (true) {
      int key = readKey(false);
      if (key < 0 || key == '\r' || key == '\n') break;
      if (key == 8 || key == 127) {
        if (!password.empty()) {
          password.pop_back();
          std::printf("\b \b");
        }
      } else if (password.size() >= 29) {
        std::printf("\a");
      } else {
        password += static_cast<char>(key);
        std::printf("*");
      }
      std::fflush(stdout);
    }
    std::printf("\r\n\r\n");
  }
  if (s.client.verifyUser("", password) != 0) {
    say("Password is invalid.");
    return false;
  }
  return true;
}

void runStats(Session& s) {
  say("%s", kEquals.c_str());
  say("TALMN Statistics for: %s", s.host.c_str());
  std::string text;
  if (s.client.text(opGetStatistics, &text) == 0)
    sayServerText(text);
  else
    say("Failed receiving statistics.");
  say("%s", kEquals.c_str());
}

void runList(Session& s, const Settings& st) {
  std::string text;
  if (st.listStats >= 0) {
    uint32_t n = static_cast<uint32_t>(st.listStats);
    if (s.client.text(opGetConnectionStatistics, &text, &n) == 0) {
      sayServerText(text);
      sayLine();
    } else {
      say("Connection %d is not active, could not get connection stats.", static_cast<int>(n));
    }
    return;
  }
  if (st.listLocks >= 0) {
    uint32_t n = static_cast<uint32_t>(st.listLocks);
    if (s.client.text(opGetLockList, &text, &n) == 0) {
      sayServerText(text);
      sayLine();
    } else {
      say("Connection %d is not active, could not get lock list.", static_cast<int>(n));
    }
    return;
  }
  say("%s", kEquals.c_str());
  say("TALMN Connection list for: %s", s.host.c_str());
  sayLine();
  if (s.client.text(opGetConnectionList, &text) != 0) {
    say("%s", kDashes.c_str());
    say("Could not get connection list on %s.", s.host.c_str());
    say("%s", kDashes.c_str());
  } else if (text.empty()) {
    say("%s", kDashes.c_str());
    say("There are no active connections on %s.", s.host.c_str());
    say("%s", kDashes.c_str());
  } else {
    sayServerText(text);
  }
  say("%s", kEquals.c_str());
}

void runOpts(Session& s, const Settings& st) {
  if (st.logLevel < 0) {
    std::string text;
    if (s.client.text(opGetOptions, &text) != 0) {
      say("Error retrieving TALMN options.");
      return;
    }
    say("%s", kEquals.c_str());
    say("TALMN Options for: %s", s.host.c_str());
    sayServerText(text);
    say("%s", kEquals.c_str());
    return;
  }
  if (!verifyStarterPassword(s, st)) {
    say("Change logging level cancelled.");
    return;
  }
  if (st.logLevel < 4) {
    say("Logging level set to [%s].", logLevelName(static_cast<uint32_t>(st.logLevel)));
    s.client.logLevel(static_cast<uint32_t>(st.logLevel));
  } else {
    say("Invalid log level specified, change logging level cancelled.");
  }
}

void runStop(Session& s, const Settings& st) {
  if (!verifyStarterPassword(s, st)) return;
  if (st.kill >= 0) {
    if (s.kind == 1) {
      say("VOSKE command STOP -k is not supported.");
      return;
    }
    if (s.client.killConnection(static_cast<uint32_t>(st.kill)) == 0)
      say("Connection %d on host %s killed.", static_cast<int>(st.kill), s.host.c_str());
    else
      say("Connection %d is not active on host %s.", static_cast<int>(st.kill), s.host.c_str());
    return;
  }
  if (s.kind != 1 && !st.noQuestion) {
    std::string list;
    if (s.client.text(opGetConnectionList, &list) == 0 && !list.empty() &&
        !ask("There are active connection(s). Are you sure?")) {
      say("\nStop cancelled.");
      return;
    }
  }
  s.client.stopServer();
  say("\nServer has been scheduled to stop.");
}

struct Location {
  std::string host;
  std::string path;
};

Location splitLocation(const std::string& text) {
  size_t colon = text.find(':');
  if (colon == std::string::npos || colon == 1) return {"localhost", text};  // a drive path, not a host
  return {text.substr(0, colon), text.substr(colon + 1)};
}

void runCopy(const Settings& st) {
  Location src = splitLocation(st.positional[0]);
  Location dst = splitLocation(st.positional[1]);
  Session source, destination;
  say("\nSource TALMN");
  if (connectServer(source, src.host, st, nullptr) != 0 || showServerType(source, true) != 0) return;
  if (source.kind == 1) {
    say("Supported VOSKE commands are OPTS and STOP only.");
    return;
  }
  say("\nDestination TALMN");
  if (connectServer(destination, dst.host, st, nullptr) != 0 || showServerType(destination, true) != 0) return;
  if (destination.kind == 1) {
    say("VOSKE does not support TALMNCTL Copy");
    return;
  }
  destination.client.quit();

  std::vector<unsigned char> head;
  if (source.client.open(kOpenSharedReadWrite, src.path) != 0) {
    say("Source path invalid or inaccessible.");
    return;
  }
  if (source.client.read(0, 256, &head) != 0 || head.size() < 4) {
    say("Error reading source repository.");
    return;
  }
  if (std::memcmp(head.data(), "4321", 4) != 0) {
    say("Source file not a valid repository.");
    return;
  }
  source.client.close();
  if (!verifyStarterPassword(source, st)) return;

  say("Copying %s:%s => %s:%s", src.host.c_str(), src.path.c_str(), dst.host.c_str(), dst.path.c_str());
  if (source.client.open(kOpenSharedReadWrite, src.path) != 0) {
    say("Source path invalid or inaccessible.");
    return;
  }
  if (connectServer(destination, dst.host, st, nullptr) != 0) return;
  if (destination.client.open(kOpenSharedReadWrite, dst.path) != 0) {
    if (destination.client.create(dst.path) != 0) {
      say("Destination path invalid or inaccessible.");
      return;
    }
  } else {
    if (!st.overwrite && !ask("WARNING: Destination file exists - overwrite")) {
      say("Copy cancelled.");
      return;
    }
    destination.client.close();
  }
  if (destination.client.open(kOpenExclusiveReadWrite, dst.path) != 0) {
    say("Destination path invalid or inaccessible \n");
    return;
  }
  uint32_t units = 0;
  if (!st.skipSpace) {
    uint32_t clusters = 0, bytes = 0;
    if (source.client.get16GbEOF(&units) == 0 && destination.client.volumeSpace(dst.path, &clusters, &bytes) == 0) {
      if (bytes == 0) {
        say("\nError: TALMN returned 0 for the bytes per block.");
        return;
      }
      uint64_t sourceBlocks = (uint64_t{units} * 16 + bytes - 1) / bytes;
      if (sourceBlocks >= clusters) {
        say("\nWARNING\n\tSource file size %d blocks.\n\tDestination volume has %d blocks available",
            static_cast<int>(sourceBlocks), static_cast<int>(clusters));
        say("\twhere 1 block = %d bytes", static_cast<int>(bytes));
        sayLine();
        if (!st.quiet && !ask("Do you wish to continue")) return;
      }
    }
  }
  if (!st.quiet) say("\nLocking entire source file.");
  uint64_t length = 0;
  while (true) {
    if (source.client.get16GbEOF(&units) != 0) {
      say("Failed getting lock.");
      return;
    }
    length = uint64_t{units} * 16;
    if (length > (uint64_t{16} << 30)) {
      say("Repository greater than 16 GB.");
      return;
    }
    int rc = source.client.largeLock(0, length);
    if (rc == kAccessDenied) {
      say("Lock attempt failed - retrying");
      std::this_thread::sleep_for(std::chrono::seconds(1));
      continue;
    }
    if (rc != 0) {
      say("Failed getting lock.");
      say("Repository file is locked by another process.");
      return;
    }
    uint32_t again = 0;
    if (source.client.get16GbEOF(&again) == 0 && again != units) {
      if (source.client.largeUnlock(0, length) != 0) say("Attempt to unlock repository failed.");
      say("File size changed between check and lock - retrying");
      std::this_thread::sleep_for(std::chrono::seconds(1));
      continue;
    }
    break;
  }
  say("Locked library of size %lu:%lu bytes.", static_cast<unsigned long>(length >> 32),
      static_cast<unsigned long>(length & 0xFFFFFFFFu));
  uint32_t piece = 0;
  source.client.maxData(&piece);
  if (piece == 0) piece = kMaxData;
  uint64_t offset = 0;
  bool ok = true;
  // The copy runs to the locked length; a source whose length is a multiple of
  // the piece size then ends cleanly without a read past its end.
  while (offset < length) {
    uint32_t want = static_cast<uint32_t>(std::min<uint64_t>(piece, length - offset));
    std::vector<unsigned char> data;
    int rc = source.client.read16Gb(offset, want, &data);
    if (rc == kPastEnd || (rc == 0 && data.empty())) break;
    if (rc != 0) {
      say("Error reading source repository.");
      ok = false;
      break;
    }
    if (destination.client.write16Gb(offset, data.data(), static_cast<uint32_t>(data.size())) != 0) {
      say("Error writting destination repository.");
      ok = false;
      break;
    }
    offset += data.size();
    if (!st.quiet && offset % 16384 == 0) {
      std::printf("\r[%u:%u]    ", static_cast<unsigned>(offset >> 32), static_cast<unsigned>(offset));
      std::fflush(stdout);
    }
    if (data.size() < want) break;
  }
  if (!st.quiet) {
    std::printf("\r[%u:%u]    ", static_cast<unsigned>(offset >> 32), static_cast<unsigned>(offset));
    std::fflush(stdout);
    say("\nUnlocking source.");
  }
  source.client.largeUnlock(0, length);
  source.client.close();
  destination.client.close();
  destination.client.quit();
  source.client.quit();
  if (ok && !st.quiet)
    say("\nRepository %s:%s copied to %s:%s.", src.host.c_str(), src.path.c_str(), dst.host.c_str(), dst.path.c_str());
}

int runTest(Session& s, const Settings& st, FILE* outcome) {
  auto report = [&](int code, const std::string& text, bool textToFile = true) {
    if (outcome) {
      std::fprintf(outcome, "%d\r\n", code);
      if (textToFile) std::fprintf(outcome, "%s", text.c_str());
    } else {
      std::printf("%s", text.c_str());
      if (text.size() < 2 || text.compare(text.size() - 2, 2, "\r\n") != 0) std::printf("\r\n");
      std::fflush(stdout);
    }
    return code;
  };
  const std::string where = s.host + ":" + st.repository;
  const char* w = where.c_str();
  char text[1024];
  int rc = s.client.open(kOpenSharedReadWrite, st.repository);
  if (rc == kNotFound) {
    std::snprintf(text, sizeof text, "Could not open repository %s. The repository does not exist or could not be found.\r\n", w);
    return report(kTestNotFound, text);
  }
  if (rc == kAccessDenied || rc == -5) {
    std::snprintf(text, sizeof text, "Could not open repository %s. Access was denied - another process may have the repository opened in an exclusive mode.\r\n", w);
    return report(kTestOpenDenied, text);
  }
  if (rc != 0) {
    std::snprintf(text, sizeof text, "Unexpected error rc=%d opening repository %s.\r\n", rc, w);
    return report(kTestUnexpected, text, false);
  }
  std::vector<unsigned char> head;
  rc = s.client.read(0, 1280, &head);
  if (rc == kAccessDenied || rc == -5) {
    std::snprintf(text, sizeof text, "Could not read from the repository %s. Access was denied - another process may have the repository opened in an exclusive mode.\r\n", w);
    return report(kTestReadDenied, text);
  }
  if (head.size() < 1280) {
    std::snprintf(text, sizeof text, "%s does not appear to be a valid repository as it is too small.  All repositories must be at least 1280 bytes in size.", w);
    return report(kTestTooSmall, text);
  }
  if (std::memcmp(head.data(), "4321", 4) != 0) {
    std::snprintf(text, sizeof text, "%s does not appear to be a valid repository. Check pattern missing in header.\r\n", w);
    return report(kTestNoCheckPattern, text);
  }
  int version = head[4];
  if (version == 5) {
    std::snprintf(text, sizeof text, "%s appears to be a valid repository with a maximum size of 1GB.", w);
    return report(kTestValid, text);
  }
  if (version == 6) {
    std::snprintf(text, sizeof text, "%s appears to be a valid repository with a maximum size of 16GB (subject to limitations of the hosting file system).", w);
    return report(kTestValid, text);
  }
  std::snprintf(text, sizeof text, "%s has an unknown version number (%d).\r\n", w, version);
  return report(kTestUnknownVersion, text);
}

void runBench(Session& s, const Settings& st) {
  say("Connecting to TALMN at host [%s]", s.host.c_str());
  if (s.client.create(st.benchRepo) != 0) {
    say("Error creating repository.");
    return;
  }
  if (s.client.open(kOpenExclusiveReadWrite, st.benchRepo) != 0) {
    say("Error opening repository.");
    return;
  }
  FILE* log = std::fopen(st.benchLog.c_str(), "w");
  if (log == nullptr) {
    std::perror("open");
    say("Error creating log file.");
    say("Please check path.");
    return;
  }
  say("Writing data to %s.", st.benchRepo.c_str());
  std::vector<unsigned char> block(4095, 't');
  for (int i = 0; i < 100; ++i) s.client.write(1280 + static_cast<uint32_t>(i) * 4095, block.data(), 4095);
  s.client.close();
  s.client.open(kOpenExclusiveReadWrite, st.benchRepo);
  say("Bench test running, please wait.");
  for (long size = 1024; size <= st.chunk; size += 64) {
    auto begin = std::chrono::steady_clock::now();
    bool failed = false;
    for (int r = 0; r < 8 && !failed; ++r) {
      for (long done = 0; done < st.sweep && !failed; done += size) {
        std::vector<unsigned char> out;
        if (s.client.read(static_cast<uint32_t>(1 + r * st.sweep), static_cast<uint32_t>(size), &out) != 0) failed = true;
      }
    }
    if (failed) {
      say("Error reading source repository.");
      break;
    }
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - begin).count();
    std::fprintf(log, "%d , %d \n", static_cast<int>(size), static_cast<int>(ms));
    std::printf(".");
    std::fflush(stdout);
  }
  std::fclose(log);
  s.client.close();
  say("\nBench test finished.");
  say("\nResults have been written to [%s].", st.benchLog.c_str());
}

}  // namespace

namespace {

// Parses the command line: -1 to go on and run, else the exit code.
int parseCommandLine(int argc, char** argv, Settings& st) {
  if (argc < 2 || ((argv[1][0] == '-' || argv[1][0] == '/') &&
                   (argv[1][1] == 'h' || argv[1][1] == 'H' || argv[1][1] == '?'))) {
    usage();
    return 1;
  }
  st.command = findCommand(argv[1]);
  if (st.command == kNone) {
    say("Unrecognized command option [%s].", argv[1]);
    usage();
    return 1;
  }
  int refused = 0;  // 1: usage, 2: text only
  auto use = [&](int rc) {
    if (rc > refused) refused = rc;
  };
  optind = 0;  // a full restart of the option scanner
  opterr = 0;
  int count = argc - 1;
  char** words = argv + 1;
  while (optind < count && refused != 1) {
    int opt = getopt_long(count, words, "+:c:f:hP:oqpr:s:l:t:k:Z:", nullptr, nullptr);
    if (opt == -1) {
      if (optind >= count) break;  // "--" was the last word
      st.positional.push_back(words[optind++]);
      continue;
    }
    long v = 0;
    switch (opt) {
      case 'c':
        use(number(optarg, 5, &st.chunk));
        if (refused == 0 && (st.chunk < 1024 || st.chunk > 36864)) {
          std::printf("largest read chunk size must be between %d and %d\n", 1024, 36864);
          use(2);
        }
        break;
      case 'f':
        if (st.command != kTest) use(1);
        else if (std::strlen(optarg) > 260) { say("Temporary file path is too long."); use(2); }
        else st.outcomeFile = optarg;
        break;
      case 'h':
        use(1);
        break;
      case 'k':
        use(number(optarg, 3, &st.kill));
        break;
      case 'l':
        if (st.command == kBench) {
          if (std::strlen(optarg) > 260) { say("Path [%s] is too long.", optarg); use(2); }
          else if (optarg[0] == '\n' || optarg[0] == '\r' || optarg[0] == ' ') { say("File name [%s] is invalid.", optarg); use(2); }
          else st.benchLog = optarg;
        } else {
          use(number(optarg, 4, &st.listLocks));
        }
        break;
      case 'o':
        st.overwrite = true;
        break;
      case 'P':
        use(number(optarg, 4, &v));
        st.port = static_cast<uint16_t>(v);
        st.portGiven = true;
        break;
      case 'p':
        if (st.havePassword) {
          say(optind < count && words[optind][0] != '-' ? "Duplicate parameter for password" : "duplicate parameter for password");
          use(1);
          break;
        }
        st.havePassword = true;
        if (optind < count && words[optind][0] != '-') st.password = words[optind++];
        if (st.password.size() > 30) { say("Password is too long."); use(2); }
        break;
      case 'q':
        st.quiet = true;
        break;
      case 'r':
        if (std::strlen(optarg) > 260) { say("Repository path is too long."); use(2); }
        else st.repository = optarg;
        break;
      case 's':
        if (st.command == kBench) {
          use(number(optarg, 5, &st.sweep));
          if (refused == 0 && (st.sweep < 4096 || st.sweep > 65536)) { say("Sweep size must be between 4096 and 65536"); use(2); }
        } else if (st.command == kList) {
          use(number(optarg, 4, &st.listStats));
        } else {
          use(number(optarg, 1, &st.logLevel));
        }
        break;
      case 't':
        if (std::strlen(optarg) > 260) { say("Path [%s] is too long.", optarg); use(2); }
        else st.benchRepo = optarg;
        break;
      case 'Z':
        use(number(optarg, 3, &v));
        if (v == 99) st.skipSpace = true;
        else if (v == 100) st.noQuestion = true;
        break;
      default:
        say("Invalid parameter [%s]", words[optind - 1]);
        use(1);
        break;
    }
  }
  if (refused == 0 && st.listStats >= 0 && st.listLocks >= 0) {
    say("Only one of -s or -l can be specified.");
    use(2);
  }
  if (refused == 0 && st.command == kTest && st.repository.empty()) use(1);
  if (refused == 0 && st.command == kCopy && st.positional.size() < 2) {
    say("Source and destination repositories must be specified.");
    use(1);
  }
  if (refused == 1) {
    usage();
    return 1;
  }
  if (refused == 2) return 0;
  if (!st.portGiven)
    if (const char* env = std::getenv("TALMN_CTRL_PORT"); env != nullptr && *env != '\0')
      st.port = static_cast<uint16_t>(std::strtoul(env, nullptr, 10));
  if (st.command != kCopy && !st.positional.empty()) st.host = st.positional[0];
  return -1;
}

}  // namespace

int talmnctlParseOnly(int argc, char** argv) {
  Settings st;
  return parseCommandLine(argc, argv, st);
}

int talmnctlMain(int argc, char** argv) {
  Settings st;
  if (int rc = parseCommandLine(argc, argv, st); rc >= 0) return rc;

  if (st.command == kCopy) {
    runCopy(st);
    return 0;
  }
  FILE* outcome = nullptr;
  if (!st.outcomeFile.empty()) {
    int fd = ::open(st.outcomeFile.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0 || (outcome = fdopen(fd, "w")) == nullptr) {
      std::printf("Error creating temporary file %s.\n", st.outcomeFile.c_str());
      return kTestUnexpected;
    }
  }
  // What a TEST with an outcome file exits with: its outcome, or unexpected when
  // it never reached one (a server that cannot be asked or does not test).
  int testOutcome = kTestUnexpected;
  Session s;
  if (connectServer(s, st.host, st, outcome) != 0) {
    testOutcome = kTestNoConnection;
  } else {
    bool print = outcome == nullptr;
    if (showServerType(s, print) == 0) {
      if (s.kind == 1 && st.command != kOpts && st.command != kStop) {
        if (st.command == kTest) say("VOSKE does not support TALMNCTL Test.");
        else say("Supported VOSKE commands are OPTS and STOP only.");
      } else {
        switch (st.command) {
          case kStats: runStats(s); break;
          case kList: runList(s, st); break;
          case kOpts: runOpts(s, st); break;
          case kStop: runStop(s, st); break;
          case kTest: testOutcome = runTest(s, st, outcome); break;
          case kBench: runBench(s, st); break;
          default: break;
        }
      }
    }
    if (s.client.connected()) s.client.quit();
  }
  if (outcome == nullptr) return 0;
  bool written = std::ferror(outcome) == 0;
  if (std::fclose(outcome) != 0 || !written) {
    std::printf("Error closing temporary file %s\n.", st.outcomeFile.c_str());
    return kTestUnexpected;
  }
  return testOutcome;
}

}  // namespace talmn
