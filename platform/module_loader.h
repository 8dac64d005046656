// Loading modules by name and looking up their entry points.
//
// A module name as the system's callers give it ("WNQTCP.DLL", "lx_1256", "qhvcdrac")
// maps to a file by one rule: a trailing ".DLL" (any case) is dropped, then
// lib<name>.so and <name>.so are tried, with the name as given and in lower case,
// first in the folder of the loading program or library, then through the
// system's ordinary library search.
#pragma once

#include <string>

namespace platform {

// Error numbers the loader reports (errno values, so callers can print them as
// the operating system's error number).
inline constexpr int kModuleNotFound = 2;  // ENOENT: no file matched the name
inline constexpr int kModuleBad = 8;       // ENOEXEC: a file matched but would not load
inline constexpr int kEntryNotFound = 38;  // ENOSYS: the module lacks the entry point

struct LoadError {
  int code = 0;        // one of the constants above, 0 when there was no error
  std::string detail;  // what the dynamic loader said, for traces
};

using ModuleHandle = void*;

// The file names tried for a module name, in order, without folders.
std::string moduleFileCandidates(const std::string& name, int index);

// Loads a module by name; returns nullptr and fills `error` when it cannot.
// `nearAddress` is any address inside the loading library; its folder is searched
// first (nullptr: the folder of the installed libraries), then the running
// program's folder.
ModuleHandle loadModule(const std::string& name, LoadError* error = nullptr,
                        const void* nearAddress = nullptr);

// Looks up an entry point; nullptr with kEntryNotFound when the module lacks it.
void* findEntry(ModuleHandle module, const std::string& entry, LoadError* error = nullptr);

// Unloads a module loaded by loadModule (a null handle is ignored).
void unloadModule(ModuleHandle module);

// The folder of the program or library that contains `address` (nullptr: the
// running program), without a trailing slash.
std::string folderOf(const void* address);

}  // namespace platform
