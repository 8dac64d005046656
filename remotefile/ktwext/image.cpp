// The compiled configuration image ktwcfg.ktw: the tree's blocks and strings one
// after another, every link an offset from the start (0 = none). Packing writes
// each field at its place; unpacking checks the whole image before it trusts a
// byte of it and builds native blocks.
#include <bit>
#include <cstring>
#include <unordered_set>

#include "image_buffer.h"
#include "bytes.h"
#include "ktwext_internal.h"
#include "recio.h"

namespace ktwext {

namespace {

// The first three numbers go straight into sKTWErrorMessage. A bad KEYDEF has no message of its
// own: it is reported as a logic error, with kDescBadKeydef passed to LE_Setup.
constexpr uint16_t kMsgBadTsle = 112;
constexpr uint16_t kMsgBadFmle = 113;
constexpr uint16_t kMsgBadSacb = 114;
constexpr int16_t kDescBadKeydef = 130;

// Field offsets.
namespace sacb {
// Fields are packed without alignment: the 2-byte CCSID at 45 is followed by the 4-byte send limit
// at 47, the 8-byte mode at 51 and the security byte at 59. They must therefore go through the
// bytes helpers, not through a struct laid over the image.
constexpr uint32_t kFirstTsle = 16, kWord28 = 28, kWord32 = 32, kCcsid = 45, kMaxSend = 47,
                   kMode = 51, kSecurity = 59;
}
namespace tsle {
// The 17-byte name at 20 ends where the conversation byte at 37 begins, and the 8-byte mode at 44
// ends at the CCSID, 52. A longer name or mode would shift everything after it.
constexpr uint32_t kNext = 8, kPool = 16, kName = 20, kConversation = 37, kMaxSend = 39,
                   kSecurity = 43, kMode = 44, kCcsid = 52, kFirstFmle = 54, kLastFmle = 58;
}
namespace fmle {
// The 8-byte factor at 48 ends the block at 56, which is KTW_FMLE_SIZE.
constexpr uint32_t kNext = 8, kPool = 12, kBaseCcsid = 16, kViewCcsid = 18, kTargetName = 20,
                   kBaseAdl = 24, kViewAdl = 28, kViewCps = 32, kKeyList = 36, kBaseLength = 40,
                   kViewLength = 44, kFactor = 48;
}
namespace keydef {
constexpr uint32_t kName = 8, kNext = 12, kViewOffset = 16, kViewLength = 20, kBaseOffset = 24,
                   kBaseLength = 28;
}

// ---- Packing ----

class Packer {
 public:
  // Appends each block with its links still 0, then patches a link once the offset of what it
  // points to is known. On failure the message is set and the partly filled buffer stays with the
  // packer, whose destructor frees it.
  bool pack(const SACB* root) {
    if (!buffer_.init()) {
      sKTWErrorMessage = kMsgNoStorage;
      return false;
    }
    // Zero-filled, so bytes that are not set below and links that are never patched come out as 0,
    // meaning none.
    unsigned char block[KTW_SACB_SIZE] = {};
    std::memcpy(block, "SACB", 4);
    bytes::wr32(block + sacb::kWord28, root->word28);
    bytes::wr32(block + sacb::kWord32, root->word32);
    bytes::wr16(block + sacb::kCcsid, root->defaultSystemCcsid);
    bytes::wr32(block + sacb::kMaxSend, root->defaultMaxSendLimit);
    std::memcpy(block + sacb::kMode, root->defaultModeName, KTW_MODE_NAME_LENGTH);
    block[sacb::kSecurity] = root->defaultSecurity;
    uint32_t at = 0;
    // This must be the first block added: it lands at offset 0, where the unpacker expects it, and
    // that is why 0 can stand for "no link" everywhere else.
    if (!buffer_.add(block, sizeof block, &at)) return fail(kMsgNoStorage);
    if (root->firstTsle != nullptr) {
      uint32_t first = 0;
      if (!packTargets(root->firstTsle, &first) || !patch(at + sacb::kFirstTsle, first))
        return false;
    }
    return true;
  }
  ImageBuffer& buffer() { return buffer_; }

 private:
  bool fail(uint16_t message) {
    sKTWErrorMessage = message;
    return false;
  }
  // Takes an offset rather than a pointer because add may move the area when it grows. With a
  // first target at 76, patch(16, 76) writes the bytes 4C 00 00 00.
  bool patch(uint32_t position, uint32_t value) {
    unsigned char word[4];
    bytes::wr32(word, value);
    return buffer_.alter(position, word, 4) || fail(kMsgNoStorage);
  }
  // The terminator is stored too, since the unpacker finds the end of a string by it. "AB" takes 3
  // bytes, and no padding follows, so the next block may start at an odd offset.
  bool addString(const char* text, uint32_t* offset) {
    return buffer_.add(text, static_cast<uint32_t>(std::strlen(text) + 1), offset) ||
           fail(kMsgNoStorage);
  }

  // Chains are walked in a loop (not by recursion), patching each predecessor.
  bool packTargets(const TSLE* t, uint32_t* first) {
    // 0 means no predecessor yet. No target can have that offset, because the SACB occupies it.
    uint32_t previous = 0;
    for (; t != nullptr; t = t->next) {
      if (std::memcmp(t->eyeCatcher, "TSLE", 4) != 0) return fail(kMsgBadTsle);
      unsigned char block[KTW_TSLE_SIZE] = {};
      std::memcpy(block, "TSLE", 4);
      // Copied at full width: the name is blank-padded and has no terminator, so string functions
      // would run past it.
      std::memcpy(block + tsle::kName, t->name, KTW_TARGET_NAME_LENGTH);
      block[tsle::kConversation] = t->conversationHold;
      bytes::wr32(block + tsle::kMaxSend, t->maxSendLimit);
      block[tsle::kSecurity] = t->security;
      std::memcpy(block + tsle::kMode, t->modeName, KTW_MODE_NAME_LENGTH);
      bytes::wr16(block + tsle::kCcsid, t->systemCcsid);
      uint32_t at = 0;
      if (!buffer_.add(block, sizeof block, &at)) return fail(kMsgNoStorage);
      if (previous == 0)
        *first = at;
      else if (!patch(previous + tsle::kNext, at))
        return false;
      // A target's maps follow it before the next target is added. With the first target at 76,
      // its first map starts at 76 + 90 = 166.
      if (t->firstFmle != nullptr) {
        uint32_t head = 0, tail = 0;
        if (!packMaps(t->firstFmle, &head, &tail) || !patch(at + tsle::kFirstFmle, head) ||
            !patch(at + tsle::kLastFmle, tail))
          return false;
      }
      previous = at;
    }
    return true;
  }

  // Returns the offsets of both ends of the chain, because the TSLE stores a first and a last
  // link. For a single map the two are equal.
  bool packMaps(const FMLE* m, uint32_t* first, uint32_t* last) {
    uint32_t previous = 0;
    for (; m != nullptr; m = m->next) {
      if (std::memcmp(m->eyeCatcher, "FMLE", 4) != 0) return fail(kMsgBadFmle);
      unsigned char block[KTW_FMLE_SIZE] = {};
      std::memcpy(block, "FMLE", 4);
      bytes::wr16(block + fmle::kBaseCcsid, m->baseCcsid);
      bytes::wr16(block + fmle::kViewCcsid, m->viewCcsid);
      bytes::wr32(block + fmle::kBaseLength, m->baseRecordLength);
      bytes::wr32(block + fmle::kViewLength, m->viewRecordLength);
      // The bits of the double are stored as a 64-bit integer, so the factor comes back exactly
      // and in the same byte order as the other fields.
      bytes::wr64(block + fmle::kFactor, std::bit_cast<uint64_t>(m->xlateFactor));
      uint32_t at = 0;
      if (!buffer_.add(block, sizeof block, &at)) return fail(kMsgNoStorage);
      if (previous == 0)
        *first = at;
      else if (!patch(previous + fmle::kNext, at))
        return false;
      if (m->keyList != nullptr) {
        uint32_t keys = 0;
        if (!packKeys(m->keyList, &keys) || !patch(at + fmle::kKeyList, keys)) return false;
      }
      // A null target name is written as an empty string because the unpacker refuses a map whose
      // name offset is 0. The other three may be absent: a null one is skipped and its link stays
      // 0.
      const struct {
        const char* text;
        uint32_t field;
      } strings[] = {{m->targetFileName ? m->targetFileName : "", fmle::kTargetName},
                     {m->baseAdlFile, fmle::kBaseAdl},
                     {m->viewAdlFile, fmle::kViewAdl},
                     {m->viewPlanSpaceFile, fmle::kViewCps}};
      for (const auto& s : strings) {
        if (s.text == nullptr) continue;
        uint32_t offset = 0;
        if (!addString(s.text, &offset) || !patch(at + s.field, offset)) return false;
      }
      previous = at;
    }
    *last = previous;
    return true;
  }

  // Each key is followed directly by its name. A null name is written as an empty string, since
  // unpackKeys needs a name offset other than 0.
  bool packKeys(const KEYDEF* k, uint32_t* first) {
    uint32_t previous = 0;
    for (; k != nullptr; k = k->next) {
      if (std::memcmp(k->eyeCatcher, "KEYDEF", 6) != 0) {
        LE_Setup("PackKeyList()", kDescBadKeydef);
        return fail(kMsgLogicError);
      }
      unsigned char block[KTW_KEYDEF_SIZE] = {};
      std::memcpy(block, "KEYDEF", 6);
      bytes::wr32(block + keydef::kViewOffset, k->viewOffset);
      bytes::wr32(block + keydef::kViewLength, k->viewLength);
      bytes::wr32(block + keydef::kBaseOffset, k->baseOffset);
      bytes::wr32(block + keydef::kBaseLength, k->baseLength);
      uint32_t at = 0, name = 0;
      if (!buffer_.add(block, sizeof block, &at)) return fail(kMsgNoStorage);
      if (!addString(k->keyName ? k->keyName : "", &name) || !patch(at + keydef::kName, name))
        return false;
      if (previous == 0)
        *first = at;
      else if (!patch(previous + keydef::kNext, at))
        return false;
      previous = at;
    }
    return true;
  }

  ImageBuffer buffer_;
};

// ---- Unpacking ----

class Unpacker {
 public:
  // The image is borrowed: it must stay valid until run returns, and it is not freed here.
  Unpacker(const unsigned char* image, uint32_t length) : image_(image), length_(length) {}

  // 0 with *root built; else 3 or 4 with sKTWErrorMessage set and nothing left.
  uint16_t run(SACB** root) {
    // The length is tested before the eye catcher is compared, so an image of 75 bytes is refused
    // without being read.
    if (image_ == nullptr || !bytes::fits(0, KTW_SACB_SIZE, length_) ||
        std::memcmp(image_, "SACB", 4) != 0)
      return damaged(kMsgBadSacb);
    SACB* s = CreateSACB();
    if (s == nullptr) return noStorage();
    s->word28 = bytes::rd32(image_ + sacb::kWord28);
    s->word32 = bytes::rd32(image_ + sacb::kWord32);
    s->defaultSystemCcsid = bytes::rd16(image_ + sacb::kCcsid);
    s->defaultMaxSendLimit = bytes::rd32(image_ + sacb::kMaxSend);
    std::memcpy(s->defaultModeName, image_ + sacb::kMode, KTW_MODE_NAME_LENGTH);
    s->defaultSecurity = image_[sacb::kSecurity];
    uint16_t rc = unpackTargets(s, bytes::rd32(image_ + sacb::kFirstTsle));
    // Each new block is linked into the tree before anything after it can fail, so freeing from
    // the root also reaches a half-built target or map.
    if (rc != kOk) {
      freeTree(s);
      return rc;
    }
    *root = s;
    return kOk;
  }

 private:
  uint16_t damaged(uint16_t message) {
    sKTWErrorMessage = message;
    return kError;
  }
  uint16_t noStorage() {
    sKTWErrorMessage = kMsgNoStorage;
    return kFailure;
  }
  // A record is taken once: a link back to one already seen is a loop, which
  // is damage rather than a chain to walk for ever.
  bool record(uint32_t offset, uint32_t size, const char* eye, std::size_t eyeLength) {
    return offset != 0 && bytes::fits(offset, size, length_) &&
           std::memcmp(image_ + offset, eye, eyeLength) == 0 && seen_.insert(offset).second;
  }
  // A stored string: it must end inside the image.
  bool text(uint32_t offset, const char** out, std::size_t* length) {
    // Rejecting an offset at or past the end also keeps length_ - offset from wrapping, so the
    // search for the terminator stops at the last byte. Strings are not entered in seen_, so two
    // fields may share one.
    if (offset == 0 || offset >= length_) return false;
    const void* end = std::memchr(image_ + offset, '\0', length_ - offset);
    if (end == nullptr) return false;
    *out = reinterpret_cast<const char*>(image_ + offset);
    *length = static_cast<const unsigned char*>(end) - (image_ + offset);
    return true;
  }

  uint16_t unpackTargets(SACB* root, uint32_t offset) {
    // link points at the pointer to fill next, first the root's and then the last target's next,
    // so the first target needs no special case.
    TSLE** link = &root->firstTsle;
    // The step reads the next link from a block that record has already accepted in the body, so
    // that read stays inside the image.
    for (; offset != 0; offset = bytes::rd32(image_ + offset + tsle::kNext)) {
      if (!record(offset, KTW_TSLE_SIZE, "TSLE", 4)) return damaged(kMsgBadTsle);
      TSLE* t = newTsle();
      if (t == nullptr) return noStorage();
      *link = t;
      link = &t->next;
      const unsigned char* b = image_ + offset;
      std::memcpy(t->name, b + tsle::kName, KTW_TARGET_NAME_LENGTH);
      t->conversationHold = b[tsle::kConversation];
      t->maxSendLimit = bytes::rd32(b + tsle::kMaxSend);
      t->security = b[tsle::kSecurity];
      std::memcpy(t->modeName, b + tsle::kMode, KTW_MODE_NAME_LENGTH);
      t->systemCcsid = bytes::rd16(b + tsle::kCcsid);
      uint32_t firstMap = bytes::rd32(b + tsle::kFirstFmle);
      uint32_t lastMap = bytes::rd32(b + tsle::kLastFmle);
      if (firstMap != 0) {
        // The stored last link is tested only for being non-zero and in range. t->lastFmle itself
        // is set by unpackMaps as it chains the maps.
        if (!bytes::fits(lastMap, KTW_FMLE_SIZE, length_) || lastMap == 0)
          return damaged(kMsgBadTsle);
        uint16_t rc = unpackMaps(t, firstMap);
        if (rc != kOk) return rc;
      }
    }
    return kOk;
  }

  uint16_t unpackMaps(TSLE* target, uint32_t offset) {
    // An offset of 0 ends the chain; as with targets, the next link is read only from a block
    // already accepted.
    for (; offset != 0; offset = bytes::rd32(image_ + offset + fmle::kNext)) {
      if (!record(offset, KTW_FMLE_SIZE, "FMLE", 4)) return damaged(kMsgBadFmle);
      FMLE* m = CreateFMLE();
      if (m == nullptr) return noStorage();
      // Chained at once, so a failure below frees it with the tree.
      if (target->lastFmle != nullptr)
        target->lastFmle->next = m;
      else
        target->firstFmle = m;
      target->lastFmle = m;
      const unsigned char* b = image_ + offset;
      m->baseCcsid = bytes::rd16(b + fmle::kBaseCcsid);
      m->viewCcsid = bytes::rd16(b + fmle::kViewCcsid);
      m->baseRecordLength = bytes::rd32(b + fmle::kBaseLength);
      m->viewRecordLength = bytes::rd32(b + fmle::kViewLength);
      m->xlateFactor = std::bit_cast<double>(bytes::rd64(b + fmle::kFactor));
      const struct {
        uint32_t field;
        char** out;
        bool required;
      } strings[] = {{fmle::kTargetName, &m->targetFileName, true},
                     {fmle::kBaseAdl, &m->baseAdlFile, false},
                     {fmle::kViewAdl, &m->viewAdlFile, false},
                     {fmle::kViewCps, &m->viewPlanSpaceFile, false}};
      for (const auto& s : strings) {
        uint32_t at = bytes::rd32(b + s.field);
        // A zero offset leaves an optional string as CreateFMLE set it. For the target name it
        // goes on to text, which refuses 0, so the map counts as damaged.
        if (at == 0 && !s.required) continue;
        const char* value = nullptr;
        std::size_t length = 0;
        if (!text(at, &value, &length)) return damaged(kMsgBadFmle);
        *s.out = newPoolString(&m->poolId, value, length);
        if (*s.out == nullptr) return noStorage();
      }
      uint32_t keys = bytes::rd32(b + fmle::kKeyList);
      if (keys != 0) {
        uint16_t rc = unpackKeys(m, keys);
        if (rc != kOk) return rc;
      }
    }
    return kOk;
  }

  uint16_t unpackKeys(FMLE* map, uint32_t offset) {
    KEYDEF** link = &map->keyList;
    for (; offset != 0; offset = bytes::rd32(image_ + offset + keydef::kNext)) {
      const char* name = nullptr;
      std::size_t length = 0;
      // record must come first: it proves that all 32 bytes of the KEYDEF lie in the image before
      // the name offset is read from it.
      if (!record(offset, KTW_KEYDEF_SIZE, "KEYDEF", 6) ||
          !text(bytes::rd32(image_ + offset + keydef::kName), &name, &length)) {
        LE_Setup("UnpackKeyList()", kDescBadKeydef);
        return damaged(kMsgLogicError);
      }
      KEYDEF* k = CreateKeyListElem(std::string(name, length).c_str(), &map->poolId);
      if (k == nullptr) return noStorage();
      *link = k;
      link = &k->next;
      const unsigned char* b = image_ + offset;
      k->viewOffset = bytes::rd32(b + keydef::kViewOffset);
      k->viewLength = bytes::rd32(b + keydef::kViewLength);
      k->baseOffset = bytes::rd32(b + keydef::kBaseOffset);
      k->baseLength = bytes::rd32(b + keydef::kBaseLength);
    }
    return kOk;
  }

  const unsigned char* image_;
  uint32_t length_;
  // One set serves targets, maps and keys across the whole image, so a map chain reached from two
  // targets, or a key list from two maps, is refused just like a loop.
  std::unordered_set<uint32_t> seen_;
};

}  // namespace

}  // namespace ktwext

using namespace ktwext;

// On success the caller owns *image. The size is taken before release, which resets it to 0. On
// failure neither output is written.
extern "C" uint16_t PackKTWSpace(unsigned char** image, uint32_t* length) {
  if (image == nullptr || length == nullptr || pSACB == nullptr) return 1;
  Packer packer;
  if (!packer.pack(pSACB)) return 1;
  *length = packer.buffer().size();
  *image = packer.buffer().release();
  return 0;
}

// pSACB is assigned only after the whole image has been unpacked, so a failure does not replace it
// here. The tree it pointed to before is not freed by this routine; a caller that still holds one
// runs KTWDestroy first.
extern "C" uint16_t UnpackKTWSpace(const unsigned char* image, uint32_t length) {
  SACB* root = nullptr;
  uint16_t rc = Unpacker(image, length).run(&root);
  if (rc == kOk) pSACB = root;
  return rc;
}
