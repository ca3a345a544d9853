#pragma once
// A clipboard that lives only as long as the program: the default until a backend provides the system's.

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
