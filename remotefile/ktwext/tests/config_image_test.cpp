/*
 * Exercises the configuration tree, in which a SACB holds TSLEs, a TSLE holds a chain of FMLEs and
 * an FMLE can hold KEYDEFs, together with the packed image of that tree. The tests work on the
 * global pSACB, so those that build a tree set it before creating a TSLE. The round trip runs from
 * a built tree to packed bytes, then through KTWDestroy and a written ktwcfg.ktw to KTWInit, which
 * loads the tree again. Damaged images go the same way and must end in a tree of defaults. The
 * last test checks the growing image buffer by itself.
 */
#include <cstdio>
#include <cstring>

#include "image_buffer.h"
#include "ktwext_fixture.h"
#include "ktwext_internal.h"

using namespace ktwext_test;

namespace {

using ConfigTest = KtwFolder;

// Copies the image and frees the buffer, which PackKTWSpace leaves to its caller. The check is an
// EXPECT because ASSERT cannot be used in a function that returns a value; if the outputs stay
// null and 0, the result is an empty vector.
std::vector<unsigned char> packCurrent() {
  unsigned char* image = nullptr;
  uint32_t length = 0;
  EXPECT_EQ(PackKTWSpace(&image, &length), 0u);
  std::vector<unsigned char> out(image, image + length);
  std::free(image);
  return out;
}

uint32_t word(const std::vector<unsigned char>& v, std::size_t at) {
  // The bytes are promoted to int before shifting, so the top one is cast first: 0x80 or more
  // shifted by 24 would reach the sign bit. The bytes 4C 00 00 00 give 76.
  return v[at] | v[at + 1] << 8 | v[at + 2] << 16 | static_cast<uint32_t>(v[at + 3]) << 24;
}

FMLE* mapFor(const char* fileName) {
  FMLE* m = CreateFMLE();
  // The name is allotted under the map's own poolId, as are the other strings and the keys that
  // buildFullTree adds to a map.
  m->targetFileName = ktwext::newPoolString(&m->poolId, fileName, std::strlen(fileName));
  return m;
}

// A tree with every kind of block and string, for round trips.
void buildFullTree() {
  // This must come first: CreateTSLE is given only a name and attaches the new element to the tree
  // in pSACB.
  pSACB = CreateSACB();
  pSACB->defaultSecurity = KTW_SECURITY_SAME;
  TSLE* a = CreateTSLE("NET.LU1");
  a->systemCcsid = 37;
  TSLE* b = CreateTSLE("LU2");
  b->conversationHold = 0;
  FMLE* m = mapFor("REMOTE.FILE");
  m->baseCcsid = 37;
  m->viewCcsid = 850;
  m->baseAdlFile = ktwext::newPoolString(&m->poolId, "base.adl", 8);
  m->viewPlanSpaceFile = ktwext::newPoolString(&m->poolId, "view.pln", 8);
  m->xlateFactor = 0.5;
  KEYDEF* k1 = CreateKeyListElem("KEY1", &m->poolId);
  k1->viewOffset = 4;
  k1->baseLength = 9;
  KEYDEF* k2 = CreateKeyListElem("KEY2", &m->poolId);
  // CreateKeyListElem is not told of a list, so the keys are chained by hand, KEY1 before KEY2.
  k1->next = k2;
  m->keyList = k1;
  AddFMLE(a, m);
  // A second map under the same TSLE makes lastFmle differ from firstFmle, so a round trip that
  // confuses the two links shows up in describe.
  AddFMLE(a, mapFor("SECOND"));
  AddFMLE(b, mapFor("THIRD"));
}

// Everything a tree holds, as text, for comparing trees.
std::string describe(const SACB* s) {
  std::string out;
  char line[256];
  std::snprintf(line, sizeof line, "SACB %u %u %u %.8s %u\n", s->defaultSystemCcsid,
                s->defaultMaxSendLimit, s->word32, s->defaultModeName, s->defaultSecurity);
  out += line;
  for (const TSLE* t = s->firstTsle; t; t = t->next) {
    // The precisions bound the reads, 17 characters for the name and 8 for the mode name, so a
    // blank-padded field needs no terminator. Pointers are printed as the names they lead to,
    // never as addresses, which would differ between two equal trees.
    std::snprintf(line, sizeof line, "TSLE %.17s %u %u %u %.8s %u last=%s\n", t->name,
                  t->conversationHold, t->maxSendLimit, t->security, t->modeName, t->systemCcsid,
                  t->lastFmle ? t->lastFmle->targetFileName : "-");
    out += line;
    for (const FMLE* m = t->firstFmle; m; m = m->next) {
      std::snprintf(line, sizeof line, "FMLE %s %u %u %s %s %s %g\n", m->targetFileName,
                    m->baseCcsid, m->viewCcsid, m->baseAdlFile ? m->baseAdlFile : "-",
                    m->viewAdlFile ? m->viewAdlFile : "-",
                    m->viewPlanSpaceFile ? m->viewPlanSpaceFile : "-", m->xlateFactor);
      out += line;
      for (const KEYDEF* k = m->keyList; k; k = k->next) {
        std::snprintf(line, sizeof line, "KEY %s %u %u %u %u\n", k->keyName, k->viewOffset,
                      k->viewLength, k->baseOffset, k->baseLength);
        out += line;
      }
    }
  }
  return out;
}

TEST_F(ConfigTest, DefaultsWithoutAConfigurationFile) {
  SACB* s = KTWInit();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(pSACB, s);
  EXPECT_STREQ(s->defaultModeName, "#INTER");
  EXPECT_EQ(s->defaultSecurity, KTW_SECURITY_PROGRAM);
  EXPECT_EQ(s->defaultMaxSendLimit, 4096u);
  EXPECT_EQ(s->defaultSystemCcsid, 500u);
  EXPECT_EQ(s->firstTsle, nullptr);
}

TEST_F(ConfigTest, FolderJoinKeepsOneSeparator) {
  EXPECT_EQ(ktwext::folderFile("dir\\", "ktwcfg.ktw"), "dir\\ktwcfg.ktw");
  EXPECT_EQ(ktwext::folderFile("dir/", "ktwcfg.ktw"), "dir/ktwcfg.ktw");
  EXPECT_EQ(ktwext::folderFile("dir", "ktwcfg.ktw"), "dir/ktwcfg.ktw");
  // A KTWUSER folder given with a trailing separator still finds its file.
  buildFullTree();
  std::vector<unsigned char> image = packCurrent();
  // With the built tree gone, a TSLE found after KTWInit can only come from the file; the defaults
  // have none.
  KTWDestroy();
  writeFile(dir_ / "ktwcfg.ktw", std::string(image.begin(), image.end()));
  setenv("KTWUSER", (dir_.string() + "/").c_str(), 1);
  SACB* s = KTWInit();
  ASSERT_NE(s, nullptr);
  EXPECT_NE(s->firstTsle, nullptr);
}

TEST_F(ConfigTest, TargetNamesAreCaseSensitiveAndMapsReplaced) {
  pSACB = CreateSACB();
  TSLE* upper = CreateTSLE("LU1");
  EXPECT_EQ(FindTSLE("LU1"), upper);
  EXPECT_EQ(FindTSLE("lu1"), nullptr);
  TSLE* lower = CreateTSLE("lu1");
  EXPECT_EQ(FindTSLE("lu1"), lower);
  EXPECT_EQ(FindTSLE("LU1 "), upper) << "names compare blank-padded";

  AddFMLE(upper, mapFor("A"));
  AddFMLE(upper, mapFor("B"));
  FMLE* replacement = mapFor("B");
  replacement->baseCcsid = 37;
  // The second "B" takes the place of the first, so the count stays 2 and lastFmle has to move to
  // the new map. Replacing "A" below tests the other end: firstFmle moves and lastFmle stays.
  AddFMLE(upper, replacement);
  int count = 0;
  for (FMLE* m = upper->firstFmle; m; m = m->next) ++count;
  EXPECT_EQ(count, 2);
  EXPECT_EQ(upper->lastFmle, replacement);
  FMLE* replaceFirst = mapFor("A");
  AddFMLE(upper, replaceFirst);
  EXPECT_EQ(upper->firstFmle, replaceFirst);
  EXPECT_EQ(upper->lastFmle, replacement);
  // A map that is not in the chain is refused with the logic-error message.
  FMLE* stray = mapFor("X");
  EXPECT_EQ(DelFMLE(stray, upper, nullptr), 3u);
  EXPECT_EQ(sKTWErrorMessage, 9u);
  EXPECT_EQ(DelFMLE(replacement, upper, nullptr), 0u);
  EXPECT_EQ(upper->lastFmle, replaceFirst);
  // The refused map belongs to no chain, so a TSLE on the stack with it as first and last element
  // lets DelFMLE accept it.
  TSLE scratch{};
  scratch.firstFmle = scratch.lastFmle = stray;
  EXPECT_EQ(DelFMLE(stray, &scratch, nullptr), 0u);
}

TEST_F(ConfigTest, ImageLayout) {
  pSACB = CreateSACB();
  // A SACB alone takes 76 bytes. With one TSLE of 90 bytes the FMLE starts at 166, its 56 bytes
  // end at 222, and the name "F" with its terminator brings the total to 224.
  EXPECT_EQ(packCurrent().size(), 76u);
  TSLE* t = CreateTSLE("LU1");
  FMLE* m = mapFor("F");
  m->baseCcsid = 37;
  AddFMLE(t, m);
  std::vector<unsigned char> image = packCurrent();
  ASSERT_EQ(image.size(), 224u);
  EXPECT_EQ(std::string(image.begin(), image.begin() + 4), "SACB");
  EXPECT_EQ(word(image, 16), 76u) << "first TSLE";
  EXPECT_EQ(std::string(image.begin() + 76, image.begin() + 80), "TSLE");
  // The name field is 17 bytes wide, filled with blanks and without a terminator.
  EXPECT_EQ(std::string(image.begin() + 96, image.begin() + 113), "LU1              ");
  EXPECT_EQ(word(image, 76 + 54), 166u) << "first FMLE";
  EXPECT_EQ(word(image, 76 + 58), 166u) << "last FMLE";
  EXPECT_EQ(word(image, 166 + 20), 222u) << "target file name";
  EXPECT_EQ(image[222], 'F');
  EXPECT_EQ(image[223], 0);
  // The CCSID sits at an odd offset, so it is put together from single bytes, low byte first: F4
  // 01 gives 500.
  EXPECT_EQ(image[45] | image[46] << 8, 500);
  EXPECT_EQ(std::string(image.begin() + 51, image.begin() + 57), "#INTER");
}

TEST_F(ConfigTest, PackWriteReadUnpackGivesTheSameTree) {
  buildFullTree();
  // The text is taken before KTWDestroy, as the tree cannot be read afterwards.
  std::string before = describe(pSACB);
  std::vector<unsigned char> image = packCurrent();
  KTWDestroy();
  writeFile(dir_ / "ktwcfg.ktw", std::string(image.begin(), image.end()));
  SACB* loaded = KTWInit();
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(describe(loaded), before);
}

TEST_F(ConfigTest, DamagedImagesAreRefusedAndDefaultsUsed) {
  buildFullTree();
  const std::vector<unsigned char> good = packCurrent();
  KTWDestroy();
  // The offsets are found by following the links in the good image: SACB to first TSLE, to its
  // first FMLE, to its key list. Each case then damages one known field.
  uint32_t tsle = word(good, 16);
  uint32_t fmle = word(good, tsle + 54);
  uint32_t keys = word(good, fmle + 36);
  // The message tells which level refused the image: 114 for the SACB, 112 for a TSLE, 113 for an
  // FMLE and 9 for a KEYDEF. A bad last-FMLE link counts as 112 because the field lies in the
  // TSLE. The link 0xFFFFFFFF tests the range check against wrapping: adding the 90 bytes of a
  // TSLE in 32 bits gives 89, which would look in range.
  struct Case {
    const char* what;
    std::size_t at;   // where a little-endian word is put (or a byte, see below)
    uint32_t value;
    bool cutInstead;  // cut the image to `at` bytes instead
    uint16_t message;
  } cases[] = {
      {"eye-catcher", 0, 0x58585858u, false, 114},  // "XXXX"
      {"too short for a SACB", 75, 0, true, 114},
      {"TSLE link past the end", 16, 0x7FFFFFF0u, false, 112},
      {"TSLE link near the top of the range", 16, 0xFFFFFFFFu, false, 112},
      {"TSLE chain loops", tsle + 8, tsle, false, 112},
      {"FMLE eye-catcher", fmle, 0x454C4D46u ^ 0x20u, false, 113},
      {"FMLE name past the end", fmle + 20, static_cast<uint32_t>(good.size()), false, 113},
      {"FMLE chain loops", fmle + 8, fmle, false, 113},
      {"last FMLE out of range", tsle + 58, 0xFFFFFF00u, false, 112},
      {"KEYDEF chain loops", keys + 12, keys, false, 9},
      {"KEYDEF name out of range", keys + 8, 0x10000000u, false, 9},
      {"unterminated last string", good.size() - 1, 0, true, 113},
  };
  for (const Case& c : cases) {
    std::vector<unsigned char> bad = good;
    if (c.cutInstead) {
      bad.resize(c.at);
    } else {
      // Stores the value low byte first, the order word() reads: 0x7FFFFFF0 becomes F0 FF FF 7F.
      for (int i = 0; i < 4; ++i) bad[c.at + i] = static_cast<unsigned char>(c.value >> (8 * i));
    }
    // Cleared so that a message left by the previous case cannot pass for this one.
    sKTWErrorMessage = 0;
    EXPECT_EQ(UnpackKTWSpace(bad.data(), static_cast<uint32_t>(bad.size())), 3u) << c.what;
    EXPECT_EQ(sKTWErrorMessage, c.message) << c.what;
    EXPECT_EQ(pSACB, nullptr) << c.what;
    writeFile(dir_ / "ktwcfg.ktw", std::string(bad.begin(), bad.end()));
    SACB* fallback = KTWInit();
    ASSERT_NE(fallback, nullptr) << c.what;
    EXPECT_EQ(fallback->firstTsle, nullptr) << c.what << ": defaults";
    // Drops the default tree, so that the next case can again expect a null pSACB after the
    // refusal.
    KTWDestroy();
  }
  EXPECT_EQ(UnpackKTWSpace(nullptr, 0), 3u);
}

TEST(ImageBuffer, GrowsByAStepOrByTheRequest) {
  ktwext::ImageBuffer buffer;
  ASSERT_TRUE(buffer.init());
  EXPECT_EQ(buffer.capacity(), 32768u);
  std::vector<unsigned char> fill(32768, 1);
  uint32_t at = 0;
  ASSERT_TRUE(buffer.add(fill.data(), 32768, &at));
  EXPECT_EQ(buffer.capacity(), 32768u) << "exactly full";
  std::vector<unsigned char> big(40000, 2);
  // The buffer is full and 40000 exceeds the step of 32768, so it grows by the request, to 72768.
  // The single byte added next grows it by a whole step, to 105536.
  ASSERT_TRUE(buffer.add(big.data(), 40000, &at));
  EXPECT_EQ(at, 32768u);
  EXPECT_EQ(buffer.capacity(), 32768u + 40000u);
  ASSERT_TRUE(buffer.add(fill.data(), 1, &at));
  EXPECT_EQ(buffer.capacity(), 32768u + 40000u + 32768u);
  // Four bytes starting two before the end would run two past it, so the change is refused.
  EXPECT_FALSE(buffer.alter(buffer.capacity() - 2, fill.data(), 4));
  EXPECT_TRUE(buffer.alter(0, big.data(), 4));
  // Ownership passes to the caller, who frees the memory. The first byte is 2 because alter has
  // overwritten the 1 stored there.
  unsigned char* owned = buffer.release();
  EXPECT_EQ(owned[0], 2);
  std::free(owned);
  EXPECT_FALSE(buffer.add(fill.data(), 1, &at)) << "no buffer after release";
}

}  // namespace
