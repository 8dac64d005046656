// ktwcfg: compiles a remote-file configuration source into the compiled
// configuration file ktwcfg.ktw or, with -c, prints the configuration a process
// would load.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bounded_input.h"
#include "ktwdump.h"
#include "output_file.h"
#include "tool_common.h"

namespace {

using namespace ktwtools;

constexpr uint16_t kMsgPathTooLong = 7;
constexpr uint16_t kMsgNoStorage = 10;
constexpr uint16_t kMsgOpenFile = 13;
constexpr uint16_t kMsgWriteFile = 14;
constexpr uint16_t kMsgReadFile = 15;
constexpr uint16_t kMsgCloseFile = 16;
constexpr uint16_t kMsgUsage = 89;
constexpr uint16_t kMsgCreated = 90;

// The longest file argument (the limit of current systems).
constexpr std::size_t kLongestFileArgument = 250;
constexpr const char* kConfigFile = "ktwcfg.ktw";

struct Request {
  bool quiet = false;
  bool show = false;      // -c
  bool defaults = false;  // -i
  std::string input;
  std::string output;
};

// A folder and a file name; no separator is added after one the folder ends in.
std::string inFolder(const char* folder, const char* file) {
  std::string path = folder;
  if (!path.empty() && path.back() != '/' && path.back() != '\\') path += '/';
  return path + file;
}

std::string defaultOutput() {
  const char* user = std::getenv("KTWUSER");
  return user != nullptr ? inFolder(user, kConfigFile) : std::string(kConfigFile);
}

void usage(KtwMsgRecord* record) {
  KTWMsg(record, kMsgUsage, KTW_MSG_WARNING,
         "Usage: ktwcfg [-c] [-i] [-q] [input_filename [output_filename]]\n");
}

// The command line into a request; exit code 1 after its messages when wrong.
bool readRequest(const std::vector<std::string>& args, Request& r, KtwMsgRecord* record) {
  CommandLine line;
  if (!readCommandLine(args, "ciq", line) || (line.has('c') && line.has('i'))) {
    commandLineMessage(record, kMsgBadFlag);
    usage(record);
    return false;
  }
  r.quiet = line.has('q');
  r.show = line.has('c');
  r.defaults = line.has('i');
  for (const std::string& file : line.plain) {
    if (file.size() > kLongestFileArgument) {
      commandLineMessage(record, kMsgPathTooLong);
      return false;
    }
  }
  if (line.plain.size() > 2 || (r.show && !line.plain.empty())) {
    commandLineMessage(record, kMsgExtraArgument);
    return false;
  }
  if (!r.show && line.plain.empty()) {
    usage(record);
    return false;
  }
  if (!line.plain.empty()) r.input = line.plain[0];
  r.output = line.plain.size() > 1 ? line.plain[1] : defaultOutput();
  return true;
}

bool sameFile(const std::string& a, const std::string& b) {
  std::error_code ec;
  if (std::filesystem::equivalent(a, b, ec)) return true;
  return std::filesystem::weakly_canonical(a, ec) == std::filesystem::weakly_canonical(b, ec);
}

// True, after the message, when a configuration file is there but cannot be
// read (a folder, a device, a pipe, one without read permission, one longer
// than the reader takes): the run would otherwise go on with the defaults as
// though there were none.
bool unreadableConfiguration(const std::string& path, KtwMsgRecord* record) {
  int fd = -1;
  const platform::InputOpen opened = platform::openRegularInputFd(path, &fd);
  struct stat status {};
  const bool tooLong = fd >= 0 && ::fstat(fd, &status) == 0 &&
                       static_cast<uint64_t>(status.st_size) > KTW_LARGEST_CONFIG_IMAGE;
  if (fd >= 0) ::close(fd);
  if (tooLong) {
    KTWMsg(record, kMsgReadFile, KTW_MSG_ERROR, "Error reading file %s: it is longer than %u bytes.\n",
           path.c_str(), KTW_LARGEST_CONFIG_IMAGE);
    return true;
  }
  if (opened == platform::InputOpen::Ok || (opened == platform::InputOpen::CannotOpen && errno == ENOENT))
    return false;
  KTWMsg(record, kMsgReadFile, KTW_MSG_ERROR, "Error reading file %s.\n", path.c_str());
  return true;
}

// The tree the source is compiled on: the administrator's configuration unless
// -i is given or the output is the administrator's file itself.
bool chooseBase(const Request& r, KtwMsgRecord* record, bool& unreadable) {
  const char* admin = std::getenv("KTWADMN");
  std::string adminFile = admin != nullptr ? inFolder(admin, kConfigFile) : std::string();
  if (!r.defaults && !adminFile.empty() && !sameFile(adminFile, r.output) &&
      unreadableConfiguration(adminFile, record)) {
    unreadable = true;
    return false;
  }
  if (!r.defaults && !adminFile.empty() && !sameFile(adminFile, r.output) &&
      Load_ktwinit(adminFile.c_str()) != nullptr)
    return true;
  sKTWErrorMessage = 0;
  pSACB = CreateSACB();
  return pSACB != nullptr;
}

// Writes the image; a message number when it fails.
uint16_t writeImage(const std::string& path, const unsigned char* image, uint32_t length,
                    KtwMsgRecord* record) {
  // Written beside its name and renamed into place once whole; a device, pipe
  // or folder in its place is never written.
  platform::ReplacingOutput output;
  if (output.begin(path) != platform::ReplacingOutput::Begin::Ok) {
    KTWMsg(record, kMsgOpenFile, KTW_MSG_ERROR, "Error opening file %s.\n", path.c_str());
    return kMsgOpenFile;
  }
  bool written = std::fwrite(image, 1, length, output.stream()) == length;
  bool closed = written && output.commit();
  if (!written) {
    KTWMsg(record, kMsgWriteFile, KTW_MSG_ERROR, "Error writing to file %s.\n", path.c_str());
    return kMsgWriteFile;
  }
  if (!closed) {
    KTWMsg(record, kMsgCloseFile, KTW_MSG_ERROR, "Error closing file %s.\n", path.c_str());
    return kMsgCloseFile;
  }
  return 0;
}

int compile(const Request& r, KtwMsgRecord* record, uint16_t& message) {
  bool unreadable = false;
  if (!chooseBase(r, record, unreadable)) {
    if (!unreadable) message = kMsgNoStorage;
    return kExitError;
  }
  // A device or a pipe is never opened as the source: it could be read for
  // ever, or wait for a writer that never comes.
  FILE* in = nullptr;
  const platform::InputOpen opened = platform::openRegularInput(r.input, &in);
  if (opened == platform::InputOpen::NotRegular) {
    KTWMsg(record, kMsgReadFile, KTW_MSG_ERROR, "Error reading file %s: it is not a regular file.\n",
           r.input.c_str());
    return kExitError;
  }
  if (in == nullptr) {
    KTWMsg(record, kMsgOpenFile, KTW_MSG_ERROR, "Error opening file %s.\n", r.input.c_str());
    return kExitError;
  }
  // The image would replace the source it was compiled from.
  if (platform::sameFile(r.input, r.output)) {
    std::fclose(in);
    KTWMsg(record, kMsgOpenFile, KTW_MSG_ERROR, "Error opening file %s.\n", r.output.c_str());
    return kExitError;
  }
  ktwInitParse(r.input.c_str());
  ktwyyin = in;
  int parsed = ktwyyparse();
  ktwyyin = nullptr;
  std::fclose(in);
  if (parsed != 0 || ktwyynerrs != 0) return kExitError;
  unsigned char* image = nullptr;
  uint32_t length = 0;
  if (PackKTWSpace(&image, &length) != 0) {
    message = sKTWErrorMessage;
    return kExitError;
  }
  std::unique_ptr<unsigned char, decltype(&std::free)> owned(image, &std::free);
  if (writeImage(r.output, image, length, record) != 0) return kExitError;
  KTWMsg(record, kMsgCreated, KTW_MSG_INFO, "Successfully created configuration file: %s.\n",
         r.output.c_str());
  struct stat status {};
  if (::stat(r.output.c_str(), &status) != 0) {
    KTWMsg(record, kMsgOpenFile, KTW_MSG_ERROR, "Error opening file %s.\n", r.output.c_str());
    return kExitError;
  }
  if (::access(r.output.c_str(), R_OK) != 0)
    KTWMsg(record, kMsgReadFile, KTW_MSG_WARNING, "Error reading file %s.\n", r.output.c_str());
  return kExitOk;
}

int runTool(const std::vector<std::string>& args, KtwMsgRecord* record, uint16_t& message) {
  platform::InstanceGuard guard;
  if (!takeGuard(guard, "KtwCfgEvent", record)) return kExitError;
  Request r;
  if (!readRequest(args, r, record)) return kExitCommandLine;
  if (!r.quiet) KTWMsg(record, kMsgBanner, KTW_MSG_INFO, "ktwcfg: remote-file configuration compiler\n");
  if (!r.show) return compile(r, record, message);
  // The files the configuration would be loaded from, in their order.
  for (const char* variable : {"KTWUSER", "KTWADMN"})
    if (const char* folder = std::getenv(variable))
      if (unreadableConfiguration(inFolder(folder, kConfigFile), record)) return kExitError;
  if (unreadableConfiguration(kConfigFile, record)) return kExitError;
  KTWInit();
  if (sKTWErrorMessage != 0) {
    message = sKTWErrorMessage;
    return kExitError;
  }
  return pSACB != nullptr && DumpKTW(pSACB, stdout) ? kExitOk : kExitError;
}

}  // namespace

int main(int argc, char** argv) {
  InitKTWMsgGlobals();
  KTWMsgOpen(&ktwMsg);
  uint16_t message = 0;
  int rc = runTool(std::vector<std::string>(argv + 1, argv + argc), &ktwMsg, message);
  if (rc == kExitError) reportFailure(&ktwMsg, rc, message);
  KTWDestroy();
  KTWMsgClose(&ktwMsg);
  return rc;
}
