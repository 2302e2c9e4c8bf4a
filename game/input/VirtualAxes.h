#pragma once

#include "engine/input/CrossPlatformInputManager.h"
#include "game/input/TouchControlOptions.h"

#include <memory>
#include <string>

// The axis pair a touch widget registers while it is enabled. A name already taken is
// refused by the registry (with its log line); the handle is kept all the same, and its
// values are then not seen.
struct VirtualAxes {
    using VirtualAxis = engine::CrossPlatformInputManager::VirtualAxis;

    bool useX = false;
    bool useY = false;
    std::shared_ptr<VirtualAxis> horizontal;
    std::shared_ptr<VirtualAxis> vertical;

    void Create(AxisOption option, const std::string& horizontalName,
                const std::string& verticalName, bool matchWithInputManager);
    // Sets the axes that exist.
    void Write(float x, float y) const;
    // Unregisters both; another widget's axis of the same name stays.
    void Remove();
};

// A new axis handle under `name`, registered unless the name is taken.
std::shared_ptr<engine::CrossPlatformInputManager::VirtualAxis>
RegisterVirtualAxis(const std::string& name, bool matchWithInputManager);
