// The layout library: the registry of locales, the module loader, the public
// entry points and the built-in "C" object.
#include "qnlayout.h"

#include <clocale>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <string>
#include <vector>

#include "layout_common.h"
#include "module_loader.h"

namespace {

using InitFn = LayoutObject (*)(const char* locale);

LayoutObject defaultInit(const char* locale);

// ---------------------------------------------------------------- registry

struct RegistryEntry {
  InitFn init;
  std::string locale;
};

std::mutex registryLock;
std::vector<RegistryEntry>& registry() {
  static std::vector<RegistryEntry> entries{{defaultInit, "C"}};
  return entries;
}

// The code page part of a locale name: the text from its first digit on. It
// becomes part of a module file name, so only letters, digits, '-' and '_'
// are accepted: a name can never reach outside the module folder.
bool codePageOf(const char* locale, std::string& codePage) {
  const char* p = locale;
  while (*p && !(*p >= '0' && *p <= '9')) ++p;
  if (!*p) return false;
  codePage = p;
  for (char c : codePage) {
    const bool ok = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                    c == '-' || c == '_';
    if (!ok) return false;
  }
  return codePage.size() <= 64;
}

InitFn loadLayoutModule(const char* locale) {
  std::string codePage;
  if (!codePageOf(locale, codePage)) {
    layout::raise(LayoutErrInvalid);
    return nullptr;
  }
  const std::string name = "lx_" + codePage + ".dll";
  platform::ModuleHandle module =
      platform::loadModule(name, nullptr, reinterpret_cast<const void*>(&loadLayoutModule));
  if (!module) {
    layout::raise(LayoutErrInvalid);
    return nullptr;
  }
  auto init = reinterpret_cast<InitFn>(platform::findEntry(module, "__LayoutObjectInit"));
  if (!init) {
    platform::unloadModule(module);
    layout::raise(LayoutErrInvalid);
    return nullptr;
  }
  // The module reports its errors through our record from now on.
  if (auto share = reinterpret_cast<int (*)(cba_errno_data*)>(
          platform::findEntry(module, "cba_seterrno_data"))) {
    cba_errno_data* current = nullptr;
    _cba_geterrno_data(&current);
    share(current);
  }
  return init;  // the module stays loaded for the life of the process
}

InitFn findLayoutInit(const char* locale) {
  std::lock_guard<std::mutex> hold(registryLock);
  for (const RegistryEntry& e : registry())
    if (e.locale == locale) return e.init;
  InitFn init = loadLayoutModule(locale);
  if (init) registry().push_back({init, locale});
  return init;
}

// ------------------------------------------------------- built-in "C" object

LayoutObject defaultCreate(LayoutObject object, LayoutValueItem* values);
int defaultDestroy(LayoutObject object);
int defaultGetValues(LayoutObject object, LayoutValueItem* values, int* index);
int defaultSetValues(LayoutObject object, LayoutValueItem* values, int* index);
int defaultTransform(LayoutObject object, const char* input, size_t inputSize, void* output,
                     size_t* outputSize, size_t* inToOut, size_t* outToIn,
                     unsigned char* properties, size_t* inputIndex);
int defaultWTransform(LayoutObject object, const uint16_t* input, size_t inputSize,
                      uint16_t* output, size_t* outputSize, size_t* inToOut, size_t* outToIn,
                      unsigned char* properties, size_t* inputIndex);

const LayoutMethodTable defaultMethods = {defaultCreate,    defaultDestroy,   defaultGetValues,
                                          defaultSetValues, defaultTransform, defaultWTransform};

LayoutObject defaultInit(const char* locale) {
  auto* object = static_cast<LayoutObjectRec*>(std::calloc(1, sizeof(LayoutObjectRec)));
  const bool isC = locale && std::strcmp(locale, "C") == 0;
  const char* charset = isC ? "iso8859-1" : "850";
  const layout::ObjectDefaults defaults = {
      {{ORIENTATION_LTR, ORIENTATION_LTR},
       {CONTEXT_LTR, CONTEXT_LTR},
       {TEXT_VISUAL, TEXT_VISUAL},
       {IMPLICIT_FULL, IMPLICIT_FULL},
       {SWAPPING_NO, SWAPPING_NO},
       {NUMERALS_NOMINAL, NUMERALS_NOMINAL},
       {TEXT_SHAPED, TEXT_SHAPED}},
      0,
      0,
      charset,
      charset,
      CHECKMODE_STREAM,
      {0, 0}};
  if (!object || !layout::initObjectHead(object, &defaultMethods, locale, defaults)) {
    std::free(object);
    layout::raise(LayoutErrNoStorage);
    return nullptr;
  }
  return object;
}

bool defaultCheck(int d, int32_t value, bool fromWord) {
  if (d == 0) return fromWord ? value == ORIENTATION_LTR : (value == 0 || value == ORIENTATION_LTR);
  if (d == 2) return fromWord ? value == TEXT_VISUAL : (value & ~TEXT_VISUAL) == 0;
  return true;
}

LayoutObject defaultCreate(LayoutObject object, LayoutValueItem* values) {
  int index = 0;
  defaultSetValues(object, values, &index);
  layout::freeListTexts(values);
  return object;
}

int defaultDestroy(LayoutObject object) {
  layout::freeObjectHead(object);
  std::free(object);
  return 0;
}

int defaultGetValues(LayoutObject object, LayoutValueItem* values, int* index) {
  return layout::getValues(object, values, index);
}

int defaultSetValues(LayoutObject object, LayoutValueItem* values, int* index) {
  return layout::setValues(object, values, index, defaultCheck, false);
}

// Start and length of the text a transform works on; false (slot 4) when the
// input index lies beyond the text.
template <typename Unit>
bool textSpan(const Unit* input, size_t inputSize, const size_t* inputIndex, size_t& start,
              size_t& length) {
  start = inputIndex ? *inputIndex : 0;
  if (inputSize == static_cast<size_t>(-1)) {
    inputSize = 0;
    while (input[inputSize] != 0) ++inputSize;
  }
  if (start > inputSize) {
    layout::raise(LayoutErrInvalid);
    return false;
  }
  length = inputSize - start;
  return true;
}

int defaultTransform(LayoutObject, const char* input, size_t inputSize, void* output,
                     size_t* outputSize, size_t* inToOut, size_t* outToIn,
                     unsigned char* properties, size_t* inputIndex) {
  if (!input) return 0;
  size_t start = 0, length = 0;
  if (!textSpan(input, inputSize, inputIndex, start, length)) return -1;
  if (!output || !outputSize || *outputSize == 0) {
    // Size query; without a size there is no room to write into either.
    if (outputSize) *outputSize = length;
    return 0;
  }
  int result = 0;
  size_t count = length;
  if (*outputSize < length) {
    layout::raise(LayoutErrTruncated);
    count = *outputSize;
    result = -1;
  }
  const char* text = input + start;
  auto* out = static_cast<char*>(output);
  size_t charStart = 0;  // first byte of the character being copied
  size_t charEnd = 0;    // one past its last byte
  std::mblen(nullptr, 0);
  for (size_t i = 0; i < count; ++i) {
    if (i >= charEnd) {
      charStart = i;
      int n = std::mblen(text + i, length - i);
      charEnd = i + (n > 0 ? static_cast<size_t>(n) : 1);
    }
    out[i] = text[i];
    if (inToOut) inToOut[i] = charStart;
    if (outToIn) outToIn[i] = charStart;
    if (properties) properties[i] = i == charStart ? 16 : 0;
  }
  *outputSize = count;
  if (inputIndex) *inputIndex = start + count;
  return result;
}

int defaultWTransform(LayoutObject, const uint16_t* input, size_t inputSize, uint16_t* output,
                      size_t* outputSize, size_t* inToOut, size_t* outToIn,
                      unsigned char* properties, size_t* inputIndex) {
  if (!input) return 0;
  size_t start = 0, length = 0;
  if (!textSpan(input, inputSize, inputIndex, start, length)) return -1;
  if (!output || !outputSize || *outputSize == 0) {
    if (outputSize) *outputSize = length;
    return 0;
  }
  int result = 0;
  size_t count = length;
  if (*outputSize < length) {
    layout::raise(LayoutErrTruncated);
    count = *outputSize;
    result = -1;
  }
  for (size_t i = 0; i < count; ++i) {
    output[i] = input[start + i];
    if (inToOut) inToOut[i] = i;
    if (outToIn) outToIn[i] = i;
    if (properties) properties[i] = 16;
  }
  *outputSize = count;
  if (inputIndex) *inputIndex = start + count;
  return result;
}

}  // namespace

extern "C" {

LayoutObject m_create_layout(const char* locale, const char* modifier) {
  if (!locale) {
    locale = std::setlocale(LC_CTYPE, nullptr);
    if (!locale) locale = "C";
  }
  InitFn init = nullptr;
  try {
    init = findLayoutInit(locale);
  } catch (const std::bad_alloc&) {
    layout::raise(LayoutErrNoStorage);
    return nullptr;
  }
  if (!init) return nullptr;
  LayoutObject object = init(locale);
  if (!object) return nullptr;
  LayoutValueItem* list = layout::parseModifier(modifier);
  LayoutObject made = object->methods->create(object, list);
  layout::freeModifierList(list);
  return made;
}

int m_destroy_layout(LayoutObject object) {
  if (!object) {
    layout::raise(LayoutErrNoDestroyObject);
    return -1;
  }
  return object->methods->destroy(object);
}

int m_getvalues_layout(LayoutObject object, LayoutValueItem* values, int* index) {
  if (!object) {
    if (index) *index = -1;
    layout::raise(LayoutErrInvalid);
    return -1;
  }
  return object->methods->getvalues(object, values, index);
}

int m_setvalues_layout(LayoutObject object, LayoutValueItem* values, int* index) {
  if (!object) {
    layout::raise(LayoutErrInvalid);
    return -1;
  }
  return object->methods->setvalues(object, values, index);
}

int m_transform_layout(LayoutObject object, const char* input, size_t inputSize, void* output,
                       size_t* outputSize, size_t* inToOut, size_t* outToIn,
                       unsigned char* properties, size_t* inputIndex) {
  if (!object) {
    layout::raise(LayoutErrNoTransformObject);
    return -1;
  }
  return object->methods->transform(object, input, inputSize, output, outputSize, inToOut,
                                    outToIn, properties, inputIndex);
}

}  // extern "C"

// The wide transform is reached through the method table only.
int m_wtransform_layout(LayoutObject object, const uint16_t* input, size_t inputSize,
                        uint16_t* output, size_t* outputSize, size_t* inToOut, size_t* outToIn,
                        unsigned char* properties, size_t* inputIndex) {
  if (!object) {
    layout::raise(LayoutErrNoTransformObject);
    return -1;
  }
  return object->methods->wtransform(object, input, inputSize, output, outputSize, inToOut,
                                     outToIn, properties, inputIndex);
}
