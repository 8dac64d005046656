// Codes of an application's program type and execution mode, used by the
// program prologue and the skeleton.
#pragma once

#include <cstdint>

#include "astring.h"

enum Enum_ProgramType : uint8_t {};
enum Enum_ExecMode : uint8_t {};
AString enumToString(Enum_ProgramType v);
char enumToChar(Enum_ProgramType v);
char enumToChar(Enum_ExecMode v);
