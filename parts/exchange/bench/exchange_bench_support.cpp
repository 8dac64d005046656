/*
 * Makes the generated input, sets the library up and runs the timed loops that the exchange
 * benchmarks have in common. The two loops over a text do the set-up first, then time either the
 * full import or the bare record reader on a memory stream. Both count the bytes of the text
 * alone, so their rates compare directly. A benchmark that calls the record reader on its own file
 * has to do the set-up itself beforehand.
 */
#include "exchange_bench_support.h"

#include <cstdlib>
#include <cstring>

#include "zvqcmn40.h"

std::FILE* makeExchangeFile(const char* header, std::initializer_list<const char*> records, size_t bytes) {
  std::FILE* f = std::tmpfile();
  if (f == nullptr) return nullptr;
  std::fprintf(f, "%-72s%08u\r\n", header, 100u);
  size_t written = 0;
  unsigned sequence = 200;
  char line[100];
  while (written < bytes) {
    for (const char* text : records) {
      // A line is 72 + 8 + 2 = 82 bytes while the text has at most 72 characters and the number
      // eight digits; from 200 in steps of 100 that holds for 999,998 records, about 82 million
      // bytes.
      int n = std::snprintf(line, sizeof line, "%-72s%08u\r\n", text, sequence);
      sequence += 100;
      std::fwrite(line, 1, static_cast<size_t>(n), f);
      written += static_cast<size_t>(n);
    }
  }
  std::fflush(f);
  return f;
}

void initialiseExchangeBench() {
  // The initialiser of a static runs once per process, however many benchmarks call this.
  static bool done = [] {
    NlsSettings s{};
    std::memcpy(s.nationalChars, "#@$^~.", 6);
    CmnInitialize(&s);
    return true;
  }();
  (void)done;
}

void readAllRecords(std::FILE* in) {
  ValStream* file = valfdopen(in, 0);
  ParseResult area{};
  EsfRunSetup setup;
  setup.file = file;
  setup.returnArea = &area;
  ProcedureContext* env = nullptr;
  EsfRunOpen(setup, &env);
  if (env != nullptr) {
    ImportWork* work = esfParseState(env);
    char* record = contextState(env)->currentRecord;
    uint32_t rc = 0, error = 0;
    // The flags tell of the end only after a read, so the test comes last; a failed read ends the
    // loop as well.
    do {
      VALPEREA(env, file, record, &work->readFlags, &rc, &error);
    } while (rc != kEsfReadFailed && !(work->readFlags & kEsfInputEndOfFile));
  }
  EsfRunClose(env, nullptr, nullptr);
  valfdclose(file);
}

void importFailed(const std::string& reason) {
  std::fflush(stdout);
  std::fprintf(stderr, "benchmark stopped: %s\n", reason.c_str());
  std::exit(1);
}

void benchImportString(benchmark::State& state, const std::string& text, const char* failure) {
  initialiseExchangeBench();
  for (auto _ : state) {
    char* buffer = nullptr;
    uint32_t length = 0;
    EsfControlBlock* block = nullptr;
    const uint32_t rc = CmnEsfParseString(text.c_str(), &buffer, &length, &block);
    if (rc != 0) importFailed(std::string(failure) + " (run code " + std::to_string(rc) + ")");
    benchmark::DoNotOptimize(length);
    CmnEsfParseStringFree(&buffer, &block);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

void benchReadFloor(benchmark::State& state, const std::string& text) {
  initialiseExchangeBench();
  // The text carries no header record, so one is put before it; its 11 bytes stay out of the count
  // below.
  const std::string input = ":QYWE 440\r\n" + text;
  for (auto _ : state) {
    std::FILE* in = fmemopen(const_cast<char*>(input.data()), input.size(), "rb");
    readAllRecords(in);
    std::fclose(in);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
