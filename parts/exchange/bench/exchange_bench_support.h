// What the exchange benchmarks share: a generated exchange file and the record
// reader alone over it (the read floor).
#pragma once

#include <cstddef>
#include <cstdio>
#include <initializer_list>
#include <string>

#include <benchmark/benchmark.h>

// A temporary file: the header record, then the records repeated, each padded
// to 72 columns with an 8-digit sequence and CR LF, until `bytes` are written.
std::FILE* makeExchangeFile(const char* header, std::initializer_list<const char*> records, size_t bytes);
// The library set up once with the common test code page.
void initialiseExchangeBench();
// The run set-up and the record reader over the whole stream.
void readAllRecords(std::FILE* in);
// An import benchmark times imports that succeed. One whose import did not
// (another run code, members left unstored) ends the program with the reason
// and exit status 1: a time printed for a failed import would pass for a result.
[[noreturn]] void importFailed(const std::string& reason);
// The import of `text` through CmnEsfParseString, bytes counted per run; it
// must answer 0.
void benchImportString(benchmark::State& state, const std::string& text, const char* failure);
// The read floor over the same text behind the exchange header.
void benchReadFloor(benchmark::State& state, const std::string& text);
