// Numbered messages with the fixed prefix, texts from the ktwmsg table when it
// loads, and the diagnostic record that deep routines leave for their callers.
#include <cerrno>
#include <clocale>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "ktwext_internal.h"
#include "module_loader.h"

extern "C" {
KtwMsgRecord ktwMsg;
uint16_t sKTWErrorMessage;
uint16_t sProblemErrorMessage;
int16_t sProblemDescriptionMessage = -1;
char chProblemKTWRoutine[255];
char chProblemAPIRoutine[255];
uint32_t dwGetLastError;
}

namespace ktwext {

namespace {

constexpr const char* kPrefix = "ktw: 7391-4408-";
constexpr uint32_t kEnglish = 1033;
constexpr uint32_t kTableLanguage17 = 17;
constexpr std::size_t kTableTextRoom = 1024;
constexpr std::size_t kLongestTableText = 2048;
constexpr std::size_t kLongestFormat = 2047;

constexpr const char* kBuiltInDefaults[KTW_MSG_CLASSES] = {
    "Unable to display message.\n",
    "An error occurred during processing.\n",
    "Unable to display message.\n",
    "An error occurred during processing.  Unable to continue.\n",
    "An system error occurred during processing.\n",
};
// The table message that fills each class's default text.
constexpr uint16_t kClassDefaultMessages[KTW_MSG_CLASSES] = {3, 4, 3, 8, 17};

constexpr uint16_t kMsgNoTable = 2;
constexpr uint16_t kMsgNoTableBuffer = 10;
constexpr uint16_t kMsgProblem = 120;
constexpr uint16_t kMsgRoutine = 121;
constexpr uint16_t kMsgApiRoutine = 122;
constexpr uint16_t kMsgErrorCode = 123;
constexpr uint16_t kKindLogic = 9;
constexpr uint16_t kKindSystem = 12;

// The built-in text of a problem description, for a table that lacks it
// (nullptr: none; the line is then left out).
const char* builtInDescription(int16_t number) {
  struct Description {
    int16_t number;
    const char* text;
  };
  static constexpr Description kDescriptions[] = {
#define KTW_LOGIN_DESCRIPTION(name, number, text) {number, text},
#include "logindesc.def"
#undef KTW_LOGIN_DESCRIPTION
  };
  for (const Description& d : kDescriptions)
    if (d.number == number) return d.text;
  return nullptr;
}

MessageLookup lookupOf(const KtwMsgRecord* record) {
  if (record == nullptr || record->module == nullptr) return nullptr;
  return reinterpret_cast<MessageLookup>(platform::findEntry(record->module, "KtwMsgLookup"));
}

void useBuiltInDefaults(KtwMsgRecord* record) {
  for (int c = 0; c < KTW_MSG_CLASSES; ++c) record->defaults[c] = kBuiltInDefaults[c];
}

}  // namespace

}  // namespace ktwext

using namespace ktwext;

extern "C" uint16_t KTWMsgOpen(KtwMsgRecord* record) {
  if (record == nullptr) return kOk;
  setlocale(LC_ALL, "");
  const char* language = std::getenv("KTWLANG");
  if (language == nullptr)
    record->language = kEnglish;
  else if (std::strcmp(language, "2985") == 0)
    record->language = kTableLanguage17;
  useBuiltInDefaults(record);
  const void* near = reinterpret_cast<const void*>(&KTWMsgOpen);
  platform::LoadError error;
  record->module = platform::loadModule("ktwmsg.dll", &error, near);
  MessageLookup lookup = lookupOf(record);
  if (lookup == nullptr) {
    const bool loaded = record->module != nullptr;
    platform::unloadModule(record->module);
    record->module = nullptr;
    KTWMsg(record, kMsgNoTable, KTW_MSG_WARNING,
           "Unable to load the KTW format message table DLL.\n");
    // The numbered text alone does not tell a user where the module was
    // looked for, or that nothing but the texts is affected.
    if (loaded)
      KTWMsg(record, kMsgNoTable, KTW_MSG_CONTINUATION,
             "\tThe built-in texts are used: the module has no KtwMsgLookup.\n");
    else if (error.code == platform::kModuleNotFound)
      KTWMsg(record, kMsgNoTable, KTW_MSG_CONTINUATION,
             "\tThe built-in texts are used: no %s in %s or on LD_LIBRARY_PATH.\n",
             platform::moduleFileCandidates("ktwmsg.dll", 0).c_str(), platform::folderOf(near).c_str());
    else
      KTWMsg(record, kMsgNoTable, KTW_MSG_CONTINUATION, "\tThe built-in texts are used: %s.\n",
             error.detail.c_str());
    return kOk;
  }
  for (int c = 0; c < KTW_MSG_CLASSES; ++c) {
    auto* buffer = static_cast<char*>(std::calloc(kTableTextRoom, 1));
    if (buffer == nullptr) {
      KTWMsg(record, kMsgNoTableBuffer, KTW_MSG_WARNING,
             "Unable allocate storage for format message table buffer.\n");
      continue;
    }
    if (lookup(kClassDefaultMessages[c], record->language, buffer,
               static_cast<uint32_t>(kTableTextRoom)) > 0) {
      std::free(record->tableTexts[c]);
      record->tableTexts[c] = buffer;
      record->defaults[c] = buffer;
    } else {
      std::free(buffer);
    }
  }
  return kOk;
}

extern "C" void KTWMsgClose(KtwMsgRecord* record) {
  if (record == nullptr) return;
  platform::unloadModule(record->module);
  record->module = nullptr;
  for (int c = 0; c < KTW_MSG_CLASSES; ++c) {
    std::free(record->tableTexts[c]);
    record->tableTexts[c] = nullptr;
  }
  useBuiltInDefaults(record);
}

extern "C" uint16_t KTWMsg(KtwMsgRecord* record, uint16_t number, int messageClass,
                           const char* format, ...) {
  bool knownClass = messageClass >= 0 && messageClass < KTW_MSG_CLASSES;
  if (format == nullptr && knownClass && record != nullptr)
    format = record->defaults[messageClass] ? record->defaults[messageClass]
                                            : kBuiltInDefaults[messageClass];
  else if (format == nullptr && knownClass)
    format = kBuiltInDefaults[messageClass];
  FILE* out = stdout;
  if ((messageClass == KTW_MSG_ERROR || messageClass == KTW_MSG_SEVERE) &&
      std::getenv("KTWTEST") == nullptr)
    out = stderr;
  if (knownClass) std::fprintf(out, "%s%d  ", kPrefix, number);

  // The table's text replaces the caller's when the table has the message.
  char tableText[kLongestTableText + 1] = {};
  MessageLookup lookup = lookupOf(record);
  if (lookup != nullptr &&
      lookup(number, record->language, tableText, static_cast<uint32_t>(sizeof tableText)) > 0)
    format = tableText;
  if (format == nullptr) {
    // A continuation line without text prints nothing.
    std::fflush(out);
    return kOk;
  }
  char limited[kLongestFormat + 1];
  copyField(limited, sizeof limited, format);
  va_list args;
  va_start(args, format);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
  std::vfprintf(out, limited, args);
#pragma GCC diagnostic pop
  va_end(args);
  std::fflush(out);
  return kOk;
}

extern "C" void InitKTWMsgGlobals(void) {
  sKTWErrorMessage = 0;
  sProblemErrorMessage = 0;
  sProblemDescriptionMessage = -1;
  dwGetLastError = 0;
  chProblemKTWRoutine[0] = '\0';
  chProblemAPIRoutine[0] = '\0';
}

extern "C" void LE_Setup(const char* routine, int16_t description) {
  sProblemErrorMessage = kKindLogic;
  sProblemDescriptionMessage = description;
  copyField(chProblemKTWRoutine, sizeof chProblemKTWRoutine, routine ? routine : "");
}

extern "C" void SC_Setup(const char* routine, const char* systemRoutine, int16_t description) {
  sProblemErrorMessage = kKindSystem;
  sProblemDescriptionMessage = description;
  copyField(chProblemKTWRoutine, sizeof chProblemKTWRoutine, routine ? routine : "");
  copyField(chProblemAPIRoutine, sizeof chProblemAPIRoutine, systemRoutine ? systemRoutine : "");
  dwGetLastError = static_cast<uint32_t>(errno);
}

extern "C" void KTWDisplayDiagnostics(KtwMsgRecord* record) {
  if (sProblemErrorMessage == kKindLogic) {
    KTWMsg(record, kMsgLogicError, KTW_MSG_ERROR, "A severe logic error occurred.\n");
    KTWMsg(record, kMsgProblem, KTW_MSG_ERROR, "Problem Description:\n");
    KTWMsg(record, static_cast<uint16_t>(sProblemDescriptionMessage), KTW_MSG_CONTINUATION,
           nullptr);
    KTWMsg(record, kMsgRoutine, KTW_MSG_CONTINUATION, "\tRoutine: %s\n", chProblemKTWRoutine);
  } else if (sProblemErrorMessage == kKindSystem) {
    KTWMsg(record, kMsgSystemCall, KTW_MSG_ERROR,
           "An error occurred while invoking a system call.\n");
    if (sProblemDescriptionMessage != -1) {
      KTWMsg(record, kMsgProblem, KTW_MSG_ERROR, "Problem Description:\n");
      KTWMsg(record, static_cast<uint16_t>(sProblemDescriptionMessage), KTW_MSG_CONTINUATION,
             builtInDescription(sProblemDescriptionMessage));
    }
    KTWMsg(record, kMsgRoutine, KTW_MSG_CONTINUATION, "\tRoutine: %s\n", chProblemKTWRoutine);
    KTWMsg(record, kMsgApiRoutine, KTW_MSG_CONTINUATION, "\tSystem routine: %s\n",
           chProblemAPIRoutine);
    KTWMsg(record, kMsgErrorCode, KTW_MSG_CONTINUATION, "\tError code: %u\n", dwGetLastError);
  } else {
    KTWMsg(record, kMsgLogicError, KTW_MSG_ERROR, "A KTW Internal logic error occurred\n");
  }
}
