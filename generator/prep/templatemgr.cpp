#include "templatemgr.h"

#include "condition.h"
#include "taskset.h"

TemplateMgr* TemplateMgr::tm = nullptr;
sequence DDFile::list;

void TemplateMgr::resolvePath(uint8_t kind, AString& path) const {
  path = kind == pathType_GenOut ? taskSet.genOut : AString();
  while (path.length() > 1 && (path.charAt(path.length()) == '\\' || path.charAt(path.length()) == '/'))
    path.remove(path.length());
}

ABoolean TemplateMgr::createTemplateMgr() {
  closeAndDelete();
  tm = new TemplateMgr;
  return 1;
}

void TemplateMgr::closeAndDelete() {
  TemplateMgr* m = tm;
  tm = nullptr;
  if (!m) return;
  try {
    if (!m->closed) m->close();
  } catch (...) {
    // The clean-up goes on whatever the close reported.
  }
  try {
    delete m;
  } catch (...) {
  }
}

// The target's managers write the preparation files; the base has none to write.
ABoolean TemplateMgr::add(Tvl_Appl*) { return 1; }
ABoolean TemplateMgr::add(Tvl_MapGroup*) { return 1; }
ABoolean TemplateMgr::add(Tvl_Table*) { return 1; }
