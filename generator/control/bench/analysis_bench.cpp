// The Define task with its common analysis and a generate-application task's
// analysis over a synthetic model (an application, 10,000 global items, 1,000
// records of 10 fields that name them, 200 processes without statements),
// against GnuCOBOL's syntax check of a data division written from the analysed
// model with the items' clauses, timed in the same run.
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "appl.h"
#include "condition.h"
#include "entry.h"
#include "flatparts.h"
#include "members.h"
#include "modelstate.h"
#include "parts.h"
#include "taskset.h"

namespace {

YrbControlData control;
std::string workDir;

struct Fixture {
  std::vector<FlatPart> flats;
  std::vector<uint8_t> types;
  std::vector<std::string> names;
};

const Fixture& fixture() {
  static Fixture* out = nullptr;
  if (out) return *out;
  out = new Fixture;
  auto add = [&](uint8_t type, const std::string& name, FlatPart f) {
    out->types.push_back(type);
    out->names.push_back(name);
    out->flats.push_back(std::move(f));
  };
  add(1, "APP1", flatAppl(ApplSpec{}));
  static const uint8_t kTypes[] = {dt_CHA, dt_NUM, dt_PACK, dt_BIN, dt_HEX};
  for (int i = 0; i < 10000; ++i) {
    const uint8_t type = kTypes[i % 5];
    const uint16_t bytes = type == dt_BIN ? 4 : static_cast<uint16_t>(2 + i % 7);
    add(2, "G" + std::to_string(i), flatItem(definition(type, bytes, type == dt_PACK ? 2 : 0)));
  }
  for (int r = 0; r < 1000; ++r) {
    RecordSpec spec;
    spec.org = static_cast<uint8_t>(r % 4 == 0 ? 0 : 3);
    spec.fileName = "FILE" + std::to_string(r % 20);
    spec.key = "G" + std::to_string(r * 10);
    for (int k = 0; k < 10; ++k) {
      FieldSpec f;
      f.name = "G" + std::to_string(r * 10 + k);
      f.local = false;
      f.level = static_cast<uint8_t>(k == 3 ? 5 : k == 4 || k == 5 ? 10 : 5);
      f.occurs = static_cast<uint16_t>(k == 3 ? 3 : 1);
      spec.fields.push_back(f);
    }
    add(7, "REC" + std::to_string(r), flatRecord(spec));
  }
  for (int p = 0; p < 200; ++p) {
    ProcessSpec spec;
    // Each process's object is a working-storage record (r % 4 != 0): a file
    // record would need its file described in the control data.
    spec.object = "REC" + std::to_string(p * 4 + 1);
    spec.option = 7;
    add(5, "PROC" + std::to_string(p), flatProcess(spec));
  }
  return *out;
}

void* expand(uint8_t type, const FlatPart& f) {
  switch (type) {
    case testkit::kAppl: return f.expand(&CmnGetExpandedApp);
    case testkit::kItem: return f.expand(&CmnGetExpandedDte);
    case testkit::kProcess: return f.expand(&CmnGetExpandedFun);
    case testkit::kRecord: return f.expand(&CmnGetExpandedRcd);
  }
  return nullptr;
}

// The fixture's members, expanded afresh for one run.
struct Members : testkit::MemberSet {
  explicit Members(const Fixture& f) {
    for (size_t i = 0; i < f.flats.size(); ++i) add(f.types[i], f.names[i], expand(f.types[i], f.flats[i]));
  }
};

void freshRun() {
  destroyRunStatics();
  rebuildRunStatics();
  std::memset(&control, 0, sizeof control);
  control.targSys = 3;
  taskSet.control = &control;
  taskSet.reservedWordsFileName = (workDir + "/YRBRSVWD.TXT").c_str();
}

// Define with the common analysis, then the application analysis. False when
// the analysis stopped with a severe error (a fault of the synthetic model).
bool analyse(Members& m) {
  try {
    Task_Define(m.first()).execute();
    Task_GenAppl task("APP1");
    task.appl = Tvl_Appl::find("APP1");
    task.doAnalysis();
    return true;
  } catch (const CndSevereError&) {
    return false;
  }
}

void BM_DefineAndAnalysis(benchmark::State& state) {
  const Fixture& f = fixture();
  for (auto _ : state) {
    state.PauseTiming();
    freshRun();
    auto m = std::make_unique<Members>(f);
    state.ResumeTiming();
    const bool analysed = analyse(*m);
    state.PauseTiming();
    if (!analysed) {
      state.SkipWithError("the analysis stopped with a severe error on the synthetic model");
      break;
    }
    if (modelState().records.count < 1000) state.SkipWithError("model incomplete");
    modelState().reset();
    m.reset();
    malloc_trim(0);
    state.ResumeTiming();
  }
}

// The data division of the analysed model, written with the items' clauses.
std::string writeDataDivision() {
  const Fixture& f = fixture();
  freshRun();
  Members m(f);
  if (!analyse(m)) return "";
  const std::string path = workDir + "/DATADIV.CBL";
  std::ofstream out(path);
  out << "       IDENTIFICATION DIVISION.\n       PROGRAM-ID. DATADIV.\n       DATA DIVISION.\n"
         "       WORKING-STORAGE SECTION.\n";
  for (auto* n = seqFirst<Tvl_Record*>(Tvl_Record::class_list()); n; n = n->nextNode()) {
    Tvl_Record* r = n->element;
    if (!r->items) continue;
    out << "       01  " << r->tvlName().str() << ".\n";
    for (auto* i = seqFirst<Tvl_RecordItem*>(*r->items); i; i = i->nextNode()) {
      Tvl_RecordItem* item = i->element;
      // An occurring group stands one level below a group of its own.
      if (item->isOccursGroup)
        out << "           " << item->cobolLevel - 1 << " " << r->tvlName().str() << "-" << item->tvlName().str()
            << "-GROUP.\n";
      std::string entry = "           " + std::to_string(item->cobolLevel) + " " + r->tvlName().str() + "-" +
                          item->tvlName().str();
      if (!item->firstChild) {
        const uint8_t t = item->dataType();
        entry += " " + item->genPicClause(t != dt_CHA && t != dt_HEX && t != dt_MIX).str();
        const AString usage = item->genUsageClause();
        if (!usage.empty()) entry += " " + usage.str();
      }
      const AString occurs = item->genOccursClause(0);
      if (!occurs.empty()) entry += " " + occurs.str();
      out << entry << ".\n";
    }
  }
  out << "       PROCEDURE DIVISION.\n           GOBACK.\n";
  modelState().reset();
  return path;
}

void BM_CobcSyntaxCheck(benchmark::State& state) {
  static const std::string path = writeDataDivision();
  if (path.empty()) {
    state.SkipWithError("the analysis stopped with a severe error on the synthetic model");
    return;
  }
  const std::string log = workDir + "/cobc.log";
  const std::string command = "cobc -fsyntax-only -free " + path + " >" + log + " 2>&1";
  for (auto _ : state)
    if (std::system(command.c_str()) != 0) {
      std::ifstream in(log);
      std::string first;
      std::getline(in, first);
      std::fprintf(stderr, "%s\n", first.c_str());
      state.SkipWithError("cobc refused the data division");
      break;
    }
}

}  // namespace

BENCHMARK(BM_DefineAndAnalysis)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CobcSyntaxCheck)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  char pattern[] = "/tmp/genanalysisbenchXXXXXX";
  workDir = mkdtemp(pattern);
  std::ofstream(workDir + "/YRBRSVWD.TXT") << "COPY\nMOVE\n";
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::system(("rm -rf " + workDir).c_str());
  return 0;
}
