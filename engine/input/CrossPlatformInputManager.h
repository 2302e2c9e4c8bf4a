#pragma once

#include "engine/math/Vector3.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class World;

// The virtual-input registry: named axes and buttons that on-screen widgets write and game
// code reads. In touch mode reads come from the registry; in hardware mode from the input
// settings (Input), except for virtual entries not matched with an engine axis, which have
// no hardware counterpart and are read as they are. A name is registered once; a second
// registration is refused with a log line and its values are not seen.
//
// Button edges are committed once a frame at the end of the frame-start phase, after the UI
// events: a press made by a pointer handler reads as down in the same frame, a press made
// later in a frame reads as down during the next one. Either way the edge lasts one frame.
// Main thread only.
class CrossPlatformInputManager {
public:
    enum class ActiveInputMethod { Hardware, Touch };

    // Runs after the UI event system in the frame-start phase.
    static constexpr int CommitOrder = 1000;

    class VirtualAxis {
    public:
        explicit VirtualAxis(std::string name, bool matchWithInputManager = true);

        [[nodiscard]] const std::string& name() const { return name_; }
        [[nodiscard]] bool matchWithInputManager() const { return matchWithInputManager_; }
        // Sets the value; seen by readers only while this axis is the registered one.
        void Update(float value) { value_ = value; }
        [[nodiscard]] float GetValue() const { return value_; }
        [[nodiscard]] float GetValueRaw() const { return value_; }
        // Unregisters this axis; another axis registered under the name stays.
        void Remove();

    private:
        std::string name_;
        bool matchWithInputManager_ = true;
        float value_ = 0.0f;
    };

    class VirtualButton {
    public:
        explicit VirtualButton(std::string name, bool matchWithInputManager = true);

        [[nodiscard]] const std::string& name() const { return name_; }
        [[nodiscard]] bool matchWithInputManager() const { return matchWithInputManager_; }
        void Pressed();
        void Released();
        void Remove();
        [[nodiscard]] bool GetButton() const { return held_; }
        [[nodiscard]] bool GetButtonDown() const { return down_; }
        [[nodiscard]] bool GetButtonUp() const { return up_; }

        // The registry's frame commit: pending edges become this frame's edges.
        void Commit();

    private:
        std::string name_;
        bool matchWithInputManager_ = true;
        bool held_ = false;
        bool pendingDown_ = false;
        bool pendingUp_ = false;
        bool down_ = false;
        bool up_ = false;
    };

    // A name resolved once, at Awake or first use. Reads through it reach the axis or button
    // registered under the name without looking for it; after any registration or removal
    // it looks again, so it follows a re-registered axis. In hardware mode a name that the
    // input settings read is still read from them by name.
    class Handle {
    public:
        // What the registry held under the name when last looked at; kept by the reads.
        struct Resolved {
            std::uint64_t registry = 0;
            std::uint64_t entries = 0;
            VirtualAxis* axis = nullptr;
            VirtualButton* button = nullptr;
        };

        Handle() = default;
        explicit Handle(std::string name) : name_(std::move(name)) {}
        [[nodiscard]] const std::string& name() const { return name_; }
        [[nodiscard]] Resolved& resolved() const { return resolved_; }

    private:
        std::string name_;
        mutable Resolved resolved_;
    };

    // Installs the registry's frame commit in a world now rather than on first use, so
    // that modules reading the registry from a frame-start step find it in place.
    static void Attach(World& world);

    static void SwitchActiveInputMethod(ActiveInputMethod method);
    [[nodiscard]] static ActiveInputMethod activeInputMethod();

    [[nodiscard]] static bool AxisExists(std::string_view name);
    [[nodiscard]] static bool ButtonExists(std::string_view name);
    // False (and an error log) when the name is taken.
    static bool RegisterVirtualAxis(const std::shared_ptr<VirtualAxis>& axis);
    static bool RegisterVirtualButton(const std::shared_ptr<VirtualButton>& button);
    static void UnRegisterVirtualAxis(std::string_view name);
    static void UnRegisterVirtualButton(std::string_view name);
    // The registered axis of that name, or null.
    [[nodiscard]] static std::shared_ptr<VirtualAxis> VirtualAxisReference(std::string_view name);
    // The registered axis under the handle's name, or null, whichever input method is active.
    [[nodiscard]] static const VirtualAxis* VirtualAxisOf(const Handle& axis);

    // 0, or not pressed, for a name nothing provides.
    [[nodiscard]] static float GetAxis(std::string_view name);
    [[nodiscard]] static float GetAxisRaw(std::string_view name);
    [[nodiscard]] static bool GetButton(std::string_view name);
    [[nodiscard]] static bool GetButtonDown(std::string_view name);
    [[nodiscard]] static bool GetButtonUp(std::string_view name);
    [[nodiscard]] static float GetAxis(const Handle& axis);
    [[nodiscard]] static float GetAxisRaw(const Handle& axis);
    [[nodiscard]] static bool GetButton(const Handle& button);
    [[nodiscard]] static bool GetButtonDown(const Handle& button);
    [[nodiscard]] static bool GetButtonUp(const Handle& button);

    // Writers by name; an unknown name is registered first, as a HUD button expects.
    static void SetButtonDown(std::string_view name);
    static void SetButtonUp(std::string_view name);
    static void SetAxisPositive(std::string_view name) { SetAxis(name, 1.0f); }
    static void SetAxisNegative(std::string_view name) { SetAxis(name, -1.0f); }
    static void SetAxisZero(std::string_view name) { SetAxis(name, 0.0f); }
    static void SetAxis(std::string_view name, float value);

    // The pointer position: the virtual one in touch mode, the mouse in hardware mode.
    [[nodiscard]] static Vector3 mousePosition();
    static void SetVirtualMousePositionX(float x);
    static void SetVirtualMousePositionY(float y);
    static void SetVirtualMousePositionZ(float z);
};

} // namespace engine
