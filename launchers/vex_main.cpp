#include <dlfcn.h>

#include "launchers.h"

int main(int argc, char** argv, char** envp) {
  // The module handle the image may ask for: this program's load address.
  Dl_info self{};
  if (dladdr(reinterpret_cast<void*>(&main), &self) != 0) launchers::setModuleHandle(self.dli_fbase);
  return launchers::windowedLauncherMain(argc, argv, envp);
}
