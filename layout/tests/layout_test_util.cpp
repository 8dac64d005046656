/*
 * Wraps iconv and the layout library's list-based calls so that a test can state its input in one
 * line. The set helpers build a zero-terminated item list and hand back the library's result
 * unjudged, leaving the checks to the tests; transform gathers text, maps and properties into one
 * Result.
 */
#include "layout_test_util.h"

#include <iconv.h>

namespace layout_test {

std::string convert(const std::string& text, const char* from, const char* to) {
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return "";
  std::string out(text.size() * 4 + 16, '\0');
  char* in = const_cast<char*>(text.data());
  size_t inLeft = text.size();
  char* o = out.data();
  size_t outLeft = out.size();
  while (inLeft > 0) {
    // One failing byte is replaced and skipped, so the loop advances; a two-byte UTF-8 letter that
    // the target lacks gives two '?'. The conversion state is then reset.
    if (iconv(cd, &in, &inLeft, &o, &outLeft) == static_cast<size_t>(-1)) {
      *o++ = '?';
      --outLeft;
      ++in;
      --inLeft;
      iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
  }
  iconv_close(cd);
  out.resize(out.size() - outLeft);
  return out;
}

Result transform(LayoutObject object, const std::string& input, size_t outputSize) {
  Result r;
  const size_t n = input.size();
  if (outputSize == SIZE_MAX) outputSize = n;
  // The spare element gives data() a real buffer even for an output size of 0.
  std::vector<char> out(outputSize + 1);
  r.inToOut.assign(n, 0);
  r.outToIn.assign(outputSize + 1, 0);
  r.properties.assign(n, 0);
  size_t size = outputSize;
  r.rc = m_transform_layout(object, input.data(), n, out.data(), &size, r.inToOut.data(),
                            r.outToIn.data(), r.properties.data(), nullptr);
  r.text.assign(out.data(), size);
  r.outToIn.resize(size);
  return r;
}

int setPair(LayoutObject object, int32_t name, int32_t in, int32_t out) {
  LayoutDescriptorPair pair{in, out};
  LayoutValueItem items[] = {{name, &pair}, {0, nullptr}};
  int index = 0;
  return m_setvalues_layout(object, items, &index);
}

int setCharsets(LayoutObject object, const char* in, const char* out) {
  LayoutValueItem items[] = {{LayoutInShapeCharset, const_cast<char*>(in)},
                             {LayoutOutShapeCharset, const_cast<char*>(out)},
                             {0, nullptr}};
  int index = 0;
  return m_setvalues_layout(object, items, &index);
}

}  // namespace layout_test
