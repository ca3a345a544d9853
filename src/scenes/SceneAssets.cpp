#include "scenes/SceneAssets.h"

#include <string>
#include <utility>

#include "table/Solitaire.h"

// ---------------------------------------------------------------------------------------------------
// PLACEHOLDER ARTWORK: named, correctly sized sprites without pixels and silent clips. This is the one
// place to connect the generated card art (engine::CardArt: Faces(), Find(name)) and the synthesised
// sounds (engine::SoundSynth); nothing else in the game depends on where the artwork comes from.
// ---------------------------------------------------------------------------------------------------
SceneAssets::Artwork SceneAssets::MakeArtwork() {
    Artwork art;
    for (const std::string& card : Solitaire::GenerateDeck()) art.faces.push_back(engine::Sprite{card});
    for (const char* name : {kCardBack, kBaseColumn, kBaseFoundation, kBaseStock, kBaseRestack})
        art.pictures.push_back(engine::Sprite{name});
    for (const char* name : {kButonAcik, kButonKapali, kIconNewGame, kIconUndo, kIconUndoAll, kIconPause, kIconPlay,
                             kIconSound, kIconAutoFinish, kIconQuit, kIconLeaderboard, kIconClose, kPanel})
        art.menuPictures.push_back(engine::Sprite{name});
    for (const char* name : {kDealClip, kCardClip, kUndoClip}) art.clips.push_back(engine::AudioClip{name, 44100, {}});
    return art;
}

void SceneAssets::Register(engine::Resources& resources) {
    if (resources.LoadSprite(kCardBack)) return;
    Artwork art = MakeArtwork();
    for (engine::Sprite& face : art.faces) face.size = kCardSize;
    resources.AddSheet(kFaceSheet, std::move(art.faces));
    for (engine::Sprite& picture : art.pictures) picture.size = kCardSize;
    for (auto* pictures : {&art.pictures, &art.menuPictures})
        for (engine::Sprite& picture : *pictures) {
            const std::string path = picture.name;
            resources.AddSprite(path, std::move(picture));
        }
    for (engine::AudioClip& clip : art.clips) {
        const std::string path = clip.name;
        resources.AddClip(path, std::move(clip));
    }
}
