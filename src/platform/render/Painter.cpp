/*
 * Fills shapes by scanning: a path becomes edges in pixels, each sub-row finds where edges cross
 * it, and the spans between crossings add up to per-pixel coverage. Rasterize is the shared core;
 * Fill blends the coverage it reports, while ClipTo stores it as a mask that later fills multiply
 * by. Strokes are first built as outline pieces and then filled in one pass. The transform applies
 * when edges are made, so it shapes clips as well as fills. DrawImage skips the path code and
 * blends pixels directly.
 */
#include "platform/render/Painter.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Each sub-row weighs 1/8, so the coverage along a level edge moves in steps of 0.125.
constexpr int kSubRows = 8;
constexpr float kPi = 3.14159265358979f;

// Adding a half makes the truncating cast round to nearest: 127.6 becomes 128.1, then 128. The
// clamp must come before the cast, since converting an out-of-range float is undefined.
std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::clamp(v + 0.5f, 0.0f, 255.0f)); }

// The two points must differ, or the division is 0 / 0; StrokeOutline passes its points through
// DistinctPoints first for this reason.
Point Direction(Point from, Point to) {
    float dx = to.x - from.x, dy = to.y - from.y;
    float len = std::hypot(dx, dy);
    return Point{dx / len, dy / len};
}

bool Finite(Point p) { return std::isfinite(p.x) && std::isfinite(p.y); }

// A pixel coordinate clamped to [0, limit] before it becomes an int, so far-off shapes stay defined.
int PixelIndex(float v, int limit) {
    return static_cast<int>(std::clamp(v, 0.0f, static_cast<float>(limit)));
}

bool Near(Point a, Point b) { return std::hypot(a.x - b.x, a.y - b.y) <= 1e-4f; }

// The points without repeats (which have no direction); a closed contour also drops a last point
// that repeats its first.
std::vector<Point> DistinctPoints(const std::vector<Point>& points, bool closed) {
    std::vector<Point> out;
    for (const Point& p : points) {
        if (out.empty() || !Near(p, out.back())) out.push_back(p);
    }
    if (closed && out.size() > 2 && Near(out.front(), out.back())) out.pop_back();
    return out;
}

// A straight piece of a stroke: the rectangle around segment ab.
void AddSegment(Path& out, Point a, Point b, float hw) {
    Point d = Direction(a, b);
    // The direction turned by a right angle and scaled to half the width. From (0, 0) to (10, 0)
    // with hw 2, n is (0, 2) and the rectangle spans y -2 to 2.
    Point n{-d.y * hw, d.x * hw};
    out.AddPolygon(
        {{a.x + n.x, a.y + n.y}, {b.x + n.x, b.y + n.y}, {b.x - n.x, b.y - n.y}, {a.x - n.x, a.y - n.y}});
}

// A pie wedge that fills the gap between two pieces on the outer side of the bend at v.
void AddRoundJoin(Path& out, Point prev, Point v, Point next, float hw) {
    Point in = Direction(prev, v), onward = Direction(v, next);
    // The signed angle between the two directions, from their cross and dot products. Going right
    // and then down the screen gives cross 1 and dot 0, a turn of +90 degrees.
    float turn = std::atan2(in.x * onward.y - in.y * onward.x, in.x * onward.x + in.y * onward.y);
    if (std::fabs(turn) < 1e-3f) return;
    float side = turn > 0 ? 1.0f : -1.0f;                // the outer side is the one the line turns away from
    // For that right-then-down bend, from is -90 degrees, straight up on screen, and the wedge
    // sweeps to 0 degrees, filling the upper right corner.
    float from = std::atan2(-in.x * side, in.y * side);  // screen angle of that side's normal
    // Screen angles run clockwise (y is down); Path angles run the other way.
    Path wedge;
    wedge.MoveTo(v).ArcTo(v, hw, hw, -from * 180 / kPi, -(from + turn) * 180 / kPi);
    out.AddPolygon(wedge.Contours().front().points);
}

// Accumulates one pixel row of coverage: exact partial pixels at span ends, whole pixels in between
// as a running difference so that a wide span costs no more than a narrow one.
class RowCoverage {
  public:
    // The extra slot lets a span that ends exactly at the right border write to index width
    // without leaving the vectors.
    explicit RowCoverage(int width)
        : width_(width), partial_(static_cast<std::size_t>(width) + 1), run_(partial_) {}

    // A span from 1.25 to 4.5 at weight 1 puts 0.75 in partial_[1] and 0.5 in partial_[4], and
    // marks run_ with +1 at 2 and -1 at 4. Resolve turns that into 0.75, 1, 1, 0.5.
    void AddSpan(float xa, float xb, float weight) {
        xa = std::max(xa, 0.0f);
        xb = std::min(xb, static_cast<float>(width_));
        if (!(xb > xa)) return;  // also drops a NaN
        int ia = static_cast<int>(xa), ib = static_cast<int>(xb);
        if (ia == ib) {
            partial_[Index(ia)] += (xb - xa) * weight;
            return;
        }
        partial_[Index(ia)] += (static_cast<float>(ia + 1) - xa) * weight;
        run_[Index(ia + 1)] += weight;
        run_[Index(ib)] -= weight;
        partial_[Index(ib)] += (xb - static_cast<float>(ib)) * weight;
    }

    // Folds the running sums into per-pixel coverage for [from, to) and returns it.
    const float* Resolve(int from, int to) {
        // The sums are folded into partial_ in place, so a second call before Clear would count
        // the whole pixels twice.
        float running = 0;
        for (int x = from; x < to; ++x) {
            running += run_[Index(x)];
            partial_[Index(x)] += running;
        }
        return partial_.data();
    }

    void Clear(int from, int to) {
        // The slot at to is cleared as well, because a span ending there writes to it.
        std::fill(partial_.begin() + from, partial_.begin() + to + 1, 0.0f);
        std::fill(run_.begin() + from, run_.begin() + to + 1, 0.0f);
    }

  private:
    static std::size_t Index(int x) { return static_cast<std::size_t>(x); }

    int width_;
    std::vector<float> partial_;
    std::vector<float> run_;
};

}  // namespace

void BlendOver(std::uint8_t* dst, Pixel source, float coverage) {
    float sa = static_cast<float>(source.a) / 255 * coverage;
    if (sa <= 0) return;
    if (sa >= 1 || dst[3] == 0) {  // nothing of the old pixel shows through
        dst[0] = source.r;
        dst[1] = source.g;
        dst[2] = source.b;
        dst[3] = ToByte(sa * 255);
        return;
    }
    float da = static_cast<float>(dst[3]) / 255;
    // The combined alpha of both layers; dividing by it gives the source's share of a
    // straight-alpha colour. With sa and da both 0.5, oa is 0.75 and the source takes 2/3 of the
    // colour.
    float oa = sa + da * (1 - sa);
    float take = sa / oa, keep = 1 - take;
    dst[0] = ToByte(static_cast<float>(source.r) * take + static_cast<float>(dst[0]) * keep);
    dst[1] = ToByte(static_cast<float>(source.g) * take + static_cast<float>(dst[1]) * keep);
    dst[2] = ToByte(static_cast<float>(source.b) * take + static_cast<float>(dst[2]) * keep);
    dst[3] = ToByte(oa * 255);
}

Painter::Painter(Image& target) : target_(target) {}

// Replaces the previous mapping instead of adding to it. Scale 2 with offset (10, 0) puts x 5 at
// pixel 20.
void Painter::SetTransform(float scale, Point offset) {
    scale_ = scale;
    offset_ = offset;
}

std::vector<Painter::Edge> Painter::EdgesOf(const Path& path) const {
    std::vector<Edge> edges;
    for (const Contour& contour : path.Contours()) {
        const std::vector<Point>& pts = contour.points;
        // The modulo joins the last point to the first, so an open contour is filled as if it were
        // closed.
        for (std::size_t i = 0, n = pts.size(); n >= 2 && i < n; ++i) {
            Point a = ToPixels(pts[i]), b = ToPixels(pts[(i + 1) % n]);
            // Level edges are dropped: they bound no span along a row, and they would make
            // Rasterize divide by zero when it interpolates x.
            if (a.y == b.y || !Finite(a) || !Finite(b)) continue;
            if (a.y < b.y) {
                // Edges are stored running downwards, and winding keeps the direction they were
                // drawn in, which the non-zero rule needs.
                edges.push_back(Edge{a.x, a.y, b.x, b.y, 1});
            } else {
                edges.push_back(Edge{b.x, b.y, a.x, a.y, -1});
            }
        }
    }
    return edges;
}

// Calls sink(row, from, to, coverage) for every pixel row the path touches; coverage[x] for x in
// [from, to) may exceed 1 where a non-zero fill overlaps itself.
template <typename RowSink>
void Painter::Rasterize(const Path& path, FillRule rule, RowSink&& sink) const {
    std::vector<Edge> edges = EdgesOf(path);
    if (edges.empty() || target_.width <= 0 || target_.height <= 0) return;
    // Sorting by top lets next move only forwards through the edges as the scan descends.
    std::sort(edges.begin(), edges.end(), [](const Edge& a, const Edge& b) { return a.y0 < b.y0; });

    float minX = edges.front().x0, maxX = minX, maxY = edges.front().y1;
    for (const Edge& e : edges) {
        minX = std::min({minX, e.x0, e.x1});
        maxX = std::max({maxX, e.x0, e.x1});
        maxY = std::max(maxY, e.y1);
    }
    int rowBegin = PixelIndex(std::floor(edges.front().y0), target_.height);
    int rowEnd = PixelIndex(std::ceil(maxY), target_.height);
    int from = PixelIndex(std::floor(minX), target_.width);
    int to = PixelIndex(std::ceil(maxX) + 1, target_.width);
    if (from >= to) return;

    RowCoverage row(target_.width);
    // The edges that cross the current sub-row, kept sorted by where they cross it: from one sub-row
    // to the next the order barely changes, so an insertion sort keeps it in about linear time.
    struct Crossing {
        const Edge* edge;
        float x;
    };
    std::vector<Crossing> active;
    std::size_t next = 0;
    for (int y = rowBegin; y < rowEnd; ++y) {
        bool touched = false;
        for (int s = 0; s < kSubRows; ++s) {
            // Samples lie at the middle of each sub-row: row 3 starts at 3.0625 and ends at
            // 3.9375.
            float ys = static_cast<float>(y) + (static_cast<float>(s) + 0.5f) / kSubRows;
            active.erase(std::remove_if(active.begin(), active.end(),
                                        [ys](const Crossing& c) { return c.edge->y1 <= ys; }),
                         active.end());
            while (next < edges.size() && edges[next].y0 <= ys) active.push_back({&edges[next++], 0});
            for (std::size_t i = 0; i < active.size(); ++i) {
                const Edge* e = active[i].edge;
                Crossing c{e, e->x0 + (ys - e->y0) / (e->y1 - e->y0) * (e->x1 - e->x0)};
                std::size_t j = i;
                for (; j > 0 && active[j - 1].x > c.x; --j) active[j] = active[j - 1];
                active[j] = c;
            }
            int winding = 0;
            for (std::size_t i = 0; i + 1 < active.size(); ++i) {
                winding += active[i].edge->winding;
                // For crossings with windings 1, 1, -1, -1 the sums over the three gaps are 1, 2,
                // 1: non-zero fills all three, even-odd leaves the middle one open.
                bool inside = rule == FillRule::NonZero ? winding != 0 : (winding & 1) != 0;
                if (inside) {
                    row.AddSpan(active[i].x, active[i + 1].x, 1.0f / kSubRows);
                    touched = true;
                }
            }
        }
        if (touched) sink(y, from, to, row.Resolve(from, to));
        row.Clear(from, to);
    }
}

void Painter::Fill(const Path& path, Pixel colour, FillRule rule) {
    if (colour.a == 0) return;
    Rasterize(path, rule, [&](int y, int from, int to, const float* coverage) {
        for (int x = from; x < to; ++x) {
            float c = std::min(coverage[x], 1.0f);
            // Both soft edges multiply: coverage 0.5 under a clip of 0.5 blends at 0.25.
            if (!clip_.empty())
                c *= clip_[static_cast<std::size_t>(y) * static_cast<std::size_t>(target_.width) +
                           static_cast<std::size_t>(x)];
            if (c > 0) BlendOver(&target_.rgba[target_.Offset(x, y)], colour, c);
        }
    });
}

void Painter::ClipTo(const Path& path, FillRule rule) {
    // Rasterize reports only touched rows, so the mask starts at zero and whatever is not reported
    // stays blocked; a path with no edges blocks every later fill. The mask is held in pixels, so
    // a later SetTransform does not move it.
    clip_.assign(static_cast<std::size_t>(target_.width) * static_cast<std::size_t>(target_.height), 0.0f);
    Rasterize(path, rule, [&](int y, int from, int to, const float* coverage) {
        float* out = &clip_[static_cast<std::size_t>(y) * static_cast<std::size_t>(target_.width)];
        for (int x = from; x < to; ++x) out[x] = std::min(coverage[x], 1.0f);
    });
}

void Painter::ResetClip() { clip_.clear(); }

Path Painter::StrokeOutline(const Path& path, float width, LineCap cap) {
    float hw = width / 2;
    Path out;
    for (const Contour& contour : path.Contours()) {
        std::vector<Point> pts = DistinctPoints(contour.points, contour.closed);
        if (pts.empty()) continue;
        // Two distinct points make only a line, so such a contour is stroked as open and gets
        // caps.
        bool closed = contour.closed && pts.size() > 2;
        std::size_t n = pts.size();
        for (std::size_t i = 0; i + 1 < n; ++i) AddSegment(out, pts[i], pts[i + 1], hw);
        if (closed) AddSegment(out, pts[n - 1], pts[0], hw);
        // A closed contour has a join at every point, an open one only at its inner points. Adding
        // n before subtracting 1 keeps the unsigned index from wrapping at point 0.
        for (std::size_t i = closed ? 0 : 1; i < (closed ? n : n - 1); ++i) {
            AddRoundJoin(out, pts[(i + n - 1) % n], pts[i], pts[(i + 1) % n], hw);
        }
        if (cap == LineCap::Round && !closed) {
            // A contour of a single point has no segments, so a round cap makes it a dot and a
            // butt cap leaves nothing.
            out.AddCircle(pts.front(), hw);
            if (n > 1) out.AddCircle(pts.back(), hw);
        }
    }
    return out;
}

void Painter::Stroke(const Path& path, float width, Pixel colour, LineCap cap) {
    // The pieces overlap at joins and caps. One non-zero fill blends a translucent colour there
    // once, where even-odd would leave holes.
    Fill(StrokeOutline(path, width, cap), colour, FillRule::NonZero);
}

void Painter::FillRect(Rect r, Pixel colour) { Fill(Path().AddRect(r), colour); }

void Painter::FillCircle(Point centre, float radius, Pixel colour) {
    Fill(Path().AddCircle(centre, radius), colour);
}

void Painter::FillEllipse(Point centre, float rx, float ry, Pixel colour) {
    Fill(Path().AddEllipse(centre, rx, ry), colour);
}

void Painter::FillPolygon(const std::vector<Point>& points, Pixel colour) {
    Fill(Path().AddPolygon(points), colour);
}

void Painter::StrokeLine(Point a, Point b, float width, Pixel colour, LineCap cap) {
    Stroke(Path().MoveTo(a).LineTo(b), width, colour, cap);
}

void Painter::StrokeRoundedRect(Rect r, float radius, float width, Pixel colour) {
    Rect inner{r.x + width, r.y + width, r.width - 2 * width, r.height - 2 * width};
    Path ring;
    ring.AddRoundedRect(r, radius);
    // Reducing the radius by the width keeps the ring even around corners: radius 8 with width 3
    // gives 5 inside. When no inner area remains, the outer shape is filled solid.
    if (inner.width > 0 && inner.height > 0) ring.AddRoundedRect(inner, std::max(radius - width, 0.0f));
    Fill(ring, colour, FillRule::EvenOdd);
}

void Painter::FillRoundedRect(Rect r, float radius, Pixel fill, float borderWidth, Pixel border) {
    if (borderWidth > 0) {
        StrokeRoundedRect(r, radius, borderWidth, border);
        // The fill shrinks to the area inside the border instead of lying under it, so a
        // translucent border does not mix with the fill colour.
        r = Rect{r.x + borderWidth, r.y + borderWidth, r.width - 2 * borderWidth, r.height - 2 * borderWidth};
        radius = std::max(radius - borderWidth, 0.0f);
    }
    if (r.width > 0 && r.height > 0) Fill(Path().AddRoundedRect(r, radius), fill);
}

void Painter::DrawImage(const Image& source, int x, int y, ImageTurn turn) {
    for (int sy = 0; sy < source.height; ++sy) {
        for (int sx = 0; sx < source.width; ++sx) {
            // A half turn reverses both axes: in a source 3 pixels wide drawn at x 10, column 0
            // lands on 12 and column 2 on 10.
            int tx = turn == ImageTurn::Half ? x + source.width - 1 - sx : x + sx;
            int ty = turn == ImageTurn::Half ? y + source.height - 1 - sy : y + sy;
            // Testing each pixel allows x and y to be negative or the source to reach past the
            // target's edge.
            if (!target_.Contains(tx, ty)) continue;
            Pixel p = source.At(sx, sy);
            if (p.a != 0) BlendOver(&target_.rgba[target_.Offset(tx, ty)], p, 1);
        }
    }
}

}  // namespace engine
