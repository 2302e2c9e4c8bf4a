#pragma once

#include "engine/core/Component.h"
#include "engine/core/MethodTable.h"
#include "engine/core/Ptr.h"

#include <vector>

namespace engine {
class GameObject;
}
namespace engine::ui {
class Text;
}

// A debug helper: of its objects (cameras, usually) only one is active at a time, and its
// name is shown.
class CameraSwitch : public engine::Component {
public:
    static void RegisterMethods(engine::MethodTable& table);

    void OnEnable() override;

    // Activates only the next object, the first after the last, and shows its name.
    void NextCamera();

    std::vector<engine::Ptr<engine::GameObject>> objects;
    int currentActiveObject = 0;
    engine::Ptr<engine::ui::Text> text;

private:
    void ShowName();
};
