// Names of the class code points of ADL spaces and syntax-tree nodes: the class
// name, and the keyword used where a construct is shown to the user.
#include <cstddef>
#include <cstdint>

#include "adl_internal.h"

namespace {

struct CodePoint {
  uint16_t cp;
  const char* name;
  const char* keyword;  // null: the name without its "ADL" prefix
};

// Sorted by code point.
const CodePoint kCodePoints[] = {
    {0x000C, "CODPNT", nullptr},       {0x004E, "SPCNOD", nullptr},
    {0x004F, "SPCANC", nullptr},       {0x1120, "TYPMGRID", nullptr},
    {0x3001, "ADLJUSTIFY", nullptr},   {0x3002, "ADLDECLARE", nullptr},
    {0x3003, "ADLPLAN", nullptr},      {0x3004, "ADLINPUT", nullptr},
    {0x3005, "ADLHELP", nullptr},      {0x3006, "ADLASSIGN", "<-"},
    {0x3007, "ADLWHEN", nullptr},      {0x3008, "ADLTITLE", nullptr},
    {0x3009, "ADLDIMENSION", "DMNLST"}, {0x300A, "ADLSUBTYPE", nullptr},
    {0x300B, "ADLCNS", "CONSTANT"},    {0x300C, "ADLUNITLEN", nullptr},
    {0x300D, "ADLASIS", nullptr},      {0x300E, "ADLBIT", nullptr},
    {0x300F, "ADLBITPRE", nullptr},    {0x3010, "ADLBOOLEAN", nullptr},
    {0x3011, "ADLCHAR", nullptr},      {0x3012, "ADLCHARPRE", nullptr},
    {0x3013, "ADLCHARSFX", nullptr},   {0x3014, "ADLBINARY", nullptr},
    {0x3015, "ADLINSTANCE", nullptr},  {0x3016, "ADLFLOAT", nullptr},
    {0x3017, "ADLPACKED", nullptr},    {0x3018, "ADLZONED", nullptr},
    {0x3019, "ADLARRAY", nullptr},     {0x301A, "ADLCASE", nullptr},
    {0x301B, "ADLSEQUENCE", nullptr},  {0x301D, "ADLEQ", "="},
    {0x301E, "ADLNE", "<>"},           {0x301F, "ADLLE", "<="},
    {0x3020, "ADLLT", "<"},            {0x3021, "ADLGE", ">="},
    {0x3022, "ADLGT", ">"},            {0x3023, "ADLSGNCNV", nullptr},
    {0x3024, "ADLFORM", nullptr},      {0x3026, "ADLENUMVAL", "ENUMERATION VALUE"},
    {0x3027, "ADLBLNENC", nullptr},    {0x3028, "ADLBYTRVS", nullptr},
    {0x3029, "ADLENUMERATION", nullptr}, {0x302A, "ADLDMNHIGH", nullptr},
    {0x302B, "ADLLENGTH", nullptr},    {0x302C, "ADLCOMPLEX", nullptr},
    {0x302D, "ADLCNSTR", "CONSTRAINED"}, {0x302E, "ADLNODE", nullptr},
    {0x3031, "ADLDMNLOW", nullptr},    {0x3032, "ADLDMNMAX", nullptr},
    {0x3033, "ADLDMNSIZE", nullptr},   {0x3034, "ADLCCSID", nullptr},
    {0x3035, "ADLDCLSPC", nullptr},    {0x3036, "ADLAND", nullptr},
    {0x3038, "ADLSKIP", nullptr},      {0x303B, "ADLMAXLEN", nullptr},
    {0x303C, "ADLID", "IDENTIFIER"},   {0x303D, "ADLNOTE", nullptr},
    {0x303E, "ADLMAXALC", nullptr},    {0x303F, "ADLFLDSIZ", "FIELD SIZE"},
    {0x3040, "ADLPREBYTRVS", nullptr}, {0x3041, "ADLPRECISION", nullptr},
    {0x3042, "ADLPRELEN", nullptr},    {0x3043, "ADLRADIX", nullptr},
    {0x3044, "ADLSCALE", nullptr},     {0x3046, "ADLSGNLOC", nullptr},
    {0x3047, "ADLSGNMNS", nullptr},    {0x3048, "ADLSGNPLS", nullptr},
    {0x3049, "ADLSGNUNS", nullptr},    {0x304A, "ADLSIGNED", nullptr},
    {0x304B, "ADLPRESIGNED", nullptr}, {0x304D, "ADLOR", nullptr},
    {0x304E, "ADLQLFID", "QUALIFIED IDENTIFIER"}, {0x304F, "ADLDEFAULT", nullptr},
    {0x3050, "ADLNOT", nullptr},       {0x3051, "ADLZONENC", nullptr},
    {0x3053, "ADLOTHERWISE", nullptr}, {0x3054, "ADLSKIPSTMT", "SKIP"},
    {0x3055, "ADLPLNSPC", nullptr},    {0x3056, "ADLLITINT", "INTEGER LITERAL"},
    {0x3057, "ADLLENF", "LENGTH"},     {0x3058, "ADLREJECT", nullptr},
    {0x3059, "ADLCALL", nullptr},      {0x305A, "ADLLITBIT", "BIT LITERAL"},
    {0x305B, "ADLLITHEX", "HEX LITERAL"}, {0x305C, "ADLLITCHAR", "CHARACTER LITERAL"},
    {0x305D, "ADLLITEH", "ENCODED HEX LITERAL"}, {0x305E, "ADLLITBOOL", "BOOLEAN LITERAL"},
    {0x305F, "ADLFIT", nullptr},       {0x3060, "ADLHIGH", nullptr},
    {0x3061, "ADLLOW", nullptr},       {0x3068, "ADLOUTPUT", nullptr},
    {0x306A, "ADLARGUMENT", nullptr},
};
static_assert(sizeof(kCodePoints) / sizeof(kCodePoints[0]) == 93);

const CodePoint* find(uint16_t cp) {
  size_t lo = 0, hi = sizeof(kCodePoints) / sizeof(kCodePoints[0]);
  while (lo < hi) {
    size_t mid = (lo + hi) / 2;
    if (kCodePoints[mid].cp < cp)
      lo = mid + 1;
    else
      hi = mid;
  }
  return lo < sizeof(kCodePoints) / sizeof(kCodePoints[0]) && kCodePoints[lo].cp == cp
             ? &kCodePoints[lo]
             : nullptr;
}

}  // namespace

extern "C" const char* returnCPText(uint16_t codePoint) {
  const CodePoint* c = find(codePoint);
  return c ? c->name : "UNKNOWN";
}

extern "C" const char* returnCPKeyw(uint16_t codePoint) {
  const CodePoint* c = find(codePoint);
  if (!c) return "UNKNOWN";
  if (c->keyword) return c->keyword;
  const char* n = c->name;
  return (n[0] == 'A' && n[1] == 'D' && n[2] == 'L') ? n + 3 : n;
}
