// Transforming 1 MiB of mixed Arabic and Latin text, line by line: ours
// (logical code page 1256 into visual, shaped 864) against GNU FriBidi
// (logical UCS-4 into visual, shaped UCS-4) on the same text. The UTF-8 round
// trip of FriBidi's side is done once, outside the timed loop.
#include <benchmark/benchmark.h>
#include <fribidi.h>
#include <iconv.h>

#include <cstdint>
#include <string>
#include <vector>

#include "qnlayout.h"

namespace {

// The size is counted in CP1256 bytes, and the corpus stops after the first line that reaches it,
// so it may run slightly over.
constexpr size_t kTotal = 1 << 20;

// The output buffer is as long as the UTF-8 input, which suffices because CP1256 spends one byte
// on a character and UTF-8 at least one. The unused rest is then cut off: "لا 12" has 7 bytes in
// UTF-8 and 5 in CP1256, so outLeft ends at 2.
std::string toCp1256(const std::string& utf8) {
  iconv_t cd = iconv_open("CP1256", "UTF-8");
  std::string out(utf8.size(), '\0');
  char* in = const_cast<char*>(utf8.data());
  size_t inLeft = utf8.size(), outLeft = out.size();
  char* o = out.data();
  iconv(cd, &in, &inLeft, &o, &outLeft);
  iconv_close(cd);
  out.resize(out.size() - outLeft);
  return out;
}

// Lines of about 60 characters of Arabic words, Latin words and numbers.
struct Corpus {
  // Entry i here and entry i of ucs4 hold the same line, so both benchmarks work through the same
  // text.
  std::vector<std::string> cp1256;
  std::vector<std::vector<FriBidiChar>> ucs4;
  size_t bytes = 0;
};

const Corpus& corpus() {
  static const Corpus c = [] {
    const char* words[] = {"سلام", "عليكم", "بيت", "كبير", "مدرسة", "كتاب", "في", "من",
                           "شمس",  "لا",    "abc", "Hello", "world", "12",  "2024", "data"};
    Corpus k;
    // A fixed seed gives the same corpus in each run, which keeps results comparable.
    uint32_t seed = 7;
    while (k.bytes < kTotal) {
      std::string line;
      // The length is in UTF-8 bytes, where an Arabic letter takes two. A line ends at 110 bytes
      // at most: 99, a space and a ten-byte word.
      while (line.size() < 100) {
        seed = seed * 1103515245u + 12345u;
        if (!line.empty()) line += ' ';
        // The upper bits are used because the low bits of such a generator repeat after short
        // periods. The 16 must match the number of words.
        line += words[(seed >> 16) % 16];
      }
      std::string bytes = toCp1256(line);
      std::vector<FriBidiChar> u(line.size() + 1);
      FriBidiStrIndex n = fribidi_charset_to_unicode(
          FRIBIDI_CHAR_SET_UTF8, line.data(), static_cast<FriBidiStrIndex>(line.size()), u.data());
      u.resize(static_cast<size_t>(n));
      k.bytes += bytes.size();
      k.cp1256.push_back(std::move(bytes));
      k.ucs4.push_back(std::move(u));
    }
    return k;
  }();
  return c;
}

void BM_Qnlayout(benchmark::State& state) {
  const Corpus& c = corpus();
  LayoutObject o = m_create_layout("Ar_AA.1256", "@ls InShapcharset=1256");
  std::vector<char> out(256);
  for (auto _ : state) {
    for (const std::string& line : c.cp1256) {
      // The size is passed by address, so it is set to the full capacity again before each line.
      size_t size = out.size();
      int rc = m_transform_layout(o, line.data(), line.size(), out.data(), &size, nullptr, nullptr,
                                  nullptr, nullptr);
      benchmark::DoNotOptimize(rc);
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * c.bytes));
  m_destroy_layout(o);
}

void BM_FriBidi(benchmark::State& state) {
  const Corpus& c = corpus();
  // The buffers live outside the loop so that their storage is reused from line to line.
  std::vector<FriBidiChar> text;
  std::vector<FriBidiCharType> types;
  std::vector<FriBidiBracketType> brackets;
  std::vector<FriBidiLevel> levels;
  std::vector<FriBidiArabicProp> props;
  for (auto _ : state) {
    for (const auto& line : c.ucs4) {
      const FriBidiStrIndex n = static_cast<FriBidiStrIndex>(line.size());
      // Shaping and reordering write into the text itself, so each pass needs a fresh copy of the
      // line.
      text.assign(line.begin(), line.end());
      types.resize(line.size());
      brackets.resize(line.size());
      levels.resize(line.size());
      props.resize(line.size());
      FriBidiParType base = FRIBIDI_PAR_LTR;
      // The order of the calls matters: levels need the bidi and bracket types, and joining needs
      // the levels. Reordering comes last because shaping looks at neighbours in logical order.
      fribidi_get_bidi_types(text.data(), n, types.data());
      fribidi_get_bracket_types(text.data(), n, types.data(), brackets.data());
      benchmark::DoNotOptimize(fribidi_get_par_embedding_levels_ex(
          types.data(), brackets.data(), n, &base, levels.data()));
      fribidi_get_joining_types(text.data(), n, props.data());
      fribidi_join_arabic(types.data(), n, levels.data(), props.data());
      fribidi_shape(FRIBIDI_FLAG_SHAPE_ARAB_PRES | FRIBIDI_FLAG_SHAPE_ARAB_LIGA, levels.data(), n,
                    props.data(), text.data());
      benchmark::DoNotOptimize(fribidi_reorder_line(FRIBIDI_FLAGS_DEFAULT, types.data(), n, 0,
                                                    base, levels.data(), text.data(), nullptr));
    }
  }
  // This counts the CP1256 bytes, not the UCS-4 ones, so that both throughput figures share one
  // unit.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * c.bytes));
}

}  // namespace

BENCHMARK(BM_Qnlayout)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FriBidi)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
