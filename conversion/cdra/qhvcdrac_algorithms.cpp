// The conversion methods CALG1 to CALG8. Each converts by table look-up: single
// bytes through a 256-byte table, two-byte codes through the row of their first
// byte. Host mixed data brackets double-byte runs with SO (0x0E) and SI (0x0F).
// No method reads past Length1 input bytes or writes past Length2 output bytes.
#include <cstdlib>
#include <cstring>

#include "cdra_feedback.h"
#include "qhvcdrac.h"
#include "sysfile.h"

namespace {

using namespace cdra;

constexpr uint8_t SO = 0x0E;
constexpr uint8_t SI = 0x0F;

// The methods by kind, the index into kMethods: CALGn is kind n - 1.
enum MethodKind : uint8_t { kCalg1, kCalg2, kCalg3, kCalg4, kCalg5, kCalg6, kCalg7, kCalg8 };

// The state behind one INT, RUN, CLS cycle. initMethod fills it, runMethod only reads it under its
// lock, and closeMethod frees it. The tables are borrowed: the state keeps plain pointers, so they
// must outlive it.
struct AlgorithmState {
  uint8_t kind;  // a MethodKind
  int32_t ccsid1;
  int32_t ccsid2;
  uint8_t stringType1;
  uint8_t stringType2;
  uint32_t lock;
  // The same pointers as single, dbl and mixed below, in the order of kMethods, so that the locks
  // can be taken in a loop whatever the table types are.
  void* tables[2];
  const SingleByteTable* single;  // CALG1, CALG3 (first table), CALG5
  const DoubleByteTable* dbl;     // CALG2, CALG3 (second table), CALG6, CALG7, CALG8
  const MixedByteTable* mixed;    // CALG4
  // Items 0 and 1 of pad and substitution for both CCSIDs (unused ones stay 0).
  CdraControlItem pad1[2], sub1[2], pad2[2], sub2[2];
  // The value of each kept item as bytes, high-order first, made once by toBytes so that a run can
  // compare and copy them directly.
  uint8_t padBytes1[2][4], subBytes1[2][4], padBytes2[2][4], subBytes2[2][4];
};

// Tables each method takes (type bytes, in order) and the control items it keeps.
struct MethodInfo {
  uint8_t tableCount;
  // With one table the second entry is a filler 0, which equals CDRA_TABLE_TYPE_1. Loops must
  // therefore stop at tableCount and not look for an end mark.
  uint8_t tableTypes[2];
  // A minimum: initMethod accepts more items than this but not fewer. It must exceed every index
  // listed in items1, because that index is read from the caller's arrays.
  uint8_t count1;  // items of ccsid1 required
  uint8_t count2;
  uint8_t items1[2];  // which items of ccsid1 are kept (item index, 0xFF = none)
  uint8_t items2[2];
};

constexpr uint8_t kNone = 0xFF;

// The row order must follow MethodKind, as the kind is the index. CALG7 asks for two items of
// ccsid1 yet keeps just item 1, and CALG8 asks for two of ccsid2 yet keeps just item 0.
const MethodInfo kMethods[8] = {
    {1, {CDRA_TABLE_TYPE_1, 0}, 1, 1, {0, kNone}, {0, kNone}},                   // CALG1
    {1, {CDRA_TABLE_TYPE_2, 0}, 1, 1, {0, kNone}, {0, kNone}},                   // CALG2
    {2, {CDRA_TABLE_TYPE_1, CDRA_TABLE_TYPE_2}, 2, 2, {0, 1}, {0, 1}},           // CALG3
    {1, {CDRA_TABLE_TYPE_2A, 0}, 2, 2, {0, 1}, {0, 1}},                          // CALG4
    {1, {CDRA_TABLE_TYPE_1U, 0}, 1, 1, {0, kNone}, {0, kNone}},                  // CALG5
    {1, {CDRA_TABLE_TYPE_2, 0}, 1, 1, {0, kNone}, {0, kNone}},                   // CALG6
    {1, {CDRA_TABLE_TYPE_2, 0}, 2, 1, {1, kNone}, {0, kNone}},                   // CALG7
    {1, {CDRA_TABLE_TYPE_2, 0}, 1, 2, {0, kNone}, {0, kNone}},                   // CALG8
};

// Writes the low-order `length` bytes of the value, highest first: value 0x1234 with length 2
// shifts by 8, then by 0, and gives 12 34. initMethod admits lengths 1 to 4 only, which keeps the
// shift below the 32 bits of the value.
void toBytes(const CdraControlItem& item, uint8_t out[4]) {
  for (uint32_t i = 0; i < item.length && i < 4; ++i)
    out[i] = static_cast<uint8_t>(item.value >> (8 * (item.length - 1 - i)));
}

// Builds the state under the locks of the tables and stores it in the slot as the last step. On
// failure the slot, if there is one, holds null, so the caller has nothing to close. Once the
// state's lock exists, each exit must go through finish.
uint16_t initMethod(uint8_t kind, void** slot, void* const* tables, uint16_t tableCount,
                    int32_t ccsid1, int32_t stringType1, int32_t ccsid2, int32_t stringType2,
                    uint16_t count1, const CdraControlItem* pads1, const CdraControlItem* subs1,
                    uint16_t count2, const CdraControlItem* pads2, const CdraControlItem* subs2,
                    FeedBack* fb) {
  std::memset(fb, 0, sizeof *fb);
  if (slot == nullptr) {
    setFb(fb, kCannotSetUp);
    return 1;
  }
  *slot = nullptr;
  // Type 2, padded, is accepted for the output only. The test comes before the allocation, so
  // there is nothing to undo here.
  if ((stringType1 != 0 && stringType1 != 1) || stringType2 < 0 || stringType2 > 2) {
    setFb(fb, kStringTypeNotAllowed);
    return 1;
  }
  // The zero fill matters: an item that is not kept has length 0 and so can't match a written code
  // in looksSubstituted, and its pad flag is not 1.
  auto* st = static_cast<AlgorithmState*>(std::calloc(1, sizeof(AlgorithmState)));
  if (st == nullptr) {
    setFb(fb, kCannotSetUp);
    return 1;
  }
  if (SysLockCreate(&st->lock) != 0) {
    std::free(st);
    setFb(fb, kLockCreateFailed);
    return 1;
  }
  const MethodInfo& m = kMethods[kind];
  int locked = 0;
  // The one way out after the locks are set up. It releases the first `locked` tables; a failed
  // release turns a good result into kLockFailed but doesn't hide an earlier error. On any error
  // it destroys the state's lock and frees the state.
  auto finish = [&](FbCode code) -> uint16_t {
    for (int i = 0; i < locked; ++i)
      if (SysLockRelease(*cdraTableLock(tables[i])) != 0 && code.status == kStatusOk)
        code = kLockFailed;
    if (code.status == kStatusOk && SysLockRelease(st->lock) != 0) code = kLockFailed;
    if (code.status != kStatusOk) {
      SysLockDestroy(st->lock);
      std::free(st);
      setFb(fb, code);
      return 1;
    }
    *slot = st;
    return 0;
  };
  // Checked before any locking, because the lock word is read from inside the table object.
  if (tables == nullptr || tableCount != m.tableCount) return finish(kCannotSetUp);
  for (int i = 0; i < m.tableCount; ++i)
    if (tables[i] == nullptr) return finish(kCannotSetUp);
  for (int i = 0; i < m.tableCount; ++i) {
    if (SysLockRequest(*cdraTableLock(tables[i])) != 0) return finish(kLockFailed);
    // Counted only after the request succeeded, so finish releases exactly the tables that were
    // locked.
    ++locked;
  }
  // Byte 0 of the header tells the table's real layout. It must match before the casts below, or
  // the rows would be read through the wrong structure. For CALG3 this also fixes the order: type
  // 1 first, then type 2.
  for (int i = 0; i < m.tableCount; ++i)
    if (static_cast<const uint8_t*>(tables[i])[0] != m.tableTypes[i]) return finish(kWrongTableType);
  st->kind = kind;
  st->ccsid1 = ccsid1;
  st->ccsid2 = ccsid2;
  st->stringType1 = static_cast<uint8_t>(stringType1);
  st->stringType2 = static_cast<uint8_t>(stringType2);
  for (int i = 0; i < m.tableCount; ++i) {
    st->tables[i] = tables[i];
    switch (m.tableTypes[i]) {
      case CDRA_TABLE_TYPE_1:
      case CDRA_TABLE_TYPE_1U: st->single = static_cast<const SingleByteTable*>(tables[i]); break;
      case CDRA_TABLE_TYPE_2: st->dbl = static_cast<const DoubleByteTable*>(tables[i]); break;
      default: st->mixed = static_cast<const MixedByteTable*>(tables[i]); break;
    }
  }
  // The counts must be known to suffice before the item arrays are indexed below: CALG7, for
  // example, reads pads1[1].
  if (count1 < m.count1 || count2 < m.count2 || pads1 == nullptr || subs1 == nullptr ||
      pads2 == nullptr || subs2 == nullptr)
    return finish(kCannotSetUp);
  // The items are copied, so the caller's arrays need not live longer than this call.
  for (int k = 0; k < 2; ++k) {
    // Slot k holds item items1[k]: the single-byte part in slot 0, the double-byte
    // part in slot 1 (CALG7 keeps ccsid1's double-byte item in slot 0).
    if (m.items1[k] != kNone) {
      st->pad1[k] = pads1[m.items1[k]];
      st->sub1[k] = subs1[m.items1[k]];
    }
    if (m.items2[k] != kNone) {
      st->pad2[k] = pads2[m.items2[k]];
      st->sub2[k] = subs2[m.items2[k]];
    }
  }
  // Four groups in step with `bytes` below: pad and substitution of ccsid1, then pad and
  // substitution of ccsid2. That is why g < 2 selects items1.
  const CdraControlItem* all[4][2] = {
      {&st->pad1[0], &st->pad1[1]}, {&st->sub1[0], &st->sub1[1]},
      {&st->pad2[0], &st->pad2[1]}, {&st->sub2[0], &st->sub2[1]}};
  uint8_t(*bytes[4])[4] = {st->padBytes1, st->subBytes1, st->padBytes2, st->subBytes2};
  for (int g = 0; g < 4; ++g) {
    for (int k = 0; k < 2; ++k) {
      const uint8_t* used = g < 2 ? m.items1 : m.items2;
      // An unused slot has length 0 and would fail the length test on the next line.
      if (used[k] == kNone) continue;
      if (all[g][k]->length < 1 || all[g][k]->length > 4) return finish(kCannotSetUp);
      toBytes(*all[g][k], bytes[g][k]);
    }
  }
  return finish(kOk);
}

// Frees the state but leaves the tables alone; they belong to whoever loaded them.
uint16_t closeMethod(uint8_t kind, void** slot, FeedBack* fb) {
  std::memset(fb, 0, sizeof *fb);
  if (slot == nullptr || *slot == nullptr) {
    setFb(fb, kBadState);
    return 1;
  }
  auto* st = static_cast<AlgorithmState*>(*slot);
  if (SysLockRequest(st->lock) != 0) {
    setFb(fb, kLockFailed);
    return 1;
  }
  // Closing through another method's entry is refused, and the caller's handle stays valid for the
  // right one.
  if (st->kind != kind) {
    SysLockRelease(st->lock);
    setFb(fb, kBadState);
    return 1;
  }
  *slot = nullptr;
  uint16_t rc = 0;
  // From here on the state goes away even if the lock can't be destroyed: the slot is already
  // null, so a caller who gets 1 has nothing to close again.
  if (SysLockDestroy(st->lock) != 0) {
    setFb(fb, kLockFailed);
    rc = 1;
  }
  std::free(st);
  return rc;
}

// ---- One conversion ------------------------------------------------------------

struct Run {
  // The order of the fields counts, since runMethod fills them by position up to errorByte.
  const AlgorithmState* st;
  const uint8_t* in;
  uint32_t inLen;
  uint8_t* out;
  // Bytes the conversion may fill. It can be less than Length2, because runMethod takes off an odd
  // byte and the space for the ending zeros.
  uint32_t room;
  // Stays at or below room, on which the unsigned subtraction in fits depends.
  uint32_t produced = 0;
  FeedBack* fb;
  int32_t* errorByte;
  bool warned = false;
  // Set by error. The conversion loops end on it, while the output made so far is still finished
  // by runMethod.
  bool stopped = false;

  // The first substitution is reported; an error later replaces it.
  void substituted(FbCode code, uint32_t position) {
    // The position arrives counted from 0 and is reported from 1, unlike in error, which reports
    // the number it is given.
    if (warned || stopped) return;
    warned = true;
    setFb(fb, code);
    if (errorByte) *errorByte = static_cast<int32_t>(position + 1);
  }
  void error(FbCode code, uint32_t position1) {
    stopped = true;
    setFb(fb, code);
    if (errorByte) *errorByte = static_cast<int32_t>(position1);
  }
  bool fits(uint32_t n) const { return room - produced >= n; }
  // Does no check of its own; the caller must have asked fits for everything it is about to write.
  void put(uint8_t b) { out[produced++] = b; }
};

// Substitution without an indicator table: the written bytes equal the target's
// substitution character and the input was not the source's own.
bool looksSubstituted(const uint8_t* written, uint32_t n, const CdraControlItem& targetSub,
                      const uint8_t* targetBytes, const uint8_t* input, uint32_t inN,
                      const CdraControlItem& sourceSub, const uint8_t* sourceBytes) {
  // With target substitute 0x3F and source substitute 0x1A, an input 0x41 that becomes 0x3F counts
  // as substituted, while an input 0x1A that becomes 0x3F doesn't: it was a substitute already.
  // The length test comes first and keeps both comparisons inside the 4-byte arrays.
  if (targetSub.length != n || std::memcmp(written, targetBytes, n) != 0) return false;
  if (sourceSub.length == inN && std::memcmp(input, sourceBytes, inN) == 0) return false;
  return true;
}

// Converts the input from `from` up to but not including `to`, as far as the room goes. An empty
// range is fine and does nothing, which hostMixed relies on when a shift-out comes first.
void singleBytes(Run& r, const uint8_t* table, const uint8_t* ind, uint32_t from, uint32_t to,
                 FbCode full, uint8_t subSlot1, uint8_t subSlot2) {
  const AlgorithmState* st = r.st;
  uint32_t want = to - from;
  // With 10 bytes wanted, room 8 and 3 produced, n is 5, and the error below names the sixth byte
  // of the range, the first one not converted.
  uint32_t n = want < r.room - r.produced ? want : r.room - r.produced;
  const uint8_t* src = r.in + from;
  uint8_t* dst = r.out + r.produced;
  // One look-up per byte; the substitution check is a second pass that stops at
  // the first substitute.
  for (uint32_t i = 0; i < n; ++i) dst[i] = table[src[i]];
  // Only the first substitution of a run is reported, so later stretches skip this pass.
  if (!r.warned) {
    for (uint32_t i = 0; i < n; ++i) {
      uint8_t b = src[i];
      bool substituted =
          ind != nullptr ? ind[b] != 0
                         : looksSubstituted(&dst[i], 1, st->sub2[subSlot2], st->subBytes2[subSlot2],
                                            &b, 1, st->sub1[subSlot1], st->subBytes1[subSlot1]);
      if (substituted) {
        r.substituted(ind != nullptr ? kSubstitutedByIndicator : kSubstitutedByValue, from + i);
        break;
      }
    }
  }
  r.produced += n;
  // Comes after the substitution pass, so the lack of room replaces a substitution reported for
  // the same stretch.
  if (n < want) r.error(full, from + n + 1);
}

// Two-byte codes of `from`..`to` (an even count) through the rows of a type-2
// table. `written` bytes of each value go out (2, or 1 for the second byte only);
// each code needs `need` bytes of room.
void doubleBytes(Run& r, const DoubleByteTable* t, uint32_t from, uint32_t to, uint32_t written,
                 uint32_t need, FbCode full, bool fullAtSecond, uint8_t subSlot1,
                 uint8_t subSlot2) {
  const AlgorithmState* st = r.st;
  // A lone last byte would be passed over without an error, so callers must make sure of the even
  // count.
  for (uint32_t i = from; i + 1 < to; i += 2) {
    uint8_t f = r.in[i], s = r.in[i + 1];
    const DoubleByteRow& row = t->rows[f];
    // `need` can be more than is written. CALG6 writes one byte per code but asks for 2, so room 4
    // takes three codes and stops at the fourth with one byte left.
    if (!r.fits(need)) {
      // For a code at offset 4 the reported byte is 6 when the caller asked for the second byte
      // and the table has indicators, otherwise 5.
      r.error(full, (fullAtSecond && t->indicatorFlag) ? i + 2 : i + 1);
      return;
    }
    if (row.row == nullptr) {
      // The first byte begins no code of the table.
      r.error(kNoCodeRow, i + 1);
      return;
    }
    // A row has 512 bytes, so the highest index, 2 * 255 + 1, is its last byte. The high-order
    // byte of the value is first.
    const uint8_t* v = row.row + 2 * s;
    if (written == 2) {
      r.put(v[0]);
      r.put(v[1]);
    } else {
      r.put(v[1]);
    }
    if (r.warned) continue;
    // The flag decides the kind of check for the whole table. When it is set, a row without
    // indicators reports nothing and the values are not compared.
    if (t->indicatorFlag) {
      if (row.indicators != nullptr && row.indicators[s] != 0) r.substituted(kSubstitutedByIndicator, i);
    } else if (looksSubstituted(written == 2 ? v : v + 1, written, st->sub2[subSlot2],
                                st->subBytes2[subSlot2], r.in + i, 2, st->sub1[subSlot1],
                                st->subBytes1[subSlot1])) {
      r.substituted(kSubstitutedByValue, i);
    }
  }
}

// Host mixed input (CALG3, CALG7): single-byte stretches and SO..SI runs.
template <class SingleFn>
void hostMixed(Run& r, SingleFn convertSingles, uint32_t dbWritten, uint8_t dbSub1,
               uint8_t dbSub2) {
  uint32_t pos = 0;
  while (pos < r.inLen && !r.stopped) {
    const uint8_t* start = r.in + pos;
    uint32_t rest = r.inLen - pos;
    // Finds the next SO first, then looks for an SI only in front of it. Such an SI has no opening
    // SO, as the runs already handled end before `pos`.
    auto* so = static_cast<const uint8_t*>(std::memchr(start, SO, rest));
    uint32_t end = so ? static_cast<uint32_t>(so - r.in) : r.inLen;
    auto* si = static_cast<const uint8_t*>(std::memchr(start, SI, end - pos));
    if (si != nullptr) {
      // Convert what precedes the stray SI, then report it.
      uint32_t at = static_cast<uint32_t>(si - r.in);
      convertSingles(pos, at);
      // An error among the preceding bytes, such as no room, comes earlier in the input and is
      // kept.
      if (!r.stopped) r.error(kShiftInNotOpened, at + 1);
      return;
    }
    convertSingles(pos, end);
    if (r.stopped || so == nullptr) return;
    uint32_t soPos = end;
    // The first SI after the SO ends the run, even if it stands where a two-byte code has its
    // second byte.
    auto* close = static_cast<const uint8_t*>(std::memchr(r.in + soPos + 1, SI, r.inLen - soPos - 1));
    if (close == nullptr) {
      r.error(kShiftOutNotClosed, soPos + 1);
      return;
    }
    uint32_t siPos = static_cast<uint32_t>(close - r.in);
    // SO at offset 4 and SI at 9 enclose 4 bytes, two codes; SI at 8 encloses 3 and is an error at
    // byte 5. Both checks come before the conversion, so a malformed run writes nothing.
    if ((siPos - soPos - 1) % 2 != 0) {
      r.error(kOddDoubleByteRun, soPos + 1);
      return;
    }
    // SO and SI themselves are not copied: the output has the converted codes alone.
    doubleBytes(r, r.st->dbl, soPos + 1, siPos, dbWritten, 2, kNoRoomTwoByte, false, dbSub1, dbSub2);
    pos = siPos + 1;
  }
}

// Splits the input by the length pair of each first byte: 1/1 for single bytes and 2/2 for
// two-byte codes, with SO and SI put around each stretch of the latter. Other pairs stop the run.
void runCalg4(Run& r) {
  const MixedByteTable* t = r.st->mixed;
  uint32_t i = 0;
  while (i < r.inLen && !r.stopped) {
    const MixedByteEntry& e = t->entries[r.in[i]];
    if (e.length1 == 1 && e.length2 == 1) {
      uint32_t j = i;
      while (j < r.inLen && t->entries[r.in[j]].length1 == 1 && t->entries[r.in[j]].length2 == 1) {
        uint8_t b = r.in[j];
        const MixedByteEntry& be = t->entries[b];
        if (!r.fits(1)) {
          r.error(kNoRoom, j + 1);
          // Returning at once is fine here, as no SO is open in a single-byte stretch.
          return;
        }
        if (be.row == nullptr) {
          r.error(kNoCodeRow, j + 1);
          return;
        }
        uint8_t v = be.row[b];
        r.put(v);
        if (!r.warned) {
          if (t->singleIndicatorFlag) {
            if (be.indicators != nullptr && be.indicators[b] != 0) r.substituted(kSubstitutedByIndicator, j);
          } else if (looksSubstituted(&v, 1, r.st->sub2[0], r.st->subBytes2[0], &b, 1,
                                      r.st->sub1[0], r.st->subBytes1[0])) {
            r.substituted(kSubstitutedByValue, j);
          }
        }
        ++j;
      }
      i = j;
    } else if (e.length1 == 2 && e.length2 == 2) {
      if (!r.fits(3)) {
        r.error(kNoRoom, i);  // the number of input bytes before the run
        return;
      }
      r.put(SO);
      uint32_t j = i;
      while (j < r.inLen && t->entries[r.in[j]].length1 == 2 && t->entries[r.in[j]].length2 == 2) {
        uint8_t f = r.in[j];
        const MixedByteEntry& fe = t->entries[f];
        // Errors inside the run leave the loop with break and not return, so that the SI after it
        // is still written and the output stays balanced.
        if (j + 1 >= r.inLen) {
          r.error(kOddDoubleByteRun, j + 1);  // the input ends inside a two-byte code
          break;
        }
        // Two bytes for the code and one for the SI. Two codes take 6 bytes in all: after SO 5 are
        // left, after the first code 3, after the second 1, which the SI fills.
        if (!r.fits(3)) {
          r.error(kNoRoom, j + 1);
          break;
        }
        if (fe.row == nullptr) {
          r.error(kNoCodeRow, j + 1);
          break;
        }
        uint8_t s = r.in[j + 1];
        const uint8_t* v = fe.row + 2 * s;
        r.put(v[0]);
        r.put(v[1]);
        if (!r.warned) {
          if (t->doubleIndicatorFlag) {
            if (fe.indicators != nullptr && fe.indicators[s] != 0) r.substituted(kSubstitutedByIndicator, j);
          } else if (looksSubstituted(v, 2, r.st->sub2[1], r.st->subBytes2[1], r.in + j, 2,
                                      r.st->sub1[1], r.st->subBytes1[1])) {
            r.substituted(kSubstitutedByValue, j);
          }
        }
        j += 2;
      }
      r.put(SI);  // room for it was kept with every code
      i = j;
    } else {
      r.error(kBadLengthPair, i + 1);
      return;
    }
  }
}

// Writes a value whose first byte is 0 as a single byte and any other as two bytes, adding SO or
// SI only where the kind changes. While `open` is true, one byte of room is kept for the closing
// SI.
void runCalg8(Run& r) {
  const DoubleByteTable* t = r.st->dbl;
  bool open = false;
  uint32_t i = 0;
  for (; i + 1 < r.inLen; i += 2) {
    uint8_t f = r.in[i], s = r.in[i + 1];
    const DoubleByteRow& row = t->rows[f];
    if (row.row == nullptr) {
      r.error(kNoCodeRow, i + 1);
      break;
    }
    const uint8_t* v = row.row + 2 * s;
    const uint8_t* written;
    uint32_t n;
    if (v[0] == 0) {
      // Leaving a double-byte run costs the SI as well as the byte.
      if (!r.fits(open ? 2 : 1)) {
        r.error(kNoRoomTwoByte, i + 1);
        break;
      }
      if (open) r.put(SI), open = false;
      r.put(v[1]);
      written = v + 1;
      n = 1;
    } else {
      // Inside a run, 2 for the code and 1 for the later SI; outside, one more for the SO. Two
      // double codes and a single fit exactly into 7 bytes: SO, 4 bytes, SI, 1 byte.
      if (!r.fits(open ? 3 : 4)) {
        r.error(kNoRoomTwoByte, i + 1);
        break;
      }
      if (!open) r.put(SO), open = true;
      r.put(v[0]);
      r.put(v[1]);
      written = v;
      n = 2;
    }
    if (r.warned) continue;
    if (t->indicatorFlag) {
      if (row.indicators != nullptr && row.indicators[s] != 0) r.substituted(kSubstitutedByIndicator, i);
    } else if (looksSubstituted(written, n, r.st->sub2[0], r.st->subBytes2[0], r.in + i, 2,
                                r.st->sub1[0], r.st->subBytes1[0])) {
      r.substituted(kSubstitutedByValue, i);
    }
  }
  // inputLength lets an odd length through for CALG8, so the whole codes are converted before the
  // last byte is reported.
  if (!r.stopped && i < r.inLen) r.error(kBadInputLength, i + 1);  // a lone byte at the end
  // Also done after an error; the space was kept by the checks above.
  if (open) r.put(SI);
}

// CALG21 and CALG61: a code whose first byte's row is the table's first row is
// reported as substituted instead of converted.
void runFirstRowCheck(Run& r, uint32_t written) {
  const DoubleByteTable* t = r.st->dbl;
  const uint8_t* firstRow = t->data;
  uint32_t i = 0;
  while (i < r.inLen && !r.stopped) {
    uint8_t f = r.in[i];
    if (t->rows[f].row == firstRow) {
      r.substituted(kSubstitutedByIndicator, i);
      // With indicators the conversion ends at the first such code and keeps the output so far.
      // Without them it goes on, and only the first one is reported.
      if (t->indicatorFlag) return;
      i += 1;  // the second byte is taken as the next first byte
      continue;
    }
    if (i + 1 >= r.inLen) {
      r.error(kBadInputLength, i + 1);  // a lone byte at the end
      return;
    }
    // Hands over one code at a time, because the first-row test must come before each. A first
    // byte with no row is reported in there.
    doubleBytes(r, t, i, i + 2, written, 2, kNoRoom, true, 0, 0);
    i += 2;
  }
}

// Input length from the string type; false (FeedBack set) when it is not there.
bool inputLength(uint8_t kind, uint8_t type, const uint8_t* in, uint32_t length1, uint32_t* len,
                 FeedBack* fb) {
  // Methods whose input is nothing but two-byte codes. The others can start with a single byte, so
  // one zero byte ends their input.
  bool pairs = kind == kCalg2 || kind == kCalg6 || kind == kCalg8;
  if (type == 0) {
    if (pairs && kind != kCalg8 && length1 % 2 != 0) {
      setFb(fb, kBadInputLength);
      return false;
    }
    *len = length1;
    return true;
  }
  if (type != 1) {
    setFb(fb, kStringTypeNotAllowed);
    return false;
  }
  if (pairs) {
    // Two-byte input ends at its first pair of zero bytes.
    for (uint32_t i = 0; in != nullptr && i + 1 < length1; ++i) {
      // The search goes byte by byte, so a zero pair at an odd offset is an error and isn't
      // skipped: 41 00 00 42 fails at offset 1.
      if (in[i] == 0 && in[i + 1] == 0) {
        if (i % 2 != 0) {
          setFb(fb, kBadInputLength);
          return false;
        }
        *len = i;
        return true;
      }
    }
    setFb(fb, kNoNul);
    return false;
  }
  // The length found leaves out the zero byte, so the terminator isn't converted.
  const void* nul = in != nullptr ? std::memchr(in, 0, length1) : nullptr;
  if (nul == nullptr) {
    setFb(fb, kind == kCalg5 ? kBadInputLength : kNoNul);
    return false;
  }
  *len = static_cast<uint32_t>(static_cast<const uint8_t*>(nul) - in);
  return true;
}

enum class Variant { Plain, FirstRow };
// Where the first-row variants of the methods are told apart from the plain ones.
constexpr int kFirstRowCheck = 100;

// Shared body of the RUN entries: checks, locks, finds the input length, converts, then finishes
// the output by string type 2. outLength is set only once the input length is known, and errorByte
// only when a byte is reported, so the caller must preset both.
uint16_t runMethod(uint8_t kind, Variant variant, void* state, const uint8_t* input,
                   int32_t length1, uint8_t* output, int32_t length2, int32_t* outLength,
                   int32_t* errorByte, FeedBack* fb) {
  std::memset(fb, 0, sizeof *fb);
  auto* st = static_cast<AlgorithmState*>(state);
  // A state made by one method can't be run by another, whose table pointer would be null.
  if (st == nullptr || st->kind != kind) {
    setFb(fb, kBadState);
    return 1;
  }
  // A null buffer is accepted as long as its length is 0.
  if (length1 < 0 || length2 < 0 || (length1 > 0 && input == nullptr) ||
      (length2 > 0 && output == nullptr)) {
    setFb(fb, kBadRunBuffers);
    return 1;
  }
  if (SysLockRequest(st->lock) != 0) {
    setFb(fb, kLockFailed);
    return 1;
  }
  int tableCount = kMethods[kind].tableCount;
  for (int i = 0; i < tableCount; ++i) {
    if (SysLockRequest(*cdraTableLock(st->tables[i])) != 0) {
      setFb(fb, kLockFailed);
      return 1;
    }
  }
  const bool twoByteOut = kind == kCalg2 || kind == kCalg6;  // the frame's even room
  uint32_t len = 0;
  bool ok = inputLength(kind, st->stringType1, input, static_cast<uint32_t>(length1), &len, fb);
  uint32_t room = static_cast<uint32_t>(length2);
  uint32_t kept = 0;
  if (ok) {
    if (twoByteOut) room &= ~1u;
    // The space for the ending zeros is set aside before the conversion. CALG2 with Length2 9 has
    // room 8, keeps 2 and converts into 6: three codes, then two zeros, OutLength 8. If the room
    // is too small for the zeros, none are written.
    if (st->stringType2 == 1) {
      if (twoByteOut)
        kept = room > 1 ? 2 : 0;
      else if (kind == kCalg5 || kind == kCalg7)
        kept = room >= 2 ? 2 : 0;
      else
        kept = room > 0 ? 1 : 0;
      room -= kept;
    }
    Run r{st, input, len, output, room, 0, fb, errorByte};
    // Adding kFirstRowCheck moves the variants clear of the plain kinds 0 to 7: CALG21 becomes 101
    // and CALG61 becomes 105.
    switch (variant == Variant::FirstRow ? kFirstRowCheck + kind : kind) {
      case kCalg1: singleBytes(r, st->single->table, st->single->indicators, 0, len, kNoRoom, 0, 0); break;
      case kCalg2: doubleBytes(r, st->dbl, 0, len, 2, 2, kNoRoom, true, 0, 0); break;
      case kCalg3:
        // Single bytes are compared with the substitutes in slot 0, double-byte codes with those
        // in slot 1.
        hostMixed(r, [&](uint32_t a, uint32_t b) {
          singleBytes(r, st->single->table, st->single->indicators, a, b, kNoRoom, 0, 0);
        }, 2, 1, 1);
        break;
      case kCalg4: runCalg4(r); break;
      case kCalg5:
        for (uint32_t i = 0; i < len; ++i) {
          if (!r.fits(2)) {
            r.error(kNoRoom, i + 1);
            break;
          }
          // A type 1U table holds 256 two-byte codes, hence the doubled index.
          const uint8_t* v = st->single->table + 2 * r.in[i];
          r.put(v[0]);
          r.put(v[1]);
          // No indicator table: a value equal to the target's substitution code.
          if (!r.warned && looksSubstituted(v, 2, st->sub2[0], st->subBytes2[0], r.in + i, 1,
                                            st->sub1[0], st->subBytes1[0]))
            r.substituted(kSubstitutedByValue, i);
        }
        break;
      case kCalg6: doubleBytes(r, st->dbl, 0, len, 1, 2, kNoRoom, true, 0, 0); break;
      case kCalg7: {
        // A single byte is looked up as the two-byte code with first byte 0: 0x41 takes bytes 130
        // and 131 of row 0. All output of CALG7 is thus two bytes wide.
        const DoubleByteRow& row0 = st->dbl->rows[0];
        hostMixed(r, [&](uint32_t a, uint32_t b) {
          for (uint32_t i = a; i < b; ++i) {
            if (!r.fits(2)) {
              r.error(kNoRoom, i + 1);
              return;
            }
            if (row0.row == nullptr) {
              r.error(kNoCodeRow, i + 1);
              return;
            }
            uint8_t c = r.in[i];
            r.put(row0.row[2 * c]);
            r.put(row0.row[2 * c + 1]);
            if (r.warned) continue;
            if (st->dbl->indicatorFlag) {
              if (row0.indicators != nullptr && row0.indicators[c] != 0) r.substituted(kSubstitutedByIndicator, i);
            } else if (looksSubstituted(row0.row + 2 * c, 2, st->sub2[0], st->subBytes2[0], &c,
                                        1, st->sub1[0], st->subBytes1[0])) {
              r.substituted(kSubstitutedByValue, i);
            }
          }
        }, 2, 0, 0);
        break;
      }
      case kCalg8: runCalg8(r); break;
      case kFirstRowCheck + kCalg2: runFirstRowCheck(r, 2); break;
      case kFirstRowCheck + kCalg6: runFirstRowCheck(r, 1); break;
      default: break;
    }
    uint32_t produced = r.produced;
    if (st->stringType2 == 0) {
      *outLength = static_cast<int32_t>(produced);
    } else if (st->stringType2 == 1) {
      *outLength = static_cast<int32_t>(produced);
      // Looks at the converted bytes only, not at the terminator. A hit replaces whatever was
      // reported before, even an error.
      if (produced > 0 && std::memchr(output, 0, produced) != nullptr) setFb(fb, kNulInOutput);
      for (uint32_t i = 0; i < kept; ++i) output[produced + i] = 0;
      *outLength = static_cast<int32_t>(produced + kept);
    } else {
      // Output padded to the room with the pad of ccsid2, as wide as the method's
      // output codes.
      // CALG2, CALG5 and CALG7 write two-byte codes; the others single bytes.
      uint32_t padLen = (kind == kCalg2 || kind == kCalg5 || kind == kCalg7) ? 2 : 1;
      const CdraControlItem& pad = st->pad2[0];
      // The pad must be present (flag 1) and exactly as wide as one output code, as it is copied
      // whole.
      if (pad.flag != 1 || pad.length != padLen) {
        setFb(fb, kNoPadOrSubstitute);
      } else {
        uint32_t at = produced;
        // CALG5 with room 9 and 4 bytes produced pads at 4 and 6; the single byte left at 8 gets
        // the first byte of the pad.
        while (at + padLen <= room) {
          std::memcpy(output + at, st->padBytes2[0], padLen);
          at += padLen;
        }
        while (at < room) output[at++] = st->padBytes2[0][0];
      }
      *outLength = static_cast<int32_t>(room);
    }
    // Tells of the byte dropped from an odd Length2, but only if nothing else was reported.
    if (twoByteOut && (length2 % 2) != 0 && fb->status == kStatusOk && st->stringType2 != 0)
      setFb(fb, st->stringType2 == 1 ? kOddRoomNulEnded : kOddRoomPadded);
  }
  for (int i = 0; i < tableCount; ++i)
    if (SysLockRelease(*cdraTableLock(st->tables[i])) != 0 && fb->status == kStatusOk)
      setFb(fb, kLockFailed);
  // A failed release is reported only when the conversion itself was clean, so that its own result
  // isn't lost.
  if (SysLockRelease(st->lock) != 0 && fb->status == kStatusOk) setFb(fb, kLockFailed);
  return fbClear(fb) ? 0 : 1;
}

}  // namespace

extern "C" {

// Makes the three entries of method n. The number becomes the kind n - 1, so it must match the row
// in kMethods, and all three entries of a method share one kind.
#define CDRA_DEFINE_METHOD(n)                                                                  \
  uint16_t CDRASRVH_INT_CALG##n(void** state, void* const* tables, uint16_t tableCount,        \
                                int32_t ccsid1, int32_t stringType1, int32_t ccsid2,           \
                                int32_t stringType2, uint16_t count1,                          \
                                const CdraControlItem* pads1, const CdraControlItem* subs1,    \
                                uint16_t count2, const CdraControlItem* pads2,                 \
                                const CdraControlItem* subs2, FeedBack* fb) {                  \
    return initMethod(n - 1, state, tables, tableCount, ccsid1, stringType1, ccsid2,           \
                      stringType2, count1, pads1, subs1, count2, pads2, subs2, fb);            \
  }                                                                                            \
  uint16_t CDRASRVH_RUN_CALG##n(void* state, const uint8_t* input, int32_t length1,            \
                                uint8_t* output, int32_t length2, int32_t* outLength,          \
                                int32_t* errorByte, FeedBack* fb) {                            \
    return runMethod(n - 1, Variant::Plain, state, input, length1, output, length2, outLength, \
                     errorByte, fb);                                                           \
  }                                                                                            \
  uint16_t CDRASRVH_CLS_CALG##n(void** state, FeedBack* fb) { return closeMethod(n - 1, state, fb); }

CDRA_DEFINE_METHOD(1)
CDRA_DEFINE_METHOD(2)
CDRA_DEFINE_METHOD(3)
CDRA_DEFINE_METHOD(4)
CDRA_DEFINE_METHOD(5)
CDRA_DEFINE_METHOD(6)
CDRA_DEFINE_METHOD(7)
CDRA_DEFINE_METHOD(8)
#undef CDRA_DEFINE_METHOD

uint16_t CDRASRVH_RUN_CALG21(void* state, const uint8_t* input, int32_t length1, uint8_t* output,
                             int32_t length2, int32_t* outLength, int32_t* errorByte,
                             FeedBack* fb) {
  // Runs on a state from CDRASRVH_INT_CALG2, since the kind is the same; CDRASRVH_CLS_CALG2 closes
  // it.
  return runMethod(kCalg2, Variant::FirstRow, state, input, length1, output, length2, outLength,
                   errorByte, fb);
}

uint16_t CDRASRVH_RUN_CALG61(void* state, const uint8_t* input, int32_t length1, uint8_t* output,
                             int32_t length2, int32_t* outLength, int32_t* errorByte,
                             FeedBack* fb) {
  // Likewise shares the state, and so the INT and CLS entries, of CALG6.
  return runMethod(kCalg6, Variant::FirstRow, state, input, length1, output, length2, outLength,
                   errorByte, fb);
}

}  // extern "C"
