#include "support/LeakCheck.h"

#ifdef KX_LEAK_CHECK
#include <dlfcn.h>

#include <initializer_list>
#endif

namespace kxtest {

void keepGLDriverLoaded() {
#ifdef KX_LEAK_CHECK
    // The offscreen driver goes through EGL, the X driver through GLX; both end in the software driver.
    for (const char* library : {"libEGL_mesa.so.0", "libGLX_mesa.so.0", "libglapi.so.0",
                                "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"}) {
        dlopen(library, RTLD_NOW | RTLD_NODELETE);
    }
#endif
}

}  // namespace kxtest
