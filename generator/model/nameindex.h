// The first object of each name, for look-ups over many objects (a run's
// global items number in the tens of thousands). Slots hold the name's hash and
// the object, in one open-addressed table: a look-up reads a short run of slots
// and asks an object for its name only where the hash agrees, where a
// node-based map would chase a node per probe.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// `NameOf::of(object)` answers an object's name, which must not change while
// the object is in the index.
template <class T, class NameOf, class Allocator = std::allocator<char>>
class FirstByName {
 public:
  // Adds `object` under its name unless the name is there already (the first
  // object of a name is kept).
  void add(T* object) {
    if ((count_ + 1) * 4 > slots_.size() * 3) grow();
    const std::string& name = NameOf::of(object);
    const uint64_t hash = hashOf(name);
    size_t i = slotOf(hash, name);
    if (slots_[i].object) return;
    slots_[i] = Slot{hash, object};
    ++count_;
  }

  T* find(std::string_view name) const {
    if (slots_.empty()) return nullptr;
    return slots_[slotOf(hashOf(name), name)].object;
  }

  // Room for `n` names without growing.
  void reserve(size_t n) {
    while ((n + 1) * 4 > slots_.size() * 3) grow();
  }

  size_t size() const { return count_; }
  void clear() {
    Slots().swap(slots_);
    count_ = 0;
  }

 private:
  struct Slot {
    uint64_t hash = 0;
    T* object = nullptr;  // null: an empty slot
  };

  static uint64_t hashOf(std::string_view name) { return std::hash<std::string_view>{}(name); }

  // The slot that holds `name`, else the empty slot where it would go.
  size_t slotOf(uint64_t hash, std::string_view name) const {
    const size_t mask = slots_.size() - 1;
    for (size_t i = hash & mask;; i = (i + 1) & mask) {
      const Slot& s = slots_[i];
      if (!s.object || (s.hash == hash && NameOf::of(s.object) == name)) return i;
    }
  }

  // Doubles the table (kept at most three quarters full); slots move by their
  // stored hash, without asking for a name.
  void grow() {
    Slots old(slots_.empty() ? 64 : slots_.size() * 2);
    old.swap(slots_);
    const size_t mask = slots_.size() - 1;
    for (const Slot& s : old) {
      if (!s.object) continue;
      size_t i = s.hash & mask;
      while (slots_[i].object) i = (i + 1) & mask;
      slots_[i] = s;
    }
  }

  using Slots = std::vector<Slot, typename std::allocator_traits<Allocator>::template rebind_alloc<Slot>>;
  Slots slots_;  // a power of two long, or empty
  size_t count_ = 0;
};

// The links by which an object stands in a chain of `ChainsByName`.
template <class T>
struct ChainLinks {
  T* prev = nullptr;  // the head's prev is the chain's last object
  T* next = nullptr;
};

// Every object under its current name, the objects of one name in a chain
// ordered by `Traits::order` (a look-up answers the first). Objects carry their
// links (`Traits::links`), so moving an object to another name neither searches
// nor allocates. A slot holds the name's hash and its chain's first object,
// which answers the name (`Traits::of`, which must not change while the object
// is filed); a slot whose chain empties is marked gone and taken again by a
// later name.
template <class T, class Traits, class Allocator = std::allocator<char>>
class ChainsByName {
 public:
  // Room for `n` names without growing.
  void reserve(size_t n) {
    size_t want = 64;
    while (want * 3 < n * 4) want *= 2;
    if (want > slots_.size()) rehash(want);
  }

  void add(T* object) {
    if ((used_ + 1) * 4 > slots_.size() * 3)  // full of gone slots: same size; else twice
      rehash(slots_.empty() ? 64 : (count_ + 1) * 2 <= slots_.size() ? slots_.size() : slots_.size() * 2);
    const std::string& name = Traits::of(object);
    const uint64_t hash = hashOf(name);
    size_t i = slotOf(hash, name);
    if (!slots_[i].head) {
      // A new name: it takes the first gone slot on its way, if any.
      const size_t reuse = firstGoneBefore(hash, i);
      if (reuse != i) i = reuse;
      else ++used_;
      slots_[i] = Slot{hash, nullptr, false};
      ++count_;
    }
    link(slots_[i].head, object);
  }

  // Takes `object` out of the chain of the name it was filed under.
  void remove(T* object) {
    const std::string& name = Traits::of(object);
    Slot& slot = slots_[slotOf(hashOf(name), name)];
    unlink(slot.head, object);
    if (!slot.head) {
      slot.gone = true;
      --count_;
    }
  }

  T* first(std::string_view name) const {
    if (slots_.empty()) return nullptr;
    return slots_[slotOf(hashOf(name), name)].head;
  }
  static T* next(T* object) { return Traits::links(object).next; }

  void clear() {
    Slots().swap(slots_);
    count_ = used_ = 0;
  }

 private:
  struct Slot {
    uint64_t hash = 0;
    T* head = nullptr;  // null: empty, or gone
    bool gone = false;
  };

  static uint64_t hashOf(std::string_view name) { return std::hash<std::string_view>{}(name); }

  // The slot of `name`, else the empty slot that ends its probe run.
  size_t slotOf(uint64_t hash, std::string_view name) const {
    const size_t mask = slots_.size() - 1;
    for (size_t i = hash & mask;; i = (i + 1) & mask) {
      const Slot& s = slots_[i];
      if (!s.head && !s.gone) return i;
      if (s.head && s.hash == hash && Traits::of(s.head) == name) return i;
    }
  }

  size_t firstGoneBefore(uint64_t hash, size_t end) const {
    const size_t mask = slots_.size() - 1;
    for (size_t i = hash & mask; i != end; i = (i + 1) & mask)
      if (slots_[i].gone) return i;
    return end;
  }

  // A table of `size` slots with the names that have objects; gone slots are dropped.
  void rehash(size_t size) {
    Slots old(size);
    old.swap(slots_);
    const size_t mask = slots_.size() - 1;
    used_ = 0;
    for (const Slot& s : old) {
      if (!s.head) continue;
      size_t i = s.hash & mask;
      while (slots_[i].head) i = (i + 1) & mask;
      slots_[i] = s;
      ++used_;
    }
  }

  // Objects mostly come in ascending order, so the place is sought from the end.
  static void link(T*& head, T* object) {
    ChainLinks<T>& o = Traits::links(object);
    if (!head) {
      head = object;
      o.prev = object;
      o.next = nullptr;
      return;
    }
    T* tail = Traits::links(head).prev;
    T* at = tail;
    while (at && Traits::order(at) > Traits::order(object)) at = at == head ? nullptr : Traits::links(at).prev;
    if (!at) {  // a new head
      o.next = head;
      o.prev = tail;
      Traits::links(head).prev = object;
      head = object;
      return;
    }
    ChainLinks<T>& a = Traits::links(at);
    o.prev = at;
    o.next = a.next;
    if (a.next)
      Traits::links(a.next).prev = object;
    else
      Traits::links(head).prev = object;  // the new last
    a.next = object;
  }

  static void unlink(T*& head, T* object) {
    ChainLinks<T>& o = Traits::links(object);
    if (object == head) {
      head = o.next;
      if (head) Traits::links(head).prev = o.prev;
    } else {
      Traits::links(o.prev).next = o.next;
      if (o.next)
        Traits::links(o.next).prev = o.prev;
      else
        Traits::links(head).prev = o.prev;
    }
    o.prev = o.next = nullptr;
  }

  using Slots = std::vector<Slot, typename std::allocator_traits<Allocator>::template rebind_alloc<Slot>>;
  Slots slots_;  // a power of two long, or empty
  size_t count_ = 0;          // names with objects
  size_t used_ = 0;           // slots not empty: names with objects and gone ones
};
