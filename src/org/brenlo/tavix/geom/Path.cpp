/*
 * Records an outline as a list of points, plus holes as separate lists, with a pen (cx, cy) at the
 * last point appended. lineTo and curveTo add points through append, which sends them to the
 * newest hole once startHole has been called; nothing shown leads back to the outline.
 * createPoints flattens only the outline into x, y pairs.
 */
#include "org/brenlo/tavix/geom/Path.h"

#include "org/brenlo/tavix/geom/Curve.h"
#include "org/brenlo/tavix/geom/Transform.h"

namespace tavix {

Path::Path(float sx, float sy) : localPoints{{sx, sy}}, cx(sx), cy(sy) {}

void Path::append(float px, float py) {
    if (hole) {
        holes[*hole].push_back({px, py});
    } else {
        localPoints.push_back({px, py});
    }
    // The pen follows every appended point, holes included, so the next piece starts there.
    cx = px;
    cy = py;
}

void Path::lineTo(float px, float py) {
    append(px, py);
    pointsDirty = true;
}

void Path::curveTo(float px, float py, float cx1, float cy1, float cx2, float cy2) {
    curveTo(px, py, cx1, cy1, cx2, cy2, DEFAULT_CURVE_SEGMENTS);
}

void Path::curveTo(float px, float py, float cx1, float cy1, float cx2, float cy2, int segments) {
    if (cx == px && cy == py) {
        return;
    }
    Curve curve(Vector2f(cx, cy), Vector2f(cx1, cy1), Vector2f(cx2, cy2), Vector2f(px, py));
    // The pen is the curve's start, so it is not repeated.
    float step = 1.0f / static_cast<float>(segments);
    // Samples run from t = step to t = segments · step, the curve's end: with 30 segments, 30
    // points at t = 1/30 .. 1.
    for (int i = 1; i <= segments; ++i) {
        Vector2f p = curve.pointAt(static_cast<float>(i) * step);
        append(p.x, p.y);
    }
    pointsDirty = true;
}

void Path::startHole(float, float) {
    holes.emplace_back();
    // Every later piece goes to this hole until another is started.
    hole = holes.size() - 1;
}

void Path::createPoints() const {
    points.clear();
    points.reserve(localPoints.size() * 2);
    for (const auto& p : localPoints) {
        points.push_back(p[0]);
        points.push_back(p[1]);
    }
}

std::unique_ptr<Shape> Path::transform(const Transform& t) const {
    auto through = [&t](const Points& source) {
        Points mapped;
        mapped.reserve(source.size());
        for (const auto& p : source) {
            Vector2f v = t.transform(Vector2f(p[0], p[1]));
            mapped.push_back({v.x, v.y});
        }
        return mapped;
    };
    // The start point (0, 0) is replaced with the whole outline below, so it never appears in the
    // copy.
    auto result = std::make_unique<Path>(0.0f, 0.0f);
    result->localPoints = through(localPoints);
    for (const Points& h : holes) {
        result->holes.push_back(through(h));
    }
    // The copy's hole index is left empty, so pieces drawn on it go to its outline.
    result->closed_ = closed_;
    // The pen moves with the outline, so a later piece starts where the outline now ends.
    Vector2f pen = t.transform(Vector2f(cx, cy));
    result->cx = pen.x;
    result->cy = pen.y;
    return result;
}

}  // namespace tavix
