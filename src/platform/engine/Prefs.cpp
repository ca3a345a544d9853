#include "platform/engine/Prefs.h"

#include <nlohmann/json.hpp>

#include "platform/engine/AtomicFile.h"
#include "platform/engine/Log.h"

namespace engine {

Prefs::Prefs(Log& log, std::filesystem::path file) : log_(log), file_(std::move(file)) { Load(); }

void Prefs::Load() {
    if (file_.empty()) return;
    FileRead text = AtomicFile::Read(file_);
    if (!text) return;  // first run (or unreadable: the defaults, as on a first run)
    try {
        auto json = nlohmann::json::parse(text.content());
        for (auto& [key, value] : json.at("int").items()) ints_[key] = value.get<int>();
        for (auto& [key, value] : json.at("float").items()) floats_[key] = value.get<float>();
    } catch (const std::exception& ex) {
        ints_.clear();
        floats_.clear();
        std::filesystem::path aside = file_;
        aside += ".corrupt";
        std::error_code ec;
        std::filesystem::rename(file_, aside, ec);
        log_.Error("Preferences file " + file_.string() + " is unreadable (" + ex.what() +
                   "); using defaults, the unreadable file is kept as " + aside.string());
    }
}

int Prefs::GetInt(std::string_view key, int defaultValue) const {
    auto it = ints_.find(key);
    return it == ints_.end() ? defaultValue : it->second;
}

float Prefs::GetFloat(std::string_view key, float defaultValue) const {
    auto it = floats_.find(key);
    return it == floats_.end() ? defaultValue : it->second;
}

void Prefs::SetInt(std::string_view key, int value) {
    floats_.erase(std::string(key));
    ints_[std::string(key)] = value;
    dirty_ = true;
}

void Prefs::SetFloat(std::string_view key, float value) {
    ints_.erase(std::string(key));
    floats_[std::string(key)] = value;
    dirty_ = true;
}

bool Prefs::HasKey(std::string_view key) const { return ints_.count(key) > 0 || floats_.count(key) > 0; }

void Prefs::DeleteKey(std::string_view key) {
    ints_.erase(std::string(key));
    floats_.erase(std::string(key));
    dirty_ = true;
}

void Prefs::Save() {
    if (file_.empty() || !dirty_) return;
    nlohmann::json json = {{"int", ints_}, {"float", floats_}};
    if (FileWrite written = AtomicFile::Write(file_, json.dump(2) + "\n"); !written)
        log_.Error("Cannot save preferences: " + written.error().message);
    else
        dirty_ = false;
}

}  // namespace engine
