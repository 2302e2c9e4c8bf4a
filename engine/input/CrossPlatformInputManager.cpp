/*
 * Lets on-screen controls and physical input answer the same named reads. Each world has its own
 * registry of axes and buttons, made on first use, which also holds the input method. Writers
 * change entries there, and a read takes either the entry's value or the one from Input. Axis
 * values show at once, while button edges wait as pending flags for the frame-start commit.
 * Handles skip the name scan as long as the registry's serial and entry counter match the ones
 * they stored, so every change to the lists has to move the counter.
 */
#include "engine/input/CrossPlatformInputManager.h"

#include "engine/core/EngineStats.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/World.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace engine {

namespace {

using VirtualAxis = CrossPlatformInputManager::VirtualAxis;
using VirtualButton = CrossPlatformInputManager::VirtualButton;

// The registry of one world. Lists stay short (a few dozen names), so look-up is a scan.
struct VirtualInputRegistry {
    CrossPlatformInputManager::ActiveInputMethod method =
        CrossPlatformInputManager::ActiveInputMethod::Touch;
    // Shared pointers keep an entry at one address while the list grows; the raw pointers returned
    // by the Find methods and stored in handles rely on that.
    std::vector<std::shared_ptr<VirtualAxis>> axes;
    std::vector<std::shared_ptr<VirtualButton>> buttons;
    Vector3 virtualMousePosition;
    bool installed = false;
    // Starts below zero so that a frame numbered 0 still commits.
    std::int64_t committedFrame = -1;
    // Tells handles which registry, and which state of its lists, they were resolved in.
    std::uint64_t serial = NextSerial();
    // Moves with each change of either list. An unused handle holds 0 here and for the serial, so
    // its first read always looks the name up.
    std::uint64_t entries = 1;

    // Numbers start at 1 and are not reused, so a handle resolved in one world's registry does not
    // match another's, even when both have the same entry count.
    static std::uint64_t NextSerial() {
        static std::uint64_t next = 1;
        return next++;
    }
    void EntriesChanged() { ++entries; }

    // Counted once per scan, found or not. The pointer is borrowed from the list: it must not be
    // kept past a removal, which is why handles check the counter.
    [[nodiscard]] VirtualAxis* FindAxis(std::string_view name) const {
        EngineStats::CountNameLookup();
        for (const auto& axis : axes) {
            if (axis->name() == name) {
                return axis.get();
            }
        }
        return nullptr;
    }
    [[nodiscard]] VirtualButton* FindButton(std::string_view name) const {
        EngineStats::CountNameLookup();
        for (const auto& button : buttons) {
            if (button->name() == name) {
                return button.get();
            }
        }
        return nullptr;
    }
    void Commit() {
        for (const auto& button : buttons) {
            button->Commit();
        }
    }
};

// Fetches the world's registry and, the first time only, adds the commit step to the world's
// frame-start phase.
VirtualInputRegistry& RegistryOf(World& world) {
    VirtualInputRegistry& registry = world.Service<VirtualInputRegistry>();
    if (!registry.installed) {
        registry.installed = true;
        World* owner = &world;
        // The step keeps a reference to the registry and a pointer to the world, so both must stay
        // in place for as long as it can run.
        world.AddSystem(FramePhase::FrameStart, CrossPlatformInputManager::CommitOrder,
                        [&registry, owner] {
                            // Once a frame, even if a step inserted ahead makes ours run again.
                            if (registry.committedFrame != owner->time().frameCount) {
                                // A second commit in the same frame would find the pending flags
                                // already cleared and wipe the edges before game code had read
                                // them.
                                registry.committedFrame = owner->time().frameCount;
                                registry.Commit();
                            }
                        });
    }
    return registry;
}

// Null when no world is current; callers then drop the write or return a neutral value.
VirtualInputRegistry* Registry() {
    World* world = World::TryCurrent();
    return world != nullptr ? &RegistryOf(*world) : nullptr;
}

bool Hardware(const VirtualInputRegistry& registry) {
    return registry.method == CrossPlatformInputManager::ActiveInputMethod::Hardware;
}

// Null only without a current world, since a missing button is registered on the spot. It is made
// as matched with the input manager, so in hardware mode it still takes presses but reads of its
// name go to Input.
VirtualButton* ButtonFor(std::string_view name) {
    VirtualInputRegistry* registry = Registry();
    if (registry == nullptr) {
        return nullptr;
    }
    if (VirtualButton* button = registry->FindButton(name)) {
        return button;
    }
    registry->buttons.push_back(std::make_shared<VirtualButton>(std::string(name)));
    registry->EntriesChanged();
    return registry->buttons.back().get();
}

} // namespace

CrossPlatformInputManager::VirtualAxis::VirtualAxis(std::string name, bool matchWithInputManager)
    : name_(std::move(name)), matchWithInputManager_(matchWithInputManager) {}

void CrossPlatformInputManager::VirtualAxis::Remove() {
    if (VirtualInputRegistry* registry = Registry()) {
        // The erase may release the last shared pointer to this axis, so nothing after it may
        // touch a member; the registry pointer is a local and stays usable.
        std::erase_if(registry->axes, [this](const auto& axis) { return axis.get() == this; });
        registry->EntriesChanged();
    }
}

CrossPlatformInputManager::VirtualButton::VirtualButton(std::string name,
                                                        bool matchWithInputManager)
    : name_(std::move(name)), matchWithInputManager_(matchWithInputManager) {}

// Only the change from released to held records an edge, so repeated presses without a release
// give one down. After a press and a release before the same commit, GetButtonDown and GetButtonUp
// are both true for that frame while GetButton is false.
void CrossPlatformInputManager::VirtualButton::Pressed() {
    if (held_) {
        return;
    }
    held_ = true;
    pendingDown_ = true;
}

// A release without a press is ignored, so a button that SetButtonUp has just registered gives no
// up edge. A pending press is left alone, which keeps a quick tap from being lost.
void CrossPlatformInputManager::VirtualButton::Released() {
    if (!held_) {
        return;
    }
    held_ = false;
    pendingUp_ = true;
}

// Out of the list the button gets no more commits: a caller that still holds it sees its last
// edges unchanged until it is registered again.
void CrossPlatformInputManager::VirtualButton::Remove() {
    if (VirtualInputRegistry* registry = Registry()) {
        std::erase_if(registry->buttons,
                      [this](const auto& button) { return button.get() == this; });
        registry->EntriesChanged();
    }
}

// Takes over the pending flags and clears them together, which is what ends an edge. A press made
// before the commit of frame 5 gives a true down_ from that commit to the one of frame 6, which
// finds pendingDown_ false. held_ is not involved, so GetButton follows a press at once.
void CrossPlatformInputManager::VirtualButton::Commit() {
    down_ = std::exchange(pendingDown_, false);
    up_ = std::exchange(pendingUp_, false);
}

// Looking the registry up is enough, as that adds the commit step; a second call adds nothing.
void CrossPlatformInputManager::Attach(World& world) {
    (void)RegistryOf(world);
}

// Changes only where this world's reads look. Entries and their values stay registered, so
// switching back finds them as they are.
void CrossPlatformInputManager::SwitchActiveInputMethod(ActiveInputMethod method) {
    if (VirtualInputRegistry* registry = Registry()) {
        registry->method = method;
    }
}

CrossPlatformInputManager::ActiveInputMethod CrossPlatformInputManager::activeInputMethod() {
    const VirtualInputRegistry* registry = Registry();
    // The answer without a world is the method a new registry starts with.
    return registry != nullptr ? registry->method : ActiveInputMethod::Touch;
}

bool CrossPlatformInputManager::AxisExists(std::string_view name) {
    const VirtualInputRegistry* registry = Registry();
    return registry != nullptr && registry->FindAxis(name) != nullptr;
}

bool CrossPlatformInputManager::ButtonExists(std::string_view name) {
    const VirtualInputRegistry* registry = Registry();
    return registry != nullptr && registry->FindButton(name) != nullptr;
}

// Axes and buttons are checked in separate lists, so one of each may share a name. The registry
// shares ownership with the caller, whose later Update calls on the same object are what readers
// see.
bool CrossPlatformInputManager::RegisterVirtualAxis(const std::shared_ptr<VirtualAxis>& axis) {
    VirtualInputRegistry* registry = Registry();
    if (registry == nullptr || axis == nullptr) {
        return false;
    }
    if (registry->FindAxis(axis->name()) != nullptr) {
        Log::Error("There is already a virtual axis named " + axis->name() + " registered.");
        return false;
    }
    registry->axes.push_back(axis);
    registry->EntriesChanged();
    return true;
}

bool CrossPlatformInputManager::RegisterVirtualButton(
    const std::shared_ptr<VirtualButton>& button) {
    VirtualInputRegistry* registry = Registry();
    if (registry == nullptr || button == nullptr) {
        return false;
    }
    if (registry->FindButton(button->name()) != nullptr) {
        Log::Error("There is already a virtual button named " + button->name() + " registered.");
        return false;
    }
    registry->buttons.push_back(button);
    registry->EntriesChanged();
    return true;
}

// Removes whichever object holds the name, unlike VirtualAxis::Remove, which goes by identity. The
// counter moves even when nothing matched; that costs a handle one more look-up.
void CrossPlatformInputManager::UnRegisterVirtualAxis(std::string_view name) {
    if (VirtualInputRegistry* registry = Registry()) {
        std::erase_if(registry->axes, [name](const auto& axis) { return axis->name() == name; });
        registry->EntriesChanged();
    }
}

void CrossPlatformInputManager::UnRegisterVirtualButton(std::string_view name) {
    if (VirtualInputRegistry* registry = Registry()) {
        std::erase_if(registry->buttons,
                      [name](const auto& button) { return button->name() == name; });
        registry->EntriesChanged();
    }
}

// Scans the list itself because FindAxis gives a raw pointer and the caller here gets a share in
// the ownership. The axis therefore outlives its removal from the registry, though reads by name
// no longer reach it.
std::shared_ptr<CrossPlatformInputManager::VirtualAxis>
CrossPlatformInputManager::VirtualAxisReference(std::string_view name) {
    EngineStats::CountNameLookup();
    const VirtualInputRegistry* registry = Registry();
    if (registry == nullptr) {
        return nullptr;
    }
    for (const auto& axis : registry->axes) {
        if (axis->name() == name) {
            return axis;
        }
    }
    return nullptr;
}

float CrossPlatformInputManager::GetAxis(std::string_view name) {
    const VirtualInputRegistry* registry = Registry();
    if (registry == nullptr) {
        return 0.0f;
    }
    const VirtualAxis* axis = registry->FindAxis(name);
    // In hardware mode an unmatched axis holding 0.5 reads as 0.5, while a matched or missing one
    // reads as whatever Input gives. In touch mode Input is not asked at all.
    if (Hardware(*registry) && (axis == nullptr || axis->matchWithInputManager())) {
        return Input::GetAxis(name);
    }
    return axis != nullptr ? axis->GetValue() : 0.0f;
}

float CrossPlatformInputManager::GetAxisRaw(std::string_view name) {
    const VirtualInputRegistry* registry = Registry();
    if (registry == nullptr) {
        return 0.0f;
    }
    const VirtualAxis* axis = registry->FindAxis(name);
    if (Hardware(*registry) && (axis == nullptr || axis->matchWithInputManager())) {
        return Input::GetAxisRaw(name);
    }
    // An axis stores a single value, so a virtual axis reads the same here as in GetAxis; the two
    // differ only in the Input call.
    return axis != nullptr ? axis->GetValueRaw() : 0.0f;
}

namespace {
// Keeps the choice of source in one place for the three button reads, which pass in what to ask of
// each side. virtualRead runs only for a button that was found, so it can take a reference.
template <class Virtual, class Hard>
bool QueryButton(std::string_view name, Virtual virtualRead, Hard hardwareRead) {
    const VirtualInputRegistry* registry = Registry();
    if (registry == nullptr) {
        return false;
    }
    const VirtualButton* button = registry->FindButton(name);
    if (Hardware(*registry) && (button == nullptr || button->matchWithInputManager())) {
        return hardwareRead(name);
    }
    return button != nullptr && virtualRead(*button);
}
} // namespace

bool CrossPlatformInputManager::GetButton(std::string_view name) {
    return QueryButton(
        name, [](const VirtualButton& b) { return b.GetButton(); },
        [](std::string_view n) { return Input::GetButton(n); });
}

bool CrossPlatformInputManager::GetButtonDown(std::string_view name) {
    return QueryButton(
        name, [](const VirtualButton& b) { return b.GetButtonDown(); },
        [](std::string_view n) { return Input::GetButtonDown(n); });
}

bool CrossPlatformInputManager::GetButtonUp(std::string_view name) {
    return QueryButton(
        name, [](const VirtualButton& b) { return b.GetButtonUp(); },
        [](std::string_view n) { return Input::GetButtonUp(n); });
}

namespace {
// The registry, with the handle pointing at what it now holds under the handle's name.
const VirtualInputRegistry* Resolve(const CrossPlatformInputManager::Handle& handle) {
    const VirtualInputRegistry* registry = Registry();
    if (registry == nullptr) {
        return nullptr;
    }
    CrossPlatformInputManager::Handle::Resolved& resolved = handle.resolved();
    // A difference in either number means the stored pointers may be stale, so they are replaced
    // before use. For a handle resolved at serial 1 and entries 4, a registration makes entries 5;
    // the next read searches again and stores 5, and later reads skip the search.
    if (resolved.registry != registry->serial || resolved.entries != registry->entries) {
        // A handle does not say whether it names an axis or a button, so both lists are searched.
        // A null result is stored too, which spares a missing name a scan on each read.
        resolved.axis = registry->FindAxis(handle.name());
        resolved.button = registry->FindButton(handle.name());
        resolved.registry = registry->serial;
        resolved.entries = registry->entries;
    }
    return registry;
}

template <class Virtual, class Hard>
bool QueryButton(const CrossPlatformInputManager::Handle& handle, Virtual virtualRead,
                 Hard hardwareRead) {
    // Resolve has to come before the stored button is read, as it is what refreshes it.
    const VirtualInputRegistry* registry = Resolve(handle);
    if (registry == nullptr) {
        return false;
    }
    const VirtualButton* button = handle.resolved().button;
    if (Hardware(*registry) && (button == nullptr || button->matchWithInputManager())) {
        return hardwareRead(handle.name());
    }
    return button != nullptr && virtualRead(*button);
}
} // namespace

const CrossPlatformInputManager::VirtualAxis*
CrossPlatformInputManager::VirtualAxisOf(const Handle& axis) {
    // Without a current world the stored pointer is not returned, since the registry it came from
    // may be gone.
    return Resolve(axis) != nullptr ? axis.resolved().axis : nullptr;
}

// Chooses the source as the read by name does; only the registry scan is saved, and Input still
// gets the name.
float CrossPlatformInputManager::GetAxis(const Handle& handle) {
    const VirtualInputRegistry* registry = Resolve(handle);
    if (registry == nullptr) {
        return 0.0f;
    }
    const VirtualAxis* axis = handle.resolved().axis;
    if (Hardware(*registry) && (axis == nullptr || axis->matchWithInputManager())) {
        return Input::GetAxis(handle.name());
    }
    return axis != nullptr ? axis->GetValue() : 0.0f;
}

float CrossPlatformInputManager::GetAxisRaw(const Handle& handle) {
    const VirtualInputRegistry* registry = Resolve(handle);
    if (registry == nullptr) {
        return 0.0f;
    }
    const VirtualAxis* axis = handle.resolved().axis;
    if (Hardware(*registry) && (axis == nullptr || axis->matchWithInputManager())) {
        return Input::GetAxisRaw(handle.name());
    }
    return axis != nullptr ? axis->GetValueRaw() : 0.0f;
}

bool CrossPlatformInputManager::GetButton(const Handle& handle) {
    return QueryButton(
        handle, [](const VirtualButton& b) { return b.GetButton(); },
        [](std::string_view n) { return Input::GetButton(n); });
}

bool CrossPlatformInputManager::GetButtonDown(const Handle& handle) {
    return QueryButton(
        handle, [](const VirtualButton& b) { return b.GetButtonDown(); },
        [](std::string_view n) { return Input::GetButtonDown(n); });
}

bool CrossPlatformInputManager::GetButtonUp(const Handle& handle) {
    return QueryButton(
        handle, [](const VirtualButton& b) { return b.GetButtonUp(); },
        [](std::string_view n) { return Input::GetButtonUp(n); });
}

void CrossPlatformInputManager::SetButtonDown(std::string_view name) {
    if (VirtualButton* button = ButtonFor(name)) {
        button->Pressed();
    }
}

void CrossPlatformInputManager::SetButtonUp(std::string_view name) {
    if (VirtualButton* button = ButtonFor(name)) {
        button->Released();
    }
}

void CrossPlatformInputManager::SetAxis(std::string_view name, float value) {
    VirtualInputRegistry* registry = Registry();
    if (registry == nullptr) {
        return;
    }
    VirtualAxis* axis = registry->FindAxis(name);
    if (axis == nullptr) {
        registry->axes.push_back(std::make_shared<VirtualAxis>(std::string(name)));
        // Handles that stored null for this name find the new axis only because the counter moves.
        registry->EntriesChanged();
        axis = registry->axes.back().get();
    }
    axis->Update(value);
}

Vector3 CrossPlatformInputManager::mousePosition() {
    const VirtualInputRegistry* registry = Registry();
    if (registry == nullptr) {
        return Vector3::zero;
    }
    // The position from Input has a z of 0, while the virtual one carries the z it was given.
    return Hardware(*registry) ? Input::mousePosition() : registry->virtualMousePosition;
}

// Coordinates are set one by one and kept in either mode; a read between the calls sees the new x
// with the old y.
void CrossPlatformInputManager::SetVirtualMousePositionX(float x) {
    if (VirtualInputRegistry* registry = Registry()) {
        registry->virtualMousePosition.x = x;
    }
}

void CrossPlatformInputManager::SetVirtualMousePositionY(float y) {
    if (VirtualInputRegistry* registry = Registry()) {
        registry->virtualMousePosition.y = y;
    }
}

void CrossPlatformInputManager::SetVirtualMousePositionZ(float z) {
    if (VirtualInputRegistry* registry = Registry()) {
        registry->virtualMousePosition.z = z;
    }
}

} // namespace engine
