// Any outlines, crossing or repeating themselves, through every triangulator and through union and
// subtraction: each must end, stay within its bounds, give finite outlines and touch no memory it does not own.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "org/brenlo/tavix/geom/BasicTriangulator.h"
#include "org/brenlo/tavix/geom/GeomUtil.h"
#include "org/brenlo/tavix/geom/MannTriangulator.h"
#include "org/brenlo/tavix/geom/NeatTriangulator.h"
#include "org/brenlo/tavix/geom/OverTriangulator.h"
#include "org/brenlo/tavix/geom/Polygon.h"

namespace {

void check(bool holds) {
    if (!holds) std::abort();
}

// Bytes become coordinates on a coarse grid, so crossings, repeats and collinear runs are common.
std::vector<float> coords(const uint8_t* data, size_t size) {
    std::vector<float> xy;
    for (size_t i = 0; i + 1 < size && xy.size() < 128; i += 2) {
        xy.push_back(static_cast<float>(static_cast<int8_t>(data[i])) / 4);
        xy.push_back(static_cast<float>(static_cast<int8_t>(data[i + 1])) / 4);
    }
    return xy;
}

void triangulate(tavix::Triangulator& t, const std::vector<float>& xy, int holeAt) {
    int n = static_cast<int>(xy.size() / 2);
    for (int i = 0; i < n; ++i) {
        if (i == holeAt) t.startHole();
        t.addPolyPoint(xy[i * 2], xy[i * 2 + 1]);
    }
    t.triangulate();
    check(t.getTriangleCount() <= std::max(n, 0));
    tavix::OverTriangulator over(t);
    check(over.getTriangleCount() == t.getTriangleCount() * 6);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    size_t split = data[0] % (size);
    std::vector<float> first = coords(data + 1, split);
    std::vector<float> second = coords(data + 1 + split, size - 1 - split);

    tavix::NeatTriangulator neat;
    triangulate(neat, first, -1);
    tavix::BasicTriangulator basic;
    triangulate(basic, first, -1);
    tavix::MannTriangulator mann;
    triangulate(mann, first, static_cast<int>(first.size() / 4));

    tavix::Polygon a(first), b(second);
    tavix::GeomUtil util;
    auto finite = [](const std::unique_ptr<tavix::Shape>& piece) {
        for (float c : piece->getPoints()) check(std::isfinite(c));
    };
    for (const auto& piece : util.union_(a, b)) finite(piece);
    for (const auto& piece : util.subtract(a, b)) finite(piece);
    return 0;
}
