// The control-data reader on any text: an error or a read, never a crash; what
// it read is a consistent control data whose chains can be walked.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "esfhost.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  esfhost::ControlData control;
  const std::string error = control.parse(std::string(reinterpret_cast<const char*>(data), size));
  if (!error.empty() && error.compare(0, 5, "line ") != 0) __builtin_trap();
  const YrbControlData& c = control.data();
  size_t total = 0;
  for (const YrbSymParmNode* s = c.symParms; s; s = s->next) total += std::strlen(s->name) + std::strlen(s->value);
  for (auto* f = static_cast<const YrbFileDescNode*>(c.fileDescriptions); f; f = f->next)
    total += f->fileName ? std::strlen(f->fileName) : 0;
  for (const YrbCallLinkNode* l = c.callLinks; l; l = l->next) total += l->callName ? std::strlen(l->callName) : 0;
  for (const YrbWypDeviceNode* w = c.wypDevices; w; w = w->next) total += w->options ? std::strlen(w->options) : 0;
  control.checkTarget();
  return total == SIZE_MAX ? 1 : 0;
}
