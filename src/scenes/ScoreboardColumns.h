#pragma once
// Sizes the scoreboard's columns to what they show, every frame: each number column (kills, deaths,
// xp) as wide as its widest value or its heading, the name column the rest of the row. Values too wide
// to fit the row together are drawn smaller until they do, so that no number ever breaks over two
// lines. The header and every row have one label per column, in the column order, as their children.

#include <array>

#include "platform/engine/Component.h"

class ScoreboardColumns : public engine::Behaviour<ScoreboardColumns> {
  public:
    static constexpr std::size_t kColumns = 4;  // the name, then the three numbers

    engine::Ref<engine::GameObject> header;
    engine::Ref<engine::GameObject> content;  // its children are the rows
    // Laid out too, so that a row made between two frames starts with the columns of the last one.
    engine::Ref<engine::GameObject> rowTemplate;
    // The widest heading of each number column, in user-interface units, and the cells' font size.
    std::array<float, kColumns - 1> headingWidths{};
    float fontSize = 30;

    void Update() override;

  private:
    // The share of the row's width each column starts at, and the font size of the number cells.
    struct Layout {
        std::array<float, kColumns + 1> edges{};
        float numberFontSize = 0;
    };
    Layout Fit(float rowWidth) const;
    void Apply(engine::GameObject& row, const Layout& layout) const;
};
