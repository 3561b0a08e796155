#pragma once
// Checks that OpenGL resources are made while a context exists.
namespace tavix {

class GLUtils {
public:
    /// Fails with a run-time error that explains when such resources may be loaded.
    static void checkGLContext();
};

}  // namespace tavix
