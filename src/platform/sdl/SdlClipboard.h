#pragma once
// The system clipboard through SDL; the window hands it to the engine while it is open.

#include "platform/engine/Clipboard.h"

namespace engine {

class SdlClipboard final : public Clipboard {
  public:
    std::string GetText() const override;
    void SetText(const std::string& utf8) override;
};

}  // namespace engine
