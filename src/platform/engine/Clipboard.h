#pragma once
// The system clipboard's text: a seam each backend fills with Engine::SetClipboard (the window's system
// clipboard, the headless backend's in-memory one). Until one does, the engine's clipboard keeps
// nothing (NoClipboard). Main thread only.

#include <string>

namespace engine {

class Clipboard {
  public:
    virtual ~Clipboard() = default;
    // The text on the clipboard, UTF-8; empty when it holds none.
    virtual std::string GetText() const = 0;
    virtual void SetText(const std::string& utf8) = 0;
};

// The clipboard of an engine without a backend: holds nothing, a paste inserts nothing.
class NoClipboard final : public Clipboard {
  public:
    std::string GetText() const override { return {}; }
    void SetText(const std::string&) override {}
};

}  // namespace engine
