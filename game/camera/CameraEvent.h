#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "game/camera/CameraEffects.h"
#include "game/camera/Config.h"
#include "game/camera/Modes.h"

#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace engine {
class Collider;
class GameObject;
class Transform;
} // namespace engine

namespace Game::Character::Events {

enum class EventType { Effect = 0, ConfigParam = 1, ConfigMode = 2, LookAt = 3, CustomMessage = 4 };

// A gradual change of one parameter of the current camera mode's configuration.
class ITween {
public:
    virtual ~ITween() = default;
    // t from 0 to 1 along the change.
    virtual void Interpolate(float t) = 0;

    std::string mode;
    std::string key;
    float time = 0.0f;
    float timeout = 0.0f;
};

template <class T> class ValueTween : public ITween {
public:
    void Interpolate(float t) override;

    T t0{};
    T t1{};
};

using FloatTween = ValueTween<float>;
using Vector2Tween = ValueTween<engine::Vector2>;
using Vector3Tween = ValueTween<engine::Vector3>;

// A trigger volume that, when a collider of a CameraTrigger object enters, plays a camera
// effect, changes a parameter or the configuration mode of the current camera mode, records
// the mode for a later start configuration, or sends a message; it can undo that on leaving
// or after a time. One event runs at a time: a second marked collider is ignored.
class CameraEvent : public engine::Component {
public:
    using ParamValue =
        std::variant<std::monostate, bool, float, engine::Vector2, engine::Vector3, std::string>;

    void Update() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;

    void SmoothParam(const std::string& mode, const std::string& key, float t0, float t1,
                     float time);
    void SmoothParam(const std::string& mode, const std::string& key, const engine::Vector2& t0,
                     const engine::Vector2& t1, float time);
    void SmoothParam(const std::string& mode, const std::string& key, const engine::Vector3& t0,
                     const engine::Vector3& t1, float time);

    [[nodiscard]] bool Running() const { return cameraTrigger != nullptr; }
    [[nodiscard]] std::size_t TweenCount() const { return tweens.size(); }

    EventType Type = EventType::Effect;
    std::string StringParam0;
    std::string StringParam1;
    Config::Config::ConfigValue ConfigParamValueType = Config::Config::ConfigValue::Range;
    bool ConfigParamBool = false;
    float ConfigParamFloat = 0.0f;
    engine::Vector2 ConfigParamVector2;
    engine::Vector3 ConfigParamVector3;
    Effects::CameraEffects::Type CameraEffect = Effects::CameraEffects::Type::Explosion;
    engine::Ptr<engine::GameObject> CustomObject;
    bool RestoreOnExit = false;
    bool SmoothFloatParams = false;
    float SmoothTimeout = 1.0f;
    bool LookAtFrom = false;
    bool LookAtTo = false;
    engine::Ptr<engine::Transform> LookAtFromObject;
    engine::Ptr<engine::Transform> LookAtToObject;
    bool RestoreOnTimeout = false;
    float RestoreTimeout = 1.0f;
    bool RestoreConfiguration = false;
    std::string RestoreConfigurationName;

private:
    [[nodiscard]] static Config::Config* CurrentConfig();
    void Restore(engine::Collider* other, bool onTimeout);
    // Sets the parameter of the mode, gradually for numbers when asked.
    void Apply(Config::Config& config, const std::string& mode, const std::string& key,
               const ParamValue& value);

    std::vector<std::shared_ptr<ITween>> tweens;
    engine::Collider* cameraTrigger = nullptr;
    // The key or the old mode name; the old value; the configuration mode name.
    std::string oldParam0;
    ParamValue oldParam1;
    std::string oldParam2;
    // The mode type recorded by a LookAt event.
    std::optional<Modes::Modes::Type> oldModeType;
    float restorationTimeout = 0.0f;
    bool paramChanged = false;
};

} // namespace Game::Character::Events
