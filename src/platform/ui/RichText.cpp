/*
 * Keeps parsed markup as styled runs beside the plain words they spell.
 */
#include "platform/ui/RichText.h"

namespace engine {

void RichText::SetMarkup(std::string_view markup) {
    runs_ = TextMarkup::Parse(markup);
    text.clear();
    for (const TextMarkup::Run& run : runs_) text += run.text;
    runsText_ = text;
}

std::vector<RichText::StyledRun> RichText::Runs() const {
    std::vector<StyledRun> styled;
    if (text != runsText_) {
        if (!text.empty()) styled.push_back({text, color, bold});
        return styled;
    }
    // Markup can make a run bold inside a plain label, but it cannot make a run plain inside a
    // bold one.
    for (const TextMarkup::Run& run : runs_)
        styled.push_back({run.text, run.color.value_or(color), bold || run.bold});
    return styled;
}

}  // namespace engine
