#pragma once
// Checks that OpenGL resources are made while a context exists, and tells holders of OpenGL names whether
// the context that made them is still the one in use.
namespace tavix {

class GLUtils {
public:
    /// Fails with a run-time error that explains when such resources may be loaded.
    static void checkGLContext();
    /// Changes whenever a context is destroyed; names made under another generation are gone with it.
    static unsigned contextGeneration();
    /// Called by whoever destroys a context (the platform, the GL tests' environment).
    static void contextDestroyed();
};

}  // namespace tavix
