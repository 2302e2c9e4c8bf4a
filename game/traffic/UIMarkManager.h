#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "game/traffic/MarkContainer.h"

#include <memory>
#include <string_view>
#include <vector>

namespace engine {
class Camera;
class GameObject;
class Transform;
} // namespace engine

namespace Game::GlobalComponent {

class MarkListBase;

// The HUD marks that point at world objects: the static one of the quest target and the
// dynamic ones of search targets. Each frame a mark is placed at its target's projection, or
// on the border of m_RectView in the target's direction when the target is outside it or
// behind the camera; marks hide near their target and while the dialog window is shown.
class UIMarkManager : public engine::Component {
public:
    // As set at creation; null before.
    [[nodiscard]] static UIMarkManager* Instance() { return instance.get(); }
    [[nodiscard]] static bool InstanceExist() { return instance.get() != nullptr; }

    void Awake() override;
    void Update() override;

    // A new mark of that style (a type m_MarksData lacks throws std::out_of_range).
    std::shared_ptr<MarkContainer> AddDinamicMark(engine::Transform* target,
                                                  std::string_view typeMark);
    // The view goes at once; the list entry stays empty until the end of the frame's update.
    void RemoveDinamicMarks(const std::shared_ptr<MarkContainer>& mark);

    [[nodiscard]] engine::Transform* TargetStaticMark() const { return m_StaticMark.Target(); }
    void SetTargetStaticMark(engine::Transform* target) { m_StaticMark.SetTarget(target); }
    // Shows or hides the static mark's view object when its state differs.
    void ActivateStaticMark(bool value);
    // False while the dialog window is shown.
    [[nodiscard]] bool IsCanViewMark() const;

    [[nodiscard]] const std::vector<std::shared_ptr<MarkContainer>>& DinamicMarks() const {
        return m_DinamicMarks;
    }

    engine::Ptr<engine::Camera> m_Camera;
    MarkContainer m_StaticMark;
    engine::Rect m_RectView{0.1f, 0.1f, 0.8f, 0.8f};
    engine::Ptr<engine::GameObject> m_DialogWindow;
    std::shared_ptr<MarkListBase> m_MarksData;
    engine::Ptr<engine::Transform> m_MarkParent;
    engine::Ptr<engine::GameObject> m_UIMarkSimplePrefab;

    static constexpr engine::Vector3 CenterViewPort{0.5f, 0.5f, 0.0f};

private:
    // Metres from the player (or, with no player, from the view's centre) to the target.
    [[nodiscard]] float Distance(const MarkContainer& mark) const;
    void PlaceMark(MarkContainer& mark);
    // The border point for viewportPos, a projection outside m_RectView or behind the camera.
    [[nodiscard]] engine::Vector2 BorderPoint();
    [[nodiscard]] static bool ShownFrom(const MarkContainer& mark, float distance);

    std::vector<std::shared_ptr<MarkContainer>> m_DinamicMarks;
    engine::Vector3 viewportPos;
    // The way to the border of a target behind the camera, kept for one straight behind.
    engine::Vector2 lastBehindDirection{0.0f, -1.0f};

    static inline engine::Ptr<UIMarkManager> instance;
};

} // namespace Game::GlobalComponent
