// Arabic layout engine module, loaded by the layout library for locales whose
// code page part is 1256. Besides these entries it exports the errno bridge of
// qnlayout.h (cba_seterrno, cba_seterrno_data, ...).
#pragma once

#include "qnlayout.h"

#ifdef __cplusplus
extern "C" {
#endif

LAYOUT_EXPORT LayoutObject __LayoutObjectInit(const char* locale);
LAYOUT_EXPORT LayoutObject __LayoutObjectArabicInit(const char* locale);
LAYOUT_EXPORT LayoutObject __LSArabicCreate(LayoutObject object, LayoutValueItem* values);
LAYOUT_EXPORT int __LSArabicDestroy(LayoutObject object);
LAYOUT_EXPORT int __LSArabicGetValues(LayoutObject object, LayoutValueItem* values, int* index);
LAYOUT_EXPORT int __LSArabicSetValues(LayoutObject object, LayoutValueItem* values, int* index);
// Transforms text; a null input resets what earlier transforms resolved (the
// contextual orientations) and answers 0. Besides 0 and -1 it answers -100
// when an input lam-alef ligature found no room to expand, and 100 when a
// seen-family tail found no trailing blank.
LAYOUT_EXPORT int __LSArabicTransform(LayoutObject object, const char* input, size_t inputSize,
                                      void* output, size_t* outputSize, size_t* inToOut,
                                      size_t* outToIn, unsigned char* properties,
                                      size_t* inputIndex);
LAYOUT_EXPORT int _m_seterrno_data(cba_errno_data* record);

#ifdef __cplusplus
}
#endif
