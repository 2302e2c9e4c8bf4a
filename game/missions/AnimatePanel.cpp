/*
 * Plays a timed colour blend on an image found through the cutscene panel. StartScene resets the
 * blend, Update advances it while IsPlaying is set, and EndScene(true) clears the image. Without a
 * panel or image the timing still runs, so the scene can finish.
 */
#include "game/missions/AnimatePanel.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "game/missions/CutscenePanel.h"

namespace Game::GlobalComponent {

void AnimatePanel::StartScene() {
    image = nullptr;
    if (CutscenePanel* panel = CutscenePanel::Instance()) {
        engine::GameObject* owner =
            panel->CutsceneAnimator ? panel->CutsceneAnimator->gameObject() : panel->gameObject();
        image = owner->GetComponentInChildren<engine::ui::Image>(true);
    }
    timer = 0.0f;
    CurrentColor = StartColor;
    Cutscene::StartScene();
}

void AnimatePanel::Update() {
    if (!IsPlaying) {
        return;
    }
    if (timer > TimeOut) {
        EndScene(true);
        return;
    }
    const float dt = engine::Time::deltaTime();
    timer += dt;
    // The blend starts from the current colour and its share grows with time: with a 0.02 second
    // frame and speed 1, it is 0.02 after one second and 0.04 after two.
    CurrentColor = engine::Color::Lerp(CurrentColor, EndColor, dt * timer * Speed);
    if (image) {
        image->SetColor(CurrentColor);
    }
}

void AnimatePanel::EndScene(bool isCheck) {
    if (isCheck && image) {
        image->SetColor(engine::Color(0.0f, 0.0f, 0.0f, 0.0f));
    }
    Cutscene::EndScene(isCheck);
}

} // namespace Game::GlobalComponent
