// The two keyed containers behind every list, pool and store of the plan builder
// and the executor: a hash table of chains and a linear list (one chain). Both
// keep fixed-size entries by value in nodes that never move, so entry pointers
// stay valid until the entry is removed.
#include "qhvddc.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

// Stores entries as byte copies behind a small node header and links the nodes into chains; a hash
// table has one chain per bucket, a list just one. The public functions wrap their container in a
// View and pass it to shared helpers, which add, find, walk and compare chains by the mode in the
// options. Callbacks supply the order and the hash. Failures return 0 or null and leave a code in
// hash_errno or linsrch_errno. The wrappers for the hash table also keep its count in step with
// the nodes.
struct ddc_node {
  ddc_node* next;
  void* pad;  // keeps the entry 16-byte aligned for any native record
};

extern "C" {
// A successful add, delete or search does not clear the old code, so look at the return value
// first and read this only after a failure.
unsigned char hash_errno = 0;
unsigned char linsrch_errno = 0;
// Growth on, duplicates refused, move-to-front mode. The list default below is the same without
// growth.
const uint32_t hash_default_option_flags = 0x40000001u;
const uint32_t linsrch_default_option_flags = 0x00000001u;
}

namespace {

// The two top bits are flags and the low byte holds the Mode, so changing one must leave the other
// alone.
constexpr uint32_t kDuplicates = 0x80000000u;
constexpr uint32_t kGrowth = 0x40000000u;
enum Mode : uint32_t { kPlain = 0, kMoveToFront = 1, kSorted = 2, kQueue = 3 };

enum : unsigned char {
  kNoMemory = 101,
  kDuplicate = 102,
  kNoEntry = 103,
  kBadCreate = 104,
  kNotEmpty = 105,
  kBadOption = 106
};

// Adding 1 to the node pointer steps over the header to the entry bytes that newNode placed behind
// it.
inline void* entryOf(ddc_node* n) { return n + 1; }

// One view over either container: its chains and what decides their order.
struct View {
  // The view points into the container, so an option set through it takes effect there. It also
  // holds the bucket array's address, so a view taken before hash_resize must not be used after
  // it.
  uint32_t* options;
  uint32_t entrySize;
  ddc_compare_fn compare;
  ddc_node** chains;
  uint32_t chainCount;
  unsigned char* err;
  Mode mode() const { return static_cast<Mode>(*options & 0xFF); }
  bool duplicates() const { return (*options & kDuplicates) != 0; }
};

View viewOf(hash_table* t) {
  return {&t->options, t->entry_size, t->compare, t->buckets, t->bucket_count, &hash_errno};
}
View viewOf(linsrch_list* l) {
  return {&l->options, l->entry_size, l->compare, &l->first, 1, &linsrch_errno};
}

// The second modulo keeps the index in range whatever the callback returns. The callback gets
// whole entries from hash_add and bare keys from searches, so it must read nothing but the key
// part, laid out alike in both.
ddc_node** chainFor(hash_table* t, const void* key) {
  return &t->buckets[t->hash(t->bucket_count, key) % t->bucket_count];
}

// Copies exactly entrySize bytes, so the caller's record may go away afterwards. Data that the
// entry merely points to is not copied.
ddc_node* newNode(uint32_t entrySize, const void* entry) {
  auto* n = static_cast<ddc_node*>(std::malloc(sizeof(ddc_node) + entrySize));
  if (!n) return nullptr;
  n->next = nullptr;
  n->pad = nullptr;
  std::memcpy(entryOf(n), entry, entrySize);
  return n;
}

// Adds to one chain by the container's mode; 0 or an error byte.
unsigned char chainAdd(const View& v, ddc_node** head, const void* entry) {
  // link ends up at the pointer where the new node goes in. Adding 4 to the sorted chain 3, 5
  // stops with link inside node 3, which puts 4 between them.
  ddc_node** link = head;
  switch (v.mode()) {
    case kSorted:
      while (*link) {
        int c = v.compare(entryOf(*link), entry);
        // Stopping only at a greater entry places an allowed duplicate behind its equals, so they
        // stay in order of arrival.
        if (c > 0) break;
        if (c == 0 && !v.duplicates()) return kDuplicate;
        link = &(*link)->next;
      }
      break;
    case kQueue:
      // The walk to the end is needed even with duplicates allowed, since a queue appends.
      while (*link) {
        if (!v.duplicates() && v.compare(entryOf(*link), entry) == 0) return kDuplicate;
        link = &(*link)->next;
      }
      break;
    default:
      // Plain and move-to-front chains insert at the head, so among allowed duplicates the newest
      // is found first.
      if (!v.duplicates())
        for (ddc_node* n = *head; n; n = n->next)
          if (v.compare(entryOf(n), entry) == 0) return kDuplicate;
      break;
  }
  // The node is made after all checks and linked last, so a refused or failed add leaves the chain
  // as it was.
  ddc_node* n = newNode(v.entrySize, entry);
  if (!n) return kNoMemory;
  n->next = *link;
  *link = n;
  return 0;
}

// The link that points at the first node matching the key, or null.
ddc_node** chainFind(const View& v, ddc_node** head, const void* key) {
  for (ddc_node** link = head; *link; link = &(*link)->next) {
    // The stored entry is the first argument and the key the second. The sign matters for the
    // early stop: looking for 4 in the sorted chain 3, 5, 9 ends at 5.
    int c = v.compare(entryOf(*link), key);
    if (c == 0) return link;
    if (c > 0 && v.mode() == kSorted) return nullptr;
  }
  return nullptr;
}

// In move-to-front mode a search relinks the chain, so it is not a read-only operation and must
// not run in the middle of a walk over the same chain. The entry stays at its address. The caller
// gets the stored entry itself and must not change its key part.
void* chainSearch(const View& v, ddc_node** head, const void* key) {
  ddc_node** link = chainFind(v, head, key);
  if (!link) {
    *v.err = kNoEntry;
    return nullptr;
  }
  ddc_node* n = *link;
  if (v.mode() == kMoveToFront && link != head) {
    *link = n->next;
    n->next = *head;
    *head = n;
  }
  return entryOf(n);
}

void freeChain(ddc_node** head) {
  ddc_node* n = *head;
  while (n) {
    // The successor is read before the node is freed.
    ddc_node* next = n->next;
    std::free(n);
    n = next;
  }
  *head = nullptr;
}

// A nonzero answer from visit ends the walk and returns that entry; null means that all were
// visited.
void* iterateAll(const View& v, ddc_visit_fn visit, void* user) {
  for (uint32_t i = 0; i < v.chainCount; ++i) {
    ddc_node* n = v.chains[i];
    while (n) {
      // Saved before the visit, so the visitor may remove the entry it is given, provided it then
      // returns 0. It must not remove the following entry or cause a resize.
      ddc_node* next = n->next;
      if (visit(entryOf(n), user)) return entryOf(n);
      n = next;
    }
  }
  return nullptr;
}

void* iterateKey(const View& v, ddc_node** head, const void* key, ddc_visit_fn visit, void* user) {
  ddc_node* n = *head;
  while (n) {
    ddc_node* next = n->next;
    // Equal entries need not be neighbours in an unsorted chain, so the walk goes on to its end.
    // In a sorted chain the first greater entry ends it.
    int c = v.compare(entryOf(n), key);
    if (c == 0) {
      if (visit(entryOf(n), user)) return entryOf(n);
    } else if (c > 0 && v.mode() == kSorted) {
      break;
    }
    n = next;
  }
  return nullptr;
}

// Both bounds are inclusive, and a null bound leaves that side open.
bool inRange(const View& v, ddc_node* n, const void* low, const void* high) {
  return (!low || v.compare(entryOf(n), low) >= 0) && (!high || v.compare(entryOf(n), high) <= 0);
}

// Removes at most one entry: the first that equals the key and that the selector accepts. Equal
// entries the selector turns down are kept and the walk continues.
unsigned char iterateDelete(const View& v, ddc_node** head, const void* key, ddc_visit_fn selector,
                            void* user) {
  for (ddc_node** link = head; *link;) {
    ddc_node* n = *link;
    int c = v.compare(entryOf(n), key);
    if (c == 0 && selector(entryOf(n), user)) {
      *link = n->next;
      std::free(n);
      return 1;
    }
    if (c > 0 && v.mode() == kSorted) break;
    link = &n->next;
  }
  *v.err = kNoEntry;
  return 0;
}

// The link of the smallest entry over all chains (first among equals), or null.
ddc_node** minLink(const View& v) {
  // Returns the link and not the node, so that hash_delete_min and linsrch_delete_min can unhook
  // it without a second search. Outside sorted mode every entry is examined.
  ddc_node** best = nullptr;
  for (uint32_t i = 0; i < v.chainCount; ++i) {
    for (ddc_node** link = &v.chains[i]; *link; link = &(*link)->next) {
      if (!best || v.compare(entryOf(*link), entryOf(*best)) < 0) best = link;
      if (v.mode() == kSorted) break;  // a sorted chain's front is its smallest
    }
  }
  return best;
}

uint32_t countNodes(const View& v) {
  uint32_t count = 0;
  for (uint32_t i = 0; i < v.chainCount; ++i)
    for (ddc_node* n = v.chains[i]; n; n = n->next) ++count;
  return count;
}

// Copies a chain node by node; false (and nothing kept) when memory runs out.
bool copyChain(ddc_node* from, ddc_node** to, uint32_t entrySize) {
  // Appending at the tail keeps the order of the source. The target must start out empty, because
  // a failure frees everything hanging from it.
  ddc_node** link = to;
  for (ddc_node* n = from; n; n = n->next) {
    ddc_node* c = newNode(entrySize, entryOf(n));
    if (!c) {
      freeChain(to);
      return false;
    }
    *link = c;
    link = &c->next;
  }
  return true;
}

// Shared answer of the option operations. `hash` tells the two families apart.
unsigned char setOption(const View& v, bool empty, unsigned char option, bool hash) {
  uint32_t& o = *v.options;
  // Guards the options whose promise existing entries might break: refusing duplicates, or a
  // particular order. Allowing duplicates and move-to-front promise nothing about present entries,
  // so they work at any time.
  auto needEmpty = [&]() {
    if (!empty) *v.err = kNotEmpty;
    return empty;
  };
  // Replaces the low byte alone; the duplicate and growth flags survive a change of mode.
  auto setMode = [&](uint32_t m) { o = (o & ~0xFFu) | m; };
  switch (option) {
    case 0: o |= kDuplicates; return 1;
    case 1: if (!needEmpty()) return 0; o &= ~kDuplicates; return 1;
    case 2:
      // A break leaves the switch for the kBadOption answer below, so queue mode is refused for a
      // hash table, and the growth options 7 and 8 for a list.
      if (hash) break;
      if (!needEmpty()) return 0;
      setMode(kQueue);
      return 1;
    case 3: setMode(kMoveToFront); return 1;
    case 4: if (!needEmpty()) return 0; setMode(kSorted); return 1;
    case 5:
    case 6: if (!needEmpty()) return 0; setMode(kPlain); return 1;
    case 7: if (!hash) break; o |= kGrowth; return 1;
    case 8: if (!hash) break; o &= ~kGrowth; return 1;
    default: break;
  }
  *v.err = kBadOption;
  return 0;
}

// The error is cleared first because 0 has two meanings: the option is off, or, with kBadOption
// set, it does not exist for this container.
unsigned char testOption(const View& v, unsigned char option, bool hash) {
  *v.err = 0;
  uint32_t o = *v.options;
  switch (option) {
    case 0: return (o & kDuplicates) ? 1 : 0;
    case 1: return (o & kDuplicates) ? 0 : 1;
    case 2: if (hash) break; return v.mode() == kQueue;
    case 3: return v.mode() == kMoveToFront;
    case 4: return v.mode() == kSorted;
    case 5: return v.mode() == kPlain;
    case 6: if (hash) break; return v.mode() == kPlain;
    case 7: if (!hash) break; return (o & kGrowth) ? 1 : 0;
    case 8: if (!hash) break; return (o & kGrowth) ? 0 : 1;
    default: break;
  }
  *v.err = kBadOption;
  return 0;
}

void dumpChains(const View& v, ddc_print_fn print, void* user, bool hash) {
  for (uint32_t i = 0; i < v.chainCount; ++i) {
    // Empty buckets print nothing. A hash table prints one line per chain, led by the bucket
    // number, while a list prints one line per entry.
    if (!v.chains[i]) continue;
    if (hash) std::printf("%d: ", static_cast<int>(i));
    for (ddc_node* n = v.chains[i]; n; n = n->next) {
      print(entryOf(n), user);
      if (!hash) std::printf("\n");
    }
    if (hash) std::printf("\n");
  }
}

}  // namespace

// ---------------------------------------------------------------------------
// Hash table

extern "C" hash_table* hash_create(uint32_t entrySize, uint32_t bucketCount, ddc_hash_fn hash,
                                   ddc_compare_fn compare) {
  // Zero buckets are refused here because chainFor divides by the count.
  if (entrySize == 0 || bucketCount == 0 || !hash || !compare) {
    hash_errno = kBadCreate;
    return nullptr;
  }
  auto* t = static_cast<hash_table*>(std::calloc(1, sizeof(hash_table)));
  auto** buckets = static_cast<ddc_node**>(std::calloc(bucketCount, sizeof(ddc_node*)));
  // Either allocation may have failed. Both pointers are freed, which is harmless for a null one.
  if (!t || !buckets) {
    std::free(t);
    std::free(buckets);
    hash_errno = kNoMemory;
    return nullptr;
  }
  t->options = hash_default_option_flags;
  t->entry_size = entrySize;
  t->bucket_count = bucketCount;
  t->hash = hash;
  t->compare = compare;
  t->buckets = buckets;
  t->count = 0;
  return t;
}

extern "C" unsigned char hash_set_option(hash_table* t, unsigned char option) {
  return setOption(viewOf(t), t->count == 0, option, true);
}

extern "C" unsigned char hash_test_option(hash_table* t, unsigned char option) {
  return testOption(viewOf(t), option, true);
}

extern "C" unsigned char hash_add(hash_table* t, const void* entry) {
  if (!t) return 0;
  // Growth is tested before the add: with 10 buckets and 21 entries present, the next add first
  // doubles to 20 buckets. The upper limit on bucket_count keeps the doubled number within 32
  // bits.
  if ((t->options & kGrowth) && t->count > 2u * t->bucket_count && t->bucket_count <= 0x7FFFFFFFu)
    (void)hash_resize(t, 2 * t->bucket_count);  // a failed growth is not an error of the add
  // The chain is looked up after the possible resize, which replaces the bucket array.
  unsigned char e = chainAdd(viewOf(t), chainFor(t, entry), entry);
  if (e) {
    hash_errno = e;
    return 0;
  }
  ++t->count;
  return 1;
}

// Removes the first match in the chain; further duplicates of the key stay.
extern "C" unsigned char hash_delete(hash_table* t, const void* key) {
  View v = viewOf(t);
  ddc_node** link = chainFind(v, chainFor(t, key), key);
  if (!link) {
    hash_errno = kNoEntry;
    return 0;
  }
  ddc_node* n = *link;
  *link = n->next;
  std::free(n);
  --t->count;
  return 1;
}

// Empties the table but keeps its bucket array, options and callbacks, so it can be filled again.
extern "C" unsigned char hash_reset(hash_table* t) {
  if (!t) return 1;
  for (uint32_t i = 0; i < t->bucket_count; ++i) freeChain(&t->buckets[i]);
  t->count = 0;
  return 1;
}

extern "C" void hash_destroy(hash_table* t) {
  if (!t) return;
  hash_reset(t);
  std::free(t->buckets);
  std::free(t);
}

extern "C" void* hash_search(hash_table* t, const void* key) {
  return chainSearch(viewOf(t), chainFor(t, key), key);
}

extern "C" void* hash_iterate(hash_table* t, ddc_visit_fn visit, void* user) {
  if (!t) return nullptr;
  return iterateAll(viewOf(t), visit, user);
}

extern "C" void* hash_iterate_key(hash_table* t, const void* key, ddc_visit_fn visit, void* user) {
  if (!t) return nullptr;
  return iterateKey(viewOf(t), chainFor(t, key), key, visit, user);
}

extern "C" void* hash_iterate_range(hash_table* t, const void* low, const void* high,
                                    ddc_visit_fn visit, void* user) {
  if (!t) return nullptr;
  View v = viewOf(t);
  // Hashing scatters neighbouring keys, so every bucket is scanned, and the visits do not come in
  // key order.
  for (uint32_t i = 0; i < t->bucket_count; ++i) {
    ddc_node* n = t->buckets[i];
    while (n) {
      ddc_node* next = n->next;
      if (inRange(v, n, low, high) && visit(entryOf(n), user)) return entryOf(n);
      n = next;
    }
  }
  return nullptr;
}

extern "C" unsigned char hash_iterate_delete(hash_table* t, const void* key, ddc_visit_fn selector,
                                             void* user) {
  if (!iterateDelete(viewOf(t), chainFor(t, key), key, selector, user)) return 0;
  // Reached only when an entry was really removed, which keeps the count equal to the number of
  // nodes.
  --t->count;
  return 1;
}

extern "C" void* hash_peek_min(hash_table* t) {
  ddc_node** link = minLink(viewOf(t));
  if (!link) {
    hash_errno = kNoEntry;
    return nullptr;
  }
  return entryOf(*link);
}

extern "C" unsigned char hash_delete_min(hash_table* t, void* destination) {
  ddc_node** link = minLink(viewOf(t));
  if (!link) {
    hash_errno = kNoEntry;
    return 0;
  }
  ddc_node* n = *link;
  // The entry is copied out before its node is freed. The destination needs entry_size bytes; null
  // discards the entry.
  if (destination) std::memcpy(destination, entryOf(n), t->entry_size);
  *link = n->next;
  std::free(n);
  --t->count;
  return 1;
}

extern "C" unsigned char hash_empty(hash_table* t) { return t->count == 0 ? 1 : 0; }

extern "C" uint32_t hash_length(hash_table* t) { return t->count; }

extern "C" hash_table* hash_dup(hash_table* t) {
  // The same hash and bucket count mean that every entry belongs to the same bucket in the copy,
  // so chains are copied without hashing again.
  hash_table* d = hash_create(t->entry_size, t->bucket_count, t->hash, t->compare);
  if (!d) {
    hash_errno = kNoMemory;
    return nullptr;
  }
  d->options = t->options;
  for (uint32_t i = 0; i < t->bucket_count; ++i) {
    if (!copyChain(t->buckets[i], &d->buckets[i], t->entry_size)) {
      hash_destroy(d);
      hash_errno = kNoMemory;
      return nullptr;
    }
  }
  d->count = t->count;
  return d;
}

// Builds a second table and moves over to it. The entries are copied into new nodes and the old
// nodes freed, so an entry pointer taken earlier must be looked up again after a resize, including
// one that hash_add started. Plain and move-to-front chains insert at the head, so entries sharing
// a chain can change their order.
extern "C" unsigned char hash_resize(hash_table* t, uint32_t bucketCount) {
  hash_table* n = hash_create(t->entry_size, bucketCount, t->hash, t->compare);
  if (!n) return 0;
  n->options = t->options & ~kGrowth;  // no growth while the entries move over
  for (uint32_t i = 0; i < t->bucket_count; ++i) {
    for (ddc_node* e = t->buckets[i]; e; e = e->next) {
      if (!hash_add(n, entryOf(e))) {
        // The old table has not been touched yet, so a failure here leaves it complete.
        hash_destroy(n);
        return 0;
      }
    }
  }
  // From here on nothing can fail. The old chains go, and t takes over the new table's contents at
  // its old address, so callers keep their table pointer.
  n->options = t->options;
  for (uint32_t i = 0; i < t->bucket_count; ++i) freeChain(&t->buckets[i]);
  std::free(t->buckets);
  *t = *n;
  // Only the shell is freed; hash_destroy would also free the chains that t now owns.
  std::free(n);
  return 1;
}

namespace {

// Equality by deleting, from a copy of one container, one match per entry of
// the other: the general answer when duplicates are allowed or layouts differ.
template <class C, class Dup, class Del, class Destroy>
unsigned char equalByDeletion(C* copyFrom, const View& other, Dup dup, Del del, Destroy destroy,
                              unsigned char* err) {
  C* copy = dup(copyFrom);
  if (!copy) {
    *err = kNoMemory;
    return 0;
  }
  bool ok = true;
  // Each entry of the other container uses up one match. With 1, 1, 2 copied and 1, 2, 2 on the
  // other side, the second 2 finds nothing and the answer is unequal.
  for (uint32_t i = 0; ok && i < other.chainCount; ++i)
    for (ddc_node* n = other.chains[i]; ok && n; n = n->next) ok = del(copy, entryOf(n)) != 0;
  ok = ok && countNodes(viewOf(copy)) == 0;
  // A delete without a match has set kNoEntry, but here that merely means unequal. The code is
  // therefore cleared, and only a failed copy leaves an error.
  destroy(copy);
  *err = 0;
  return ok ? 1 : 0;
}

// Both chains must end together, so a chain that is merely the beginning of the other is not
// equal.
bool chainsPairwiseEqual(const View& a, ddc_node* x, ddc_node* y) {
  for (; x && y; x = x->next, y = y->next)
    if (a.compare(entryOf(x), entryOf(y)) != 0) return false;
  return !x && !y;
}

// Duplicates refused: every entry of chain x matches some entry of chain y, and
// the two chains hold as many entries.
bool chainsMatchSets(const View& a, ddc_node* x, ddc_node* y) {
  // With no duplicates in either chain, equal counts and every x found in y mean the same set,
  // whatever the order. The time grows with the product of the two lengths.
  uint32_t nx = 0, ny = 0;
  for (ddc_node* n = x; n; n = n->next) {
    ++nx;
    bool found = false;
    for (ddc_node* m = y; m && !found; m = m->next) found = a.compare(entryOf(m), entryOf(n)) == 0;
    if (!found) return false;
  }
  for (ddc_node* m = y; m; m = m->next) ++ny;
  return nx == ny;
}

}  // namespace

extern "C" unsigned char hash_equal(hash_table* a, hash_table* b) {
  hash_errno = 0;
  if (a->count != b->count) return 0;
  View va = viewOf(a);
  // Comparing bucket by bucket relies on equal entries sharing an index, which needs the same
  // bucket count and hash function. With other bucket counts, or unsorted duplicates, the deletion
  // method decides.
  if (a->bucket_count == b->bucket_count && (va.mode() == kSorted || !va.duplicates())) {
    for (uint32_t i = 0; i < a->bucket_count; ++i) {
      bool same = va.mode() == kSorted ? chainsPairwiseEqual(va, a->buckets[i], b->buckets[i])
                                       : chainsMatchSets(va, a->buckets[i], b->buckets[i]);
      if (!same) return 0;
    }
    return 1;
  }
  // The deletions run with A's comparison and options.
  return equalByDeletion(a, viewOf(b), hash_dup, hash_delete, hash_destroy, &hash_errno);
}

extern "C" void hash_statistics(hash_table* t) {
  for (uint32_t i = 0; i < t->bucket_count; ++i) {
    uint32_t length = 0;
    for (ddc_node* n = t->buckets[i]; n; n = n->next) ++length;
    std::printf("%u: %u\n", i, length);
  }
}

extern "C" void hash_dump(hash_table* t, ddc_print_fn print, void* user) {
  dumpChains(viewOf(t), print, user, true);
}

// ---------------------------------------------------------------------------
// Linear list

extern "C" linsrch_list* linsrch_create(uint32_t entrySize, ddc_compare_fn compare) {
  auto* l = static_cast<linsrch_list*>(std::calloc(1, sizeof(linsrch_list)));
  if (!l) {
    linsrch_errno = kNoMemory;
    return nullptr;
  }
  l->options = linsrch_default_option_flags;
  l->entry_size = entrySize;
  l->compare = compare;
  l->first = nullptr;
  return l;
}

extern "C" unsigned char linsrch_set_option(linsrch_list* l, unsigned char option) {
  // A list keeps no count, so emptiness is read from its first pointer.
  return setOption(viewOf(l), l->first == nullptr, option, false);
}

extern "C" unsigned char linsrch_test_option(linsrch_list* l, unsigned char option) {
  return testOption(viewOf(l), option, false);
}

extern "C" unsigned char linsrch_add(linsrch_list* l, const void* entry) {
  // A null list gives 0 without setting linsrch_errno.
  if (!l) return 0;
  unsigned char e = chainAdd(viewOf(l), &l->first, entry);
  if (e) {
    linsrch_errno = e;
    return 0;
  }
  return 1;
}

extern "C" unsigned char linsrch_delete(linsrch_list* l, const void* key) {
  ddc_node** link = chainFind(viewOf(l), &l->first, key);
  if (!link) {
    linsrch_errno = kNoEntry;
    return 0;
  }
  ddc_node* n = *link;
  *link = n->next;
  std::free(n);
  return 1;
}

extern "C" unsigned char linsrch_reset(linsrch_list* l) {
  if (l) freeChain(&l->first);
  return 1;
}

extern "C" void linsrch_destroy(linsrch_list* l) {
  if (!l) return;
  linsrch_reset(l);
  std::free(l);
}

extern "C" void* linsrch_search(linsrch_list* l, const void* key) {
  return chainSearch(viewOf(l), &l->first, key);
}

extern "C" void* linsrch_iterate(linsrch_list* l, ddc_visit_fn visit, void* user) {
  if (!l) return nullptr;
  return iterateAll(viewOf(l), visit, user);
}

extern "C" void* linsrch_iterate_key(linsrch_list* l, const void* key, ddc_visit_fn visit,
                                     void* user) {
  if (!l) return nullptr;
  return iterateKey(viewOf(l), &l->first, key, visit, user);
}

extern "C" void* linsrch_iterate_range(linsrch_list* l, const void* low, const void* high,
                                       ddc_visit_fn visit, void* user) {
  if (!l) return nullptr;
  View v = viewOf(l);
  bool sorted = v.mode() == kSorted;
  ddc_node* n = l->first;
  while (n) {
    ddc_node* next = n->next;
    // In a sorted list nothing after the first entry above high can qualify. Entries below low are
    // still stepped over one by one.
    if (sorted && high && v.compare(entryOf(n), high) > 0) break;
    if (inRange(v, n, low, high) && visit(entryOf(n), user)) return entryOf(n);
    n = next;
  }
  return nullptr;
}

extern "C" unsigned char linsrch_iterate_delete(linsrch_list* l, const void* key,
                                                ddc_visit_fn selector, void* user) {
  return iterateDelete(viewOf(l), &l->first, key, selector, user);
}

extern "C" void* linsrch_peek_min(linsrch_list* l) {
  ddc_node** link = minLink(viewOf(l));
  if (!link) {
    linsrch_errno = kNoEntry;
    return nullptr;
  }
  return entryOf(*link);
}

extern "C" unsigned char linsrch_delete_min(linsrch_list* l, void* destination) {
  ddc_node** link = minLink(viewOf(l));
  if (!link) {
    linsrch_errno = kNoEntry;
    return 0;
  }
  ddc_node* n = *link;
  if (destination) std::memcpy(destination, entryOf(n), l->entry_size);
  *link = n->next;
  std::free(n);
  return 1;
}

extern "C" unsigned char linsrch_empty(linsrch_list* l) { return l->first ? 0 : 1; }

// Walks the whole list on each call; linsrch_empty answers the simpler question at once.
extern "C" uint32_t linsrch_length(linsrch_list* l) { return l ? countNodes(viewOf(l)) : 0; }

extern "C" linsrch_list* linsrch_dup(linsrch_list* l) {
  linsrch_list* d = linsrch_create(l->entry_size, l->compare);
  if (!d) return nullptr;
  d->options = l->options;
  // The copy keeps the order of the entries, so a queue remains the same queue.
  if (!copyChain(l->first, &d->first, l->entry_size)) {
    linsrch_destroy(d);
    linsrch_errno = kNoMemory;
    return nullptr;
  }
  return d;
}

extern "C" unsigned char linsrch_equal(linsrch_list* a, linsrch_list* b) {
  linsrch_errno = 0;
  View va = viewOf(a);
  // Equal lengths are required first. After that only the sorted comparison depends on position:
  // two queues holding A, B and B, A count as equal.
  if (linsrch_length(a) != linsrch_length(b)) return 0;
  if (va.mode() == kSorted) return chainsPairwiseEqual(va, a->first, b->first) ? 1 : 0;
  if (!va.duplicates()) return chainsMatchSets(va, a->first, b->first) ? 1 : 0;
  // The copy of B is searched with B's functions; A's comparison is the same by contract.
  return equalByDeletion(b, va, linsrch_dup, linsrch_delete, linsrch_destroy, &linsrch_errno);
}

extern "C" void linsrch_dump(linsrch_list* l, ddc_print_fn print, void* user) {
  dumpChains(viewOf(l), print, user, false);
}
