#pragma once
// A label that shows a little markup (see TextMarkup): meant for a screen's own fixed messages. Text that
// comes from players or the database goes into a plain Text, which never interprets markup.
//
// `text` always holds the plain content, so that a renderer that knows only Text still draws the words
// in the label's colour; one that knows RichText draws Runs().

#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/Text.h"
#include "platform/ui/TextMarkup.h"

namespace engine {

class RichText : public Behaviour<RichText, Text> {
  public:
    struct StyledRun {
        std::string text;
        Color color;
        bool bold = false;
    };

    void SetMarkup(std::string_view markup);
    // The styled stretches of `text`, in the label's colour and weight where the markup sets none; one
    // plain stretch when `text` was set directly.
    std::vector<StyledRun> Runs() const;

  private:
    std::vector<TextMarkup::Run> runs_;
    std::string runsText_;  // the text the runs spell, to tell a direct change of `text`
};

}  // namespace engine
