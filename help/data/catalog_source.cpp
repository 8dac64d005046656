// Writes the gencat source of the English catalog rkqwebx.cat from the one
// message table, so the catalog and the built-in texts cannot drift apart.
#include <cstdio>

namespace {
struct Row {
  int number;
  const char* text;
};
const Row kRows[] = {
#define HELP_MESSAGE(number, level, text) {number, text},
#include "rkqcfg_messages.def"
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
  std::fputs("$ English messages of the help configuration tool\n$set 4\n$quote \"\n", out);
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
