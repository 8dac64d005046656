// Pieces shared by the layout library and its engine modules. Each library
// links its own copy, so each keeps its own errno record until the library
// hands its record to a module.
#pragma once

#include "qnlayout.h"

namespace layout {

// Sets errno to the current record's number for `slot`.
void raise(int slot);

// Descriptor values of a fresh object, in descriptor order.
struct ObjectDefaults {
  LayoutDescriptorPair descriptors[LayoutDescriptorCount];
  int32_t direction_active;
  int32_t shaping_active;
  const char* in_charset;
  const char* out_charset;
  int32_t check_mode;
  LayoutDescriptorPair shape_context;
};

// Fills the common head of an object that the caller allocated (zeroed);
// false (everything freed) when storage runs out.
bool initObjectHead(LayoutObjectRec* object, const LayoutMethodTable* methods,
                    const char* locale, const ObjectDefaults& defaults);
// Frees what initObjectHead allocated.
void freeObjectHead(LayoutObjectRec* object);

// Answers each item of the list; -1 with *index and slot 4 on an unknown item.
int getValues(const LayoutObjectRec* object, LayoutValueItem* values, int* index);

// Checks one descriptor value (the 4-bit field of descriptor `d`, already
// shifted to its place), given by a descriptor item or (fromWord) by an in-only
// or out-only word; engines differ in what they accept.
using DescriptorCheck = bool (*)(int d, int32_t value, bool fromWord);
// Validates the whole list, then stores it; -1 with *index and slot 4 when an
// item is refused (nothing is changed then).
int setValues(LayoutObjectRec* object, LayoutValueItem* values, int* index,
              DescriptorCheck check, bool strictDescriptorItems);

// Frees the copied code page texts that a parsed modifier list carries.
void freeListTexts(LayoutValueItem* values);

}  // namespace layout

namespace layout {

// Turns a modifier text ("@ls orientation=rtl:ltr, numerals=national") into a
// value list ending with name 0; nullptr when the text does not start with
// "@ls" or storage runs out. The list and the texts it carries are freed with
// freeModifierList.
LayoutValueItem* parseModifier(const char* modifier);
void freeModifierList(LayoutValueItem* list);

}  // namespace layout
