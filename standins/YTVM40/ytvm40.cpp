// Stand-in for the Smalltalk virtual machine library, for tests of the launchers.
// It logs every call it gets (one line each, to the file named by $YTVM40_LOG) and
// runs an "image" that is a text script, one command a line:
//   exit N            YtExecuteImage answers N
//   print TEXT        prints TEXT through YtPrintf
//   sleep MS          waits MS milliseconds
//   fail ENTRY        later calls of ENTRY fail (YtMakeUnsignedInteger, YtSendMessage,
//                     YtGetI32, YtGetU32)
//   reply i:N|u:N|x   what YtSendMessage answers (x: an object that is no integer)
//   call NAME ARGS... calls the user primitive NAME; integer arguments become small
//                     integers, "@a,b,c" an object whose slots hold a, b and c
//   window MSG W L    calls the window procedure the image got from installWindowProc
//   post              work is posted: calls the post hook, or marks the context
//   waitstop          waits (at most 60 s) for an asynchronous message
//   breakbutton       shows the break-button dialog from the module the launcher
//                     handed over (its IDD_BREAKDIALOG and BREAKDIALOG_ICON)
// Entries before the image is loaded fail through $YTVM40_FAIL: "Entry" or
// "Entry=N", comma separated (YtInitializeImage fails by answering NULL).
#include "ytvm40.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <algorithm>
#include <cerrno>
#include <deque>
#include <chrono>
#include <condition_variable>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bounded_input.h"
#include "window_standin.h"

namespace {

std::mutex g_logMutex;

void logLine(const std::string& line) {
  std::lock_guard<std::mutex> lock(g_logMutex);
  const char* path = std::getenv("YTVM40_LOG");
  if (path == nullptr || *path == '\0') return;
  if (FILE* f = std::fopen(path, "a")) {
    std::fprintf(f, "%s\n", line.c_str());
    std::fclose(f);
  }
}

// "Entry" -> -1 (fail with the entry's own failure), "Entry=N" -> N; 0 when not asked.
int earlyFailure(const char* entry) {
  const char* spec = std::getenv("YTVM40_FAIL");
  if (spec == nullptr) return 0;
  std::stringstream s(spec);
  std::string item;
  while (std::getline(s, item, ',')) {
    auto eq = item.find('=');
    std::string name = item.substr(0, eq);
    if (name == entry) return eq == std::string::npos ? -1 : std::atoi(item.c_str() + eq + 1);
  }
  return 0;
}

struct Machine {
  VmGlobalInfo info{};
  YtMachine machine{};
  YtContext context{};      // the context primitives are called with
  YtContext sendContext{};  // the context messages into the image use
  YtObject stack[64]{};
  YtObject sendStack[64]{};
  std::vector<std::string> script;
  std::set<std::string> failing;
  YtObject reply = 1;  // small integer 0
  void (*postHook)(void) = nullptr;
  std::mutex postMutex;
  std::condition_variable posted;
  int postedMessages = 0;
  uintptr_t windowProc = 0;
  void* moduleHandle = nullptr;  // the launcher's, from YtSetGlobalHInstance
  std::deque<std::vector<YtObject>> objects;  // bodies of objects made by the script
};

Machine* g_vm = nullptr;

bool failing(const char* entry) { return g_vm != nullptr && g_vm->failing.count(entry) != 0; }

YtObject smallInteger(intptr_t n) { return static_cast<YtObject>(n * 2 + 1); }

YtUserPrimitive findPrimitive(const std::string& name) {
  if (g_vm == nullptr || g_vm->info.UserPrimitiveTableList == nullptr) return nullptr;
  for (auto* list = g_vm->info.UserPrimitiveTableList; list->table != nullptr; ++list)
    for (auto* entry = list->table; entry->name != nullptr; ++entry)
      if (name == entry->name) return entry->function;
  return nullptr;
}

std::string describe(YtObject o) {
  if (o & 1) return std::to_string(o >> 1);
  return "obj:" + std::to_string(o);
}

void runCall(std::istringstream& words) {
  std::string name;
  words >> name;
  YtUserPrimitive fn = findPrimitive(name);
  if (fn == nullptr) {
    logLine("call " + name + " -> not found");
    return;
  }
  std::vector<YtObject> args;
  std::string w;
  while (words >> w) {
    if (w.rfind("obj:", 0) == 0) {
      args.push_back(static_cast<YtObject>(std::strtoll(w.c_str() + 4, nullptr, 10)));
    } else if (w[0] == '@') {
      // An object with slots: its slot count, then small integers.
      std::vector<YtObject> body{0};
      std::stringstream slots(w.substr(1));
      std::string v;
      while (std::getline(slots, v, ',')) body.push_back(smallInteger(std::strtoll(v.c_str(), nullptr, 10)));
      body[0] = static_cast<YtObject>(body.size() - 1);
      g_vm->objects.push_back(body);  // lives as long as the machine
      args.push_back(reinterpret_cast<YtObject>(g_vm->objects.back().data()));
    } else {
      args.push_back(smallInteger(std::strtoll(w.c_str(), nullptr, 10)));
    }
  }
  auto& ctx = g_vm->context;
  ctx.errorCode = 0;
  ctx.errorValue = 0;
  int index = static_cast<int>(args.size());
  for (size_t k = 0; k < args.size(); ++k) g_vm->stack[index - 1 - static_cast<int>(k)] = args[k];
  g_vm->stack[index] = 0;
  int rc = fn(&ctx, static_cast<int>(args.size()), index);
  YtObject result = g_vm->stack[index];
  if (name == "installWindowProc" && rc == 1) g_vm->windowProc = static_cast<uintptr_t>(result >> 1);
  logLine("call " + name + " -> " + std::to_string(rc) + " result=" + describe(result) +
          " error=" + std::to_string(ctx.errorCode) + "/" + std::to_string(ctx.errorValue));
}

void runWindow(std::istringstream& words) {
  uintptr_t msg = 0, wp = 0;
  intptr_t lp = 0;
  words >> msg >> wp >> lp;
  if (g_vm->windowProc == 0) {
    logLine("window -> no window procedure");
    return;
  }
  using Proc = intptr_t (*)(uintptr_t, unsigned, uintptr_t, intptr_t);
  auto proc = reinterpret_cast<Proc>(g_vm->windowProc);
  intptr_t answer = proc(7, static_cast<unsigned>(msg), wp, lp);
  logLine("window " + std::to_string(msg) + " -> " + std::to_string(answer));
}

}  // namespace

extern "C" {

VmGlobalInfo* YtInitializeImage(void) {
  logLine("YtInitializeImage");
  if (earlyFailure("YtInitializeImage") != 0) return nullptr;
  g_vm = new Machine();
  g_vm->context.stack = g_vm->stack;
  g_vm->context.stackDepth = 0;
  g_vm->context.machine = &g_vm->machine;
  g_vm->sendContext.stack = g_vm->sendStack;
  g_vm->sendContext.machine = &g_vm->machine;
  g_vm->machine.sendContext = &g_vm->sendContext;
  g_vm->machine.postHandle = &g_vm->machine;
  g_vm->info.messageLevel = 3;
  return &g_vm->info;
}

void YtSetGlobalHInstance(VmGlobalInfo* info, void* moduleHandle) {
  if (g_vm != nullptr) g_vm->moduleHandle = moduleHandle;
  logLine(std::string("YtSetGlobalHInstance ") + (moduleHandle ? "module" : "0") +
          " messageLevel=" + std::to_string(info ? info->messageLevel : -1));
}

int YtInitializeTargetInterface(int argc, char** argv, char**, VmGlobalInfo*) {
  std::string line = "YtInitializeTargetInterface argc=" + std::to_string(argc);
  for (int i = 0; i < argc; ++i) line += std::string(" [") + argv[i] + "]";
  logLine(line);
  int fail = earlyFailure("YtInitializeTargetInterface");
  return fail == -1 ? 1 : fail;
}

const char* YtVMVersionString(void) { return "stand-in virtual machine 0.1"; }

void YtPrintf(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::vfprintf(stdout, format, args);
  va_end(args);
  std::fflush(stdout);
}

int YtPrivateParseCommandLineOptions(int argc, char**, char**, VmGlobalInfo*) {
  logLine("YtPrivateParseCommandLineOptions argc=" + std::to_string(argc));
  return 0;
}

intptr_t YtFileOpen(const char* path, int mode, int flags) {
  // Only a regular file is an image: opening a pipe would wait for a writer.
  int fd = -1;
  const platform::InputOpen opened = platform::openRegularInputFd(path, &fd);
  logLine(std::string("YtFileOpen ") + path + " " + std::to_string(mode) + " " + std::to_string(flags) + " -> " +
          (opened == platform::InputOpen::Ok           ? "found"
           : opened == platform::InputOpen::NotRegular ? "not a regular file"
                                                       : "missing"));
  return fd;
}

void YtFileClose(intptr_t handle) {
  if (handle >= 0) close(static_cast<int>(handle));
}

int YtParseIniFileOptions(VmGlobalInfo* info, IniOptionTable* table) {
  std::string line = "YtParseIniFileOptions ini=[" + std::string(info->iniFileName) + "]";
  int keys = 0;
  for (auto* e = table; e->key != nullptr; ++e) ++keys;
  logLine(line + " keys=" + std::to_string(keys));
  if (info->iniFileName[0] == '\0') return 0;
  // Read as the image is: a pipe or a device is no ini file.
  std::string content;
  if (platform::readRegularFile(info->iniFileName, 1u << 20, content) != platform::FileRead::Ok) return 0;
  std::istringstream in(content);
  std::string text;
  while (std::getline(in, text)) {
    auto eq = text.find('=');
    if (eq == std::string::npos) continue;
    for (auto* e = table; e->key != nullptr; ++e)
      if (text.substr(0, eq) == e->key && e->field != nullptr)
        *e->field = static_cast<uint32_t>(std::strtoul(text.c_str() + eq + 1, nullptr, 10));
  }
  return 0;
}

int YtLoadFileImage(int, char**, char**, VmGlobalInfo* info) {
  std::string path = info->imageDirectory;
  if (!path.empty()) path += "/";
  path += info->imageName;
  for (char& c : path)
    if (c == '\\') c = '/';
  logLine("YtLoadFileImage " + path);
  if (int fail = earlyFailure("YtLoadFileImage"); fail != 0) return fail == -1 ? 34 : fail;
  // An image is a regular file within a bound: a pipe would be waited on, a
  // device or a huge file read until the memory is gone, and a folder is no
  // image. Each is an image that cannot be opened.
  constexpr std::size_t kMostImageBytes = 64u << 20;
  std::string text;
  const platform::FileRead read = platform::readRegularFile(path, kMostImageBytes, text);
  if (read != platform::FileRead::Ok) {
    logLine(std::string("YtLoadFileImage refused: ") +
            (read == platform::FileRead::NotRegular ? "not a regular file"
             : read == platform::FileRead::TooLarge ? "larger than 64 MiB"
                                                    : "cannot be read"));
    return 33;
  }
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    g_vm->script.push_back(line);
  }
  return 0;
}

int YtExecuteImage(VmGlobalInfo*) {
  logLine("YtExecuteImage");
  for (const auto& line : g_vm->script) {
    std::istringstream words(line);
    std::string cmd;
    words >> cmd;
    if (cmd == "exit") {
      int n = 0;
      words >> n;
      return n;
    } else if (cmd == "print") {
      std::string rest;
      std::getline(words, rest);
      YtPrintf("%s\n", rest.empty() ? "" : rest.c_str() + 1);
    } else if (cmd == "sleep") {
      int ms = 0;
      words >> ms;
      std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    } else if (cmd == "fail") {
      std::string entry;
      words >> entry;
      g_vm->failing.insert(entry);
    } else if (cmd == "reply") {
      std::string v;
      words >> v;
      if (v == "x")
        g_vm->reply = 0x10;
      else
        g_vm->reply = smallInteger(static_cast<intptr_t>(std::strtoll(v.c_str() + 2, nullptr, 10)));
    } else if (cmd == "call") {
      runCall(words);
    } else if (cmd == "window") {
      runWindow(words);
    } else if (cmd == "post") {
      if (g_vm->postHook != nullptr) {
        logLine("post -> hook");
        g_vm->postHook();
      } else {
        logLine("post -> marked");
        g_vm->context.postedWork = -1;
      }
    } else if (cmd == "breakbutton") {
      const bool icon = platform::ui::loadIcon(g_vm->moduleHandle, "BREAKDIALOG_ICON");
      const platform::ui::WindowHandle dialog = platform::ui::createDialog(g_vm->moduleHandle, "IDD_BREAKDIALOG");
      logLine(std::string("breakbutton -> ") + (dialog != 0 ? "dialog" : "no dialog") +
              (icon ? ", icon" : ", no icon"));
    } else if (cmd == "waitstop") {
      std::unique_lock<std::mutex> lock(g_vm->postMutex);
      bool got = g_vm->posted.wait_for(lock, std::chrono::seconds(60),
                                       [] { return g_vm->postedMessages > 0; });
      logLine(got ? "stop message received" : "no stop message");
    }
  }
  return 0;
}

void YtShutDownTargetInterface(VmGlobalInfo*) { logLine("YtShutDownTargetInterface"); }

void YtShutdownImage(VmGlobalInfo*) { logLine("YtShutdownImage"); }

void YtReportError(int code, VmGlobalInfo* info) {
  logLine("YtReportError " + std::to_string(code) + (info ? " record" : " none"));
}

void YtSplashShutDown(VmGlobalInfo* info) {
  logLine("YtSplashShutDown");
  if (info != nullptr && info->splashWindow != 0) platform::ui::closeWindow(info->splashWindow);
}

int YtGetI32(YtObject object, int32_t* value, YtContext*) {
  if (failing("YtGetI32") || (object & 1) == 0) return 1;
  intptr_t n = object >> 1;
  if (n < INT32_MIN || n > INT32_MAX) return 1;
  *value = static_cast<int32_t>(n);
  return 0;
}

int YtGetU32(YtObject object, uint32_t* value, YtContext*) {
  if (failing("YtGetU32") || (object & 1) == 0) return 1;
  intptr_t n = object >> 1;
  if (n < 0 || n > static_cast<intptr_t>(UINT32_MAX)) return 1;
  *value = static_cast<uint32_t>(n);
  return 0;
}

int YtMakeUnsignedInteger(uintptr_t value, YtObject* object, YtContext*) {
  if (failing("YtMakeUnsignedInteger")) return 1;
  *object = static_cast<YtObject>(value * 2 + 1);
  return 0;
}

int YtSendMessage(YtContext* context, YtObject* result, YtObject receiver, YtObject selector,
                  int argumentCount, YtObject* arguments) {
  std::string line = "YtSendMessage receiver=" + describe(receiver) +
                     " selector=" + describe(selector) + " depth=" +
                     std::to_string(context ? context->stackDepth : -1) + " args=";
  for (int i = 0; i < argumentCount; ++i) line += (i ? "," : "") + describe(arguments[i]);
  logLine(line);
  if (failing("YtSendMessage")) return 1;
  *result = g_vm->reply;
  return 0;
}

void YtNotifyOnPost(void (*hook)(void), YtContext*) {
  logLine(std::string("YtNotifyOnPost ") + (hook ? "hook" : "none"));
  g_vm->postHook = hook;
}

int YtPostAsyncMessage(void* postHandle, YtObject receiver, YtObject selector, int zero) {
  logLine("YtPostAsyncMessage receiver=" + describe(receiver) + " selector=" + describe(selector) +
          " " + std::to_string(zero) + (postHandle == &g_vm->machine ? "" : " bad handle"));
  {
    std::lock_guard<std::mutex> lock(g_vm->postMutex);
    g_vm->postedMessages++;
  }
  g_vm->posted.notify_all();
  return 0;
}

}  // extern "C"
