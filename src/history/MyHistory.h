#pragma once
// One record of the move history: a move of a card, a draw from the stock or a restack of the waste.
// The record owns its snapshots; its objects are plain handles into the scene that may die while the
// record lives (a restack destroys the waste's cards), and then read as none.

#include <optional>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ReferenceMap.h"
#include "table/SelectableSnapshot.h"

struct MyHistory {
    engine::Ref<engine::GameObject> SeciliKart;
    // The moved card's record before the move (for a draw: as the card was placed on the waste).
    std::optional<SelectableSnapshot> SecilinKartinEskiSelectabli;
    engine::Ref<engine::GameObject> SeciliKartinParenti;
    // The object the moved card lay on or after before the move.
    engine::Ref<engine::GameObject> SeciliKartinArkasindakiKart;
    engine::Ref<engine::GameObject> SeciliKartinRootu;
    // The last leaf of the moved card's subtree; the card itself when nothing lay on it.
    engine::Ref<engine::GameObject> SeciliKartinEnAltiCocugu;
    std::optional<SelectableSnapshot> SeciliKartinArkasindakiKartSelectable;
    // The target of the move; for a draw, the stock base.
    engine::Ref<engine::GameObject> SecilenKartinBirakildigiObje;
    std::string SecilenKartinBirakildigiObjeTag;
    std::optional<SelectableSnapshot> SecilenKartinBirakildigiObjeSelectable;
    // The record kind: "Bottom", "Top", "Deck", "KartCektin" or "Karistir"; "" for a new record.
    std::string Method;
    // Draws only: the local position the drawn card was sent to. Nothing reads it back.
    engine::Vec3 EskiLokasyon;

    // Points the record's handles at the copies of the objects they name (see Scene::Replace).
    void RemapReferences(const engine::ReferenceMap& copies);
};
