/*
 * Puts test input into temporary streams and either dumps it as token text or opens an import run
 * over it. A Run holds the stream, the handle laid over it and the import context, and gives them
 * up in the reverse order when it ends. Filed messages are read from the list in the run's state,
 * so they can be read only while the run is open. One walk copies them out, and the shorter views
 * are cut from that copy.
 */
#include "exchange_fixture.h"

#include <cstring>

#include "esf_token_dump.h"

namespace esf_test {

std::string text(const std::vector<std::string>& lines, const char* end, bool lastEnd) {
  std::string out;
  for (size_t i = 0; i < lines.size(); ++i) {
    out += lines[i];
    if (lastEnd || i + 1 < lines.size()) out += end;
  }
  return out;
}

std::string numbered(const std::string& text, unsigned sequence) {
  std::string out = text;
  // This pads a short text and cuts a longer one, so the digits start in column 73.
  out.resize(72, ' ');
  char digits[9];
  // Eight digits and the terminator fill the nine bytes; 200 becomes 00000200.
  std::snprintf(digits, sizeof digits, "%08u", sequence);
  return out + digits;
}

std::FILE* stream(const std::string& bytes) {
  std::FILE* f = std::tmpfile();
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::rewind(f);
  return f;
}

std::string dump(const std::string& bytes) {
  std::FILE* f = stream(bytes);
  std::string out;
  esfTokenDump(f, &out);
  std::fclose(f);
  return out;
}

Run::Run(const std::string& bytes) {
  in = stream(bytes);
  file = valfdopen(in, 0);
  EsfRunSetup setup;
  setup.file = file;
  setup.returnArea = &area;
  openCode = EsfRunOpen(setup, &env);
}

Run::~Run() {
  EsfRunClose(env, nullptr, nullptr);
  valfdclose(file);
  std::fclose(in);
}

std::vector<std::pair<unsigned, unsigned>> Run::messages() const {
  std::vector<std::pair<unsigned, unsigned>> out;
  for (const Filed& f : filed()) out.emplace_back(f.number, f.line);
  return out;
}

std::vector<Run::Filed> Run::filed() const {
  std::vector<Filed> out;
  for (MessageRecord* part = state()->messageListHead; part != nullptr; part = part->sibling.get()) {
    auto take = [&](MessageRecord* m) {
      // The message block lies directly behind its record header, hence the step of sizeof *m
      // bytes.
      auto* b = reinterpret_cast<const StoredMessageBlock*>(reinterpret_cast<const char*>(m) + sizeof *m);
      Filed f{b->number, b->line, std::string(b->tag, 2), {}};
      const StoredInsert* i = b->firstInsert.get();
      for (unsigned n = 0; n < b->insertCount && i != nullptr; ++n, i = i->next.get())
        f.inserts.emplace_back(reinterpret_cast<const char*>(i->data.get()), i->length);
      out.push_back(f);
    };
    // The part's own messages come first, then those below each of its line records.
    for (MessageRecord* m = part->first.get(); m != nullptr; m = m->sibling.get()) take(m);
    for (auto* line = reinterpret_cast<MessageRecord*>(partmem::fromLink(part->word4)); line != nullptr;
         line = line->sibling.get())
      for (MessageRecord* m = line->first.get(); m != nullptr; m = m->sibling.get()) take(m);
  }
  return out;
}

std::vector<std::string> Run::messageTexts(size_t* seen) const {
  std::vector<std::string> out;
  const auto all = filed();
  for (size_t i = *seen; i < all.size(); ++i) {
    std::string m = std::to_string(all[i].number);
    for (size_t k = 0; k < all[i].inserts.size(); ++k) m += (k == 0 ? " " : "|") + all[i].inserts[k];
    out.push_back(m);
  }
  *seen = all.size();
  return out;
}

}  // namespace esf_test
