#pragma once

#include "engine/gui/GUILayoutOption.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/ui/RectOffset.h"

#include <span>
#include <vector>

namespace engine {

class GUIStyle;

// The automatic layout of one immediate-mode pass. In the layout event every GUILayout
// call records an entry (a control's wanted size, a group, an area); the sizes and
// rectangles are then computed, and in the following event the same calls, in the same
// order, take their rectangles back.
class GuiLayoutCache {
public:
    static constexpr float Spacing = 4.0f;
    static constexpr float ScrollbarWidth = 15.0f;

    // Starts a pass over the whole screen; a layout pass forgets the previous entries.
    void Begin(bool layoutPass, const Rect& screen);
    // Computes rectangles after a layout pass.
    void End();
    [[nodiscard]] bool layoutPass() const { return layoutPass_; }

    // An area with its own rectangle, in the coordinates of the current GUI group.
    void BeginArea(const Rect& area);
    // An area as wide as the scroll view whose rectangle was taken last, as high as its
    // content; returns the content rectangle.
    Rect BeginScrollContent();
    void EndArea();

    // A row or column inside the current group; returns its rectangle.
    Rect BeginGroup(bool vertical, const GUIStyle* style, std::span<const GUILayoutOption> options);
    void EndGroup();

    // The rectangle of a control that wants `size`.
    Rect GetRect(const Vector2& size, const GUIStyle& style,
                 std::span<const GUILayoutOption> options);
    // Room along the current group's axis.
    Rect Space(float pixels);
    Rect FlexibleSpace();
    [[nodiscard]] bool parentIsVertical() const;

private:
    enum class Kind { Area, ScrollContent, Group, Leaf };
    struct Entry {
        Kind kind = Kind::Leaf;
        bool vertical = true;
        Vector2 size;
        float minWidth = 0.0f;
        float maxWidth = -1.0f;
        float minHeight = 0.0f;
        float maxHeight = -1.0f;
        bool stretchWidth = false;
        bool stretchHeight = false;
        bool fixedWidth = false;
        bool fixedHeight = false;
        RectOffset padding;
        int parent = -1;
        int scrollLeaf = -1; // the scroll view leaf a content area belongs to
        std::vector<int> children;
        Rect area;
        Rect rect;
    };

    int Add(Entry entry);
    Rect Take(Kind kind);
    void ApplyOptions(Entry& entry, std::span<const GUILayoutOption> options) const;
    void Measure(int index);
    void Place(int index, const Rect& rect);

    std::vector<Entry> entries_;
    std::vector<int> stack_;
    std::size_t cursor_ = 0;
    bool layoutPass_ = true;
    bool mismatchReported_ = false;
    int lastLeaf_ = -1;
};

} // namespace engine
