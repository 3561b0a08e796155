/*
 * Builds D's whole-list operations from the same constant list as the header: values() expands it
 * in ordinal order, and valueOf() looks names up in a map built once.
 */
#include "kx/data/enums/D.h"

#include <stdexcept>
#include <unordered_map>

namespace kx {

std::vector<D> D::values() {
    return {
#define KX_D_VALUE(id, value) D::id,
        KX_D_CONSTANTS(KX_D_VALUE)
#undef KX_D_VALUE
    };
}

D D::valueOf(std::string_view name) {
    // The map is built on the first call, and its keys are views into the static NAMES table.
    static const std::unordered_map<std::string_view, D> byName = [] {
        std::unordered_map<std::string_view, D> map;
        for (D d : values()) map.emplace(NAMES[d.ordinal_], d);
        return map;
    }();
    auto found = byName.find(name);
    if (found == byName.end()) throw std::invalid_argument("No constant of D named \"" + std::string(name) + "\"");
    return found->second;
}

}  // namespace kx
