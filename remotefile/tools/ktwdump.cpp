#include "ktwdump.h"

#include <cstring>
#include <string>

namespace ktwtools {

namespace {

// Token values of the keywords the dump prints.
enum Keyword : int {
  kKtwTarget = 257,
  kTargetSystem = 258,
  kMaxSendLimit = 259,
  kModeName = 260,
  kSecurity = 261,
  kSystemCcsid = 262,
  kDefaultMaxSendLimit = 264,
  kDefaultModeName = 265,
  kDefaultSecurity = 266,
  kProgram = 270,
  kSame = 271,
  kNone = 272,
  kConversation = 274,
  kHold = 275,
  kRelease = 276,
  kTargetFilename = 277,
  kKeylist = 278,
  kBaseAdlFile = 279,
  kViewAdlFile = 280,
  kViewCpsFile = 281,
  kViewCcsid = 282,
  kBaseCcsid = 283,
  kFileDescriptorMap = 286,
};

constexpr int16_t kDescBadDefaultSecurity = 125;
constexpr int16_t kDescNoKeyword = 126;
constexpr int16_t kDescBadSecurity = 127;

// Thrown past the printing when a text is missing; the diagnostic is recorded.
struct Unprintable {};

const char* getKeyWord(int value) {
  const char* text = searchKeyN(value);
  if (text != nullptr) return text;
  LE_Setup("getKeyWord()", kDescNoKeyword);
  throw Unprintable{};
}

const char* securityWord(uint8_t security, int16_t description) {
  switch (security) {
    case KTW_SECURITY_PROGRAM:
      return getKeyWord(kProgram);
    case KTW_SECURITY_SAME:
      return getKeyWord(kSame);
    case KTW_SECURITY_NONE:
      return getKeyWord(kNone);
    default:
      LE_Setup("DumpKTW()", description);
      throw Unprintable{};
  }
}

// The target's name up to its first blank.
std::string nameOf(const TSLE* t) {
  std::string name(t->name, KTW_TARGET_NAME_LENGTH);
  return name.substr(0, name.find(' '));
}

const char* text(const char* s) { return s != nullptr ? s : ""; }

void dumpDefaults(const SACB* root, FILE* out) {
  std::fprintf(out, "\n\n");
  std::fprintf(out, "%s ( %lu ) ;\n", getKeyWord(kDefaultMaxSendLimit),
               static_cast<unsigned long>(root->defaultMaxSendLimit));
  std::fprintf(out, "%s ( %.8s ) ;\n", getKeyWord(kDefaultModeName), root->defaultModeName);
  std::fprintf(out, "%s ( %s ) ;\n", getKeyWord(kDefaultSecurity),
               securityWord(root->defaultSecurity, kDescBadDefaultSecurity));
  std::fprintf(out, "\n\n");
}

void dumpTarget(const TSLE* t, FILE* out) {
  std::fprintf(out, "%s  (\n", getKeyWord(kKtwTarget));
  std::fprintf(out, "\t%s ( %.17s )\n", getKeyWord(kTargetSystem), nameOf(t).c_str());
  std::fprintf(out, "\t%s ( %s ) \n", getKeyWord(kConversation),
               getKeyWord(t->conversationHold == 1 ? kHold : kRelease));
  std::fprintf(out, "\t%s ( %u )\n", getKeyWord(kMaxSendLimit), t->maxSendLimit);
  std::fprintf(out, "\t%s ( %hu )\n", getKeyWord(kSystemCcsid), t->systemCcsid);
  std::fprintf(out, "\t%s ( %.8s )\n", getKeyWord(kModeName), t->modeName);
  std::fprintf(out, "\t%s ( %s )\n", getKeyWord(kSecurity), securityWord(t->security, kDescBadSecurity));
  std::fprintf(out, ") ;\n\n");
}

void dumpMap(const TSLE* t, const FMLE* m, FILE* out) {
  std::fprintf(out, "%s (\n", getKeyWord(kFileDescriptorMap));
  std::fprintf(out, "\t%s ( %.17s )\n", getKeyWord(kTargetSystem), nameOf(t).c_str());
  std::fprintf(out, "\t%s ( %s )\n", getKeyWord(kTargetFilename), text(m->targetFileName));
  if (m->viewAdlFile != nullptr && m->viewAdlFile[0] != '\0') {
    if (m->keyList != nullptr) {
      std::fprintf(out, "\t%s ( ", getKeyWord(kKeylist));
      for (const KEYDEF* k = m->keyList; k != nullptr; k = k->next)
        std::fprintf(out, "%s%s [%lu/%lu : %lu/%lu]", k == m->keyList ? "" : ", ", text(k->keyName),
                     static_cast<unsigned long>(k->viewOffset), static_cast<unsigned long>(k->viewLength),
                     static_cast<unsigned long>(k->baseOffset), static_cast<unsigned long>(k->baseLength));
      std::fprintf(out, " )\n");
    }
    std::fprintf(out, "\t%s ( %s [%lu] )\n", getKeyWord(kBaseAdlFile), text(m->baseAdlFile),
                 static_cast<unsigned long>(m->baseRecordLength));
    std::fprintf(out, "\t%s ( %s [%lu] )\n", getKeyWord(kViewAdlFile), m->viewAdlFile,
                 static_cast<unsigned long>(m->viewRecordLength));
    if (m->viewPlanSpaceFile != nullptr)
      std::fprintf(out, "\t%s ( %s )\n", getKeyWord(kViewCpsFile), m->viewPlanSpaceFile);
  } else {
    std::fprintf(out, "\t%s ( %hu )\n", getKeyWord(kBaseCcsid), m->baseCcsid);
    std::fprintf(out, "\t%s ( %hu ) [ %1.1f ]\n", getKeyWord(kViewCcsid), m->viewCcsid, m->xlateFactor);
  }
  std::fprintf(out, ") ;\n\n");
}

}  // namespace

bool DumpKTW(const SACB* root, FILE* out) {
  try {
    dumpDefaults(root, out);
    for (const TSLE* t = root->firstTsle; t != nullptr; t = t->next) dumpTarget(t, out);
    std::fprintf(out, "\n\n");
    for (const TSLE* t = root->firstTsle; t != nullptr; t = t->next) {
      for (const FMLE* m = t->firstFmle; m != nullptr; m = m->next) dumpMap(t, m, out);
      std::fprintf(out, "\n\n");
    }
  } catch (const Unprintable&) {
    std::fflush(out);
    return false;
  }
  std::fflush(out);
  return true;
}

}  // namespace ktwtools
