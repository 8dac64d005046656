// Runs the set-up, the lexer and the parse driver over an exchange text, with
// the semantic actions that exist and recording stand-ins for the others, and
// writes what happened: "A code" per action call, then "M number line insert
// 1|insert 2" per message of the run, "V member-type stored" per member result
// entry and "R result stop-word message-number message-tag". Shared by esfdrive,
// its tests, the fuzz target and the benchmark.
#pragma once

#include <cstdio>
#include <string>

// Parses the stream; returns the driver's result (20 when the set-up failed).
// `out` may be null (nothing written).
unsigned esfDrive(std::FILE* in, std::string* out);
