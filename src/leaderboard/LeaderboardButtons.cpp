/*
 * Passes the menu's leaderboard and account requests on to the sign-in component when there is
 * one, and does the scene work around them itself.
 */
#include "leaderboard/LeaderboardButtons.h"

#include <vector>

#include "leaderboard/SigninSampleScript.h"
#include "platform/engine/Engine.h"

void LeaderboardButtons::LoadLeaderboard(SigninSampleScript* signinsample,
                                         engine::GameObject* leaderboardpanel) {
    if (signinsample) signinsample->LoadLeaderboard(leaderboardpanel);
}

void LeaderboardButtons::getleaderboard(SigninSampleScript* signinsample) {
    if (signinsample) signinsample->getleaderboard();
}

void LeaderboardButtons::setscore(SigninSampleScript* signinsample, float zaman) {
    if (signinsample) signinsample->OyunSonuDatabaseUpdate(zaman);
}

void LeaderboardButtons::removechild(engine::GameObject& parent, engine::Vec3 resetTo) {
    // Collected first and destroyed afterwards, so the walk never runs over a tree that is
    // changing. Each handle is tested again before use, since destroying a parent may have taken
    // its descendants along.
    std::vector<engine::Ref<engine::GameObject>> doomed;
    for (engine::GameObject* child : parent.children())
        child->ForEachInSubtree([&](engine::GameObject& o) {
            if (o.ActiveInHierarchy()) doomed.emplace_back(o);
        });
    for (const auto& o : doomed)
        if (o) parent.scene().Destroy(*o);
    parent.localPosition = resetTo;
}

void LeaderboardButtons::HesabiKapat(SigninSampleScript* signinsample, engine::Engine& engine) {
    if (signinsample) signinsample->HesabiKapat();
    engine.time().timeScale = 1;
    // The component belongs to this object, so signing out has to come first and the pointer is
    // dead after this line.
    if (signinsample) engine.scene().DestroyImmediate(signinsample->gameObject());
    engine.LoadScene(SigninSampleScript::kSignInScene);
}
