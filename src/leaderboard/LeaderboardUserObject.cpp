/*
 * Redirects a copied row's references to the copy's own parts; a new reference field needs its
 * line here too.
 */
#include "leaderboard/LeaderboardUserObject.h"

void LeaderboardUserObject::RemapReferences(const engine::ReferenceMap& copies) {
    copies.Remap(kullanicisiralama);
    copies.Remap(kullanicifoto);
    copies.Remap(kullaniciadi);
    copies.Remap(kullanicizaman);
}
