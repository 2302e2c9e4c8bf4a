/*
 * Holds the on-screen touch controls as components of one object and answers input queries by key.
 * Update scans the touches first and then lets each control work on them in order of priority; the
 * Get methods read the state the controls were left in. Layouts are read from and written to JSON,
 * and controls can also be created and removed one side at a time. A control made through Add
 * still needs Init with the shared touch processor, which SetUp creates once.
 */
#include "game/input/MobileControls.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "game/camera/CameraInstance.h"
#include "game/core/TolvaSerializier.h"
#include "game/input/Button.h"
#include "game/input/CameraPanel.h"
#include "game/input/Pan.h"
#include "game/input/Rotate.h"
#include "game/input/Stick.h"
#include "game/input/TouchProcessor.h"
#include "game/input/Zoom.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>
#include <limits>
#include <stdexcept>
#include <utility>

namespace Game::Character::Input {

engine::Ptr<MobileControls> MobileControls::instance;

MobileControls::MobileControls() = default;
// Defaulted here, where TouchProcessor is a complete type, which destroying the pointer to it
// requires.
MobileControls::~MobileControls() = default;

MobileControls* MobileControls::Instance() {
    if (!instance) {
        instance = Utils::CameraInstance::CreateInstance<MobileControls>("MobileControls");
    }
    return instance.get();
}

void MobileControls::Awake() {
    SetUp();
}

// Awake and Update both call this, so the processor is made and the existing controls bound at
// whichever comes first. Later calls only confirm that this is the active controller; for any
// other it returns false before touching anything.
bool MobileControls::SetUp() {
    if (instance && instance.get() != this) {
        return false;
    }
    if (!touchProcessor) {
        instance = this;
        isPanning = false;
        touchProcessor = std::make_unique<TouchProcessor>(2);
        for (BaseControl* control : Controls()) {
            control->Init(touchProcessor.get());
        }
    }
    return true;
}

std::vector<BaseControl*> MobileControls::Controls() const {
    std::vector<BaseControl*> controls;
    CollectControls(controls);
    return controls;
}

void MobileControls::CollectControls(std::vector<BaseControl*>& out) const {
    gameObject()->GetComponents<BaseControl>(out);
    // A stable insertion by priority: std::stable_sort would take a buffer from the heap.
    const auto before = [](const BaseControl* a, const BaseControl* b) {
        return a->Priority > b->Priority;
    };
    for (auto it = out.begin(); it != out.end(); ++it) {
        // With priorities 1, 3, 3 the first 3 is rotated ahead of the 1, then the second 3 goes
        // between them: upper_bound puts an equal after those already placed, so equals keep the
        // order they were added in.
        std::rotate(std::upper_bound(out.begin(), it, *it, before), it, std::next(it));
    }
}

void MobileControls::ForEachControl(std::vector<BaseControl*>& kept, void (BaseControl::*hook)()) {
    // The walk runs the controls' code, which may walk them again: the list is taken for the
    // walk and given back after, so a nested walk finds it empty and makes its own.
    std::vector<BaseControl*> controls = std::exchange(kept, {});
    CollectControls(controls);
    for (BaseControl* control : controls) {
        (control->*hook)();
    }
    kept = std::move(controls);
}

void MobileControls::Update() {
    // A second controller stays inert.
    if (!SetUp()) {
        return;
    }
    // The scan must come before the walk, or the controls would work on the touches of the frame
    // before.
    touchProcessor->ScanInput();
    ForEachControl(updateWalk, &BaseControl::GameUpdate);
}

void MobileControls::OnGUI() {
    if (instance.get() != this) {
        return;
    }
    ForEachControl(drawWalk, &BaseControl::Draw);
}

BaseControl* MobileControls::FirstWithKey(std::string_view key) const {
    // The first in look-up order: the highest priority, the earliest added of equals.
    BaseControl* first = nullptr;
    gameObject()->ForEachComponent<BaseControl>([&](BaseControl* control) {
        if ((control->InputKey0 == key || control->InputKey1 == key) &&
            (first == nullptr || control->Priority > first->Priority)) {
            first = control;
        }
    });
    return first;
}

// Only the first control with the key is considered, so a stick with priority 2 hides a button
// with priority 1 that shares its key, and GetButton answers false.
BaseControl* MobileControls::Find(std::string_view key, ControlType type) const {
    BaseControl* control = FirstWithKey(key);
    return control != nullptr && control->Type() == type ? control : nullptr;
}

float MobileControls::GetAxis(std::string_view key) const {
    BaseControl* control = FirstWithKey(key);
    if (control == nullptr ||
        (control->Type() != ControlType::Stick && control->Type() != ControlType::CameraPanel)) {
        return 0.0f;
    }
    const engine::Vector2 input = control->GetInputAxis();
    // The first key reads x and the second y; a control with the same name in both gives x.
    return control->InputKey0 == key ? input.x : input.y;
}

bool MobileControls::GetButton(std::string_view key) const {
    const auto* button = static_cast<const Button*>(Find(key, ControlType::Button));
    return button != nullptr && button->IsPressed();
}

bool MobileControls::GetButtonDown(std::string_view key) const {
    const auto* button = static_cast<const Button*>(Find(key, ControlType::Button));
    return button != nullptr && button->State == ButtonState::Begin;
}

bool MobileControls::GetButtonUp(std::string_view key) const {
    const auto* button = static_cast<const Button*>(Find(key, ControlType::Button));
    return button != nullptr && button->State == ButtonState::End;
}

float MobileControls::GetZoom(std::string_view key) const {
    const auto* zoom = static_cast<const Zoom*>(Find(key, ControlType::Zoom));
    // isPanning is left by the last GetPan call, so GetPan has to be asked first for a pan to
    // silence zoom and rotation in the same frame.
    return zoom != nullptr && zoom->Active && !isPanning ? zoom->ZoomDelta : 0.0f;
}

float MobileControls::GetRotation(std::string_view key) const {
    const auto* rotate = static_cast<const Rotate*>(Find(key, ControlType::Rotate));
    return rotate != nullptr && rotate->Active && !isPanning ? rotate->RotateAngle : 0.0f;
}

engine::Vector2 MobileControls::GetPan(std::string_view key) {
    // Each ask decides the flag: zoom and rotation stay quiet after an ask that found a pan.
    const auto* pan = static_cast<const Pan*>(Find(key, ControlType::Pan));
    isPanning = pan != nullptr && pan->Active && pan->Operations > 3;
    return isPanning ? pan->PanPosition : engine::Vector2(0.0f, 0.0f);
}

engine::JsonObject MobileControls::Serialize() const {
    engine::JsonObject data;
    int position = 0;
    // The position in priority order becomes the key: "0", "1" and so on. Deserialize adds the
    // controls back in that order, which also keeps the order among equal priorities.
    for (const BaseControl* control : Controls()) {
        data.Add(std::to_string(position++), engine::JsonValue(control->SerializeJSON()));
    }
    return data;
}

BaseControl* MobileControls::Add(ControlType type) {
    engine::GameObject* object = gameObject();
    switch (type) {
    case ControlType::Stick:
        return object->AddComponent<Stick>();
    case ControlType::CameraPanel:
        return object->AddComponent<CameraPanel>();
    case ControlType::Button:
        return object->AddComponent<Button>();
    case ControlType::Zoom:
        return object->AddComponent<Zoom>();
    case ControlType::Rotate:
        return object->AddComponent<Rotate>();
    case ControlType::Pan:
        return object->AddComponent<Pan>();
    case ControlType::None:
        break;
    }
    return nullptr;
}

void MobileControls::Deserialize(const engine::JsonObject* data) {
    for (BaseControl* control : gameObject()->GetComponents<BaseControl>()) {
        engine::Object::DestroyImmediate(control);
    }
    if (data == nullptr) {
        return;
    }
    // By the number of the position: as text "10" would sort before "2".
    std::vector<std::pair<long long, const engine::JsonMember*>> entries;
    for (const engine::JsonMember& member : data->Members()) {
        // from_chars leaves the number alone when the key does not start with one or it is too
        // large, so such entries go last, in their own order among themselves.
        long long number = std::numeric_limits<long long>::max();
        const std::string& key = member.first;
        std::from_chars(key.data(), key.data() + key.size(), number);
        entries.emplace_back(number, &member);
    }
    std::stable_sort(entries.begin(), entries.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [number, member] : entries) {
        const engine::JsonValue& value = member->second;
        const engine::JsonValue* type = value.Find("Type");
        // A kind number outside the kinds (NaN, 1e300) names no control.
        if (type == nullptr || !type->IsNumber() || !(std::fabs(type->AsNumber()) < 1e9)) {
            continue;
        }
        BaseControl* control = Add(static_cast<ControlType>(static_cast<int>(type->AsNumber())));
        if (control == nullptr) {
            continue;
        }
        control->Init(touchProcessor.get());
        // Cleared so that the key is empty, not one left by construction or Init, when the entry
        // names none.
        control->InputKey0.clear();
        try {
            control->DeserializeJSON(value.AsObject());
        } catch (const std::exception& error) {
            engine::Log::Error(std::string(error.what()) + "; control " + member->first +
                               " left out");
            engine::Object::DestroyImmediate(control);
        }
    }
}

void MobileControls::LoadLayout(Layout layout) {
    static constexpr const char* names[] = {"Empty", "FPS", "Orbit", "RPG", "RTS", "ThirdPerson"};
    const auto index = static_cast<std::size_t>(layout);
    // The names are indexed by the enum's value, so their order must follow Layout. Index 1 loads
    // "Config/MobileLayouts/FPSLayout"; a negative value becomes a huge unsigned one and fails the
    // same check.
    if (index >= std::size(names)) {
        return;
    }
    const std::string path = std::string("Config/MobileLayouts/") + names[index] + "Layout";
    const engine::TextAsset* asset = engine::Resources::LoadText(path);
    if (asset == nullptr || asset->text.empty()) {
        return;
    }
    try {
        const engine::JsonValue data =
            GlobalComponent::TolvaSerializier::JSONDeserializePlain(asset->text);
        // Deserialize, which clears the present controls, is reached only after the text has been
        // parsed into an object; a missing, empty or unparsable layout leaves them as they are.
        if (data.IsObject()) {
            Deserialize(&data.AsObject());
        }
    } catch (const std::exception& error) {
        engine::Log::Error("Touch layout " + path + " not read: " + error.what());
    }
}

BaseControl* MobileControls::CreateMasterControl(const std::string& axis0, const std::string& axis1,
                                                 ControlType type, ControlSide side) {
    // The side is cleared before the type is checked, so a type other than stick or camera panel
    // just empties that side and returns null.
    RemoveMasterControl(side);
    if (type != ControlType::Stick && type != ControlType::CameraPanel) {
        return nullptr;
    }
    BaseControl* control = Add(type);
    control->Init(touchProcessor.get());
    control->Side = side;
    control->InputKey0 = axis0;
    control->InputKey1 = axis1;
    return control;
}

// Takes out every control on the side, buttons included, not only the one made by
// CreateMasterControl. Removal is immediate so that the old control no longer answers for a key
// its replacement may share.
void MobileControls::RemoveMasterControl(ControlSide side) {
    for (BaseControl* control : gameObject()->GetComponents<BaseControl>()) {
        if (control->Side == side) {
            engine::Object::DestroyImmediate(control);
        }
    }
}

void MobileControls::RemoveControl(BaseControl* control) {
    if (control == nullptr) {
        return;
    }
    engine::Object::Destroy(control);
}

// Copies only the look and the toggle behaviour: keys, priority and side stay the target's own.
// The button fields need both controls to be buttons; otherwise just position, size and the ratio
// flag carry over.
void MobileControls::DuplicateButtonValues(BaseControl& target, const BaseControl& source) {
    DuplicateBasicValues(target, source);
    target.PreserveTextureRatio = source.PreserveTextureRatio;
    auto* to = dynamic_cast<Button*>(&target);
    const auto* from = dynamic_cast<const Button*>(&source);
    if (to != nullptr && from != nullptr) {
        to->Toggle = from->Toggle;
        to->TextureDefault = from->TextureDefault;
        to->TexturePressed = from->TexturePressed;
    }
}

void MobileControls::DuplicateBasicValues(BaseControl& target, const BaseControl& source) {
    target.Position = source.Position;
    target.Size = source.Size;
}

} // namespace Game::Character::Input
