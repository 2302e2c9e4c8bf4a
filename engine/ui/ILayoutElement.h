#pragma once

namespace engine::ui {

// Sizes an element asks of the layout. A negative value means "no opinion"; among the
// elements on one object the highest layoutPriority with an opinion wins.
class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}
    [[nodiscard]] virtual float minWidth() const { return -1.0f; }
    [[nodiscard]] virtual float preferredWidth() const { return -1.0f; }
    [[nodiscard]] virtual float flexibleWidth() const { return -1.0f; }
    [[nodiscard]] virtual float minHeight() const { return -1.0f; }
    [[nodiscard]] virtual float preferredHeight() const { return -1.0f; }
    [[nodiscard]] virtual float flexibleHeight() const { return -1.0f; }
    [[nodiscard]] virtual int layoutPriority() const { return 0; }
};

// An element the layout groups leave out.
class ILayoutIgnorer {
public:
    virtual ~ILayoutIgnorer() = default;
    [[nodiscard]] virtual bool ignoreLayout() const = 0;
};

// Something that sets rectangles: a group its children, a fitter its own.
class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
};

class ILayoutGroup : public ILayoutController {};
class ILayoutSelfController : public ILayoutController {};

} // namespace engine::ui
