/*
 * Runs a world's UI as three frame steps over lists of rectangles, canvases, controllers and
 * fades. Of fetches the world's instance and installs the steps on first use. In both the event
 * and the layout step the rectangles are synced before the canvases are driven, and events or
 * layout come last so they work on current positions. The lists hold Ptr entries that can turn
 * null, so walks over them test for that. Change counters let a sweep be skipped or cut down to
 * the elements that moved.
 */
#include "engine/ui/UISystem.h"

#include "engine/core/EngineStats.h"
#include "engine/core/PtrList.h"
#include "engine/input/CrossPlatformInputManager.h"
#include "engine/input/InputSystem.h"
#include "engine/math/Mathf.h"
#include "engine/scene/World.h"
#include "engine/ui/BaseRaycaster.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

#include <algorithm>
#include <utility>

namespace engine {

namespace {

template <class T> std::vector<T*> Live(const std::vector<Ptr<T>>& list) {
    std::vector<T*> out;
    out.reserve(list.size());
    for (const Ptr<T>& entry : list) {
        if (T* item = entry.get()) {
            out.push_back(item);
        }
    }
    return out;
}

// The live entries of a list, copied into storage kept between frames: a step may add or
// remove entries while it walks them, and a nested walk takes a copy of its own.
template <class T> class LiveSnapshot {
public:
    // Takes the spare storage and leaves an empty vector behind, so a nested snapshot of the same
    // type cannot overwrite the one being walked.
    explicit LiveSnapshot(const std::vector<Ptr<T>>& list) : items_(std::exchange(Spare(), {})) {
        items_.clear();
        for (const Ptr<T>& entry : list) {
            if (T* item = entry.get()) {
                items_.push_back(item);
            }
        }
    }
    // Hands the storage back with its capacity, so later snapshots can fill it without allocating.
    ~LiveSnapshot() { Spare() = std::move(items_); }
    LiveSnapshot(const LiveSnapshot&) = delete;
    LiveSnapshot& operator=(const LiveSnapshot&) = delete;

    [[nodiscard]] std::vector<T*>& items() { return items_; }

private:
    static std::vector<T*>& Spare() {
        // One spare for each thread and element type, so no lock is needed.
        thread_local std::vector<T*> spare;
        return spare;
    }

    std::vector<T*> items_;
};

} // namespace

UISystem* UISystem::Current() {
    World* world = World::TryCurrent();
    return world != nullptr ? &Of(*world) : nullptr;
}

UISystem& UISystem::Of(World& world) {
    UISystem& ui = world.Service<UISystem>();
    if (ui.installed_) {
        return ui;
    }
    // Set before the calls below, so that one of them coming back to Of returns at once and does
    // not install the steps twice.
    ui.installed_ = true;
    // What the event step reads is installed first, so no step is inserted ahead of it
    // while the frame-start phase runs.
    (void)InputSystem::Of(world);
    CrossPlatformInputManager::Attach(world);
    // The steps keep a plain pointer to the world and a reference to the UI, so both must stay
    // alive and in place for as long as the steps can run.
    World* owner = &world;
    world.AddSystem(FramePhase::FrameStart, EventOrder, [&ui, owner] {
        if (ui.eventFrame_ == owner->time().frameCount) {
            return;
        }
        // Stamped before the work, so neither a second run in this frame nor one started from an
        // event handler dispatches the events again.
        ui.eventFrame_ = owner->time().frameCount;
        ui.SyncRects();
        ui.DriveCanvases();
        if (EventSystem* events = ui.currentEventSystem()) {
            events->Process();
        }
    });
    world.AddSystem(FramePhase::AfterUpdate, EventOrder, [&ui, owner] {
        if (ui.tweenFrame_ == owner->time().frameCount) {
            return;
        }
        // A second run in the same frame would advance the fades by the same delta time twice.
        ui.tweenFrame_ = owner->time().frameCount;
        ui.RunTweens(owner->time().deltaTime, owner->time().unscaledDeltaTime);
    });
    world.AddSystem(FramePhase::AfterLateUpdate, LayoutOrder, [&ui, owner] {
        if (ui.layoutFrame_ == owner->time().frameCount) {
            return;
        }
        ui.layoutFrame_ = owner->time().frameCount;
        // Synced again because Update and LateUpdate may have moved elements since the frame
        // start.
        ui.SyncRects();
        ui.DriveCanvases();
        ui.RunLayout();
    });
    return ui;
}

void UISystem::Track(RectTransform* rect) {
    if (UISystem* ui = Current()) {
        // Dead entries are dropped here rather than on every sweep.
        if (ui->rects_.size() >= 64 && ui->rects_.size() == ui->rects_.capacity()) {
            // Reached only when the list is full and the next append would reallocate, so the
            // cleanup is rare and may free enough room to avoid growing.
            std::erase_if(ui->rects_, [](const Ptr<RectTransform>& r) { return r == nullptr; });
        }
        ui->rects_.emplace_back(rect);
        // Only ever goes up, so an arrival shows in the sweep key even if a removal leaves the
        // list at its old length.
        ++ui->trackedCount_;
    }
}

void UISystem::AddCanvas(Canvas* canvas) {
    AddUnique(canvases_, canvas);
}
void UISystem::RemoveCanvas(Canvas* canvas) {
    RemoveItem(canvases_, canvas);
}
void UISystem::AddLayoutController(Component* controller) {
    AddUnique(layoutControllers_, controller);
}
void UISystem::RemoveLayoutController(Component* controller) {
    RemoveItem(layoutControllers_, controller);
}
void UISystem::AddEventSystem(EventSystem* system) {
    AddUnique(eventSystems_, system);
}
void UISystem::RemoveEventSystem(EventSystem* system) {
    RemoveItem(eventSystems_, system);
}
void UISystem::AddRaycaster(BaseRaycaster* raycaster) {
    AddUnique(raycasters_, raycaster);
}
void UISystem::RemoveRaycaster(BaseRaycaster* raycaster) {
    RemoveItem(raycasters_, raycaster);
}
void UISystem::AddSelectable(ui::Selectable* selectable) {
    AddUnique(selectables_, selectable);
}
void UISystem::RemoveSelectable(ui::Selectable* selectable) {
    RemoveItem(selectables_, selectable);
}

// The first active system in list order wins; disabled ones ahead of it are passed over.
EventSystem* UISystem::currentEventSystem() const {
    for (const Ptr<EventSystem>& system : eventSystems_) {
        if (system != nullptr && system->isActiveAndEnabled()) {
            return system.get();
        }
    }
    return nullptr;
}

std::vector<BaseRaycaster*> UISystem::raycasters() const {
    return Live(raycasters_);
}
std::vector<ui::Selectable*> UISystem::selectables() const {
    return Live(selectables_);
}

UISystem::SweepKey UISystem::CurrentSweepKey() const {
    // The first three are static counters, not tied to one UI; the last belongs to this UI alone.
    return {RectTransform::shapeChangeCount(), Transform::pathChangeCount(),
            Transform::countedChangeCount(), trackedCount_};
}

void UISystem::NoteMove(RectTransform& rect) {
    // Counts calls, while moved_ lists elements: one element moved three times adds 3 here and one
    // entry there. SyncRects compares this count with the global one, so repeats must be included.
    ++movesNoted_;
    if (!rect.moveNoted_) {
        rect.moveNoted_ = true;
        moved_.emplace_back(&rect);
    }
}

void UISystem::ForgetMoves() {
    for (const Ptr<RectTransform>& rect : moved_) {
        if (rect != nullptr) {
            // The flag has to be cleared along with the list; an element left flagged would not be
            // added on its next move.
            rect->moveNoted_ = false;
        }
    }
    moved_.clear();
    movesNoted_ = 0;
}

void UISystem::SyncRects() {
    const SweepKey now = CurrentSweepKey();
    // No element moved, changed shape or parent, and none arrived: all are in step already.
    if (now == swept_) {
        ForgetMoves();
        return;
    }
    // Only moves, every one of them told to this UI: no rectangle changed, so only the moved
    // elements can have a move to take back (their children's positions are their own).
    const bool onlyMoves = now.shapes == swept_.shapes && now.paths == swept_.paths &&
                           now.tracked == swept_.tracked && now.moves - swept_.moves == movesNoted_;
    // With 5 moves counted since the last sweep and 5 noted, the short list is enough. With 4
    // noted, one move was not reported to this UI, so the full sweep runs.
    if (onlyMoves) {
        // Uses an index and a count fixed in advance, since a Sync that causes a move can append
        // to moved_ during the loop.
        for (std::size_t i = 0, count = moved_.size(); i < count; ++i) {
            RectTransform* rect = moved_[i].get();
            if (rect != nullptr && rect->gameObject() != nullptr) {
                ++EngineStats::rectSyncs;
                rect->Sync();
            }
        }
    } else {
        std::size_t live = 0;
        for (std::size_t i = 0; i < rects_.size(); ++i) {
            RectTransform* rect = rects_[i].get();
            if (rect == nullptr) {
                continue;
            }
            // Closes gaps while sweeping: [A, null, B] becomes [A, B]. The write position never
            // passes i, so no unread entry is overwritten.
            rects_[live++] = rects_[i];
            if (rect->gameObject() != nullptr) {
                ++EngineStats::rectSyncs;
                rect->Sync();
            }
        }
        rects_.resize(live);
    }
    // The sweep's own placements count as moves; taken after them, they do not call for
    // another sweep.
    ForgetMoves();
    swept_ = CurrentSweepKey();
}

void UISystem::DriveCanvases() {
    LiveSnapshot<Canvas> canvases(canvases_);
    for (Canvas* canvas : canvases.items()) {
        // Tested just before each Drive, so a canvas disabled by an earlier one in the same walk
        // is skipped.
        if (canvas->isActiveAndEnabled()) {
            canvas->Drive();
        }
    }
}

void UISystem::RunLayout(bool all) {
    LiveSnapshot<Component> live(layoutControllers_);
    std::vector<Component*>& controllers = live.items();
    std::erase_if(controllers,
                  [](Component* controller) { return !controller->isActiveAndEnabled(); });
    if (all) {
        ui::LayoutRebuilder::RebuildControllers(controllers);
        // The remembered states are dropped after a full rebuild, so the next RebuildChanged
        // starts with none.
        layoutRoots_.clear();
    } else {
        ui::LayoutRebuilder::RebuildChanged(controllers, layoutRoots_);
    }
}

void UISystem::StartTween(ColorTween tween) {
    ui::Graphic* graphic = tween.graphic.get();
    if (graphic == nullptr) {
        return;
    }
    // Comes before the early exit below, so an older fade cannot go on to overwrite a colour that
    // is applied at once.
    StopTween(graphic);
    World* world = World::TryCurrent();
    // With no world, no positive duration or an inactive object the graphic jumps to the end of
    // the fade. This also keeps a zero duration out of the division below.
    if (world == nullptr || tween.duration <= 0.0f || !graphic->gameObject()->activeInHierarchy()) {
        graphic->ApplyTween(tween, 1.0f);
        return;
    }
    // The first step comes at once, as a fade started in Update moves in that frame.
    tween.startFrame = world->time().frameCount;
    // With a duration of 0.1 and a delta of 0.025, the fade stands at 0.25 as soon as it starts.
    tween.elapsed +=
        tween.ignoreTimeScale ? world->time().unscaledDeltaTime : world->time().deltaTime;
    const float t = Mathf::Clamp01(tween.elapsed / tween.duration);
    graphic->ApplyTween(tween, t);
    // A fade that finishes in its first step is never stored.
    if (t < 1.0f) {
        tweens_.push_back(std::move(tween));
    }
}

void UISystem::StopTween(const ui::Graphic* graphic) {
    std::erase_if(tweens_, [graphic](const ColorTween& t) { return t.graphic.get() == graphic; });
}

void UISystem::RunTweens(float deltaTime, float unscaledDeltaTime) {
    World* world = World::TryCurrent();
    const std::int64_t frame = world != nullptr ? world->time().frameCount : -1;
    // i moves on only when an entry stays, because erasing shifts the next fade into the same
    // place.
    for (std::size_t i = 0; i < tweens_.size();) {
        ColorTween& tween = tweens_[i];
        ui::Graphic* graphic = tween.graphic.get();
        if (graphic == nullptr) {
            tweens_.erase(tweens_.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        // A fade started during Update of frame 10 is passed over after that Update and advances
        // next in frame 11; without this it would move twice in its first frame.
        if (tween.startFrame == frame) {
            ++i; // made its first step when it started
            continue;
        }
        tween.elapsed += tween.ignoreTimeScale ? unscaledDeltaTime : deltaTime;
        const float t = Mathf::Clamp01(tween.elapsed / tween.duration);
        graphic->ApplyTween(tween, t);
        if (t >= 1.0f) {
            tweens_.erase(tweens_.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
}

} // namespace engine
