/*
 * Builds an AnimatorController from JSON text, or logs an error and yields null. Small typed
 * readers fetch one member at a time and throw LoadError when its kind is wrong; Loader walks the
 * document with them, and FromJson turns what they throw into the log entry. Parameters and clips
 * are read before layers, because states look their clips up by name. Each layer takes two passes:
 * the first creates machines and states and queues them with their JSON, the second reads the
 * queued transitions, so a transition may name a state that appears later in the text.
 */
#include "engine/anim/AnimatorControllerLoader.h"

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/BlendTree.h"
#include "engine/core/Log.h"
#include "engine/serial/JsonParser.h"

#include <map>
#include <stdexcept>
#include <string>

namespace engine {

namespace {

// Reports text that is well-formed JSON but not a usable controller. It may be thrown at any
// depth; the half-built controller is released as the stack unwinds to FromJson.
class LoadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

const JsonValue* Member(const JsonValue& object, std::string_view key) {
    return object.Find(key);
}

// A JSON null counts as missing, here and in the readers below. An empty text that is present is
// returned as it is, so "name": "" does not bring in the fallback; callers that need a name test
// for empty themselves.
std::string String(const JsonValue& object, std::string_view key, std::string fallback = {}) {
    const JsonValue* v = Member(object, key);
    if (v == nullptr || v->IsNull()) {
        return fallback;
    }
    if (!v->IsString()) {
        throw LoadError("\"" + std::string(key) + "\" must be a text");
    }
    return v->AsString();
}

float Number(const JsonValue& object, std::string_view key, float fallback) {
    const JsonValue* v = Member(object, key);
    if (v == nullptr || v->IsNull()) {
        return fallback;
    }
    if (!v->IsNumber()) {
        throw LoadError("\"" + std::string(key) + "\" must be a number");
    }
    return static_cast<float>(v->AsNumber());
}

bool Bool(const JsonValue& object, std::string_view key, bool fallback) {
    const JsonValue* v = Member(object, key);
    if (v == nullptr || v->IsNull()) {
        return fallback;
    }
    if (!v->IsBool()) {
        throw LoadError("\"" + std::string(key) + "\" must be true or false");
    }
    return v->AsBool();
}

// Returns a reference into the parsed document, valid only while that document lives. A missing or
// null list gives the shared empty one, which is static so that the reference outlives the call
// and callers can loop without a null test.
const JsonArray& Array(const JsonValue& object, std::string_view key) {
    static const JsonArray empty;
    const JsonValue* v = Member(object, key);
    if (v == nullptr || v->IsNull()) {
        return empty;
    }
    if (!v->IsArray()) {
        throw LoadError("\"" + std::string(key) + "\" must be a list");
    }
    return v->AsArray();
}

// A missing, null or empty list means zero; a list of any other length than three is an error
// rather than being padded.
Vector3 Vector(const JsonValue& object, std::string_view key) {
    const JsonArray& a = Array(object, key);
    if (a.empty()) {
        return Vector3::zero;
    }
    if (a.size() != 3 || !a[0].IsNumber() || !a[1].IsNumber() || !a[2].IsNumber()) {
        throw LoadError("\"" + std::string(key) + "\" must be three numbers");
    }
    return {static_cast<float>(a[0].AsNumber()), static_cast<float>(a[1].AsNumber()),
            static_cast<float>(a[2].AsNumber())};
}

// [[time, value], ...] or [[time, value, inTangent, outTangent], ...]; two numbers make
// straight segments.
AnimationCurve Curve(const JsonValue& object, std::string_view key) {
    std::vector<Keyframe> keys;
    // One key with four numbers turns off the computed tangents for the whole curve; two-number
    // keys beside it then keep the tangents the Keyframe constructor gave them.
    bool hasTangents = false;
    for (const JsonValue& k : Array(object, key)) {
        if (!k.IsArray() || (k.AsArray().size() != 2 && k.AsArray().size() != 4)) {
            throw LoadError("curve keys are [time, value] or [time, value, in, out]");
        }
        const JsonArray& a = k.AsArray();
        for (const JsonValue& n : a) {
            if (!n.IsNumber()) {
                throw LoadError("curve keys hold numbers only");
            }
        }
        Keyframe key(static_cast<float>(a[0].AsNumber()), static_cast<float>(a[1].AsNumber()));
        if (a.size() == 4) {
            hasTangents = true;
            key.inTangent = static_cast<float>(a[2].AsNumber());
            key.outTangent = static_cast<float>(a[3].AsNumber());
        }
        keys.push_back(key);
    }
    if (!hasTangents) {
        for (std::size_t i = 0; i < keys.size(); ++i) {
            // Each tangent is the slope to the neighbour on that side. For [0, 1], [0.5, 3], [1,
            // 3] the middle key gets in = (3 - 1) / 0.5 = 4 and out = 0. The time test prevents a
            // division by zero when two keys share a time, and the outer sides of the first and
            // last key have no neighbour, so they are left alone.
            if (i > 0 && keys[i].time > keys[i - 1].time) {
                keys[i].inTangent =
                    (keys[i].value - keys[i - 1].value) / (keys[i].time - keys[i - 1].time);
            }
            if (i + 1 < keys.size() && keys[i + 1].time > keys[i].time) {
                keys[i].outTangent =
                    (keys[i + 1].value - keys[i].value) / (keys[i + 1].time - keys[i].time);
            }
        }
    }
    return AnimationCurve(std::move(keys));
}

// The match is exact, including case: "float" is not "Float". The text in what only names the kind
// of value in the error message.
template <class Enum>
Enum Parse(const std::string& text, const std::map<std::string, Enum>& names, const char* what) {
    auto it = names.find(text);
    if (it == names.end()) {
        throw LoadError("unknown " + std::string(what) + " \"" + text + "\"");
    }
    return it->second;
}

// Holds the state of a single load. It keeps references to the document and the resolver, so both
// must outlive it.
class Loader {
public:
    Loader(const JsonValue& root, const AnimatorControllerLoader::ClipResolver& resolver)
        : root_(root), resolver_(resolver) {}

    std::shared_ptr<AnimatorController> Load() {
        if (!root_.IsObject()) {
            throw LoadError("the text is not a JSON object");
        }
        // From here on the controller is owned only by this local until it is returned, so any
        // throw below discards it whole.
        auto controller = std::make_shared<AnimatorController>(String(root_, "name", "Controller"));
        for (const JsonValue& p : Array(root_, "parameters")) {
            ReadParameter(*controller, p);
        }
        for (const JsonValue& c : Array(root_, "clips")) {
            ReadClip(c);
        }
        const JsonArray& layers = Array(root_, "layers");
        if (layers.empty()) {
            throw LoadError("a controller needs at least one layer");
        }
        // Layers are added in text order, which also decides which one counts as the first layer
        // in ReadLayer.
        for (const JsonValue& l : layers) {
            ReadLayer(*controller, l);
        }
        return controller;
    }

private:
    void ReadParameter(AnimatorController& controller, const JsonValue& p) {
        static const std::map<std::string, AnimatorControllerParameterType> types = {
            {"Float", AnimatorControllerParameterType::Float},
            {"Int", AnimatorControllerParameterType::Int},
            {"Bool", AnimatorControllerParameterType::Bool},
            {"Trigger", AnimatorControllerParameterType::Trigger}};
        const std::string name = String(p, "name");
        if (name.empty()) {
            throw LoadError("a parameter has no name");
        }
        auto& parameter = controller.AddParameter(
            name, Parse(String(p, "type", "Float"), types, "parameter type"));
        // The type decides which kind of "default" is accepted: a number for Float and Int, true
        // or false for Bool.
        switch (parameter.type) {
        case AnimatorControllerParameterType::Float:
            parameter.defaultFloat = Number(p, "default", 0.0f);
            break;
        case AnimatorControllerParameterType::Int:
            // The cast drops the fraction towards zero: 2.7 gives 2 and -2.7 gives -2.
            parameter.defaultInt = static_cast<int>(Number(p, "default", 0.0f));
            break;
        case AnimatorControllerParameterType::Bool:
            parameter.defaultBool = Bool(p, "default", false);
            break;
        // Triggers take no default; a "default" member in the text is ignored without an error.
        case AnimatorControllerParameterType::Trigger:
            break;
        }
    }

    void ReadClip(const JsonValue& c) {
        const std::string name = String(c, "name");
        if (name.empty()) {
            throw LoadError("a clip has no name");
        }
        auto clip = std::make_shared<AnimationClip>(name, Number(c, "length", 1.0f),
                                                    Bool(c, "loop", false));
        // A "rootMotion" that is not an object is skipped silently, unlike the members read
        // through the typed readers.
        if (const JsonValue* root = Member(c, "rootMotion"); root && root->IsObject()) {
            RootMotion motion;
            motion.velocity = Vector(*root, "velocity");
            motion.angularVelocity = Vector(*root, "angularVelocity");
            if (const JsonValue* position = Member(*root, "position"); position) {
                // Having "position" at all marks the motion as keyed, even if some axes are
                // absent; an absent axis becomes a curve without keys.
                motion.keyed = true;
                motion.positionX = Curve(*position, "x");
                motion.positionY = Curve(*position, "y");
                motion.positionZ = Curve(*position, "z");
            }
            if (Member(*root, "rotationY") != nullptr) {
                motion.keyed = true;
                motion.rotationY = Curve(*root, "rotationY");
            }
            clip->SetRootMotion(std::move(motion));
        }
        for (const JsonValue& e : Array(c, "events")) {
            AnimationEvent event;
            event.time = Number(e, "time", 0.0f);
            event.functionName = String(e, "function");
            if (event.functionName.empty()) {
                throw LoadError("an event of clip \"" + name + "\" has no function");
            }
            // An event carries one argument, and the first member present wins: with both "float"
            // and "int" given, only the float is kept. With none of the three, the argument kind
            // stays at the AnimationEvent default.
            if (Member(e, "float")) {
                event.argument = AnimationEventArgument::Float;
                event.floatParameter = Number(e, "float", 0.0f);
            } else if (Member(e, "int")) {
                event.argument = AnimationEventArgument::Int;
                event.intParameter = static_cast<int>(Number(e, "int", 0.0f));
            } else if (Member(e, "string")) {
                event.argument = AnimationEventArgument::String;
                event.stringParameter = String(e, "string");
            }
            clip->AddEvent(std::move(event));
        }
        for (const JsonValue& curve : Array(c, "curves")) {
            clip->SetCurve(String(curve, "path"), String(curve, "type"), String(curve, "property"),
                           Curve(curve, "keys"));
        }
        // A later clip of the same name replaces the earlier one. As all clips are read before the
        // first layer, every state sees the replacement.
        clips_[name] = std::move(clip);
    }

    // Clips defined in the text take precedence over the resolver. A clip from the resolver is
    // stored too, so it is asked once per name and all users of that name in this load share one
    // object.
    std::shared_ptr<AnimationClip> FindClip(const std::string& name) {
        if (auto it = clips_.find(name); it != clips_.end()) {
            return it->second;
        }
        // The resolver is optional, and calling an empty std::function would throw, hence the
        // test. A null clip from it falls through to the error below.
        if (resolver_) {
            if (auto clip = resolver_(name)) {
                clips_[name] = clip;
                return clip;
            }
        }
        throw LoadError("unknown clip \"" + name + "\"");
    }

    // Accepts null for no motion, a text for a clip name, or an object for a blend tree. Trees
    // nest, as each child's motion is read by this same method.
    std::shared_ptr<Motion> ReadMotion(const JsonValue& m) {
        if (m.IsNull()) {
            return nullptr;
        }
        if (m.IsString()) {
            return FindClip(m.AsString());
        }
        if (!m.IsObject()) {
            throw LoadError("a motion is a clip name or a blend tree");
        }
        static const std::map<std::string, BlendTreeType> types = {
            {"1D", BlendTreeType::Simple1D},
            {"2D", BlendTreeType::SimpleDirectional2D},
            {"Directional", BlendTreeType::FreeformDirectional2D},
            {"Cartesian", BlendTreeType::FreeformCartesian2D},
            {"Direct", BlendTreeType::Direct}};
        auto tree = std::make_shared<BlendTree>(String(m, "name", "Blend Tree"));
        tree->blendType = Parse(String(m, "blend", "1D"), types, "blend type");
        tree->blendParameter = String(m, "parameter");
        tree->blendParameterY = String(m, "parameterY");
        for (const JsonValue& c : Array(m, "children")) {
            ChildMotion child;
            const JsonValue* motion = Member(c, "motion");
            // The member must be present, but it may be null, which gives a child with a null
            // motion.
            if (motion == nullptr) {
                throw LoadError("a blend tree child has no motion");
            }
            child.motion = ReadMotion(*motion);
            child.threshold = Number(c, "threshold", 0.0f);
            const JsonArray& position = Array(c, "position");
            // A list that is not exactly two numbers leaves the child's default position instead
            // of failing, since only some blend types need one.
            if (position.size() == 2 && position[0].IsNumber() && position[1].IsNumber()) {
                child.position = {static_cast<float>(position[0].AsNumber()),
                                  static_cast<float>(position[1].AsNumber())};
            }
            child.timeScale = Number(c, "timeScale", 1.0f);
            child.directBlendParameter = String(c, "directParameter");
            tree->children.push_back(std::move(child));
        }
        return tree;
    }

    // First pass: machines and states; transitions wait until every state exists.
    void ReadMachine(AnimatorStateMachine& machine, const JsonValue& m) {
        if (!m.IsObject()) {
            throw LoadError("a state machine must be an object");
        }
        for (const JsonValue& s : Array(m, "states")) {
            const std::string name = String(s, "name");
            if (name.empty()) {
                throw LoadError("a state has no name");
            }
            AnimatorState* state = machine.AddState(name);
            state->tag = String(s, "tag");
            state->speed = Number(s, "speed", 1.0f);
            state->speedParameter = String(s, "speedParameter");
            // The switch has no member of its own in the text: naming a speed parameter is what
            // turns it on.
            state->speedParameterActive = !state->speedParameter.empty();
            state->cycleOffset = Number(s, "cycleOffset", 0.0f);
            if (const JsonValue* motion = Member(s, "motion")) {
                state->motion = ReadMotion(*motion);
            }
            ReadBehaviours(state->behaviours, s);
            // The address stays good because the document is not changed during the load and
            // FromJson keeps it alive until Load returns.
            pendingStates_.push_back({state, &s});
        }
        for (const JsonValue& child : Array(m, "stateMachines")) {
            AnimatorStateMachine* sub = machine.AddStateMachine(String(child, "name", "Sub"));
            // A child machine queues itself before its parent does. With Sub inside Base Layer,
            // the queue holds Sub and then Base Layer.
            ReadMachine(*sub, child);
        }
        if (const std::string name = String(m, "defaultState"); !name.empty()) {
            // Looked up after the sub-machines are read, so the default may also be a state
            // further down, such as "Sub.State".
            AnimatorState* state = machine.FindState(name);
            if (state == nullptr) {
                throw LoadError("default state \"" + name + "\" is not in \"" + machine.name() +
                                "\"");
            }
            machine.SetDefaultState(state);
        }
        pendingMachines_.push_back({&machine, &m});
    }

    // The type name selects the prototype to create. Its Load then receives the whole JSON object,
    // with the behaviour's own fields beside "type", before the list takes ownership.
    void ReadBehaviours(BehaviourList& list, const JsonValue& owner) {
        for (const JsonValue& b : Array(owner, "behaviours")) {
            const std::string type = String(b, "type");
            auto behaviour = StateMachineBehaviour::Create(type);
            if (!behaviour) {
                throw LoadError("unknown state behaviour \"" + type + "\"");
            }
            behaviour->Load(b);
            list.push_back(std::move(behaviour));
        }
    }

    // Fills the part shared by state, Any State and entry transitions. The first target given
    // wins, in the order "to", "toMachine", "toExit", and "toExit": false counts as no target.
    // Names are searched from the layer's root machine, not from the machine that holds the
    // transition, so layerRoot_ must be set and all the layer's states must exist.
    void ReadTarget(AnimatorTransitionBase& t, const JsonValue& j) {
        if (const std::string to = String(j, "to"); !to.empty()) {
            t.destinationState = layerRoot_->FindState(to);
            if (t.destinationState == nullptr) {
                throw LoadError("transition to unknown state \"" + to + "\"");
            }
        } else if (const std::string machine = String(j, "toMachine"); !machine.empty()) {
            t.destinationStateMachine = layerRoot_->FindStateMachine(machine);
            if (t.destinationStateMachine == nullptr) {
                throw LoadError("transition to unknown state machine \"" + machine + "\"");
            }
        } else if (Bool(j, "toExit", false)) {
            t.isExit = true;
        } else {
            throw LoadError("a transition needs \"to\", \"toMachine\" or \"toExit\"");
        }
        static const std::map<std::string, AnimatorConditionMode> modes = {
            {"If", AnimatorConditionMode::If},
            {"IfNot", AnimatorConditionMode::IfNot},
            {"Greater", AnimatorConditionMode::Greater},
            {"Less", AnimatorConditionMode::Less},
            {"Equals", AnimatorConditionMode::Equals},
            {"NotEqual", AnimatorConditionMode::NotEqual}};
        for (const JsonValue& c : Array(j, "conditions")) {
            const std::string parameter = String(c, "parameter");
            if (parameter.empty()) {
                throw LoadError("a condition has no parameter");
            }
            // Without a "mode" the condition is If, and a missing threshold is 0.
            t.conditions.push_back({Parse(String(c, "mode", "If"), modes, "condition mode"),
                                    parameter, Number(c, "threshold", 0.0f)});
        }
        t.mute = Bool(j, "mute", false);
        t.solo = Bool(j, "solo", false);
        t.name = String(j, "name");
    }

    // The fallbacks repeat the initialisers of AnimatorStateTransition, so a loaded transition
    // with members left out equals one built in code. Change both together.
    void ReadStateTransition(AnimatorStateTransition& t, const JsonValue& j) {
        static const std::map<std::string, TransitionInterruptionSource> sources = {
            {"None", TransitionInterruptionSource::None},
            {"Source", TransitionInterruptionSource::Source},
            {"Destination", TransitionInterruptionSource::Destination},
            {"SourceThenDestination", TransitionInterruptionSource::SourceThenDestination},
            {"DestinationThenSource", TransitionInterruptionSource::DestinationThenSource}};
        ReadTarget(t, j);
        t.hasExitTime = Bool(j, "hasExitTime", false);
        t.exitTime = Number(j, "exitTime", 0.75f);
        t.duration = Number(j, "duration", 0.25f);
        t.hasFixedDuration = Bool(j, "fixedDuration", true);
        t.offset = Number(j, "offset", 0.0f);
        t.interruptionSource = Parse(String(j, "interruption", "None"), sources, "interruption");
        t.orderedInterruption = Bool(j, "orderedInterruption", true);
        t.canTransitionToSelf = Bool(j, "canTransitionToSelf", true);
    }

    void ReadLayer(AnimatorController& controller, const JsonValue& l) {
        // This reference points into the controller's layer vector, so it must not be used after
        // another AddLayer.
        AnimatorControllerLayer& layer = controller.AddLayer(String(l, "name", "Base Layer"));
        // The new layer is already counted, so the size is 1 for the first layer and its "weight"
        // is ignored. From the second on the weight is read, and it is 0 when left out.
        if (controller.layers().size() > 1) {
            layer.defaultWeight = Number(l, "weight", 0.0f);
        }
        layer.iKPass = Bool(l, "ikPass", false);
        const JsonValue* machine = Member(l, "stateMachine");
        if (machine == nullptr) {
            throw LoadError("layer \"" + layer.name + "\" has no state machine");
        }
        layerRoot_ = layer.stateMachine.get();
        // Entries left from the previous layer would have their transitions read a second time,
        // against the wrong root.
        pendingStates_.clear();
        pendingMachines_.clear();
        ReadMachine(*layer.stateMachine, *machine);
        // Second pass: every state and machine of this layer now exists, so targets can be found
        // whatever their order in the text.
        for (auto& [state, json] : pendingStates_) {
            for (const JsonValue& t : Array(*json, "transitions")) {
                auto transition = std::make_unique<AnimatorStateTransition>();
                ReadStateTransition(*transition, t);
                state->transitions.push_back(std::move(transition));
            }
        }
        for (auto& [m, json] : pendingMachines_) {
            for (const JsonValue& t : Array(*json, "anyStateTransitions")) {
                // Added with a null destination, which ReadTarget then replaces, or leaves null
                // for a machine or exit target.
                AnimatorStateTransition& transition = m->AddAnyStateTransition(nullptr);
                ReadStateTransition(transition, t);
            }
            for (const JsonValue& t : Array(*json, "entryTransitions")) {
                // Entry transitions are stored by value in a vector, so this reference holds only
                // until the next one is added; it is filled in completely before that.
                AnimatorTransition& transition = m->AddEntryTransition(nullptr);
                ReadTarget(transition, t);
            }
            ReadBehaviours(m->behaviours, *json);
        }
    }

    // Both pointers are borrowed. The machine owns the state through a unique_ptr, so the address
    // survives growth of its state list.
    struct PendingState {
        AnimatorState* state;
        const JsonValue* json;
    };
    struct PendingMachine {
        AnimatorStateMachine* machine;
        const JsonValue* json;
    };

    const JsonValue& root_;
    const AnimatorControllerLoader::ClipResolver& resolver_;
    // Clips by name for this load only; afterwards a clip lives on through the motions that share
    // it.
    std::map<std::string, std::shared_ptr<AnimationClip>> clips_;
    AnimatorStateMachine* layerRoot_ = nullptr;
    std::vector<PendingState> pendingStates_;
    std::vector<PendingMachine> pendingMachines_;
};

} // namespace

std::shared_ptr<AnimatorController>
AnimatorControllerLoader::FromJson(std::string_view text, const ClipResolver& resolver) {
    try {
        // Declared before the Loader temporary, so it outlives the pointers into it that the
        // pending lists hold.
        const JsonValue root = JsonParser::Parse(text);
        return Loader(root, resolver).Load();
    } catch (const JsonParseError& e) {
        Log::Error(std::string("Animator controller: ") + e.what());
    } catch (const LoadError& e) {
        Log::Error(std::string("Animator controller: ") + e.what());
    } catch (const std::bad_variant_access&) {
        Log::Error("Animator controller: a value has the wrong kind");
    }
    return nullptr;
}

} // namespace engine
