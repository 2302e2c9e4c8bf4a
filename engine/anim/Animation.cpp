/*
 * Plays named clips on a game object by keeping one state per name, with its time, speed, weight
 * and enabled flag. The play, fade and stop calls only change those states; poses and events are
 * produced later, when Step advances the enabled ones. A fade is held as a target name plus a
 * speed, and Step shifts the weights until the target is full or gone. Enabling the component
 * joins it to the animator system, and disabling it stops playback and leaves again. Clip events
 * can run arbitrary code in the middle of Step, so states are looked up again by name instead of
 * being held across them.
 */
#include "engine/anim/Animation.h"

#include "engine/anim/AnimatorSystem.h"
#include "engine/core/GameObject.h"
#include "engine/scene/World.h"

#include <algorithm>

namespace engine {

Animation::Animation(const Animation& other)
    : Component(other), clip_(other.clip_), playAutomatically_(other.playAutomatically_),
      wrapMode_(other.wrapMode_), animatePhysics_(other.animatePhysics_) {
    // The clips are settings; their playback is not.
    for (const auto& state : other.states_) {
        // The clip itself is shared, but each component needs its own state, or two copies would
        // advance the same time. The new state starts disabled at time and weight zero.
        auto copy = std::make_unique<AnimationState>(state->name(), state->clip());
        copy->speed = state->speed;
        copy->wrapMode = state->wrapMode;
        states_.push_back(std::move(copy));
    }
}

void Animation::SetClip(std::shared_ptr<AnimationClip> clip) {
    clip_ = std::move(clip);
    // Play() finds the default clip by name, so it needs a state under that name. A null clip
    // clears the default and leaves the existing states alone.
    if (clip_ && GetState(clip_->name()) == nullptr) {
        AddClip(clip_, clip_->name());
    }
}

void Animation::AddClip(std::shared_ptr<AnimationClip> clip, std::string name) {
    if (!clip) {
        return;
    }
    for (auto& state : states_) {
        if (state->name() == name) {
            // A duplicate name replaces the old state, which keeps names unique. The new one is
            // stopped, with default speed and wrap mode, and pointers obtained earlier from
            // GetState for this name are no longer valid.
            state = std::make_unique<AnimationState>(std::move(name), std::move(clip));
            return;
        }
    }
    states_.push_back(std::make_unique<AnimationState>(std::move(name), std::move(clip)));
}

void Animation::RemoveClip(std::string_view name) {
    std::erase_if(states_, [&](const auto& state) { return state->name() == name; });
}

// The pointer stays valid while other clips are added, since the states are held by unique_ptr,
// but not once this one is removed or replaced.
AnimationState* Animation::GetState(std::string_view name) {
    for (auto& state : states_) {
        if (state->name() == name) {
            return state.get();
        }
    }
    return nullptr;
}

bool Animation::Play() {
    return clip_ ? Play(clip_->name()) : false;
}

bool Animation::Play(std::string_view name) {
    // The lookup comes first, so an unknown name leaves the current playback untouched.
    AnimationState* target = GetState(name);
    if (target == nullptr) {
        return false;
    }
    for (auto& state : states_) {
        if (state.get() != target) {
            state->enabled = false;
            state->weight = 0.0f;
        }
    }
    target->enabled = true;
    target->weight = 1.0f;
    target->time = 0.0f;
    // A leftover fade towards another clip would make Step lower this one's weight until it was
    // disabled.
    fadingIn_.clear();
    return true;
}

void Animation::CrossFade(std::string_view name, float fadeLength) {
    AnimationState* target = GetState(name);
    if (target == nullptr) {
        return;
    }
    // A zero or negative length switches at once, which also keeps the division below from
    // dividing by zero.
    if (fadeLength <= 0.0f) {
        Play(name);
        return;
    }
    // A target that is already playing keeps its time and weight, so the fade continues from where
    // it is.
    if (!target->enabled) {
        target->enabled = true;
        target->time = 0.0f;
        target->weight = 0.0f;
    }
    fadingIn_ = std::string(name);
    // The speed is in weight per second: a fade of 0.5 s gives 2, so a step of 0.25 s moves each
    // weight by 0.5 and two steps finish it.
    fadeSpeed_ = 1.0f / fadeLength;
}

void Animation::Stop() {
    for (auto& state : states_) {
        state->enabled = false;
        state->time = 0.0f;
        state->weight = 0.0f;
    }
    fadingIn_.clear();
}

void Animation::Stop(std::string_view name) {
    if (AnimationState* state = GetState(name)) {
        state->enabled = false;
        state->time = 0.0f;
        state->weight = 0.0f;
    }
}

// Only the times change; playing clips go on from their start and stopped ones stay stopped.
void Animation::Rewind() {
    for (auto& state : states_) {
        state->time = 0.0f;
    }
}

bool Animation::isPlaying() const {
    return std::any_of(states_.begin(), states_.end(),
                       [](const auto& state) { return state->enabled; });
}

bool Animation::IsPlaying(std::string_view name) const {
    for (const auto& state : states_) {
        if (state->name() == name) {
            return state->enabled;
        }
    }
    return false;
}

void Animation::OnEnable() {
    AnimatorSystem::Get().Add(this);
    if (playAutomatically_ && clip_) {
        Play();
    }
}

void Animation::OnDisable() {
    Stop();
    // The world or its animator system may be gone by now, so both are checked before leaving.
    if (World* world = World::TryCurrent()) {
        if (AnimatorSystem* system = world->FindService<AnimatorSystem>()) {
            system->Remove(this);
        }
    }
}

void Animation::Step(float deltaTime) {
    if (!isActiveAndEnabled()) {
        return;
    }
    // An event may destroy this component; self is tested after the events are sent, before any
    // member is used again.
    Ptr<Animation> self(this);
    if (!fadingIn_.empty()) {
        const float step = fadeSpeed_ * deltaTime;
        for (auto& state : states_) {
            if (!state->enabled) {
                continue;
            }
            if (state->name() == fadingIn_) {
                state->weight = std::min(1.0f, state->weight + step);
            } else {
                state->weight = std::max(0.0f, state->weight - step);
                if (state->weight <= 0.0f) {
                    state->enabled = false;
                    state->time = 0.0f;
                }
            }
        }
        AnimationState* target = GetState(fadingIn_);
        // The target can also vanish when its clip is removed during the fade, and the fade then
        // ends here.
        if (target == nullptr || target->weight >= 1.0f) {
            fadingIn_.clear();
        }
    }
    // Snapshot of the playing clips: events may add, remove or stop clips.
    std::vector<std::pair<std::string, std::shared_ptr<AnimationClip>>> playing;
    for (auto& state : states_) {
        if (state->enabled && state->clip()) {
            playing.emplace_back(state->name(), state->clip());
        }
    }
    for (const auto& [name, clip] : playing) {
        // An event of a clip earlier in the snapshot may have stopped or removed this one.
        AnimationState* state = GetState(name);
        if (state == nullptr || !state->enabled) {
            continue;
        }
        const float from = state->time;
        state->time += deltaTime * state->speed;
        const float length = clip->length();
        // The state's own mode wins, then the component's, then the clip's; if all are Default,
        // the clip's looping flag picks Loop or Once.
        AnimationWrapMode mode =
            state->wrapMode != AnimationWrapMode::Default ? state->wrapMode : wrapMode_;
        if (mode == AnimationWrapMode::Default) {
            mode = clip->wrapMode() != AnimationWrapMode::Default
                       ? clip->wrapMode()
                       : (clip->isLooping() ? AnimationWrapMode::Loop : AnimationWrapMode::Once);
        }
        float sampleTime = state->time;
        // The state's time keeps growing and only the sample time is folded. With a length of 2, a
        // time of 3.5 samples at 1.5 when looping and at 0.5 in ping-pong. A zero length falls
        // through to the clamp, which avoids a modulo by zero.
        if (mode == AnimationWrapMode::Loop && length > 0.0f) {
            sampleTime = std::fmod(state->time, length);
        } else if (mode == AnimationWrapMode::PingPong && length > 0.0f) {
            sampleTime = Mathf::PingPong(state->time, length);
        } else {
            sampleTime = std::min(state->time, length);
        }
        clip->SampleAnimation(*gameObject(), sampleTime);
        // Events get the unfolded span, so a step from 1.9 to 2.1 across the end of a 2 s loop
        // still runs forwards.
        clip->SendEvents(*gameObject(), from, state->time);
        if (!self) {
            return;
        }
        // The events may have replaced the state, so the old pointer cannot be reused. A Once clip
        // is stopped only after being sampled at its full length, so its last pose has been
        // applied.
        state = GetState(name);
        if (state != nullptr && mode == AnimationWrapMode::Once && state->time >= length) {
            state->enabled = false;
            state->time = 0.0f;
            state->weight = 0.0f;
        }
    }
}

} // namespace engine
