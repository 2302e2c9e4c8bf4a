#pragma once

#include "engine/anim/AnimationClip.h"
#include "engine/core/Component.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The playback of one clip by the legacy Animation component.
class AnimationState {
public:
    AnimationState(std::string name, std::shared_ptr<AnimationClip> clip)
        : name_(std::move(name)), clip_(std::move(clip)) {}

    [[nodiscard]] const std::string& name() const { return name_; }
    [[nodiscard]] const std::shared_ptr<AnimationClip>& clip() const { return clip_; }
    [[nodiscard]] float length() const { return clip_ ? clip_->length() : 0.0f; }
    float time = 0.0f;
    float speed = 1.0f;
    float weight = 0.0f;
    bool enabled = false;
    AnimationWrapMode wrapMode = AnimationWrapMode::Default;
    [[nodiscard]] float normalizedTime() const { return length() > 0.0f ? time / length() : 0.0f; }
    void SetNormalizedTime(float t) { time = t * length(); }

private:
    std::string name_;
    std::shared_ptr<AnimationClip> clip_;
};

// Plays clips by name without a state machine: one at a time (or fading between two), their
// transform curves on the object's children and their events on its components.
class Animation : public Component {
public:
    Animation() = default;
    Animation(const Animation& other);

    [[nodiscard]] const std::shared_ptr<AnimationClip>& clip() const { return clip_; }
    // The default clip; it is added under its own name.
    void SetClip(std::shared_ptr<AnimationClip> clip);
    [[nodiscard]] bool playAutomatically() const { return playAutomatically_; }
    void SetPlayAutomatically(bool play) { playAutomatically_ = play; }
    [[nodiscard]] AnimationWrapMode wrapMode() const { return wrapMode_; }
    void SetWrapMode(AnimationWrapMode mode) { wrapMode_ = mode; }
    [[nodiscard]] bool animatePhysics() const { return animatePhysics_; }
    void SetAnimatePhysics(bool physics) { animatePhysics_ = physics; }

    void AddClip(std::shared_ptr<AnimationClip> clip, std::string name);
    void RemoveClip(std::string_view name);
    [[nodiscard]] int GetClipCount() const { return static_cast<int>(states_.size()); }
    // Null for a name that was never added.
    [[nodiscard]] AnimationState* GetState(std::string_view name);
    [[nodiscard]] AnimationState* operator[](std::string_view name) { return GetState(name); }

    // Plays the default clip / the named one from its start, stopping the others. False when
    // there is no such clip.
    bool Play();
    bool Play(std::string_view name);
    // Fades the named clip in over fadeLength seconds while the others fade out.
    void CrossFade(std::string_view name, float fadeLength = 0.3f);
    void Stop();
    void Stop(std::string_view name);
    void Rewind();
    [[nodiscard]] bool isPlaying() const;
    [[nodiscard]] bool IsPlaying(std::string_view name) const;

    void OnEnable() override;
    void OnDisable() override;
    // Called by the frame loop.
    void Step(float deltaTime);

private:
    std::shared_ptr<AnimationClip> clip_;
    bool playAutomatically_ = true;
    AnimationWrapMode wrapMode_ = AnimationWrapMode::Default;
    bool animatePhysics_ = false;
    std::vector<std::unique_ptr<AnimationState>> states_;
    std::string fadingIn_;
    float fadeSpeed_ = 0.0f;
};

} // namespace engine
