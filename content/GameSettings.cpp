#include "content/GameSettings.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/serial/JsonParser.h"

namespace content {

namespace {

constexpr const char* SettingsPath = "Config/GameSettings";

GameSettings Read() {
    GameSettings settings;
    const engine::TextAsset* asset = engine::Resources::LoadText(SettingsPath);
    if (asset == nullptr) {
        engine::Log::Error(std::string("Game settings missing: ") + SettingsPath);
        return settings;
    }
    try {
        const engine::JsonValue root = engine::JsonParser::Parse(asset->text);
        if (const engine::JsonValue* url = root.Find("PrivacyPolicyUrl"); url && url->IsString()) {
            settings.PrivacyPolicyUrl = url->AsString();
        }
    } catch (const engine::JsonParseError& error) {
        engine::Log::Error(std::string("Game settings unreadable: ") + error.what());
    }
    return settings;
}

} // namespace

const GameSettings& GameSettings::Get() {
    static const GameSettings settings = Read();
    return settings;
}

} // namespace content
