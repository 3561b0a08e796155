// The board reader must turn any bytes into a 13 by 20 board or its format error: never a crash or a hang.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "kx/levels/BoardFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        auto board = kx::BoardFile::read(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz");
        if (board.size() != size_t(kx::BoardFile::ROWS)) std::abort();
        for (auto& row : board)
            if (row.size() != size_t(kx::BoardFile::COLUMNS)) std::abort();
    } catch (const kx::BoardFormatException&) {
    }
    return 0;
}
