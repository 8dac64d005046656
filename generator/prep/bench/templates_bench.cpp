// Template expansion against a plain line-by-line copy of the same file, and
// one "?DD?" directive over a long job file list.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "condition.h"
#include "entry.h"
#include "links.h"
#include "taskset.h"
#include "templatemgr.h"

namespace {

constexpr int kLines = 10000;
constexpr int kJobFiles = 1000;

// Holds the templates and managers that the benchmarks share, so that setup stays outside the
// timed loops.
struct Run {
  Run() {
    // A writable array, because mkdtemp replaces the X's in place.
    char pattern[] = "/tmp/templatebenchXXXXXX";
    dir = mkdtemp(pattern);
    rebuildRunStatics();
    Condition::setup(0);
    std::memset(&control, 0, sizeof control);
    control.targSys = 16;
    taskSet.control = &control;
    taskSet.genOut = dir.c_str();
    taskSet.templateDir = dir.c_str();
    SymParm::add("QYWENV", "JWJIX");
    SymParm::add("QYWDSNPREFIX", "PROD.DATA");
    // This stream closes when the constructor returns, so the template is complete before a
    // benchmark reads it.
    std::ofstream big(dir + "/BIG.TPL");
    for (int i = 0; i < kLines; ++i)
      big << "//STEP" << i % 100 << " EXEC %QYWMBR%,P=%QYWPTYPE%,D=%QYWDSNPREFIX%,G=%QYWGENOUT%\n";
    std::ofstream(dir + "/DD.TPL") << "?DD?\n";
    std::ofstream(dir + "/YRB2MVSI.TPL") << "//%QYWDD% DD DSN=%QYWDSN%,DISP=SHR\n";
    // Comes after control and taskSet are filled in. targSys must stay a value for which a
    // Host_TemplateMgr is made, or the cast gives null.
    TemplateMgr::createTemplateMgr();
    host = dynamic_cast<Host_TemplateMgr*>(TemplateMgr::tm);
  }
  // Only pc is deleted by hand; host points to the manager that closeAndDelete disposes of.
  ~Run() {
    delete pc;
    TemplateMgr::closeAndDelete();
    destroyRunStatics();
    std::filesystem::remove_all(dir);
  }
  std::string dir;
  YrbControlData control;
  Host_TemplateMgr* host = nullptr;
  // Member initialisers run before the constructor body, so this manager exists before the run
  // statics are rebuilt.
  QL5TOVA_TemplateMgr* pc = new QL5TOVA_TemplateMgr;
};

// Built at the first call and destroyed at program exit, which also removes the directory.
Run& run() {
  static Run r;
  return r;
}

// The baseline: it reads the same template as the two expansion benchmarks but substitutes
// nothing.
void BM_LineCopy(benchmark::State& state) {
  Run& r = run();
  for (auto _ : state) {
    InputFile in;
    in.open((r.dir + "/BIG.TPL").c_str(), kModeInput, 0);
    OutputFile out;
    out.open((r.dir + "/COPY.OUT").c_str(), kModeOutput, 0);
    // The longest template line has 66 characters, so each line fits in one read.
    char buffer[128];
    while (in.doGetline(buffer, sizeof buffer)) out << buffer << yendl;
    out.close();
  }
  state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_LineCopy)->Unit(benchmark::kMillisecond);

void BM_HostExpansion(benchmark::State& state) {
  Run& r = run();
  for (auto _ : state) {
    r.host->jcxStream.open((r.dir + "/HOST.OUT").c_str(), kModeOutput, 0);
    r.host->processTemplate("APP1", "QYWJCX", "BIG.TPL", r.host->jcxStream);
    r.host->jcxStream.close();
  }
  state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_HostExpansion)->Unit(benchmark::kMillisecond);

void BM_PcExpansion(benchmark::State& state) {
  Run& r = run();
  for (auto _ : state) {
    OutputFile out;
    out.open((r.dir + "/PC.OUT").c_str(), kModeOutput, 0);
    r.pc->processTemplate("APP1", "QYWSRC", "BIG.TPL", out);
    out.close();
  }
  state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_PcExpansion)->Unit(benchmark::kMillisecond);

// One directive over the job file list: the cost per entry is the time over kJobFiles.
void BM_DdDirective(benchmark::State& state) {
  Run& r = run();
  // Starts from an empty list, so the directive meets exactly kJobFiles entries, DD0 to DD999.
  DDFile::clearList();
  for (int i = 0; i < kJobFiles; ++i) {
    // The pointer is not kept: creating the entry puts it on the list that clearList empties.
    auto* f = new DDFile(AString("DD") + AString(i), AString("DS.F") + AString(i), "", 3, 0, 0, 0, 0);
    f->hasInput = 1;
  }
  for (auto _ : state) {
    r.host->jcxStream.open((r.dir + "/DD.OUT").c_str(), kModeOutput, 0);
    r.host->processTemplate("APP1", "QYWJCX", "DD.TPL", r.host->jcxStream);
    r.host->jcxStream.close();
  }
  DDFile::clearList();
  // Counts job file entries, not template lines: DD.TPL has a single line.
  state.SetItemsProcessed(state.iterations() * kJobFiles);
}
BENCHMARK(BM_DdDirective)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
