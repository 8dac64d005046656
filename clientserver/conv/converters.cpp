// The converters: one object per direction walks a parameter description and
// converts each item between the client buffer and the server buffer.
#include <cstdio>
#include <cstring>

#include "bytes.h"
#include "driver.h"
#include "int128.h"
#include "wnqmath.h"

namespace convdrv {

namespace {

// Every description entry and how many bytes it takes.
enum Entry : unsigned char {
  // Each value is a base item type plus an offset: 16 for a signed picture, 32 for a float, 48 for
  // a double. Numeric is 6, so 22, 38 and 54 are its three client forms. baseOf and the range
  // tests in convertItem and traceItem rely on this order.
  kBinPicture = 17, kNumPicture = 22, kNumcPicture = 23, kPackPicture = 24, kPacfPicture = 25,
  kBinFloat = 33, kNumFloat = 38, kNumcFloat = 39, kPackFloat = 40, kPacfFloat = 41,
  kBinDouble = 49, kNumDouble = 54, kNumcDouble = 55, kPackDouble = 56, kPacfDouble = 57,
};
constexpr size_t kBaseEntryBytes = 3;
// Opcode, then three 16-bit words: server length, decimals and client length.
constexpr size_t kWideEntryBytes = 7;
constexpr size_t kHeaderBytes = 5;
constexpr size_t kGroupBytes = 5;
constexpr size_t kNameEntryBytes = 19;
constexpr size_t kNameBytes = 18;
constexpr size_t kSkipEntryBytes = 3;
constexpr size_t kFloatScratch = 20;

// The high half of the last byte of a zoned number, which carries the sign: without a sign,
// positive, negative.
struct Zones {
  unsigned char digit, positive, negative;
};
// A client number has no separate positive zone; a negative one ends in 0x70 plus the digit, so -5
// ends in 0x75.
constexpr Zones kClientZones = {0x30, 0x30, 0x70};
constexpr Zones kEbcdicZones = {0xF0, 0xC0, 0xD0};

class ByteOrder {
 public:
  virtual ~ByteOrder() = default;
  virtual void convert8(unsigned char* target, const unsigned char* source) const = 0;
  virtual uint32_t convert32(uint32_t value) const = 0;
  virtual uint16_t convert16(uint16_t value) const = 0;
};
class SameByteOrder final : public ByteOrder {
 public:
  void convert8(unsigned char* t, const unsigned char* s) const override { std::memmove(t, s, 8); }
  uint32_t convert32(uint32_t v) const override { return v; }
  uint16_t convert16(uint16_t v) const override { return v; }
};
class SwappedByteOrder final : public ByteOrder {
 public:
  void convert8(unsigned char* t, const unsigned char* s) const override {
    // Goes through a copy because source and target may be the same field; swapping directly would
    // overwrite bytes still to be read.
    unsigned char b[8];
    for (int i = 0; i < 8; ++i) b[i] = s[7 - i];
    std::memcpy(t, b, 8);
  }
  uint32_t convert32(uint32_t v) const override { return __builtin_bswap32(v); }
  uint16_t convert16(uint16_t v) const override { return __builtin_bswap16(v); }
};

// A field of length zero may sit in an empty buffer whose address is null:
// copying nothing must not hand that address to the C library.
inline void moveBytes(unsigned char* to, const unsigned char* from, size_t n) {
  if (n != 0) std::memmove(to, from, n);
}

using bytes::rd16;
using bytes::rd32;

std::string hex32(size_t value) {
  char b[16];
  std::snprintf(b, sizeof b, "%08X", static_cast<unsigned>(value));
  return b;
}

bool isDigit(unsigned char c) { return c >= '0' && c <= '9'; }

// Walks one parameter at a time: convertParameter sets the cursors, convertItems loops over
// entries, and convertEntry hands groups back to convertItems and items to convertItem. The cursor
// fields describe the current item for the helpers, the error texts and the trace alike, so they
// move only once an item is done. A raised error may leave them mid-walk; the next
// convertParameter sets them anew.
class Converter final : public ParmConverter {
 public:
  Converter(ConvState& state, wnq::ConvSideState& side, std::shared_ptr<ByteOrder> order,
            int serverKind, bool toServer)
      : state_(state), side_(side), order_(std::move(order)), serverKind_(serverKind),
        toServer_(toServer) {
    Zones server = serverKind == 0 ? kEbcdicZones : kClientZones;
    // Source and target follow the direction, so a picture conversion reads signs with source_ and
    // writes them with target_.
    source_ = toServer ? kClientZones : server;
    target_ = toServer ? server : kClientZones;
  }

  const char* directionText() const override {
    return toServer_ ? "client to server" : "server to client";
  }
  const char* serverText() const override {
    return serverKind_ == 0 ? "Ebcdic" : serverKind_ == 1 ? "Intel" : "Unix";
  }

  // Accepts one buffer as both client and server data. Items may differ in length on the two
  // sides, so converting directly in such a buffer could overwrite input not yet read; the server
  // side is moved to a work buffer for the walk.
  void convertParameter(unsigned char* client, unsigned char* server,
                        const unsigned char* description, size_t limit) override {
    desc_ = description;
    descLimit_ = limit < kMaxDescriptionBytes ? limit : kMaxDescriptionBytes;
    descPos_ = 0;
    depth_ = 0;
    clientCur_ = serverCur_ = 0;
    // The size is tested first because the length is read from bytes 1 to 4 of the header.
    if (descLimit_ < kHeaderBytes || desc_[0] != kOpHeader) descriptionError();
    length_ = rd32(desc_ + 1);
    bool same = client == server && length_ > 0;
    if (same) {
      // The work buffer only grows here and is reused by later parameters.
      if (state_.work.size() < length_) state_.work.resize(length_);
      server = state_.work.data();
      // Bytes that no item covers reach the caller as zeros, since the whole work buffer is copied
      // back at the end. Toward the client there is no copy back, and uncovered client bytes keep
      // their old content.
      if (toServer_) std::memset(server, 0, length_);  // clearTarget
      else std::memcpy(server, client, length_);       // prepareInPlace
    }
    client_ = client;
    server_ = server;
    clientEnd_ = serverEnd_ = length_;
    ConvTrace* t = state_.trace.get();
    if (t != nullptr) {
      // The heading is written once, before the first parameter counted.
      if (parameterCount == 0) writeHeader(*t);
      ++parameterCount;
      t->line("");
      t->line("Parameter #" + std::to_string(parameterCount));
    } else {
      ++parameterCount;
    }
    // Every top-level entry is converted, up to the end entry or the
    // description's limit.
    convertItems(1, UINT32_MAX);
    // Reached only if the walk succeeded; after a raised error the caller's buffer still holds its
    // input.
    if (same && toServer_) std::memcpy(client, server, length_);  // finishInPlace
  }

 private:
  // --- failures -------------------------------------------------------------
  std::string parameterText() const { return std::to_string(parameterCount); }

  [[noreturn]] void descriptionError() {
    // The inserts give both positions in hex, the offset in the description and the offset in the
    // server data, so a bad entry can be found from the message.
    state_.raise(kBadDescription,
                 {state_.application, parameterText(), hex32(descPos_), hex32(serverCur_)});
  }
  [[noreturn]] void noFit(int type) {
    if (state_.trace) state_.trace->hexDump("Server item", server_ + serverCur_, serverLen_);
    state_.raise(kNoFit, {state_.application, parameterText(), typeName(type),
                          std::to_string(serverLen_), hex32(serverCur_)});
  }

  void need(size_t bytes) {
    // Written as a subtraction so that the sum cannot wrap. With a limit of 8, three bytes are
    // granted at position 5 and refused at 6.
    if (bytes > descLimit_ || descPos_ > descLimit_ - bytes) descriptionError();
  }

  // --- the walk ---------------------------------------------------------------
  void convertItems(uint32_t times, uint32_t entries) {
    // Groups nest by recursion, so this bound keeps a description from using up the stack.
    if (++depth_ > kMaxDepth) descriptionError();
    size_t start = descPos_;
    for (uint32_t pass = 0; pass < times; ++pass) {
      // Each pass reads the same entries again while the data cursors run on.
      descPos_ = start;
      size_t client0 = clientCur_, server0 = serverCur_;
      for (uint32_t e = 0; e < entries; ++e) {
        need(1);
        // Ends the current pass even if entries are still due. At the top level the entry count is
        // practically unlimited, so this is the normal way out; need raises an error if the limit
        // comes first.
        if (desc_[descPos_] == kOpEnd) {
          ++descPos_;
          break;
        }
        convertEntry();
      }
      // A repetition that moves neither buffer would only repeat itself.
      if (times > 1 && clientCur_ == client0 && serverCur_ == server0) descriptionError();
    }
    // Back at depth zero the parameter is finished, and the trace is closed between parameters.
    if (--depth_ == 0 && state_.trace) state_.trace->close();
  }

  // Entries that carry no data fall through to the common step over entryLen_. Groups and items
  // move descPos_ themselves and therefore return directly.
  void convertEntry() {
    int op = desc_[descPos_];
    entryLen_ = 1;
    clientLen_ = serverLen_ = 0;
    switch (op) {
      case kOpNoBidi:
        // Stays set in the side's state for the items that follow; nothing in this class clears
        // it.
        side_.noBidi = true;
        break;
      case kOpHeader: {
        need(kHeaderBytes);
        uint32_t n = rd32(desc_ + descPos_ + 1);
        // A header inside the walk may narrow the parameter, never widen it.
        clientEnd_ = serverEnd_ = n < length_ ? n : length_;
        entryLen_ = kHeaderBytes;
        break;
      }
      // No break is needed here or in the next case, because raise does not return.
      case kOpTotalWord: state_.raise(kInternal, {"Internal Error", std::to_string(kTotalEntry), state_.currentName});
      case kOpPrefix6:
      case kOpPrefix22: state_.raise(kInternal, {"Internal Error", std::to_string(kPrefixEntry), state_.currentName});
      case kOpSkip2:
        need(kSkipEntryBytes);
        entryLen_ = kSkipEntryBytes;
        break;
      case kOpBound:
        // The item after it is converted as any other; its value limits nothing.
        break;
      case kOpVarGroup:
      case kOpFixedGroup:
        convertGroup();
        return;
      case kOpItemName:
        need(kNameEntryBytes);
        // The name has a fixed width and no terminator, hence the explicit length.
        state_.itemName.assign(reinterpret_cast<const char*>(desc_ + descPos_ + 1), kNameBytes);
        entryLen_ = kNameEntryBytes;
        break;
      default:
        convertItem(op);
        return;
    }
    descPos_ += entryLen_;
  }

  // Fixed and variable groups are treated alike: the full number of occurrences is converted. A
  // count of 2 with 3 occurrences, followed by a 4-byte and a 2-byte item, moves the cursors 18
  // bytes. Nested groups, names and skips each count as one entry.
  void convertGroup() {
    need(kGroupBytes);
    uint16_t count = rd16(desc_ + descPos_ + 1);
    uint16_t occurrences = rd16(desc_ + descPos_ + 3);
    // Moved before the call, because convertItems takes the current position as the point to which
    // each pass returns.
    descPos_ += kGroupBytes;
    if (state_.trace) {
      state_.trace->line("");
      state_.trace->line("Convert " + std::to_string(occurrences) + " occurences of " +
                         std::to_string(count) + " item" + (count > 1 ? "s" : ""));
    }
    convertItems(occurrences, count);
  }

  // --- items ------------------------------------------------------------------
  void setUpItem() {
    need(kBaseEntryBytes);
    entryLen_ = kBaseEntryBytes;
    // Plain items have the same length on both sides.
    serverLen_ = clientLen_ = rd16(desc_ + descPos_ + 1);
    checkRoom();
  }
  void setUpWideItem(bool isFloat, bool isDouble) {
    need(kWideEntryBytes);
    entryLen_ = kWideEntryBytes;
    serverLen_ = rd16(desc_ + descPos_ + 1);
    decimals_ = rd16(desc_ + descPos_ + 3);
    // For floating-point items the third word is not read; the client length follows from the
    // type, 4 or 8.
    clientLen_ = isFloat ? (isDouble ? 8 : 4) : rd16(desc_ + descPos_ + 5);
    checkRoom();
  }
  void checkRoom() {
    // Both sides are checked, since a picture takes more room at the client than at the server.
    // With an end of 10 and a cursor of 8, a 4-byte item is refused because 8 is greater than 10 -
    // 4.
    if (serverLen_ > serverEnd_ || serverCur_ > serverEnd_ - serverLen_ ||
        clientLen_ > clientEnd_ || clientCur_ > clientEnd_ - clientLen_)
      descriptionError();
  }
  unsigned char* clientField() { return client_ + clientCur_; }
  unsigned char* serverField() { return server_ + serverCur_; }
  // The field read and the field written in this direction.
  unsigned char* sourceField() { return toServer_ ? clientField() : serverField(); }
  unsigned char* targetField() { return toServer_ ? serverField() : clientField(); }

  void convertItem(int type) {
    switch (type) {
      case kItemNone: case kItemHex: case kItemPack: case kItemPacf:
        setUpItem();
        // Hex and packed bytes mean the same on both sides, so they are copied without any table.
        moveBytes(targetField(), sourceField(), serverLen_);
        break;
      case kItemBin:
        setUpItem();
        convertBin(sourceField(), targetField(), serverLen_);
        break;
      case kItemCha:
        setUpItem();
        translateSbcs(sourceField(), targetField(), serverLen_);
        break;
      case kItemDbcs:
      case kItemMix:
        setUpItem();
        convertText(type);
        break;
      case kItemNum:
      case kItemNumc:
        setUpItem();
        convertNum(type, sourceField(), targetField(), serverLen_);
        break;
      case kItemTextBinPair:
        setUpItem();
        convertFixedPair();
        break;
      case kBinPicture:
        setUpWideItem(false, false);
        convertBinPicture(type);
        break;
      case kNumPicture: case kNumcPicture:
        setUpWideItem(false, false);
        convertNumPicture(type);
        break;
      case kPackPicture: case kPacfPicture:
        setUpWideItem(false, false);
        convertPackPicture(type);
        break;
      case kBinFloat: case kNumFloat: case kNumcFloat: case kPackFloat: case kPacfFloat:
      case kBinDouble: case kNumDouble: case kNumcDouble: case kPackDouble: case kPacfDouble:
        setUpWideItem(true, type >= kBinDouble);
        convertFloat(type);
        break;
      default:
        descriptionError();
    }
    // Must come before the cursors move, because the trace reads the item's fields and offset
    // through them.
    traceItem(type);
    descPos_ += entryLen_;
    clientCur_ += clientLen_;
    serverCur_ += serverLen_;
  }

  void convertBin(const unsigned char* s, unsigned char* t, size_t n) {
    // Values go through memcpy because fields in a parameter need not be aligned. Lengths other
    // than 2, 4 and 8 are refused, zero included.
    if (n == 2) {
      uint16_t v;
      std::memcpy(&v, s, 2);
      v = order_->convert16(v);
      std::memcpy(t, &v, 2);
    } else if (n == 4) {
      uint32_t v;
      std::memcpy(&v, s, 4);
      v = order_->convert32(v);
      std::memcpy(t, &v, 4);
    } else if (n == 8) {
      order_->convert8(t, s);
    } else {
      descriptionError();
    }
  }

  unsigned char translate(unsigned char c) const {
    // Without a single-byte table the character passes unchanged.
    return side_.singleTable != nullptr ? side_.singleTable[c] : c;
  }
  void translateSbcs(const unsigned char* s, unsigned char* t, size_t n) {
    for (size_t i = 0; i < n; ++i) t[i] = translate(s[i]);
  }

  // Double-byte and mixed text: the call library's item conversion does the
  // table work in place on the target.
  void convertText(int type) {
    unsigned char* t = targetField();
    moveBytes(t, sourceField(), serverLen_);
    // Without a double-byte table the text stays as copied, single-byte characters in mixed text
    // included.
    if (side_.doubleTable == nullptr) return;
    if (type == kItemMix && serverKind_ != 0) {
      translateMixedWithoutShifts(t, serverLen_);
      return;
    }
    uint32_t newLength = 0;
    if (wnq::convertField(side_, type, t, serverLen_, serverLen_, &newLength) != 0)
      descriptionError();
  }

  // Between two ASCII sides: single-byte runs through the single-byte table,
  // double-byte runs through the double-byte table while four bytes remain.
  void translateMixedWithoutShifts(unsigned char* field, size_t n) {
    auto startsDouble = [&](size_t i) {
      // A character is double-byte if its first byte has a row in the table and a second byte is
      // left in the field.
      return i + 1 < n && side_.doubleTable[field[i]] != nullptr;
    };
    size_t i = 0;
    while (i < n) {
      if (startsDouble(i)) {
        // Tested where a run starts, not inside it. A run begun with six bytes left is converted
        // to its last pair; with three left, the rest of the field stays as copied.
        if (n - i < 4) break;
        while (startsDouble(i)) {
          const uint16_t* row = side_.doubleTable[field[i]];
          uint16_t v = row[field[i + 1]];
          field[i] = static_cast<unsigned char>(v >> 8);
          field[i + 1] = static_cast<unsigned char>(v);
          i += 2;
        }
      } else {
        while (i < n && !startsDouble(i)) {
          field[i] = translate(field[i]);
          ++i;
        }
      }
    }
  }

  // Zoned digits: the EBCDIC server sets its zones; other servers copy.
  void convertNum(int type, const unsigned char* s, unsigned char* t, size_t n) {
    moveBytes(t, s, n);
    if (serverKind_ != 0 || n == 0) return;
    // The last byte holds sign and digit together, so it is kept from the table and its zone is
    // rebuilt below.
    unsigned char last = t[n - 1];
    for (size_t i = 0; i + 1 < n; ++i) t[i] = translate(t[i]);
    unsigned char digit = last & 0x0F;
    if (toServer_) {
      // A final 0x35 becomes 0xF5 for NUM and 0xC5 for NUMC; a negative 0x75 becomes 0xD5 for
      // both.
      unsigned char zone = (last & 0xF0) == 0x30 ? (type == kItemNum ? 0xF0 : 0xC0) : 0xD0;
      t[n - 1] = zone | digit;
    } else {
      // Zones F and C are positive and every other zone counts as negative, so 0xD5 comes back as
      // 0x75.
      unsigned char zone = (last & 0xF0) == 0xF0 || (last & 0xF0) == 0xC0 ? 0x30 : 0x70;
      t[n - 1] = zone | digit;
    }
  }

  // Type 10: text whose last 4 bytes (8 to 11) stay as they were.
  void convertFixedPair() {
    unsigned char* s = sourceField();
    unsigned char* t = targetField();
    unsigned char keep[4] = {};
    // Shorter fields keep what they have of these bytes: a length of 10 keeps two, a length of 8
    // or less none. Bytes from 12 on are translated like the first eight.
    size_t keepLen = serverLen_ > 8 ? (serverLen_ < 12 ? serverLen_ - 8 : 4) : 0;
    if (keepLen != 0) std::memcpy(keep, s + 8, keepLen);
    translateSbcs(s, t, serverLen_);
    if (keepLen != 0) std::memcpy(t + 8, keep, keepLen);
  }

  // --- signed pictures ----------------------------------------------------------
  void convertBinPicture(int type) {
    // The client picture is a sign and 4, 9 or 18 digits for a server field of 2, 4 or 8 bytes;
    // another pairing is a description error.
    size_t want = serverLen_ == 2 ? 5 : serverLen_ == 4 ? 10 : serverLen_ == 8 ? 19 : 0;
    if (want == 0 || clientLen_ != want) descriptionError();
    unsigned char* c = clientField();
    unsigned char* s = serverField();
    if (toServer_) {
      int64_t value = 0;
      if (serverLen_ == 8) {
        try {
          value = parseDecimal(reinterpret_cast<const char*>(c), clientLen_).toInt64();
        } catch (OverflowType) {
          noFit(type);
        }
        unsigned char native[8];
        std::memcpy(native, &value, 8);
        order_->convert8(s, native);
        return;
      }
      value = readShortDecimal(c, clientLen_);
      // The reader also takes a picture without a sign, so five digits can arrive for a 2-byte
      // field: 99999 exceeds 32767 and is refused.
      int64_t limit = serverLen_ == 2 ? 32767 : 2147483647;
      // A value beyond the field would be stored cut: refused instead.
      if (value > limit || value < -limit - 1) noFit(type);
      unsigned char native[4];
      if (serverLen_ == 2) {
        uint16_t v = static_cast<uint16_t>(value);
        std::memcpy(native, &v, 2);
      } else {
        uint32_t v = static_cast<uint32_t>(value);
        std::memcpy(native, &v, 4);
      }
      convertBin(native, s, serverLen_);
      return;
    }
    unsigned char native[8];
    // Put into native order first, so that the signed types below extend the sign correctly.
    convertBin(s, native, serverLen_);
    int64_t value;
    if (serverLen_ == 2) {
      int16_t v;
      std::memcpy(&v, native, 2);
      value = v;
    } else if (serverLen_ == 4) {
      int32_t v;
      std::memcpy(&v, native, 4);
      value = v;
    } else {
      std::memcpy(&value, native, 8);
    }
    // One client byte is the sign. A 2-byte field leaves four digits, so a stored 12345 ends in
    // noFit although it is a valid binary value.
    int digits = static_cast<int>(clientLen_) - 1;
    char text[19];
    try {
      formatDecimal(Int128::fromInt64(value), text, digits);
    } catch (OverflowType) {
      noFit(type);
    }
    // The formatted text marks a negative number in the zone of its last digit; here the mark
    // moves to the leading sign. A 2-byte -25 is formatted as 0, 0, 2, 0x75 and becomes -0025.
    bool negative = (text[digits - 1] & 0xF0) == 0x70;
    if (negative) text[digits - 1] = static_cast<char>((text[digits - 1] & 0x0F) | 0x30);
    c[0] = negative ? '-' : '+';
    std::memcpy(c + 1, text, static_cast<size_t>(digits));
  }

  // Leading blanks, an optional sign, digits up to the first other character.
  static int64_t readShortDecimal(const unsigned char* p, size_t n) {
    size_t i = 0;
    while (i < n && p[i] == ' ') ++i;
    bool minus = false;
    if (i < n && (p[i] == '+' || p[i] == '-')) minus = p[i++] == '-';
    // At most ten characters are passed in, so the sum cannot overflow.
    int64_t v = 0;
    while (i < n && isDigit(p[i])) v = v * 10 + (p[i++] - '0');
    return minus ? -v : v;
  }

  void convertNumPicture(int type) {
    if (clientLen_ != serverLen_ + 1 || serverLen_ == 0) descriptionError();
    unsigned char* c = clientField();
    unsigned char* s = serverField();
    size_t n = serverLen_;
    if (toServer_) {
      // Anything but a plus sign, a blank included, is taken as negative.
      bool plus = c[0] == '+';
      for (size_t i = 0; i + 1 < n; ++i) s[i] = translate(c[1 + i]);
      // On an EBCDIC server +125 ends in 0xF5 as NUM and in 0xC5 as NUMC, and -125 in 0xD5. On
      // other servers both positive zones are 0x30.
      unsigned char zone = plus ? (type == kNumPicture ? target_.digit : target_.positive)
                                : target_.negative;
      s[n - 1] = zone | (c[n] & 0x0F);
      return;
    }
    unsigned char zone = s[n - 1] & 0xF0;
    bool plus = zone == (source_.digit & 0xF0) || zone == (source_.positive & 0xF0);
    unsigned char last = s[n - 1] & 0x0F;
    for (size_t i = 0; i + 1 < n; ++i) c[1 + i] = translate(s[i]);
    c[n] = 0x30 | last;
    c[0] = plus ? '+' : '-';
  }

  void convertPackPicture(int type) {
    size_t n = serverLen_;
    // Packed bytes hold an odd number of digits plus the sign. For 3 server bytes the client has a
    // sign and 5 digits, or in the short form a sign and 4 digits with the first half byte zero.
    bool full = clientLen_ == 2 * n;
    if (n == 0 || (!full && clientLen_ != 2 * n - 1)) descriptionError();
    unsigned char* c = clientField();
    unsigned char* s = serverField();
    size_t digits = clientLen_ - 1;  // 2n-1, or 2n-2 with a leading zero nibble
    if (toServer_) {
      // All digits are checked before the first byte is written, so a refused item leaves the
      // server field alone.
      for (size_t i = 1; i <= digits; ++i)
        if (!isDigit(c[i])) noFit(type);
      // Nibble k of the field: a leading zero for the short form, the digits,
      // the sign last.
      unsigned char sign = c[0] == '+' ? (type == kPackPicture ? 0xC : 0xF) : 0xD;
      // Half bytes are numbered from the left. In the short form the digits shift by one: +1234 as
      // PACK in 3 bytes gives 01 23 4C, and as PACF 01 23 4F.
      auto nibbleAt = [&](size_t k) -> unsigned char {
        if (k == 2 * n - 1) return sign;
        if (!full && k == 0) return 0;
        return c[1 + (full ? k : k - 1)] & 0x0F;
      };
      for (size_t b = 0; b < n; ++b)
        s[b] = static_cast<unsigned char>(nibbleAt(2 * b) << 4 | nibbleAt(2 * b + 1));
      return;
    }
    // The short picture has no place for this digit, so a value that uses it is refused rather
    // than cut.
    if (!full && (s[0] >> 4) != 0) noFit(type);
    size_t k = full ? 0 : 1;
    for (size_t i = 1; i <= digits; ++i, ++k) {
      unsigned char nibble = k % 2 == 0 ? s[k / 2] >> 4 : s[k / 2] & 0x0F;
      if (nibble > 9) noFit(type);
      c[i] = 0x30 | nibble;
    }
    unsigned char sign = s[n - 1] & 0x0F;
    // C and F are positive; any other sign value gives a minus.
    c[0] = sign == 0xF || sign == 0xC ? '+' : '-';
  }

  // --- floating-point values ----------------------------------------------------------
  static int baseOf(int type) { return type >= kBinDouble ? type - 48 : type - 32; }

  // Converts a server field of the base type in place between client and server form.
  void convertServerInPlace(int base, unsigned char* field, size_t n, bool toServer) {
    if (base == kItemBin) {
      // Eight bytes are enough because convertFloat admits binary fields of 2, 4 and 8 bytes only.
      unsigned char copy[8];
      std::memcpy(copy, field, n);
      convertBin(copy, field, n);
    } else if (base == kItemNum || base == kItemNumc) {
      // Only an EBCDIC server changes zoned digits. Packed fields match neither branch and stay as
      // they are.
      if (serverKind_ != 0 || n == 0) return;
      // The zone rules of the direction at hand.
      bool saved = toServer_;
      toServer_ = toServer;
      convertNum(base, field, field, n);
      toServer_ = saved;
    }
  }

  // QYWFLSET works on client-form numbers, so toward the server the result is changed to server
  // form after the call, and toward the client the input is changed back before it.
  void convertFloat(int type) {
    int base = baseOf(type);
    if (base == kItemBin && serverLen_ != 2 && serverLen_ != 4 && serverLen_ != 8)
      descriptionError();
    // Both scratch buffers have this size, so longer server fields are refused before anything is
    // copied.
    if (serverLen_ == 0 || serverLen_ > kFloatScratch) descriptionError();
    QywNumberDesc clientDesc{static_cast<int32_t>(clientLen_), kQywFloat, 0};
    QywNumberDesc serverDesc{static_cast<int32_t>(serverLen_), static_cast<int16_t>(base),
                             static_cast<int16_t>(decimals_)};
    int32_t rc;
    if (toServer_) {
      // The result is built aside and stored only on success, so a failed conversion leaves the
      // server field unchanged.
      unsigned char field[kFloatScratch];
      rc = QYWFLSET(clientField(), &clientDesc, field, &serverDesc);
      if (rc == 0) {
        convertServerInPlace(base, field, serverLen_, true);
        std::memcpy(serverField(), field, serverLen_);
      }
    } else {
      unsigned char scratch[kFloatScratch];
      // Works on a copy so that the trace can still show the server value as it arrived.
      std::memcpy(scratch, serverField(), serverLen_);
      convertServerInPlace(base, scratch, serverLen_, false);
      unsigned char value[8];
      rc = QYWFLSET(scratch, &serverDesc, value, &clientDesc);
      if (rc == 0) std::memcpy(clientField(), value, clientLen_);
    }
    if (rc == 0) return;
    std::string common[] = {state_.application, parameterText(), typeName(type),
                            std::to_string(serverLen_), hex32(serverCur_)};
    if (rc == kQywNoFit) {
      char value[64];
      std::snprintf(value, sizeof value, "%-.18f", clientValue());
      state_.raise(kFloatNoFit, {common[0], common[1], common[2], common[3], common[4],
                                 std::to_string(decimals_), value});
    }
    state_.raise(kFloatFailed, {common[0], common[1], common[2], common[3], common[4],
                                std::to_string(decimals_), std::to_string(rc)});
  }

  double clientValue() {
    if (clientLen_ == 4) {
      float f;
      std::memcpy(&f, clientField(), 4);
      return f;
    }
    double d;
    std::memcpy(&d, clientField(), 8);
    return d;
  }

  // --- trace ----------------------------------------------------------------
  void writeHeader(ConvTrace& t) {
    t.line("");
    t.line(std::string(34, '='));
    t.line("Morvane Generator Loomhall Conversion Trace, time = " + t.timeText);
    t.line(std::string("Level: ") + kDriverLevel);
    // An empty application name is shown as QYWCONV.
    t.line("Conversion table=" + state_.currentName + ", Call to program:  " +
           (state_.application.empty() ? std::string("QYWCONV") : state_.application));
    t.line(std::string("Server type:  ") + serverText() + "," + "  Direction:  " + directionText());
  }

  // Runs after the conversion, when both fields are filled. Types 0 and 10 have no name and match
  // none of the conditions, so they leave no line at all.
  void traceItem(int type) {
    ConvTrace* t = state_.trace.get();
    if (t == nullptr) return;
    const char* name = typeName(type);
    bool wide = type >= kBinPicture;
    bool isFloat = type >= kBinFloat;
    if (name[0] != '\0') {
      std::string line = std::string("Data item, type=") + name + ", bytes=" + std::to_string(serverLen_);
      if (wide) line += ", client-bytes=" + std::to_string(clientLen_);
      // High byte first, so that the hex text reads as a number.
      unsigned char offset[4] = {static_cast<unsigned char>(serverCur_ >> 24),
                                 static_cast<unsigned char>(serverCur_ >> 16),
                                 static_cast<unsigned char>(serverCur_ >> 8),
                                 static_cast<unsigned char>(serverCur_)};
      line += ", server offset=" + hexText(offset, 4);
      t->line(line);
    }
    if (type == kItemCha || type == kItemDbcs || type == kItemMix || (wide && !isFloat))
      t->textDump("Client value ", clientField(), clientLen_);
    if (isFloat) {
      char value[64];
      std::snprintf(value, sizeof value, type >= kBinDouble ? "%-.18f" : "%f", clientValue());
      t->line(std::string("Client value:  ") + value);
    }
    if ((type >= kItemBin && type <= kItemPacf) || isFloat)
      t->hexDump("Client value", clientField(), clientLen_);
    // Hex and packed items are identical on both sides, so the client dump stands for both.
    if (!(type == kItemNone || type == kItemHex || type == kItemPack || type == kItemPacf ||
          type == kItemTextBinPair))
      t->hexDump("Server value", serverField(), serverLen_);
  }

  ConvState& state_;
  wnq::ConvSideState& side_;
  std::shared_ptr<ByteOrder> order_;
  Zones source_{}, target_{};
  int serverKind_;
  // Not constant: convertServerInPlace sets it for the length of one convertNum call.
  bool toServer_;
  const unsigned char* desc_ = nullptr;
  size_t descLimit_ = 0, descPos_ = 0;
  unsigned char* client_ = nullptr;
  unsigned char* server_ = nullptr;
  // The ends start at the parameter length and can be lowered by a header inside the walk; the
  // cursors are offsets from the start of each side.
  size_t length_ = 0, clientEnd_ = 0, serverEnd_ = 0, clientCur_ = 0, serverCur_ = 0;
  // Sizes of the current entry, filled by the set-up methods and used by convertItem to step
  // forward.
  size_t entryLen_ = 0, clientLen_ = 0, serverLen_ = 0;
  unsigned decimals_ = 0;
  unsigned depth_ = 0;
};

}  // namespace

// Types without a name answer an empty string, not null, so the result can go straight into a
// message.
const char* typeName(int type) {
  switch (type) {
#define WNQCONV_TYPE(code, text) case code: return text;
    WNQCONV_TYPE(1, "BIN") WNQCONV_TYPE(2, "CHA") WNQCONV_TYPE(3, "DBCS") WNQCONV_TYPE(4, "HEX")
    WNQCONV_TYPE(5, "MIX") WNQCONV_TYPE(6, "NUM") WNQCONV_TYPE(7, "NUMC") WNQCONV_TYPE(8, "PACK")
    WNQCONV_TYPE(9, "PACF") WNQCONV_TYPE(17, "BIN_AS_SIGNED_PICTURE")
    WNQCONV_TYPE(22, "NUM_AS_SIGNED_PICTURE") WNQCONV_TYPE(23, "NUMC_AS_SIGNED_PICTURE")
    WNQCONV_TYPE(24, "PACK_AS_SIGNED_PICTURE") WNQCONV_TYPE(25, "PACF_AS_SIGNED_PICTURE")
    WNQCONV_TYPE(33, "BIN_AS_FLOAT") WNQCONV_TYPE(38, "NUM_AS_FLOAT")
    WNQCONV_TYPE(39, "NUMC_AS_FLOAT") WNQCONV_TYPE(40, "PACK_AS_FLOAT")
    WNQCONV_TYPE(41, "PACF_AS_FLOAT") WNQCONV_TYPE(49, "BIN_AS_DOUBLE")
    WNQCONV_TYPE(54, "NUM_AS_DOUBLE") WNQCONV_TYPE(55, "NUMC_AS_DOUBLE")
    WNQCONV_TYPE(56, "PACK_AS_DOUBLE") WNQCONV_TYPE(57, "PACF_AS_DOUBLE")
#undef WNQCONV_TYPE
    default: return "";
  }
}

bool makeConverters(ConvState& state, char remoteKind, wnq::ConvSideState& toServer,
                    wnq::ConvSideState& toClient, std::unique_ptr<ParmConverter>* out) {
  // The kind arrives as a character, '0' to '2'. Any other gives false and leaves out untouched.
  int kind = remoteKind - '0';
  if (kind < 0 || kind > 2) return false;
  std::shared_ptr<ByteOrder> order;
  // Kind 1 keeps the byte order; kinds 0 and 2 get theirs reversed.
  if (kind == 1) order = std::make_shared<SameByteOrder>();
  else order = std::make_shared<SwappedByteOrder>();
  // out must have room for two: first toward the server, then toward the client. Both keep
  // references to state and to their side, which have to outlive them.
  out[0] = std::make_unique<Converter>(state, toServer, order, kind, true);
  out[1] = std::make_unique<Converter>(state, toClient, order, kind, false);
  return true;
}

}  // namespace convdrv
