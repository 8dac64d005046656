// The text-block scanner with the condition line join on a generated 10,000-line
// level-322 block, against a plain valfgets loop over the same file (the
// anchor); and CmnIconvConvert of 1 MB against iconv called directly.
#include <benchmark/benchmark.h>
#include <iconv.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "zvqcmn40.h"
#include "text_block.h"

namespace {

constexpr int kLines = 10000;
constexpr size_t kIconvBytes = 1 << 20;

// Initialises the library once per process; later calls get the kept answer, including a failure.
bool init() {
  static bool ok = [] {
    NlsSettings s{};
    std::memcpy(s.nationalChars, "#@$^~.", 6);
    return CmnInitialize(&s) == 0;
  }();
  return ok;
}

// Built once and shared. The lines cycle through an if, a continued condition with a semicolon
// inside quotes, and a statement with a comment, so the join meets conditions that span two lines.
const std::string& block() {
  static const std::string text = [] {
    std::string t = ":QYWE 322\r\n:STMTS.\r\n";
    for (int i = 0; i < kLines; ++i)
      t += (i % 3 == 0 ? "if a" + std::to_string(i) + " = b" : i % 3 == 1 ? std::string("and c = 'x;y'")
                                                                            : "move x to y /* note */") +
           "\r\n";
    return t + ":ESTMTS.\r\n";
  }();
  return text;
}

// Opens and closes a complete run in each pass, so the measured time includes the set-up as well
// as scan and join.
void ScanAndJoin(benchmark::State& state) {
  if (!init()) state.SkipWithError("no library");
  // A copy of its own, because fmemopen takes a writable buffer.
  std::string bytes = block();
  for (auto _ : state) {
    std::FILE* in = fmemopen(bytes.data(), bytes.size(), "rb");
    ValStream* file = valfdopen(in, 0);
    ParseResult area{};
    EsfRunSetup setup;
    setup.file = file;
    setup.returnArea = &area;
    ProcedureContext* env = nullptr;
    EsfRunOpen(setup, &env);
    QYWPEFIO(env, file, contextState(env)->currentRecord);
    // These match the generated block: its second line is :STMTS., seven characters long. Change
    // them together with the text in block().
    uint16_t position = 7;
    uint32_t line = 2, first = 0, spans = 0, last = 0, length = 0, rc = 0;
    Link32<char> text{};
    qywpefss(env, file, env->textBuffer, &position, &line, ":ESTMTS", "322", &text, &length, &first, &spans, &last);
    char* joined = text.get();
    // The join gets the address of the pointer and may put another buffer in its place.
    QYWINT8C(&joined, &length, 1, &spans, first, env, &rc);
    benchmark::DoNotOptimize(joined);
    // Frees the joined text only when it is a separate buffer; otherwise the next line would free
    // the same memory twice.
    if (joined != text.get()) CmnFree(joined);
    CmnFree(text.get());
    EsfRunClose(env, nullptr, nullptr);
    // The stream wrapper goes first, while the FILE beneath it is still open.
    valfdclose(file);
    std::fclose(in);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(ScanAndJoin)->Unit(benchmark::kMillisecond);

void PlainLineLoop(benchmark::State& state) {  // the anchor
  if (!init()) state.SkipWithError("no library");
  std::string bytes = block();
  for (auto _ : state) {
    std::FILE* in = fmemopen(bytes.data(), bytes.size(), "rb");
    ValStream* file = valfdopen(in, 0);
    char buffer[83];
    // The loop ends on an error answer or on a length of zero, and the line count is kept only so
    // that the reads have a used result.
    uint32_t n = 0, kind = 0, lines = 0;
    while (valfgets(file, buffer, sizeof buffer, &n, &kind) == 0 && n > 0) ++lines;
    benchmark::DoNotOptimize(lines);
    valfdclose(file);
    std::fclose(in);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(PlainLineLoop)->Unit(benchmark::kMillisecond);

void IconvWrapper(benchmark::State& state) {
  std::string in(kIconvBytes, 'A');
  // Each ISO-8859-1 byte becomes two bytes in UCS-2, so 1 MB of input needs 2 MB.
  std::string out(kIconvBytes * 2, '\0');
  // The converter is opened once outside the loop, as in the direct version, so both time only the
  // conversion.
  if (CmnIconvInit("ucs-2", "ISO-8859-1") != 0) state.SkipWithError("no converter");
  for (auto _ : state)
    benchmark::DoNotOptimize(CmnIconvConvert(in.data(), kIconvBytes, out.data(), static_cast<uint32_t>(out.size())));
  CmnIconvClose();
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kIconvBytes));
}
BENCHMARK(IconvWrapper)->Unit(benchmark::kMillisecond);

void IconvDirect(benchmark::State& state) {  // the anchor
  std::string in(kIconvBytes, 'A');
  std::string out(kIconvBytes * 2, '\0');
  iconv_t cd = iconv_open("UCS-2BE", "ISO-8859-1");
  for (auto _ : state) {
    // iconv moves the pointers and counts down the sizes it is given, so they are set afresh for
    // each pass; otherwise the second pass would find no input left.
    char* ip = in.data();
    size_t il = in.size();
    char* op = out.data();
    size_t ol = out.size();
    benchmark::DoNotOptimize(iconv(cd, &ip, &il, &op, &ol));
  }
  iconv_close(cd);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kIconvBytes));
}
BENCHMARK(IconvDirect)->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
