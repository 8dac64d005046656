/*
 * Replaces the open and close entries of a copy of the iconv service table with ones that only
 * keep books. An open stamps its token with a marker and a fresh serial and files the pair under
 * that serial in g_live; a close uses the serial to find which pair to count. The counts are freed
 * when the scope ends, so they must be read while it lives.
 */
#include "testkit/counting_cdra.h"

#include <cstring>
#include <set>

#include "cdra_seam.h"
#include "testkit/iconv_cdra.h"

namespace ddckit {
namespace {

CountingCdra* g_counts = nullptr;
std::map<uint32_t, Pair> g_live;  // token serial -> pair
uint32_t g_serial = 0;
const ddc::CdraServices* g_previous = nullptr;

void open(const int32_t* s, const int32_t* st, const int32_t* t, const int32_t* tt,
          const int32_t*, Token* token, FeedBack* fb) {
  Pair p{static_cast<uint32_t>(*s), static_cast<uint32_t>(*st), static_cast<uint32_t>(*t),
         static_cast<uint32_t>(*tt)};
  // A refused pair returns early with its token untouched and nothing counted: refuse[p] = {6, 1}
  // gives status 6, reason 1.
  auto r = g_counts->refuse.find(p);
  if (r != g_counts->refuse.end()) {
    setFeedback(fb, static_cast<uint16_t>(r->second[0]), static_cast<uint16_t>(r->second[1]));
    return;
  }
  std::memset(token->bytes, 0, sizeof token->bytes);
  uint32_t serial = ++g_serial;
  std::memcpy(token->bytes, "CNT!", 4);
  std::memcpy(token->bytes + 4, &serial, 4);
  g_live[serial] = p;
  ++g_counts->opened[p];
  setFeedback(fb, 0, 0);
}

void close(Token* token, FeedBack* fb) {
  uint32_t serial;
  std::memcpy(&serial, token->bytes + 4, 4);
  auto it = g_live.find(serial);
  if (std::memcmp(token->bytes, "CNT!", 4) != 0 || it == g_live.end()) {
    ++g_counts->badCloses;
    setFeedback(fb, 6, 6);
    return;
  }
  // Erasing the serial is what turns a second close of the same token into a bad close.
  ++g_counts->closed[it->second];
  g_live.erase(it);
  setFeedback(fb, 0, 0);
}

ddc::CdraServices g_table;

}  // namespace

int CountingCdra::openCount() const {
  int n = 0;
  for (const auto& [p, c] : opened) n += c;
  return n;
}

int CountingCdra::stillOpen() const { return static_cast<int>(g_live.size()); }

CountingCdraScope::CountingCdraScope() {
  g_counts = new CountingCdra();
  g_live.clear();
  g_table = iconvCdraServices();
  g_table.CDRMSCI = open;
  g_table.CDRMSCC = close;
  g_previous = ddc::setCdraServices(&g_table);
}

CountingCdraScope::~CountingCdraScope() {
  ddc::setCdraServices(g_previous);
  delete g_counts;
  g_counts = nullptr;
}

CountingCdra& CountingCdraScope::counts() { return *g_counts; }

}  // namespace ddckit
