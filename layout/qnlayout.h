// Layout service for bidirectional (Arabic and Hebrew) text.
//
// A caller creates a layout object for a locale, reads and changes its
// attributes and transforms text between its logical and visual forms. The
// locale "C" is served by a built-in object that copies text unchanged; any
// other locale is served by an engine module named after the locale's code page
// ("Ar_AA.1256" loads the module "lx_1256"). Failures answer -1 (or no object)
// and set errno through the current cba_errno_data record.
#pragma once

#include <stddef.h>
#include <stdint.h>

#if defined(__GNUC__)
#define LAYOUT_EXPORT __attribute__((visibility("default")))
#else
#define LAYOUT_EXPORT
#endif

#ifdef __cplusplus
extern "C" {
#endif

// Attribute identifiers (bit values).
enum {
  LayoutOrientation = 0x1,
  LayoutContext = 0x2,
  LayoutTypeOfText = 0x4,
  LayoutImplicitAlg = 0x8,
  LayoutSwapping = 0x10,
  LayoutNumerals = 0x20,
  LayoutShaping = 0x40,
  LayoutDescriptorBits = 0x7F,
  LayoutOutShapeCharset = 0x8000,
  LayoutDirectionActive = 0x10000,
  LayoutShapingActive = 0x20000,
  LayoutInShapeCharset = 0x40000,
  LayoutShapeCharsetSize = 0x80000,
  LayoutShapeContextSize = 0x100000,
  LayoutDescriptorMask = 0x200000,
  LayoutInOnlyDescriptors = 0x400000,
  LayoutOutOnlyDescriptors = 0x800000,
  LayoutCheckMode = 0x1000000,
  LayoutQuerySize = 0x2000000,
  LayoutOutputSizeFactor = 0x4000000
};

// Descriptor values; each lives in its own 4-bit field of a descriptor word.
enum {
  ORIENTATION_LTR = 0x1,
  ORIENTATION_RTL = 0x2,
  ORIENTATION_TTBLR = 0x3,
  ORIENTATION_TTBRL = 0x4,
  ORIENTATION_CONTEXTUAL = 0x5,
  CONTEXT_LTR = 0x10,
  CONTEXT_RTL = 0x20,
  TEXT_IMPLICIT = 0x100,
  TEXT_EXPLICIT = 0x200,
  TEXT_VISUAL = 0x300,
  IMPLICIT_BASIC = 0x1000,
  IMPLICIT_FULL = 0x2000,
  SWAPPING_NO = 0x10000,
  SWAPPING_YES = 0x20000,
  NUMERALS_NOMINAL = 0x100000,
  NUMERALS_NATIONAL = 0x200000,
  NUMERALS_CONTEXTUAL = 0x300000,
  TEXT_SHAPED = 0x1000000,
  TEXT_NOMINAL = 0x2000000,
  TEXT_SHFORM1 = 0x3000000,
  TEXT_SHFORM2 = 0x4000000,
  TEXT_SHFORM3 = 0x5000000,
  TEXT_SHFORM4 = 0x6000000,
  CHECKMODE_STREAM = 1,
  CHECKMODE_EDIT = 2
};

// The form that input text has (in) and the form output text must have (out).
typedef struct LayoutDescriptorPair {
  int32_t in;
  int32_t out;
} LayoutDescriptorPair;

// One attribute of a value list; a list ends with name 0. For descriptors the
// value points at a LayoutDescriptorPair, for code page names at the text; for
// words the pointer itself is the value when setting and points at the word to
// fill when getting.
typedef struct LayoutValueItem {
  int32_t name;
  void* value;
} LayoutValueItem;

typedef struct LayoutObjectRec* LayoutObject;

typedef int (*LayoutTransformFn)(LayoutObject object, const char* input, size_t inputSize,
                                 void* output, size_t* outputSize, size_t* inToOut,
                                 size_t* outToIn, unsigned char* properties, size_t* inputIndex);
typedef int (*LayoutWTransformFn)(LayoutObject object, const uint16_t* input, size_t inputSize,
                                  uint16_t* output, size_t* outputSize, size_t* inToOut,
                                  size_t* outToIn, unsigned char* properties, size_t* inputIndex);

typedef struct LayoutMethodTable {
  LayoutObject (*create)(LayoutObject object, LayoutValueItem* values);
  int (*destroy)(LayoutObject object);
  int (*getvalues)(LayoutObject object, LayoutValueItem* values, int* index);
  int (*setvalues)(LayoutObject object, LayoutValueItem* values, int* index);
  LayoutTransformFn transform;
  LayoutWTransformFn wtransform;
} LayoutMethodTable;

enum { LayoutDescriptorCount = 7 };

// The common head of every layout object; an engine's object may carry more
// members after these.
typedef struct LayoutObjectRec {
  const LayoutMethodTable* methods;
  char* locale;
  // Orientation, Context, TypeOfText, ImplicitAlg, Swapping, Numerals, Shaping.
  LayoutDescriptorPair* descriptors[LayoutDescriptorCount];
  int32_t direction_active;
  int32_t shaping_active;
  char* in_shape_charset;
  char* out_shape_charset;
  int32_t shape_charset_size;
  int32_t output_size_factor;
  int32_t descriptor_mask;
  int32_t reserved[2];
  int32_t check_mode;
  LayoutDescriptorPair* shape_context_size;  // characters looked at before (in) and after (out)
} LayoutObjectRec;

// Errno record shared by the library and its engine modules: a function that
// answers the errno cell to set and the errno number of each error slot.
enum {
  LayoutErrTruncated = 0,    // output buffer too small
  LayoutErrNoTransformObject = 1,
  LayoutErrNoDestroyObject = 2,
  LayoutErrCannotShape = 3,  // shaping into a code page without shaped forms
  LayoutErrInvalid = 4,      // invalid value, attribute or locale; no object for get/set
  LayoutErrUnused = 5,
  LayoutErrNoStorage = 6,
  LayoutErrSlots = 7
};
typedef struct cba_errno_data {
  int* (*errno_location)(void);
  int errno_values[LayoutErrSlots];
} cba_errno_data;

// The layout API. Sizes count bytes; an input size of (size_t)-1 means up to
// the input's NUL. inToOut and properties have an entry per input byte, outToIn
// an entry per output byte; each may be null.
LAYOUT_EXPORT LayoutObject m_create_layout(const char* locale, const char* modifier);
LAYOUT_EXPORT int m_destroy_layout(LayoutObject object);
LAYOUT_EXPORT int m_getvalues_layout(LayoutObject object, LayoutValueItem* values, int* index);
LAYOUT_EXPORT int m_setvalues_layout(LayoutObject object, LayoutValueItem* values, int* index);
LAYOUT_EXPORT int m_transform_layout(LayoutObject object, const char* input, size_t inputSize,
                                     void* output, size_t* outputSize, size_t* inToOut,
                                     size_t* outToIn, unsigned char* properties,
                                     size_t* inputIndex);

// Errno bridge; every engine module exports the same operations.
LAYOUT_EXPORT int cba_seterrno(int* (*errnoLocation)(void), const int* slotValues);
LAYOUT_EXPORT int cba_seterrno_data(cba_errno_data* record);
LAYOUT_EXPORT int _cba_geterrno_data(cba_errno_data** record);
LAYOUT_EXPORT int _cba_geterrno_value(void);
LAYOUT_EXPORT int _cba_geterrno_values(int slot);

#ifdef __cplusplus
}
#endif
