#include "stats/StatsFile.h"

#include <string>

#include "platform/engine/AtomicFile.h"
#include "platform/engine/Log.h"

StatsFile::StatsFile(engine::Log& log, const std::filesystem::path& dataDir)
    : log_(log), file_(dataDir.empty() ? std::filesystem::path() : dataDir / kFileName) {}

GameStats StatsFile::Load() const {
    if (file_.empty()) return {};
    const engine::FileRead text = engine::AtomicFile::Read(file_);
    if (!text) {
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
    if (engine::FileWrite written = engine::AtomicFile::Write(file_, stats.ToJson().dump(2) + "\n"); !written)
        log_.Error("Cannot save statistics: " + written.error().message);
}
