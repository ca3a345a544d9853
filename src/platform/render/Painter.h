#pragma once
// A small anti-aliased rasteriser that draws onto an Image. Coverage is exact across each pixel row
// and sampled on 8 sub-rows down each pixel, so edges get smooth intermediate alpha. Everything is
// blended "source over" with straight alpha.
//
// Coordinates are in the painter's units, mapped to pixels by p * scale + offset (see SetTransform);
// pixel (x, y) covers the square [x, x + 1) x [y, y + 1).

#include <vector>

#include "platform/render/Image.h"
#include "platform/render/Path.h"

namespace engine {

enum class FillRule { NonZero, EvenOdd };
enum class LineCap { Round, Butt };
enum class ImageTurn { None, Half };  // Half: turned 180 degrees about its centre

class Painter {
  public:
    // The painter draws into `target`, which must outlive it.
    explicit Painter(Image& target);

    void SetTransform(float scale, Point offset);

    void Fill(const Path& path, Pixel colour, FillRule rule = FillRule::NonZero);
    // Draws every contour of `path` as a line of the given width (in units); round joins.
    void Stroke(const Path& path, float width, Pixel colour, LineCap cap = LineCap::Round);

    void FillRect(Rect r, Pixel colour);
    void FillCircle(Point centre, float radius, Pixel colour);
    void FillEllipse(Point centre, float rx, float ry, Pixel colour);
    void FillPolygon(const std::vector<Point>& points, Pixel colour);
    void StrokeLine(Point a, Point b, float width, Pixel colour, LineCap cap = LineCap::Round);
    // A rounded rectangle filled with `fill`, with a border of `borderWidth` drawn inside its edge.
    void FillRoundedRect(Rect r, float radius, Pixel fill, float borderWidth = 0, Pixel border = {});
    // A ring along the inside of a rounded rectangle's edge.
    void StrokeRoundedRect(Rect r, float radius, float width, Pixel colour);

    // Later drawing only reaches the inside of `path` (with its anti-aliased edge). Replaces any clip.
    void ClipTo(const Path& path, FillRule rule = FillRule::NonZero);
    void ResetClip();

    // Blends `source` over the target with its top-left pixel at (x, y), in pixels, unaffected by the
    // transform or the clip.
    void DrawImage(const Image& source, int x, int y, ImageTurn turn = ImageTurn::None);

    // The path a stroke fills: one solid piece per segment, join and cap. Append it to other solids
    // to fill a shape made of areas and lines in one go, without seams or double blending.
    static Path StrokeOutline(const Path& path, float width, LineCap cap = LineCap::Round);

  private:
    struct Edge {
        float x0, y0, x1, y1;  // in pixels, y0 < y1
        int winding;
    };
    template <typename RowSink>
    void Rasterize(const Path& path, FillRule rule, RowSink&& sink) const;
    std::vector<Edge> EdgesOf(const Path& path) const;
    Point ToPixels(Point p) const { return Point{p.x * scale_ + offset_.x, p.y * scale_ + offset_.y}; }

    Image& target_;
    float scale_ = 1;
    Point offset_{};
    std::vector<float> clip_;  // coverage per pixel; empty when nothing is clipped
};

// Blends `source` over `dst` (4 bytes, straight alpha), its alpha first multiplied by `coverage`.
void BlendOver(std::uint8_t* dst, Pixel source, float coverage);

}  // namespace engine
