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

// The hash of a name in every index, so one hash serves a look-up in several.
inline uint64_t nameHash(std::string_view name) { return std::hash<std::string_view>{}(name); }

// `NameOf::of(object)` answers an object's name, which must not change while
// the object is in the index.
template <class T, class NameOf, class Allocator = std::allocator<char>>
class FirstByName {
 public:
  // Adds `object` under its name unless the name is there already (the first
  // object of a name is kept).
  void add(T* object) { add(object, nameHash(NameOf::of(object))); }
  void add(T* object, uint64_t hash) {
    if ((count_ + 1) * 4 > slots_.size() * 3) grow();
    const std::string& name = NameOf::of(object);
    size_t i = slotOf(hash, name);
    if (slots_[i].object) return;
    slots_[i] = Slot{hash, object};
    ++count_;
  }

  T* find(std::string_view name) const { return find(name, nameHash(name)); }
  // The same with the name's `nameHash`, for a caller that asks several indexes.
  T* find(std::string_view name, uint64_t hash) const {
    if (slots_.empty()) return nullptr;
    return slots_[slotOf(hash, name)].object;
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
  uint64_t hash = 0;  // of the name the object is filed under
};

// Every object under its current name, the objects of one name in a chain
// ordered by `Traits::order` (a look-up answers the first). Objects carry their
// links (`Traits::links`), so moving an object to another name neither searches
// nor allocates. A slot holds the name's hash and its chain's first object,
// which answers the name (`Traits::of`, which must not change while the object
// is filed). A slot whose chain empties is cleared at once, the slots after it
// moving back into the gap: a run renames most of its objects, and marks left
// behind would lengthen every later search for an absent name.
template <class T, class Traits, class Allocator = std::allocator<char>>
class ChainsByName {
 public:
  // Room for `n` names without growing.
  void reserve(size_t n) {
    size_t want = 64;
    while (want * 3 < n * 4) want *= 2;
    if (want > slots_.size()) rehash(want);
  }

  void add(T* object) { add(object, nameHash(Traits::of(object))); }
  // The same with the name's `nameHash`.
  void add(T* object, uint64_t hash) {
    if ((count_ + 1) * 4 > slots_.size() * 3) rehash(slots_.empty() ? 64 : slots_.size() * 2);
    const std::string& name = Traits::of(object);
    const size_t i = slotOf(hash, name);
    if (!slots_[i].head) {
      slots_[i].hash = hash;
      ++count_;
    }
    link(slots_[i].head, object);
    Traits::links(object).hash = hash;
  }

  // Takes `object` out of the chain of the name it was filed under.
  void remove(T* object) {
    const size_t i = slotOf(Traits::links(object).hash, Traits::of(object));
    unlink(slots_[i].head, object);
    if (!slots_[i].head) {
      erase(i);
      --count_;
    }
  }

  T* first(std::string_view name) const { return first(name, nameHash(name)); }
  T* first(std::string_view name, uint64_t hash) const {
    if (slots_.empty()) return nullptr;
    return slots_[slotOf(hash, name)].head;
  }
  static T* next(T* object) { return Traits::links(object).next; }
  // The hash of the name under which `object` is filed.
  static uint64_t filedHash(T* object) { return Traits::links(object).hash; }

  void clear() {
    Slots().swap(slots_);
    count_ = 0;
  }

 private:
  struct Slot {
    uint64_t hash = 0;
    T* head = nullptr;  // null: empty
  };

  // The slot of `name`, else the empty slot that ends its probe run.
  size_t slotOf(uint64_t hash, std::string_view name) const {
    const size_t mask = slots_.size() - 1;
    for (size_t i = hash & mask;; i = (i + 1) & mask) {
      const Slot& s = slots_[i];
      if (!s.head || (s.hash == hash && Traits::of(s.head) == name)) return i;
    }
  }

  // Empties slot `gap`; a later slot of the same run whose home lies outside
  // (gap, its place] moves into the gap, which then moves to it.
  void erase(size_t gap) {
    const size_t mask = slots_.size() - 1;
    for (size_t i = (gap + 1) & mask; slots_[i].head; i = (i + 1) & mask) {
      const size_t home = slots_[i].hash & mask;
      const bool staysPut = gap <= i ? (gap < home && home <= i) : (gap < home || home <= i);
      if (staysPut) continue;
      slots_[gap] = slots_[i];
      gap = i;
    }
    slots_[gap] = Slot{};
  }

  // A table of `size` slots with the same names.
  void rehash(size_t size) {
    Slots old(size);
    old.swap(slots_);
    const size_t mask = slots_.size() - 1;
    for (const Slot& s : old) {
      if (!s.head) continue;
      size_t i = s.hash & mask;
      while (slots_[i].head) i = (i + 1) & mask;
      slots_[i] = s;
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
  size_t count_ = 0;  // names with objects
};
