// The saved-file reader on any bytes: it either fails with StreamFormatException or yields a state
// that is saved and read back unchanged; it never crashes, hangs or allocates without bound.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "kx/data/persist/ObjectStreamReader.h"
#include "kx/data/persist/StreamFormatException.h"
#include "kx/data/persist/options/Options.h"
#include "kx/data/persist/profiles/Profiles.h"
#include "kx/data/persist/scores/Scores.h"

namespace {

template <class T>
std::vector<uint8_t> written(void (*write)(kx::ObjectStreamWriter&, const T&), const T& value) {
    kx::ObjectStreamWriter out;
    write(out, value);
    return out.bytes();
}

template <class T>
void check(const uint8_t* data, std::size_t size, T (*read)(const kx::StreamRecord*),
           void (*write)(kx::ObjectStreamWriter&, const T&)) {
    std::vector<uint8_t> once;
    try {
        kx::ObjectStreamReader reader(data, size);
        once = written(write, read(reader.readTop()));
    } catch (const kx::StreamFormatException&) {
        return;
    }
    kx::ObjectStreamReader again(once.data(), once.size());
    if (written(write, read(again.readTop())) != once) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    check(data, size, &kx::Options::read, &kx::Options::write);
    check(data, size, &kx::Scores::read, &kx::Scores::write);
    check(data, size, &kx::Profiles::read, &kx::Profiles::write);
    return 0;
}
