/*
 * Gives a pooled particle its behaviour. init readies it for a new use, and update lets its
 * emitter apply forces and changes over life before ageing and moving it. render draws it through
 * the current renderer. A particle whose life runs out goes back to its system's pool from inside
 * update. Drawing takes one of three paths: a smooth point, a quad under its own pushed transform
 * when oriented, or a quad added with drawEmbedded to the batch the system has opened.
 */
#include "org/brenlo/tavix/particles/Particle.h"

#include <cmath>
#include <memory>

#include "org/brenlo/tavix/Image.h"
#include "org/brenlo/tavix/opengl/TextureImpl.h"
#include "org/brenlo/tavix/opengl/renderer/Renderer.h"
#include "org/brenlo/tavix/opengl/renderer/SGL.h"
#include "org/brenlo/tavix/particles/ParticleEmitter.h"
#include "org/brenlo/tavix/particles/ParticleSystem.h"

namespace tavix {

SGL& Particle::GL() {
    return Renderer::current();
}

void Particle::init(ParticleEmitter* owner, float newLife) {
    x = 0;
    y = 0;
    velx = 0;
    vely = 0;
    emitter = owner;
    size = 10;
    life = newLife;
    originalLife = newLife;
    scaleY = 1;
    oriented = false;
}

void Particle::setSpeed(float speed) {
    float length = std::sqrt(velx * velx + vely * vely);
    // At rest there is no direction to keep: the particle stays at rest rather than turning NaN.
    if (length == 0) return;
    // Velocity (3, 4) has length 5, so setSpeed(10) gives (6, 8).
    velx = velx * speed / length;
    vely = vely * speed / length;
}

void Particle::setColor(float r, float g, float b, float a) {
    color.r = r;
    color.g = g;
    color.b = b;
    color.a = a;
}

void Particle::adjustSize(float d) {
    size += d;
    if (size < 0) size = 0;
}

void Particle::update(int delta) {
    // The emitter acts first, so the forces and changes over life of this delta apply before the
    // particle ages and moves.
    emitter->updateParticle(this, delta);
    life -= static_cast<float>(delta);
    // Motion is velocity times delta: velx 0.05 with delta 16 moves x by 0.8. A life of exactly 0
    // already counts as ended.
    if (life > 0) {
        x += velx * static_cast<float>(delta);
        y += vely * static_cast<float>(delta);
    } else {
        engine->release(this);
    }
}

void Particle::render() {
    SGL& gl = GL();
    // USE_QUADS never takes this path, and INHERIT_POINTS defers to the system's setting.
    if (usePoints == USE_POINTS || (usePoints == INHERIT_POINTS && engine->usePoints())) {
        TextureImpl::bindNone();
        gl.glEnable(SGL::GL_POINT_SMOOTH);
        // The diameter is half the size: size 10 draws a 5-pixel point.
        gl.glPointSize(size / 2);
        color.bind();
        gl.glBegin(SGL::GL_POINTS);
        gl.glVertex2f(x, y);
        gl.glEnd();
        return;
    }
    // Outside point mode, a particle without an image draws nothing.
    if (!image) return;
    if (oriented) {
        gl.glPushMatrix();
        gl.glTranslatef(x, y, 0);
        gl.glRotatef(static_cast<float>(std::atan2(y, x) * 180 / M_PI), 0, 0, 1);
        gl.glScalef(1, scaleY, 1);
        // The quad is centred on the pushed origin, and both values are truncated toward zero:
        // size 7 gives p = trunc(-3.5) = -3 and s = 7.
        float p = std::trunc(-(size / 2));
        float s = std::trunc(size);
        image->draw(p, p, s, s, color);
        gl.glPopMatrix();
        return;
    }
    // A quad of the batch the system opened with the emitter's image; a vertical scale stretches the quad
    // about the particle's centre instead of leaving the batch.
    color.bind();
    if (text) {
        int w = image->getWidth();
        int h = image->getHeight();
        // Text images keep their own pixel size, and w / 2 is integer division: width 15 offsets
        // by 7.
        image->drawEmbedded(std::trunc(x - static_cast<float>(w / 2)), std::trunc(y - static_cast<float>(h / 2)),
                            static_cast<float>(w), static_cast<float>(h));
    } else if (scaleY == 1) {
        image->drawEmbedded(std::trunc(x - size / 2), std::trunc(y - size / 2), std::trunc(size), std::trunc(size));
    } else {
        // size 10 with scaleY 2 gives height 20, drawn from y - 10.
        float height = size * scaleY;
        image->drawEmbedded(std::trunc(x - size / 2), std::trunc(y - height / 2), std::trunc(size),
                            std::trunc(height));
    }
}

}  // namespace tavix
