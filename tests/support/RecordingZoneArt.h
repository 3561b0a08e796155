#pragma once
// Pictures, sprites and particle systems for the zone backgrounds without a display: every draw is noted in
// order as "NAME x,y" (with " a0.3" for a tinted draw and " +" once the drawing context has been moved
// through the recording GL), and every system's render as "KEY x,y". Requests are noted too.
#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "kx/games/effects/zones/ZoneArt.h"
#include "support/RecordingGL.h"

namespace kxtest {

class RecordingZoneArt : public kx::ZoneArt {
public:
    using Log = std::vector<std::string>;

    class LoggedImage : public tavix::Image {
    public:
        LoggedImage(std::string name, std::shared_ptr<Log> log) : name(std::move(name)), log(std::move(log)) {}
        void draw(float x, float y) override { note(x, y, ""); }
        void draw(float x, float y, const tavix::Color& filter) override {
            char alpha[16];
            std::snprintf(alpha, sizeof alpha, " a%g", double(filter.a));
            note(x, y, alpha);
        }
        int getWidth() override { return 50; }
        int getHeight() override { return 50; }

    private:
        void note(float x, float y, const std::string& tint) {
            RecordingGL* gl = RecordingGL::current();
            bool moved = gl && !gl->callsNamed("glTranslatef").empty();
            log->push_back(name + " " + at(x, y) + tint + (moved ? " +" : ""));
        }
        std::string name;
        std::shared_ptr<Log> log;
    };

    class LoggedSystem : public tavix::ParticleSystem {
    public:
        LoggedSystem(std::string key, std::shared_ptr<Log> log)
            : ParticleSystem(std::move(key), std::nullopt, 0), log(std::move(log)) {}
        void render() override { log->push_back(getId() + " " + at(getX(), getY())); }
        void update(int delta) override { advanced += delta; }
        int advanced = 0;

    private:
        std::shared_ptr<Log> log;
    };

    std::shared_ptr<tavix::Image> sprite(const std::string& sheet, const std::string& name) override {
        requests.push_back(sheet + " " + name);
        return std::make_shared<LoggedImage>(name, draws);
    }
    std::shared_ptr<tavix::Image> picture(const std::string& path) override {
        requests.push_back(path);
        if (!withPictures) return nullptr;
        return std::make_shared<LoggedImage>(path.substr(path.rfind('/') + 1), draws);
    }
    std::shared_ptr<tavix::ParticleSystem> system(const std::string& key) override {
        requests.push_back("system " + key);
        auto made = std::make_shared<LoggedSystem>(key, draws);
        systems.push_back(made);
        return made;
    }

    static std::string at(float x, float y) {
        char text[48];
        std::snprintf(text, sizeof text, "%g,%g", double(x), double(y));
        return text;
    }

    /// False: every picture fails to load.
    bool withPictures = true;
    std::shared_ptr<Log> draws = std::make_shared<Log>();
    Log requests;
    std::vector<std::shared_ptr<LoggedSystem>> systems;
};

}  // namespace kxtest
