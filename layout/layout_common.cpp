/*
 * Keeps the script-independent part of a layout object: its heap-held head, the reading and
 * writing of its values through lists of named items, and the error numbers set on failure.
 * initObjectHead fills the head from defaults and freeObjectHead releases it; in between,
 * getValues and setValues walk lists that end at an item named 0. Failures in those lists go
 * through raise, which looks up the number in the current error record. That record is reached
 * through one process-wide pointer, which the extern "C" functions at the end can redirect and
 * whose contents they can change.
 */
#include "layout_common.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace layout {
namespace {

// errno belongs to the calling thread, so its address is taken anew on each call; a stored address
// would stay with one thread.
int* ownErrnoCell() { return &errno; }

cba_errno_data defaultRecord = {ownErrnoCell, {20, 6, 14, 19, 4, 8, 34}};
cba_errno_data* currentRecord = &defaultRecord;

// Uses malloc because the copies are later released with free. The text must not be null; the
// result is null when storage runs out.
char* copyText(const char* text) {
  size_t n = std::strlen(text) + 1;
  char* copy = static_cast<char*>(std::malloc(n));
  if (copy) std::memcpy(copy, text, n);
  return copy;
}

constexpr int32_t kFieldMask = 0xF;

// Each descriptor d owns four bits, and its field is left in place, not shifted down: word 0x321
// with d = 1 gives 0x20. Fields of different descriptors can therefore be joined with a plain OR.
int32_t fieldOf(int32_t word, int d) { return word & (kFieldMask << (4 * d)); }

// One name may combine several descriptor bits. Zero, or a name with any other bit set, is not a
// descriptor item.
bool isDescriptorItem(int32_t name) {
  return (name & LayoutDescriptorBits) != 0 && (name & ~LayoutDescriptorBits) == 0;
}

}  // namespace

// A slot out of range, a missing locator or a null cell leaves the error number as it was.
void raise(int slot) {
  if (slot < 0 || slot >= LayoutErrSlots) return;
  cba_errno_data* rec = currentRecord;
  if (rec->errno_location) {
    if (int* cell = rec->errno_location()) *cell = rec->errno_values[slot];
  }
}

// The object's pointers must be null on entry: when an allocation fails, freeObjectHead frees all
// of them, including those not reached yet.
bool initObjectHead(LayoutObjectRec* object, const LayoutMethodTable* methods,
                    const char* locale, const ObjectDefaults& d) {
  object->methods = methods;
  object->locale = copyText(locale ? locale : "");
  bool ok = object->locale != nullptr;
  for (int i = 0; i < LayoutDescriptorCount && ok; ++i) {
    object->descriptors[i] =
        static_cast<LayoutDescriptorPair*>(std::malloc(sizeof(LayoutDescriptorPair)));
    if (object->descriptors[i])
      *object->descriptors[i] = d.descriptors[i];
    else
      ok = false;
  }
  if (ok) {
    object->in_shape_charset = copyText(d.in_charset);
    object->out_shape_charset = copyText(d.out_charset);
    object->shape_context_size =
        static_cast<LayoutDescriptorPair*>(std::malloc(sizeof(LayoutDescriptorPair)));
    ok = object->in_shape_charset && object->out_shape_charset && object->shape_context_size;
  }
  if (!ok) {
    freeObjectHead(object);
    return false;
  }
  *object->shape_context_size = d.shape_context;
  object->direction_active = d.direction_active;
  object->shaping_active = d.shaping_active;
  object->shape_charset_size = 1;
  object->output_size_factor = 1;
  // All descriptors start in the mask, so the only-descriptor items reach each of them until a
  // list narrows it.
  object->descriptor_mask = LayoutDescriptorBits;
  object->reserved[0] = object->reserved[1] = 0;
  object->check_mode = d.check_mode;
  return true;
}

// Leaves the object's own storage to the caller. The pointers are cleared so that a second call
// frees only nulls.
void freeObjectHead(LayoutObjectRec* object) {
  for (auto*& pair : object->descriptors) {
    std::free(pair);
    pair = nullptr;
  }
  std::free(object->in_shape_charset);
  std::free(object->out_shape_charset);
  std::free(object->shape_context_size);
  std::free(object->locale);
  object->in_shape_charset = object->out_shape_charset = object->locale = nullptr;
  object->shape_context_size = nullptr;
}

// Writes each answer through the item's value pointer, which must have room for it;
// LayoutQuerySize in the name asks for the size instead. Answers before a failing item have
// already been written when -1 is returned.
int getValues(const LayoutObjectRec* object, LayoutValueItem* values, int* index) {
  if (!values) return 0;
  for (int i = 0; values[i].name != 0; ++i) {
    const int32_t name = values[i].name & ~LayoutQuerySize;
    const bool query = (values[i].name & LayoutQuerySize) != 0;
    void* target = values[i].value;
    auto fail = [&] {
      if (index) *index = i;
      raise(LayoutErrInvalid);
      return -1;
    };
    if (!target) return fail();
    // Copied as bytes because the target is an untyped pointer whose alignment is not known.
    auto putWord = [&](int32_t word) { std::memcpy(target, &word, sizeof word); };
    if (isDescriptorItem(name)) {
      if (query) {
        putWord(static_cast<int32_t>(sizeof(LayoutDescriptorPair)));
        continue;
      }
      // Merges the fields of all named descriptors: 0x1 from descriptor 0 and 0x300 from
      // descriptor 2 give 0x301.
      LayoutDescriptorPair pair{0, 0};
      for (int d = 0; d < LayoutDescriptorCount; ++d) {
        if (name & (1 << d)) {
          pair.in |= object->descriptors[d]->in;
          pair.out |= object->descriptors[d]->out;
        }
      }
      std::memcpy(target, &pair, sizeof pair);
      continue;
    }
    switch (name) {
      case LayoutInShapeCharset:
      case LayoutOutShapeCharset: {
        const char* text =
            name == LayoutInShapeCharset ? object->in_shape_charset : object->out_shape_charset;
        if (query)
          putWord(static_cast<int32_t>(std::strlen(text) + 1));
        else
          std::memcpy(target, text, std::strlen(text) + 1);
        break;
      }
      case LayoutDirectionActive: putWord(query ? 4 : object->direction_active); break;
      case LayoutShapingActive: putWord(query ? 4 : object->shaping_active); break;
      case LayoutShapeCharsetSize: putWord(query ? 4 : object->shape_charset_size); break;
      case LayoutOutputSizeFactor: putWord(query ? 4 : object->output_size_factor); break;
      case LayoutDescriptorMask: putWord(query ? 4 : object->descriptor_mask); break;
      case LayoutCheckMode: putWord(query ? 4 : object->check_mode); break;
      case LayoutInOnlyDescriptors:
      case LayoutOutOnlyDescriptors: {
        if (query) {
          putWord(4);
          break;
        }
        int32_t word = 0;
        for (int d = 0; d < LayoutDescriptorCount; ++d) {
          if (object->descriptor_mask & (1 << d))
            word |= name == LayoutInOnlyDescriptors ? object->descriptors[d]->in
                                                     : object->descriptors[d]->out;
        }
        putWord(word);
        break;
      }
      case LayoutShapeContextSize:
        if (query)
          putWord(static_cast<int32_t>(sizeof(LayoutDescriptorPair)));
        else
          std::memcpy(target, object->shape_context_size, sizeof(LayoutDescriptorPair));
        break;
      default: return fail();
    }
  }
  return 0;
}

namespace {

// When setting, a word-sized value travels in the pointer itself and is never dereferenced,
// whereas getValues takes the pointer as an address to write to.
int32_t wordOf(const void* value) {
  return static_cast<int32_t>(reinterpret_cast<intptr_t>(value));
}

// Validates one item; `mask` is the descriptor mask in force for this list.
bool validItem(const LayoutValueItem& item, int32_t& mask, DescriptorCheck check, bool strict) {
  const int32_t name = item.name;
  if (isDescriptorItem(name)) {
    if (!item.value) return false;
    LayoutDescriptorPair pair;
    std::memcpy(&pair, item.value, sizeof pair);
    for (int d = 0; d < LayoutDescriptorCount; ++d) {
      const bool named = (name & (1 << d)) != 0;
      const int32_t in = fieldOf(pair.in, d), out = fieldOf(pair.out, d);
      // Fields of descriptors the name leaves out must be zero in strict mode; otherwise they are
      // ignored, as setValues copies only the named ones.
      if (named) {
        if (!check(d, in, false) || !check(d, out, false)) return false;
      } else if (strict && (in != 0 || out != 0)) {
        return false;
      }
    }
    return true;
  }
  switch (name) {
    case LayoutInShapeCharset:
    case LayoutOutShapeCharset:
      return item.value && *static_cast<const char*>(item.value) != '\0';
    case LayoutDescriptorMask: {
      const int32_t m = wordOf(item.value);
      // The mask has room for seven descriptor bits. The new value holds for the items after this
      // one, so the order of the list matters.
      if (m < 0 || m >= 128) return false;
      mask = m;
      return true;
    }
    case LayoutInOnlyDescriptors:
    case LayoutOutOnlyDescriptors: {
      const int32_t word = wordOf(item.value);
      // Seven fields of four bits fill 28 bits; anything above them is refused.
      if (word < 0 || word > 0xFFFFFFF) return false;
      // Only fields under the mask are checked: with mask 0x5 and word 0x321, these are 0x1 and
      // 0x300, while 0x20 is passed over.
      for (int d = 0; d < LayoutDescriptorCount; ++d)
        if ((mask & (1 << d)) && !check(d, fieldOf(word, d), true)) return false;
      return true;
    }
    case LayoutCheckMode: {
      const int32_t m = wordOf(item.value);
      return m == CHECKMODE_STREAM || m == CHECKMODE_EDIT;
    }
    // Items that getValues can answer but that have no case here, such as LayoutDirectionActive,
    // cannot be set.
    default: return false;
  }
}

}  // namespace

// Works in three passes: check the whole list, copy the names, then apply. On an invalid item
// index receives its position; when storage runs out index is left alone.
int setValues(LayoutObjectRec* object, LayoutValueItem* values, int* index, DescriptorCheck check,
              bool strictDescriptorItems) {
  if (!values) return 0;
  int32_t mask = object->descriptor_mask;
  for (int i = 0; values[i].name != 0; ++i) {
    if (!validItem(values[i], mask, check, strictDescriptorItems)) {
      if (index) *index = i;
      raise(LayoutErrInvalid);
      return -1;
    }
  }
  // Copies of the new code page names are made before anything changes, so
  // running out of storage leaves the object as it was.
  int n = 0;
  while (values[n].name != 0) ++n;
  // Zeroed entries let the cleanup free the whole array whatever was copied. The extra one avoids
  // a request for zero bytes, which may return null and look like a failure.
  char** texts = static_cast<char**>(std::calloc(static_cast<size_t>(n) + 1, sizeof(char*)));
  bool ok = texts != nullptr;
  for (int i = 0; ok && i < n; ++i) {
    if (values[i].name == LayoutInShapeCharset || values[i].name == LayoutOutShapeCharset) {
      texts[i] = copyText(static_cast<const char*>(values[i].value));
      ok = texts[i] != nullptr;
    }
  }
  if (!ok) {
    if (texts)
      for (int i = 0; i < n; ++i) std::free(texts[i]);
    std::free(texts);
    raise(LayoutErrNoStorage);
    return -1;
  }
  for (int i = 0; i < n; ++i) {
    const LayoutValueItem& item = values[i];
    if (isDescriptorItem(item.name)) {
      LayoutDescriptorPair pair;
      std::memcpy(&pair, item.value, sizeof pair);
      for (int d = 0; d < LayoutDescriptorCount; ++d) {
        if (item.name & (1 << d)) {
          object->descriptors[d]->in = fieldOf(pair.in, d);
          object->descriptors[d]->out = fieldOf(pair.out, d);
        }
      }
      continue;
    }
    switch (item.name) {
      case LayoutInShapeCharset:
        std::free(object->in_shape_charset);
        // The object takes over the copy, so only the array is freed at the end. If a list names
        // the same item twice, the later one frees the earlier copy.
        object->in_shape_charset = texts[i];
        break;
      case LayoutOutShapeCharset:
        std::free(object->out_shape_charset);
        object->out_shape_charset = texts[i];
        break;
      // Applied in list order, as in the check, so later items use the mask they were checked
      // against.
      case LayoutDescriptorMask: object->descriptor_mask = wordOf(item.value); break;
      case LayoutInOnlyDescriptors:
      case LayoutOutOnlyDescriptors: {
        const int32_t word = wordOf(item.value);
        for (int d = 0; d < LayoutDescriptorCount; ++d) {
          if (!(object->descriptor_mask & (1 << d))) continue;
          if (item.name == LayoutInOnlyDescriptors)
            object->descriptors[d]->in = fieldOf(word, d);
          else
            object->descriptors[d]->out = fieldOf(word, d);
        }
        break;
      }
      case LayoutCheckMode: object->check_mode = wordOf(item.value); break;
      default: break;
    }
  }
  std::free(texts);
  return 0;
}


}  // namespace layout

extern "C" {

// A null argument leaves that half unchanged. The edits go into the current record, which may be
// one the caller installed.
int cba_seterrno(int* (*errnoLocation)(void), const int* slotValues) {
  if (errnoLocation) layout::currentRecord->errno_location = errnoLocation;
  if (slotValues)
    for (int i = 0; i < LayoutErrSlots; ++i) layout::currentRecord->errno_values[i] = slotValues[i];
  return 0;
}

// The record is kept by address, not copied, so it must live as long as it is installed. Null
// returns to the default record, with any edits made to it.
int cba_seterrno_data(cba_errno_data* record) {
  layout::currentRecord = record ? record : &layout::defaultRecord;
  return 0;
}

// Hands out the live record, so changes made through the pointer take effect at once.
int _cba_geterrno_data(cba_errno_data** record) {
  if (record) *record = layout::currentRecord;
  return 0;
}

int _cba_geterrno_value(void) {
  int* cell = layout::currentRecord->errno_location ? layout::currentRecord->errno_location()
                                                    : nullptr;
  return cell ? *cell : 0;
}

int _cba_geterrno_values(int slot) {
  if (slot < 0 || slot >= LayoutErrSlots) return -1;
  return layout::currentRecord->errno_values[slot];
}

}  // extern "C"
