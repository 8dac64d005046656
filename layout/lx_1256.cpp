// The Arabic layout object: its values, defaults and transform.
#include "lx_1256.h"

#include <algorithm>
#include <cstdlib>
#include <new>
#include <cstring>
#include <vector>

#include "arabic_reorder.h"
#include "arabic_shape.h"
#include "arabic_tables.h"
#include "layout_common.h"

namespace {

// Engine options that no attribute reaches; they keep these values.
struct ArabicEngineState {
  char workingCodePage[8];
  int outputMode;  // -1: output written by copying
  int options[4];
};

struct ArabicObject {
  LayoutObjectRec head;
  ArabicEngineState* engine;
  // The orientation the caller set; a transform stores the resolved values in
  // the object and a reset brings these back.
  LayoutDescriptorPair setOrientation;
};

enum Descriptor { kOrientation, kContext, kTypeOfText, kImplicitAlg, kSwapping, kNumerals, kShaping };

int copyTransform(LayoutObject object, const uint16_t* input, size_t inputSize, uint16_t* output,
                  size_t* outputSize, size_t* inToOut, size_t* outToIn,
                  unsigned char* properties, size_t* inputIndex);

const LayoutMethodTable arabicMethods = {__LSArabicCreate,    __LSArabicDestroy,
                                         __LSArabicGetValues, __LSArabicSetValues,
                                         __LSArabicTransform, copyTransform};

bool arabicCheck(int d, int32_t value, bool) {
  switch (d) {
    case kOrientation:
      return value == ORIENTATION_LTR || value == ORIENTATION_RTL ||
             value == ORIENTATION_CONTEXTUAL;
    case kContext: return value == CONTEXT_LTR || value == CONTEXT_RTL;
    case kTypeOfText: return value == TEXT_IMPLICIT || value == TEXT_VISUAL;
    case kImplicitAlg: return value == IMPLICIT_BASIC || value == IMPLICIT_FULL;
    case kSwapping: return value == SWAPPING_NO || value == SWAPPING_YES;
    case kNumerals: return value >= NUMERALS_NOMINAL && value <= NUMERALS_CONTEXTUAL;
    case kShaping: return value >= TEXT_SHAPED && value <= TEXT_SHFORM4;
    default: return false;
  }
}

ArabicObject* arabicOf(LayoutObject object) { return reinterpret_cast<ArabicObject*>(object); }

int32_t& in(LayoutObject o, Descriptor d) { return o->descriptors[d]->in; }
int32_t& out(LayoutObject o, Descriptor d) { return o->descriptors[d]->out; }

// Input lam-alef ligatures of code page 864 become lam and alef when the
// buffer ends in a blank that can make room; byte 159 is dropped.
int expandLigatures(std::vector<uint8_t>& s, bool ltr) {
  int result = 0;
  const size_t n = s.size();
  size_t i = 0;
  while (i < n) {
    uint8_t alef = 0;
    switch (s[i]) {
      case 153: case 154: alef = arabic::kAlefHamzaAbove; break;
      case 157: case 158: alef = arabic::kAlef; break;
      case 249: case 250: alef = arabic::kAlefMadda; break;
      case 159:
        // Dropped; the byte moved into its place is looked at next.
        std::copy(s.begin() + static_cast<long>(i) + 1, s.end(), s.begin() + static_cast<long>(i));
        s[n - 1] = ' ';
        continue;
      default: ++i; continue;
    }
    if (i + 1 < n && s[n - 1] == ' ') {
      std::copy_backward(s.begin() + static_cast<long>(i) + 1, s.end() - 1, s.end());
      s[i] = ltr ? alef : arabic::kLam;
      s[i + 1] = ltr ? arabic::kLam : alef;
      i += 2;
    } else {
      s[i] = arabic::kUnmapped;
      result = -100;
      ++i;
    }
  }
  return result;
}

int firstStrong(const std::vector<uint8_t>& w) {
  for (uint8_t b : w) {
    if ((b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z')) return ORIENTATION_LTR;
    if ((b >= 131 && b <= 134) || (b >= 149 && b <= 163) || b > 164) return ORIENTATION_RTL;
  }
  return 0;
}

int32_t resolve(int32_t orientation, int strong, int32_t context) {
  if (orientation != ORIENTATION_CONTEXTUAL) return orientation;
  if (strong) return strong;
  return context == CONTEXT_RTL ? ORIENTATION_RTL : ORIENTATION_LTR;
}

void toCodePage(uint8_t* b, size_t n, const char* name) {
  const arabic::Tables& t = arabic::tables();
  const uint8_t* table = nullptr;
  switch (arabic::codePageNumber(name)) {
    case arabic::kCp864: table = t.to864; break;
    case arabic::kCp1127: table = t.to1127; break;
    case arabic::kCp1256: table = t.to1256; break;
    case arabic::kCp1089: table = t.to1089; break;
    default: return;
  }
  for (size_t i = 0; i < n; ++i) b[i] = table[b[i]];
}

int arabicTransform(LayoutObject o, const char* input, size_t inputSize, void* output,
                    size_t* outputSize, size_t* inToOut, size_t* outToIn,
                    unsigned char* properties, size_t* inputIndex) {
  ArabicObject* a = arabicOf(o);
  if (!input) {
    *o->descriptors[kOrientation] = a->setOrientation;
    return 0;
  }
  if (!outputSize) {
    layout::raise(LayoutErrInvalid);
    return -1;
  }
  size_t total = inputSize;
  if (inputSize == static_cast<size_t>(-1) || inputSize > 10000) total = std::strlen(input);
  const size_t start = inputIndex ? *inputIndex : 0;
  if (start > total) {
    layout::raise(LayoutErrInvalid);
    return -1;
  }
  const size_t n = total - start;
  std::vector<uint8_t> work(reinterpret_cast<const uint8_t*>(input) + start,
                            reinterpret_cast<const uint8_t*>(input) + total);
  int result = 0;
  const bool in864 = std::strcmp(o->in_shape_charset, "864") == 0;
  if (in864) result = expandLigatures(work, in(o, kOrientation) == ORIENTATION_LTR);
  const arabic::Tables& t = arabic::tables();
  const int inCp = arabic::codePageNumber(o->in_shape_charset);
  if (inCp == arabic::kCp1256 || inCp == arabic::kCp864) {
    const uint8_t* table = inCp == arabic::kCp1256 ? t.from1256 : t.from864;
    for (uint8_t& b : work) b = table[b];
  }
  if (*outputSize == 0) {
    *outputSize = n * static_cast<size_t>(o->output_size_factor);
    return 0;
  }
  const int32_t numerals = in(o, kNumerals) == out(o, kNumerals) ? 0 : out(o, kNumerals);
  const int strong = firstStrong(work);
  in(o, kOrientation) = resolve(in(o, kOrientation), strong, in(o, kContext));
  out(o, kOrientation) = resolve(out(o, kOrientation), strong, out(o, kContext));
  const bool implicitIn = in(o, kTypeOfText) == TEXT_IMPLICIT;
  int direction = implicitIn ? arabic::kShapeFromStart : in(o, kOrientation);

  std::vector<size_t> i2o(n), o2i(n);
  std::vector<unsigned char> props(n, 0);
  for (size_t i = 0; i < n; ++i) i2o[i] = o2i[i] = i;
  if (implicitIn || out(o, kTypeOfText) == TEXT_IMPLICIT) {
    arabic::ReorderOptions r;
    r.orientation = in(o, kOrientation);
    r.outCodePage = o->out_shape_charset;
    r.numerals = numerals;
    r.swapping = in(o, kSwapping) != out(o, kSwapping);
    r.reordering = in(o, kTypeOfText) != out(o, kTypeOfText);
    arabic::reorder(work.data(), n, r, props.data(), i2o.data(), o2i.data());
    if (in(o, kOrientation) == ORIENTATION_LTR) direction = 3 - direction;
  } else {
    if (in(o, kSwapping) != out(o, kSwapping) &&
        (in(o, kOrientation) == ORIENTATION_RTL || out(o, kOrientation) == ORIENTATION_RTL))
      for (uint8_t& b : work) b = arabic::mirrorOf(b, o->out_shape_charset);
    if (numerals) {
      for (uint8_t& b : work) {
        if (numerals == NUMERALS_NATIONAL && b >= '0' && b <= '9')
          b = static_cast<uint8_t>(b - '0' + arabic::kNationalZero);
        else if (numerals != NUMERALS_NATIONAL && b >= 176 && b <= 185)
          b = static_cast<uint8_t>(b - arabic::kNationalZero + '0');
      }
    }
  }
  if (in(o, kOrientation) != out(o, kOrientation) && n > 0) {
    std::reverse(work.begin(), work.end());
    std::reverse(o2i.begin(), o2i.end());
    for (size_t& v : i2o) v = n - 1 - v;
    direction = 3 - direction;
  }
  if (in(o, kShaping) != out(o, kShaping) && o->shaping_active) {
    const bool shapedTarget = std::strcmp(o->out_shape_charset, "864") == 0 ||
                              std::strcmp(o->out_shape_charset, "1127") == 0;
    if (out(o, kShaping) == TEXT_SHAPED && !shapedTarget) {
      layout::raise(LayoutErrCannotShape);
      return -1;
    }
    result = arabic::shape(work.data(), n, direction, out(o, kShaping));
    if (std::strcmp(o->out_shape_charset, "864") == 0)
      arabic::joinLamAlef864(work.data(), n, out(o, kOrientation) == ORIENTATION_LTR);
  }
  if (inToOut) std::copy(i2o.begin(), i2o.end(), inToOut);
  if (properties) std::copy(props.begin(), props.end(), properties);
  if (output) {
    const size_t count = std::min(n, *outputSize);
    auto* dst = static_cast<uint8_t*>(output);
    std::copy(work.begin(), work.begin() + static_cast<long>(count), dst);
    if (outToIn) std::copy(o2i.begin(), o2i.begin() + static_cast<long>(count), outToIn);
    *outputSize = count;
    if (inputIndex) *inputIndex = start + count;
    if (count < n) {
      layout::raise(LayoutErrTruncated);
      result = -1;
    }
    toCodePage(dst, count, o->out_shape_charset);
  }
  return result;
}

// The sixth method: the same transform on a copy of the input and into a
// scratch output; the Arabic object's buffers are bytes whatever the slot's
// declared unit.
int copyTransform(LayoutObject object, const uint16_t* input, size_t inputSize, uint16_t* output,
                  size_t* outputSize, size_t* inToOut, size_t* outToIn,
                  unsigned char* properties, size_t* inputIndex) {
  const char* in = reinterpret_cast<const char*>(input);
  if (!in || !outputSize) {
    return arabicTransform(object, in, inputSize, output, outputSize, inToOut, outToIn,
                           properties, inputIndex);
  }
  try {
    size_t size = inputSize;
    if (inputSize == static_cast<size_t>(-1) || inputSize > 10000) size = std::strlen(in);
    std::vector<char> copy(in, in + size);
    copy.push_back('\0');
    std::vector<char> scratch(*outputSize);
    int rc = arabicTransform(object, copy.data(), size, output ? scratch.data() : nullptr,
                             outputSize, inToOut, outToIn, properties, inputIndex);
    if (output && *outputSize <= scratch.size())
      std::memcpy(output, scratch.data(), *outputSize);
    return rc;
  } catch (const std::bad_alloc&) {
    layout::raise(LayoutErrNoStorage);
    return -1;
  }
}

}  // namespace

extern "C" {

LayoutObject __LayoutObjectInit(const char* locale) { return __LayoutObjectArabicInit(locale); }

LayoutObject __LayoutObjectArabicInit(const char* locale) {
  auto* object = static_cast<ArabicObject*>(std::calloc(1, sizeof(ArabicObject)));
  auto* engine = static_cast<ArabicEngineState*>(std::calloc(1, sizeof(ArabicEngineState)));
  const layout::ObjectDefaults defaults = {
      {{ORIENTATION_LTR, ORIENTATION_LTR},
       {CONTEXT_LTR, CONTEXT_LTR},
       {TEXT_IMPLICIT, TEXT_VISUAL},
       {IMPLICIT_BASIC, IMPLICIT_BASIC},
       {SWAPPING_NO, SWAPPING_YES},
       {NUMERALS_NOMINAL, NUMERALS_CONTEXTUAL},
       {TEXT_NOMINAL, TEXT_SHAPED}},
      1,
      1,
      "864",
      "864",
      CHECKMODE_EDIT,
      {2, 3}};
  if (!object || !engine ||
      !layout::initObjectHead(&object->head, &arabicMethods, locale, defaults)) {
    std::free(object);
    std::free(engine);
    layout::raise(LayoutErrNoStorage);
    return nullptr;
  }
  std::memcpy(engine->workingCodePage, "1256", 5);
  engine->outputMode = -1;
  object->engine = engine;
  object->setOrientation = *object->head.descriptors[kOrientation];
  return &object->head;
}

LayoutObject __LSArabicCreate(LayoutObject object, LayoutValueItem* values) {
  int index = 0;
  __LSArabicSetValues(object, values, &index);
  layout::freeListTexts(values);
  return object;
}

int __LSArabicDestroy(LayoutObject object) {
  if (!object) {
    layout::raise(LayoutErrNoDestroyObject);
    return -1;
  }
  ArabicObject* a = arabicOf(object);
  layout::freeObjectHead(object);
  std::free(a->engine);
  std::free(a);
  return 0;
}

int __LSArabicGetValues(LayoutObject object, LayoutValueItem* values, int* index) {
  if (!object) {
    if (index) *index = -1;
    layout::raise(LayoutErrInvalid);
    return -1;
  }
  return layout::getValues(object, values, index);
}

int __LSArabicSetValues(LayoutObject object, LayoutValueItem* values, int* index) {
  if (!object) {
    layout::raise(LayoutErrInvalid);
    return -1;
  }
  int32_t mask = object->descriptor_mask;
  int rc = layout::setValues(object, values, index, arabicCheck, true);
  if (rc != 0 || !values) return rc;
  // Remember the orientation the caller gave (not one a transform resolved).
  bool namesIn = false, namesOut = false;
  for (const LayoutValueItem* item = values; item->name != 0; ++item) {
    if ((item->name & ~LayoutDescriptorBits) == 0 && (item->name & LayoutOrientation)) {
      namesIn = namesOut = true;
    } else if (item->name == LayoutDescriptorMask) {
      mask = static_cast<int32_t>(reinterpret_cast<intptr_t>(item->value));
    } else if (item->name == LayoutInOnlyDescriptors && (mask & LayoutOrientation)) {
      namesIn = true;
    } else if (item->name == LayoutOutOnlyDescriptors && (mask & LayoutOrientation)) {
      namesOut = true;
    }
  }
  ArabicObject* a = arabicOf(object);
  if (namesIn) a->setOrientation.in = object->descriptors[kOrientation]->in;
  if (namesOut) a->setOrientation.out = object->descriptors[kOrientation]->out;
  return rc;
}

int __LSArabicTransform(LayoutObject object, const char* input, size_t inputSize, void* output,
                        size_t* outputSize, size_t* inToOut, size_t* outToIn,
                        unsigned char* properties, size_t* inputIndex) {
  if (!object) {
    layout::raise(LayoutErrNoTransformObject);
    return -1;
  }
  try {
    return arabicTransform(object, input, inputSize, output, outputSize, inToOut, outToIn,
                           properties, inputIndex);
  } catch (const std::bad_alloc&) {
    layout::raise(LayoutErrNoStorage);
    return -1;
  }
}

int _m_seterrno_data(cba_errno_data* record) { return cba_seterrno_data(record); }

}  // extern "C"
