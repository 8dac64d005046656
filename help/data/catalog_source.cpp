// Writes the gencat source of an English catalog from the one message table of
// its program, so the catalog and the built-in texts cannot drift apart. The
// build names the table (CATALOG_TABLE) and the set (CATALOG_SET); the default
// is the configuration tool's rkqwebx.cat.
#include <cstdio>

#ifndef CATALOG_TABLE
#define CATALOG_TABLE "rkqcfg_messages.def"
#define CATALOG_SET "4"
#define CATALOG_TITLE "the help configuration tool"
#endif

namespace {
struct Row {
  int number;
  const char* text;
};
const Row kRows[] = {
#define HELP_MESSAGE(number, level, text) {number, text},
#include CATALOG_TABLE
#undef HELP_MESSAGE
};
}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s output.msg\n", argv[0]);
    return 2;
  }
  FILE* out = std::fopen(argv[1], "w");
  if (!out) return 1;
  std::fputs("$ English messages of " CATALOG_TITLE "\n$set " CATALOG_SET "\n$quote \"\n", out);
  for (const Row& row : kRows) {
    std::fprintf(out, "%d \"", row.number);
    for (const char* p = row.text; *p; ++p) {
      switch (*p) {
        case '\n': std::fputs("\\n", out); break;
        case '\t': std::fputs("\\t", out); break;
        case '\\': std::fputs("\\\\", out); break;
        case '"': std::fputs("\\\"", out); break;
        default: std::fputc(*p, out);
      }
    }
    std::fputs("\"\n", out);
  }
  return std::fclose(out) == 0 ? 0 : 1;
}
