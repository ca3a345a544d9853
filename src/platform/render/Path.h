#pragma once
// An outline made of straight-edged contours, in the painter's units. Curves are flattened as they
// are added, to within a twentieth of a unit, so art drawn at up to a few times its design size
// stays smooth.
//
// A path can be given a frame: every coordinate and radius handed to it is first mapped by
// x * sx + origin.x, y * sy + origin.y. Shapes can so be designed in a unit box and placed at any size,
// and curves are still flattened for the size they end up at. A negative scale mirrors.
//
// Every shape added with an Add* call is "solid": its contour runs the same way round as every other
// solid shape, so under the non-zero fill rule overlapping shapes unite instead of cancelling.
// AddHole runs the other way and cuts a hole out of the solids around it.

#include <vector>

namespace engine {

struct Point {
    float x = 0, y = 0;
};

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
};

struct Frame {
    float sx = 1, sy = 1;
    Point origin{};
};

struct Contour {
    std::vector<Point> points;
    bool closed = false;  // only matters for strokes; a fill always closes its contours
};

class Path {
  public:
    Path() = default;
    explicit Path(Frame frame) : frame_(frame) {}

    // Open contours, built point by point (for strokes, or for fills with an explicit winding).
    Path& MoveTo(Point p);
    Path& LineTo(Point p);
    // Continues the current contour along an elliptic arc. Angles in degrees: 0 points right,
    // 90 points up on the screen; the arc runs from `fromDeg` to `toDeg` in either direction.
    Path& ArcTo(Point centre, float rx, float ry, float fromDeg, float toDeg);
    // Starts a new contour with an arc.
    Path& Arc(Point centre, float rx, float ry, float fromDeg, float toDeg);
    Path& Close();

    // Solid shapes.
    Path& AddPolygon(const std::vector<Point>& points);
    Path& AddRect(Rect r);
    Path& AddRoundedRect(Rect r, float radius);
    Path& AddEllipse(Point centre, float rx, float ry);
    Path& AddCircle(Point centre, float radius) { return AddEllipse(centre, radius, radius); }
    // A polygon wound against the solids.
    Path& AddHole(const std::vector<Point>& points);

    // Adds the contours of `other` as they are (its frame is already applied).
    Path& Append(const Path& other);
    // Moves every point added so far.
    Path& Translate(float dx, float dy);
    // Bounds of every point; an empty rectangle for an empty path.
    Rect Bounds() const;

    const std::vector<Contour>& Contours() const { return contours_; }
    bool Empty() const { return contours_.empty(); }

  private:
    Point Map(Point p) const;
    std::vector<Point> MapAll(const std::vector<Point>& points) const;
    Path& AddOriented(std::vector<Point> points, bool solid);
    // The points of an arc in path coordinates, mapped by the frame.
    std::vector<Point> ArcPoints(Point centre, float rx, float ry, float fromDeg, float toDeg) const;

    Frame frame_;
    std::vector<Contour> contours_;
};

// The point at `deg` degrees (0 right, 90 up on the screen) on an ellipse.
Point PointOnEllipse(Point centre, float rx, float ry, float deg);

// Twice the signed area of a polygon; positive for a solid contour.
float SignedArea2(const std::vector<Point>& points);

}  // namespace engine
