#pragma once
// Runs foreign OpenGL code with the whole OpenGL state saved before and restored after it.
#include <memory>

namespace tavix {

class TextureImpl;

class TavixCallable {
public:
    virtual ~TavixCallable() = default;

    /// Flushes the back end and saves the OpenGL state; blocks nest, and only the outermost one saves.
    static void enterSafeBlock();
    /// Restores what the outermost enterSafeBlock saved, the texture binding included, when it closes.
    static void leaveSafeBlock();

    void call();

protected:
    virtual void performGLOperations() = 0;

private:
    static std::weak_ptr<TextureImpl> lastUsed;
    // Off-screen contexts and cached renders open blocks inside blocks, so they are counted.
    static int depth;
};

}  // namespace tavix
