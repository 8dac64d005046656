// Runs the set-up and the lexer over an exchange text and writes what it gives:
// "T number line result length text" per token, "M number line" per message,
// "END code completion-number". Shared by esftokens, its tests, the fuzz target
// and the benchmark.
#pragma once

#include <cstdio>
#include <string>

// Reads the stream to token 512 (or a stop); returns the run's code. `out` may be
// null (nothing written).
unsigned esfTokenDump(std::FILE* in, std::string* out);
