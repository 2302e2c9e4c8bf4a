#pragma once

#include <functional>
#include <memory>
#include <string_view>

namespace engine {

class AnimationClip;
class AnimatorController;

// Reads controller assets written as JSON text:
//
//   { "name": "Player",
//     "parameters": [ {"name": "Forward", "type": "Float", "default": 0}, ... ],
//     "clips": [ {"name": "Walk", "length": 1, "loop": true,
//                 "rootMotion": {"velocity": [0, 0, 1.5], "angularVelocity": [0, 0, 0]},
//                 "events": [ {"time": 0.5, "function": "Step", "float": 1} ],
//                 "curves": [ {"path": "", "property": "Speed", "keys": [[0, 1], [1, 2]]},
//                             {"path": "Panel", "type": "CanvasGroup", "property": "m_Alpha",
//                              "keys": [[0, 1], [0.3, 0]]} ] } ],
//     "layers": [ { "name": "Base Layer", "weight": 1, "ikPass": true,
//                   "stateMachine": {
//                     "defaultState": "Idle",
//                     "states": [ {"name": "Idle", "tag": "", "speed": 1,
//                                  "speedParameter": "", "motion": "Idle" or a blend tree,
//                                  "behaviours": [ {"type": "RegisteredName", ...fields} ],
//                                  "transitions": [ {"to": "Walk" | "toMachine": "Sub" |
//                                                    "toExit": true,
//                                                    "conditions": [ {"parameter": "Forward",
//                                                      "mode": "Greater", "threshold": 0.1} ],
//                                                    "hasExitTime": false, "exitTime": 0.75,
//                                                    "duration": 0.25, "fixedDuration": true,
//                                                    "offset": 0, "interruption": "None",
//                                                    "orderedInterruption": true } ] } ],
//                     "stateMachines": [ { "name": "Sub", ...the same members } ],
//                     "anyStateTransitions": [ ...transitions, "canTransitionToSelf": false ],
//                     "entryTransitions": [ {"to": "Idle", "conditions": [...]} ] } } ] }
//
// A blend tree: {"blend": "1D" | "2D" | "Directional" | "Cartesian" | "Direct",
// "parameter": "X", "parameterY": "Y", "children": [ {"motion": ..., "threshold": 0,
// "position": [x, y], "timeScale": 1, "directParameter": "W"} ]}.
// State names in "to" are looked up from the layer: a name, or a path "Sub.State".
class AnimatorControllerLoader {
public:
    // Clips named by states but not defined in the text come from here (a shared library).
    using ClipResolver = std::function<std::shared_ptr<AnimationClip>(std::string_view name)>;

    // Null, with the reason logged as an error, when the text is not a valid controller.
    [[nodiscard]] static std::shared_ptr<AnimatorController>
    FromJson(std::string_view text, const ClipResolver& resolver = {});
};

} // namespace engine
