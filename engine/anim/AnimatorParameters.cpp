// The animator's parameters: typed access by name and hash, damping, curve control.

#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Used for warning texts. The return after the switch covers a value outside the enumerators.
const char* TypeName(AnimatorControllerParameterType type) {
    switch (type) {
    case AnimatorControllerParameterType::Float:
        return "Float";
    case AnimatorControllerParameterType::Int:
        return "Int";
    case AnimatorControllerParameterType::Bool:
        return "Bool";
    case AnimatorControllerParameterType::Trigger:
        return "Trigger";
    }
    return "Float";
}

} // namespace

// Up to 16 parameters are scanned in order; larger sets use the map. Both give a position in
// run_.parameters, or -1, so parameterHashes, parameterIndex and parameters must be kept in step
// whenever one of them is rebuilt.
int Animator::ParameterIndex(int hash) const {
    constexpr std::size_t kSearchedInPlace = 16;
    const std::vector<int>& hashes = run_.parameterHashes;
    if (hashes.size() <= kSearchedInPlace) {
        for (std::size_t i = 0; i < hashes.size(); ++i) {
            if (hashes[i] == hash) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }
    auto it = run_.parameterIndex.find(hash);
    return it == run_.parameterIndex.end() ? -1 : static_cast<int>(it->second);
}

// The quiet lookup, used by the getters and by condition tests: an unknown hash gives null with no
// warning. The pointer goes into the parameter vector and must not be held across a rebuild of it.
const Animator::Parameter* Animator::FindParameter(int hash) const {
    const int index = ParameterIndex(hash);
    return index < 0 ? nullptr : &run_.parameters[static_cast<std::size_t>(index)];
}

// The strict lookup behind the setters. It warns and returns null when no controller is built, the
// hash is unknown or the type differs, so a setter writes only to a parameter of its own type.
// `action` names the calling setter in the message.
Animator::Parameter* Animator::FindParameter(int hash, AnimatorControllerParameterType type,
                                             const char* action) {
    if (!run_.built) {
        Warn("Animator is not playing an AnimatorController");
        return nullptr;
    }
    const int index = ParameterIndex(hash);
    if (index < 0) {
        Warn(std::string(action) + ": Parameter 'Hash " + std::to_string(hash) +
             "' does not exist.");
        return nullptr;
    }
    Parameter& p = run_.parameters[static_cast<std::size_t>(index)];
    if (p.type != type) {
        Warn(std::string(action) + ": Parameter '" + p.name + "' is a " + TypeName(p.type) +
             ", not a " + TypeName(type) + ".");
        return nullptr;
    }
    return &p;
}

// Unlike GetFloat this converts an Int parameter, so an Int of 3 reads as 3.0. A missing parameter
// reads as 0.
float Animator::FloatParameter(int nameHash) const {
    const Parameter* p = FindParameter(nameHash);
    if (p == nullptr) {
        return 0.0f;
    }
    return p->type == AnimatorControllerParameterType::Int ? static_cast<float>(p->intValue)
                                                           : p->floatValue;
}

// The name overloads only hash and forward, so callers that set a value often can keep the hash
// and skip that work.
void Animator::SetFloat(std::string_view name, float value) {
    SetFloat(NameHash(name), value);
}

void Animator::SetFloat(int id, float value) {
    if (Parameter* p = FindParameter(id, AnimatorControllerParameterType::Float, "SetFloat")) {
        // A curve owns this value, so a write from outside is refused and the old value stays.
        if (p->curveDriven) {
            Warn("Parameter '" + p->name + "' is controlled by a curve.");
            return;
        }
        p->floatValue = value;
    }
}

void Animator::SetFloat(std::string_view name, float value, float dampTime, float deltaTime) {
    SetFloat(NameHash(name), value, dampTime, deltaTime);
}

// Moves the value part of the way to the target on each call, so it has to be called repeatedly to
// get there. A curve-driven parameter is left alone without the warning that the undamped overload
// gives.
void Animator::SetFloat(int id, float value, float dampTime, float deltaTime) {
    Parameter* p = FindParameter(id, AnimatorControllerParameterType::Float, "SetFloat");
    if (p == nullptr || p->curveDriven) {
        return;
    }
    // Jumps straight to the target. This also keeps a zero dampTime out of the division below and
    // a NaN or infinite deltaTime out of the stored value.
    if (dampTime <= 0.0f || !std::isfinite(deltaTime)) {
        p->floatValue = value;
        return;
    }
    // First-order lag with time constant dampTime: exact over any split of the time.
    const float keep = std::exp(-std::max(0.0f, deltaTime) / dampTime);
    // From 0 towards 10 with dampTime 0.1 and deltaTime 0.1, keep is about 0.368 and the result
    // about 6.32; two steps of 0.05 end at the same value. A negative deltaTime counts as 0 and
    // changes nothing.
    p->floatValue = value + (p->floatValue - value) * keep;
}

float Animator::GetFloat(std::string_view name) const {
    return GetFloat(NameHash(name));
}

// Getters are lenient: an unknown hash or another type gives 0 without a warning, and an Int is
// not converted.
float Animator::GetFloat(int id) const {
    const Parameter* p = FindParameter(id);
    return p && p->type == AnimatorControllerParameterType::Float ? p->floatValue : 0.0f;
}

void Animator::SetBool(std::string_view name, bool value) {
    SetBool(NameHash(name), value);
}

void Animator::SetBool(int id, bool value) {
    if (Parameter* p = FindParameter(id, AnimatorControllerParameterType::Bool, "SetBool")) {
        p->boolValue = value;
    }
}

bool Animator::GetBool(std::string_view name) const {
    return GetBool(NameHash(name));
}

// Triggers share boolValue with bools, so a pending trigger reads as true here, although SetBool
// refuses to write one.
bool Animator::GetBool(int id) const {
    const Parameter* p = FindParameter(id);
    return p &&
           (p->type == AnimatorControllerParameterType::Bool ||
            p->type == AnimatorControllerParameterType::Trigger) &&
           p->boolValue;
}

void Animator::SetInteger(std::string_view name, int value) {
    SetInteger(NameHash(name), value);
}

void Animator::SetInteger(int id, int value) {
    if (Parameter* p = FindParameter(id, AnimatorControllerParameterType::Int, "SetInteger")) {
        p->intValue = value;
    }
}

int Animator::GetInteger(std::string_view name) const {
    return GetInteger(NameHash(name));
}

int Animator::GetInteger(int id) const {
    const Parameter* p = FindParameter(id);
    return p && p->type == AnimatorControllerParameterType::Int ? p->intValue : 0;
}

void Animator::SetTrigger(std::string_view name) {
    SetTrigger(NameHash(name));
}

// Only raises a flag. ConditionsHold reads it as 1, and ConsumeTriggers lowers it once a
// transition that tests it is taken. Setting it twice before that counts as once.
void Animator::SetTrigger(int id) {
    if (Parameter* p = FindParameter(id, AnimatorControllerParameterType::Trigger, "SetTrigger")) {
        p->boolValue = true;
    }
}

void Animator::ResetTrigger(std::string_view name) {
    ResetTrigger(NameHash(name));
}

void Animator::ResetTrigger(int id) {
    if (Parameter* p =
            FindParameter(id, AnimatorControllerParameterType::Trigger, "ResetTrigger")) {
        p->boolValue = false;
    }
}

int Animator::parameterCount() const {
    return static_cast<int>(run_.parameters.size());
}

std::vector<AnimatorControllerParameter> Animator::parameters() const {
    std::vector<AnimatorControllerParameter> out;
    for (int i = 0; i < parameterCount(); ++i) {
        out.push_back(GetParameter(i));
    }
    return out;
}

// The default* fields of the result carry the live values at the time of the call. An index out of
// range gives a default-constructed parameter.
AnimatorControllerParameter Animator::GetParameter(int index) const {
    AnimatorControllerParameter out;
    if (index < 0 || index >= parameterCount()) {
        return out;
    }
    const Parameter& p = run_.parameters[static_cast<std::size_t>(index)];
    out.name = p.name;
    out.type = p.type;
    out.defaultFloat = p.floatValue;
    out.defaultInt = p.intValue;
    out.defaultBool = p.boolValue;
    return out;
}

bool Animator::IsParameterControlledByCurve(std::string_view name) const {
    return IsParameterControlledByCurve(NameHash(name));
}

// An unknown parameter counts as not curve-driven.
bool Animator::IsParameterControlledByCurve(int id) const {
    const Parameter* p = FindParameter(id);
    return p != nullptr && p->curveDriven;
}

} // namespace engine
