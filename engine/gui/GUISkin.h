#pragma once

#include "engine/gui/GUIStyle.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The styles of the immediate-mode controls; a skin built in code stands for the engine's
// default one.
class GUISkin {
public:
    GUISkin();

    std::string font;
    GUIStyle box{"box"};
    GUIStyle label{"label"};
    GUIStyle textField{"textfield"};
    GUIStyle textArea{"textarea"};
    GUIStyle button{"button"};
    GUIStyle toggle{"toggle"};
    GUIStyle window{"window"};
    GUIStyle horizontalSlider{"horizontalslider"};
    GUIStyle horizontalSliderThumb{"horizontalsliderthumb"};
    GUIStyle verticalSlider{"verticalslider"};
    GUIStyle verticalSliderThumb{"verticalsliderthumb"};
    GUIStyle horizontalScrollbar{"horizontalscrollbar"};
    GUIStyle verticalScrollbar{"verticalscrollbar"};
    GUIStyle scrollView{"scrollview"};
    std::vector<GUIStyle> customStyles;

    // A style by name (case-insensitive), built-in or custom; null when unknown.
    [[nodiscard]] const GUIStyle* FindStyle(std::string_view name) const;
    // The same, logging a warning and giving the label style for an unknown name.
    [[nodiscard]] const GUIStyle& GetStyle(std::string_view name) const;
};

} // namespace engine
