#pragma once

#include "engine/core/Ptr.h"
#include "engine/gui/GUIEvent.h"
#include "engine/gui/GuiLayoutCache.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GUISkin;
class GuiBehaviour;
class Texture;
class World;

enum class GuiDrawKind {
    Label,
    Box,
    Button,
    Toggle,
    TextField,
    Slider,
    SliderThumb,
    Texture,
    Window,
    ScrollView,
    SelectionGrid,
};

// One thing an immediate-mode repaint drew. Headless nothing is drawn: the calls are kept
// for the tests and the debug tools.
struct GuiDrawCall {
    GuiDrawKind kind = GuiDrawKind::Label;
    Rect rect; // GUI points of the screen (y down), before the matrix
    std::string text;
    std::shared_ptr<Texture> texture;
    std::string style;
    Matrix4x4 matrix = Matrix4x4::identity;
    Color color = Color::white;
    bool on = false; // a toggle that is on, a button held down
    bool enabled = true;
    float value = 0.0f; // a slider's value, a scroll view's vertical offset
    int selected = -1;  // a selection grid's choice
    int controlId = 0;

    // The turn of the matrix about the screen normal, in degrees.
    [[nodiscard]] float RotationDegrees() const;
    // Where a point of the rectangle's space ends up on the screen.
    [[nodiscard]] Vector2 Transform(const Vector2& point) const;
};

// The immediate-mode GUI of one world: after the end-of-frame routines it runs OnGUI of
// every enabled GuiBehaviour for each input event of the frame and for a repaint, each
// preceded by a layout event, and keeps the repaint's draw calls.
class GuiSystem {
public:
    static constexpr int PassOrder = 0;

    [[nodiscard]] static GuiSystem* Current();
    [[nodiscard]] static GuiSystem& Of(World& world);
    static void Track(GuiBehaviour* behaviour);

    // The draw calls of the last repaint.
    [[nodiscard]] const std::vector<GuiDrawCall>& lastRepaint() const { return drawn_; }
    // One frame of passes (the world runs it).
    void RunPasses();
    // Runs OnGUI of every behaviour for one event (with its layout event first).
    void Dispatch(const Event& event);

    // ---- state of the running pass, read by GUI, GUILayout and GUIUtility ----
    std::shared_ptr<GUISkin> skin;
    [[nodiscard]] const std::shared_ptr<GUISkin>& defaultSkin() const { return defaultSkin_; }
    Color color = Color::white;
    Color backgroundColor = Color::white;
    Color contentColor = Color::white;
    bool enabled = true;
    bool changed = false;
    int depth = 0;
    [[nodiscard]] const Matrix4x4& matrix() const { return matrix_; }
    void SetMatrix(const Matrix4x4& matrix);
    int hotControl = 0;
    int keyboardControl = 0;
    int draggingWindow = 0;
    std::string nextControlName;
    std::string focusedControlName;
    std::string focusRequest;
    [[nodiscard]] Event* event() { return running_ ? &event_ : nullptr; }
    [[nodiscard]] bool repainting() const { return running_ && event_.type == EventType::Repaint; }
    GuiLayoutCache layout;

    [[nodiscard]] int NextControlId();
    // The next draw call of the running repaint (null outside one), fresh and under the
    // current matrix; its strings keep the storage of the call drawn there before.
    [[nodiscard]] GuiDrawCall* NextDrawCall();
    // Groups move the origin (and scroll views shift their content).
    void PushGroup(const Rect& rect, const Vector2& scroll = Vector2::zero);
    void PopGroup();
    [[nodiscard]] Vector2 groupOrigin() const;
    // A GUI rectangle of the current group in screen GUI points.
    [[nodiscard]] Rect ToScreen(const Rect& rect) const;

    GuiSystem();

private:
    void RefreshMouse();
    void RunBehaviour(GuiBehaviour& behaviour, const Event& event);

    std::vector<Ptr<GuiBehaviour>> behaviours_;
    std::vector<GuiDrawCall> drawn_;
    std::vector<GuiDrawCall> drawing_; // the first drawingCount_ are this repaint's
    std::size_t drawingCount_ = 0;
    std::shared_ptr<GUISkin> defaultSkin_;
    Matrix4x4 matrix_ = Matrix4x4::identity;
    // The inverse of the matrix last inverted: controls mostly draw under one matrix.
    Matrix4x4 invertedMatrix_;
    Matrix4x4 inverse_;
    bool inverseKnown_ = false;
    std::vector<Vector2> origins_;
    Event event_;
    Vector2 screenMouse_; // GUI points of the screen
    Vector2 lastScreenMouse_;
    bool running_ = false;
    int controlBase_ = 0;
    int controlCounter_ = 0;
    bool installed_ = false;
    std::int64_t passFrame_ = -1;
};

} // namespace engine
