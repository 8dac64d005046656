// A transaction-monitor run over the authored templates: 1,000 and then
// 10,000 made main applications, each with its preparation steps and its
// program and transaction entry files, against writing the very same files
// with the very same bytes directly. The transaction each application leaves
// defined stays for the rest of the run, so later look-ups must not slow down
// as the run grows: the 10x run should cost about ten times the smaller one.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "appl.h"
#include "condition.h"
#include "entry.h"
#include "links.h"
#include "taskset.h"
#include "templatemgr.h"

namespace {

namespace fs = std::filesystem;

struct Run {
  Run() {
    // TMPDIR on a memory file system keeps the disk out of the comparison.
    std::string pattern = (fs::temp_directory_path() / "prepmgrsbenchXXXXXX").string();
    dir = mkdtemp(pattern.data());
    out = dir + "/out";
    fs::create_directories(out);
    rebuildRunStatics();
    Condition::setup(0);
    std::memset(&control, 0, sizeof control);
    control.targSys = 3;
    control.genPrepJcl = 1;
    control.workDB = 4;
    control.tovaEntries = 2;
    taskSet.control = &control;
    taskSet.templateDir = TEMPLATE_SOURCE_DIR;
    taskSet.genOut = out.c_str();
    taskSet.mbrName = "RUN";
    taskSet.genTime = "12345678";
    taskSet.secondTransID = "T2";
    seqAppend<uint8_t>(taskSet.taskTypes, 3);
    SymParm::add("QYWUSRID", "AB");
  }
  ~Run() {
    TemplateMgr::closeAndDelete();
    destroyRunStatics();
    fs::remove_all(dir);
  }
  // The made applications of a run of n, kept across iterations.
  const std::vector<Tvl_Appl*>& applications(int n) {
    auto& list = made[n];
    for (int i = static_cast<int>(list.size()); i < n; ++i) {
      std::ostringstream name;
      name << "A" << i;
      auto* a = new Tvl_Appl(AString(name.str().c_str()));
      a->setGenName(name.str().c_str());
      a->appType = 0;
      list.push_back(a);
    }
    return list;
  }
  void generate(int n) {
    TemplateMgr::closeAndDelete();
    SymParm::remove("QYWTRAN");
    SymParm::add("QYWENV", "KROTOVA");
    TemplateMgr::createTemplateMgr();
    for (Tvl_Appl* a : applications(n)) TemplateMgr::tm->add(a);
    TemplateMgr::closeAndDelete();
  }
  std::string dir, out;
  YrbControlData control;
  std::map<int, std::vector<Tvl_Appl*>> made;
};

Run& run() {
  static Run r;
  return r;
}

void BM_ManagerRun(benchmark::State& state) {
  Run& r = run();
  const int n = static_cast<int>(state.range(0));
  r.applications(n);
  for (auto _ : state) r.generate(n);
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_ManagerRun)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// The files one run leaves, written again straight from memory.
void BM_DirectWrites(benchmark::State& state) {
  Run& r = run();
  const int n = static_cast<int>(state.range(0));
  fs::remove_all(r.out);
  fs::create_directories(r.out);
  r.generate(n);
  std::vector<std::pair<std::string, std::string>> files;
  for (const auto& e : fs::directory_iterator(r.out)) {
    std::ifstream in(e.path(), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    files.emplace_back(e.path().string(), text.str());
  }
  if (files.size() < static_cast<size_t>(2 * n)) state.SkipWithError("the run wrote fewer files than expected");
  for (auto _ : state) {
    for (const auto& [path, text] : files) std::ofstream(path, std::ios::binary).write(text.data(), text.size());
  }
  state.SetItemsProcessed(state.iterations() * n);
  state.counters["files"] = static_cast<double>(files.size());
}
BENCHMARK(BM_DirectWrites)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
