#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"
#include "game/input/ControlPanel.h"

#include <map>

namespace engine {
class Transform;
}
class MenuPanelManager;

// Keeps the control panels under the HUD's controls node by their ControlsType and shows one
// at a time, through the menu panel switcher on its own object.
class ControlsPanelManager : public engine::Component {
public:
    // The manager; when unset, the one on "UI/Canvas/Game/Controls".
    [[nodiscard]] static ControlsPanelManager* Instance();

    // Registers the panels and opens the start panel, the first one along the menu panel
    // chain from this object's MenuPanelManager.
    void Awake() override;

    // Nothing for a type without a live panel or for the active panel; otherwise closes the
    // active panel, opens the new one's animator and opens the panel.
    void SwitchPanel(::ControlsType type);
    // The switch, then the sub-panel of the active panel when it has sub-panels.
    void SwitchSubPanel(::ControlsType type, int subPanelIndex);
    // The registry rebuilt, and the transform of the panel of `type`; std::out_of_range when
    // there is none.
    [[nodiscard]] engine::Transform* GetControlPanel(::ControlsType type);
    // Every panel below the manager (inactive ones included) that is not a sub-panel, by its
    // type. A type met twice is a scene error: the first panel keeps it, the error is logged
    // and the panels after it are still registered.
    void SetUpPanels();
    // The start panel along the first-open chain; std::invalid_argument when there is none.
    [[nodiscard]] ControlPanel* GetControlPanel(MenuPanelManager* manager);

    [[nodiscard]] ControlPanel* ActivePanel() const { return activePanel.get(); }
    [[nodiscard]] const std::map<::ControlsType, engine::Ptr<ControlPanel>>& Panels() const {
        return panels;
    }

private:
    [[nodiscard]] MenuPanelManager* PanelManager();

    static engine::Ptr<ControlsPanelManager> instance;
    engine::Ptr<ControlPanel> activePanel;
    std::map<::ControlsType, engine::Ptr<ControlPanel>> panels;
    engine::Ptr<MenuPanelManager> panelManager;
};
