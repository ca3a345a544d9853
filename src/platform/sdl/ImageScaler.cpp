/*
 * Resamples in two passes, across and then down, each driven by a table from AxisTaps that lists
 * which source samples make up an output position and with what weight. Scale builds both tables,
 * has AcrossRow produce each source row it needs as premultiplied floats, and adds those rows up
 * by their vertical weights. Only the finished sum is divided by alpha and rounded to bytes, so
 * precision is lost once.
 */
#include "platform/sdl/ImageScaler.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

namespace {
struct Tap {
    int index;
    float weight;
};

// For each output position along one axis, the source samples it is made of and their weights.
struct Taps {
    // Output x is made of taps[first[x]] up to, but not including, taps[first[x + 1]]; the extra
    // last entry ends the final range.
    std::vector<int> first;  // offsets into taps, one more than the output size
    std::vector<Tap> taps;
};

// Needs from > 0. The weights of one output position add up to 1, so brightness is kept.
Taps AxisTaps(int from, int to) {
    Taps t;
    t.first.reserve(static_cast<std::size_t>(to) + 1);
    const double scale = static_cast<double>(to) / from;
    for (int x = 0; x < to; ++x) {
        t.first.push_back(static_cast<int>(t.taps.size()));
        if (scale >= 1) {
            // Maps pixel centre to pixel centre. Growing 2 to 4, x = 1 lands on 0.25: three
            // quarters of sample 0 and one quarter of sample 1.
            double pos = (x + 0.5) / scale - 0.5;
            // floor, not a plain cast, because x = 0 lands below zero; both taps then clamp to
            // sample 0 and still add up to 1.
            int i0 = static_cast<int>(std::floor(pos));
            float frac = static_cast<float>(pos - i0);
            t.taps.push_back({std::clamp(i0, 0, from - 1), 1 - frac});
            t.taps.push_back({std::clamp(i0 + 1, 0, from - 1), frac});
            continue;
        }
        // The source span this output covers. Shrinking 3 to 2, x = 0 covers 0 to 1.5: sample 0
        // weighs 2/3 and sample 1 weighs 1/3.
        const double lo = x / scale, hi = (x + 1) / scale;
        for (int i = static_cast<int>(lo); i < from && i < hi; ++i) {
            double covered = std::min<double>(i + 1, hi) - std::max<double>(i, lo);
            if (covered > 0) t.taps.push_back({i, static_cast<float>(covered * scale)});
        }
    }
    t.first.push_back(static_cast<int>(t.taps.size()));
    return t;
}

// One source row resampled across, premultiplied.
void AcrossRow(const Image& source, int sourceRow, const Taps& across, std::vector<float>& out) {
    const std::uint8_t* row = &source.rgba[static_cast<std::size_t>(sourceRow) * static_cast<std::size_t>(source.width) * 4];
    for (std::size_t x = 0; x + 1 < across.first.size(); ++x) {
        float sum[4] = {0, 0, 0, 0};
        for (int k = across.first[x]; k < across.first[x + 1]; ++k) {
            const Tap& tap = across.taps[static_cast<std::size_t>(k)];
            const std::uint8_t* p = &row[static_cast<std::size_t>(tap.index) * 4];
            const float alpha = p[3] * tap.weight;
            for (int c = 0; c < 3; ++c) sum[c] += p[c] * (alpha / 255.0f);
            sum[3] += alpha;
        }
        for (int c = 0; c < 4; ++c) out[x * 4 + static_cast<std::size_t>(c)] = sum[c];
    }
}
}  // namespace

Image ImageScaler::Scale(const Image& source, int width, int height) {
    Image out;
    out.width = std::max(width, 0);
    out.height = std::max(height, 0);
    out.rgba.assign(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height) * 4, 0);
    // An empty source gives a fully transparent picture of the requested size.
    if (out.rgba.empty() || source.width <= 0 || source.height <= 0) return out;
    // An exact copy also keeps the colour of fully transparent pixels, which the division by alpha
    // below would turn to 0.
    if (width == source.width && height == source.height) {
        out.rgba = source.rgba;
        return out;
    }
    // Down, one output row at a time, from source rows resampled across as needed: two rows of
    // memory however large the picture.
    const Taps across = AxisTaps(source.width, width), down = AxisTaps(source.height, height);
    const auto w = static_cast<std::size_t>(width);
    std::vector<float> row(w * 4), sum(w * 4);
    for (std::size_t y = 0; y < static_cast<std::size_t>(height); ++y) {
        std::fill(sum.begin(), sum.end(), 0.0f);
        // A source row that straddles two output rows is resampled for both, as rows are not
        // cached.
        for (int k = down.first[y]; k < down.first[y + 1]; ++k) {
            const Tap& tap = down.taps[static_cast<std::size_t>(k)];
            AcrossRow(source, tap.index, across, row);
            for (std::size_t i = 0; i < sum.size(); ++i) sum[i] += row[i] * tap.weight;
        }
        std::uint8_t* d = &out.rgba[y * w * 4];
        for (std::size_t x = 0; x < w; ++x) {
            const float* p = &sum[x * 4];
            // Dividing by alpha undoes the premultiplying: an opaque 200 averaged with a
            // transparent pixel sums to colour 100 and alpha 127.5, which gives 200 again. The
            // clamps keep rounding from pushing a value out of a byte's range.
            const float a = std::clamp(p[3], 0.0f, 255.0f);
            for (std::size_t c = 0; c < 3; ++c)
                d[x * 4 + c] =
                    a > 0 ? static_cast<std::uint8_t>(std::lround(std::clamp(p[c] * 255.0f / a, 0.0f, 255.0f))) : 0;
            d[x * 4 + 3] = static_cast<std::uint8_t>(std::lround(a));
        }
    }
    return out;
}

}  // namespace engine
