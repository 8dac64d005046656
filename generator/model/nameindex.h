// The first object of each name, for look-ups over many objects (a run's
// global items number in the tens of thousands). Slots hold the name's hash and
// the object, in one open-addressed table: a look-up reads a short run of slots
// and asks an object for its name only where the hash agrees, where a
// node-based map would chase a node per probe.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// `NameOf::of(object)` answers an object's name, which must not change while
// the object is in the index.
template <class T, class NameOf>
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

  size_t size() const { return count_; }
  void clear() {
    std::vector<Slot>().swap(slots_);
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
    std::vector<Slot> old(slots_.empty() ? 64 : slots_.size() * 2);
    old.swap(slots_);
    const size_t mask = slots_.size() - 1;
    for (const Slot& s : old) {
      if (!s.object) continue;
      size_t i = s.hash & mask;
      while (slots_[i].object) i = (i + 1) & mask;
      slots_[i] = s;
    }
  }

  std::vector<Slot> slots_;  // a power of two long, or empty
  size_t count_ = 0;
};
