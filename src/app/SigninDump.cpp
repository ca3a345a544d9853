/*
 * Builds two JSON snapshots, one of the sign-in component and one of the leaderboard rows, without
 * changing the scene. Signin combines the component's own fields with the user that the
 * authentication service reports. Leaderboard walks the container's children and turns each live
 * row into an object through the small helpers.
 */
#include "app/SigninDump.h"

#include <string>

#include "leaderboard/LeaderboardPictures.h"
#include "leaderboard/LeaderboardUserObject.h"
#include "leaderboard/SigninSampleScript.h"
#include "platform/engine/Engine.h"
#include "platform/render/LazyImage.h"
#include "platform/services/Services.h"
#include "scenes/LeaderboardPanel.h"

using Json = nlohmann::ordered_json;

namespace {
// Null covers two cases: the engine has no services, or nobody is signed in.
Json CurrentUser(const engine::Engine& engine) {
    services::Services* hub = engine.services();
    const std::optional<services::User> user = hub ? hub->DefaultAuth().CurrentUser() : std::nullopt;
    if (!user) return nullptr;
    return Json{{"uid", user->UserId}, {"anonymous", user->IsAnonymous}, {"displayName", user->DisplayName}};
}

std::string Label(const engine::Ref<engine::Text>& label) { return label ? label->text : std::string(); }

// The first child named UserBgImage decides. It counts as showing only when it has an enabled
// image and neither it nor a parent is inactive.
bool BackgroundShows(const engine::GameObject& row) {
    for (const engine::GameObject* child : row.children()) {
        if (child->name != "UserBgImage") continue;
        const auto* image = child->GetComponent<engine::UiImage>();
        return image && image->enabled && child->ActiveInHierarchy();
    }
    return false;
}

// Gives "template" unless the sprite has an image and LeaderboardPictures knows it as downloaded;
// a downloaded picture of 96 by 64 gives "96x64".
Json Picture(const LeaderboardUserObject& row) {
    const engine::UiImage* image = row.kullanicifoto.Get();
    const engine::Sprite* sprite = image ? image->sprite : nullptr;
    if (!sprite || !sprite->image || !LeaderboardPictures::IsDownloaded(*sprite)) return "template";
    return std::to_string(sprite->image->width()) + "x" + std::to_string(sprite->image->height());
}

Json Row(const engine::GameObject& object, const LeaderboardUserObject& row) {
    return Json{{"rank", Label(row.kullanicisiralama)},
                {"name", Label(row.kullaniciadi)},
                {"time", Label(row.kullanicizaman)},
                {"background", BackgroundShows(object)},
                {"picture", Picture(row)}};
}
}  // namespace

Json SigninDump::Signin(const engine::Engine& engine) {
    const SigninSampleScript* signin = SigninSampleScript::instance.Get();
    if (!signin) return nullptr;
    // The search includes inactive objects, so a hidden panel is found and reported as false, the
    // same value as a missing one.
    const engine::GameObject* panel =
        engine.scene().FindIncludingInactive(SigninSampleScript::kLoadingPanelName);
    return Json{{"kullaniciID", signin->kullaniciID},
                {"kullaniciIDnormal", signin->kullaniciIDnormal},
                {"kullaniciadi", signin->kullaniciadi},
                {"kullanicifoto", signin->kullanicifoto},
                {"messages", signin->messages},
                {"user", CurrentUser(engine)},
                {"loadingPanel", panel != nullptr && panel->ActiveInHierarchy()}};
}

Json SigninDump::Leaderboard(const engine::Engine& engine) {
    const engine::Scene& scene = engine.scene();
    const engine::GameObject* panel = scene.FindIncludingInactive(LeaderboardPanel::kPanelName);
    const engine::GameObject* container = scene.FindIncludingInactive(LeaderboardPanel::kContainerName);
    if (!panel || !container) return nullptr;
    Json rows = Json::array();
    for (const engine::GameObject* object : container->children())
        if (const auto* row = object->GetComponent<LeaderboardUserObject>(); row && !object->Destroying())
            rows.push_back(Row(*object, *row));
    return Json{{"shown", panel->ActiveInHierarchy()}, {"rows", rows}};
}
