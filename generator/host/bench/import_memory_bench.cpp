// The memory esfgen's import needs: the peak resident bytes the bridge adds
// (the import of the text into the member file, the stored members and their
// expanded parts) per byte of exchange text, over a generated 32 MB file of
// records, tables and processes under names of their own. Each run imports in
// a child process, so the peak is that of one import alone; the counter
// "peak_bytes_per_input_byte" is the figure (the text itself not counted: the
// caller holds it). The aim is at most 4 bytes per input byte.
#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "esfhost.h"

namespace {

constexpr size_t kTextBytes = 32u << 20;

[[noreturn]] void stop(const std::string& reason) {
  std::fflush(stdout);
  std::fprintf(stderr, "benchmark stopped: %s\n", reason.c_str());
  std::exit(1);
}

// Five letters for copy `n`: every copy's names stay within the name limits.
std::string letters(size_t n) {
  std::string s(5, 'A');
  for (size_t i = 5; i-- > 0; n /= 26) s[i] = static_cast<char>('A' + n % 26);
  return s;
}

// Copy `n` of a working-storage record, a table of twenty rows and a process
// whose statements use them.
void appendCopy(std::string& text, size_t n) {
  const std::string k = letters(n);
  text += ":RECORD NAME=R" + k + " ORG=WORKSTOR\n";
  for (int i = 0; i < 8; ++i)
    text += ":RECDITEM NAME=R" + k + "I" + std::to_string(i) + " LEVEL=03 USAGE=NONSHARED TYPE=NUM BYTES=7\n";
  text += ":ERECORD.\n";
  text += ":TBLE NAME=T" + k + " TABTYPE=MATCHVALID\n"
          ":DEFITEM NAME=T" + k + "C LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=2\n"
          ":DEFITEM NAME=T" + k + "N LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=12\n"
          ":CONTITEM NAME=T" + k + "C TYPE=CHA BYTES=2\n"
          ":CONTITEM NAME=T" + k + "N TYPE=CHA BYTES=12\n";
  for (int r = 0; r < 20; ++r) {
    char row[48];
    std::snprintf(row, sizeof row, ":row.'%02d' 'NAME%02d'\n", r, r);
    text += row;
  }
  text += ":ETBLE.\n";
  text += ":FUNC NAME=P" + k + " OPTION=EXECUTE\n:BEFORE.\n";
  for (int i = 1; i < 8; ++i)
    text += "R" + k + "I" + std::to_string(i) + " = R" + k + "I" + std::to_string(i - 1) + " + " + std::to_string(i) +
            ";\n";
  text += "IF R" + k + "I0 > 100;\n  R" + k + "I1 = 0;\nEND;\n:EBEFORE.\n:EFUNC.\n";
}

std::string exchangeText() {
  std::string text = ":QYWE 440\n";
  for (size_t n = 0; text.size() < kTextBytes; ++n) appendCopy(text, n);
  return text;
}

std::string readText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// The members of the exchange corpus (every kind the exporter writes, with
// statement, SQL and text blocks), repeated: each repetition is stored again.
std::string corpusText() {
  std::string block;
  for (const auto& entry : std::filesystem::directory_iterator(ESF_CORPUS_DIR)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("export-", 0) != 0 || entry.path().extension() != ".esf") continue;
    const std::string text = readText(entry.path());
    block += text.substr(text.find('\n') + 1) + "\n";
  }
  if (block.empty()) stop("no exchange corpus in " ESF_CORPUS_DIR);
  std::string text = ":QYWE 440\n";
  while (text.size() < kTextBytes) text += block;
  return text;
}

// A "VmRSS" or "VmHWM" figure of this process, in bytes.
long statusBytes(const char* field) {
  std::ifstream in("/proc/self/status");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind(field, 0) == 0) return std::atol(line.c_str() + std::strlen(field) + 1) * 1024;
  return -1;
}

// Imports `text` in a child process; answers the peak resident bytes the
// import added over what the process held before it.
double importPeak(const std::string& text) {
  int channel[2];
  if (pipe(channel) != 0) stop("no pipe");
  const pid_t child = fork();
  if (child < 0) stop("no child process");
  if (child == 0) {
    close(channel[0]);
    // The peak counts from here: what the parent held is not the import's.
    std::ofstream("/proc/self/clear_refs") << "5";
    const long before = statusBytes("VmRSS:");
    double added = -1;
    {
      esfhost::MemberSet members;
      const esfhost::ImportReport report = esfhost::importExchange(text, members);
      if (report.clean() && before >= 0) added = static_cast<double>(statusBytes("VmHWM:") - before);
      else std::fprintf(stderr, "%s\n", report.text().substr(0, 2000).c_str());
    }
    const ssize_t n = write(channel[1], &added, sizeof added);
    _exit(n == sizeof added ? 0 : 1);
  }
  close(channel[1]);
  double added = -1;
  const ssize_t n = read(channel[0], &added, sizeof added);
  close(channel[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (n != sizeof added || !WIFEXITED(status) || WEXITSTATUS(status) != 0 || added < 0)
    stop("the import of the generated text did not succeed");
  return added;
}

void importPeakOf(benchmark::State& state, const std::string& text) {
  double peak = 0;
  for (auto _ : state) peak = importPeak(text);
  state.counters["input_bytes"] = static_cast<double>(text.size());
  state.counters["peak_bytes_per_input_byte"] = peak / static_cast<double>(text.size());
}
void BM_ImportPeakMemory_OwnNames(benchmark::State& state) { importPeakOf(state, exchangeText()); }
BENCHMARK(BM_ImportPeakMemory_OwnNames)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

void BM_ImportPeakMemory_Corpus(benchmark::State& state) { importPeakOf(state, corpusText()); }
BENCHMARK(BM_ImportPeakMemory_Corpus)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
