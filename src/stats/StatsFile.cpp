/*
 * Moves GameStats between memory and one JSON file. When the file is missing or fails to read or
 * parse, Load answers with zeroed statistics, so its caller has no error to handle. The
 * constructor leaves the path empty when there is no data directory, and both methods then return
 * at once.
 */
#include "stats/StatsFile.h"

#include <string>

#include "platform/engine/AtomicFile.h"
#include "platform/engine/FileWriter.h"
#include "platform/engine/Log.h"

StatsFile::StatsFile(engine::Log& log, engine::FileWriter& writer, const std::filesystem::path& dataDir)
    : log_(log), writer_(writer), file_(dataDir.empty() ? std::filesystem::path() : dataDir / kFileName) {}

GameStats StatsFile::Load() const {
    if (file_.empty()) return {};
    writer_.Flush();  // the last scene's saves first
    const engine::FileRead text = engine::AtomicFile::Read(file_);
    if (!text) {
        // A missing file is normal before the first save, so it is not logged.
        if (!text.error().missing()) log_.Error("Cannot read statistics: " + text.error().message);
        return {};
    }
    try {
        return GameStats::FromJson(nlohmann::json::parse(text.content()));
    } catch (const std::exception& ex) {
        std::filesystem::path aside = file_;
        aside += ".corrupt";
        std::error_code ec;
        std::filesystem::rename(file_, aside, ec);
        log_.Error("Statistics file " + file_.string() + " is unreadable (" + ex.what() +
                   "); starting from zero, the unreadable file is kept as " + aside.string());
        return {};
    }
}

void StatsFile::Save(const GameStats& stats) const {
    if (file_.empty()) return;
    // The lambda holds its own copy, so the caller may change its statistics before the text is
    // made.
    writer_.Write(
        file_, [stats] { return stats.ToJson().dump(2) + "\n"; }, "Cannot save statistics: ");
}
