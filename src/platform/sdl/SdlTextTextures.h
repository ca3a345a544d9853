#pragma once
// Textures of rendered text, kept while they are drawn: a label that stays the same is rasterised once,
// and one that changes (a clock) leaves no old textures behind. The text is rendered white; its colour
// comes from the texture's colour modulation when it is drawn, so a colour change needs no new texture.

#include <SDL.h>

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <tuple>

#include "platform/ui/Text.h"

namespace engine {

class Log;
class SdlFonts;

class SdlTextTextures {
  public:
    struct Request {
        std::string_view text;
        int pixelSize;
        bool bold;
        int wrapWidth;      // pixels; 0: lines break only at newlines
        Text::Align align;  // of the lines of a wrapped text
    };
    struct Entry {
        SDL_Texture* texture = nullptr;  // null when the text could not be rendered
        int width = 0, height = 0;
        std::uint64_t lastUse = 0;
    };

    SdlTextTextures(SDL_Renderer* target, SdlFonts& fonts, Log& log)
        : target_(target), fonts_(fonts), log_(log) {}
    SdlTextTextures(const SdlTextTextures&) = delete;
    SdlTextTextures& operator=(const SdlTextTextures&) = delete;
    ~SdlTextTextures();

    // Starts a drawing pass; Get marks what the pass uses.
    void BeginPass() { ++pass_; }
    // The texture for this text, made on first use; null for empty text or a failure.
    const Entry* Get(const Request& request);
    // Frees the textures the last pass did not use.
    void DropUnused();
    std::size_t Count() const { return entries_.size(); }

  private:
    struct Key {
        std::string text;
        int pixelSize;
        bool bold;
        int wrapWidth;
        Text::Align align;
    };
    struct Less {
        using is_transparent = void;
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            return Tie(a) < Tie(b);
        }
        template <class K>
        static auto Tie(const K& k) {
            return std::make_tuple(k.pixelSize, k.bold, k.wrapWidth, k.align, std::string_view(k.text));
        }
    };
    Entry Render(const Request& request);

    SDL_Renderer* target_;
    SdlFonts& fonts_;
    Log& log_;
    std::map<Key, Entry, Less> entries_;
    std::uint64_t pass_ = 0;
    bool loggedFailure_ = false;
};

}  // namespace engine
