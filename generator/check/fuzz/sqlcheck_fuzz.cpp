// The SQL check on arbitrary texts: the EXEC SQL extractor joins lines,
// continuations and literals, and every statement it finds goes through the
// tokenizer, the rewriting and SQLite. Nothing may read outside the text,
// loop or crash, whatever the columns, quotes and blocks hold; and nothing
// it says may make a file or change a setting (the run's folder stays empty).
#include <cstddef>
#include <cstdint>
#include <string>

#include "sqlcheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  // The text is also the SQL clause of the first process it names, so the
  // clause reader sees the same quotes and semicolons.
  std::vector<sqlcheck::Clause> clauses;
  for (const sqlcheck::Block& b : sqlcheck::sqlBlocks(text))
    if (!b.process.empty()) {
      clauses.push_back({b.process, "SQLEXEC", text});
      break;
    }
  static const std::vector<sqlcheck::RowRecord> records = {
      {"SQLROW", {{"ACCOUNTS", "A"}, {"PAY.LEDGER", ""}}, {"ACCT_ID", "BALANCE", "A.NAME", "LEDGER.AMOUNT", "BALANCE * 2"}}};
  sqlcheck::check(text, records, clauses);
  return 0;
}
