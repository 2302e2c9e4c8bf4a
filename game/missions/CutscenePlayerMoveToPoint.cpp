/*
 * Walks the player to a point as a cutscene action. StartScene disables the player component and
 * enables the navigation agent; the Walk routine refreshes the destination and watches for
 * arrival, while Update turns the agent's next corner into animation input each frame. EndScene
 * hands control back and stops the routine, whether the walk arrived or was cut off.
 */
#include "game/missions/CutscenePlayerMoveToPoint.h"

#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/characters/AnimationController.h"
#include "game/characters/Player.h"
#include "game/characters/PlayerInteractionsManager.h"
#include "game/missions/CutsceneManager.h"

namespace Game::GlobalComponent {

void CutscenePlayerMoveToPoint::StartScene() {
    Cutscene::StartScene();
    player = mainManager ? mainManager->player.get() : nullptr;
    if (!player) {
        if (PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance()) {
            player = interactions->Player();
        }
    }
    // A new filter for each start keeps headings of an earlier walk out of this one.
    filter.emplace(10, 1.0f);
    if (!player || !EndPosition) {
        // Nobody to walk, or nowhere to go: done at once.
        EndScene(true);
        return;
    }
    playerTransform = player->transform();
    agent = player->agent.get();
    player->SetEnabled(false);
    if (agent) {
        agent->SetEnabled(true);
    }
    walk = StartRoutine(Walk());
}

engine::Routine CutscenePlayerMoveToPoint::Walk() {
    while (IsPlaying && !Arrived()) {
        if (agent && agent->enabled()) {
            agent->SetDestination(EndPosition->position());
        }
        // The arrival test runs at this interval too, so the action may end up to about a quarter
        // of a second after the player gets there.
        co_await engine::WaitForSeconds(CheckInterval);
    }
    // If the scene was ended from outside, EndScene has already run and must not run again from
    // here.
    if (IsPlaying) {
        // Ending stops the walk's routine, which is this one: it is left to finish itself.
        walk = {};
        EndScene(true);
    }
}

bool CutscenePlayerMoveToPoint::Arrived() const {
    // A missing transform counts as arrived, so the walk ends instead of waiting for its frame to
    // time out. With the default distance of 0.5, a player 0.4 away has arrived and one 0.6 away
    // has not.
    return !playerTransform || !EndPosition ||
           engine::Vector3::Distance(playerTransform->position(), EndPosition->position()) <=
               DistanceToPoint;
}

void CutscenePlayerMoveToPoint::Update() {
    if (!IsPlaying || !player || !agent || !EndPosition || !filter) {
        return;
    }
    engine::Vector3 toCorner = agent->steeringTarget() - playerTransform->position();
    // Height is dropped before and after smoothing, so a corner on a slope does not tilt the
    // movement input.
    toCorner.y = 0.0f;
    filter->AddSample(toCorner.normalized());
    engine::Vector3 heading = filter->GetValue();
    heading.y = 0.0f;
    Game::Character::CharacterController::AnimationController::Input input;
    // Normalising first makes the input's length depend on MoveSpeed, not on how far the corner is
    // or how much the smoothing shortened the vector.
    input.camMove = heading.normalized() * MoveSpeed;
    input.lookPos = EndPosition->position() + engine::Vector3::up;
    if (auto* controller = player->animController.get()) {
        controller->Move(input);
    }
}

void CutscenePlayerMoveToPoint::EndScene(bool isCheck) {
    // Each part is checked on its own because StartScene can end the action before an agent or a
    // routine exists.
    if (agent) {
        agent->SetEnabled(false);
    }
    if (player) {
        player->SetEnabled(true);
    }
    if (walk.valid()) {
        StopRoutine(walk);
        walk = {};
    }
    // Comes last, since the check it triggers may start the next frame, whose actions may need the
    // player enabled and the agent released.
    Cutscene::EndScene(isCheck);
}

} // namespace Game::GlobalComponent
