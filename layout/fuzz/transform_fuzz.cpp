// Feeds arbitrary settings and text to the Arabic transform and to the
// modifier parser.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "layout_common.h"
#include "lx_1256.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The first six bytes choose the settings and the rest is the text, which is empty when size is
  // exactly 6.
  if (size < 6) return 0;
  static const int32_t orientations[] = {ORIENTATION_LTR, ORIENTATION_RTL, ORIENTATION_CONTEXTUAL};
  static const int32_t texts[] = {TEXT_IMPLICIT, TEXT_VISUAL};
  // One byte picks two of these seven names as base-seven digits: data[4] = 9 gives index 2,
  // "1127", for input and index 1, "1256", for output.
  static const char* charsets[] = {"864", "1256", "1127", "ISO8859-6", "ISO8859-8", "QBX-862",
                                   "850"};
  LayoutObject o = __LayoutObjectArabicInit("Ar_AA.1256");
  if (!o) return 0;
  // The same scheme in base three: data[0] = 7 gives index 1, right-to-left, for input and index
  // 2, contextual, for output.
  LayoutDescriptorPair orient{orientations[data[0] % 3], orientations[(data[0] / 3) % 3]};
  LayoutDescriptorPair text{texts[data[1] & 1], texts[(data[1] >> 1) & 1]};
  LayoutDescriptorPair swap{SWAPPING_NO, (data[1] & 4) ? SWAPPING_YES : SWAPPING_NO};
  LayoutDescriptorPair num{NUMERALS_NOMINAL, NUMERALS_NOMINAL + 0x100000 * (data[2] % 3)};
  LayoutDescriptorPair shp{TEXT_NOMINAL, TEXT_SHAPED + 0x1000000 * (data[3] % 6)};
  LayoutDescriptorPair ctx{CONTEXT_LTR, (data[1] & 8) ? CONTEXT_RTL : CONTEXT_LTR};
  LayoutValueItem items[] = {{LayoutOrientation, &orient},
                             {LayoutTypeOfText, &text},
                             {LayoutSwapping, &swap},
                             {LayoutNumerals, &num},
                             {LayoutShaping, &shp},
                             {LayoutContext, &ctx},
                             {LayoutInShapeCharset, const_cast<char*>(charsets[data[4] % 7])},
                             {LayoutOutShapeCharset, const_cast<char*>(charsets[(data[4] / 7) % 7])},
                             {0, nullptr}};
  int index = 0;
  __LSArabicSetValues(o, items, &index);
  // The capacity, 0 to 255, does not depend on the text length, so outputs too small for the text
  // are tried as well.
  const size_t outCap = data[5];
  // A well-behaved caller's input: sizes above 10000 mean NUL-terminated.
  std::vector<char> input(data + 6, data + size);
  input.push_back('\0');
  const size_t inputSize = input.size() - 1;
  // The extra element keeps data() a real address when the capacity is 0.
  std::vector<char> output(outCap + 1);
  std::vector<size_t> i2o(input.size()), o2i(outCap + 1);
  std::vector<unsigned char> props(input.size());
  size_t outSize = outCap;
  __LSArabicTransform(o, input.data(), inputSize, output.data(), &outSize, i2o.data(),
                      o2i.data(), props.data(), nullptr);
  __LSArabicDestroy(o);

  // The parser gets the whole input, settings bytes included, but sees it only up to the first
  // zero byte.
  std::string modifier(reinterpret_cast<const char*>(data), size);
  LayoutValueItem* list = layout::parseModifier(modifier.c_str());
  layout::freeModifierList(list);
  return 0;
}
