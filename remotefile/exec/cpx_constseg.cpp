// Constant segments: the constant data of every plan of a space, copied once and
// shared by all handles of that space. A segment is keyed by the space's CRC
// word, which is never verified, so a segment is shared only when every plan's
// name and constant data are equal too.
#include <cstdlib>
#include <cstring>

#include "cpx_internal.h"
#include "plan/cnvplnspc.h"

using namespace cnvplnspc;
using bytes::rd32;

namespace {

// Key and id must remain the first two words, since CSSortFcn reads them by position.
struct Segment {
  uint32_t key;  // the CRC word as the space holds it
  uint32_t id;   // tells apart segments of equal key
  uint32_t useCount;
  int32_t state;  // -1 while being built, 0 complete
  linsrch_list* plans;
};

struct PlanConst {
  uint32_t nameLength;
  uint8_t* name;  // one allocation: name, then the constant data
  uint8_t* data;
  uint32_t size;
};

linsrch_list* g_segments = nullptr;
uint32_t g_opens = 0;
uint32_t g_nextId = 1;

int CSSortFcn(const void* a, const void* b) {
  // Key first, then the id (a key alone may name several segments).
  uint32_t ka = static_cast<const uint32_t*>(a)[0], kb = static_cast<const uint32_t*>(b)[0];
  if (ka != kb) return ka < kb ? -1 : 1;
  uint32_t ia = static_cast<const uint32_t*>(a)[1], ib = static_cast<const uint32_t*>(b)[1];
  return ia == ib ? 0 : (ia < ib ? -1 : 1);
}

// Reports equal or not equal, with no ordering: any mismatch gives 1. It suits a list searched by
// equality, not one that relies on sorted order.
int PCSSortFcn(const void* a, const void* b) {
  auto* x = static_cast<const PlanConst*>(a);
  auto* y = static_cast<const PlanConst*>(b);
  return x->nameLength == y->nameLength && std::memcmp(x->name, y->name, x->nameLength) == 0 ? 0
                                                                                              : 1;
}

struct NameKey {
  uint32_t length;
  const uint8_t* name;
  PlanConst* found;
};

int PCSIterateFcn(void* entry, void* user) {
  auto* e = static_cast<PlanConst*>(entry);
  auto* k = static_cast<NameKey*>(user);
  // Lengths are compared first, so a name that is merely the start of a longer one doesn't match
  // and memcmp stays within both names.
  if (e->nameLength == k->length && std::memcmp(e->name, k->name, k->length) == 0) {
    k->found = e;
    return 1;
  }
  return 0;
}

PlanConst* findPlan(Segment* s, const uint8_t* name, uint32_t length) {
  NameKey k{length, name, nullptr};
  linsrch_iterate(s->plans, PCSIterateFcn, &k);
  return k.found;
}

struct IdKey {
  uint32_t id;
  Segment* found;
};

// Matches on the id alone, because callers keep just the id while the list's own comparison needs
// the key as well.
int CSIterateFcn(void* entry, void* user) {
  auto* s = static_cast<Segment*>(entry);
  auto* k = static_cast<IdKey*>(user);
  if (s->id != k->id) return 0;
  k->found = s;
  return 1;
}

Segment* findSegment(uint32_t id) {
  if (!g_segments) return nullptr;
  IdKey k{id, nullptr};
  linsrch_iterate(g_segments, CSIterateFcn, &k);
  return k.found;
}

// Whether a segment holds exactly the plans of the space, name by name and byte
// for byte.
bool sameContents(Segment* s, const uint8_t* space) {
  // Counting the space's plans catches the reverse difference: if the segment holds A, B and C and
  // the space has A and B, each lookup succeeds but 2 is not 3.
  uint32_t plans = 0;
  bool same = true;
  forEachPlan(space, [&](uint32_t at) {
    ++plans;
    // The callback can't end the walk, so after a mismatch the remaining plans are counted but not
    // compared.
    if (!same) return;
    const uint8_t* ph = space + at;
    const uint8_t* name;
    uint32_t length;
    planName(space, rd32(space), at, &name, &length);
    PlanConst* pc = findPlan(s, name, length);
    uint32_t cdSize = rd32(ph + kPHCdSize);
    same = pc && pc->size == cdSize && std::memcmp(pc->data, ph + rd32(ph + kPHCdOff), cdSize) == 0;
  });
  return same && plans == linsrch_length(s->plans);
}

struct SameKey {
  uint32_t key;
  const uint8_t* space;
  Segment* found;
};

int SameIterateFcn(void* entry, void* user) {
  auto* s = static_cast<Segment*>(entry);
  auto* k = static_cast<SameKey*>(user);
  // The cheap tests run first; the full comparison is reached just for complete segments with the
  // same key.
  if (s->key != k->key || s->state != 0 || !sameContents(s, k->space)) return 0;
  k->found = s;
  return 1;
}

// Freeing the name releases the constant data too, as both sit in one block. Returning 0 lets the
// walk go on to the next plan.
int FreeCopyFcn(void* entry, void*) {
  std::free(static_cast<PlanConst*>(entry)->name);
  return 0;
}

}  // namespace

uint32_t CpxOpenConstSeg() {
  if (g_opens == 0) {
    g_segments = linsrch_create(sizeof(Segment), CSSortFcn);
    if (!g_segments) return 9;
    if (!linsrch_set_option(g_segments, 2)) {
      linsrch_destroy(g_segments);
      g_segments = nullptr;
      return 2;
    }
  }
  ++g_opens;
  return 0;
}

void CpxCloseConstSeg() {
  if (g_opens == 0) return;
  if (--g_opens == 0) {
    linsrch_destroy(g_segments);
    g_segments = nullptr;
  }
}

// Either adds a use to a complete segment with equal contents or builds a new one with a use count
// of 1. The id is set on success alone, and each success needs one CpxDelConstSeg.
uint32_t CpxAddConstSeg(const uint8_t* space, uint32_t* segmentId) {
  uint32_t key = rd32(space + kOffCrc);
  SameKey same{key, space, nullptr};
  linsrch_iterate(g_segments, SameIterateFcn, &same);
  if (same.found) {
    ++same.found->useCount;
    *segmentId = same.found->id;
    return 0;
  }
  Segment seg{key, g_nextId++, 1, -1, linsrch_create(sizeof(PlanConst), PCSSortFcn)};
  // Id 0 is skipped when the counter wraps, so it is not handed out.
  if (g_nextId == 0) g_nextId = 1;
  if (!seg.plans) return 12;
  if (!linsrch_set_option(seg.plans, 4) || !linsrch_add(g_segments, &seg)) {
    linsrch_destroy(seg.plans);
    return 2;
  }
  // Looks the segment up again so that the changes below reach the list's entry rather than the
  // local seg.
  Segment* s = findSegment(seg.id);
  uint32_t rc = 0;
  forEachPlan(space, [&](uint32_t at) {
    if (rc) return;
    const uint8_t* ph = space + at;
    const uint8_t* name;
    PlanConst pc{};
    planName(space, rd32(space), at, &name, &pc.nameLength);
    pc.size = rd32(ph + kPHCdSize);
    // The extra byte keeps the request above zero when name and data are both empty; malloc(0) may
    // return null, which would look like a lack of memory.
    pc.name = static_cast<uint8_t*>(std::malloc(uint64_t{pc.nameLength} + pc.size + 1));
    if (!pc.name) {
      rc = 9;
      return;
    }
    std::memcpy(pc.name, name, pc.nameLength);
    pc.data = pc.name + pc.nameLength;
    std::memcpy(pc.data, ph + rd32(ph + kPHCdOff), pc.size);
    if (!linsrch_add(s->plans, &pc)) {
      // This copy isn't in the list yet, so the clean-up through CpxDelConstSeg would not reach
      // it.
      std::free(pc.name);
      rc = 2;
    }
  });
  s->state = 0;
  if (rc) {
    // A partly built segment is never shared.
    CpxDelConstSeg(seg.id);
    return rc;
  }
  *segmentId = seg.id;
  return 0;
}

// Hands out a pointer into the segment, not a copy. It stays valid until the last use of the
// segment is given back, so the caller must hold a use meanwhile and must not free it.
uint32_t CpxGetConstSegAddr(uint32_t segmentId, const uint8_t* name, uint32_t nameLength,
                            uint8_t** data, uint32_t* size) {
  Segment* s = findSegment(segmentId);
  if (!s) return 2;
  PlanConst* pc = findPlan(s, name, nameLength);
  if (!pc) return 2;
  *data = pc->data;
  *size = pc->size;
  return 0;
}

uint32_t CpxDelConstSeg(uint32_t segmentId) {
  Segment* s = findSegment(segmentId);
  if (!s) return 2;
  if (--s->useCount > 0) return 0;
  // The copies go first, while the list can still be walked to find them.
  linsrch_iterate(s->plans, FreeCopyFcn, nullptr);
  linsrch_destroy(s->plans);
  // Key and id are enough to name the entry, as CSSortFcn looks at nothing else.
  Segment key{s->key, s->id, 0, 0, nullptr};
  linsrch_delete(g_segments, &key);
  return 0;
}

// Adds up the uses of all segments with this key, since different contents may share one: two
// segments used 2 and 3 times give 5. An unknown key gives 0.
uint32_t CpxSegmentUseCount(uint32_t segmentKey) {
  struct Sum {
    uint32_t key, total;
  } sum{segmentKey, 0};
  if (g_segments)
    linsrch_iterate(
        g_segments,
        [](void* e, void* u) {
          auto* s = static_cast<Segment*>(e);
          auto* k = static_cast<Sum*>(u);
          if (s->key == k->key) k->total += s->useCount;
          return 0;
        },
        &sum);
  return sum.total;
}

uint32_t CpxSegmentCount(uint32_t* opens) {
  *opens = g_opens;
  return g_segments ? linsrch_length(g_segments) : 0;
}
