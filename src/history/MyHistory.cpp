/*
 * Redirects a record's handles to copied objects, both its own and those inside its snapshots.
 */
#include "history/MyHistory.h"

namespace {
void Remap(std::optional<SelectableSnapshot>& snapshot, const engine::ReferenceMap& copies) {
    if (snapshot) copies.Remap(snapshot->gameObject);
}
}  // namespace

void MyHistory::RemapReferences(const engine::ReferenceMap& copies) {
    copies.Remap(SeciliKart);
    copies.Remap(SeciliKartinParenti);
    copies.Remap(SeciliKartinArkasindakiKart);
    copies.Remap(SeciliKartinRootu);
    copies.Remap(SeciliKartinEnAltiCocugu);
    copies.Remap(SecilenKartinBirakildigiObje);
    // Each snapshot holds a handle of its own, which would otherwise still name the old object.
    Remap(SecilinKartinEskiSelectabli, copies);
    Remap(SeciliKartinArkasindakiKartSelectable, copies);
    Remap(SecilenKartinBirakildigiObjeSelectable, copies);
}
