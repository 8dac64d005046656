// Lines per second through the code writer and the COBOL formatter, against
// writing the same bytes with plain buffered output.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "codegen.h"
#include "entry.h"
#include "links.h"
#include "module.h"
#include "taskset.h"
#include "templatemgr.h"

extern ModuleSlot modYRBSVGEN;

namespace {
constexpr int kLines = 100000;

std::string lineText(int i) {
  if (i % 10 == 9)  // every tenth line is long enough to be continued
    return "\t\x0B.MOVE \"A LITERAL LONG ENOUGH TO RUN PAST COLUMN SEVENTY-TWO OF THE LINE " +
           std::to_string(i) + "\" TO WS-OUT-FIELD";
  return "\t\x0B.MOVE WS-FIELD-" + std::to_string(i) + " TO OUT-FIELD-" + std::to_string(i) + ".";
}

struct Run {
  Run() {
    char pattern[] = "/tmp/genbenchXXXXXX";
    dir = mkdtemp(pattern);
    rebuildRunStatics();
    std::memset(&control, 0, sizeof control);
    control.targSys = 3;
    taskSet.control = &control;
    taskSet.genOut = dir.c_str();
    SymParm::add("QYWENV", "KROTOVA");
    TemplateMgr::createTemplateMgr();
  }
  ~Run() {
    TemplateMgr::closeAndDelete();
    destroyRunStatics();
    std::filesystem::remove_all(dir);
  }
  std::string dir;
  YrbControlData control;
};

void BM_CodeWriterCobolMember(benchmark::State& state) {
  Run run;
  std::vector<AString> texts;
  for (int i = 0; i < kLines; ++i) texts.emplace_back(lineText(i));
  Module& m = modYRBSVGEN.get();
  for (auto _ : state) {
    gen.openGen("BENCH", part_Program);
    for (int i = 0; i < kLines; ++i) {
      gen.Code(m, static_cast<unsigned long>(i)) << texts[static_cast<size_t>(i)];
      gen.endLine();
    }
    gen.closeGen();
  }
  state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_CodeWriterCobolMember)->Unit(benchmark::kMillisecond);

void BM_PlainBufferedSameBytes(benchmark::State& state) {
  Run run;
  // The bytes the code writer produces, written line by line with a stream.
  Module& m = modYRBSVGEN.get();
  gen.openGen("REFERENCE", part_Program);
  for (int i = 0; i < kLines; ++i) {
    gen.Code(m, static_cast<unsigned long>(i)) << AString(lineText(i));
    gen.endLine();
  }
  gen.closeGen();
  std::vector<std::string> lines;
  {
    std::ifstream in(run.dir + "/REFERENCE.CBL");
    for (std::string l; std::getline(in, l);) lines.push_back(l);
  }
  for (auto _ : state) {
    std::ofstream out(run.dir + "/PLAIN.CBL", std::ios::binary | std::ios::trunc);
    for (const auto& l : lines) out << l << '\n';
  }
  state.SetItemsProcessed(state.iterations() * kLines);
  state.counters["physical_lines"] = static_cast<double>(lines.size());
}
BENCHMARK(BM_PlainBufferedSameBytes)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
