/*
 * Keeps the saved game in one file: writes and removals are handed to the shared writer, while
 * Load reads the disk directly and therefore flushes the writer first. An empty path stands for
 * "no data directory", and Load, Save and Remove then return at once.
 */
#include "resume/SavedGameFile.h"

#include <stdexcept>

#include "platform/engine/AtomicFile.h"
#include "platform/engine/CorruptFile.h"
#include "platform/engine/FileWriter.h"
#include "platform/engine/JsonReader.h"
#include "platform/engine/JsonRecord.h"
#include "platform/engine/Log.h"

SavedGameFile::SavedGameFile(engine::Log& log, engine::FileWriter& writer,
                             const std::filesystem::path& dataDir)
    : log_(log), writer_(writer), file_(dataDir.empty() ? std::filesystem::path() : dataDir / kFileName) {}

// Reads, parses, checks the version and then the fields; a failure from the parsing on moves the
// file aside.
std::optional<SavedGame> SavedGameFile::Load() const {
    if (file_.empty()) return std::nullopt;
    writer_.Flush();  // the last scene's saves first
    const engine::FileRead text = engine::AtomicFile::Read(file_);
    if (!text) {
        // A missing file is the usual case of no game to resume and is not logged. After any other
        // read error the file stays where it is.
        if (!text.error().missing()) log_.Error("Cannot read the saved game: " + text.error().message);
        return std::nullopt;
    }
    std::string error;
    const std::optional<engine::JsonValue> document = engine::JsonReader::Parse(text.content(), error);
    if (!document) {
        KeepAside("it is no JSON: " + error);
        return std::nullopt;
    }
    // FromJson tests the version too, but asking here first lets the log name both versions.
    if (const std::optional<int> version = SavedGame::VersionOf(*document); version != SavedGame::kVersion) {
        KeepAside(version ? "it was saved by another version (" + std::to_string(*version) + ", this is " +
                                std::to_string(SavedGame::kVersion) + ")"
                          : "it says no version");
        return std::nullopt;
    }
    try {
        return SavedGame::FromJson(*document);
    } catch (const std::exception& e) {
        KeepAside(e.what());
        return std::nullopt;
    }
}

void SavedGameFile::Save(std::shared_ptr<const SavedGame> game) const {
    if (file_.empty()) return;
    // The text is made when the writer calls this; the captured pointer keeps the game alive until
    // then.
    auto text = [game = std::move(game)] {
        std::string json = engine::JsonRecord::Show(game->ToJson());
        json.push_back('\n');
        return json;
    };
    writer_.Write(file_, std::move(text), "Cannot save the game: ");
}

void SavedGameFile::Flush() const { writer_.Flush(); }

void SavedGameFile::Remove() const {
    if (file_.empty()) return;
    writer_.Remove(file_, "Cannot remove the saved game " + file_.string() + ": ");
}

void SavedGameFile::KeepAside(const std::string& why) const {
    writer_.Forget(file_);
    std::string moveError;
    const std::optional<std::filesystem::path> aside = engine::CorruptFile::KeepAside(file_, moveError);
    // When the move failed, aside is empty and the line ends with the move's error instead.
    log_.Error("Saved game " + file_.string() + " cannot be resumed (" + why + "); a new game is dealt, " +
               (aside ? "the file is kept as " + aside->string() : moveError));
}
