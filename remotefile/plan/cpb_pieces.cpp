// The plan piece list: the INPUT and OUTPUT parameters of the plan being built,
// in the order of its plan statement, found by name or walked in order.
#include <cstdlib>
#include <cstring>
#include <vector>

#include "plan/cpb.h"

namespace {

enum PpResult : uint8_t { kOpen = 1, kEmpty = 2, kLast = 3, kNotFound = 4, kNoStorage = 5,
                          kClosed = 6, kDuplicate = 7, kNoIndex = 8 };

struct PieceList {
  linsrch_list* list = nullptr;
  std::vector<PlanPiece*> index;
  bool indexed = false;
  long position = -1;
  bool open = false;
};
PieceList& pieces() {
  static PieceList state;
  return state;
}

int compareNames(const void* stored, const void* key) {
  return std::strcmp(static_cast<const PlanPiece*>(stored)->name,
                     static_cast<const PlanPiece*>(key)->name);
}

char* dup(const char* text) {
  if (!text) return nullptr;
  size_t n = std::strlen(text);
  auto* copy = static_cast<char*>(std::malloc(n + 1));
  if (copy) std::memcpy(copy, text, n + 1);
  return copy;
}

void freeTexts(PlanPiece* p) {
  std::free(p->name);
  if (p->lenSource == 2) std::free(p->lenId);
  if (p->ccsidSource == 2) std::free(p->ccsidId);
}

void dropIndex(PieceList& s) {
  s.index.clear();
  s.indexed = false;
  s.position = -1;
}

}  // namespace

extern "C" {

uint8_t CpbOpenPp(void) {
  auto& s = pieces();
  if (s.open) return kOpen;
  s.list = linsrch_create(sizeof(PlanPiece), compareNames);
  if (!s.list || !linsrch_set_option(s.list, 2)) {
    if (s.list) linsrch_destroy(s.list);
    s.list = nullptr;
    return kNoStorage;
  }
  dropIndex(s);
  s.open = true;
  return 0;
}

uint8_t CpbPutPp(const PlanPiece* piece) {
  auto& s = pieces();
  if (!s.open) return kClosed;
  if (!piece->name) return kNotFound;
  PlanPiece copy = *piece;
  copy.name = dup(piece->name);
  copy.lenId = piece->lenSource == 2 ? dup(piece->lenId) : nullptr;
  copy.ccsidId = piece->ccsidSource == 2 ? dup(piece->ccsidId) : nullptr;
  if (!copy.name || (piece->lenSource == 2 && piece->lenId && !copy.lenId) ||
      (piece->ccsidSource == 2 && piece->ccsidId && !copy.ccsidId)) {
    freeTexts(&copy);
    return kNoStorage;
  }
  if (linsrch_search(s.list, &copy)) {
    freeTexts(&copy);
    return kDuplicate;
  }
  if (!linsrch_add(s.list, &copy)) {
    freeTexts(&copy);
    return kNoStorage;
  }
  dropIndex(s);
  return 0;
}

uint8_t CpbGetFirstPp(PlanPiece** piece) {
  auto& s = pieces();
  if (!s.open) return kClosed;
  if (linsrch_empty(s.list)) return kEmpty;
  dropIndex(s);
  try {
    linsrch_iterate(
        s.list,
        [](void* e, void* user) {
          static_cast<std::vector<PlanPiece*>*>(user)->push_back(static_cast<PlanPiece*>(e));
          return 0;
        },
        &s.index);
  } catch (...) {
    dropIndex(s);
    return kNoStorage;
  }
  s.indexed = true;
  s.position = 0;
  *piece = s.index[0];
  return 0;
}

uint8_t CpbGetNextPp(PlanPiece** piece) {
  auto& s = pieces();
  if (!s.open) return kClosed;
  if (linsrch_empty(s.list)) return kEmpty;
  if (!s.indexed || s.position < 0) return kNoIndex;
  if (static_cast<size_t>(s.position) + 1 < s.index.size()) {
    *piece = s.index[++s.position];
    return 0;
  }
  *piece = s.index[s.position];
  return kLast;
}

uint8_t CpbGetNamedPp(const char* name, PlanPiece** piece) {
  auto& s = pieces();
  if (!s.open) return kClosed;
  if (linsrch_empty(s.list)) return kEmpty;
  PlanPiece key{};
  key.name = const_cast<char*>(name);
  auto* found = static_cast<PlanPiece*>(linsrch_search(s.list, &key));
  if (!found) return kNotFound;
  *piece = found;
  return 0;
}

uint8_t CpbUpdatePp(const PlanPiece* piece) {
  auto& s = pieces();
  if (!s.open) return kClosed;
  if (linsrch_empty(s.list)) return kEmpty;
  PlanPiece* stored = nullptr;
  if (!piece->name || CpbGetNamedPp(piece->name, &stored)) return kNotFound;
  if (stored == piece) return 0;
  // The groups the check and the AIDS fill in; direction, name and parameter
  // number stay. Texts stay owned by the stored record.
  stored->startBit = piece->startBit;
  // A length or CCSID named by an identifier that turned out to be a number
  // gives up its text; a record never takes a text it does not own.
  auto source = [](uint8_t from, uint8_t* to, char** text) {
    if (from == 2 && *to != 2) return;
    if (*to == 2 && from != 2) {
      std::free(*text);
      *text = nullptr;
    }
    *to = from;
  };
  source(piece->lenSource, &stored->lenSource, &stored->lenId);
  source(piece->ccsidSource, &stored->ccsidSource, &stored->ccsidId);
  stored->lenNumber = piece->lenNumber;
  stored->lenVarOffset = piece->lenVarOffset;
  stored->lenVarFlags = piece->lenVarFlags;
  stored->lenVarParam = piece->lenVarParam;
  stored->lenAttr = piece->lenAttr;
  stored->ccsidNumber = piece->ccsidNumber;
  stored->ccsidVarOffset = piece->ccsidVarOffset;
  stored->ccsidVarFlags = piece->ccsidVarFlags;
  stored->ccsidVarParam = piece->ccsidVarParam;
  stored->ccsidAttr = piece->ccsidAttr;
  stored->entry = piece->entry;
  return 0;
}

uint8_t CpbCountPp(uint32_t counts[2]) {
  auto& s = pieces();
  if (!s.open) return kClosed;
  counts[0] = counts[1] = 0;
  linsrch_iterate(
      s.list,
      [](void* e, void* user) {
        auto* c = static_cast<uint32_t*>(user);
        ++c[static_cast<PlanPiece*>(e)->direction ? 1 : 0];
        return 0;
      },
      counts);
  return 0;
}

uint8_t CpbClosePp(void) {
  auto& s = pieces();
  if (!s.open) return kClosed;
  dropIndex(s);
  linsrch_iterate(
      s.list,
      [](void* e, void*) {
        freeTexts(static_cast<PlanPiece*>(e));
        return 0;
      },
      nullptr);
  linsrch_destroy(s.list);
  s.list = nullptr;
  s.open = false;
  return 0;
}

}  // extern "C"
