/*
 * Lays out GUI controls in two passes over the same calls. The layout pass appends entries to a
 * flat list, linked into trees by index, and hands back empty rectangles; End then measures each
 * tree from the leaves up and places it from the root down. The next pass walks that list with a
 * cursor and returns the stored rectangles, so its calls must match in kind and order. A stack of
 * entry indices tracks the open areas and groups in both passes, so every begin needs its end.
 */
#include "engine/gui/GuiLayoutCache.h"

#include "engine/core/Log.h"
#include "engine/gui/GUIStyle.h"

#include <algorithm>

namespace engine {

void GuiLayoutCache::Begin(bool layoutPass, const Rect& screen) {
    layoutPass_ = layoutPass;
    cursor_ = 0;
    stack_.clear();
    lastLeaf_ = -1;
    // Other passes keep the entries, since they read the rectangles held there. The flag is kept
    // as well, so at most one mismatch is logged until the next layout pass.
    if (layoutPass_) {
        entries_.clear();
        mismatchReported_ = false;
    }
    // The screen itself is the outermost area, so calls outside any explicit area still have a
    // parent. In a layout pass it becomes entry 0.
    BeginArea(screen);
}

void GuiLayoutCache::End() {
    EndArea();
    if (!layoutPass_) {
        return;
    }
    // Index order matters: a scroll view's leaf is recorded before its content, in an area with a
    // lower index, so its rectangle is known by the time the content needs it.
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        Entry& entry = entries_[i];
        if (entry.kind != Kind::Area && entry.kind != Kind::ScrollContent) {
            continue;
        }
        Measure(static_cast<int>(i));
        if (entry.kind == Kind::ScrollContent && entry.scrollLeaf >= 0) {
            const Rect view = entries_[static_cast<std::size_t>(entry.scrollLeaf)].rect;
            float width = view.width;
            const float height = entry.size.y;
            // In a view 200 by 100, content 150 high gets a width of 185, while content exactly
            // 100 high keeps the full 200.
            if (height > view.height) {
                width -= ScrollbarWidth; // room for the vertical bar
            }
            // Content wider than the view keeps its own width instead of being squeezed.
            entry.area = {0.0f, 0.0f, std::max(width, entry.size.x), height};
        }
        Place(static_cast<int>(i), entry.area);
    }
}

int GuiLayoutCache::Add(Entry entry) {
    entry.parent = stack_.empty() ? -1 : stack_.back();
    entries_.push_back(std::move(entry));
    // Entries refer to each other by index because appending may move them in memory, which would
    // break pointers.
    const int index = static_cast<int>(entries_.size()) - 1;
    // Areas lie over the layout rather than in it: they take no room in their parent.
    const bool area =
        entries_.back().kind == Kind::Area || entries_.back().kind == Kind::ScrollContent;
    if (entries_.back().parent >= 0 && !area) {
        entries_[static_cast<std::size_t>(entries_.back().parent)].children.push_back(index);
    }
    return index;
}

// Returns the next stored rectangle if its kind matches. On a mismatch the cursor stays where it
// is, so a later call of the expected kind can still pick up its entry.
Rect GuiLayoutCache::Take(Kind kind) {
    if (cursor_ >= entries_.size() || entries_[cursor_].kind != kind) {
        if (!mismatchReported_) {
            mismatchReported_ = true;
            Log::Error(
                "GUILayout: the controls of this event differ from those of the layout event");
        }
        return Rect::zero;
    }
    return entries_[cursor_++].rect;
}

bool GuiLayoutCache::parentIsVertical() const {
    if (stack_.empty()) {
        return true;
    }
    const int top = stack_.back();
    return top < 0 || entries_.empty() || entries_[static_cast<std::size_t>(top)].vertical;
}

// Options apply in order, so a later one wins: a fixed width turns stretching off, but a
// StretchWidth after it can turn it on again. Minimum and maximum are only stored here; Place
// enforces them.
void GuiLayoutCache::ApplyOptions(Entry& entry, std::span<const GUILayoutOption> options) const {
    using Type = GUILayoutOption::Type;
    for (const GUILayoutOption& option : options) {
        switch (option.type) {
        case Type::FixedWidth:
            entry.size.x = option.value;
            entry.fixedWidth = true;
            entry.stretchWidth = false;
            break;
        case Type::FixedHeight:
            entry.size.y = option.value;
            entry.fixedHeight = true;
            entry.stretchHeight = false;
            break;
        case Type::MinWidth:
            entry.minWidth = option.value;
            break;
        case Type::MaxWidth:
            entry.maxWidth = option.value;
            break;
        case Type::MinHeight:
            entry.minHeight = option.value;
            break;
        case Type::MaxHeight:
            entry.maxHeight = option.value;
            break;
        case Type::StretchWidth:
            entry.stretchWidth = option.value != 0.0f;
            break;
        case Type::StretchHeight:
            entry.stretchHeight = option.value != 0.0f;
            break;
        }
    }
}

void GuiLayoutCache::BeginArea(const Rect& area) {
    if (layoutPass_) {
        Entry entry;
        entry.kind = Kind::Area;
        entry.area = area;
        entry.size = entry.area.size();
        stack_.push_back(Add(std::move(entry)));
    } else {
        // The index is saved before Take moves the cursor, so the stack names this area and not
        // the entry after it.
        stack_.push_back(static_cast<int>(cursor_));
        (void)Take(Kind::Area);
    }
}

Rect GuiLayoutCache::BeginScrollContent() {
    if (layoutPass_) {
        Entry entry;
        entry.kind = Kind::ScrollContent;
        // Ties the content to the latest leaf, so the scroll view must ask for its rectangle just
        // before this call.
        entry.scrollLeaf = lastLeaf_;
        stack_.push_back(Add(std::move(entry)));
        return Rect::zero;
    }
    stack_.push_back(static_cast<int>(cursor_));
    return Take(Kind::ScrollContent);
}

void GuiLayoutCache::EndArea() {
    if (!stack_.empty()) {
        stack_.pop_back();
    }
}

Rect GuiLayoutCache::BeginGroup(bool vertical, const GUIStyle* style,
                                std::span<const GUILayoutOption> options) {
    if (!layoutPass_) {
        stack_.push_back(static_cast<int>(cursor_));
        return Take(Kind::Group);
    }
    Entry entry;
    entry.kind = Kind::Group;
    entry.vertical = vertical;
    // Groups share in spare width unless an option says otherwise, but not in spare height.
    entry.stretchWidth = true;
    if (style != nullptr) {
        entry.padding = style->padding;
    }
    ApplyOptions(entry, options);
    stack_.push_back(Add(std::move(entry)));
    return Rect::zero;
}

void GuiLayoutCache::EndGroup() {
    if (!stack_.empty()) {
        stack_.pop_back();
    }
}

Rect GuiLayoutCache::GetRect(const Vector2& size, const GUIStyle& style,
                             std::span<const GUILayoutOption> options) {
    if (!layoutPass_) {
        lastLeaf_ = static_cast<int>(cursor_);
        return Take(Kind::Leaf);
    }
    Entry entry;
    entry.kind = Kind::Leaf;
    entry.size = size;
    // A size fixed by the style rules out stretching on that axis, though the options applied next
    // may still change it.
    entry.stretchWidth = style.stretchWidth && style.fixedWidth <= 0.0f;
    entry.stretchHeight = style.stretchHeight && style.fixedHeight <= 0.0f;
    ApplyOptions(entry, options);
    lastLeaf_ = Add(std::move(entry));
    return Rect::zero;
}

Rect GuiLayoutCache::Space(float pixels) {
    const bool vertical = parentIsVertical();
    GUIStyle none;
    // Styles stretch in width by default; left on, a gap in a row would grow beyond the pixels
    // asked for.
    none.stretchWidth = false;
    // Space of 10 becomes a leaf 0 by 10 in a column and 10 by 0 in a row.
    return GetRect(vertical ? Vector2{0.0f, pixels} : Vector2{pixels, 0.0f}, none, {});
}

Rect GuiLayoutCache::FlexibleSpace() {
    GUIStyle none;
    const bool vertical = parentIsVertical();
    // Wants no size of its own and stretches only along the group's axis, so it pushes its
    // neighbours apart.
    none.stretchWidth = !vertical;
    none.stretchHeight = vertical;
    return GetRect(Vector2::zero, none, {});
}

// Sets wanted sizes from the children up. Nested areas are not reached here, as Add leaves them
// out of the child lists; End measures them on their own.
void GuiLayoutCache::Measure(int index) {
    Entry& entry = entries_[static_cast<std::size_t>(index)];
    if (entry.kind == Kind::Leaf) {
        return;
    }
    for (int child : entry.children) {
        Measure(child);
    }
    // Checked only after the children are measured, because Place needs their sizes.
    if (entry.kind == Kind::Area) {
        return; // its size is given
    }
    Vector2 content;
    const std::size_t count = entry.children.size();
    for (int child : entry.children) {
        const Vector2 size = entries_[static_cast<std::size_t>(child)].size;
        if (entry.vertical) {
            content.x = std::max(content.x, size.x);
            content.y += size.y;
        } else {
            content.x += size.x;
            content.y = std::max(content.y, size.y);
        }
    }
    // Gaps lie between children only: a column of two, 20 and 30 high, needs 20 + 30 + 4 = 54
    // before padding.
    if (count > 1) {
        (entry.vertical ? content.y : content.x) += Spacing * static_cast<float>(count - 1);
    }
    content.x += static_cast<float>(entry.padding.horizontal());
    content.y += static_cast<float>(entry.padding.vertical());
    if (!entry.fixedWidth) {
        entry.size.x = content.x;
    }
    if (!entry.fixedHeight) {
        entry.size.y = content.y;
    }
}

// Gives an entry its rectangle, then divides the inside among its children along the group's axis.
// In a row 300 wide without padding, children of 50 and 70 use 124 with the gap; if only the
// second stretches, it takes the spare 176 and lies at 54, 246 wide.
void GuiLayoutCache::Place(int index, const Rect& rect) {
    Entry& entry = entries_[static_cast<std::size_t>(index)];
    entry.rect = rect;
    if (entry.kind == Kind::Leaf) {
        return;
    }
    const Rect inner = entry.padding.Remove(rect);
    const std::size_t count = entry.children.size();
    const float gaps = count > 1 ? Spacing * static_cast<float>(count - 1) : 0.0f;
    float used = gaps;
    int stretching = 0;
    for (int child : entry.children) {
        const Entry& c = entries_[static_cast<std::size_t>(child)];
        used += entry.vertical ? c.size.y : c.size.x;
        if (entry.vertical ? c.stretchHeight : c.stretchWidth) {
            ++stretching;
        }
    }
    // When the children need more than there is, the spare room is zero and they run past the edge
    // at their wanted size.
    const float spare = std::max(0.0f, (entry.vertical ? inner.height : inner.width) - used);
    const float share = stretching > 0 ? spare / static_cast<float>(stretching) : 0.0f;
    float cursor = entry.vertical ? inner.y : inner.x;
    for (int child : entry.children) {
        const Entry& c = entries_[static_cast<std::size_t>(child)];
        auto limit = [](float value, float min, float max) {
            // The maximum is applied last, so it beats a larger minimum; a negative maximum means
            // no limit.
            value = std::max(value, min);
            return max >= 0.0f ? std::min(value, max) : value;
        };
        Rect placed;
        if (entry.vertical) {
            const float height = c.size.y + (c.stretchHeight ? share : 0.0f);
            // Across the axis, a stretching child fills the column and any other is cut down to
            // fit it.
            const float width = c.stretchWidth ? inner.width : std::min(c.size.x, inner.width);
            placed = {inner.x, cursor, limit(width, c.minWidth, c.maxWidth),
                      limit(height, c.minHeight, c.maxHeight)};
            // Advances by the limited height, so a child held to its minimum or maximum leaves
            // neither overlap nor hole.
            cursor += placed.height + Spacing;
        } else {
            const float width = c.size.x + (c.stretchWidth ? share : 0.0f);
            const float height = c.stretchHeight ? inner.height : std::min(c.size.y, inner.height);
            placed = {cursor, inner.y, limit(width, c.minWidth, c.maxWidth),
                      limit(height, c.minHeight, c.maxHeight)};
            cursor += placed.width + Spacing;
        }
        Place(child, placed);
    }
}

} // namespace engine
