// The import's SQL clause check against SQLite's statement-completeness scan
// of the same texts, and the where-used search of a 50-line process.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstring>
#include <string>
#include <vector>

#include "zvqcmn40.h"

namespace {

// CmnInitialize runs on the first call; the static flag turns later calls into no-ops, so the
// benchmarks that need it can run in any order. BM_SqliteComplete skips it because it uses nothing
// but SQLite.
void setUp() {
  static bool done = false;
  if (done) return;
  NlsSettings s{};
  std::memcpy(s.nationalChars, "#@$^~.", 6);
  s.sqlHostMark1 = ':';
  s.sqlHostMark2 = '?';
  CmnInitialize(&s);
  done = true;
}

// 1,000 WHERE clauses with host variables, literals and comments.
std::vector<std::string> clauses() {
  std::vector<std::string> out;
  for (int i = 0; i < 1000; ++i) {
    std::string n = std::to_string(i);
    out.push_back("CUSTNO = :CUST.NO" + n + " AND NAME = 'O''NEIL " + n + "' /* by name\r\n" +
                  "  AND BAL > :LIMIT[" + std::to_string(i % 9 + 1) + "] ; balance\r\n" +
                  "  AND \"REGION\" IN ('N', 'S') OR ID = :REC.ID");
  }
  return out;
}

void BM_CheckKind10(benchmark::State& state) {
  setUp();
  std::vector<std::string> texts = clauses();
  // The clauses are built once: these texts need no rewriting, so a second
  // check reads what the first one did.
  std::vector<SqlClause*> list;
  for (const std::string& t : texts) {
    SqlClause* c = SQLGetStubClause(kSqlWhere);
    // Both the block and textSize count the terminator. The block passes to the clause and is not
    // freed directly here.
    auto* block = static_cast<char*>(CmnMalloc(static_cast<uint32_t>(t.size() + 1)));
    std::memcpy(block, t.c_str(), t.size() + 1);
    c->text = block;
    c->textSize = static_cast<uint32_t>(t.size() + 1);
    list.push_back(c);
  }
  ProcedureContext* context = nullptr;
  QYWPLBES(1, &context, 0, nullptr, nullptr);
  // In the inner loop c is a reference, so &c is the address of the list's slot: a pointer the
  // check stores there is what the next round and the clean-up use.
  for (auto _ : state)
    for (SqlClause*& c : list)
      benchmark::DoNotOptimize(SQLValidateStatement(kSqlCheckImport, &c, nullptr, "400", context, 0, 1));
  for (SqlClause*& c : list) SQLRemClause(c, &c);
  uint32_t code = 0;
  // The arena is released while the context that holds its pointer still exists; the closing call
  // with 2 comes last.
  QYWPLFRM(&context->importArena, &code);
  contextState(context)->messageListHead = nullptr;
  QYWPLBES(2, &context, 0, nullptr, nullptr);
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(texts.size()));
}
BENCHMARK(BM_CheckKind10)->Unit(benchmark::kMillisecond);

void BM_SqliteComplete(benchmark::State& state) {
  std::vector<std::string> texts = clauses();
  for (auto _ : state)
    for (const std::string& t : texts) benchmark::DoNotOptimize(sqlite3_complete(t.c_str()));
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(texts.size()));
}
BENCHMARK(BM_SqliteComplete)->Unit(benchmark::kMillisecond);

// A 50-line process, searched for a data item used on its last line.
void BM_UtlReferences50Lines(benchmark::State& state) {
  setUp();
  std::string before;
  // i runs from 0 to 48, so 49 lines end in a line break and the TARGET line makes 50.
  for (int i = 0; i < 49; ++i) before += "MOVE A" + std::to_string(i) + " TO B" + std::to_string(i) + ";\r\n";
  before += "C = TARGET + 1;";
  auto* fun = static_cast<ExpandedFun*>(CmnMalloc(sizeof(ExpandedFun)));
  fun->before = static_cast<char*>(CmnMalloc(static_cast<uint32_t>(before.size() + 1)));
  std::memcpy(fun->before.get(), before.c_str(), before.size() + 1);
  fun->beforeLength = static_cast<uint32_t>(before.size() + 1);
  MemberDescriptor d{};
  d.typeFlag = kMemberFun;
  CmnPutExpandedMember(fun, &d, 0);
  // The timed loop reads the packed d.data, so the expanded form can go before it starts.
  CmnFreeExpandedFun(fun);
  for (auto _ : state) {
    // A newly zeroed request keeps the results of one search out of the next; filling it is part
    // of the measured time.
    ReferenceRequest r{};
    r.kindFor = kMemberDte;
    r.kindIn = kMemberFun;
    r.flatSize = d.size;
    std::strcpy(r.name, "TARGET");
    benchmark::DoNotOptimize(UtlReferences(&r, d.data.get()));
  }
  CmnFree(d.data.get());
}
BENCHMARK(BM_UtlReferences50Lines)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
