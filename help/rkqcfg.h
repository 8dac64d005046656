// The configuration tool's front end: the parsed command line, option
// parsing, the command table and dispatch.
#pragma once

#include <string>
#include <vector>

#include "page_template.h"
#include "text_string.h"

struct CommandContext {
  std::vector<std::string> words;  // the command word and every plain argument
  int wordCount = 0;
  int yebMode = 0;
  TextString product, component, writableDir, readonlyDir, language, searchPrefix, spare;
  int nls = 0;
  int noNls = 0;
  int multiple = 0;
  int removeIndexFiles = 1;
  PageTemplate work[3];
  signed char command = 0;
};

enum CommandNumber {
  CmdUnknown = 0, CmdHelp = 1, CmdList, CmdHash, CmdRegen, CmdAddSamples, CmdInstall, CmdRemove,
  CmdRenameIndexes, CmdAddProduct, CmdAddLanguage, CmdAddComponent, CmdRemoveProduct,
  CmdRemoveLanguage, CmdRemoveComponent
};

void parseArguments(CommandContext& context, int argc, char** argv);
int lookupCommand(const char* word);
const char* getOptionValue(const char* optionName, const char* argument, const char* next,
                           int& index);
int dispatchCommand(CommandContext& context);

// Command results that the process exit status cannot carry whole.
enum : int {
  // install or regen: /lang names no locale directory (message 15).
  StatusNoLocaleDirectory = 3040
};
// The exit status the caller sees for a command's result. A process exit
// status keeps one byte here, so a result above 255 is reported as its low
// byte (3040 as 224), always together with the command's message; results
// that fit are passed unchanged.
int exitStatusOf(int result);
int showUsage(CommandContext& context, bool isError);

// Command handlers.
int cmdHelp(CommandContext& context);
int cmdList(CommandContext& context);
int cmdHash(CommandContext& context);
int cmdInstall(CommandContext& context);
int cmdAddSamples(CommandContext& context);
int cmdRemove(CommandContext& context);
int cmdRenameIndexes(CommandContext& context);
int cmdAddProduct(CommandContext& context);
int cmdAddLanguage(CommandContext& context);
int cmdAddComponent(CommandContext& context);
int cmdRemoveProduct(CommandContext& context);
int cmdRemoveLanguage(CommandContext& context);
int cmdRemoveComponent(CommandContext& context);
