#pragma once
// Runs foreign OpenGL code with the whole OpenGL state saved before and restored after it.
#include <memory>

namespace tavix {

class TextureImpl;

class TavixCallable {
public:
    virtual ~TavixCallable() = default;

    /// Flushes the back end and saves the OpenGL state; nested calls inside an open block do nothing.
    static void enterSafeBlock();
    /// Restores what enterSafeBlock saved, the texture binding included.
    static void leaveSafeBlock();

    void call();

protected:
    virtual void performGLOperations() = 0;

private:
    static std::weak_ptr<TextureImpl> lastUsed;
    static bool inSafe;
};

}  // namespace tavix
