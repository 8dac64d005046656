// The "@ls" modifier of a locale: keys with keyword values, turned into the
// value list that an object's create method applies.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "layout_common.h"

namespace layout {
namespace {

struct Keyword {
  const char* word;
  int32_t value;
};

struct DescriptorKey {
  const char* key;
  int32_t bit;
  const Keyword* keywords;
};

constexpr Keyword kOrientation[] = {{"ltr", 1}, {"rtl", 2}, {"ttblr", 3}, {"ttbrl", 4},
                                    {"contextual", 5}, {nullptr, 0}};
constexpr Keyword kContext[] = {{"ltr", 0x10}, {"rtl", 0x20}, {nullptr, 0}};
constexpr Keyword kTypeOfText[] = {
    {"visual", 0x300}, {"implicit", 0x100}, {"explicit", 0x200}, {nullptr, 0}};
constexpr Keyword kImplicitAlg[] = {{"basic", 0x1000}, {"implicit", 0x2000}, {nullptr, 0}};
constexpr Keyword kSwapping[] = {{"yes", 0x20000}, {"no", 0x10000}, {nullptr, 0}};
constexpr Keyword kNumerals[] = {{"nominal", 0x100000}, {"national", 0x200000},
                                 {"contextual", 0x300000}, {nullptr, 0}};
constexpr Keyword kShaping[] = {{"shaped", 0x1000000}, {"nominal", 0x2000000},
                                {"shform1", 0x3000000}, {"shform2", 0x4000000},
                                {"shform3", 0x5000000}, {"shform4", 0x6000000},
                                {nullptr, 0}};
constexpr Keyword kCheckMode[] = {{"stream", 1}, {"edit", 2}, {nullptr, 0}};

constexpr DescriptorKey kKeys[] = {
    {"orientation=", LayoutOrientation, kOrientation},
    {"context=", LayoutContext, kContext},
    {"typeoftext=", LayoutTypeOfText, kTypeOfText},
    {"implicitalg=", LayoutImplicitAlg, kImplicitAlg},
    {"swapping=", LayoutSwapping, kSwapping},
    {"numerals=", LayoutNumerals, kNumerals},
    {"shaping=", LayoutShaping, kShaping},
};

constexpr size_t kMaxValue = 200;

int32_t lookUp(const Keyword* table, const char* word) {
  for (; table->word; ++table)
    if (std::strcmp(table->word, word) == 0) return table->value;
  return 0;
}

// Copies the value that follows a key: blanks skipped, then up to one of the
// stop characters (or the end), at most kMaxValue characters. Answers the
// position after the value.
const char* readValue(const char* p, const char* stops, char* out) {
  while (*p == ' ') ++p;
  size_t n = 0;
  while (*p && !std::strchr(stops, *p) && n < kMaxValue) out[n++] = *p++;
  out[n] = '\0';
  return p;
}

void* wordValue(int32_t word) { return reinterpret_cast<void*>(static_cast<intptr_t>(word)); }

}  // namespace

LayoutValueItem* parseModifier(const char* modifier) {
  if (!modifier) return nullptr;
  while (*modifier == ' ') ++modifier;
  if (std::strncmp(modifier, "@ls", 3) != 0) return nullptr;
  auto* list = static_cast<LayoutValueItem*>(std::calloc(6, sizeof(LayoutValueItem)));
  if (!list) return nullptr;
  int n = 0;
  int32_t mask = 0, inWord = 0, outWord = 0;
  char first[kMaxValue + 1], second[kMaxValue + 1];
  for (const DescriptorKey& key : kKeys) {
    const char* at = std::strstr(modifier, key.key);
    if (!at) continue;
    mask |= key.bit;
    const char* p = readValue(at + std::strlen(key.key), " ,:", first);
    second[0] = '\0';
    if (*p == ':') readValue(p + 1, " ,", second);
    const int32_t inValue = lookUp(key.keywords, first);
    inWord |= inValue;
    outWord |= second[0] ? lookUp(key.keywords, second) : inValue;
  }
  if (mask) {
    list[n++] = {LayoutDescriptorMask, wordValue(mask)};
    list[n++] = {LayoutInOnlyDescriptors, wordValue(inWord)};
    list[n++] = {LayoutOutOnlyDescriptors, wordValue(outWord)};
  }
  if (const char* at = std::strstr(modifier, "checkmode=")) {
    readValue(at + std::strlen("checkmode="), " ,:", first);
    if (int32_t mode = lookUp(kCheckMode, first)) list[n++] = {LayoutCheckMode, wordValue(mode)};
  }
  if (const char* at = std::strstr(modifier, "InShapcharset=")) {
    readValue(at + std::strlen("InShapcharset="), " ,:", first);
    if (first[0]) {
      size_t len = std::strlen(first) + 1;
      if (char* copy = static_cast<char*>(std::malloc(len))) {
        std::memcpy(copy, first, len);
        list[n++] = {LayoutInShapeCharset, copy};
      }
    }
  }
  list[n] = {0, nullptr};
  return list;
}

void freeListTexts(LayoutValueItem* values) {
  if (!values) return;
  for (int i = 0; values[i].name != 0; ++i) {
    if (values[i].name == LayoutInShapeCharset || values[i].name == LayoutOutShapeCharset) {
      std::free(values[i].value);
      values[i].value = nullptr;
    }
  }
}

void freeModifierList(LayoutValueItem* list) {
  freeListTexts(list);
  std::free(list);
}

}  // namespace layout
