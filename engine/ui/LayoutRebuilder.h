#pragma once

#include <vector>

namespace engine {
class Component;
class RectTransform;
} // namespace engine

namespace engine::ui {

// Runs the layout: for each axis, every element's sizes are gathered children first, then
// the controllers set rectangles parents first (a fitter on an object before a group).
// The UI runs it after LateUpdate for every enabled layout controller; code that needs the
// result at once forces it.
class LayoutRebuilder {
public:
    static void ForceRebuildLayoutImmediate(RectTransform* layoutRoot);
    // The layout runs every frame; kept for callers that mark it.
    static void MarkLayoutForRebuild(RectTransform*) {}
    // The controllers' topmost layout roots, each rebuilt once.
    static void RebuildControllers(const std::vector<Component*>& controllers);
};

} // namespace engine::ui
