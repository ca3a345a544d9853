#pragma once
// The system clipboard's text. The engine starts with an in-memory one (MemoryClipboard); a window
// backend hands it the platform's clipboard with Engine::SetClipboard. Main thread only.

#include <string>

namespace engine {

class Clipboard {
  public:
    virtual ~Clipboard() = default;
    // The text on the clipboard, UTF-8; empty when it holds none.
    virtual std::string GetText() const = 0;
    virtual void SetText(const std::string& utf8) = 0;
};

}  // namespace engine
