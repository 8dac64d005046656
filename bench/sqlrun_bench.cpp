// A generated batch program's SQL run against SQLite: 100,000 rows added
// (ADD) and 100,000 changed through an update cursor (SETUPD, SCAN, REPLACE),
// run by tools/cobrun.sh with the SQL stand-in, against a C program doing the
// same work on SQLite with statements prepared once.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

// Times 100,000 inserts followed by 100,000 updates two ways: as a shell command that runs the
// generated program, and as direct SQLite calls in this process. Both benchmarks first need
// prepared(), which builds the program and empty.db at most once per process. Each pass then works
// on run.db, a new copy of empty.db made while the clock is paused. The files are named relative
// to the working directory, which all steps share. A pass counts as 2 * kRows = 200,000 items.
constexpr int kRows = 100000;

std::string word(const std::string& s) { return "'" + s + "'"; }

// The generated program, compiled once, and an empty database of its table.
bool prepared(std::string& why) {
  // Holds 0 before the first try, -1 after a failure and 1 after success. It is set to -1 before
  // the work starts, so both early returns leave the failure recorded and a later call does not
  // run the tools again.
  static int done = 0;
  if (done) return done > 0;
  done = -1;
  const std::string data = std::string(BENCH_DATA_DIR) + "/sqlbench";
  const std::string gen = word(ESFGEN_PROGRAM) + " --out gen --force --target 4 --control " +
                          word(data + "/control.txt") + " --structure " + word(data + "/structure.txt") +
                          " --application SQLBNCH " + word(data + "/parts.esf") + " > esfgen.txt 2>&1";
  const std::string load =
      "bash " + word(SQLLOAD_SCRIPT) + " " + word(OUTPUT_DIR) + " " + word(data + "/parts.esf") + " empty.db > load.txt 2>&1";
  if (std::system(gen.c_str()) != 0) return why = "esfgen failed (esfgen.txt)", false;
  if (std::system(load.c_str()) != 0) return why = "sqlload failed (load.txt)", false;
  done = 1;
  return true;
}

// Copying over run.db drops the rows of the previous pass. A leftover rollback journal must go
// too, since SQLite could play it back into the new copy. The error_code overload keeps a failed
// removal from throwing.
void freshDatabase() {
  fs::copy_file("empty.db", "run.db", fs::copy_options::overwrite_existing);
  std::error_code ignored;
  fs::remove("run.db-journal", ignored);
}

bool runGenerated() {
  const std::string command = "COBRUN_COMPILED=compiled bash " + word(COBRUN_SCRIPT) + " " + word(OUTPUT_DIR) +
                              " gen SQLBNCH SQLDB=run.db > run.txt 2>&1";
  return std::system(command.c_str()) == 0;
}

// What the program does, in C: one unit of work, each statement prepared once.
bool runPrepared() {
  sqlite3* db = nullptr;
  // Without SQLITE_OPEN_CREATE a missing run.db is an error instead of a new database without the
  // table.
  if (sqlite3_open_v2("run.db", &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) return false;
  sqlite3_stmt *insert = nullptr, *select = nullptr, *update = nullptr;
  // The chain stops at the first failure and leaves the later statements null, which
  // sqlite3_finalize accepts. BEGIN comes first so that the rows share one transaction instead of
  // committing one by one.
  bool ok = sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK &&
            sqlite3_prepare_v2(db, "INSERT INTO ACCOUNTS (ACCT_ID, LIM, QTY) VALUES (?, ?, ?)", -1, &insert, nullptr) == SQLITE_OK &&
            sqlite3_prepare_v2(db, "SELECT rowid, ACCT_ID, LIM FROM ACCOUNTS WHERE ACCT_ID > ?", -1, &select, nullptr) == SQLITE_OK &&
            sqlite3_prepare_v2(db, "UPDATE ACCOUNTS SET LIM = ? WHERE rowid = ?", -1, &update, nullptr) == SQLITE_OK;
  for (int i = 1; ok && i <= kRows; ++i) {
    sqlite3_bind_int(insert, 1, i);
    sqlite3_bind_double(insert, 2, 1.25);
    sqlite3_bind_int(insert, 3, 1);
    ok = sqlite3_step(insert) == SQLITE_DONE;
    // A stepped statement must be reset before it takes new bindings.
    sqlite3_reset(insert);
  }
  sqlite3_bind_int(select, 1, 0);
  while (ok && sqlite3_step(select) == SQLITE_ROW) {
    // Column 2 is LIM and column 0 the rowid, so a row inserted with 1.25 ends at 2.25.
    sqlite3_bind_double(update, 1, sqlite3_column_double(select, 2) + 1);
    sqlite3_bind_int64(update, 2, sqlite3_column_int64(select, 0));
    ok = sqlite3_step(update) == SQLITE_DONE;
    sqlite3_reset(update);
  }
  // The statements are finalized before the close, because sqlite3_close refuses a connection that
  // still has some. If ok is false COMMIT is skipped, and closing rolls the open transaction back.
  sqlite3_finalize(insert);
  sqlite3_finalize(select);
  sqlite3_finalize(update);
  ok = ok && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
  sqlite3_close(db);
  return ok;
}

void BM_GeneratedProgram(benchmark::State& state) {
  std::string why;
  if (!prepared(why)) return state.SkipWithError(why.c_str());
  // The untimed run fills run.db, so it needs a copy of its own and the loop makes another before
  // its first pass.
  freshDatabase();
  if (!runGenerated()) return state.SkipWithError("the generated run failed (run.txt)");  // compiles it
  for (auto _ : state) {
    state.PauseTiming();
    freshDatabase();
    state.ResumeTiming();
    if (!runGenerated()) return state.SkipWithError("the generated run failed (run.txt)");
  }
  state.SetItemsProcessed(state.iterations() * 2 * kRows);
}
// The work happens in child processes, whose CPU time is not charged to this thread, so wall-clock
// time is what counts.
BENCHMARK(BM_GeneratedProgram)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

void BM_PreparedC(benchmark::State& state) {
  std::string why;
  if (!prepared(why)) return state.SkipWithError(why.c_str());
  for (auto _ : state) {
    state.PauseTiming();
    freshDatabase();
    state.ResumeTiming();
    if (!runPrepared()) return state.SkipWithError("the C program's run failed");
  }
  state.SetItemsProcessed(state.iterations() * 2 * kRows);
}
BENCHMARK(BM_PreparedC)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
