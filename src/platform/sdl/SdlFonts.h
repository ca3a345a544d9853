#pragma once
// The open fonts, one per pixel size and weight, opened on first use (opening a face costs a file
// read, so nothing is opened before the first text is drawn).

#include <SDL_ttf.h>

#include <map>
#include <utility>

#include "platform/shared/FontFiles.h"

namespace engine {

class Log;

class SdlFonts {
  public:
    SdlFonts(FontFiles files, Log& log) : files_(std::move(files)), log_(log) {}
    SdlFonts(const SdlFonts&) = delete;
    SdlFonts& operator=(const SdlFonts&) = delete;
    ~SdlFonts();

    // The face at this size, or null when it cannot be opened (logged once).
    TTF_Font* Get(int pixelSize, bool bold);

  private:
    TTF_Font* Open(int pixelSize, bool bold);

    FontFiles files_;
    Log& log_;
    std::map<std::pair<int, bool>, TTF_Font*> fonts_;
    bool initialised_ = false;
    bool failed_ = false;
};

}  // namespace engine
