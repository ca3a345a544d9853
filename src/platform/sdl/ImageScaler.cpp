#include "platform/sdl/ImageScaler.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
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
}  // namespace

Image ImageScaler::Scale(const Image& source, int width, int height) {
    Image out;
    out.width = std::max(width, 0);
    out.height = std::max(height, 0);
    out.rgba.assign(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height) * 4, 0);
    if (out.rgba.empty() || source.width <= 0 || source.height <= 0) return out;
    if (width == source.width && height == source.height) {
        out.rgba = source.rgba;
        return out;
    }
    const auto sw = static_cast<std::size_t>(source.width);
    const auto w = static_cast<std::size_t>(width);
    // Premultiplied source.
    std::vector<float> src(sw * static_cast<std::size_t>(source.height) * 4);
    for (std::size_t p = 0; p < src.size(); p += 4) {
        float a = source.rgba[p + 3] / 255.0f;
        for (int c = 0; c < 3; ++c) src[p + static_cast<std::size_t>(c)] = source.rgba[p + static_cast<std::size_t>(c)] * a;
        src[p + 3] = source.rgba[p + 3];
    }
    // Across, then down.
    const Taps across = AxisTaps(source.width, width), down = AxisTaps(source.height, height);
    std::vector<float> rows(w * static_cast<std::size_t>(source.height) * 4, 0.0f);
    for (std::size_t y = 0; y < static_cast<std::size_t>(source.height); ++y)
        for (std::size_t x = 0; x < w; ++x)
            for (int k = across.first[x]; k < across.first[x + 1]; ++k) {
                const Tap& tap = across.taps[static_cast<std::size_t>(k)];
                const float* s = &src[(y * sw + static_cast<std::size_t>(tap.index)) * 4];
                float* d = &rows[(y * w + x) * 4];
                for (int c = 0; c < 4; ++c) d[c] += s[c] * tap.weight;
            }
    for (std::size_t y = 0; y < static_cast<std::size_t>(height); ++y)
        for (std::size_t x = 0; x < w; ++x) {
            float sum[4] = {0, 0, 0, 0};
            for (int k = down.first[y]; k < down.first[y + 1]; ++k) {
                const Tap& tap = down.taps[static_cast<std::size_t>(k)];
                const float* s = &rows[(static_cast<std::size_t>(tap.index) * w + x) * 4];
                for (int c = 0; c < 4; ++c) sum[c] += s[c] * tap.weight;
            }
            std::uint8_t* d = &out.rgba[(y * w + x) * 4];
            const float a = std::clamp(sum[3], 0.0f, 255.0f);
            for (int c = 0; c < 3; ++c)
                d[c] = a > 0 ? static_cast<std::uint8_t>(std::lround(std::clamp(sum[c] / (a / 255.0f), 0.0f, 255.0f))) : 0;
            d[3] = static_cast<std::uint8_t>(std::lround(a));
        }
    return out;
}

}  // namespace engine
