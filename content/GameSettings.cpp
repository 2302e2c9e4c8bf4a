/*
 * Loads the tunable values from one JSON text asset into a GameSettings object and hands out the
 * same object on every call. Get triggers Read on first use, and Read pulls fields through two
 * lenient helpers that turn an absent or mistyped value into an empty one. The text asset must be
 * registered before the first Get, because a failed load is kept too.
 */
#include "content/GameSettings.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/serial/JsonParser.h"

namespace content {

namespace {

std::string Text(const engine::JsonValue& root, std::string_view key) {
    const engine::JsonValue* value = root.Find(key);
    return value != nullptr && value->IsString() ? value->AsString() : std::string();
}

// Entries that are not strings are dropped, so later ones move up: ["a", 3, "b"] gives two texts,
// with "b" at index 1.
std::vector<std::string> Texts(const engine::JsonValue& root, std::string_view key) {
    std::vector<std::string> texts;
    const engine::JsonValue* value = root.Find(key);
    if (value == nullptr || !value->IsArray()) {
        return texts;
    }
    for (const engine::JsonValue& entry : value->AsArray()) {
        if (entry.IsString()) {
            texts.push_back(entry.AsString());
        }
    }
    return texts;
}

constexpr const char* SettingsPath = "Config/GameSettings";

GameSettings Read() {
    GameSettings settings;
    const engine::TextAsset* asset = engine::Resources::LoadText(SettingsPath);
    if (asset == nullptr) {
        engine::Log::Error(std::string("Game settings missing: ") + SettingsPath);
        return settings;
    }
    try {
        // Parsing comes before the first assignment, so malformed JSON leaves the whole object at
        // its empty defaults rather than half filled.
        const engine::JsonValue root = engine::JsonParser::Parse(asset->text);
        settings.PrivacyPolicyUrl = Text(root, "PrivacyPolicyUrl");
        settings.RegionCheckEndpoint = Text(root, "RegionCheckEndpoint");
        settings.RegionShieldProvince = Text(root, "RegionShieldProvince");
        settings.RegionShieldCities = Texts(root, "RegionShieldCities");
        settings.ConsentRegionShieldCities = Texts(root, "ConsentRegionShieldCities");
        settings.FollowUsPages = Texts(root, "FollowUsPages");
        settings.MusicArchiveUrl = Text(root, "MusicArchiveUrl");
        if (const engine::JsonValue* units = root.Find("AdUnits"); units && units->IsObject()) {
            GameSettings::AdUnitIds& ids = settings.AdUnits;
            ids.AndroidBanner = Text(*units, "AndroidBanner");
            ids.AndroidInterstitial = Text(*units, "AndroidInterstitial");
            ids.AndroidRewarded = Text(*units, "AndroidRewarded");
            ids.IosBanner = Text(*units, "IosBanner");
            ids.IosInterstitial = Text(*units, "IosInterstitial");
            ids.IosRewarded = Text(*units, "IosRewarded");
            ids.AndroidBackupGame = Text(*units, "AndroidBackupGame");
            ids.IosBackupGame = Text(*units, "IosBackupGame");
        }
    } catch (const engine::JsonParseError& error) {
        engine::Log::Error(std::string("Game settings unreadable: ") + error.what());
    }
    return settings;
}

} // namespace

const GameSettings& GameSettings::Get() {
    // The static local is initialised once, even when threads race to the first call, and the
    // returned reference stays valid until program exit.
    static const GameSettings settings = Read();
    return settings;
}

} // namespace content
