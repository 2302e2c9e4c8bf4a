#pragma once

// What happened to a panel, as a highlight hears it.
enum class PanelAction {
    Open = 0,
    Close = 1,
};
