#pragma once

#include <bit>
#include <cstdint>

namespace engine::ui {

// Folds the values a layout depends on into one number: equal numbers on two frames mean
// the layout would come out the same (a multiply-xorshift mix over the values' bits).
class LayoutHash {
public:
    void Add(std::uint64_t value) {
        value_ = (value_ ^ value) * 0x9E3779B97F4A7C15ull;
        value_ ^= value_ >> 29;
    }
    void Add(float value) { Add(static_cast<std::uint64_t>(std::bit_cast<std::uint32_t>(value))); }
    void Add(int value) { Add(static_cast<std::uint64_t>(static_cast<std::uint32_t>(value))); }
    void Add(bool value) { Add(static_cast<std::uint64_t>(value ? 1 : 0)); }
    void Add(const void* pointer) {
        Add(static_cast<std::uint64_t>(std::bit_cast<std::uintptr_t>(pointer)));
    }
    [[nodiscard]] std::uint64_t value() const { return value_; }

private:
    std::uint64_t value_ = 0x84222325CBF29CE4ull;
};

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
    // Adds what its sizes depend on besides its rectangle, when that is cheaper than working
    // them out; false (the default) has the layout's change check read the sizes.
    [[nodiscard]] virtual bool AddLayoutInputs(LayoutHash& hash) const {
        (void)hash;
        return false;
    }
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
    // Adds every setting that changes what it does, so a frame without changes skips the
    // layout; false (the default) for a controller that cannot tell, whose layout is then
    // redone every frame.
    [[nodiscard]] virtual bool AddSettings(LayoutHash& hash) const {
        (void)hash;
        return false;
    }
};

class ILayoutGroup : public ILayoutController {};
class ILayoutSelfController : public ILayoutController {};

} // namespace engine::ui
