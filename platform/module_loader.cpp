/*
 * Turns a bare module name into file names, tries them in known folders and then through the
 * system's search, and reports failures as errno-style codes. loadModule takes its names from
 * candidates and its folders from folderOf; the handle it returns goes to findEntry and at the end
 * to unloadModule. loadModule and findEntry reset the caller's error on entry, so an old error
 * does not survive a success.
 */
#include "module_loader.h"

#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <vector>

namespace platform {

namespace {

std::string stripDll(const std::string& name) {
  // The name must be longer than the suffix, so ".DLL" alone is kept rather than cut to nothing.
  if (name.size() > 4) {
    std::string tail = name.substr(name.size() - 4);
    std::transform(tail.begin(), tail.end(), tail.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    if (tail == ".DLL") return name.substr(0, name.size() - 4);
  }
  return name;
}

std::string lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

// "WNQTCP.DLL" gives libWNQTCP.so, WNQTCP.so, libwnqtcp.so and wnqtcp.so, in that order. A name
// already in lower case gives only two, since duplicates are dropped.
std::vector<std::string> candidates(const std::string& name) {
  std::string base = stripDll(name);
  std::vector<std::string> out;
  for (const std::string& n : {base, lower(base)}) {
    for (const std::string& file : {"lib" + n + ".so", n + ".so"}) {
      if (std::find(out.begin(), out.end(), file) == out.end()) out.push_back(file);
    }
  }
  return out;
}

bool fileExists(const std::string& path) { return access(path.c_str(), F_OK) == 0; }

}  // namespace

// An index outside the list gives an empty string, so a caller counting up from 0 can stop there.
std::string moduleFileCandidates(const std::string& name, int index) {
  auto list = candidates(name);
  if (index < 0 || static_cast<size_t>(index) >= list.size()) return {};
  return list[static_cast<size_t>(index)];
}

std::string folderOf(const void* address) {
  std::string path;
  Dl_info info{};
  // dladdr may report a relative name, which depends on the current directory. Only an absolute
  // one is used; otherwise the running program's own path is read.
  if (address != nullptr && dladdr(address, &info) != 0 && info.dli_fname != nullptr &&
      info.dli_fname[0] == '/') {
    path = info.dli_fname;
  } else {
    char buf[PATH_MAX];
    // readlink adds no terminating NUL, so the string is built from the returned length.
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return ".";
    path.assign(buf, static_cast<size_t>(n));
  }
  auto slash = path.rfind('/');
  return slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
}

ModuleHandle loadModule(const std::string& name, LoadError* error, const void* nearAddress) {
  LoadError local;
  LoadError& err = error ? *error : local;
  err = {};
  if (name.empty() || name.find('/') != std::string::npos ||
      name.find('\\') != std::string::npos) {
    // Module names are bare names; a path in one would load from anywhere.
    err.code = kModuleNotFound;
    err.detail = "invalid module name";
    return nullptr;
  }
  auto files = candidates(name);
  // All deliverables share one folder, so this library's own folder is the
  // loading library's folder unless the caller names another.
  const void* anchor = nearAddress ? nearAddress : reinterpret_cast<const void*>(&loadModule);
  std::vector<std::string> folders{folderOf(anchor)};
  std::string programFolder = folderOf(nullptr);
  if (programFolder != folders[0]) folders.push_back(programFolder);

  bool sawFile = false;
  std::string lastDetail;
  for (const auto& folder : folders) {
    for (const auto& file : files) {
      std::string path = folder + "/" + file;
      if (!fileExists(path)) continue;
      sawFile = true;
      // The first file that loads wins. One that exists but fails is only noted and the search
      // goes on, so a bad copy in one folder does not hide a loadable one further on. RTLD_NOW
      // makes unresolved functions fail here rather than at their first call.
      if (void* h = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)) return h;
      const char* msg = dlerror();
      lastDetail = msg ? msg : path;
    }
  }
  // The system's ordinary search (LD_LIBRARY_PATH, the cache, default folders).
  for (const auto& file : files) {
    if (void* h = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL)) return h;
    const char* msg = dlerror();
    std::string detail = msg ? msg : file;
    // dlopen gives no error number; a message that is not "cannot open" means the
    // file was found and refused.
    if (detail.find("No such file") == std::string::npos) {
      sawFile = true;
      lastDetail = detail;
    }
  }
  // One file found but refused is enough for kModuleBad, even when later tries found nothing; the
  // detail is then from the last refused file.
  err.code = sawFile ? kModuleBad : kModuleNotFound;
  err.detail = sawFile ? lastDetail : "module " + name + " not found";
  return nullptr;
}

void* findEntry(ModuleHandle module, const std::string& entry, LoadError* error) {
  LoadError local;
  LoadError& err = error ? *error : local;
  err = {};
  if (module == nullptr || entry.empty()) {
    err.code = kEntryNotFound;
    err.detail = "no module or entry name";
    return nullptr;
  }
  // Clears any older message, so that the one read after a failed dlsym belongs to that lookup.
  dlerror();
  void* sym = dlsym(module, entry.c_str());
  if (sym == nullptr) {
    const char* msg = dlerror();
    err.code = kEntryNotFound;
    err.detail = msg ? msg : "entry " + entry + " not found";
  }
  return sym;
}

void unloadModule(ModuleHandle module) {
  if (module != nullptr) dlclose(module);
}

}  // namespace platform
