#pragma once

#include "engine/core/Ptr.h"
#include "engine/math/Color.h"
#include "engine/ui/LayoutRebuilder.h"

#include <cstdint>
#include <vector>

namespace engine {

class BaseRaycaster;
class Canvas;
class Component;
class EventSystem;
class RectTransform;
class World;

namespace ui {
class Graphic;
class Selectable;
} // namespace ui

// The UI of one world: keeps the elements in step with the screen and their parents, runs
// the event system, the colour fades and the layout. Frame steps: at the frame start the
// rectangles and canvases are brought up to date and the event system dispatches pointer
// events; after Update the fades advance; after LateUpdate the rectangles, canvases and
// layout groups are updated for drawing.
class UISystem {
public:
    static constexpr int EventOrder = 0;
    static constexpr int LayoutOrder = 100;

    struct ColorTween {
        Ptr<ui::Graphic> graphic;
        Color start;
        Color target;
        float duration = 0.0f;
        float elapsed = 0.0f;
        bool ignoreTimeScale = true;
        bool useRGB = true;
        bool useAlpha = true;
        std::int64_t startFrame = -1;
    };

    // The current world's UI, installing its frame steps on first use; null without a world.
    [[nodiscard]] static UISystem* Current();
    [[nodiscard]] static UISystem& Of(World& world);
    // Registers a new rectangle for the per-frame update of the current world.
    static void Track(RectTransform* rect);

    void AddCanvas(Canvas* canvas);
    void RemoveCanvas(Canvas* canvas);
    // Enabled canvases in the order they were enabled (entries may read null once their
    // object is gone); what a window draws from.
    [[nodiscard]] const std::vector<Ptr<Canvas>>& canvases() const { return canvases_; }
    void AddLayoutController(Component* controller);
    void RemoveLayoutController(Component* controller);
    void AddEventSystem(EventSystem* system);
    void RemoveEventSystem(EventSystem* system);
    [[nodiscard]] EventSystem* currentEventSystem() const;
    void AddRaycaster(BaseRaycaster* raycaster);
    void RemoveRaycaster(BaseRaycaster* raycaster);
    // The enabled raycasters, in the order they were enabled.
    [[nodiscard]] std::vector<BaseRaycaster*> raycasters() const;
    void AddSelectable(ui::Selectable* selectable);
    void RemoveSelectable(ui::Selectable* selectable);
    [[nodiscard]] std::vector<ui::Selectable*> selectables() const;

    // Replaces any running fade of the same graphic; the first step runs at once.
    void StartTween(ColorTween tween);
    void StopTween(const ui::Graphic* graphic);

    // The steps, also callable on demand (Canvas::ForceUpdateCanvases).
    void SyncRects();
    // An element moved or was re-parented through its transform (Transform::countedChangeCount).
    void NoteMove(RectTransform& rect);
    void DriveCanvases();
    // Runs the layout of the roots whose inputs changed (every root when `all`).
    void RunLayout(bool all = false);
    void RunTweens(float deltaTime, float unscaledDeltaTime);
    // What each layout root last ran on.
    [[nodiscard]] ui::LayoutRebuilder::RootStates& layoutRoots() { return layoutRoots_; }

private:
    // What the rectangles' sweep depends on; while it stays, a sweep would find nothing to do.
    struct SweepKey {
        std::uint64_t shapes = 0;
        std::uint64_t paths = 0;
        std::uint64_t moves = 0;
        std::uint64_t tracked = 0;
        bool operator==(const SweepKey&) const = default;
    };
    [[nodiscard]] SweepKey CurrentSweepKey() const;

    std::vector<Ptr<RectTransform>> rects_;
    std::uint64_t trackedCount_ = 0;
    SweepKey swept_;
    // Elements moved since the last sweep, each once, and how many moves this UI was told of:
    // when that is every counted move and nothing else changed, only they need a look.
    std::vector<Ptr<RectTransform>> moved_;
    std::uint64_t movesNoted_ = 0;
    void ForgetMoves();
    std::vector<Ptr<Canvas>> canvases_;
    std::vector<Ptr<Component>> layoutControllers_;
    std::vector<Ptr<EventSystem>> eventSystems_;
    std::vector<Ptr<BaseRaycaster>> raycasters_;
    std::vector<Ptr<ui::Selectable>> selectables_;
    std::vector<ColorTween> tweens_;
    ui::LayoutRebuilder::RootStates layoutRoots_;
    bool installed_ = false;
    std::int64_t eventFrame_ = -1;
    std::int64_t tweenFrame_ = -1;
    std::int64_t layoutFrame_ = -1;
};

} // namespace engine
