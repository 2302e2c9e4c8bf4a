/*
 * Immediate-mode controls: each call takes the caller's value, handles the current event, records
 * draw calls and returns the new value, which the caller must store and pass in again. What lasts
 * between calls lives in the current GuiSystem: the control holding the mouse, the one holding the
 * keyboard, the skin, colours and group stack. A control recognises itself by its id, so the same
 * controls have to be called in the same order for every event. Groups, scroll views and windows
 * nest, and each Begin needs its End. With no current GuiSystem, calls draw nothing and hand back
 * their input or a neutral value.
 */
#include "engine/gui/GUI.h"

#include "engine/gui/GUIEvent.h"
#include "engine/gui/GUISkin.h"
#include "engine/gui/GUIUtility.h"
#include "engine/gui/GuiSystem.h"
#include "engine/math/Mathf.h"
#include "engine/render/Texture.h"
#include "engine/serial/Utf8.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// An entry lives exactly as long as its Window call, because `rect` points at a local variable
// there. The last entry is the innermost window, the one DragWindow acts on.
struct OpenWindow {
    int id;
    Rect* rect; // the rectangle Window returns, moved by DragWindow
};

// Windows being drawn right now (a window function runs inside its Window call).
std::vector<OpenWindow>& Windows() {
    static std::vector<OpenWindow> windows;
    return windows;
}

GuiSystem* Gui() {
    return GuiSystem::Current();
}

const GUISkin& Skin() {
    GuiSystem* gui = Gui();
    // Gives callers a skin to refer to when there is no system or its skin is null, so the style
    // lookups need no null check.
    static const GUISkin fallback;
    return gui != nullptr && gui->skin ? *gui->skin : fallback;
}

Color Tint() {
    GuiSystem* gui = Gui();
    if (gui == nullptr) {
        return Color::white;
    }
    Color tint{gui->color.r * gui->contentColor.r, gui->color.g * gui->contentColor.g,
               gui->color.b * gui->contentColor.b, gui->color.a * gui->contentColor.a};
    // Disabled controls are drawn at half their opacity: a colour alpha of 1 and a content alpha
    // of 0.8 give 0.4.
    if (!gui->enabled) {
        tint.a *= 0.5f;
    }
    return tint;
}

void Draw(GuiDrawKind kind, const Rect& position, const std::string& text, const GUIStyle& style,
          int id = 0, bool on = false, float value = 0.0f,
          std::shared_ptr<Texture> texture = nullptr) {
    GuiSystem* gui = Gui();
    GuiDrawCall* call = gui != nullptr ? gui->NextDrawCall() : nullptr;
    // No system or no free draw call means the control is not drawn; its event handling has
    // already run by then and isn't affected.
    if (call == nullptr) {
        return;
    }
    call->kind = kind;
    // The conversion uses the groups open at this moment, so a control must be drawn before its
    // own group is pushed or popped.
    call->rect = gui->ToScreen(position);
    call->text = text;
    call->texture = std::move(texture);
    call->style = style.name;
    call->color = Tint();
    call->on = on;
    call->enabled = gui->enabled;
    call->value = value;
    call->controlId = id;
}

// The press-and-release logic of buttons and toggles; true when a press inside is
// released inside.
bool ButtonLogic(const Rect& position, int id) {
    GuiSystem* gui = Gui();
    Event* e = Event::current();
    if (gui == nullptr || e == nullptr || !gui->enabled) {
        return false;
    }
    switch (e->type) {
    case EventType::MouseDown:
        if (position.Contains(e->mousePosition)) {
            // Taking hotControl ties the following drag and release to this control, even when the
            // pointer leaves its rectangle.
            gui->hotControl = id;
            e->Use();
        }
        return false;
    case EventType::MouseDrag:
        if (gui->hotControl == id) {
            e->Use();
        }
        return false;
    case EventType::MouseUp:
        // The release is consumed and the mouse let go wherever the pointer is, but it counts as a
        // click only inside. Pressing here and releasing elsewhere gives false, and so does a
        // release after a press on another control.
        if (gui->hotControl == id) {
            gui->hotControl = 0;
            e->Use();
            return position.Contains(e->mousePosition);
        }
        return false;
    default:
        return false;
    }
}

std::string EditText(const Rect& position, std::string_view text, int maxLength,
                     const GUIStyle& style, bool multiline) {
    GuiSystem* gui = Gui();
    std::string edited(text);
    if (gui == nullptr) {
        return edited;
    }
    // The id is taken before any event test, so it is used up even for a disabled field and the
    // ids of later controls don't depend on the event.
    const int id = gui->NextControlId();
    // The pending name belongs to this field alone; it is cleared at once so that the next field
    // doesn't inherit it.
    std::string name = std::move(gui->nextControlName);
    gui->nextControlName.clear();
    // A focus request waits until a field of that name is drawn, then is cleared so that it
    // doesn't pull the focus back on later events.
    if (!name.empty() && gui->focusRequest == name) {
        gui->keyboardControl = id;
        gui->focusRequest.clear();
    }
    Event* e = Event::current();
    if (e != nullptr && gui->enabled) {
        if (e->type == EventType::MouseDown) {
            if (position.Contains(e->mousePosition)) {
                gui->keyboardControl = id;
                // A click outside only gives up this field's own focus and leaves the event
                // unused, so the control under the pointer can still take it.
                e->Use();
            } else if (gui->keyboardControl == id) {
                gui->keyboardControl = 0;
            }
        } else if (e->type == EventType::KeyDown && gui->keyboardControl == id) {
            const char32_t c = e->character;
            // Backspace can arrive as a character or as a bare key code without one, and both are
            // handled here.
            if (c == '\b' || (c == 0 && e->keyCode == KeyCode::Backspace)) {
                if (!edited.empty()) {
                    std::size_t last = edited.size() - 1;
                    // Steps back over UTF-8 continuation bytes to remove a whole character: for
                    // "aé", three bytes, `last` goes from 2 to 1 and the resize leaves "a".
                    while (last > 0 && Utf8::IsContinuation(edited[last])) {
                        --last;
                    }
                    edited.resize(last);
                    gui->changed = true;
                }
                e->Use();
            } else if (c == '\n' || c == '\r') {
                // A single-line field swallows the line break without changing the text.
                if (multiline) {
                    edited += '\n';
                    gui->changed = true;
                }
                e->Use();
            } else if (c >= 0x20) {
                // maxLength counts code points, not bytes: "né" is three bytes but counts as two,
                // so a limit of 3 still admits one more character. A negative limit means none. A
                // key refused for length is consumed all the same.
                std::size_t count = 0;
                for (std::size_t i = 0; i < edited.size();) {
                    (void)Utf8::Decode(edited, i);
                    ++count;
                }
                if (maxLength < 0 || count < static_cast<std::size_t>(maxLength)) {
                    Utf8::Append(edited, c);
                    gui->changed = true;
                }
                e->Use();
            }
        }
    }
    if (gui->keyboardControl == id && !name.empty()) {
        gui->focusedControlName = name;
    }
    Draw(GuiDrawKind::TextField, position, edited, style, id, gui->keyboardControl == id);
    return edited;
}

float SliderLogic(const Rect& position, float value, float start, float end, const GUIStyle& slider,
                  const GUIStyle& thumb, bool horizontal) {
    GuiSystem* gui = Gui();
    if (gui == nullptr) {
        return value;
    }
    const int id = gui->NextControlId();
    // At least one point thick, so a style without a fixed size still gives a thumb. `length` is
    // the distance the thumb can travel, which is shorter than the track by the thumb itself.
    const float thumbSize =
        horizontal ? std::max(thumb.fixedWidth, 1.0f) : std::max(thumb.fixedHeight, 1.0f);
    const float length = (horizontal ? position.width : position.height) - thumbSize;
    auto fromPoint = [&](const Vector2& point) {
        if (length <= 0.0f) {
            return start;
        }
        const float along = horizontal ? point.x - position.x : point.y - position.y;
        // Half the thumb is taken off so that its centre follows the pointer. With a track of 110
        // and a thumb of 10, `length` is 100, and a pointer 55 along gives (55 - 5) / 100 = 0.5.
        const float t = Mathf::Clamp01((along - thumbSize * 0.5f) / length);
        return start + (end - start) * t;
    };
    float result = value;
    Event* e = Event::current();
    if (e != nullptr && gui->enabled) {
        if (e->type == EventType::MouseDown && position.Contains(e->mousePosition)) {
            gui->hotControl = id;
            result = fromPoint(e->mousePosition);
            e->Use();
        } else if (e->type == EventType::MouseDrag && gui->hotControl == id) {
            result = fromPoint(e->mousePosition);
            e->Use();
        } else if (e->type == EventType::MouseUp && gui->hotControl == id) {
            gui->hotControl = 0;
            e->Use();
        }
    }
    // `start` may be the larger end, as in a slider that runs from 10 down to 0, while std::clamp
    // needs its bounds in order.
    const float low = std::min(start, end);
    const float high = std::max(start, end);
    result = std::clamp(result, low, high);
    // The clamp counts as a change too: passing 12 to a slider from 0 to 10 returns 10 and raises
    // the flag without any input.
    if (result != value) {
        gui->changed = true;
    }
    Draw(GuiDrawKind::Slider, position, {}, slider, id, gui->hotControl == id, result);
    // Equal ends would divide by zero, so the thumb then rests at the start of the track.
    const float t = end != start ? (result - start) / (end - start) : 0.0f;
    const Rect thumbRect =
        horizontal ? Rect{position.x + t * length, position.y, thumbSize, position.height}
                   : Rect{position.x, position.y + t * length, position.width, thumbSize};
    Draw(GuiDrawKind::SliderThumb, thumbRect, {}, thumb, id, gui->hotControl == id, result);
    return result;
}

} // namespace

const std::shared_ptr<GUISkin>& GUI::skin() {
    static const std::shared_ptr<GUISkin> none = std::make_shared<GUISkin>();
    GuiSystem* gui = Gui();
    return gui != nullptr ? gui->skin : none;
}

void GUI::SetSkin(std::shared_ptr<GUISkin> skin) {
    if (GuiSystem* gui = Gui()) {
        // A null skin means going back to the system's default one, not having none.
        gui->skin = skin ? std::move(skin) : gui->defaultSkin();
    }
}

Color GUI::color() {
    return Gui() != nullptr ? Gui()->color : Color::white;
}
void GUI::SetColor(const Color& color) {
    if (GuiSystem* gui = Gui()) {
        gui->color = color;
    }
}
Color GUI::backgroundColor() {
    return Gui() != nullptr ? Gui()->backgroundColor : Color::white;
}
void GUI::SetBackgroundColor(const Color& color) {
    if (GuiSystem* gui = Gui()) {
        gui->backgroundColor = color;
    }
}
Color GUI::contentColor() {
    return Gui() != nullptr ? Gui()->contentColor : Color::white;
}
void GUI::SetContentColor(const Color& color) {
    if (GuiSystem* gui = Gui()) {
        gui->contentColor = color;
    }
}
// Without a system this reads as enabled, the same neutral answer the other getters give through
// white, zero or identity.
bool GUI::enabled() {
    return Gui() == nullptr || Gui()->enabled;
}
void GUI::SetEnabled(bool enabled) {
    if (GuiSystem* gui = Gui()) {
        gui->enabled = enabled;
    }
}
bool GUI::changed() {
    return Gui() != nullptr && Gui()->changed;
}
// Controls in this file only raise the flag and don't lower it, so a caller interested in one
// group of controls clears it before calling them.
void GUI::SetChanged(bool changed) {
    if (GuiSystem* gui = Gui()) {
        gui->changed = changed;
    }
}
int GUI::depth() {
    return Gui() != nullptr ? Gui()->depth : 0;
}
void GUI::SetDepth(int depth) {
    if (GuiSystem* gui = Gui()) {
        gui->depth = depth;
    }
}
Matrix4x4 GUI::matrix() {
    return Gui() != nullptr ? Gui()->matrix() : Matrix4x4::identity;
}
void GUI::SetMatrix(const Matrix4x4& matrix) {
    if (GuiSystem* gui = Gui()) {
        gui->SetMatrix(matrix);
    }
}

// Returns one of its two arguments by reference without copying, so the result lasts only as long
// as the style or skin behind it.
const GUIStyle& GUI::Style(const GUIStyle* style, const GUIStyle& fallback) {
    return style != nullptr ? *style : fallback;
}

void GUI::Label(const Rect& position, const GUIContent& content, const GUIStyle* style) {
    Draw(GuiDrawKind::Label, position, content.text, Style(style, Skin().label), 0, false, 0.0f,
         content.image);
}

void GUI::Box(const Rect& position, const GUIContent& content, const GUIStyle* style) {
    Draw(GuiDrawKind::Box, position, content.text, Style(style, Skin().box), 0, false, 0.0f,
         content.image);
}

bool GUI::Button(const Rect& position, const GUIContent& content, const GUIStyle* style) {
    GuiSystem* gui = Gui();
    if (gui == nullptr) {
        return false;
    }
    const int id = gui->NextControlId();
    const bool clicked = ButtonLogic(position, id);
    Draw(GuiDrawKind::Button, position, content.text, Style(style, Skin().button), id,
         gui->hotControl == id, 0.0f, content.image);
    return clicked;
}

bool GUI::RepeatButton(const Rect& position, const GUIContent& content, const GUIStyle* style) {
    GuiSystem* gui = Gui();
    if (gui == nullptr) {
        return false;
    }
    const int id = gui->NextControlId();
    (void)ButtonLogic(position, id);
    // Read after ButtonLogic, so a press handled in this very call already shows as held.
    const bool held = gui->hotControl == id;
    Draw(GuiDrawKind::Button, position, content.text, Style(style, Skin().button), id, held, 0.0f,
         content.image);
    Event* e = Event::current();
    // True only while repainting, so a held button fires once per repaint and not once more for
    // each mouse event. Dragging off the button stops the result, though it is still drawn as held
    // until the release.
    return held && e != nullptr && e->type == EventType::Repaint &&
           position.Contains(e->mousePosition);
}

bool GUI::Toggle(const Rect& position, bool value, const GUIContent& content,
                 const GUIStyle* style) {
    GuiSystem* gui = Gui();
    if (gui == nullptr) {
        return value;
    }
    const int id = gui->NextControlId();
    // The flip comes before the draw, so the toggle shows its new state in the same call.
    if (ButtonLogic(position, id)) {
        value = !value;
        gui->changed = true;
    }
    Draw(GuiDrawKind::Toggle, position, content.text, Style(style, Skin().toggle), id, value, 0.0f,
         content.image);
    return value;
}

std::string GUI::TextField(const Rect& position, std::string_view text, int maxLength,
                           const GUIStyle* style) {
    return EditText(position, text, maxLength, Style(style, Skin().textField), false);
}

std::string GUI::TextArea(const Rect& position, std::string_view text, int maxLength,
                          const GUIStyle* style) {
    return EditText(position, text, maxLength, Style(style, Skin().textArea), true);
}

float GUI::HorizontalSlider(const Rect& position, float value, float leftValue, float rightValue,
                            const GUIStyle* slider, const GUIStyle* thumb) {
    return SliderLogic(position, value, leftValue, rightValue,
                       Style(slider, Skin().horizontalSlider),
                       Style(thumb, Skin().horizontalSliderThumb), true);
}

float GUI::VerticalSlider(const Rect& position, float value, float topValue, float bottomValue,
                          const GUIStyle* slider, const GUIStyle* thumb) {
    return SliderLogic(position, value, topValue, bottomValue, Style(slider, Skin().verticalSlider),
                       Style(thumb, Skin().verticalSliderThumb), false);
}

int GUI::SelectionGrid(const Rect& position, int selected, std::span<const GUIContent> contents,
                       int xCount, const GUIStyle* style) {
    GuiSystem* gui = Gui();
    // Leaving early on an empty list also keeps `rows` below from being zero, which the cell
    // height divides by.
    if (gui == nullptr || contents.empty()) {
        return selected;
    }
    const GUIStyle& look = Style(style, Skin().button);
    const int columns = std::max(1, xCount);
    const int count = static_cast<int>(contents.size());
    // Rounds up so that a part-filled last row gets its space: 5 cells in 2 columns give (5 + 1) /
    // 2 = 3 rows.
    const int rows = (count + columns - 1) / columns;
    const float spacing = 4.0f;
    // The gaps lie only between cells. A grid 204 wide with 2 columns has one gap of 4, so cells
    // are (204 - 4) / 2 = 100 wide and start at 0 and 104.
    const float width =
        (position.width - spacing * static_cast<float>(columns - 1)) / static_cast<float>(columns);
    const float height =
        (position.height - spacing * static_cast<float>(rows - 1)) / static_cast<float>(rows);
    int result = selected;
    for (int i = 0; i < count; ++i) {
        const Rect cell{position.x + static_cast<float>(i % columns) * (width + spacing),
                        position.y + static_cast<float>(i / columns) * (height + spacing), width,
                        height};
        const int id = gui->NextControlId();
        if (ButtonLogic(cell, id)) {
            result = i;
        }
        Draw(GuiDrawKind::Button, cell, contents[static_cast<std::size_t>(i)].text, look, id,
             i == result);
    }
    // Clicking the cell that is already selected leaves the changed flag alone.
    if (result != selected) {
        gui->changed = true;
    }
    // After the cells comes one more draw call for the grid as a whole, which carries the selected
    // index.
    if (GuiDrawCall* call = gui->NextDrawCall()) {
        call->kind = GuiDrawKind::SelectionGrid;
        call->rect = gui->ToScreen(position);
        call->style = look.name;
        call->selected = result;
        call->color = Tint();
    }
    return result;
}

int GUI::SelectionGrid(const Rect& position, int selected, const std::vector<std::string>& texts,
                       int xCount, const GUIStyle* style) {
    std::vector<GUIContent> contents(texts.begin(), texts.end());
    return SelectionGrid(position, selected, contents, xCount, style);
}

int GUI::Toolbar(const Rect& position, int selected, const std::vector<std::string>& texts,
                 const GUIStyle* style) {
    // As many columns as texts makes a single row. An empty list passes 0 columns, but the grid
    // returns before using it.
    return SelectionGrid(position, selected, texts, static_cast<int>(texts.size()), style);
}

void GUI::DrawTexture(const Rect& position, const std::shared_ptr<Texture>& image,
                      ScaleMode scaleMode, bool, float imageAspect) {
    if (!image) {
        return;
    }
    Rect drawn = position;
    // An explicit positive aspect wins over the image's own; an image of zero height counts as
    // square, which avoids dividing by zero.
    const float aspect = imageAspect > 0.0f    ? imageAspect
                         : image->height() > 0 ? static_cast<float>(image->width()) /
                                                     static_cast<float>(image->height())
                                               : 1.0f;
    const float areaAspect = position.height > 0.0f ? position.width / position.height : aspect;
    if (scaleMode == ScaleMode::ScaleToFit) {
        // Whole image inside the rectangle, centred.
        if (areaAspect > aspect) {
            const float width = position.height * aspect;
            drawn = {position.x + (position.width - width) * 0.5f, position.y, width,
                     position.height};
        } else {
            const float height = position.width / aspect;
            drawn = {position.x, position.y + (position.height - height) * 0.5f, position.width,
                     height};
        }
    }
    Draw(GuiDrawKind::Texture, drawn, {}, GUIStyle::none(), 0, false, 0.0f, image);
}

void GUI::DrawTextureWithTexCoords(const Rect& position, const std::shared_ptr<Texture>& image,
                                   const Rect&, bool) {
    if (image) {
        Draw(GuiDrawKind::Texture, position, {}, GUIStyle::none(), 0, false, 0.0f, image);
    }
}

void GUI::BeginGroup(const Rect& position, const GUIContent& content, const GUIStyle* style) {
    GuiSystem* gui = Gui();
    if (gui == nullptr) {
        return;
    }
    // A plain group without style, text or image leaves no box. When there is one it is drawn
    // before the push, so it is placed in the coordinates of the enclosing group.
    if (style != nullptr || !content.text.empty() || content.image) {
        Draw(GuiDrawKind::Box, position, content.text, Style(style, GUIStyle::none()), 0, false,
             0.0f, content.image);
    }
    gui->PushGroup(position);
}

void GUI::EndGroup() {
    if (GuiSystem* gui = Gui()) {
        gui->PopGroup();
    }
}

Vector2 GUI::BeginScrollView(const Rect& position, Vector2 scrollPosition, const Rect& viewRect,
                             bool, bool) {
    GuiSystem* gui = Gui();
    if (gui == nullptr) {
        return scrollPosition;
    }
    // How far the content reaches beyond the visible area: content 300 high in a 200 high view can
    // scroll by 100. Content that fits gives 0, which pins the position there.
    const Vector2 limit{std::max(0.0f, viewRect.width - position.width),
                        std::max(0.0f, viewRect.height - position.height)};
    Event* e = Event::current();
    if (e != nullptr && e->type == EventType::ScrollWheel && position.Contains(e->mousePosition)) {
        // A wheel step moves 20 points.
        scrollPosition += e->delta * 20.0f;
        e->Use();
    }
    // Runs on every call and not just after the wheel, so a position left over from longer content
    // is pulled back into range when the content shrinks.
    scrollPosition.x = std::clamp(scrollPosition.x, 0.0f, limit.x);
    scrollPosition.y = std::clamp(scrollPosition.y, 0.0f, limit.y);
    Draw(GuiDrawKind::ScrollView, position, {}, Skin().scrollView, 0, false, scrollPosition.y);
    // Subtracting the origin of viewRect lets content start anywhere: with the origin at 50 and
    // nothing scrolled the offset is -50.
    gui->PushGroup(position, {scrollPosition.x - viewRect.x, scrollPosition.y - viewRect.y});
    return scrollPosition;
}

void GUI::EndScrollView() {
    EndGroup();
}

Rect GUI::Window(int id, const Rect& clientRect, const WindowFunction& function,
                 const GUIContent& title, const GUIStyle* style) {
    GuiSystem* gui = Gui();
    Rect rect = clientRect;
    if (gui == nullptr) {
        return rect;
    }
    const GUIStyle& look = Style(style, Skin().window);
    Draw(GuiDrawKind::Window, rect, title.text, look, id);
    // DragWindow, called from the window function, moves `rect` through this entry. The frame
    // above is already drawn, so a move shows only once the caller passes the returned rectangle
    // to the next call.
    Windows().push_back({id, &rect});
    gui->PushGroup(rect);
    // GUILayout calls inside lay out in the client area.
    gui->layout.BeginArea(look.padding.Remove({0.0f, 0.0f, rect.width, rect.height}));
    if (function) {
        function(id);
    }
    // Closed in the reverse of the opening order; the entry must go before `rect` leaves scope, as
    // it points to it.
    gui->layout.EndArea();
    gui->PopGroup();
    Windows().pop_back();
    return rect;
}

void GUI::DragWindow(const Rect& position) {
    GuiSystem* gui = Gui();
    if (gui == nullptr || Windows().empty()) {
        return;
    }
    OpenWindow& window = Windows().back();
    // Taken before the event is looked at, so that the id used at the press matches the one tested
    // during the drag and the release.
    const int id = gui->NextControlId();
    Event* e = Event::current();
    if (e == nullptr) {
        return;
    }
    // Only the press is tested against the drag area. Afterwards the id alone decides, so a quick
    // movement that leaves the area doesn't drop the window.
    if (e->type == EventType::MouseDown && position.Contains(e->mousePosition)) {
        gui->hotControl = id;
        gui->draggingWindow = window.id;
        e->Use();
    } else if (e->type == EventType::MouseDrag && gui->hotControl == id) {
        window.rect->x += e->delta.x;
        window.rect->y += e->delta.y;
        e->Use();
    } else if (e->type == EventType::MouseUp && gui->hotControl == id) {
        gui->hotControl = 0;
        gui->draggingWindow = 0;
        e->Use();
    }
}

void GUI::DragWindow() {
    if (!Windows().empty()) {
        // The whole window is the handle. Its origin is zero because positions inside a window
        // function are relative to the window's corner.
        const Rect* rect = Windows().back().rect;
        DragWindow({0.0f, 0.0f, rect->width, rect->height});
    }
}

// Has to come right before the text field or text area it names, since the next one drawn takes
// the name.
void GUI::SetNextControlName(std::string_view name) {
    if (GuiSystem* gui = Gui()) {
        gui->nextControlName = std::string(name);
    }
}

std::string GUI::GetNameOfFocusedControl() {
    GuiSystem* gui = Gui();
    return gui != nullptr ? gui->focusedControlName : std::string();
}

void GUI::FocusControl(std::string_view name) {
    if (GuiSystem* gui = Gui()) {
        // Only stores the request: focus moves when EditText next runs for a field of that name,
        // and a later request replaces one still waiting.
        gui->focusRequest = std::string(name);
    }
}

} // namespace engine
