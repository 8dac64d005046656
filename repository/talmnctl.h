// The admin tool's entry, for the program and for tests.
#pragma once

namespace talmn {
int talmnctlMain(int argc, char** argv);
// Parses a command line only: -1 when it would run a command, else the exit code.
int talmnctlParseOnly(int argc, char** argv);
}
