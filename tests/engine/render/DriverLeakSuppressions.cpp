// Under the leak checker, Mesa's software driver leaves its compiler's allocations behind at
// exit, and unloads itself first, so that its frames cannot even be named. For this test
// program only: keep the driver's libraries loaded to the end and leave their leaks out.

#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>

#include <initializer_list>

extern "C" const char* __lsan_default_suppressions() {
  return "leak:swrast_dri.so\n"
         "leak:libLLVM\n"
         "leak:libEGL_mesa.so\n"
         "leak:libglapi.so\n";
}

namespace {
struct KeepDriverLoaded {
  KeepDriverLoaded() {
    for (const char* library :
         {"/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", "libEGL_mesa.so.0", "libglapi.so.0"}) {
      dlopen(library, RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE);
    }
  }
};
const KeepDriverLoaded keepDriverLoaded;
}  // namespace
#endif
