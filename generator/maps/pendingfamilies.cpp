// The destination families whose sections are still to come: each writes its
// sections empty, under their final names and in their final order, so the
// dispatchers and the close-all logic find every section they perform.
#include <string>

#include "printfamily.h"

namespace print {

namespace {
void emptySection(Out& out, const char* name) {
  out(7, std::string(name) + " SECTION.");
  out(11, "CONTINUE.");
  out(7, std::string(name) + "-X.");
  out(11, "EXIT.");
  out.blank();
}

void emptyFamily(Out& out, const Family& f, bool floatFirst) {
  emptySection(out, f.print);
  emptySection(out, floatFirst ? f.floatMap : f.fixedMap);
  emptySection(out, floatFirst ? f.fixedMap : f.floatMap);
  emptySection(out, f.formFeed);
  emptySection(out, f.skipLines);
  emptySection(out, f.open);
  if (f.openXcb) emptySection(out, f.openXcb);
  emptySection(out, f.softClose);
  emptySection(out, f.hardClose);
}
}  // namespace

void writeDynamicSequential(Out& out, const Family& f) { emptyFamily(out, f, false); }
void writePlud(Out& out, const Family& f) { emptyFamily(out, f, true); }
void writeQueue(Out& out, const Family& f) { emptyFamily(out, f, false); }
void writeSpool(Out& out, const Family& f) { emptyFamily(out, f, false); }

}  // namespace print
