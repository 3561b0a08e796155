#pragma once
// A sequence of images, each shown for a duration in milliseconds. It advances either by the monotonic
// clock when drawn (automatic update) or by the deltas its owner passes to update.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "org/brenlo/tavix/Color.h"
#include "org/brenlo/tavix/Image.h"
#include "org/brenlo/tavix/Renderable.h"
#include "org/brenlo/tavix/SpriteSheet.h"

namespace tavix {

class Animation : public Renderable {
public:
    struct Frame {
        std::shared_ptr<Image> image;
        int duration = 0;
        /// The frame's cell in the animation's sprite sheet; -1, -1 for a frame added as an image.
        int x = -1;
        int y = -1;
    };

    Animation();
    explicit Animation(bool autoUpdate);
    Animation(const std::vector<std::shared_ptr<Image>>& images, int duration);
    Animation(const std::vector<std::shared_ptr<Image>>& images, int duration, bool autoUpdate);
    Animation(const std::vector<std::shared_ptr<Image>>& images, const std::vector<int>& durations);
    /// Fails with "There must be one duration per frame" when the lengths differ.
    Animation(const std::vector<std::shared_ptr<Image>>& images, const std::vector<int>& durations, bool autoUpdate);
    /// Every cell of the sheet, row by row.
    Animation(const std::shared_ptr<SpriteSheet>& sheet, int duration);
    /// The cells from (x1, y1) to (x2, y2), rows outside when horizontalScan; the sheet is not kept.
    Animation(const std::shared_ptr<SpriteSheet>& sheet, int x1, int y1, int x2, int y2, bool horizontalScan,
              int duration, bool autoUpdate);
    /// Keeps the sheet; frames holds cell coordinates x0, y0, x1, y1, ...
    Animation(std::shared_ptr<SpriteSheet> sheet, const std::vector<int>& frames, const std::vector<int>& durations);

    /// "[Animation (3) 100,100,150,]".
    virtual std::string toString() const;
    /// The kept cell (x, y) of the animation's sprite sheet.
    virtual void addFrame(int duration, int x, int y);
    /// A duration of 0 fails with "Invalid duration: 0"; negative durations are accepted.
    virtual void addFrame(std::shared_ptr<Image> frame, int duration);
    /// A new animation over the same frame list with fresh playback state.
    virtual std::shared_ptr<Animation> copy() const;

    virtual void draw();
    void draw(float x, float y) override;
    virtual void draw(float x, float y, float width, float height);
    virtual void draw(float x, float y, float width, float height, const Color& filter);
    virtual void draw(float x, float y, const Color& filter);
    virtual void drawFlash(float x, float y, float width, float height);
    virtual void drawFlash(float x, float y, float width, float height, const Color& colour);

    virtual std::shared_ptr<Image> getCurrentFrame() const;
    virtual int getDuration(int index) const;
    virtual std::vector<int> getDurations() const;
    virtual int getFrame() const { return currentFrame; }
    virtual int getFrameCount() const { return static_cast<int>(frames->size()); }
    virtual int getHeight() const;
    virtual std::shared_ptr<Image> getImage(int index) const;
    virtual float getSpeed() const { return speed; }
    virtual int getWidth() const;
    virtual bool isStopped() const { return stopped; }
    /// Adds the current frame's cell to the sprite sheet's quad batch.
    virtual void renderInUse(int x, int y);
    virtual void restart();
    virtual void resume() { stopped = false; }
    virtual void setAutoUpdate(bool on) { autoUpdate = on; }
    /// Only sets the index; the timer is untouched.
    virtual void setCurrentFrame(int index) { currentFrame = index; }
    virtual void setDuration(int index, int duration);
    virtual void setLooping(bool on) { loop = on; }
    virtual void setPingPong(bool on) { pingPong = on; }
    /// Ignored unless greater than 0; scales the time left to the new speed.
    virtual void setSpeed(float speed);
    virtual void start();
    virtual void stop();
    virtual void stopAt(int frame);
    virtual void stopAt(int frame, int direction);
    /// Steps by delta milliseconds whatever the automatic update says.
    virtual void update(int64_t delta);
    /// The automatic update without drawing, when it is on.
    virtual void updateNoDraw();

private:
    static void checkDuration(int duration);
    void append(std::shared_ptr<Image> image, int duration, int x, int y);
    void nextFrame(int64_t delta);
    void autoStep();
    const Frame& frameAt(int index) const;
    /// A frame's duration at the current speed, truncated.
    int64_t scaled(int duration) const;
    static int64_t getTime();

    std::shared_ptr<std::vector<Frame>> frames = std::make_shared<std::vector<Frame>>();
    int64_t nextChange = 0;
    int64_t timeLeft = 0;
    int64_t lastUpdate = 0;
    int currentFrame = 0;
    Color white{1.0f, 1.0f, 1.0f, 1.0f};
    float speed = 1.0f;
    int stopAt_ = -2;
    int direction = 1;
    std::shared_ptr<SpriteSheet> spriteSheet;
    bool stopped = false;
    bool firstUpdate = true;
    bool autoUpdate = true;
    bool pingPong = false;
    bool loop = true;
};

}  // namespace tavix
