/*
 * Each saver reads one process-wide default when called and returns a Saved holding a way to put
 * that value back and a test of whether it still holds. save() calls every saver in list order.
 * restore() and changed() then visit only the entries that are no longer unchanged. A saver
 * appended by add() appears only in snapshots taken after it was added.
 */
#include "org/brenlo/tavix/util/ProcessDefaults.h"

#include "org/brenlo/tavix/AppGameContainer.h"
#include "org/brenlo/tavix/ContainerBackEnd.h"
#include "org/brenlo/tavix/GameContainer.h"
#include "org/brenlo/tavix/Graphics.h"
#include "org/brenlo/tavix/Music.h"
#include "org/brenlo/tavix/imageout/ImageWriterFactory.h"
#include "org/brenlo/tavix/openal/OpenALDevice.h"
#include "org/brenlo/tavix/openal/SoundStore.h"
#include "org/brenlo/tavix/opengl/renderer/GLFunctions.h"
#include "org/brenlo/tavix/opengl/renderer/Renderer.h"
#include "org/brenlo/tavix/particles/ParticleRandom.h"
#include "org/brenlo/tavix/particles/ParticleSystem.h"
#include "org/brenlo/tavix/platform/Platform.h"
#include "org/brenlo/tavix/platform/SdlPlatform.h"
#include "org/brenlo/tavix/state/transition/TransitionHooks.h"
#include "org/brenlo/tavix/util/Clock.h"
#include "org/brenlo/tavix/util/DefaultLogSystem.h"
#include "org/brenlo/tavix/util/LoadingList.h"
#include "org/brenlo/tavix/util/Log.h"
#include "org/brenlo/tavix/util/ResourceLoader.h"
#include "org/brenlo/tavix/util/SystemProperties.h"
#include "org/brenlo/tavix/util/WallClock.h"

namespace tavix {

std::vector<ProcessDefaults::Saver>& ProcessDefaults::savers() {
    // Built on first use, so savers are in place before any add() appends to the list.
    static std::vector<Saver> list{
        // None installed yet and the SDL one made on first use count as the same.
        [] {
            auto saved = Platform::installed();
            // A null platform and an SdlPlatform both count as the system platform, so a test that
            // let the SDL one be made on first use shows no change.
            auto system = [](const std::shared_ptr<Platform>& p) {
                if (!p) return true;
                const Platform& platform = *p;
                return typeid(platform) == typeid(SdlPlatform);
            };
            // Restoring assigns the saved pointer back directly, including null.
            return Saved{"platform", [saved] { Platform::installed() = saved; },
                         [saved, system] {
                             auto now = Platform::installed();
                             return same(now, saved) || (system(now) && system(saved));
                         }};
        },
        value("clock", [] { return Clock::getDefault(); }, [](auto c) { Clock::setDefault(c); }),
        value("wall clock", [] { return WallClock::getDefault(); }, [](auto c) { WallClock::setDefault(c); }),
        value("render back end", [] { return Renderer::get(); }, [](auto r) { Renderer::setRenderer(r); }),
        value("line strip renderer", [] { return Renderer::getLineStripRenderer(); },
              [](auto r) { Renderer::setLineStripRenderer(r); }),
        value("GL table", [] { return &GLFunctions::get(); }, [](auto t) { GLFunctions::set(t); }),
        value("log", [] { return Log::getLogSystem(); }, [](auto s) { Log::setLogSystem(s); }),
        value("verbose log", [] { return Log::verbose; }, [](bool on) { Log::verbose = on; }),
        value("forced verbose log", [] { return Log::forcedVerbose; }, [](bool on) { Log::forcedVerbose = on; }),
        value("log stream", [] { return DefaultLogSystem::out; }, [](auto out) { DefaultLogSystem::out = out; }),
        value("error log stream", [] { return DefaultLogSystem::err; }, [](auto err) { DefaultLogSystem::err = err; }),
        function("sound device opener", [] { return OpenALDevice::opener(); },
                 [](auto o) { OpenALDevice::opener() = o; }),
        // The store is one object whatever it holds: a new one (after clear) is a change. But a store whose
        // device has been closed since (a container closes it as it ends) holds the names of a gone device:
        // it cannot be put back, and a fresh store, as closing the device leaves, stands for it.
        [] {
            auto saved = SoundStore::instance();
            // The store counts as dead when its sources or its buffers are stale; that is worked
            // out each time the Saved is used, not fixed when it is saved.
            auto dead = [saved] { return saved->ownedSources.stale() || saved->ownedBuffers.stale(); };
            return Saved{"sound store",
                         [saved, dead] {
                             if (dead()) {
                                 // A dead store is not put back. The current store is cleared
                                 // instead, which stands for the fresh one that closing the device
                                 // would leave.
                                 SoundStore::get().clear();
                             } else {
                                 SoundStore::instance() = saved;
                             }
                         },
                         [saved, dead] {
                             const auto& now = SoundStore::instance();
                             // A store that is not the saved one still counts as unchanged when
                             // the saved one is dead and the current one was never initialised.
                             return now == saved || (dead() && !now->inited);
                         }};
        },
        function("sound alert", [] { return SoundStore::alertHook(); }, [](auto h) { SoundStore::alertHook() = h; }),
        function("particle images", [] { return ParticleSystem::getImageProvider(); },
                 [](auto p) { ParticleSystem::setImageProvider(p); }),
        function("particle random source", [] { return ParticleRandom::getSource(); },
                 [](auto s) { ParticleRandom::setSource(s); }),
        function("default font factory", [] { return Graphics::defaultFontFactory(); },
                 [](auto f) { Graphics::defaultFontFactory() = f; }),
        value("transition hooks", [] { return TransitionHooks::get(); }, [](auto h) { TransitionHooks::install(h); }),
        value("image writers", [] { return ImageWriterFactory::writers(); },
              [](const auto& w) { ImageWriterFactory::writers() = w; }),
        value("resource locations", [] { return ResourceLoader::locations(); },
              [](const auto& l) { ResourceLoader::locations() = l; }),
        value("system properties", [] { return SystemProperties::table(); },
              [](const auto& t) { SystemProperties::table() = t; }),
        value("container back end", [] { return GameContainer::getDefaultBackEnd(); },
              [](auto b) { GameContainer::setDefaultBackEnd(b); }),
        value("deferred loading", [] { return LoadingList::isDeferredLoading(); },
              [](bool on) {
                  // Switching is done only on a real difference, because setDeferredLoading
                  // replaces the loading list and drops anything queued.
                  if (LoadingList::isDeferredLoading() != on) LoadingList::setDeferredLoading(on);
              }),
        function("exit hook", [] { return AppGameContainer::exitHook(); },
                 [](auto h) { AppGameContainer::exitHook() = h; }),
        // Not owned: a music saved here must outlive whoever restores it (tests start without one).
        value("current music", [] { return Music::currentMusic; }, [](Music* m) { Music::currentMusic = m; }),
    };
    return list;
}

ProcessDefaults::Snapshot ProcessDefaults::save() {
    Snapshot snapshot;
    // Savers run in list order, so later entries see any side effects of reading earlier ones.
    for (const auto& saver : savers()) snapshot.push_back(saver());
    return snapshot;
}

void ProcessDefaults::restore(const Snapshot& snapshot) {
    for (const auto& saved : snapshot) {
        // Unchanged defaults are left alone, so objects equal only by type are not replaced and
        // the deferred queue is not reset.
        if (!saved.unchanged()) saved.restore();
    }
}

std::vector<std::string> ProcessDefaults::changed(const Snapshot& snapshot) {
    std::vector<std::string> names;
    for (const auto& saved : snapshot) {
        // Reports only names, in list order, for the test run to list.
        if (!saved.unchanged()) names.push_back(saved.name);
    }
    return names;
}

// The saver is appended to the list itself, so it stays there for the rest of the process.
void ProcessDefaults::add(Saver saver) { savers().push_back(std::move(saver)); }

}  // namespace tavix
