#pragma once

#include "engine/core/Ptr.h"
#include "engine/gui/GuiBehaviour.h"
#include "engine/math/Vector2.h"
#include "engine/serial/JsonValue.h"
#include "game/input/BaseControl.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Game::Character::Input {

class TouchProcessor;

// The camera kit's touch layer: owns the touch controls on its own object, tracks two
// fingers and answers named queries for the input wrapper. Controls are looked up by Priority
// (highest first, then in the order they were added); the first one with the key wins.
class MobileControls : public engine::GuiBehaviour {
public:
    enum class Layout { Empty = 0, FPS = 1, Orbit = 2, RPG = 3, RTS = 4, ThirdPerson = 5 };

    MobileControls();
    ~MobileControls() override;

    // The instance; when unset, an existing one under the camera root, else a new child
    // "MobileControls" of the root.
    [[nodiscard]] static MobileControls* Instance();

    void Awake() override;
    void Update() override;
    void OnGUI() override;

    [[nodiscard]] float GetAxis(std::string_view key) const;
    [[nodiscard]] bool GetButton(std::string_view key) const;
    [[nodiscard]] bool GetButtonDown(std::string_view key) const;
    [[nodiscard]] bool GetButtonUp(std::string_view key) const;
    // 0 while the last GetPan found a pan.
    [[nodiscard]] float GetZoom(std::string_view key) const;
    [[nodiscard]] float GetRotation(std::string_view key) const;
    // Sets isPanning when it answers a pan, clears it otherwise.
    [[nodiscard]] engine::Vector2 GetPan(std::string_view key);

    // The controls by position "0", "1", ...
    [[nodiscard]] engine::JsonObject Serialize() const;
    // Replaces every control with those of the dictionary, in the order of their positions;
    // a control missing a required key is left out with an error.
    void Deserialize(const engine::JsonObject* data);
    // The text asset "Config/MobileLayouts/<name>Layout"; missing or empty changes nothing.
    void LoadLayout(Layout layout);
    BaseControl* CreateMasterControl(const std::string& axis0, const std::string& axis1,
                                     ControlType type, ControlSide side);
    void RemoveMasterControl(ControlSide side);
    void RemoveControl(BaseControl* control);
    static void DuplicateButtonValues(BaseControl& target, const BaseControl& source);
    static void DuplicateBasicValues(BaseControl& target, const BaseControl& source);

    [[nodiscard]] TouchProcessor* GetTouchProcessor() const { return touchProcessor.get(); }
    // The controls in look-up order.
    [[nodiscard]] std::vector<BaseControl*> Controls() const;

    // Whether the last GetPan answered a pan.
    bool isPanning = false;

private:
    bool SetUp();
    void CollectControls(std::vector<BaseControl*>& out) const;
    // Runs `hook` of each control in look-up order, over `kept` as the list's storage.
    void ForEachControl(std::vector<BaseControl*>& kept, void (BaseControl::*hook)());
    // The control that answers `key`, null when none has it.
    [[nodiscard]] BaseControl* FirstWithKey(std::string_view key) const;
    [[nodiscard]] BaseControl* Find(std::string_view key, ControlType type) const;
    BaseControl* Add(ControlType type);

    static engine::Ptr<MobileControls> instance;
    std::unique_ptr<TouchProcessor> touchProcessor;
    std::vector<BaseControl*> updateWalk; // storage of the walks, kept between frames
    std::vector<BaseControl*> drawWalk;
};

} // namespace Game::Character::Input
