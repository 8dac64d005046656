// The console launcher: the machine's start-up sequence without splash window or
// user primitives, reporting every failure.
#include <cstdio>
#include <cstring>
#include <vector>

#include "instance_guard.h"
#include "launchers.h"

namespace launchers {

namespace {
constexpr int kMaxWords = 20;
}

int consoleLauncherMain(int argc, char** argv, char** envp) {
  std::vector<char*> words;
  for (int i = 0; i < argc; ++i) {
    if (i > 0 && (compareIgnoringCase(argv[i], "-lcon") == 0 || compareIgnoringCase(argv[i], "/lcon") == 0))
      continue;
    if (static_cast<int>(words.size()) == kMaxWords) {
      std::fprintf(stderr, "ytvio: only the first %d words of the command line are used\n", kMaxWords);
      break;
    }
    words.push_back(argv[i]);
  }
  int count = static_cast<int>(words.size());
  words.push_back(nullptr);

  platform::InstanceGuard guard;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "-singleinstance") == 0) {
      if (guard.acquire(singleInstanceName(argv[0])) == platform::InstanceGuard::Result::AlreadyHeld)
        return 0;
      break;
    }
  }

  VmGlobalInfo* info = YtInitializeImage();
  if (info == nullptr) {
    YtReportError(kNoMachine, nullptr);
    return kNoMachine;
  }
  static const UserPrimitiveTableList noPrimitives[] = {{nullptr, nullptr}};
  info->UserPrimitiveTableList = noPrimitives;
  info->messageLevel = 0;
  YtSetGlobalHInstance(info, nullptr);
  int rc = YtInitializeTargetInterface(count, words.data(), envp, info);
  if (rc != 0) {
    YtReportError(rc, info);
    YtShutdownImage(info);
    return rc;
  }
  printBanner();
  if (parseImageOptions(count, words.data(), envp, info) == 0) {
    std::fprintf(stderr, "ytvio: %s\n", noImageMessage(*info).c_str());
    YtReportError(kNoImage, info);
    YtShutDownTargetInterface(info);
    YtShutdownImage(info);
    return kNoImage;
  }
  int result = YtLoadFileImage(count, words.data(), envp, info);
  if (result != 0) {
    std::fprintf(stderr, "ytvio: %s\n", imageLoadMessage(result, *info).c_str());
    YtReportError(result, info);
  } else {
    result = YtExecuteImage(info);
    if (result != 0) YtReportError(result, info);
  }
  YtShutDownTargetInterface(info);
  YtShutdownImage(info);
  return result;
}

}  // namespace launchers
