#include <unistd.h>

#include <cstring>

#include "messages.h"
#include "rkqcfg.h"
#include "rkqcfg_install.h"
#include "stdio_file.h"

namespace {

struct CommandWord {
  const char* word;
  int number;
};

const CommandWord kCommands[] = {
    {"help", CmdHelp}, {"list", CmdList}, {"hash", CmdHash}, {"regen", CmdRegen},
    {"addsamp", CmdAddSamples}, {"install", CmdInstall}, {"remove", CmdRemove},
    {"renindex", CmdRenameIndexes}, {"addprod", CmdAddProduct}, {"addlang", CmdAddLanguage},
    {"addcomp", CmdAddComponent}, {"remprod", CmdRemoveProduct}, {"remlang", CmdRemoveLanguage},
    {"remcomp", CmdRemoveComponent}};

int usageMessageOf(int command) {
  switch (command) {
    case CmdList: return 7;
    case CmdHash: return 8;
    case CmdRegen: return 2;
    case CmdAddSamples: return 10;
    case CmdInstall: return 1;
    case CmdRemove: return 3;
    case CmdRenameIndexes: return 9;
    case CmdAddProduct: return 4;
    case CmdAddLanguage: return 5;
    case CmdAddComponent: return 6;
    default: return 12;
  }
}

// Commands that turn a product, language or component name into a path (or
// record one that later commands will).
bool buildsPathsFromNames(int command) {
  switch (command) {
    case CmdRegen: case CmdInstall: case CmdRemove: case CmdAddSamples: case CmdAddProduct:
    case CmdAddLanguage: case CmdAddComponent: case CmdRemoveProduct: case CmdRemoveLanguage:
    case CmdRemoveComponent:
      return true;
    default:
      return false;
  }
}

int showUsageMessage(int number, int dash) {
  return showMessage(number, builtInMessage(number), nullptr, nullptr, nullptr, dash);
}

}  // namespace

int lookupCommand(const char* word) {
  if (!word) return CmdUnknown;
  switch (word[0]) {
    case 'a': case 'h': case 'i': case 'l': case 'r': break;
    default: return CmdUnknown;
  }
  for (const CommandWord& c : kCommands)
    if (std::strcmp(word, c.word) == 0) return c.number;
  return CmdUnknown;
}

const char* getOptionValue(const char* optionName, const char* argument, const char* next,
                           int& index) {
  const char* word = argument + 1;
  bool accepted = (std::strlen(word) == 1 && word[0] == optionName[0]) ||
                  std::strcmp(word, optionName) == 0;
  if (!accepted) return nullptr;
  if (next && *next) {
    ++index;
    return next;
  }
  showError(14, argument);
  return nullptr;
}

void parseArguments(CommandContext& context, int argc, char** argv) {
  context.yebMode = 0;
  context.removeIndexFiles = 1;
  char cwd[512];
  if (!getcwd(cwd, sizeof cwd)) cwd[0] = 0;
  baseDirectory = cwd;
  setCatalogDirectory(cwd);
  context.words.clear();
  context.wordCount = 0;
  context.multiple = 0;
  verbosity = 0;
  context.command = CmdUnknown;
  if (argc > 1) {
    context.command = (signed char)lookupCommand(argv[1]);
    context.words.push_back(argv[1]);
    context.wordCount = 1;
  }
  context.product = "";
  context.component = "";
  context.writableDir = "";
  context.readonlyDir = "";
  context.nls = 0;
  if (argc <= 1) {
    context.command = CmdHelp;
    return;
  }
  for (int i = 2; i < argc; ++i) {
    const char* arg = argv[i];
    if (arg[0] != '/') {
      context.words.push_back(arg);
      ++context.wordCount;
      continue;
    }
    const char* word = arg + 1;
    const char* next = i + 1 < argc ? argv[i + 1] : nullptr;
    auto valued = [&](const char* name, TextString& field) {
      const char* value = getOptionValue(name, arg, next, i);
      field = value ? value : "";
      return value;
    };
    switch (word[0]) {
      case 'y':
        if (std::strcmp(word, "yeb") == 0) context.yebMode = 1;
        break;
      case 'c': valued("comp", context.component); break;
      case 'f': {
        const char* value = valued("from", baseDirectory);
        if (value && *value) {
          setCatalogDirectory(value);
          changeDirectory(value);
        }
        break;
      }
      case 'i': context.removeIndexFiles = 0; break;
      case 'l': valued("lang", context.language); break;
      case 'm':
        if (std::strcmp(word, "multiple") == 0) context.multiple = 1;
        break;
      case 'n':
        if (std::strcmp(word, "n") == 0 || std::strcmp(word, "nls") == 0) context.nls = 1;
        else if (std::strcmp(word, "nonls") == 0) context.noNls = 1;
        break;
      case 'p': valued("prod", context.product); break;
      case 'q':
        if (std::strcmp(word, "q") == 0 || std::strcmp(word, "quiet") == 0) verbosity = 2;
        break;
      case 'r': valued("rdir", context.readonlyDir); break;
      case 's': valued("sprefix", context.searchPrefix); break;
      case 'w': valued("wdir", context.writableDir); break;
      default: break;
    }
  }
}

int showUsage(CommandContext& context, bool isError) {
  if (verbosity != 0 && !isError) return 1;
  showUsageMessage(isError ? 11 : 13, context.yebMode);
  return showUsageMessage(usageMessageOf(context.command), context.yebMode);
}

int cmdHelp(CommandContext& context) {
  verbosity = 0;
  if (context.wordCount < 2) {
    showUsageMessage(12, 0);
    return 0;
  }
  context.command = (signed char)lookupCommand(context.words[1].c_str());
  showUsage(context, false);
  return 0;
}

int dispatchCommand(CommandContext& context) {
  int command = context.command;
  bool refused = (command >= CmdInstall && command <= CmdRenameIndexes && context.yebMode != 0) ||
                 (command >= CmdAddProduct && command <= CmdRemoveComponent && context.yebMode == 0);
  if (refused) {
    showProgress(55, context.words.empty() ? "" : context.words[0].c_str());
    context.command = CmdUnknown;
    command = CmdUnknown;
  }
  if (buildsPathsFromNames(command)) {
    // The names become file and folder names of the help folders.
    for (const TextString* name : {&context.product, &context.language, &context.component})
      if (!name->empty() && !isPlainName(name->c_str())) return refuseName(name->c_str());
  }
  switch (command) {
    case CmdHelp: return cmdHelp(context);
    case CmdList: return cmdList(context);
    case CmdHash: return cmdHash(context);
    case CmdRegen: return cmdInstall(context);
    case CmdAddSamples: return cmdAddSamples(context);
    case CmdInstall: return cmdInstall(context);
    case CmdRemove: return cmdRemove(context);
    case CmdRenameIndexes: return cmdRenameIndexes(context);
    case CmdAddProduct: return cmdAddProduct(context);
    case CmdAddLanguage: return cmdAddLanguage(context);
    case CmdAddComponent: return cmdAddComponent(context);
    case CmdRemoveProduct: return cmdRemoveProduct(context);
    case CmdRemoveLanguage: return cmdRemoveLanguage(context);
    case CmdRemoveComponent: return cmdRemoveComponent(context);
    default:
      showUsage(context, true);
      return 12;
  }
}

int exitStatusOf(int result) {
  return result & 0xFF;  // what wait() hands a parent anyway, made explicit
}
