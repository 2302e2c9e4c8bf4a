#pragma once

#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorStateInfo.h"
#include "engine/anim/Avatar.h"
#include "engine/anim/Motion.h"
#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class AnimationClip;
struct AnimationCurveBinding;
class Transform;

enum class AnimatorUpdateMode { Normal = 0, AnimatePhysics = 1, UnscaledTime = 2 };
enum class AnimatorCullingMode { AlwaysAnimate = 0, CullUpdateTransforms = 1, CullCompletely = 2 };

// What the IK hooks asked for this frame; a window renderer would solve it, the game and the
// tests read it.
struct AnimatorIKState {
    struct Goal {
        Vector3 position;
        Quaternion rotation;
        float positionWeight = 0.0f;
        float rotationWeight = 0.0f;
    };
    struct Hint {
        Vector3 position;
        float positionWeight = 0.0f;
    };
    Vector3 lookAtPosition;
    float lookAtWeight = 0.0f;
    float bodyWeight = 0.0f;
    float headWeight = 1.0f;
    float eyesWeight = 0.0f;
    float clampWeight = 0.5f;
    std::array<Goal, 4> goals;
    std::array<Hint, 4> hints;
};

// Plays a controller's state machines on its object: parameters, layers, transitions, state
// behaviours, animation events by method name, root motion and the IK pass. Updated by the
// frame loop after Update (or in the fixed step when it animates physics), before LateUpdate.
class Animator : public Component, private ParameterSource {
public:
    // Default for `normalizedTime` of Play: keep the time when the state already plays.
    static constexpr float KeepTime = -std::numeric_limits<float>::infinity();

    Animator();
    Animator(const Animator& other);
    ~Animator() override;

    [[nodiscard]] static int StringToHash(std::string_view name) { return NameHash(name); }

    [[nodiscard]] const std::shared_ptr<RuntimeAnimatorController>&
    runtimeAnimatorController() const {
        return controller_;
    }
    // Swapping the controller starts over: parameters take their defaults, layers their
    // default states. Null leaves the animator uninitialised.
    void SetRuntimeAnimatorController(std::shared_ptr<RuntimeAnimatorController> controller);
    [[nodiscard]] const std::shared_ptr<Avatar>& avatar() const { return avatar_; }
    void SetAvatar(std::shared_ptr<Avatar> avatar) { avatar_ = std::move(avatar); }
    [[nodiscard]] bool isHuman() const { return avatar_ && avatar_->isHuman(); }
    [[nodiscard]] bool isInitialized() const;
    [[nodiscard]] bool hasRootMotion() const;

    [[nodiscard]] float speed() const { return speed_; }
    void SetSpeed(float speed) { speed_ = speed; }
    [[nodiscard]] bool applyRootMotion() const { return applyRootMotion_; }
    void SetApplyRootMotion(bool apply) { applyRootMotion_ = apply; }
    [[nodiscard]] AnimatorUpdateMode updateMode() const { return updateMode_; }
    void SetUpdateMode(AnimatorUpdateMode mode) { updateMode_ = mode; }
    [[nodiscard]] AnimatorCullingMode cullingMode() const { return cullingMode_; }
    void SetCullingMode(AnimatorCullingMode mode) { cullingMode_ = mode; }
    [[nodiscard]] bool fireEvents() const { return fireEvents_; }
    void SetFireEvents(bool fire) { fireEvents_ = fire; }
    [[nodiscard]] bool logWarnings() const { return logWarnings_; }
    void SetLogWarnings(bool log) { logWarnings_ = log; }
    [[nodiscard]] bool keepAnimatorControllerStateOnDisable() const { return keepState_; }
    void SetKeepAnimatorControllerStateOnDisable(bool keep) { keepState_ = keep; }

    // ---- parameters ----
    void SetFloat(std::string_view name, float value);
    void SetFloat(int id, float value);
    // Moves towards value by the engine's damping: after dampTime seconds of deltaTime
    // steps the parameter has covered 1 - 1/e (63 %) of the way.
    void SetFloat(std::string_view name, float value, float dampTime, float deltaTime);
    void SetFloat(int id, float value, float dampTime, float deltaTime);
    [[nodiscard]] float GetFloat(std::string_view name) const;
    [[nodiscard]] float GetFloat(int id) const;
    void SetBool(std::string_view name, bool value);
    void SetBool(int id, bool value);
    [[nodiscard]] bool GetBool(std::string_view name) const;
    [[nodiscard]] bool GetBool(int id) const;
    void SetInteger(std::string_view name, int value);
    void SetInteger(int id, int value);
    [[nodiscard]] int GetInteger(std::string_view name) const;
    [[nodiscard]] int GetInteger(int id) const;
    // Set until a transition that tests it is taken (or it is reset).
    void SetTrigger(std::string_view name);
    void SetTrigger(int id);
    void ResetTrigger(std::string_view name);
    void ResetTrigger(int id);
    [[nodiscard]] int parameterCount() const;
    [[nodiscard]] std::vector<AnimatorControllerParameter> parameters() const;
    [[nodiscard]] AnimatorControllerParameter GetParameter(int index) const;
    [[nodiscard]] bool IsParameterControlledByCurve(std::string_view name) const;
    [[nodiscard]] bool IsParameterControlledByCurve(int id) const;

    // ---- layers and states ----
    [[nodiscard]] int layerCount() const;
    [[nodiscard]] std::string GetLayerName(int layerIndex) const;
    [[nodiscard]] int GetLayerIndex(std::string_view layerName) const;
    [[nodiscard]] float GetLayerWeight(int layerIndex) const;
    void SetLayerWeight(int layerIndex, float weight);
    [[nodiscard]] AnimatorStateInfo GetCurrentAnimatorStateInfo(int layerIndex) const;
    // The destination of the running transition (an empty info outside transitions).
    [[nodiscard]] AnimatorStateInfo GetNextAnimatorStateInfo(int layerIndex) const;
    [[nodiscard]] bool IsInTransition(int layerIndex) const;
    [[nodiscard]] AnimatorTransitionInfo GetAnimatorTransitionInfo(int layerIndex) const;
    [[nodiscard]] std::vector<AnimatorClipInfo> GetCurrentAnimatorClipInfo(int layerIndex) const;
    [[nodiscard]] std::vector<AnimatorClipInfo> GetNextAnimatorClipInfo(int layerIndex) const;
    [[nodiscard]] int GetCurrentAnimatorClipInfoCount(int layerIndex) const;
    [[nodiscard]] bool HasState(int layerIndex, int stateId) const;

    // Jumps to a state at the next update. layer -1: the first layer that has the state.
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = KeepTime);
    void Play(int stateNameHash, int layer = -1, float normalizedTime = KeepTime);
    void PlayInFixedTime(std::string_view stateName, int layer = -1, float fixedTime = KeepTime);
    void PlayInFixedTime(int stateNameHash, int layer = -1, float fixedTime = KeepTime);
    // Blends into a state over a share of the current state's length (or seconds).
    void CrossFade(std::string_view stateName, float normalizedTransitionDuration, int layer = -1,
                   float normalizedTimeOffset = KeepTime);
    void CrossFade(int stateNameHash, float normalizedTransitionDuration, int layer = -1,
                   float normalizedTimeOffset = KeepTime);
    void CrossFadeInFixedTime(std::string_view stateName, float fixedTransitionDuration,
                              int layer = -1, float fixedTimeOffset = 0.0f);
    void CrossFadeInFixedTime(int stateNameHash, float fixedTransitionDuration, int layer = -1,
                              float fixedTimeOffset = 0.0f);
    // Back to the controller's defaults: parameters, states, root motion, IK.
    void Rebind();
    // Ends the recorder's playback mode; nothing is recorded headless, so it only resets the
    // speed of a stopped recorder and leaves the state machines running.
    void StopPlayback() {}
    // Advances by deltaTime at once (as the frame loop does).
    void Update(float deltaTime);
    using Component::Update;

    // ---- root motion ----
    // With applyRootMotion and no OnAnimatorMove hook, the motion moves the object; on an
    // object whose body owns its motion (an IBodyMover, such as a Rigidbody) it goes through
    // the body at the next physics step, every update, so the body stands when the animation
    // does.
    [[nodiscard]] const Vector3& deltaPosition() const { return run_.deltaPosition; }
    [[nodiscard]] const Quaternion& deltaRotation() const { return run_.deltaRotation; }
    [[nodiscard]] const Vector3& velocity() const { return run_.velocity; }
    [[nodiscard]] const Vector3& angularVelocity() const { return run_.angularVelocity; }
    // Where the animation puts the object this frame; settable inside OnAnimatorMove.
    [[nodiscard]] const Vector3& rootPosition() const { return run_.rootPosition; }
    void SetRootPosition(const Vector3& position) { run_.rootPosition = position; }
    [[nodiscard]] const Quaternion& rootRotation() const { return run_.rootRotation; }
    void SetRootRotation(const Quaternion& rotation) { run_.rootRotation = rotation; }
    [[nodiscard]] Vector3 bodyPosition() const;
    [[nodiscard]] Quaternion bodyRotation() const;
    [[nodiscard]] float humanScale() const { return 1.0f; }
    [[nodiscard]] float gravityWeight() const { return run_.gravityWeight; }

    // ---- IK (meant for OnAnimatorIK) ----
    void SetLookAtPosition(const Vector3& position);
    void SetLookAtWeight(float weight, float bodyWeight = 0.0f, float headWeight = 1.0f,
                         float eyesWeight = 0.0f, float clampWeight = 0.5f);
    void SetIKPosition(AvatarIKGoal goal, const Vector3& position);
    void SetIKPositionWeight(AvatarIKGoal goal, float weight);
    void SetIKRotation(AvatarIKGoal goal, const Quaternion& rotation);
    void SetIKRotationWeight(AvatarIKGoal goal, float weight);
    [[nodiscard]] Vector3 GetIKPosition(AvatarIKGoal goal) const;
    [[nodiscard]] float GetIKPositionWeight(AvatarIKGoal goal) const;
    [[nodiscard]] Quaternion GetIKRotation(AvatarIKGoal goal) const;
    [[nodiscard]] float GetIKRotationWeight(AvatarIKGoal goal) const;
    void SetIKHintPosition(AvatarIKHint hint, const Vector3& position);
    void SetIKHintPositionWeight(AvatarIKHint hint, float weight);
    [[nodiscard]] Vector3 GetIKHintPosition(AvatarIKHint hint) const;
    [[nodiscard]] float GetIKHintPositionWeight(AvatarIKHint hint) const;
    [[nodiscard]] const AnimatorIKState& ikState() const { return run_.ik; }

    // The transform of a humanoid bone, found by the avatar's bone name below the animator's
    // object; null for a generic animator or an unmapped bone.
    [[nodiscard]] Transform* GetBoneTransform(HumanBodyBones bone) const;

    // This animator's copies of the behaviours of its controller.
    template <class T> [[nodiscard]] T* GetBehaviour() const {
        for (const auto& entry : run_.behaviours) {
            for (const auto& b : entry.instances) {
                if (auto* t = dynamic_cast<T*>(b.get())) {
                    return t;
                }
            }
        }
        return nullptr;
    }
    template <class T> [[nodiscard]] std::vector<T*> GetBehaviours() const {
        std::vector<T*> out;
        for (const auto& entry : run_.behaviours) {
            for (const auto& b : entry.instances) {
                if (auto* t = dynamic_cast<T*>(b.get())) {
                    out.push_back(t);
                }
            }
        }
        return out;
    }

    void OnEnable() override;
    void OnDisable() override;

    // One update by the frame loop; deltaTime before the animator's speed.
    void Step(float deltaTime);

private:
    struct Parameter {
        std::string name;
        int hash = 0;
        AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
        float floatValue = 0.0f;
        int intValue = 0;
        bool boolValue = false;
        bool curveDriven = false;
    };
    struct StatePlay {
        const AnimatorState* state = nullptr;
        float normalizedTime = 0.0f;
        float previousNormalizedTime = 0.0f;
        bool entered = false;
        std::vector<WeightedClip> clips;
    };
    struct PendingPlay {
        const AnimatorState* state = nullptr;
        bool crossFade = false;
        bool fixedTimes = false;
        float duration = 0.0f;
        float offset = KeepTime;
    };
    struct LayerRun {
        StatePlay current;
        StatePlay next;
        bool inTransition = false;
        const AnimatorStateTransition* transition = nullptr; // null for a cross-fade
        bool fromAnyState = false;
        float transitionElapsed = 0.0f;
        float transitionDuration = 0.0f;
        float weight = 1.0f;
        std::optional<PendingPlay> pending;
    };
    // One animated property while the curves are mixed: the pose of the layers so far and
    // the running sums of the layer being added.
    struct CurveSample {
        const AnimationCurveBinding* binding = nullptr; // names the path and property
        std::size_t slot = 0;                           // in Runtime::curveSlots
        float value = 0.0f;
        bool animated = false; // some layer so far has posed it
        float layerValue = 0.0f;
        float layerOffset = 0.0f; // from the clips' start poses, for additive layers
        float layerWeight = 0.0f;
    };
    // One animated property (path, type, property) met so far, with what it resolves to.
    struct CurveSlot {
        std::string path;
        std::string type;
        std::string property;
        int parameter = -1; // the float parameter it drives
        Transform* target = nullptr;
        const Transform* targetFrom = nullptr; // the transform the path was found from
        std::uint64_t targetStamp = 0;         // Transform::pathChangeCount() then
        bool targetKnown = false;
        std::uint64_t pass = 0; // the last ApplyCurves that sampled it
        std::size_t sample = 0; // its sample in that pass
    };
    // The slot of each binding of a clip, in the clip's order.
    struct ClipSlots {
        const AnimationClip* clip = nullptr;
        std::vector<std::size_t> slots;
    };
    struct BehaviourSet {
        const void* owner = nullptr; // a state or a state machine of the controller
        std::vector<std::unique_ptr<StateMachineBehaviour>> instances;
    };
    // Everything that belongs to one running animator; the copy constructor leaves it out.
    struct Runtime {
        const AnimatorController* controller = nullptr;
        bool built = false;
        std::vector<Parameter> parameters;
        std::unordered_map<int, std::size_t> parameterIndex;
        std::vector<int> parameterHashes; // in parameter order, searched in place when short
        std::vector<LayerRun> layers;
        std::vector<BehaviourSet> behaviours;
        Vector3 deltaPosition;
        Quaternion deltaRotation;
        Vector3 velocity;
        Vector3 angularVelocity;
        Vector3 rootPosition;
        Quaternion rootRotation;
        float gravityWeight = 0.0f;
        AnimatorIKState ik;
        std::vector<CurveSample> curveSamples; // kept across frames to reuse its storage
        std::vector<CurveSlot> curveSlots;
        std::vector<ClipSlots> clipSlots;
        std::uint64_t clipSlotsEdit = 0; // AnimationClip::curveEditCount() they were made at
        std::uint64_t curvePass = 0;
        bool stepping = false;
        bool rebuildAfterStep = false;
    };

    // ParameterSource
    [[nodiscard]] float FloatParameter(int nameHash) const override;

    void Build();
    void ResetRuntime();
    [[nodiscard]] Parameter* FindParameter(int hash, AnimatorControllerParameterType type,
                                           const char* action);
    [[nodiscard]] const Parameter* FindParameter(int hash) const;
    // The first parameter with the hash; -1 when none has it.
    [[nodiscard]] int ParameterIndex(int hash) const;
    void Warn(const std::string& message) const;

    void RequestPlay(int hash, int layer, PendingPlay request, const char* caller);
    void UpdateLayer(int layerIndex, float dt);
    void ApplyPending(int layerIndex);
    void Advance(int layerIndex, StatePlay& play, float dt);
    void Collect(StatePlay& play) const;
    [[nodiscard]] float StateLength(const StatePlay& play) const;
    [[nodiscard]] float StateSpeed(const AnimatorState& state) const;
    void FireEvents(const StatePlay& play);
    [[nodiscard]] bool Evaluate(const AnimatorStateTransition& transition, const StatePlay& source,
                                bool checkExitTime) const;
    [[nodiscard]] bool ConditionsHold(const AnimatorTransitionBase& transition) const;
    void ConsumeTriggers(const AnimatorTransitionBase& transition);
    bool TryTransitions(int layerIndex);
    void StartTransition(int layerIndex, const AnimatorStateTransition& transition, bool fromAny,
                         bool fromNext);
    [[nodiscard]] const AnimatorState* Resolve(const AnimatorTransitionBase& transition,
                                               const AnimatorStateMachine* from, int layerIndex);
    [[nodiscard]] const AnimatorState* EnterMachine(const AnimatorStateMachine* machine,
                                                    int layerIndex);
    void Enter(int layerIndex, StatePlay& play);
    void Exit(int layerIndex, const StatePlay& play);
    // Calls `call` on the behaviours of a state and of the machines it sits in, innermost
    // first. Taken by reference, not as a std::function: no allocation per call.
    // Calls the behaviours of a play's state with the play's info, which is worked out only
    // when some behaviour is there to hear it.
    template <class F> void ForBehaviours(const StatePlay& play, F&& call) {
        if (play.state == nullptr || run_.behaviours.empty()) {
            return;
        }
        const AnimatorStateInfo info = MakeInfo(play);
        auto withInfo = [&](StateMachineBehaviour& b) { call(b, info); };
        CallBehaviours(play.state, &withInfo, [](void* f, StateMachineBehaviour& b) {
            (*static_cast<decltype(withInfo)*>(f))(b);
        });
    }
    void CallBehaviours(const AnimatorState* state, void* call,
                        void (*invoke)(void*, StateMachineBehaviour&));
    // Hands a play's state over to another (which keeps its clip list's storage).
    static void MovePlay(StatePlay& from, StatePlay& to);
    // Starts a play over at a state and time, keeping its clip list's storage.
    static void RestartPlay(StatePlay& play, const AnimatorState* state, float normalizedTime);
    [[nodiscard]] AnimatorStateInfo MakeInfo(const StatePlay& play) const;
    [[nodiscard]] std::vector<AnimatorClipInfo> ClipInfos(const StatePlay& play,
                                                          float weight) const;
    void ApplyCurves();
    [[nodiscard]] const std::vector<std::size_t>& SlotsOf(const AnimationClip& clip);
    [[nodiscard]] Transform* TargetOf(CurveSlot& slot);
    // dt: animation time of this update; bodyTime: the game time the body has to follow it.
    void RootMotionPass(float dt, float bodyTime);
    void IKPass();

    std::shared_ptr<RuntimeAnimatorController> controller_;
    std::shared_ptr<Avatar> avatar_;
    float speed_ = 1.0f;
    bool applyRootMotion_ = false;
    AnimatorUpdateMode updateMode_ = AnimatorUpdateMode::Normal;
    AnimatorCullingMode cullingMode_ = AnimatorCullingMode::AlwaysAnimate;
    bool fireEvents_ = true;
    bool logWarnings_ = true;
    bool keepState_ = false;
    Runtime run_;
};

} // namespace engine
