#pragma once
// The headless backend's clipboard: lives only as long as the program (HeadlessBackend installs it).

#include <string>

#include "platform/engine/Clipboard.h"

namespace engine {

class MemoryClipboard final : public Clipboard {
  public:
    std::string GetText() const override { return text_; }
    void SetText(const std::string& utf8) override { text_ = utf8; }

  private:
    std::string text_;
};

}  // namespace engine
