/*
 * Builds a JSON picture of the account screen from the component's references, without changing
 * anything. Of collects the parts from one helper each, and a reference that is not set becomes
 * null, so a dump can also be taken while the screen is incomplete. The ordered JSON type keeps
 * keys in the order they are added, so dumps compare line by line.
 */
#include "app/AccountDump.h"

#include "account/FirebaseManager.h"
#include "account/ScoreElement.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Utf8.h"

using Json = nlohmann::ordered_json;

namespace {

Json FieldValue(const engine::Ref<engine::InputField>& ref) {
    const engine::InputField* field = ref.Get();
    if (!field) return nullptr;
    // The field's content type decides, not its name: a password field yields a number where
    // others yield a string. A new password field must have this type to keep its text out of the
    // dump.
    if (field->contentType == engine::InputField::ContentType::Password)
        return engine::Utf8::Count(field->text());
    return field->text();
}

Json Fields(const FirebaseManager& m) {
    // Holds a reference into the component, not a copy, so it must not be kept beyond the loop.
    struct Named {
        const char* name;
        const engine::Ref<engine::InputField>& field;
    };
    Json out = Json::object();
    for (const Named& f :
         {Named{"emailLoginField", m.emailLoginField}, Named{"passwordLoginField", m.passwordLoginField},
          Named{"usernameRegisterField", m.usernameRegisterField},
          Named{"emailRegisterField", m.emailRegisterField},
          Named{"passwordRegisterField", m.passwordRegisterField},
          Named{"passwordRegisterVerifyField", m.passwordRegisterVerifyField},
          Named{"usernameField", m.usernameField}, Named{"xpField", m.xpField},
          Named{"killsField", m.killsField}, Named{"deathsField", m.deathsField}})
        out[f.name] = FieldValue(f.field);
    return out;
}

Json Labels(const FirebaseManager& m) {
    // A label that is not set gives null, which stays distinct from an empty message "".
    auto text = [](const engine::Ref<engine::RichText>& label) {
        return label ? Json(label->text) : Json(nullptr);
    };
    return Json{{"warningLoginText", text(m.warningLoginText)},
                {"confirmLoginText", text(m.confirmLoginText)},
                {"warningRegisterText", text(m.warningRegisterText)}};
}

Json Scoreboard(const FirebaseManager& m) {
    Json rows = Json::array();
    const engine::GameObject* content = m.scoreboardContent.Get();
    if (!content) return rows;
    for (const engine::GameObject* row : content->children()) {
        const auto* element = row->GetComponent<ScoreElement>();
        // Rows already marked for destruction may still be among the children; without this test a
        // refreshed scoreboard could list old rows beside new ones.
        if (!element || row->Destroying()) continue;
        // Shown gives the texts in the order username, kills, deaths, xp, and the keys below rely
        // on it.
        auto shown = element->Shown();
        rows.push_back(
            Json{{"username", shown[0]}, {"kills", shown[1]}, {"deaths", shown[2]}, {"xp", shown[3]}});
    }
    return rows;
}

}  // namespace

Json AccountDump::Of(const FirebaseManager& m) {
    Json out = Json::object();
    const services::DependencyStatus* status = m.dependencyStatus.Get();
    // Both branches are wrapped in Json because the conditional operator needs one common type.
    out["dependencyStatus"] = status ? Json(services::DependencyStatusName(*status)) : Json(nullptr);
    out["auth"] = static_cast<bool>(m.auth);
    out["fields"] = Fields(m);
    out["labels"] = Labels(m);
    out["user"] =
        m.User ? Json{{"uid", m.User->UserId}, {"email", m.User->Email}, {"displayName", m.User->DisplayName}}
               : Json(nullptr);
    out["scoreboard"] = Scoreboard(m);
    return out;
}
