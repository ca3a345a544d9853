/*
 * Links deal codes to the table and the menu, which Start looks up once for the later taps. A
 * typed code runs from the field through DealCode::Decode into the table's DealRequest, and the
 * menu's ResetScene then reloads the scene that deals it. Refusals and confirmations go through
 * Say to the log and the message line.
 */
#include "flow/DealCodePanel.h"

#include <optional>

#include "dealcode/DealCode.h"
#include "dealcode/DealRequest.h"
#include "flow/UIButtons.h"
#include "platform/engine/Engine.h"
#include "table/Solitaire.h"

void DealCodePanel::Start() {
    table = scene().FindObjectOfType<Solitaire>();
    menu = scene().FindObjectOfType<UIButtons>();
    const std::string code = table ? table->DealCodeText() : std::string();
    if (engine::Text* label = codeText.Get()) label->text = code;
    if (engine::Text* label = winCodeText.Get()) label->text = "Deal " + code;
}

void DealCodePanel::CopyDealCode() {
    const Solitaire* t = table.Get();
    if (!t) return;
    const std::string code = t->DealCodeText();
    engine().clipboard().SetText(code);
    Say("Deal code " + code + " copied");
}

void DealCodePanel::PlayCode() {
    engine::InputField* field = codeField.Get();
    Solitaire* t = table.Get();
    UIButtons* m = menu.Get();
    if (!field || !t || !m) return;
    std::string error;
    const std::optional<std::uint64_t> seed = DealCode::Decode(field->text(), error);
    if (!seed) return Say(error);
    if (!t->dealRequest) return Say("This game deals at random only");
    // Stored before the reset, which may replace the scene and this component at once; the request
    // outlives both.
    t->dealRequest->Request(*seed);
    // The same new game as the menu's: the same save, the same count towards the interstitials.
    m->ResetScene();
}

void DealCodePanel::Say(const std::string& message) {
    log().Info(message);
    if (engine::Text* label = messageText.Get()) label->text = message;
}
