// One animator update: layers, events, curves, root motion and the IK pass.

#include "engine/anim/Animator.h"

#include "engine/anim/AnimationClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/IBodyMover.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Works on the span that Advance last recorded in the play, so it must run after Advance and
// before the play is moved or replaced. An animator with events switched off, or without a game
// object, still plays but sends nothing.
void Animator::FireEvents(const StatePlay& play) {
    if (!fireEvents_ || gameObject() == nullptr) {
        return;
    }
    for (const WeightedClip& c : play.clips) {
        const float length = c.clip->length();
        if (c.weight <= 0.0f || c.clip->events().empty()) {
            continue;
        }
        // The times are not wrapped: for a clip of 2 seconds, going from 0.9 to 1.1 asks for the
        // events between 1.8 and 2.2, so SendEvents sees the loop boundary inside the span.
        c.clip->SendEvents(*gameObject(), play.previousNormalizedTime * length,
                           play.normalizedTime * length);
        // A handler may take the run down, and the clip list with it, so the loop must not touch
        // the play again.
        if (!run_.built) {
            return;
        }
    }
}

// Saves the old time before moving it. The pair then brackets exactly this update's span, which
// both the events and the root motion read. A play without a state is left alone.
void Animator::Advance(int layerIndex, StatePlay& play, float dt) {
    (void)layerIndex;
    if (play.state == nullptr) {
        return;
    }
    Collect(play);
    const float length = StateLength(play);
    play.previousNormalizedTime = play.normalizedTime;
    // Normalised time counts whole plays of the state and keeps growing past 1: a dt of 0.1 at
    // speed 1 in a state of 2 seconds adds 0.05.
    play.normalizedTime += dt * StateSpeed(*play.state) / length;
}

// The order matters: pending changes first, then time, root motion and events over the same span,
// and only then the end of a transition, new transitions and the behaviours' updates. A layer
// without a current state does nothing after its pending changes.
void Animator::UpdateLayer(int layerIndex, float dt) {
    ApplyPending(layerIndex);
    LayerRun& layer = run_.layers[static_cast<std::size_t>(layerIndex)];
    if (layer.current.state == nullptr) {
        return;
    }
    if (!layer.current.entered) {
        Enter(layerIndex, layer.current);
    }
    // The elapsed time grows only further down, so dt is added here to get the blend at the end of
    // this step. With 0.2 elapsed of 0.5 and a dt of 0.1 the blend is 0.6. A transition of zero
    // duration gives 0, leaving this step's motion to the outgoing state.
    const float blend =
        layer.inTransition && layer.transitionDuration > 0.0f
            ? Mathf::Clamp01((layer.transitionElapsed + dt) / layer.transitionDuration)
            : 0.0f;
    Advance(layerIndex, layer.current, dt);
    if (layer.inTransition) {
        Advance(layerIndex, layer.next, dt);
        layer.transitionElapsed += dt;
    }

    // Root motion comes from the base layer, blended across a transition.
    if (layerIndex == 0) {
        Vector3 localDelta;
        Quaternion turn = Quaternion::identity;
        auto addMotion = [&](const StatePlay& play, float weight) {
            if (weight <= 0.0f) {
                return;
            }
            for (const WeightedClip& c : play.clips) {
                const float length = c.clip->length();
                Vector3 dp;
                Quaternion dr;
                c.clip->SampleRootMotion(play.previousNormalizedTime * length,
                                         play.normalizedTime * length, dp, dr);
                // A clip counts by its share of the state times the state's share of the
                // transition: 0.5 of a state blended at 0.4 adds 0.2 of its movement.
                localDelta += dp * (c.weight * weight);
                // Slerp from identity takes the weighted part of the turn, so a weight of 0.25
                // makes 10 degrees of a 40 degree turn. The parts are multiplied up in clip order,
                // as rotations do not commute.
                turn = turn * Quaternion::Slerp(Quaternion::identity, dr, c.weight * weight);
            }
        };
        addMotion(layer.current, 1.0f - blend);
        if (layer.inTransition) {
            addMotion(layer.next, blend);
        }
        // The movement is turned into world space here, while the turn stays local. RootMotionPass
        // relies on this when it adds the one and multiplies the other on the right.
        const Quaternion rotation = transform()->rotation();
        run_.deltaPosition = rotation * localDelta;
        run_.deltaRotation = turn;
    }

    // Sent before a finished transition is closed, so the outgoing state still gets the events of
    // its last span.
    FireEvents(layer.current);
    if (!run_.built) {
        return;
    }
    if (layer.inTransition) {
        FireEvents(layer.next);
        if (!run_.built) {
            return;
        }
    }

    // Exit comes first because the move overwrites the current play. The incoming state keeps the
    // time it has already played, and TryTransitions below then starts from it in this same
    // update.
    if (layer.inTransition && layer.transitionElapsed >= layer.transitionDuration) {
        Exit(layerIndex, layer.current);
        MovePlay(layer.next, layer.current);
        layer.inTransition = false;
        layer.transition = nullptr;
    }
    TryTransitions(layerIndex);

    ForBehaviours(layer.current, [&](StateMachineBehaviour& b, const AnimatorStateInfo& info) {
        b.OnStateUpdate(this, info, layerIndex);
    });
    if (layer.inTransition) {
        ForBehaviours(layer.next, [&](StateMachineBehaviour& b, const AnimatorStateInfo& info) {
            b.OnStateUpdate(this, info, layerIndex);
        });
    }
}

// Works in two stages: each layer is summed up and folded into the samples, and only then are the
// results written. A property is therefore set once per pass, with its final value.
void Animator::ApplyCurves() {
    // Curves named like a float parameter drive it; transform curves pose the children.
    // Layers stack base first. Within a layer the states of a transition and the clips of a
    // blend tree mix as a weighted mean; the layer then blends its value over the pose below
    // by its weight (Override) or adds its offset from the clips' start poses (Additive). A
    // property nothing below poses takes the layer's value.
    std::vector<CurveSample>& samples = run_.curveSamples;
    samples.clear();
    // The slot lists are kept per clip address, so an edit to any clip's curves drops them all.
    // The curve slots themselves stay, which keeps their indices and cached targets usable.
    if (run_.clipSlotsEdit != AnimationClip::curveEditCount()) {
        run_.clipSlots.clear();
        run_.clipSlotsEdit = AnimationClip::curveEditCount();
    }
    // A slot stamped with an older number has no sample yet in this pass, which saves clearing
    // every slot first.
    const std::uint64_t pass = ++run_.curvePass;
    // Samples in the order their properties are first met this pass.
    auto sampleFor = [&](std::size_t slotIndex,
                         const AnimationCurveBinding& binding) -> CurveSample& {
        CurveSlot& slot = run_.curveSlots[slotIndex];
        if (slot.pass != pass) {
            slot.pass = pass;
            slot.sample = samples.size();
            samples.push_back({&binding, slotIndex});
        }
        // Adding another sample can move the vector's storage, so the reference is good only until
        // the next property is looked up.
        return samples[slot.sample];
    };
    for (std::size_t l = 0; l < run_.layers.size(); ++l) {
        const LayerRun& layer = run_.layers[l];
        const float layerWeight = l == 0 ? 1.0f : layer.weight;
        if (layerWeight <= 0.0f) {
            continue;
        }
        const bool additive = l > 0 && run_.controller->layers()[l].blendingMode ==
                                           AnimatorLayerBlendingMode::Additive;
        // No dt is added here, unlike in UpdateLayer, which has already counted this step in the
        // elapsed time.
        const float blend = layer.inTransition && layer.transitionDuration > 0.0f
                                ? Mathf::Clamp01(layer.transitionElapsed / layer.transitionDuration)
                                : 0.0f;
        auto add = [&](const StatePlay& play, float weight) {
            for (const WeightedClip& c : play.clips) {
                const float w = weight * c.weight;
                if (w <= 0.0f) {
                    continue;
                }
                const AnimationClip& clip = *c.clip;
                const float t = clip.ClipTime(play.normalizedTime * clip.length());
                const std::vector<std::size_t>& slots = SlotsOf(clip);
                const std::vector<AnimationCurveBinding>& bindings = clip.curves();
                for (std::size_t b = 0; b < bindings.size(); ++b) {
                    const AnimationCurveBinding& binding = bindings[b];
                    CurveSample& s = sampleFor(slots[b], binding);
                    const float value = binding.curve.Evaluate(t);
                    s.layerValue += value * w;
                    if (additive) {
                        // The offset is measured from the curve's value at the clip's first key,
                        // so an additive clip adds only its change since then.
                        s.layerOffset += (value - binding.curve.Evaluate(clip.firstKeyTime())) * w;
                    }
                    s.layerWeight += w;
                }
            }
        };
        add(layer.current, 1.0f - blend);
        if (layer.inTransition) {
            add(layer.next, blend);
        }
        for (CurveSample& s : samples) {
            // Samples met in a lower layer but not in this one have no weight here and keep their
            // value.
            if (s.layerWeight <= 0.0f) {
                continue;
            }
            // Dividing by the weight actually gathered keeps clips without this curve from pulling
            // the value down: one clip of weight 0.25 and value 10 sums to 2.5 and still yields
            // 10.
            const float value = s.layerValue / s.layerWeight;
            if (!s.animated) {
                s.value = value;
                s.animated = true;
            } else if (additive) {
                // With 5 from below, a mean offset of 2 and a layer weight of 0.5, the result is
                // 6.
                s.value += layerWeight * (s.layerOffset / s.layerWeight);
            } else {
                s.value = Mathf::Lerp(s.value, value, layerWeight);
            }
            // Only the layer's sums are cleared for the next layer; the stacked value and the
            // animated mark carry on upwards.
            s.layerValue = 0.0f;
            s.layerOffset = 0.0f;
            s.layerWeight = 0.0f;
        }
    }
    for (const CurveSample& s : samples) {
        if (!s.animated) {
            continue;
        }
        CurveSlot& slot = run_.curveSlots[s.slot];
        if (slot.parameter >= 0) {
            Parameter& parameter = run_.parameters[static_cast<std::size_t>(slot.parameter)];
            parameter.floatValue = s.value;
            parameter.curveDriven = true;
            continue;
        }
        Transform* target = slot.path.empty() ? transform() : TargetOf(slot);
        if (target != nullptr) {
            ApplyBindingCurve(*target, *s.binding, s.value);
            if (!run_.built) {
                return; // a hook run by the change took this animator down
            }
        }
    }
}

// The result runs parallel to the clip's curves, so entry b belongs to curve b. It refers into the
// cache, which may move when another clip is added, so use it before the next call.
const std::vector<std::size_t>& Animator::SlotsOf(const AnimationClip& clip) {
    for (const ClipSlots& known : run_.clipSlots) {
        if (known.clip == &clip) {
            return known.slots;
        }
    }
    ClipSlots made;
    made.clip = &clip;
    for (const AnimationCurveBinding& binding : clip.curves()) {
        std::size_t index = 0;
        // Path, property and type must all match. Clips that animate the same property thus share
        // one slot, and that is what lets their values mix.
        while (index < run_.curveSlots.size() &&
               !(run_.curveSlots[index].path == binding.path &&
                 run_.curveSlots[index].property == binding.property &&
                 run_.curveSlots[index].type == binding.type)) {
            ++index;
        }
        if (index == run_.curveSlots.size()) {
            CurveSlot slot;
            slot.path = binding.path;
            slot.type = binding.type;
            slot.property = binding.property;
            // Curves named like a float parameter drive it (parameters are fixed per build).
            if (binding.path.empty() && binding.type.empty()) {
                auto it = run_.parameterIndex.find(NameHash(binding.property));
                if (it != run_.parameterIndex.end() &&
                    run_.parameters[it->second].type == AnimatorControllerParameterType::Float) {
                    slot.parameter = static_cast<int>(it->second);
                }
            }
            run_.curveSlots.push_back(std::move(slot));
        }
        made.slots.push_back(index);
    }
    run_.clipSlots.push_back(std::move(made));
    return run_.clipSlots.back().slots;
}

// A failed search is cached too, which is why a separate flag is kept beside the pointer. The path
// is searched again only when the starting transform or the global path change count differs.
Transform* Animator::TargetOf(CurveSlot& slot) {
    const Transform* from = transform();
    if (!slot.targetKnown || slot.targetFrom != from ||
        slot.targetStamp != Transform::pathChangeCount()) {
        slot.target = from->Find(slot.path);
        slot.targetFrom = from;
        slot.targetStamp = Transform::pathChangeCount();
        slot.targetKnown = true;
    }
    return slot.target;
}

// Publishes the proposed pose and velocities first, so that the hooks can read them. After the
// hooks, the pose goes to a body if one takes it, else to the transform.
void Animator::RootMotionPass(float dt, float bodyTime) {
    Transform* t = transform();
    run_.rootPosition = t->position() + run_.deltaPosition;
    run_.rootRotation = t->rotation() * run_.deltaRotation;
    if (dt > 0.0f) {
        run_.velocity = run_.deltaPosition / dt;
        float angle = 0.0f;
        Vector3 axis;
        run_.deltaRotation.ToAngleAxis(angle, axis);
        // Takes the shorter way round: 350 degrees becomes -10, which keeps the angular velocity
        // from spiking.
        if (angle > 180.0f) {
            angle -= 360.0f;
        }
        // The axis is local and is turned into world space; the rate is in radians per second, so
        // 90 degrees in 0.5 seconds gives about 3.14.
        run_.angularVelocity = t->rotation() * axis * (angle * Mathf::Deg2Rad / dt);
    } else {
        run_.velocity = Vector3::zero;
        run_.angularVelocity = Vector3::zero;
    }

    for (std::size_t l = 0; l < run_.layers.size(); ++l) {
        const StatePlay& play = run_.layers[l].current;
        ForBehaviours(play, [&](StateMachineBehaviour& b, const AnimatorStateInfo& info) {
            b.OnStateMove(this, info, static_cast<int>(l));
        });
    }

    // A component with its own root-motion hook decides where the body goes.
    bool handled = false;
    const auto& components = gameObject()->components();
    // Walks by index because a hook may add components and move the list's storage, which would
    // break an iterator.
    for (std::size_t i = 0; i < components.size(); ++i) {
        Component* c = components[i].get();
        if (c == nullptr || c == this || !c->isActiveAndEnabled() ||
            !c->HasHook(Component::HookAnimatorMove)) {
            continue;
        }
        c->OnAnimatorMove();
        // Asked again after the call: only a component that still reports the hook counts as
        // having handled the motion.
        handled |= c->HasHook(Component::HookAnimatorMove);
        if (!run_.built) {
            return;
        }
    }
    if (handled || !applyRootMotion_) {
        return;
    }
    // A body moved by its transform would fight the simulation: it takes the pose instead.
    if (auto* body = gameObject()->GetComponent<IBodyMover>();
        body != nullptr && body->MoveBody(run_.rootPosition, run_.rootRotation, bodyTime)) {
        return;
    }
    // A body is offered the pose even when nothing moved, but the transform is not written for an
    // empty motion.
    if (run_.deltaPosition == Vector3::zero && run_.deltaRotation == Quaternion::identity) {
        return;
    }
    t->SetPositionAndRotation(run_.rootPosition, run_.rootRotation);
}

// Only the weights are cleared; the targets keep their last values but have no effect until a hook
// gives them weight. On each layer with its IK pass on, components go before the behaviours of the
// current state.
void Animator::IKPass() {
    AnimatorIKState& ik = run_.ik;
    // Goals hold for one frame: the hooks set them again every pass.
    ik.lookAtWeight = 0.0f;
    for (auto& goal : ik.goals) {
        goal.positionWeight = 0.0f;
        goal.rotationWeight = 0.0f;
    }
    for (auto& hint : ik.hints) {
        hint.positionWeight = 0.0f;
    }
    for (std::size_t l = 0; l < run_.layers.size() && run_.built; ++l) {
        if (!run_.controller->layers()[l].iKPass) {
            continue;
        }
        const int layerIndex = static_cast<int>(l);
        const auto& components = gameObject()->components();
        for (std::size_t i = 0; i < components.size(); ++i) {
            Component* c = components[i].get();
            if (c != nullptr && c != this && c->isActiveAndEnabled() &&
                c->HasHook(Component::HookAnimatorIK)) {
                c->OnAnimatorIK(layerIndex);
            }
        }
        if (!run_.built) {
            return;
        }
        const StatePlay& play = run_.layers[l].current;
        ForBehaviours(play, [&](StateMachineBehaviour& b, const AnimatorStateInfo& info) {
            b.OnStateIK(this, info, layerIndex);
        });
    }
}

void Animator::Step(float deltaTime) {
    if (!isActiveAndEnabled()) {
        return;
    }
    if (!run_.built) {
        Build();
        if (!run_.built) {
            return;
        }
    }
    // A negative speed or delta is held at 0, so time stands still instead of running backwards.
    const float dt = std::max(0.0f, deltaTime * speed_);
    run_.stepping = true;
    // Only a base layer with a state sets these, so without the reset an idle one would repeat the
    // last step's motion.
    run_.deltaPosition = Vector3::zero;
    run_.deltaRotation = Quaternion::identity;
    for (std::size_t l = 0; l < run_.layers.size() && run_.built && !run_.rebuildAfterStep; ++l) {
        UpdateLayer(static_cast<int>(l), dt);
    }
    if (run_.built && !run_.rebuildAfterStep) {
        ApplyCurves();
        // The body moves in game time; an animator on unscaled time still moves it by the
        // frame's game time, which is none while the game is paused.
        RootMotionPass(dt, updateMode_ == AnimatorUpdateMode::UnscaledTime ? Time::deltaTime()
                                                                           : deltaTime);
    }
    if (run_.built && !run_.rebuildAfterStep && gameObject() != nullptr) {
        IKPass();
    }
    run_.stepping = false;
    // A rebuild asked for during the step ends the remaining passes and is done here, once no
    // layer or play is in use by the code above.
    if (run_.rebuildAfterStep) {
        run_.rebuildAfterStep = false;
        ResetRuntime();
        if (isActiveAndEnabled()) {
            Build();
        }
    } else if (!isActiveAndEnabled() && !keepState_) {
        ResetRuntime();
    }
}

void Animator::Update(float deltaTime) {
    Step(deltaTime);
}

} // namespace engine
