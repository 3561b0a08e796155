#pragma once
// The new screen shows through growing circles cut into the previous one.
#include <functional>
#include <vector>

#include "org/brenlo/tavix/state/transition/PreviousStateTransition.h"

namespace tavix {

class BlobbyTransition : public PreviousStateTransition {
public:
    /// Uniform numbers in [0, 1).
    using Random = std::function<float()>;

    BlobbyTransition();
    explicit BlobbyTransition(const Color& background);

    /// Ends the masking.
    void postRender(StateBasedGame& game, GameContainer& container, Graphics& g) override;
    /// The previous state, then a mask of the circles that limits the current state's drawing to them.
    void preRender(StateBasedGame& game, GameContainer& container, Graphics& g) override;
    /// Makes the circles on the first call; each grows every update; complete after more than 1000 ms.
    void update(StateBasedGame& game, GameContainer& container, int delta) override;

    /// Replaces the generator the circles are placed with (seeded from the clock by default).
    void setRandom(Random random) { this->random = std::move(random); }

private:
    struct Blob {
        float x, y, growSpeed, rad;
    };

    std::vector<Blob> blobs;
    int timer = 1000;
    int blobCount = 10;
    Random random;
};

}  // namespace tavix
