#pragma once

namespace engine::ui {

// Registers the UI properties clip curves can drive, once: "CanvasGroup" "m_Alpha"; a
// graphic's "m_Color.r", ".g", ".b", ".a"; a rectangle's "m_AnchoredPosition.x", ".y" and
// "m_SizeDelta.x", ".y". Called when a canvas group, a graphic or a rectangle is made.
void RegisterAnimatedProperties();

} // namespace engine::ui
