/*
 * Points on-screen marks at world objects. Each Update checks the dialog window, the target and
 * its distance, then either hides a mark's view or has PlaceMark project the target through the
 * camera and move the view there. PlaceMark and BorderPoint share viewportPos, so BorderPoint
 * relies on the projection stored just before it. A dynamic mark is removed in two stages: its
 * entry is emptied at once and erased at the end of Update.
 */
#include "game/traffic/UIMarkManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/scene/Instantiate.h"
#include "game/characters/PlayerInteractionsManager.h"
#include "game/traffic/FastMath.h"
#include "game/traffic/MarkListBase.h"
#include "game/traffic/UIMarkView.h"
#include "game/traffic/UIMarkViewBase.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace Game::GlobalComponent {

using engine::Vector2;
using engine::Vector3;

namespace {

// Far outside the view, so the segment from the centre always reaches the border.
constexpr float BehindReach = 20.0f;

} // namespace

void UIMarkManager::Awake() {
    instance = this;
}

bool UIMarkManager::IsCanViewMark() const {
    const engine::GameObject* dialog = m_DialogWindow.get();
    return dialog == nullptr || !dialog->activeInHierarchy();
}

// Switches the whole view object, whereas Update only changes its alpha through Hide.
void UIMarkManager::ActivateStaticMark(bool value) {
    if (UIMarkViewBase* view = m_StaticMark.mark.get();
        view != nullptr && view->gameObject()->activeSelf() != value) {
        view->gameObject()->SetActive(value);
    }
}

// A MinDistanceView of zero or less turns hiding by distance off. With 5, a target at 4.9 hides
// its mark and one at exactly 5 shows it.
bool UIMarkManager::ShownFrom(const MarkContainer& mark, float distance) {
    return mark.MinDistanceView <= 0.0f || distance >= mark.MinDistanceView;
}

void UIMarkManager::Update() {
    if (UIMarkViewBase* view = m_StaticMark.mark.get()) {
        const float distance = Distance(m_StaticMark);
        // No target, nothing to point at (the distance would read 0 and a mark without a
        // hide distance would be placed at nothing).
        if (IsCanViewMark() && m_StaticMark.Target() != nullptr &&
            ShownFrom(m_StaticMark, distance)) {
            view->Hide(false);
            PlaceMark(m_StaticMark);
            // Only views of the labelled kind have a distance to write; a plain base view is just
            // placed.
            if (auto* labelled = dynamic_cast<UIMarkView*>(view)) {
                labelled->UpdateDistanceLabel(distance);
            }
        } else {
            view->Hide(true);
        }
    }
    const bool canView = IsCanViewMark();
    // By index: a removal from a caller during the pass only empties an entry.
    for (std::size_t i = 0; i < m_DinamicMarks.size(); ++i) {
        MarkContainer* mark = m_DinamicMarks[i].get();
        if (mark == nullptr) {
            continue;
        }
        UIMarkViewBase* view = mark->mark.get();
        if (view == nullptr) {
            continue;
        }
        const engine::Transform* target = mark->Target();
        // A dynamic mark also hides while its target's object is inactive, yet stays listed and
        // shows again once the target is active.
        if (canView && target != nullptr && target->gameObject()->activeInHierarchy() &&
            ShownFrom(*mark, Distance(*mark))) {
            view->Hide(false);
            PlaceMark(*mark);
        } else {
            view->Hide(true);
        }
    }
    // Erasing waits until the loop is over, so indexes don't shift while it runs.
    std::erase(m_DinamicMarks, nullptr);
}

// Measures to the target's own position, without the offset PlaceMark adds, so raising a mark
// doesn't change when it hides.
float UIMarkManager::Distance(const MarkContainer& mark) const {
    const engine::Transform* target = mark.Target();
    if (target == nullptr) {
        return 0.0f;
    }
    Vector3 from;
    if (const PlayerInteractionsManager* player = PlayerInteractionsManager::Instance()) {
        from = player->GetPlayerPosition();
    } else if (const engine::Camera* camera = m_Camera.get()) {
        from = camera->ViewportToWorldPoint(Vector3(0.5f, 0.5f, 0.5f));
    }
    return Vector3::Distance(from, target->position());
}

void UIMarkManager::PlaceMark(MarkContainer& mark) {
    const engine::Camera* camera = m_Camera.get();
    UIMarkViewBase* view = mark.mark.get();
    if (camera == nullptr || view == nullptr || mark.Target() == nullptr) {
        return;
    }
    const Vector3 position = mark.Target()->position() + mark.offset;
    viewportPos = camera->WorldToViewportPoint(position);
    // The depth must be tested too, since a point behind the camera can still have x and y inside
    // the rectangle.
    if (!(viewportPos.z >= 0.0f &&
          FastMath::PointInRect(Vector2(viewportPos.x, viewportPos.y), m_RectView))) {
        const Vector2 border = BorderPoint();
        viewportPos = Vector3(border.x, border.y, 0.0f);
    }
    // Drops the target's depth, so the view's screen position doesn't carry it.
    viewportPos.z = 0.0f;
    view->transform()->SetPosition(camera->ViewportToScreenPoint(viewportPos));
}

Vector2 UIMarkManager::BorderPoint() {
    const Vector2 centre(CenterViewPort.x, CenterViewPort.y);
    Vector2 end(viewportPos.x, viewportPos.y);
    if (viewportPos.z < 0.0f) {
        // Behind the camera the projection is mirrored: point the other way. The way is
        // taken in the view's plane (the depth would shrink it towards the centre for a far
        // target) and, straight behind, the last one is kept.
        const Vector2 away = centre - end;
        // Below a length of about 0.000001 the offset has no usable direction to normalize.
        if (away.sqrMagnitude() > 1e-12f) {
            lastBehindDirection = away.normalized();
        }
        // For a projection at (0.7, 0.5) behind the camera, the direction is (-1, 0) and the end
        // is (-19.5, 0.5), so the mark goes to the left border.
        end = centre + lastBehindDirection * BehindReach;
    }
    return FastMath::LineIntersectionRect(centre, end, m_RectView);
}

std::shared_ptr<MarkContainer> UIMarkManager::AddDinamicMark(engine::Transform* target,
                                                             std::string_view typeMark) {
    // Both this check and the style lookup come before the view is created, so an unknown type
    // leaves no stray object or list entry.
    if (m_MarksData == nullptr) {
        throw std::out_of_range("No mark styles for a mark of type \"" + std::string(typeMark) +
                                "\"");
    }
    const MarkDetails& details = m_MarksData->GetMarkByType(typeMark);
    UIMarkViewBase* view = nullptr;
    if (const engine::GameObject* prefab = m_UIMarkSimplePrefab.get()) {
        engine::GameObject* copy = engine::Instantiate(prefab, m_MarkParent.get(), false);
        view = copy->GetComponent<UIMarkViewBase>();
    }
    // Without a prefab the mark is still listed, with a null view that Update skips.
    auto mark = std::make_shared<MarkContainer>(view, target, details);
    m_DinamicMarks.push_back(mark);
    return mark;
}

void UIMarkManager::RemoveDinamicMarks(const std::shared_ptr<MarkContainer>& mark) {
    if (mark == nullptr) {
        return;
    }
    // Matches by pointer, so the caller must pass the container AddDinamicMark returned. A second
    // removal finds nothing and does no harm.
    const auto found = std::find(m_DinamicMarks.begin(), m_DinamicMarks.end(), mark);
    if (found != m_DinamicMarks.end()) {
        mark->FreeResources();
        found->reset();
    }
}

} // namespace Game::GlobalComponent
