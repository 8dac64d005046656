// Image and ini look-up, shared by all three launchers.
#include <cctype>
#include <cstring>
#include <string>

#include "launchers.h"

namespace launchers {

namespace {

constexpr size_t kFieldChars = 2047;  // record text fields hold 2048 bytes with the NUL

void copyField(char* field, const char* text) {
  size_t n = strnlen(text, kFieldChars);
  std::memmove(field, text, n);
  field[n] = '\0';
}

size_t lastSeparator(const std::string& path) { return path.find_last_of("/\\"); }

bool fileExists(const std::string& path) {
  intptr_t handle = YtFileOpen(path.c_str(), 1, 0);
  if (handle < 0) return false;
  YtFileClose(handle);
  return true;
}

}  // namespace

int compareIgnoringCase(const char* a, const char* b) {
  if (std::strlen(a) != std::strlen(b)) return 1;
  for (; *a != '\0'; ++a, ++b)
    if (std::tolower(static_cast<unsigned char>(*a)) != std::tolower(static_cast<unsigned char>(*b)))
      return 1;
  return 0;
}

IniOptionTable* iniOptionTable(VmGlobalInfo* info) {
  static IniOptionTable table[] = {
      {"fixedSpaceSize", nullptr, -1},   {"newSpaceSize", nullptr, -1},
      {"oldSpaceSize", nullptr, -1},     {"allocationIncrement", nullptr, -1},
      {"lowMinimum", nullptr, -1},       {"maximumMemoryLimit", nullptr, -1},
      {"codeCacheSize", nullptr, -1},    {"runtimeFlags", nullptr, -1},
      {"messageLevel", nullptr, -1},     {"copyOnWrap", nullptr, -1},
      {"tenureFailedGCCount", nullptr, -1}, {nullptr, nullptr, -1},
  };
  uint32_t* fields[] = {&info->fixedSpaceSize,   &info->newSpaceSize,       &info->oldSpaceSize,
                        &info->allocationIncrement, &info->lowMinimum,      &info->maximumMemoryLimit,
                        &info->codeCacheSize,    &info->runtimeFlags,       &info->iniMessageLevel,
                        &info->copyOnWrap,       &info->tenureFailedGCCount};
  for (size_t i = 0; i < sizeof fields / sizeof fields[0]; ++i) table[i].field = fields[i];
  return table;
}

int parseImageOptions(int argc, char** argv, char** envp, VmGlobalInfo* info) {
  IniOptionTable* table = iniOptionTable(info);
  for (int i = 1; i < argc; ++i) {
    const char* arg = argv[i];
    if (arg[0] == '-') {
      if (std::tolower(static_cast<unsigned char>(arg[1])) != 'i') continue;  // the machine's own
      bool ini = std::tolower(static_cast<unsigned char>(arg[2])) == 'n' &&
                 std::tolower(static_cast<unsigned char>(arg[3])) == 'i' && arg[3] != '\0' &&
                 arg[4] == ':';
      if (ini)
        copyField(info->iniFileName, arg + 5);
      else
        copyField(info->imageName, arg + 2);
    } else {
      size_t len = std::strlen(arg);
      if (len > 3 && compareIgnoringCase(arg + len - 4, ".icx") == 0) copyField(info->imageName, arg);
    }
  }
  YtPrivateParseCommandLineOptions(argc, argv, envp, info);
  if (resolveImageFile(argc, argv, envp, info) == 0) return 0;
  YtParseIniFileOptions(info, table);
  return 1;
}

int resolveImageFile(int argc, char** argv, char**, VmGlobalInfo* info) {
  std::string program = argc > 0 ? std::string(argv[0]).substr(0, 2048) : "yt";
  size_t sep = lastSeparator(program);
  std::string file = sep == std::string::npos ? program : program.substr(sep + 1);
  size_t dot = file.rfind('.');
  if (dot != std::string::npos) file.erase(dot);
  copyField(info->defaultImageName, (file + ".icx").c_str());

  if (info->imageName[0] != '\0') {
    std::string named = info->imageName;
    size_t cut = lastSeparator(named);
    if (cut == std::string::npos) {
      info->imageDirectory[0] = '\0';
    } else {
      copyField(info->imageDirectory, named.substr(0, cut).c_str());
      copyField(info->imageName, named.substr(cut + 1).c_str());
    }
    return 1;
  }

  copyField(info->imageDirectory,
            sep == std::string::npos ? "" : program.substr(0, sep).c_str());
  copyField(info->imageName, info->defaultImageName);
  std::string dir = info->imageDirectory;
  std::string first = dir.empty() ? info->defaultImageName : dir + "/" + info->defaultImageName;
  if (fileExists(first)) return 1;
  if (fileExists(info->defaultImageName)) {
    info->imageDirectory[0] = '\0';
    return 1;
  }
  if (fileExists("image")) {
    copyField(info->imageName, "image");
    info->imageDirectory[0] = '\0';
    return 1;
  }
  return 0;
}

std::string exitMessage(int n) {
  static const char* const kReasons[] = {
      nullptr,
      "Invalid class",
      "Index out of range",
      "Object is not indexable",
      "Value out of range",
      "Store into read-only object",
      "Signed operations not defined",
      "Floating point overflow",
      "Floating point domain error",
      "Unknown floating point exception",
      "Divide by zero",
      "Object size is invalid",
      "Not enough memory",
      "User primitive not found",
      "Error(14)",
      "Unknown API type",
      "Unknown conversion type",
      "Invalid argument count",
      "OS error",
      "Process dead",
      "Illegal for active process",
      "Error(21)",
      "Call to unbound function",
      "Unimplemented primitive",
      "Invalid operation during callback",
      "Fatal error method returned",
      "Debug operation attempted in a virtual machine without debugging support",
      "#doesNotUnderstand: is missing",
      "Active process terminated during call-in",
      "Fatal stack overflow -- image may be corrupt",
      "Invalid reftype",
      "Invalid reference",
      "Invalid offset",
      "Could not open image file",
      "Read error occurred while loading image",
      "Maximum Number of Memory Segments Exceeded",
      "RememberedSet Grow Failed",
      "Image file is not an image",
      "Missing KOLT/Smalltalk support DLL",
      "Internal KOLT/Smalltalk error",
      nullptr,
      "Async Queue has overflowed",
      "Non-Maskable Interrupt Occurred",
      "Unimplemented bytecode",
      "Image save failed",
      "Invalid async message posted",
      "Decimal Error",
      "Precision must be greater then scale",
      "Scale must be positive",
      "Precision must be strictly positive",
      "Precision exceeds the maximum",
      "Memory segment not found",
      "General protection fault",
      "General protection fault - read from invalid memory location",
      "General protection fault - write to invalid memory location",
      "General protection fault - invalid instruction executed",
      "Attempt to return out-of-scope from a call-in",
      "No more entry points available",
      "Invalid image relocation",
      "Floating point underflow",
      "Exit due to walkback",
      nullptr,
      "Exit due to error with stack dump provided",
  };
  if (n < 1 || n >= static_cast<int>(sizeof kReasons / sizeof kReasons[0]) || kReasons[n] == nullptr)
    return "";
  return "Exit due to error: " + std::to_string(n) + " - " + kReasons[n];
}

std::string noImageMessage(const VmGlobalInfo& info) {
  const std::string name = info.defaultImageName, dir = info.imageDirectory;
  const std::string beside = dir.empty() ? name : dir + "/" + name;
  return exitMessage(kNoImage) + ": no image named (IMAGE.icx or -iIMAGE), and none of " + beside + ", " +
         name + " and image in the current folder";
}

std::string imageLoadMessage(int result, const VmGlobalInfo& info) {
  const std::string dir = info.imageDirectory, name = info.imageName;
  const std::string text = exitMessage(result);
  return (text.empty() ? "Exit due to error: " + std::to_string(result) : text) + ": " +
         (dir.empty() ? name : dir + "/" + name);
}

void printBanner() {
  YtPrintf("Smalltalk image launcher, version 4.0\n");
  YtPrintf("Built %s\n", "for Linux x86-64");
  YtPrintf("Virtual machine %s\n", YtVMVersionString());
  YtPrintf("Licensed material; all rights reserved.\n");
}

std::string singleInstanceName(const std::string& programPath) {
  size_t sep = programPath.find_last_of("/\\");
  std::string file = sep == std::string::npos ? programPath : programPath.substr(sep + 1);
  for (char& c : file) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (file.size() >= 4 && file.compare(file.size() - 4, 4, ".EXE") == 0) file.erase(file.size() - 4);
  return file + "_SINGLE_START_MUTEX";
}

int splitCommandLine(char* text, char** words, int maxWords) {
  auto separator = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  int count = 0;
  char* p = text;
  if (*p == '\0') return 0;
  while (*p != '\0' && count < maxWords) {
    if (*p == '"') {
      words[count++] = ++p;
      while (*p != '\0' && *p != '"') ++p;
      if (*p == '\0') break;
      *p++ = '\0';
      // The character after the closing quote separates, whatever it is.
      if (*p != '\0') *p++ = '\0';
    } else {
      words[count++] = p;
      while (*p != '\0' && !separator(*p)) ++p;
      if (*p == '\0') break;
      *p++ = '\0';
    }
    while (*p != '\0' && separator(*p)) ++p;
  }
  return count;
}

}  // namespace launchers
