/*
 * Builds each emblem as a single path in the caller's box. IconShape sets up a Canvas and picks a
 * drawing, either a helper function or a few calls in the switch. The drawing takes empty paths
 * from Line, lays them out in unit coordinates and hands them to Stroke or Fill, which add
 * outlines to the canvas's shared ink. Take moves that ink out, so it has to come last.
 */
#include "art/Icons.h"

#include <utility>

#include "platform/render/Painter.h"

namespace engine {
namespace {

constexpr float kLine = 0.1f;  // the common stroke width, per box width

// Icons are designed in a unit square, y down; the frame maps them into the box.
class Canvas {
  public:
    // The frame is scale, then origin: with a 50 x 50 box at (10, 20), the unit point (0.5, 0.5)
    // lands on (35, 45).
    explicit Canvas(Rect box) : unit_{box.width, box.height, {box.x, box.y}} {}

    Path Line() const { return Path(unit_); }
    void Stroke(const Path& line, float width = kLine) {
        // The line's points are already mapped to the box but `width` is not, so it is scaled
        // here: 0.1 in a box 128 wide gives a stroke of 12.8.
        ink_.Append(Painter::StrokeOutline(line, width * unit_.sx, LineCap::Round));
    }
    // Fills the inside of each contour of `outline`.
    void Fill(const Path& outline) {
        // The points arrive in box coordinates and ink_ has no frame of its own; giving it unit_
        // would scale them twice. An open contour becomes a closed polygon, which is how the half
        // ellipse in Person gets its flat bottom.
        for (const Contour& c : outline.Contours()) ink_.AddPolygon(c.points);
    }
    // Fills the polygon and rounds its corners with a stroke of `round` along its edge.
    void RoundedFill(const std::vector<Point>& points, float round) {
        Path shape = Line();
        shape.AddPolygon(points);
        Fill(shape);
        // The stroke is centred on the edge, so the shape grows by half of `round`: Play's left
        // edge at 0.32, with a stroke of 0.08, ends up at 0.28.
        Stroke(shape, round);
    }
    Path Take() { return std::move(ink_); }

    // An open arrow head with its point at `tip`, pointing along `deg` (0 right, 90 up).
    Path ArrowHead(Point tip, float deg, float length) const {
        Path head = Line();
        // The barbs run back from the tip, 42 degrees either side of the reverse direction: for
        // `deg` 0 they leave at 138 and 222 degrees.
        head.MoveTo(PointOnEllipse(tip, length, length, deg + 180 - 42))
            .LineTo(tip)
            .LineTo(PointOnEllipse(tip, length, length, deg + 180 + 42));
        return head;
    }

  private:
    Frame unit_;
    Path ink_;
};

// Pointing back (left) for the undo, or mirrored, pointing forward, for the redo.
void UndoArrow(Canvas& c, int heads, bool forward = false) {
    // Mirroring x alone is not enough for the bend, whose sweep must turn the other way too: from
    // 90 down to -90 through the right side, or up to 270 through the left.
    auto x = [forward](float at) { return forward ? 1 - at : at; };
    Path shaft = c.Line();
    shaft.MoveTo({x(0.16f), 0.38f})
        .LineTo({x(0.6f), 0.38f})
        .ArcTo({x(0.6f), 0.58f}, 0.2f, 0.2f, 90, forward ? 270.0f : -90.0f)
        .LineTo({x(0.3f), 0.78f});
    c.Stroke(shaft);
    // A second head sits 0.17 further along the shaft: tips at 0.14 and 0.31, or mirrored at 0.86
    // and 0.69.
    for (int i = 0; i < heads; ++i)
        c.Stroke(
            c.ArrowHead({x(0.14f + 0.17f * static_cast<float>(i)), 0.38f}, forward ? 0.0f : 180.0f, 0.22f));
}

void NewGame(Canvas& c) {
    Path card = c.Line();
    card.AddRoundedRect({0.2f, 0.08f, 0.6f, 0.84f}, 0.1f);
    // Stroked, not filled: in a one-colour shape a solid card would swallow the plus.
    c.Stroke(card, 0.08f);
    Path plus = c.Line();
    plus.MoveTo({0.5f, 0.33f}).LineTo({0.5f, 0.67f}).MoveTo({0.33f, 0.5f}).LineTo({0.67f, 0.5f});
    c.Stroke(plus);
}

void Pause(Canvas& c) {
    Path bars = c.Line();
    bars.AddRoundedRect({0.24f, 0.2f, 0.17f, 0.6f}, 0.05f).AddRoundedRect({0.59f, 0.2f, 0.17f, 0.6f}, 0.05f);
    c.Fill(bars);
}

void Sound(Canvas& c) {
    c.RoundedFill(
        {{0.12f, 0.38f}, {0.27f, 0.38f}, {0.48f, 0.19f}, {0.48f, 0.81f}, {0.27f, 0.62f}, {0.12f, 0.62f}},
        0.06f);
    Path waves = c.Line();
    waves.Arc({0.5f, 0.5f}, 0.16f, 0.16f, -42, 42).Arc({0.5f, 0.5f}, 0.31f, 0.31f, -45, 45);
    c.Stroke(waves, 0.08f);
}

void Quit(Canvas& c) {
    Path door = c.Line();
    door.MoveTo({0.5f, 0.16f}).LineTo({0.2f, 0.16f}).LineTo({0.2f, 0.84f}).LineTo({0.5f, 0.84f});
    c.Stroke(door, 0.09f);
    Path shaft = c.Line();
    shaft.MoveTo({0.42f, 0.5f}).LineTo({0.84f, 0.5f});
    c.Stroke(shaft);
    c.Stroke(c.ArrowHead({0.86f, 0.5f}, 0, 0.2f));
}

void Trophy(Canvas& c) {
    Path cup = c.Line();
    // Going from 180 to 360 passes 270, the lowest point, at y = 0.13 + 0.4 = 0.53. The stem
    // starts at 0.5, so it overlaps the cup and leaves no gap.
    cup.MoveTo({0.27f, 0.13f}).ArcTo({0.5f, 0.13f}, 0.23f, 0.4f, 180, 360);
    c.Fill(cup);
    Path handles = c.Line();
    handles.Arc({0.27f, 0.29f}, 0.12f, 0.12f, 90, 265).Arc({0.73f, 0.29f}, 0.12f, 0.12f, 90, -85);
    c.Stroke(handles, 0.07f);
    Path base = c.Line();
    base.AddRect({0.45f, 0.5f, 0.1f, 0.2f}).AddRoundedRect({0.29f, 0.7f, 0.42f, 0.13f}, 0.03f);
    c.Fill(base);
}

void Person(Canvas& c) {
    Path body = c.Line();
    body.AddCircle({0.5f, 0.31f}, 0.17f);
    // Arc starts a new contour, where ArcTo would continue the current one. The shoulders peak at
    // 0.88 - 0.34 = 0.54, clear of the head, which ends at 0.48.
    body.Arc({0.5f, 0.88f}, 0.33f, 0.34f, 180, 0);
    c.Fill(body);
}

void LightBulb(Canvas& c) {
    Path glass = c.Line();
    glass.AddCircle({0.5f, 0.38f}, 0.25f);
    glass.AddRoundedRect({0.37f, 0.5f, 0.26f, 0.2f}, 0.04f);
    c.Fill(glass);
    Path base = c.Line();
    base.MoveTo({0.39f, 0.78f}).LineTo({0.61f, 0.78f}).MoveTo({0.43f, 0.88f}).LineTo({0.57f, 0.88f});
    c.Stroke(base, 0.07f);
}

void Restack(Canvas& c) {
    constexpr float kFrom = 110, kTo = -190;
    Path arc = c.Line();
    // A sweep of 300 degrees. It ends at -190, the same direction as 170, so the opening lies at
    // the upper left.
    arc.Arc({0.5f, 0.5f}, 0.3f, 0.3f, kFrom, kTo);
    c.Stroke(arc);
    // The arc runs clockwise, so at its end it heads 90 degrees behind its angle.
    Point end = PointOnEllipse({0.5f, 0.5f}, 0.3f, 0.3f, kTo);
    float heading = kTo - 90;
    c.RoundedFill(
        {PointOnEllipse(end, 0.15f, 0.15f, heading), PointOnEllipse(end, 0.14f, 0.14f, heading + 90),
         PointOnEllipse(end, 0.14f, 0.14f, heading - 90)},
        0.04f);
}

void Chart(Canvas& c) {
    Path bars = c.Line();
    // Top plus height comes to 0.84 for each bar, which keeps them on one floor.
    bars.AddRoundedRect({0.16f, 0.5f, 0.18f, 0.34f}, 0.03f)
        .AddRoundedRect({0.41f, 0.18f, 0.18f, 0.66f}, 0.03f)
        .AddRoundedRect({0.66f, 0.36f, 0.18f, 0.48f}, 0.03f);
    c.Fill(bars);
}

void Sliders(Canvas& c) {
    Path rails = c.Line();
    Path knobs = c.Line();
    const float knobAt[] = {0.35f, 0.65f, 0.45f};
    for (int i = 0; i < 3; ++i) {
        const float y = 0.25f + 0.25f * static_cast<float>(i);
        rails.MoveTo({0.16f, y}).LineTo({0.84f, y});
        knobs.AddCircle({knobAt[i], y}, 0.09f);
    }
    c.Stroke(rails, 0.07f);
    c.Fill(knobs);
}

void SignOut(Canvas& c) {
    Path body = c.Line();
    body.AddCircle({0.34f, 0.33f}, 0.14f);
    body.Arc({0.34f, 0.84f}, 0.25f, 0.28f, 180, 0);
    c.Fill(body);
    Path shaft = c.Line();
    shaft.MoveTo({0.64f, 0.5f}).LineTo({0.88f, 0.5f});
    c.Stroke(shaft, 0.08f);
    c.Stroke(c.ArrowHead({0.9f, 0.5f}, 0, 0.14f), 0.08f);
}

void Dots(Canvas& c) {
    Path dots = c.Line();
    for (float x : {0.2f, 0.5f, 0.8f}) dots.AddCircle({x, 0.5f}, 0.1f);
    c.Fill(dots);
}

}  // namespace

Path IconShape(Icon icon, Rect box) {
    Canvas c(box);
    // Each enumerator has its case; a value outside the enum would leave the ink empty and return
    // an empty path.
    switch (icon) {
        case Icon::NewGame:
            NewGame(c);
            break;
        case Icon::Undo:
            UndoArrow(c, 1);
            break;
        case Icon::UndoAll:
            UndoArrow(c, 2);
            break;
        case Icon::Redo:
            UndoArrow(c, 1, true);
            break;
        case Icon::Pause:
            Pause(c);
            break;
        case Icon::Play:
            c.RoundedFill({{0.32f, 0.2f}, {0.8f, 0.5f}, {0.32f, 0.8f}}, 0.08f);
            break;
        case Icon::Sound:
            Sound(c);
            break;
        case Icon::AutoFinish:
            c.RoundedFill({{0.58f, 0.08f},
                           {0.22f, 0.56f},
                           {0.48f, 0.56f},
                           {0.4f, 0.92f},
                           {0.78f, 0.42f},
                           {0.52f, 0.42f}},
                          0.05f);
            break;
        case Icon::Quit:
            Quit(c);
            break;
        case Icon::Leaderboard:
            Trophy(c);
            break;
        case Icon::Close: {
            Path cross = c.Line();
            cross.MoveTo({0.26f, 0.26f}).LineTo({0.74f, 0.74f}).MoveTo({0.74f, 0.26f}).LineTo({0.26f, 0.74f});
            c.Stroke(cross, 0.12f);
            break;
        }
        case Icon::Account:
            Person(c);
            break;
        case Icon::Restack:
            Restack(c);
            break;
        case Icon::Statistics:
            Chart(c);
            break;
        case Icon::Settings:
            Sliders(c);
            break;
        case Icon::SignOut:
            SignOut(c);
            break;
        case Icon::More:
            Dots(c);
            break;
        case Icon::Hint:
            LightBulb(c);
            break;
    }
    return c.Take();
}

}  // namespace engine
