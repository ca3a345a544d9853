#include "scenes/ScoreboardColumns.h"

#include <algorithm>

#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {
// The advance of a digit, and of a minus sign, in the fonts we draw with is at most this share of the
// font size: they all set figures of one width.
constexpr float kFigureWidth = 0.64f;
constexpr float kCellPadding = 16;       // the cells' inset, together on both sides
constexpr float kLeastNameShare = 0.3f;  // of the row, however wide the numbers

float TextWidth(const engine::GameObject& cell, float fontSize) {
    const auto* label = cell.GetComponent<engine::Text>();
    return label ? static_cast<float>(label->text.size()) * kFigureWidth * fontSize : 0;
}
}  // namespace

ScoreboardColumns::Layout ScoreboardColumns::Fit(float rowWidth) const {
    // The widest value of each number column at the full font size.
    std::array<float, kColumns - 1> widest{};
    for (const engine::GameObject* row : content->children())
        for (std::size_t i = 1; i < kColumns && i < row->children().size(); ++i)
            widest[i - 1] = std::max(widest[i - 1], TextWidth(*row->children()[i], fontSize));
    float numbers = 0;
    for (float w : widest) numbers += w;
    const float room = rowWidth * (1 - kLeastNameShare) - kCellPadding * static_cast<float>(widest.size());
    const float scale = numbers > room && numbers > 0 ? std::max(room, 0.0f) / numbers : 1;

    Layout layout;
    layout.numberFontSize = fontSize * scale;
    float right = rowWidth;
    layout.edges[kColumns] = 1;
    for (std::size_t i = kColumns - 1; i >= 1; --i) {
        right -= std::max(headingWidths[i - 1], widest[i - 1] * scale + kCellPadding);
        layout.edges[i] = rowWidth > 0 ? right / rowWidth : 0;
    }
    layout.edges[0] = 0;
    return layout;
}

void ScoreboardColumns::Apply(engine::GameObject& row, const Layout& layout) const {
    for (std::size_t i = 0; i < kColumns && i < row.children().size(); ++i) {
        engine::GameObject& cell = *row.children()[i];
        if (auto* rect = cell.GetComponent<engine::RectTransform>()) {
            rect->anchorMin.x = layout.edges[i];
            rect->anchorMax.x = layout.edges[i + 1];
        }
        if (auto* label = cell.GetComponent<engine::Text>(); label && i > 0 && &row != header.Get())
            label->fontSize = layout.numberFontSize;
    }
}

void ScoreboardColumns::Update() {
    if (!header || !content) return;
    const auto* rect = content->GetComponent<engine::RectTransform>();
    if (!rect) return;
    const Layout layout = Fit(rect->CanvasRect().width);
    Apply(*header, layout);
    if (rowTemplate) Apply(*rowTemplate, layout);
    for (engine::GameObject* row : content->children()) Apply(*row, layout);
}
