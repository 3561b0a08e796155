#pragma once
// The sanitizer build checks for leaks at exit: KX_LEAK_CHECK is defined there.
//
// SDL unloads the GL driver's libraries when its display goes; their allocations that live until exit would
// then be reported from an unnamed module, which no suppression can match. Kept loaded, they name their
// library and scripts/lsan.supp matches them.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KX_LEAK_CHECK 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define KX_LEAK_CHECK 1
#endif

namespace kxtest {

/// Loads and pins the GL driver's libraries when the run leak-checks; does nothing otherwise.
void keepGLDriverLoaded();

}  // namespace kxtest
