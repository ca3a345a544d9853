/*
 * Builds outlines as lists of points that already have the frame applied: Map runs as each point
 * comes in, so contours_ holds final coordinates only. MoveTo, LineTo and ArcTo extend the last
 * contour or start one, while the solid shapes and holes go through AddOriented, which fixes their
 * winding. Curves become chords in ArcPoints, with ArcSegments choosing how many. Translate,
 * Append and Bounds work on the stored points and leave the frame out of it.
 */
#include "platform/render/Path.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kFlatness = 0.05f;  // largest gap between a curve and its chords, in units

// A chord spanning angle s on radius r strays r * (1 - cos(s / 2)) from the arc, which is solved
// here for s. Radius 10 gives a step of about 0.2 radians, so a full circle takes 32 chords.
int ArcSegments(float radius, float sweepDeg) {
    // Keeps the acos argument at 0.5 or more, so even a tiny circle gets at least three chords.
    float r = std::max(radius, kFlatness * 2);
    float step = 2 * std::acos(1 - kFlatness / r);  // the angle whose chord strays kFlatness
    float n = std::ceil(std::fabs(sweepDeg) * kPi / 180 / step);
    // A zero sweep gives n = 0, and ArcPoints divides by the result, so it must be at least 1.
    if (!(n >= 1)) return 1;  // also a NaN
    // Capped before the cast: for a huge radius the step rounds to 0 and n is infinite.
    return static_cast<int>(std::min(n, 720.0f));
}

}  // namespace

Point PointOnEllipse(Point centre, float rx, float ry, float deg) {
    float t = deg * kPi / 180;
    return Point{centre.x + rx * std::cos(t), centre.y - ry * std::sin(t)};
}

float SignedArea2(const std::vector<Point>& points) {
    float sum = 0;
    // The modulo joins the last point back to the first. The unit square (0,0), (1,0), (1,1),
    // (0,1) sums to 2, twice its area.
    for (std::size_t i = 0, n = points.size(); i < n; ++i) {
        const Point& a = points[i];
        const Point& b = points[(i + 1) % n];
        // y grows downwards, so this is positive for a contour that runs clockwise on screen.
        sum += a.x * b.y - b.x * a.y;
    }
    return sum;
}

Point Path::Map(Point p) const {
    return Point{p.x * frame_.sx + frame_.origin.x, p.y * frame_.sy + frame_.origin.y};
}

std::vector<Point> Path::ArcPoints(Point centre, float rx, float ry, float fromDeg, float toDeg) const {
    // The larger radius after mapping sets the count, so a radius of 0.05 under a scale of 200 is
    // flattened as 10.
    float radius = std::max(std::fabs(rx * frame_.sx), std::fabs(ry * frame_.sy));
    int n = ArcSegments(radius, toDeg - fromDeg);
    std::vector<Point> pts;
    pts.reserve(static_cast<std::size_t>(n) + 1);
    for (int i = 0; i <= n; ++i) {
        // Computed from i each time, not accumulated, so rounding does not build up along the arc.
        float deg = fromDeg + (toDeg - fromDeg) * static_cast<float>(i) / static_cast<float>(n);
        pts.push_back(Map(PointOnEllipse(centre, rx, ry, deg)));
    }
    return pts;
}

Path& Path::MoveTo(Point p) {
    contours_.push_back(Contour{{Map(p)}, false});
    return *this;
}

Path& Path::LineTo(Point p) {
    // With no contour to continue, the point becomes the start of one.
    if (contours_.empty()) return MoveTo(p);
    contours_.back().points.push_back(Map(p));
    return *this;
}

Path& Path::ArcTo(Point centre, float rx, float ry, float fromDeg, float toDeg) {
    if (contours_.empty()) contours_.emplace_back();
    std::vector<Point> pts = ArcPoints(centre, rx, ry, fromDeg, toDeg);
    std::vector<Point>& out = contours_.back().points;
    // The arc's first point is added too, so a straight edge joins it to wherever the contour had
    // got to.
    out.insert(out.end(), pts.begin(), pts.end());
    return *this;
}

Path& Path::Arc(Point centre, float rx, float ry, float fromDeg, float toDeg) {
    contours_.emplace_back();
    return ArcTo(centre, rx, ry, fromDeg, toDeg);
}

Path& Path::Close() {
    if (!contours_.empty()) contours_.back().closed = true;
    return *this;
}

// Expects mapped points: a frame that mirrors one axis reverses the winding, and only measuring
// after the mapping catches that. Fewer than three points enclose nothing and are dropped.
Path& Path::AddOriented(std::vector<Point> points, bool solid) {
    if (points.size() < 3) return *this;
    if ((SignedArea2(points) > 0) != solid) std::reverse(points.begin(), points.end());
    contours_.push_back(Contour{std::move(points), true});
    return *this;
}

std::vector<Point> Path::MapAll(const std::vector<Point>& points) const {
    std::vector<Point> mapped;
    mapped.reserve(points.size());
    for (const Point& p : points) mapped.push_back(Map(p));
    return mapped;
}

Path& Path::AddPolygon(const std::vector<Point>& points) { return AddOriented(MapAll(points), true); }

Path& Path::AddHole(const std::vector<Point>& points) { return AddOriented(MapAll(points), false); }

Path& Path::AddRect(Rect r) {
    return AddPolygon(
        {{r.x, r.y}, {r.x + r.width, r.y}, {r.x + r.width, r.y + r.height}, {r.x, r.y + r.height}});
}

Path& Path::AddRoundedRect(Rect r, float radius) {
    // A 10 x 4 rectangle with radius 5 is cut to 2, which turns its short sides into half circles.
    radius = std::clamp(radius, 0.0f, std::min(r.width, r.height) / 2);
    if (radius <= 0) return AddRect(r);
    float left = r.x + radius, right = r.x + r.width - radius;
    float top = r.y + radius, bottom = r.y + r.height - radius;
    std::vector<Point> pts;
    // Quarter arcs in clockwise screen order from the top right, each sweeping down 90 degrees;
    // the straight sides are the edges between one arc's end and the next one's start.
    for (auto [corner, from] : {std::pair<Point, float>{{right, top}, 90.0f},
                                {{right, bottom}, 0.0f},
                                {{left, bottom}, -90.0f},
                                {{left, top}, 180.0f}}) {
        std::vector<Point> arc = ArcPoints(corner, radius, radius, from, from - 90);
        pts.insert(pts.end(), arc.begin(), arc.end());
    }
    return AddOriented(std::move(pts), true);
}

Path& Path::AddEllipse(Point centre, float rx, float ry) {
    std::vector<Point> pts = ArcPoints(centre, rx, ry, 0, 360);
    pts.pop_back();  // the arc ends where it began
    return AddOriented(std::move(pts), true);
}

Path& Path::Append(const Path& other) {
    contours_.insert(contours_.end(), other.contours_.begin(), other.contours_.end());
    return *this;
}

// The offset is in mapped units; the frame's scale does not apply to it.
Path& Path::Translate(float dx, float dy) {
    for (Contour& c : contours_) {
        for (Point& p : c.points) p = Point{p.x + dx, p.y + dy};
    }
    return *this;
}

Rect Path::Bounds() const {
    // Starts inside out, so x0 stays above x1 when there are no points, even if there are
    // contours.
    float x0 = std::numeric_limits<float>::max(), y0 = x0;
    float x1 = std::numeric_limits<float>::lowest(), y1 = x1;
    for (const Contour& c : contours_) {
        for (const Point& p : c.points) {
            x0 = std::min(x0, p.x);
            y0 = std::min(y0, p.y);
            x1 = std::max(x1, p.x);
            y1 = std::max(y1, p.y);
        }
    }
    if (x0 > x1) return Rect{};
    return Rect{x0, y0, x1 - x0, y1 - y0};
}

}  // namespace engine
