#pragma once
// The size of a banner in density-independent pixels. The smart banner spans the full width of the
// screen and takes the height the provider chooses for the device.

namespace services {

struct AdSize {
    int width = 320;
    int height = 50;
    bool smart = false;

    static constexpr AdSize SmartBanner() { return {0, 0, true}; }
};

}  // namespace services
