/*
 * Builds the account screen in code: a camera, a canvas and a FirebaseManager whose public fields
 * are filled with the inputs, labels and scoreboard objects made here. Small helpers place and
 * dress single elements, and one function per group of controls combines them. Build creates the
 * manager before any group, since the groups both store references in it and bind their buttons to
 * its methods. From then on control runs from a button's listener into the manager, which finds
 * its inputs and outputs through those fields. Only the back button bypasses it and talks to the
 * engine.
 */
#include "scenes/AccountScene.h"

#include <iterator>
#include <string>
#include <vector>

#include "account/FirebaseManager.h"
#include "account/ScoreElement.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/ui/BackKey.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Form.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichText.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/VerticalLayout.h"
#include "scenes/ScoreboardColumns.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Ref;
using engine::Scene;
using engine::Text;
using engine::Vec2;

// The reference screen, in user-interface units; places are measured from its top-left corner.
constexpr Vec2 kReferenceScreen{1080, 1920};
// With this margin and column width the left column covers x 40 to 520 and the right one 560 to
// 1040, leaving 40 units between them.
constexpr float kMargin = 40;
constexpr float kColumnWidth = 480;
constexpr float kLeftX = kMargin;
constexpr float kRightX = kReferenceScreen.x - kMargin - kColumnWidth;
constexpr float kFieldHeight = 90;
constexpr float kButtonHeight = 100;
constexpr float kMessageHeight = 56;
// Fields are 90 high, so this pitch leaves 20 units between two of them.
constexpr float kRowPitch = 110;  // from one field's top to the next one's
constexpr float kStatisticLabelWidth = 160;
constexpr float kScoreRowHeight = 64;
constexpr float kTitleSize = 56;
constexpr float kHeadingSize = 46;
constexpr float kFieldFontSize = 36;
constexpr float kMessageFontSize = 32;
constexpr float kRowFontSize = 30;

constexpr Color kBackdrop{0.08f, 0.12f, 0.2f, 1};
constexpr Color kFieldBack{0.95f, 0.95f, 0.97f, 1};
constexpr Color kFieldInk{0.1f, 0.1f, 0.12f, 1};
constexpr Color kHintInk{0.55f, 0.55f, 0.6f, 1};
constexpr Color kButtonBack{0.15f, 0.5f, 0.3f, 1};
constexpr Color kPanelBack{0.12f, 0.17f, 0.27f, 1};
constexpr Color kWarningInk{1, 0.45f, 0.4f, 1};
constexpr Color kConfirmInk{0.5f, 0.95f, 0.55f, 1};

// The scoreboard columns; ScoreboardColumns gives them their widths.
struct Column {
    const char* label;
    const char* heading;
    float headingWidth;  // room for the heading, in bold at the row font size (the name takes the rest)
    Text::Align align;
};
// The labels name the cells of the row template and, with "Heading" added, those of the header.
// The name column's width of 0 is never passed on.
constexpr Column kColumns[] = {
    {ScoreElement::kLabels[0], "Name", 0, Text::Align::Left},
    {ScoreElement::kLabels[1], "Kills", 90, Text::Align::Right},
    {ScoreElement::kLabels[2], "Deaths", 135, Text::Align::Right},
    {ScoreElement::kLabels[3], "XP", 60, Text::Align::Right},
};
// AddScoreboard fills the component's heading widths from this table by index, so a column added
// on one side only must stop the build.
static_assert(std::size(kColumns) == ScoreboardColumns::kColumns);

// An element at a place of its parent measured from the parent's top-left corner.
GameObject& Place(Scene& scene, GameObject& parent, std::string name, float x, float top, Vec2 size) {
    // Both anchors and the pivot sit at the top-left corner, and y grows upwards, hence the minus:
    // a top of 200 becomes an anchored y of -200. The size is then sizeDelta itself, because
    // anchors that coincide add nothing to it.
    GameObject& object = scene.CreateObject(std::move(name), &parent);
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.anchorMin = rect.anchorMax = {0, 1};
    rect.pivot = {0, 1};
    rect.anchoredPosition = {x, -top};
    rect.sizeDelta = size;
    return object;
}

// An element covering a fraction of its parent's width, its whole height.
GameObject& Span(Scene& scene, GameObject& parent, std::string name, float from, float to) {
    // With no sizeDelta the element is exactly as large as the area between its anchors, so it
    // follows its parent's size. From 0.04 to 0.96 of a 480-unit field leaves 19.2 units free at
    // either side.
    GameObject& object = scene.CreateObject(std::move(name), &parent);
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.anchorMin = {from, 0};
    rect.anchorMax = {to, 1};
    rect.sizeDelta = {0, 0};
    return object;
}

// Adds the Text to the object it is given and returns it, so that a caller can go on to set what
// has no parameter here, such as bold.
Text& Write(GameObject& object, std::string text, float fontSize, Color ink, Text::Align align) {
    auto& label = object.AddComponent<Text>();
    label.text = std::move(text);
    label.fontSize = fontSize;
    label.color = ink;
    label.alignment = align;
    return label;
}

void Heading(Scene& scene, GameObject& parent, std::string name, std::string text, float x, float top) {
    Write(Place(scene, parent, std::move(name), x, top, {kColumnWidth, kHeadingSize * 1.5f}), std::move(text),
          kHeadingSize, Color::White(), Text::Align::Left)
        .bold = true;
}

// The typed text and the hint are two labels over the same area, each in a child of its own; the
// field component is told which is which. The background image sits on the field's own object.
engine::InputField& Field(Scene& scene, GameObject& parent, std::string name, float x, float top, float width,
                          std::string hint, engine::InputField::ContentType content) {
    GameObject& object = Place(scene, parent, std::move(name), x, top, {width, kFieldHeight});
    object.AddComponent<engine::UiImage>().color = kFieldBack;
    auto& field = object.AddComponent<engine::InputField>();
    field.contentType = content;
    field.textComponent =
        Write(Span(scene, object, "Text", 0.04f, 0.96f), "", kFieldFontSize, kFieldInk, Text::Align::Left);
    field.placeholder = Write(Span(scene, object, "Placeholder", 0.04f, 0.96f), std::move(hint),
                              kFieldFontSize, kHintInk, Text::Align::Left);
    return field;
}

// Starts without text; the manager reaches the label through the field it is assigned to. It fits
// the left column only, as x and width are fixed.
engine::RichText& Message(Scene& scene, GameObject& parent, std::string name, float top, Color ink) {
    GameObject& object = Place(scene, parent, std::move(name), kLeftX, top, {kColumnWidth, kMessageHeight});
    auto& label = object.AddComponent<engine::RichText>();
    label.fontSize = kMessageFontSize;
    label.color = ink;
    label.alignment = Text::Align::Left;
    return label;
}

// The image, the button and its listener share one object, and the caption is a child spanning all
// of it. The height is fixed at kButtonHeight, which the places of the elements below rely on.
engine::Button& Control(Scene& scene, GameObject& parent, std::string name, std::string caption, float x,
                        float top, float width, std::function<void()> press) {
    GameObject& object = Place(scene, parent, std::move(name), x, top, {width, kButtonHeight});
    object.AddComponent<engine::UiImage>().color = kButtonBack;
    auto& button = object.AddComponent<engine::Button>();
    button.AddListener(std::move(press));
    Write(Span(scene, object, "Caption", 0, 1), std::move(caption), kFieldFontSize, Color::White(),
          Text::Align::Center)
        .bold = true;
    return button;
}

// Calls an operation of the screen's component, as a control's press.
std::function<void()> Press(FirebaseManager& manager, void (FirebaseManager::*operation)()) {
    // The closure outlives this call, so it keeps its own Ref and a copy of the member pointer.
    // Which operation runs is settled here; the manager's fields are read only when the press
    // comes.
    return [target = Ref<FirebaseManager>(manager), operation] { ((*target).*operation)(); };
}

void AddLoginGroup(Scene& scene, GameObject& canvas, FirebaseManager& m) {
    using Content = engine::InputField::ContentType;
    // The group covers the whole canvas, so places inside it are still counted from the screen's
    // corner, and the tops used in different groups can be compared directly.
    GameObject& group = Span(scene, canvas, "loginGroup", 0, 1);
    Heading(scene, group, "loginHeading", "Log in", kLeftX, 120);
    m.emailLoginField =
        Field(scene, group, "emailLoginField", kLeftX, 200, kColumnWidth, "E-mail", Content::Standard);
    m.passwordLoginField = Field(scene, group, "passwordLoginField", kLeftX, 200 + kRowPitch, kColumnWidth,
                                 "Password", Content::Password);
    // The password field ends at 400. The warning takes 420 to 476 and the confirmation 476 to
    // 532, each with its own line, and the button starts at 550.
    m.warningLoginText = Message(scene, group, "warningLoginText", 420, kWarningInk);
    m.confirmLoginText = Message(scene, group, "confirmLoginText", 420 + kMessageHeight, kConfirmInk);
    auto& login = Control(scene, group, "loginButton", "Log in", kLeftX, 550, kColumnWidth,
                          Press(m, &FirebaseManager::LoginButton));
    auto& form = group.AddComponent<engine::Form>();
    // Reads the references assigned above, so the form has to come after the fields are made.
    form.fields = {m.emailLoginField, m.passwordLoginField};
    form.submitButton = login;
}

void AddRegisterGroup(Scene& scene, GameObject& canvas, FirebaseManager& m) {
    using Content = engine::InputField::ContentType;
    GameObject& group = Span(scene, canvas, "registerGroup", 0, 1);
    // Every place in the group derives from this top: the fields start at 800, 910, 1020 and 1130,
    // the warning at 1240, and the button runs from 1310 to 1410, clear of the back button at
    // 1560. Another field here means raising the multipliers below.
    constexpr float kFirst = 800;
    Heading(scene, group, "registerHeading", "Register", kLeftX, kFirst - 80);
    m.usernameRegisterField = Field(scene, group, "usernameRegisterField", kLeftX, kFirst, kColumnWidth,
                                    "User name", Content::Standard);
    m.emailRegisterField = Field(scene, group, "emailRegisterField", kLeftX, kFirst + kRowPitch, kColumnWidth,
                                 "E-mail", Content::Standard);
    m.passwordRegisterField = Field(scene, group, "passwordRegisterField", kLeftX, kFirst + 2 * kRowPitch,
                                    kColumnWidth, "Password", Content::Password);
    m.passwordRegisterVerifyField =
        Field(scene, group, "passwordRegisterVerifyField", kLeftX, kFirst + 3 * kRowPitch, kColumnWidth,
              "Password again", Content::Password);
    m.warningRegisterText = Message(scene, group, "warningRegisterText", kFirst + 4 * kRowPitch, kWarningInk);
    auto& registration = Control(scene, group, "registerButton", "Register", kLeftX,
                                 kFirst + 4 * kRowPitch + kMessageHeight + 14, kColumnWidth,
                                 Press(m, &FirebaseManager::RegisterButton));
    auto& form = group.AddComponent<engine::Form>();
    form.fields = {m.usernameRegisterField, m.emailRegisterField, m.passwordRegisterField,
                   m.passwordRegisterVerifyField};
    form.submitButton = registration;
}

void AddUserDataGroup(Scene& scene, GameObject& canvas, FirebaseManager& m) {
    GameObject& group = Span(scene, canvas, "userDataGroup", 0, 1);
    Heading(scene, group, "userDataHeading", "Player", kRightX, 120);
    m.usernameField = Field(scene, group, "usernameField", kRightX, 200, kColumnWidth, "User name",
                            engine::InputField::ContentType::Standard);
    // Holds a reference to the manager's own Ref, so assigning s.field in the loop wires the
    // manager even though s is const. A plain Ref member would not do: the assignment has to reach
    // the manager.
    struct Statistic {
        Ref<engine::InputField>& field;
        const char* name;
        const char* caption;
    };
    // The rows start at 310, 420 and 530, one pitch below the user name. The loop leaves top at
    // 640, which places the two buttons at 650.
    float top = 200 + kRowPitch;
    for (const Statistic& s :
         {Statistic{m.xpField, "xpField", "XP"}, Statistic{m.killsField, "killsField", "Kills"},
          Statistic{m.deathsField, "deathsField", "Deaths"}}) {
        Write(Place(scene, group, std::string(s.name) + "Caption", kRightX, top,
                    {kStatisticLabelWidth, kFieldHeight}),
              s.caption, kFieldFontSize, Color::White(), Text::Align::Left);
        // Caption and field share the column: 160 units for the caption, then a field of 320 from
        // x 720 to 1040.
        s.field = Field(scene, group, s.name, kRightX + kStatisticLabelWidth, top,
                        kColumnWidth - kStatisticLabelWidth, "0", engine::InputField::ContentType::Standard);
        top += kRowPitch;
    }
    // Two buttons of 230 with 20 between them fill the column. They end at 750, just above the
    // scoreboard button at 760, so a fourth statistic would run into it.
    constexpr float kHalf = (kColumnWidth - 20) / 2;
    auto& save = Control(scene, group, "saveButton", "Save", kRightX, top + 10, kHalf,
                         Press(m, &FirebaseManager::SaveDataButton));
    Control(scene, group, "signOutButton", "Sign out", kRightX + kHalf + 20, top + 10, kHalf,
            Press(m, &FirebaseManager::SignOutButton));
    auto& form = group.AddComponent<engine::Form>();
    form.fields = {m.usernameField, m.xpField, m.killsField, m.deathsField};
    form.submitButton = save;
}

// Kept outside the content, whose every child is a row of the showing.
void AddScoreRowTemplate(Scene& scene, FirebaseManager& m) {
    // Row and cells are made as templates, with the cells as children of the row. The row has a
    // height but no width of its own.
    GameObject& row = scene.CreateTemplate("scoreElement");
    auto& rect = row.AddComponent<engine::RectTransform>();
    rect.sizeDelta = {0, kScoreRowHeight};
    row.AddComponent<ScoreElement>();
    for (const Column& c : kColumns) {
        GameObject& cell = scene.CreateTemplate(c.label, &row);
        auto& cellRect = cell.AddComponent<engine::RectTransform>();
        cellRect.anchorMin = {0, 0};
        cellRect.anchorMax = {1, 1};
        // Each cell starts out over the whole row, 16 units narrower than it, so the cells overlap
        // until the columns are given their widths.
        cellRect.sizeDelta = {-16, 0};
        Write(cell, "", kRowFontSize, Color::White(), c.align);
    }
    m.scoreElement = row;
}

void AddScoreboard(Scene& scene, GameObject& canvas, FirebaseManager& m) {
    constexpr float kButtonTop = 760;
    // The tops build on each other: button at 760, header at 880, view from 944 to 1500. Its 556
    // units show eight rows of 64 with 4 between them (540) and a sliver of the ninth.
    constexpr float kHeaderTop = kButtonTop + kButtonHeight + 20;
    constexpr float kViewTop = kHeaderTop + kScoreRowHeight;
    constexpr float kViewBottom = 1500;
    Control(scene, canvas, "scoreboardButton", "Scoreboard", kRightX, kButtonTop, kColumnWidth,
            Press(m, &FirebaseManager::ScoreboardButton));
    GameObject& header =
        Place(scene, canvas, "scoreboardHeader", kRightX, kHeaderTop, {kColumnWidth, kScoreRowHeight});
    // Like the row cells, the headings all span the full header at first; their names come from
    // the same labels as the cells.
    for (const Column& c : kColumns)
        Write(Span(scene, header, std::string(c.label) + "Heading", 0, 1), c.heading, kRowFontSize,
              Color::White(), c.align)
            .bold = true;

    GameObject& view =
        Place(scene, canvas, "scoreboardView", kRightX, kViewTop, {kColumnWidth, kViewBottom - kViewTop});
    view.AddComponent<engine::UiImage>().color = kPanelBack;
    auto& scroll = view.AddComponent<engine::ScrollView>();
    GameObject& content = Place(scene, view, "scoreboardContent", 0, 0, {0, 0});
    auto& contentRect = *content.GetComponent<engine::RectTransform>();
    // Place pinned the content to the top-left corner with no size. Moving the right anchor to the
    // far side makes it as wide as the view, and the pivot keeps its top edge on the view's top,
    // so the rows start there.
    contentRect.anchorMax = {1, 1};
    contentRect.pivot = {0.5f, 1};
    content.AddComponent<engine::VerticalLayout>().spacing = 4;
    scroll.content = contentRect;
    m.scoreboardContent = content;
    // Has to run before the template is handed to the columns below, because this call is what
    // sets m.scoreElement.
    AddScoreRowTemplate(scene, m);
    auto& columns = view.AddComponent<ScoreboardColumns>();
    columns.header = header;
    columns.content = content;
    columns.rowTemplate = m.scoreElement;
    columns.fontSize = kRowFontSize;
    // Starts at 1 because the name column has no fixed width, so the indices shift by one:
    // headingWidths[0] is 90 for Kills, [1] is 135 for Deaths and [2] is 60 for XP.
    for (std::size_t i = 1; i < std::size(kColumns); ++i)
        columns.headingWidths[i - 1] = kColumns[i].headingWidth;
}

}  // namespace

void AccountScene::Build(Scene& scene) {
    GameObject& camera = scene.CreateObject("Main Camera");
    camera.tag = "MainCamera";
    camera.localPosition = {0, 0, -10};
    camera.AddComponent<engine::Camera>();

    GameObject& canvas = scene.CreateObject("Canvas");
    // Makes one unit of the canvas a unit of the reference screen, on which all the places in this
    // file are based.
    canvas.AddComponent<engine::Canvas>().referenceResolution = kReferenceScreen;
    Span(scene, canvas, "Backdrop", 0, 1).AddComponent<engine::UiImage>().color = kBackdrop;
    Write(Place(scene, canvas, "title", kMargin, 30, {kReferenceScreen.x - 2 * kMargin, kTitleSize * 1.5f}),
          "Account", kTitleSize, Color::White(), Text::Align::Center)
        .bold = true;

    auto& manager = scene.CreateObject("FirebaseManager").AddComponent<FirebaseManager>();
    AddLoginGroup(scene, canvas, manager);
    AddRegisterGroup(scene, canvas, manager);
    AddUserDataGroup(scene, canvas, manager);
    AddScoreboard(scene, canvas, manager);
    auto& back = Control(scene, canvas, "backButton", "Back", kMargin, 1560, kReferenceScreen.x - 2 * kMargin,
                         [&engine = scene.engine()] {
                             // Decided at the press, not while building, so it goes by whether a
                             // scene is waiting aside at that moment.
                             if (engine.HasSceneAside())
                                 engine.ReturnToSceneAside();
                             else
                                 engine.LoadScene(AccountScene::kSigninBuildIndex);
                         });
    // Escape goes back the same way, where the window would otherwise quit at once.
    canvas.AddComponent<engine::BackKey>().control = back;
}
