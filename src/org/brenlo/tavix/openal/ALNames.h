#pragma once
// Owns OpenAL names of one kind (buffers or sources): deletes them when destroyed, while the device that
// made them is still open; a closed or reopened device took its names with it.
#include <AL/al.h>

#include <vector>

namespace tavix {

class ALNames {
public:
    enum Kind { BUFFERS, SOURCES };

    explicit ALNames(Kind kind) : kind(kind) {}
    ALNames(const ALNames&) = delete;
    ALNames& operator=(const ALNames&) = delete;
    ~ALNames() { reset(); }

    /// Makes count new names on the current device; OpenAL's error is left for the caller to check.
    void generate(int count);
    /// Takes over a name just made on the current device.
    void add(ALuint name);
    /// Deletes every name held (when their device is still the open one) and clears any error it raised.
    void reset();

    /// Holds names of a device that has been closed (or reopened) since they were made.
    bool stale() const;

    ALuint* data() { return names.data(); }
    int size() const { return static_cast<int>(names.size()); }

private:
    Kind kind;
    std::vector<ALuint> names;
    int generation = 0;
};

}  // namespace tavix
