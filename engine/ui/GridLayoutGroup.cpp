/*
 * Lays children out in equal cells and reports the room the grid needs. The horizontal input comes
 * first, then the horizontal pass, which only sets anchors and sizes. The vertical input of a
 * flexible grid reads the resulting width to find its row count, so it must follow. The vertical
 * pass then works out columns and rows and places every child on both axes.
 */
#include "engine/ui/GridLayoutGroup.h"

#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace engine::ui {

// Adds each setting the layout code here reads, then the base's. A new setting that moves or sizes
// cells belongs here too.
bool GridLayoutGroup::AddSettings(LayoutHash& hash) const {
    hash.Add(static_cast<int>(startCorner));
    hash.Add(static_cast<int>(startAxis));
    hash.Add(cellSize.x);
    hash.Add(cellSize.y);
    hash.Add(spacing.x);
    hash.Add(spacing.y);
    hash.Add(static_cast<int>(constraint));
    hash.Add(constraintCount);
    return LayoutGroup::AddSettings(hash);
}

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    const int count = static_cast<int>(children_.size());
    // A count of zero or less is treated as 1, which also keeps the divisions below from dividing
    // by zero.
    const int limit = std::max(1, constraintCount);
    int minColumns = 0;
    int preferredColumns = 0;
    if (constraint == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = limit;
    } else if (constraint == Constraint::FixedRowCount) {
        // Rounds up to whole columns: 7 children in 3 rows need 3. The small subtraction keeps
        // float error in an exact quotient from adding a column.
        minColumns = preferredColumns = static_cast<int>(
            std::ceil(static_cast<float>(count) / static_cast<float>(limit) - 0.001f));
    } else {
        minColumns = 1;
        // Prefers a grid about as wide as it is high: 10 children have a root of about 3.16 and so
        // ask for 4 columns. The minimum is a single column.
        preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
    }
    const float horizontal = static_cast<float>(padding.horizontal());
    // Each column brings one gap, and the last gap is taken off again. With padding 20, cells of
    // 100, spacing 10 and 3 columns, the width is 20 + 330 - 10 = 340.
    SetLayoutInputForAxis(
        horizontal + (cellSize.x + spacing.x) * static_cast<float>(minColumns) - spacing.x,
        horizontal + (cellSize.x + spacing.x) * static_cast<float>(preferredColumns) - spacing.x,
        -1.0f, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    const int count = static_cast<int>(children_.size());
    const int limit = std::max(1, constraintCount);
    int minRows = 0;
    if (constraint == Constraint::FixedColumnCount) {
        minRows = static_cast<int>(
            std::ceil(static_cast<float>(count) / static_cast<float>(limit) - 0.001f));
    } else if (constraint == Constraint::FixedRowCount) {
        minRows = limit;
    } else {
        const float width = rectTransform()->rect().width;
        // The added spacing makes up for the last cell having no gap after it. A width of 340 with
        // padding 20, cells of 100 and spacing 10 gives 330 / 110 = 3 columns, so 7 children take
        // 3 rows.
        const int cellsX = std::max(
            1, static_cast<int>(std::floor(
                   (width - static_cast<float>(padding.horizontal()) + spacing.x + 0.001f) /
                   (cellSize.x + spacing.x))));
        minRows =
            static_cast<int>(std::ceil(static_cast<float>(count) / static_cast<float>(cellsX)));
    }
    const float space = static_cast<float>(padding.vertical()) +
                        (cellSize.y + spacing.y) * static_cast<float>(minRows) - spacing.y;
    SetLayoutInputForAxis(space, space, -1.0f, 1);
}

void GridLayoutGroup::SetLayoutHorizontal() {
    SetCellsAlongAxis(0);
}
void GridLayoutGroup::SetLayoutVertical() {
    SetCellsAlongAxis(1);
}

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
    const int count = static_cast<int>(children_.size());
    if (axis == 0) {
        // Sizes first; positions come with the vertical pass, when both sizes are known.
        for (RectTransform* child : children_) {
            child->SetAnchorMin({0.0f, 1.0f});
            child->SetAnchorMax({0.0f, 1.0f});
            child->SetSizeDelta(cellSize);
        }
        return;
    }
    const Rect area = rectTransform()->rect();
    const int limit = std::max(1, constraintCount);
    int cellsX = 1;
    int cellsY = 1;
    if (constraint == Constraint::FixedColumnCount) {
        cellsX = limit;
        // Integer form of rounding up: 7 children in 3 columns give 2 full rows and one more for
        // the rest. Fewer children than columns leave a single row.
        if (count > cellsX) {
            cellsY = count / cellsX + (count % cellsX > 0 ? 1 : 0);
        }
    } else if (constraint == Constraint::FixedRowCount) {
        cellsY = limit;
        if (count > cellsY) {
            cellsX = count / cellsY + (count % cellsY > 0 ? 1 : 0);
        }
    } else {
        // A cell step of zero or less would never fill the width, so the number of columns is left
        // unbounded here and clamped to the number of children below.
        cellsX = cellSize.x + spacing.x <= 0.0f
                     ? INT_MAX
                     : std::max(1, static_cast<int>(std::floor(
                                       (area.width - static_cast<float>(padding.horizontal()) +
                                        spacing.x + 0.001f) /
                                       (cellSize.x + spacing.x))));
        cellsY = cellSize.y + spacing.y <= 0.0f
                     ? INT_MAX
                     : std::max(1, static_cast<int>(std::floor(
                                       (area.height - static_cast<float>(padding.vertical()) +
                                        spacing.y + 0.001f) /
                                       (cellSize.y + spacing.y))));
    }
    // Splits the corner's value into two flags: 1 in cornerX means right, 1 in cornerY means
    // lower. UpperRight (1) gives 1 and 0, LowerLeft (2) gives 0 and 1.
    const int cornerX = static_cast<int>(startCorner) % 2;
    const int cornerY = static_cast<int>(startCorner) / 2;
    int perMainAxis = 0;
    int actualX = 0;
    int actualY = 0;
    const int clampedCount = std::max(1, count);
    if (startAxis == Axis::Horizontal) {
        perMainAxis = cellsX;
        // Only cells that are used count towards the block being aligned: 2 children in a row with
        // room for 5 give an actualX of 2, so they are centred as a pair.
        actualX = std::clamp(cellsX, 1, clampedCount);
        actualY = std::clamp(cellsY, 1,
                             static_cast<int>(std::ceil(static_cast<float>(count) /
                                                        static_cast<float>(perMainAxis))));
    } else {
        perMainAxis = cellsY;
        actualY = std::clamp(cellsY, 1, clampedCount);
        actualX = std::clamp(cellsX, 1,
                             static_cast<int>(std::ceil(static_cast<float>(count) /
                                                        static_cast<float>(perMainAxis))));
    }
    // Size of the used block without padding: 3 cells of 100 with gaps of 10 take 320.
    const Vector2 required{
        static_cast<float>(actualX) * cellSize.x + static_cast<float>(actualX - 1) * spacing.x,
        static_cast<float>(actualY) * cellSize.y + static_cast<float>(actualY - 1) * spacing.y};
    const Vector2 start{GetStartOffset(0, required.x), GetStartOffset(1, required.y)};
    for (int i = 0; i < count; ++i) {
        // With 3 cells per row, child 4 lands at x 1, y 1 when filling by rows. When filling by
        // columns of 3, child 5 lands at x 1, y 2.
        int x = startAxis == Axis::Horizontal ? i % perMainAxis : i / perMainAxis;
        int y = startAxis == Axis::Horizontal ? i / perMainAxis : i % perMainAxis;
        // Mirrors the column within the used block: of 3 columns, 0 becomes 2 and 1 stays.
        if (cornerX == 1) {
            x = actualX - 1 - x;
        }
        if (cornerY == 1) {
            y = actualY - 1 - y;
        }
        RectTransform* child = children_[static_cast<std::size_t>(i)];
        SetChildAlongAxis(child, 0, start.x + (cellSize.x + spacing.x) * static_cast<float>(x),
                          cellSize.x);
        SetChildAlongAxis(child, 1, start.y + (cellSize.y + spacing.y) * static_cast<float>(y),
                          cellSize.y);
    }
}

} // namespace engine::ui
