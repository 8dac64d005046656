// What the remote-file console tools share: flags at the front of the command
// line, the one-copy guard, the banner and the report of a failed step.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "instance_guard.h"
#include "ktwext.h"

namespace ktwtools {

// Exit codes of the tools.
inline constexpr int kExitOk = 0;
inline constexpr int kExitCommandLine = 1;
inline constexpr int kExitError = 3;

// Message numbers every tool uses.
inline constexpr uint16_t kMsgBanner = 1;
inline constexpr uint16_t kMsgExtraArgument = 5;
inline constexpr uint16_t kMsgBadFlag = 6;
inline constexpr uint16_t kMsgAnotherCopy = 11;
inline constexpr uint16_t kMsgSystemCall = 12;

struct CommandLine {
  std::string flags;               // the letters given, in lower case, each once
  std::vector<std::string> plain;  // the arguments after the flags
  bool has(char letter) const { return flags.find(letter) != std::string::npos; }
};

// Reads the flags at the front of `args` ("-x", compared in lower case; each of
// `allowed` at most once) and the plain arguments after them. False for an
// unknown or repeated flag.
bool readCommandLine(const std::vector<std::string>& args, const char* allowed, CommandLine& line);

// Takes the machine-wide guard of a tool. When another copy holds it, message
// 11; when it cannot be made, the system-call diagnostic. False then.
bool takeGuard(platform::InstanceGuard& guard, const char* name, KtwMsgRecord* record);

// Prints the recorded diagnostics when there are any, else message `number` in
// the class of `result` (1 warning, 3 error, 4 severe) with the class's text.
void reportFailure(KtwMsgRecord* record, uint16_t result, uint16_t number);

// A message of the command line (class 1, the class's text).
void commandLineMessage(KtwMsgRecord* record, uint16_t number);

}  // namespace ktwtools
