/*
 * Caches the page's copies of pictures by source address and exact size. Get finds or makes a copy
 * and stamps it with the current pass; DropUnused then lets the sources release their pixels and
 * drops the copies that are too old. A pass must run BeginPass, its Get calls and DropUnused in
 * that order, because the stamp decides which copies stay.
 */
#include "platform/web/WebImages.h"

#include <algorithm>
#include <optional>
#include <string>

#include "platform/engine/Log.h"
#include "platform/render/Image.h"
#include "platform/render/LazyImage.h"
#include "platform/shared/ImageScaler.h"
#include "platform/web/WebPage.h"

namespace engine {

void WebImages::DropSlot(const Slot& slot) {
    for (const Sized& s : slot.sizes) WebPage::DropImage(s.id);
}

WebImages::~WebImages() {
    for (const auto& [image, slot] : slots_) DropSlot(slot);
}

int WebImages::Make(const LazyImage& image, int width, int height) {
    // The page grows a picture (the felt, stretched to the whole screen) much faster than the scaler.
    if (width >= image.width() && height >= image.height()) {
        // The shared pointer holds the pixels until the page's call has returned.
        std::shared_ptr<const Image> pixels = image.Pixels();
        return WebPage::MakeImage(pixels->rgba.data(), pixels->width, pixels->height, width, height);
    }
    // One shown smaller is drawn at that size where it can be, which costs less than drawing it whole
    // and resampling.
    if (std::optional<Image> drawn = image.PixelsAt(width, height))
        return WebPage::MakeImage(drawn->rgba.data(), width, height, width, height);
    const Image scaled = ImageScaler::Scale(*image.Pixels(), width, height);
    return WebPage::MakeImage(scaled.rgba.data(), width, height, width, height);
}

int WebImages::Get(const LazyImage& image, int width, int height) {
    if (width <= 0 || height <= 0) return 0;
    auto it = slots_.find(&image);
    // Slots are keyed by address, which a later picture can reuse. The expired lifetime shows
    // that, and without this check the old picture's copies would be drawn for the new one.
    if (it != slots_.end() && it->second.alive.expired()) {  // a new picture where one has gone
        DropSlot(it->second);
        slots_.erase(it);
        it = slots_.end();
    }
    if (it == slots_.end()) {
        Slot slot;
        slot.alive = image.Lifetime();
        // A malformed picture gets a slot too, so later calls return 0 without logging again.
        slot.valid = image.width() > 0 && image.height() > 0;
        if (!slot.valid)
            log_.Error("Cannot draw a picture of " + std::to_string(image.width()) + "x" +
                       std::to_string(image.height()) + " pixels");
        it = slots_.emplace(&image, std::move(slot)).first;
    }
    Slot& slot = it->second;
    if (!slot.valid) return 0;
    auto sized = std::find_if(slot.sizes.begin(), slot.sizes.end(),
                              [&](const Sized& s) { return s.width == width && s.height == height; });
    if (sized == slot.sizes.end()) {
        // Make may have loaded this picture's pixels, so it is listed for Release. The pointer is
        // raw: the picture has to live until DropUnused.
        if (std::find(used_.begin(), used_.end(), &image) == used_.end()) used_.push_back(&image);
        slot.sizes.push_back({width, height, Make(image, width, height), 0});
        sized = slot.sizes.end() - 1;
    }
    sized->lastUse = pass_;
    return sized->id;
}

void WebImages::DropUnused() {
    for (const LazyImage* image : used_) image->Release();
    used_.clear();
    for (auto it = slots_.begin(); it != slots_.end();) {
        if (it->second.alive.expired()) {
            DropSlot(it->second);
            it = slots_.erase(it);
            continue;
        }
        // Newest first: the sizes this pass drew, then the spare ones most recently drawn.
        std::vector<Sized>& sizes = it->second.sizes;
        std::sort(sizes.begin(), sizes.end(),
                  [](const Sized& a, const Sized& b) { return a.lastUse > b.lastUse; });
        // With pass_ at 9 and stamps 9, 9, 7, 5, 4, the loop stops at 2 and the two spares raise
        // keep to 4, so the copy stamped 4 goes. The min keeps the count within the list.
        std::size_t keep = 0;
        while (keep < sizes.size() && sizes[keep].lastUse == pass_) ++keep;
        keep = std::min(sizes.size(), keep + kSpareSizes);
        for (std::size_t i = keep; i < sizes.size(); ++i) WebPage::DropImage(sizes[i].id);
        sizes.resize(keep);
        ++it;
    }
}

}  // namespace engine
