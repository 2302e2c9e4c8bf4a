#pragma once

#include "engine/core/Component.h"

namespace engine {

// A component with an immediate-mode GUI hook: OnGUI runs for every GUI event of a frame
// (input events, then a repaint), each time after a layout event, while the component is
// enabled and its object active.
class GuiBehaviour : public Component {
public:
    GuiBehaviour();
    GuiBehaviour(const GuiBehaviour& other);

    // Off: no layout events, for hooks that use no GUILayout calls.
    bool useGUILayout = true;

    virtual void OnGUI() {}
};

} // namespace engine
