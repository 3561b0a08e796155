#pragma once
// One particle of a system's pool: position, velocity, size, colour and life. Kept small and free of
// owning members, since every emitter pre-builds thousands of them.
#include "org/brenlo/tavix/Color.h"

namespace tavix {

class Image;
class ParticleEmitter;
class ParticleSystem;
class SGL;

class Particle {
public:
    static constexpr int INHERIT_POINTS = 1;
    static constexpr int USE_POINTS = 2;
    static constexpr int USE_QUADS = 3;

    explicit Particle(ParticleSystem* engine) : engine(engine) {}

    /// Fresh position, velocity, size and life for a new use; colour, image and drawing mode stay.
    void init(ParticleEmitter* emitter, float life);
    bool inUse() const { return life > 0; }

    void setPosition(float nx, float ny) {
        x = nx;
        y = ny;
    }
    void adjustPosition(float dx, float dy) {
        x += dx;
        y += dy;
    }
    void move(float dx, float dy) { adjustPosition(dx, dy); }
    void setVelocity(float dirx, float diry, float speed) {
        velx = dirx * speed;
        vely = diry * speed;
    }
    void adjustVelocity(float dx, float dy) {
        velx += dx;
        vely += dy;
    }
    /// Keeps the direction and sets the length; a particle at rest has no direction and stays at rest.
    void setSpeed(float speed);
    void setColor(float r, float g, float b, float a);
    /// The size grows by d, never below 0.
    void adjustSize(float d);
    void setSize(float s) { size = s; }
    void setLife(float l) { life = l; }
    /// The image only; whether it is a picture of text stays as the particle's last use left it.
    void setImage(Image* img) { image = img; }
    void setImage(Image* img, bool textImage) {
        image = img;
        text = textImage;
    }
    void setUsePoints(int mode) { usePoints = static_cast<signed char>(mode); }
    void setOriented(bool o) { oriented = o; }
    void setScaleY(float s) { scaleY = s; }

    /// Lets the emitter change the particle, ages it, then moves it or hands it back to the pool.
    void update(int delta);
    /// Draws as a point, a transformed quad or a quad of the batch the system has opened.
    void render();

    float getX() const { return x; }
    float getY() const { return y; }
    float getVelX() const { return velx; }
    float getVelY() const { return vely; }
    float getSize() const { return size; }
    float getLife() const { return life; }
    float getOriginalLife() const { return originalLife; }
    float getScaleY() const { return scaleY; }
    const Color& getColor() const { return color; }
    Image* getImage() const { return image; }
    /// Whether the image is a picture of text (its name holds "_txt_"), drawn at the image's own size.
    bool isTextImage() const { return text; }
    ParticleEmitter* getEmitter() const { return emitter; }
    ParticleSystem* getSystem() const { return engine; }
    int getUsePoints() const { return usePoints; }
    bool isOriented() const { return oriented; }

private:
    static SGL& GL();

    float x = 0;
    float y = 0;
    float velx = 0;
    float vely = 0;
    float size = 10;
    float life = 0;
    float originalLife = 0;
    float scaleY = 1;
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    ParticleSystem* engine;
    ParticleEmitter* emitter = nullptr;
    // Owned by the emitter or the system, which keep their images for as long as their particles live.
    Image* image = nullptr;
    signed char usePoints = INHERIT_POINTS;
    bool oriented = false;
    bool text = false;
};

}  // namespace tavix
