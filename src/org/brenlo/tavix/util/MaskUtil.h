#pragma once
// Masking through the depth buffer: draw a mask, then limit drawing to its inside or its outside.
namespace tavix {

class SGL;

class MaskUtil {
public:
    /// What is drawn next only writes depth: the mask.
    static void defineMask();
    static void finishDefineMask();
    /// Later drawing lands only where the mask was drawn.
    static void drawOnMask();
    /// Later drawing lands only where the mask was not drawn.
    static void drawOffMask();
    static void resetMask();

private:
    static SGL& GL();
};

}  // namespace tavix
