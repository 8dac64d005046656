/*
 * Keeps one text buffer and a list of edits sorted by position, and merges the two when output is
 * wanted. insertAt is the single place that records an edit; the replace and mark methods search
 * the stored text and hand over the offsets they find. render and writeTo both go through apply,
 * which walks text and edits once and passes the pieces to a sink. setText drops the edits
 * recorded for an earlier text.
 */
#include "page_template.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

PageTemplate::~PageTemplate() { std::free(text_); }

void PageTemplate::setText(char* buffer, size_t length, bool terminate) {
  // Passing the current buffer again resets length and edits without freeing the memory under it.
  if (buffer != text_) std::free(text_);
  text_ = buffer;
  if (length == 0 && buffer) length = std::strlen(buffer);
  if (terminate && buffer) buffer[length] = 0;
  length_ = buffer ? length : 0;
  outputLength_ = length_;
  edits_.clear();
  result = 0;
}

void PageTemplate::insertAt(size_t position, const char* text, size_t removeLength) {
  if (position > length_) position = length_;
  // With position clamped first the subtraction cannot wrap: in a text of 10 bytes, position 8
  // with removeLength 5 removes 2.
  if (removeLength > length_ - position) removeLength = length_ - position;
  PageEdit edit;
  edit.position = position;
  edit.removeLength = removeLength;
  if (text) edit.insertion = text;
  // Keeps edits_ sorted, which apply relies on, and finds an edit already recorded at this
  // position.
  auto at = std::lower_bound(edits_.begin(), edits_.end(), position,
                             [](const PageEdit& e, size_t p) { return e.position < p; });
  if (at != edits_.end() && at->position == position) {
    // Two substitutions for one place cannot both be honoured: the page says so
    // and the process ends rather than serving a wrong page.
    std::fputs(
        "<html><head><title>Insertion Error</title></head><body bgcolor=\"#FFFFFF\"><p>Two "
        "substitutions were mapped to the same target:<br><plaintext>",
        stdout);
    std::fputs(at->insertion.c_str(), stdout);
    std::fputs("\nand\n", stdout);
    std::fputs(edit.insertion.c_str(), stdout);
    std::fflush(stdout);
    std::exit(1);
  }
  outputLength_ = outputLength_ + edit.insertion.size() - removeLength;
  edits_.insert(at, std::move(edit));
}

void PageTemplate::clearInsertions() {
  edits_.clear();
  outputLength_ = length_;
}

void PageTemplate::replaceAll(const char* target, const char* replacement) {
  if (!text_ || !target || !*target) return;
  if (!replacement) replacement = "";
  // An edit without effect would still occupy its position, and a later edit there would end the
  // process.
  if (std::strcmp(target, replacement) == 0) return;
  size_t tlen = std::strlen(target);
  const char* end = text_ + length_;
  for (const char* p = text_; p + tlen <= end;) {
    const char* hit = static_cast<const char*>(memmem(p, size_t(end - p), target, tlen));
    if (!hit) break;
    insertAt(size_t(hit - text_), replacement, tlen);
    p = hit + tlen;
  }
}

void PageTemplate::replaceAllWithNumber(const char* target, long number) {
  replaceAll(target, std::to_string(number).c_str());
}

// Each mark is a letter and a search text: a inserts behind the next closing angle bracket after
// the match, b directly before the match. Marks are tried in order and the first that can be
// placed ends the search. The mark bend looks for end, then for END.
void PageTemplate::insertAtMarks(const char* marks, const char* text) {
  if (!text_ || !marks) return;
  std::string list = marks;
  size_t i = 0;
  while (i < list.size()) {
    while (i < list.size() && list[i] == ' ') ++i;
    size_t e = list.find(' ', i);
    if (e == std::string::npos) e = list.size();
    std::string mark = list.substr(i, e - i);
    i = e;
    if (mark.size() < 2 || (mark[0] != 'a' && mark[0] != 'b')) continue;
    std::string what = mark.substr(1);
    const char* hit = static_cast<const char*>(memmem(text_, length_, what.data(), what.size()));
    if (!hit) {
      for (char& c : what) c = char(std::toupper((unsigned char)c));
      hit = static_cast<const char*>(memmem(text_, length_, what.data(), what.size()));
    }
    if (!hit) continue;
    size_t pos = size_t(hit - text_);
    if (mark[0] == 'a') {
      const char* close = static_cast<const char*>(std::memchr(hit, '>', length_ - pos));
      if (!close) continue;
      pos = size_t(close - text_) + 1;
    }
    insertAt(pos, text, 0);
    return;
  }
}

template <typename Sink>
void PageTemplate::apply(Sink sink) const {
  size_t from = 0;
  for (const PageEdit& e : edits_) {
    if (e.position > from) sink(text_ + from, e.position - from, true);
    sink(e.insertion.data(), e.insertion.size(), true);
    // A removal may reach past later edits: after one at 0 that removes 10, an edit at 5 that
    // removes 1 must not move from back to 6.
    from = std::max(from, e.position + e.removeLength);
  }
  if (from < length_) sink(text_ + from, length_ - from, false);
}

char* PageTemplate::render() const {
  char* out = static_cast<char*>(std::calloc(outputLength_ + 20, 1));
  if (!out) std::abort();
  size_t at = 0;
  if (text_)
    apply([&](const char* p, size_t n, bool) {
      // The cap leaves at least one zero byte of the calloc'd block behind the text, so the result
      // is NUL-terminated.
      n = std::min(n, outputLength_ + 19 - at);
      std::memcpy(out + at, p, n);
      at += n;
    });
  return out;
}

void PageTemplate::writeTo(FILE* stream) const {
  if (!stream || !text_) return;
  apply([&](const char* p, size_t n, bool aroundEdit) {
    for (size_t done = 0; done < n;) {
      size_t block = std::min<size_t>(4096, n - done);
      if (std::fwrite(p + done, 1, block, stream) != block) return;
      done += block;
    }
    if (aroundEdit) std::fflush(stream);
  });
  std::fflush(stream);
}
