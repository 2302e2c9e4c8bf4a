// Feeds arbitrary text to the camera configuration reader, as the override asset of a
// configuration with a parameter of every kind and of the game's third-person configuration.
// Broken invariants abort:
// - every mode holds every key of the first mode, each key of one kind in every mode;
// - every number read is finite, the transition times too;
// - switching to each mode and blending reads every value without a missing key.

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/scene/World.h"
#include "game/camera/Config.h"
#include "game/camera/ThirdPersonConfig.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

namespace {

using Game::Character::Config::Config;

class FuzzConfig : public Config {
public:
    void LoadDefault() override {
        ParamMap defaults;
        AddRange(defaults, "FOV", 60.0f, 20.0f, 100.0f);
        AddBool(defaults, "Flag", false);
        AddVector3(defaults, "Offset", engine::Vector3(0, 1, 0));
        AddVector2(defaults, "Pan", engine::Vector2(1, 2));
        AddString(defaults, "Target", "Head");
        AddSelection(defaults, "Algo", 0, {"Simple", "Spherical"});
        ParamMap aim;
        AddRange(aim, "FOV", 40.0f, 20.0f, 100.0f);
        AddBool(aim, "Flag", true);
        AddVector3(aim, "Offset", engine::Vector3(0, 2, 0));
        AddVector2(aim, "Pan", engine::Vector2(0, 0));
        AddString(aim, "Target", "Chest");
        AddSelection(aim, "Algo", 1, {"Simple", "Spherical"});
        SetModes({{"Default", std::move(defaults)}, {"Aim", std::move(aim)}});
        Deserialize(DefaultConfigPath());
        Config::LoadDefault();
    }
    [[nodiscard]] std::string ClassName() const override { return "FuzzConfig"; }
};

void Check(bool holds) {
    if (!holds) {
        std::abort();
    }
}

bool Finite(const Config::Param& param) {
    if (const auto* range = dynamic_cast<const Config::RangeParam*>(&param)) {
        return std::isfinite(range->value) && std::isfinite(range->min) &&
               std::isfinite(range->max);
    }
    if (const auto* v3 = dynamic_cast<const Config::Vector3Param*>(&param)) {
        return std::isfinite(v3->value.x) && std::isfinite(v3->value.y) &&
               std::isfinite(v3->value.z);
    }
    if (const auto* v2 = dynamic_cast<const Config::Vector2Param*>(&param)) {
        return std::isfinite(v2->value.x) && std::isfinite(v2->value.y);
    }
    return true;
}

void CheckTables(Config& config) {
    Check(!config.Params.Empty());
    const Config::ParamMap& first = config.Params.At(0).second;
    for (const auto& [mode, params] : config.Params) {
        for (const auto& [key, param] : params) {
            Check(Finite(*param));
        }
        for (const auto& [key, param] : first) {
            const std::shared_ptr<Config::Param>* same = params.Find(key);
            Check(same != nullptr && (*same)->Type() == param->Type());
        }
    }
    for (const auto& [mode, seconds] : config.Transitions) {
        Check(std::isfinite(seconds));
    }
    // Every mode is blended to, so every blended value of the first mode's keys is read.
    for (std::size_t i = 0; i < config.Params.Size(); ++i) {
        (void)config.SetCameraMode(config.Params.At(i).first);
        config.Update();
        config.Update();
        for (const auto& [key, param] : first) {
            if (param->Type() == Config::ConfigValue::Range) {
                (void)config.GetFloat(key);
            } else if (param->Type() == Config::ConfigValue::Vector3) {
                (void)config.GetVector3(key);
            } else if (param->Type() == Config::ConfigValue::Vector2) {
                (void)config.GetVector2(key);
            }
        }
    }
}

FuzzConfig* fuzzConfig = nullptr;
Game::Character::Config::ThirdPersonConfig* thirdPerson = nullptr;

// The tables are built again as at creation, over the text as the class's asset.
void ReadAs(Config& config, std::string_view text) {
    engine::Resources::AddText(std::string(Config::ResourceDirRel) + config.ClassName(),
                               std::string(text));
    config.ResourceAsset = nullptr;
    config.LoadDefault();
    CheckTables(config);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::AddSink([](const engine::LogEntry&) {});
    static engine::World world{engine::WorldSettings{}};
    fuzzConfig = engine::GameObject::Create("Config")->AddComponent<FuzzConfig>();
    thirdPerson = engine::GameObject::Create("ThirdPerson")
                      ->AddComponent<Game::Character::Config::ThirdPersonConfig>();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    ReadAs(*fuzzConfig, text);
    ReadAs(*thirdPerson, text);
    return 0;
}
