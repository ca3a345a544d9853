#pragma once
// The clipboard in the page. A page may write the system clipboard at any time but read it only in a
// paste event, so the text is the last one copied here or pasted into the page.

#include <string>

#include "platform/engine/Clipboard.h"

namespace engine {

class WebClipboard final : public Clipboard {
  public:
    std::string GetText() const override { return text_; }
    void SetText(const std::string& utf8) override;
    // A paste event's text, from the system clipboard.
    void Pasted(std::string utf8) { text_ = std::move(utf8); }

  private:
    std::string text_;
};

}  // namespace engine
