#include "platform/shared/ImageScaler.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <vector>

namespace engine {

namespace {
struct Tap {
    int index;
    float weight;
};

// For each output position along one axis, the source samples it is made of and their weights.
struct Taps {
    std::vector<int> first;  // offsets into taps, one more than the output size
    std::vector<Tap> taps;

    int Count(std::size_t position) const { return first[position + 1] - first[position]; }
};

Taps AxisTaps(int from, int to) {
    Taps t;
    t.first.reserve(static_cast<std::size_t>(to) + 1);
    const double scale = static_cast<double>(to) / from;
    for (int x = 0; x < to; ++x) {
        t.first.push_back(static_cast<int>(t.taps.size()));
        if (scale >= 1) {
            double pos = (x + 0.5) / scale - 0.5;
            int i0 = static_cast<int>(std::floor(pos));
            float frac = static_cast<float>(pos - i0);
            t.taps.push_back({std::clamp(i0, 0, from - 1), 1 - frac});
            t.taps.push_back({std::clamp(i0 + 1, 0, from - 1), frac});
            continue;
        }
        const double lo = x / scale, hi = (x + 1) / scale;
        for (int i = static_cast<int>(lo); i < from && i < hi; ++i) {
            double covered = std::min<double>(i + 1, hi) - std::max<double>(i, lo);
            if (covered > 0) t.taps.push_back({i, static_cast<float>(covered * scale)});
        }
    }
    t.first.push_back(static_cast<int>(t.taps.size()));
    return t;
}

// Source rows resampled across and premultiplied, each made once and kept while output rows still
// need it. The rows an output row needs are consecutive and move down with it, so a ring as long as
// the most taps of any output row holds them all.
class AcrossRows {
  public:
    AcrossRows(const Image& source, const Taps& across, const Taps& down)
        : source_(source),
          across_(across),
          width_(across.first.size() - 1),
          premultiplied_(static_cast<std::size_t>(source.width) * 4) {
        std::size_t most = 1;
        for (std::size_t y = 0; y + 1 < down.first.size(); ++y)
            most = std::max(most, static_cast<std::size_t>(down.Count(y)));
        rows_.assign(most, {});
        for (Slot& slot : rows_) slot.values.resize(width_ * 4);
    }

    const float* Row(int sourceRow) {
        Slot& slot = rows_[static_cast<std::size_t>(sourceRow) % rows_.size()];
        if (slot.row != sourceRow) {
            Make(sourceRow, slot.values);
            slot.row = sourceRow;
        }
        return slot.values.data();
    }

  private:
    struct Slot {
        int row = -1;
        std::vector<float> values;
    };

    void Make(int sourceRow, std::vector<float>& out) {
        const std::uint8_t* row =
            &source_.rgba[static_cast<std::size_t>(sourceRow) * static_cast<std::size_t>(source_.width) * 4];
        for (std::size_t i = 0; i < premultiplied_.size(); i += 4) {
            const float alpha = row[i + 3];
            const float k = alpha / 255.0f;
            premultiplied_[i] = row[i] * k;
            premultiplied_[i + 1] = row[i + 1] * k;
            premultiplied_[i + 2] = row[i + 2] * k;
            premultiplied_[i + 3] = alpha;
        }
        const Tap* taps = across_.taps.data();
        for (std::size_t x = 0; x < width_; ++x) {
            float sum[4] = {0, 0, 0, 0};
            for (int k = across_.first[x]; k < across_.first[x + 1]; ++k) {
                const float* p = &premultiplied_[static_cast<std::size_t>(taps[k].index) * 4];
                const float w = taps[k].weight;
                for (int c = 0; c < 4; ++c) sum[c] += p[c] * w;
            }
            std::memcpy(&out[x * 4], sum, sizeof sum);
        }
    }

    const Image& source_;
    const Taps& across_;
    std::size_t width_;
    std::vector<float> premultiplied_;
    std::vector<Slot> rows_;
};

// Rounded to the nearest byte, clamped in integers (float clamps compile to branches, and this runs four
// times for every pixel).
std::uint8_t Byte(float value) {
    const int rounded = static_cast<int>(value + 0.5f);
    return static_cast<std::uint8_t>(std::min(std::max(rounded, 0), 255));
}

// One output row: the rows resampled across, weighted down, then back to straight 8-bit RGBA.
void DownRow(const float* const* rows, const float* weights, int count, std::size_t width,
             std::uint8_t* out) {
    for (std::size_t x = 0; x < width * 4; x += 4) {
        float sum[4] = {0, 0, 0, 0};
        for (int k = 0; k < count; ++k)
            for (std::size_t c = 0; c < 4; ++c) sum[c] += rows[k][x + c] * weights[k];
        const float a = std::min(std::max(sum[3], 0.0f), 255.0f);
        // Opaque pixels, most of every picture, need no division; the sum of their weights strays from
        // 255 by float rounding either way, far less than this margin.
        const float scale = a > 254.99f ? 1.0f : a > 0 ? 255.0f / a : 0.0f;
        out[x] = Byte(sum[0] * scale);
        out[x + 1] = Byte(sum[1] * scale);
        out[x + 2] = Byte(sum[2] * scale);
        out[x + 3] = Byte(a);
    }
}
}  // namespace

void ImageScaler::Scale(const Image& source, int width, int height, const RowSink& sink) {
    if (width <= 0 || height <= 0 || source.width <= 0 || source.height <= 0) return;
    const auto w = static_cast<std::size_t>(width);
    if (width == source.width && height == source.height) {
        for (int y = 0; y < height; ++y) sink(y, &source.rgba[static_cast<std::size_t>(y) * w * 4]);
        return;
    }
    const Taps across = AxisTaps(source.width, width), down = AxisTaps(source.height, height);
    AcrossRows rows(source, across, down);
    std::vector<const float*> taken;
    std::vector<float> weights;
    std::vector<std::uint8_t> out(w * 4);
    for (std::size_t y = 0; y < static_cast<std::size_t>(height); ++y) {
        taken.clear();
        weights.clear();
        for (int k = down.first[y]; k < down.first[y + 1]; ++k) {
            const Tap& tap = down.taps[static_cast<std::size_t>(k)];
            taken.push_back(rows.Row(tap.index));
            weights.push_back(tap.weight);
        }
        DownRow(taken.data(), weights.data(), static_cast<int>(taken.size()), w, out.data());
        sink(static_cast<int>(y), out.data());
    }
}

Image ImageScaler::Scale(const Image& source, int width, int height) {
    Image out;
    out.width = std::max(width, 0);
    out.height = std::max(height, 0);
    out.rgba.assign(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height) * 4, 0);
    const std::size_t rowBytes = static_cast<std::size_t>(out.width) * 4;
    Scale(source, width, height, [&](int y, const std::uint8_t* rgba) {
        std::memcpy(&out.rgba[static_cast<std::size_t>(y) * rowBytes], rgba, rowBytes);
    });
    return out;
}

}  // namespace engine
