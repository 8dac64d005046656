// The SQL check on arbitrary texts: the EXEC SQL extractor joins lines,
// continuations and literals, and every statement it finds goes through the
// tokenizer, the rewriting and SQLite. Nothing may read outside the text,
// loop or crash, whatever the columns, quotes and blocks hold.
#include <cstddef>
#include <cstdint>
#include <string>

#include "sqlcheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  sqlcheck::sqlBlocks(text);
  static const std::vector<sqlcheck::RowRecord> records = {
      {"SQLROW", {{"ACCOUNTS", "A"}, {"PAY.LEDGER", ""}}, {"ACCT_ID", "BALANCE", "A.NAME", "LEDGER.AMOUNT", "BALANCE * 2"}}};
  sqlcheck::check(text, records);
  return 0;
}
