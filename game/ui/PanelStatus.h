#pragma once

// What was last recorded for a panel, by its object's name.
enum class PanelStatus {
    Open = 0,
    Close = 1,
    Undefined = 2,
};
