#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine {
class Component;
class RectTransform;
class Transform;
} // namespace engine

namespace engine::ui {

// Runs the layout: for each axis, every element's sizes are gathered children first, then
// the controllers set rectangles parents first (a fitter on an object before a group).
// The UI runs it after LateUpdate for the roots of the enabled layout controllers whose
// inputs changed; code that needs the result at once forces it.
class LayoutRebuilder {
public:
    // What a root's layout was last run on: a hash of its inputs, or none (run every frame).
    struct RootState {
        std::uint64_t signature = 0;
        bool known = false;
        bool marked = false; // asked for again whatever its inputs
    };
    using RootStates = std::unordered_map<const Transform*, RootState>;

    static void ForceRebuildLayoutImmediate(RectTransform* layoutRoot);
    // Has the layout at (and above) this element run again at the end of the frame.
    static void MarkLayoutForRebuild(RectTransform* rect);
    // The controllers' topmost layout roots, each rebuilt once.
    static void RebuildControllers(const std::vector<Component*>& controllers);
    // The same for the roots whose inputs differ from those of their last run (kept in
    // `states`; roots no longer there are forgotten). Inputs: every rectangle's anchors,
    // pivot, size and position, the root's parent rectangle (the screen), the sizes each
    // layout element asks for (text, sprite), the controllers' settings, what is active
    // and enabled, and the order of children.
    static void RebuildChanged(const std::vector<Component*>& controllers, RootStates& states);
    // The inputs of the layout below `root`; false when some controller cannot describe
    // its settings.
    [[nodiscard]] static bool Signature(const Transform* root, std::uint64_t& signature);
};

} // namespace engine::ui
