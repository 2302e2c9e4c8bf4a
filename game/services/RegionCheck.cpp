#include "game/services/RegionCheck.h"

#include "engine/core/Log.h"
#include "engine/net/Endpoints.h"
#include "engine/net/WebRequest.h"
#include "engine/serial/JsonParser.h"

#include <algorithm>
#include <optional>

namespace {

struct Place {
    std::string province;
    std::string city;
};

std::string Field(const engine::JsonValue& data, std::string_view key) {
    const engine::JsonValue* value = data.Find(key);
    return value != nullptr && value->IsString() ? value->AsString() : std::string();
}

// The reply's "data" record; none when the text is not an object with one.
std::optional<Place> ReadPlace(const std::string& text) {
    try {
        const engine::JsonValue root = engine::JsonParser::Parse(text);
        if (!root.IsObject()) {
            return std::nullopt;
        }
        const engine::JsonValue* data = root.Find("data");
        if (data == nullptr || !data->IsObject()) {
            return std::nullopt;
        }
        return Place{Field(*data, "province"), Field(*data, "city")};
    } catch (const engine::JsonParseError&) {
        return std::nullopt;
    }
}

} // namespace

engine::Routine RegionCheck::Run(bool& shieldAddress, std::string& jsonText,
                                 std::vector<std::string> cities) {
    const std::optional<std::string> url = settings.endpointName.empty()
                                               ? std::nullopt
                                               : engine::Endpoints::Find(settings.endpointName);
    if (!url) {
        // No lookup configured in this edition: nothing leaves the machine and the flag
        // keeps its value (true from construction).
        engine::Log::Info("下载失败: no region endpoint configured");
        co_return;
    }
    std::shared_ptr<engine::WebRequest> request = engine::WebRequest::Get(*url);
    request->SetTimeout(Timeout);
    co_await request->SendWebRequest();
    if (request->isNetworkError() || request->isHttpError() ||
        request->result() != engine::WebRequestResult::Success) {
        engine::Log::Info("下载失败" + request->error());
        shieldAddress = true;
    } else {
        jsonText = request->text();
        // The reply holds the player's address and city: neither goes to the log.
        engine::Log::Info("下载成功！！");
        const std::optional<Place> place = ReadPlace(jsonText);
        if (!place) {
            co_return;
        }
        engine::Log::Info("当前城市");
        const auto listed = [&](const std::string& city) {
            return !city.empty() && city == place->city;
        };
        if (!settings.shieldProvince.empty() && place->province == settings.shieldProvince) {
            // The named province keeps the flag as it was.
        } else if (std::ranges::any_of(cities, listed)) {
            shieldAddress = true;
        } else {
            shieldAddress = false;
        }
    }
    engine::Log::Info(std::string("当前是否白包") + (shieldAddress ? "True" : "False"));
}
