/*
 * Lets a trigger volume change the camera when a collider carrying a CameraTrigger enters, and can
 * undo the change on exit or after a timeout. OnTriggerEnter remembers that collider and the old
 * setting, then acts by event type; Restore uses the remembered values to go back. Parameter
 * changes are written at once or queued as tweens, which Update advances every frame. While
 * cameraTrigger is set the event is occupied and does not fire again.
 */
#include "game/camera/CameraEvent.h"

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/time/Time.h"
#include "game/camera/CameraEffect.h"
#include "game/camera/CameraManager.h"
#include "game/camera/CameraMode.h"
#include "game/camera/CameraTrigger.h"
#include "game/camera/EffectManager.h"
#include "game/camera/Interpolation.h"

namespace Game::Character::Events {

namespace {

using ConfigValue = Config::Config::ConfigValue;

// These overloads give the three tweened types one name, so ValueTween can call the matching
// setter without knowing its type.
void SetParam(Config::Config& config, const std::string& mode, const std::string& key, float v) {
    config.SetFloat(mode, key, v);
}
void SetParam(Config::Config& config, const std::string& mode, const std::string& key,
              const engine::Vector2& v) {
    config.SetVector2(mode, key, v);
}
void SetParam(Config::Config& config, const std::string& mode, const std::string& key,
              const engine::Vector3& v) {
    config.SetVector3(mode, key, v);
}

} // namespace

// The configuration is looked up on each step instead of being stored, so the tween holds no
// pointer to it. A step without a current mode or configuration writes nothing. The value goes to
// the stored mode name, which need not be the configuration's current mode.
template <class T> void ValueTween<T>::Interpolate(float t) {
    CameraManager* manager = CameraManager::Instance();
    Modes::CameraMode* current = manager != nullptr ? manager->GetCurrentCameraMode() : nullptr;
    if (current != nullptr && current->config) {
        SetParam(*current->config, mode, key, Utils::Interpolation::LerpS(t0, t1, t));
    }
}

// The member template is defined in this source file, so the types other files may use are
// instantiated here. Another value type needs a line here and a SetParam overload.
template class ValueTween<float>;
template class ValueTween<engine::Vector2>;
template class ValueTween<engine::Vector3>;

// Null when the manager, its current camera mode or that mode's configuration is missing, so
// callers test the result before using it.
Config::Config* CameraEvent::CurrentConfig() {
    CameraManager* manager = CameraManager::Instance();
    Modes::CameraMode* current = manager != nullptr ? manager->GetCurrentCameraMode() : nullptr;
    return current != nullptr ? current->config.get() : nullptr;
}

namespace {

template <class Tween, class T>
std::shared_ptr<ITween> MakeTween(const std::string& mode, const std::string& key, const T& t0,
                                  const T& t1, float time) {
    auto tween = std::make_shared<Tween>();
    tween->mode = mode;
    tween->key = key;
    tween->t0 = t0;
    tween->t1 = t1;
    tween->time = time;
    // timeout is the time remaining and starts at the full duration; time stays fixed as the
    // divisor for progress.
    tween->timeout = time;
    return tween;
}

} // namespace

// Only queues the change; the first value is written by the next Update. Tweens run in the order
// they were added.
void CameraEvent::SmoothParam(const std::string& mode, const std::string& key, float t0, float t1,
                              float time) {
    tweens.push_back(MakeTween<FloatTween>(mode, key, t0, t1, time));
}

void CameraEvent::SmoothParam(const std::string& mode, const std::string& key,
                              const engine::Vector2& t0, const engine::Vector2& t1, float time) {
    tweens.push_back(MakeTween<Vector2Tween>(mode, key, t0, t1, time));
}

void CameraEvent::SmoothParam(const std::string& mode, const std::string& key,
                              const engine::Vector3& t0, const engine::Vector3& t1, float time) {
    tweens.push_back(MakeTween<Vector3Tween>(mode, key, t0, t1, time));
}

// Picks the setter by the type the variant holds; an empty variant changes nothing. With
// SmoothFloatParams on, floats and vectors move from their present value to the new one over
// SmoothTimeout, while bools and texts switch at once. Restore also comes through here, so going
// back is smoothed in the same way.
void CameraEvent::Apply(Config::Config& config, const std::string& mode, const std::string& key,
                        const ParamValue& value) {
    if (const auto* b = std::get_if<bool>(&value)) {
        config.SetBool(mode, key, *b);
    } else if (const auto* f = std::get_if<float>(&value)) {
        if (SmoothFloatParams) {
            SmoothParam(mode, key, config.GetFloat(mode, key), *f, SmoothTimeout);
        } else {
            config.SetFloat(mode, key, *f);
        }
    } else if (const auto* v2 = std::get_if<engine::Vector2>(&value)) {
        if (SmoothFloatParams) {
            SmoothParam(mode, key, config.GetVector2(mode, key), *v2, SmoothTimeout);
        } else {
            config.SetVector2(mode, key, *v2);
        }
    } else if (const auto* v3 = std::get_if<engine::Vector3>(&value)) {
        if (SmoothFloatParams) {
            SmoothParam(mode, key, config.GetVector3(mode, key), *v3, SmoothTimeout);
        } else {
            config.SetVector3(mode, key, *v3);
        }
    } else if (const auto* text = std::get_if<std::string>(&value)) {
        // Strings and selections are both held as std::string, so the variant alone cannot tell
        // them apart and the event's configured value type decides.
        if (ConfigParamValueType == ConfigValue::Selection) {
            config.SetSelection(mode, key, std::string_view(*text));
        } else {
            config.SetString(mode, key, *text);
        }
    }
}

void CameraEvent::OnTriggerEnter(engine::Collider* other) {
    if (other == nullptr || other->gameObject() == nullptr) {
        return;
    }
    // The first matching collider claims the event. Others that enter while it is held do not run
    // the action or replace the saved values.
    if (other->gameObject()->GetComponent<CameraTrigger>() != nullptr && cameraTrigger == nullptr) {
        cameraTrigger = other;
        switch (Type) {
        case EventType::Effect:
            if (Effects::EffectManager* effects = Effects::EffectManager::Instance()) {
                if (Effects::CameraEffect* effect = effects->Create(CameraEffect)) {
                    effect->Play();
                }
            }
            break;
        case EventType::ConfigParam:
            if (Config::Config* config = CurrentConfig()) {
                // The mode name is saved along with the value because Restore writes to this same
                // mode, even if another one has become current by then.
                oldParam2 = config->GetCurrentMode();
                if (!StringParam0.empty()) {
                    oldParam0 = StringParam0;
                    ParamValue value;
                    // Each case reads the old value before Apply overwrites it, and reads it with
                    // the getter of the configured type so that oldParam1 holds the alternative
                    // Apply needs later.
                    switch (ConfigParamValueType) {
                    case ConfigValue::Bool:
                        oldParam1 = config->GetBool(oldParam2, StringParam0);
                        value = ConfigParamBool;
                        break;
                    case ConfigValue::Range:
                        oldParam1 = config->GetFloat(oldParam2, StringParam0);
                        value = ConfigParamFloat;
                        break;
                    case ConfigValue::Vector2:
                        oldParam1 = config->GetVector2(oldParam2, StringParam0);
                        value = ConfigParamVector2;
                        break;
                    case ConfigValue::Vector3:
                        oldParam1 = config->GetVector3(oldParam2, StringParam0);
                        value = ConfigParamVector3;
                        break;
                    case ConfigValue::String:
                    case ConfigValue::Selection: {
                        const std::string* old =
                            ConfigParamValueType == ConfigValue::String
                                ? config->GetString(oldParam2, StringParam0)
                                : config->GetSelection(oldParam2, StringParam0);
                        // An absent text is saved as an empty string, which still counts as a
                        // saved value when Restore checks for one.
                        oldParam1 = old != nullptr ? *old : std::string();
                        value = StringParam1;
                        break;
                    }
                    }
                    Apply(*config, oldParam2, StringParam0, value);
                }
            }
            break;
        case EventType::ConfigMode:
            if (Config::Config* config = CurrentConfig();
                config != nullptr && !StringParam0.empty()) {
                // For this event type oldParam0 holds the previous mode name, whereas for
                // ConfigParam it holds the parameter's key.
                oldParam0 = config->GetCurrentMode();
                if (oldParam0 != StringParam0) {
                    // Restore switches back only if this flag is set, so a mode change that was
                    // refused is not undone.
                    paramChanged = config->SetCameraMode(StringParam0);
                }
            }
            break;
        case EventType::LookAt: {
            // A side that is switched off passes without an object; one that is switched on needs
            // its object. At least one side must be on for the mode type to be remembered.
            const bool from = !LookAtFrom || LookAtFromObject;
            const bool to = !LookAtTo || LookAtToObject;
            CameraManager* manager = CameraManager::Instance();
            if ((LookAtFrom || LookAtTo) && from && to && manager != nullptr &&
                manager->GetCurrentCameraMode() != nullptr) {
                oldModeType = manager->GetCurrentCameraMode()->Type();
            }
            break;
        }
        case EventType::CustomMessage:
            if (CustomObject && !StringParam0.empty()) {
                CustomObject->SendMessage(StringParam0,
                                          engine::SendMessageOptions::DontRequireReceiver);
            }
            break;
        }
    }
    if (RestoreOnTimeout) {
        // The full time is loaded here; Update counts it down only while cameraTrigger is set.
        restorationTimeout = RestoreTimeout;
    }
}

void CameraEvent::OnTriggerExit(engine::Collider* other) {
    Restore(other, false);
}

// Serves both ways of ending the event. On exit, the leaving collider must be the one that claimed
// it; on timeout, only RestoreOnTimeout matters.
void CameraEvent::Restore(engine::Collider* other, bool onTimeout) {
    const bool wanted = onTimeout ? RestoreOnTimeout
                                  : (RestoreOnExit && other != nullptr && other == cameraTrigger);
    // With neither option on there is nothing to put back, so an exit only frees the event to fire
    // again.
    if (!RestoreOnExit && !RestoreOnTimeout) {
        cameraTrigger = nullptr;
        return;
    }
    if (!wanted) {
        return;
    }
    // Clearing this first ends the countdown in Update and lets the next entry claim the event.
    cameraTrigger = nullptr;
    switch (Type) {
    case EventType::ConfigParam:
        // An empty key, an empty mode or an unset variant means no old value was saved on entry,
        // so nothing is written.
        if (Config::Config* config = CurrentConfig();
            config != nullptr && !oldParam0.empty() && !oldParam2.empty() &&
            !std::holds_alternative<std::monostate>(oldParam1)) {
            Apply(*config, oldParam2, oldParam0, oldParam1);
        }
        break;
    case EventType::ConfigMode:
        // Skips the switch when the old mode is already current, for example after something else
        // has changed it back.
        if (Config::Config* config = CurrentConfig();
            config != nullptr && paramChanged && oldParam0 != config->GetCurrentMode()) {
            config->SetCameraMode(oldParam0);
        }
        break;
    case EventType::LookAt:
        // Needs the mode type remembered on entry and a configuration name; that name then becomes
        // the default configuration for the type.
        if (CameraManager* manager = CameraManager::Instance(); manager != nullptr && oldModeType &&
                                                                RestoreConfiguration &&
                                                                !RestoreConfigurationName.empty()) {
            manager->SetDefaultConfiguration(*oldModeType, RestoreConfigurationName);
        }
        break;
    case EventType::CustomMessage:
        // StringParam1 is the message for leaving, as StringParam0 is the one for entering; an
        // empty one sends nothing.
        if (CustomObject && !StringParam1.empty()) {
            CustomObject->SendMessage(StringParam1,
                                      engine::SendMessageOptions::DontRequireReceiver);
        }
        break;
    // Nothing is saved when an effect starts, so there is nothing to put back.
    case EventType::Effect:
        break;
    }
}

void CameraEvent::Update() {
    const float deltaTime = engine::Time::deltaTime();
    for (auto it = tweens.begin(); it != tweens.end(); ++it) {
        ITween& tween = **it;
        tween.timeout -= deltaTime;
        // Turns remaining time into progress: with time 2 and 0.5 left, 1 - 0.25 gives 0.75.
        // Clamping turns an overshoot below zero into exactly 1, so the final value is written
        // before the tween is removed.
        tween.Interpolate(1.0f - engine::Mathf::Clamp01(tween.timeout / tween.time));
        if (tween.timeout < 0.0f) {
            tweens.erase(it); // at most one change ends per frame
            // The erased iterator can no longer be advanced, so the loop has to end here.
            break;
        }
    }
    // The collider need not leave for this to happen; Restore clears cameraTrigger, so the timeout
    // fires once per claimed entry.
    if (cameraTrigger != nullptr && RestoreOnTimeout) {
        restorationTimeout -= deltaTime;
        if (restorationTimeout < 0.0f) {
            Restore(cameraTrigger, true);
        }
    }
}

} // namespace Game::Character::Events
