#pragma once
// Every process-wide default the engine installs, listed in one place: the platform, the clocks, the render
// back ends and the GL table, the log, the sound device's opener, store and alert, the particles' image
// provider and random source, the default font's factory, the transition hooks, the image writers, the resource
// locations, the system properties, the container back end, deferred loading, the container's exit hook and the
// current music. The game lists its own (its configuration's statics) with add(). Tests save and restore them
// all through one guard, and the test run fails a test that leaves one changed.
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace tavix {

class ProcessDefaults {
public:
    /// One default as it was when saved: puts it back, and tells whether it still holds.
    struct Saved {
        std::string name;
        std::function<void()> restore;
        std::function<bool()> unchanged;
    };
    using Snapshot = std::vector<Saved>;
    /// Saves the current value of a default.
    using Saver = std::function<Saved()>;

    /// Every default as it is now.
    static Snapshot save();
    /// Puts every default that changed back as saved.
    static void restore(const Snapshot& snapshot);
    /// The names of the defaults that differ from the snapshot.
    static std::vector<std::string> changed(const Snapshot& snapshot);
    /// Lists one more default (the game's own, at start-up or in its tests' set-up).
    static void add(Saver saver);

    /// A saver of a default read and written by two calls. An object default counts as unchanged while it is
    /// the same object or one of the same type: setting null brings a fresh system object back, and that is
    /// no change.
    template <class Get, class Set>
    static Saver value(std::string name, Get get, Set set) {
        return [name, get, set] {
            auto saved = get();
            return Saved{name, [set, saved] { set(saved); }, [get, saved] { return same(get(), saved); }};
        };
    }
    /// A default kept in a variable that outlives the list: unchanged while it holds the same value (the same
    /// object, for pointers and registries).
    template <class T>
    static Saver held(std::string name, T& slot) {
        return [name, &slot] {
            T saved = slot;
            return Saved{name, [&slot, saved] { slot = saved; }, [&slot, saved] { return slot == saved; }};
        };
    }
    /// The same for a std::function default: unchanged while it is still empty, or still holds a callable of
    /// the same type (two lambdas never share one).
    template <class Get, class Set>
    static Saver function(std::string name, Get get, Set set) {
        return [name, get, set] {
            auto saved = get();
            return Saved{name, [set, saved] { set(saved); }, [get, saved] {
                             auto now = get();
                             return bool(now) == bool(saved) && now.target_type() == saved.target_type();
                         }};
        };
    }

private:
    template <class T>
    static bool same(const T& a, const T& b) {
        return a == b;
    }
    template <class T>
    static bool same(const std::shared_ptr<T>& a, const std::shared_ptr<T>& b) {
        if (a == b) return true;
        if (!a || !b) return false;
        const T& left = *a;
        const T& right = *b;
        return typeid(left) == typeid(right);
    }
    static std::vector<Saver>& savers();
};

}  // namespace tavix
