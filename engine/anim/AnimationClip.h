#pragma once

#include "engine/anim/AnimationEvent.h"
#include "engine/anim/Motion.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

enum class AnimationWrapMode { Default = 0, Once = 1, Loop = 2, PingPong = 4, ClampForever = 8 };

// A curve on a property of an object below the animated one ("" is the object itself). On
// the object itself a curve named like a float parameter of the animator drives it. With a
// type, the property is one registered with AnimatedProperties for that component type
// ("CanvasGroup" "m_Alpha", "GameObject" "m_IsActive"), or a transform one.
struct AnimationCurveBinding {
    std::string path;
    std::string property; // "localPosition.x", "localEulerAngles.y", "localScale.z", or a name
    AnimationCurve curve;
    std::string type; // component type name; empty for transform and parameter curves
};

// Root movement of a clip, in the root's own axes: constant velocities, or keyed curves
// of position (x, y, z) and of the turn about up (degrees).
struct RootMotion {
    Vector3 velocity;        // metres per second
    Vector3 angularVelocity; // degrees per second about x, y, z
    bool keyed = false;
    AnimationCurve positionX, positionY, positionZ;
    AnimationCurve rotationY;
};

// An animation asset: length, loop flag, events, curves and root motion. Shared through
// std::shared_ptr; controllers and override controllers refer to clips by pointer and name.
class AnimationClip : public Motion {
public:
    AnimationClip() = default;
    AnimationClip(std::string name, float length, bool loop = false);

    [[nodiscard]] float length() const { return length_; }
    void SetLength(float seconds) { length_ = seconds < 0.0f ? 0.0f : seconds; }
    [[nodiscard]] float frameRate() const { return frameRate_; }
    void SetFrameRate(float rate) { frameRate_ = rate; }
    [[nodiscard]] bool isLooping() const override { return loop_; }
    void SetLooping(bool loop) { loop_ = loop; }
    [[nodiscard]] AnimationWrapMode wrapMode() const { return wrapMode_; }
    void SetWrapMode(AnimationWrapMode mode) { wrapMode_ = mode; }
    // Clips for the legacy Animation component.
    [[nodiscard]] bool legacy() const { return legacy_; }
    void SetLegacy(bool legacy) { legacy_ = legacy; }

    [[nodiscard]] const std::vector<AnimationEvent>& events() const { return events_; }
    void AddEvent(AnimationEvent event);
    void SetEvents(std::vector<AnimationEvent> events);

    [[nodiscard]] const std::vector<AnimationCurveBinding>& curves() const { return curves_; }
    // Grows whenever any clip's curve list may have changed or a clip went away: what a
    // cache of bindings by clip is checked against.
    [[nodiscard]] static std::uint64_t curveEditCount() { return curveEdits_; }
    void SetCurve(std::string path, std::string property, AnimationCurve curve) {
        SetCurve(std::move(path), {}, std::move(property), std::move(curve));
    }
    // A curve on a registered property of the component of type `type` ("" as above).
    void SetCurve(std::string path, std::string type, std::string property, AnimationCurve curve);
    [[nodiscard]] const AnimationCurve* FindCurve(std::string_view path, std::string_view property,
                                                  std::string_view type = {}) const;
    void ClearCurves() {
        ++curveEdits_;
        curves_.clear();
        firstKeyTime_ = 0.0f;
    }
    // The earliest key of the curves (0 without keys): the start pose an additive layer
    // offsets from.
    [[nodiscard]] float firstKeyTime() const { return firstKeyTime_; }

    [[nodiscard]] const RootMotion& rootMotion() const { return rootMotion_; }
    void SetRootMotion(const Vector3& velocity, const Vector3& angularVelocityDegrees = {});
    void SetRootMotion(RootMotion motion) { rootMotion_ = std::move(motion); }
    [[nodiscard]] bool hasRootMotion() const;
    // Mean speed of the root over the clip, metres per second.
    [[nodiscard]] Vector3 averageSpeed() const;

    // Root movement between two times of the clip (in seconds, counting loops: 2.5 is half
    // way through the third pass of a 1 s clip), in the root's axes. A clip that does not
    // loop holds still past its end.
    void SampleRootMotion(float fromTime, float toTime, Vector3& deltaPosition,
                          Quaternion& deltaRotation) const;
    // Clip time of a playing time: wrapped for loops, clamped otherwise.
    [[nodiscard]] float ClipTime(float time) const;
    // Calls the methods of the events passed while playing from fromTime to toTime (seconds
    // counting loops, fromTime included) on the object's components; a looping clip calls each
    // event once per pass.
    void SendEvents(GameObject& target, float fromTime, float toTime) const;
    // Puts the transform curves at `time` on the object and its children.
    void SampleAnimation(GameObject& root, float time) const;

private:
    // Counts an edit when its clip is assigned to or destroyed.
    struct EditMark {
        EditMark() = default;
        EditMark(const EditMark&) = default;
        EditMark(EditMark&&) noexcept = default;
        EditMark& operator=(const EditMark&) {
            ++curveEdits_;
            return *this;
        }
        EditMark& operator=(EditMark&&) noexcept {
            ++curveEdits_;
            return *this;
        }
        ~EditMark() { ++curveEdits_; }
    };
    static inline std::uint64_t curveEdits_ = 0;

    [[nodiscard]] Vector3 KeyedPosition(float clipTime) const;

    float length_ = 1.0f;
    float frameRate_ = 60.0f;
    bool loop_ = false;
    bool legacy_ = false;
    AnimationWrapMode wrapMode_ = AnimationWrapMode::Default;
    std::vector<AnimationEvent> events_;
    std::vector<AnimationCurveBinding> curves_;
    float firstKeyTime_ = 0.0f;
    RootMotion rootMotion_;
    EditMark editMark_;
};

// Applies a transform curve value ("localPosition.x" and the like) to a transform; false for
// a property that is not a transform one.
bool ApplyTransformCurve(class Transform& transform, std::string_view property, float value);
// Applies a curve value of a binding to the object its path names (below `root`): the
// registered property of its type, else a transform property; false when nothing takes it.
bool ApplyBindingCurve(class Transform& target, const AnimationCurveBinding& binding, float value);

} // namespace engine
