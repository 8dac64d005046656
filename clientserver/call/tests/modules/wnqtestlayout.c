/* A layout library for the tests of the bidirectional path: objects for the
   Arabic and Hebrew locales, values recorded, and a transform that reverses the
   bytes (so reordering is visible). Counters tell the tests what was asked. */
#include <stddef.h>
#include <stdlib.h>
#include <string.h>

typedef struct {
  int attribute;
  void* value;
} Item;

typedef struct {
  char locale[32];
  int values[8][2];
  char inCharset[16];
  char outCharset[16];
} Object;

static int creates, destroys, transforms, resets, nextResult, setFailure;

void* m_create_layout(const char* locale, const char* modifier) {
  (void)modifier;
  if (locale == NULL || (strcmp(locale, "Ar_AA.1256") != 0 && strcmp(locale, "Iw_IL.1255") != 0))
    return NULL;
  Object* o = calloc(1, sizeof *o);
  strncpy(o->locale, locale, sizeof o->locale - 1);
  ++creates;
  return o;
}

int m_setvalues_layout(void* object, Item* items, int* index) {
  Object* o = object;
  if (o == NULL) return -1;
  if (setFailure) {
    *index = 0;
    return setFailure;
  }
  for (int i = 0; items[i].attribute != 0 && i < 8; ++i) {
    if (items[i].attribute == 0x40000) strncpy(o->inCharset, items[i].value, 15);
    else if (items[i].attribute == 0x8000) strncpy(o->outCharset, items[i].value, 15);
    else memcpy(o->values[i], items[i].value, sizeof o->values[i]);
  }
  return 0;
}

int m_transform_layout(void* object, const void* in, size_t inSize, void* out, size_t* outSize,
                       size_t* a, size_t* b, unsigned char* c, size_t* d) {
  (void)a; (void)b; (void)c; (void)d;
  if (object == NULL) return -1;
  if (in == NULL) {
    ++resets;
    return 0;
  }
  ++transforms;
  const unsigned char* src = in;
  unsigned char* dst = out;
  for (size_t i = 0; i < inSize; ++i) dst[i] = src[inSize - 1 - i];
  *outSize = inSize;
  int rc = nextResult;
  nextResult = 0;
  return rc;
}

int m_destroy_layout(void* object) {
  if (object == NULL) return -1;
  free(object);
  ++destroys;
  return 0;
}

/* Test controls. */
void wnqtestlayout_counts(int* out) {
  out[0] = creates;
  out[1] = destroys;
  out[2] = transforms;
  out[3] = resets;
}
void wnqtestlayout_next_result(int rc) { nextResult = rc; }
void wnqtestlayout_set_failure(int rc) { setFailure = rc; }
