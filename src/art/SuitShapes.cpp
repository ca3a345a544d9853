#include "art/SuitShapes.h"

#include <cmath>

namespace engine {
namespace {

// The shapes are designed in a unit square centred on the origin, y down; the path's frame places them.

Point Lerp(Point a, Point b, float t) { return Point{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }

// Appends the points of a quadratic curve from a (exclusive) to b (inclusive).
void AddCurve(std::vector<Point>& out, Point a, Point control, Point b) {
    constexpr int kSteps = 12;
    for (int i = 1; i <= kSteps; ++i) {
        float t = static_cast<float>(i) / kSteps;
        out.push_back(Lerp(Lerp(a, control, t), Lerp(control, b, t), t));
    }
}

// Where the line from `from` touches the circle on the side away from the vertical axis.
Point OuterTangent(Point centre, float radius, Point from) {
    float dx = from.x - centre.x, dy = from.y - centre.y;
    float distance = std::hypot(dx, dy);
    float towards = std::atan2(dy, dx);
    float spread = std::acos(radius / distance);
    float a = towards + (centre.x < 0 ? spread : -spread) * (dy > 0 ? 1.0f : -1.0f);
    return Point{centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)};
}

// Two round lobes that narrow to a point: the heart, and upside down the body of the spade.
void AddLobes(Path& path, Point tip, float lobeY, float lobeDx, float radius) {
    Point left{-lobeDx, lobeY}, right{lobeDx, lobeY};
    path.AddCircle(left, radius).AddCircle(right, radius);
    path.AddPolygon(
        {tip, OuterTangent(left, radius, tip), left, {0, lobeY}, right, OuterTangent(right, radius, tip)});
}

// The flared foot under a spade or a club.
std::vector<Point> Stem(float topY) {
    std::vector<Point> pts{{-0.035f, topY}, {0.035f, topY}};
    AddCurve(pts, pts.back(), {0.04f, 0.42f}, {0.18f, 0.5f});
    pts.push_back({-0.18f, 0.5f});
    AddCurve(pts, pts.back(), {-0.04f, 0.42f}, {-0.035f, topY});
    pts.pop_back();
    return pts;
}

void AddHeart(Path& path) { AddLobes(path, {0, 0.5f}, -0.2f, 0.245f, 0.265f); }

void AddSpade(Path& path) {
    AddLobes(path, {0, -0.5f}, 0.1f, 0.245f, 0.25f);
    path.AddPolygon(Stem(0.05f));
}

void AddClub(Path& path) {
    constexpr float r = 0.23f;
    Point top{0, -0.27f}, left{-0.25f, 0.07f}, right{0.25f, 0.07f};
    path.AddCircle(top, r).AddCircle(left, r).AddCircle(right, r);
    path.AddPolygon({top, right, left});
    path.AddPolygon(Stem(0.0f));
}

void AddDiamond(Path& path) {
    Point top{0, -0.5f}, right{0.4f, 0}, bottom{0, 0.5f}, left{-0.4f, 0};
    auto inward = [](Point a, Point b) { return Lerp(Point{}, Lerp(a, b, 0.5f), 0.88f); };
    std::vector<Point> pts{top};
    AddCurve(pts, top, inward(top, right), right);
    AddCurve(pts, right, inward(right, bottom), bottom);
    AddCurve(pts, bottom, inward(bottom, left), left);
    AddCurve(pts, left, inward(left, top), top);
    pts.pop_back();
    path.AddPolygon(pts);
}

}  // namespace

bool IsRed(Suit suit) { return suit == Suit::Hearts || suit == Suit::Diamonds; }

Path SuitShape(Suit suit, Point centre, float size) {
    Path path(Frame{size, size, centre});
    switch (suit) {
        case Suit::Clubs:
            AddClub(path);
            break;
        case Suit::Hearts:
            AddHeart(path);
            break;
        case Suit::Spades:
            AddSpade(path);
            break;
        case Suit::Diamonds:
            AddDiamond(path);
            break;
    }
    return path;
}

}  // namespace engine
