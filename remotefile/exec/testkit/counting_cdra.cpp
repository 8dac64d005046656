#include "testkit/counting_cdra.h"

#include <cstring>
#include <set>

#include "cdra_seam.h"

namespace ddckit {
namespace {

CountingCdra* g_counts = nullptr;
std::map<uint32_t, Pair> g_live;  // token serial -> pair
uint32_t g_serial = 0;
const ddc::CdraServices* g_previous = nullptr;

void open(const uint32_t* s, const uint32_t* st, const uint32_t* t, const uint32_t* tt,
          const uint32_t*, uint8_t* token, uint8_t* fb) {
  Pair p{*s, *st, *t, *tt};
  auto r = g_counts->refuse.find(p);
  if (r != g_counts->refuse.end()) {
    ddc::setFeedback(fb, r->second[0], r->second[1]);
    return;
  }
  std::memset(token, 0, 32);
  uint32_t serial = ++g_serial;
  std::memcpy(token, "CNT!", 4);
  std::memcpy(token + 4, &serial, 4);
  g_live[serial] = p;
  ++g_counts->opened[p];
  ddc::setFeedback(fb, 0, 0);
}

void close(uint8_t* token, uint8_t* fb) {
  uint32_t serial;
  std::memcpy(&serial, token + 4, 4);
  auto it = g_live.find(serial);
  if (std::memcmp(token, "CNT!", 4) != 0 || it == g_live.end()) {
    ++g_counts->badCloses;
    ddc::setFeedback(fb, 6, 6);
    return;
  }
  ++g_counts->closed[it->second];
  g_live.erase(it);
  ddc::setFeedback(fb, 0, 0);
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
  g_table = ddc::iconvCdraServices();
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
