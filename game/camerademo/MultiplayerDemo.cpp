/*
 * Collects the player bodies below one parent and lets GUI buttons hand control and the camera
 * from one to another. Awake fills the list and picks the first body, and Start aims the camera at
 * it. After that the buttons drawn by OnGUI call SelectPlayer or SelectNone, which switch the
 * remote flag of the current body.
 */
#include "game/camerademo/MultiplayerDemo.h"

#include "engine/core/Transform.h"
#include "engine/gui/GUI.h"
#include "engine/math/Rect.h"
#include "engine/scene/Application.h"
#include "game/camera/CameraManager.h"
#include "game/camerademo/DemoMenu.h"
#include "game/characters/Player.h"

#include <array>
#include <string>

namespace {

constexpr std::array<const char*, 7> ModeLabels = {"ThirdPerson", "RTS",  "RPG", "Orbit",
                                                   "LookAt",      "Dead", "FPS"};

} // namespace

// Children without a Player component are skipped, so an index in `players` need not match the
// child index. Without a parent the list stays empty and `currentPlayer` is left as it was.
void MultiplayerDemo::Awake() {
    engine::Application::targetFrameRate = 60;
    // engine::Random is seeded by the world, so a demo run repeats.
    players.clear();
    if (!playersParent) {
        return;
    }
    for (int i = 0; i < playersParent->childCount(); ++i) {
        if (auto* body = playersParent->GetChild(i)->GetComponent<Player>()) {
            players.emplace_back(body);
        }
    }
    if (!players.empty()) {
        currentPlayer = players.front();
    }
}

void MultiplayerDemo::Start() {
    if (currentPlayer) {
        DemoMenu::Target(currentPlayer->transform());
    }
}

void MultiplayerDemo::SelectNone() {
    if (currentPlayer) {
        currentPlayer->SetRemote(true);
    }
}

void MultiplayerDemo::SelectPlayer(std::size_t index) {
    if (index >= players.size() || !players[index]) {
        return;
    }
    // The old body is made remote before the new one is made local. Picking the body that is
    // already current therefore ends with it local; in the reverse order it would end up remote.
    if (currentPlayer) {
        currentPlayer->SetRemote(true);
    }
    currentPlayer = players[index];
    currentPlayer->SetRemote(false);
    DemoMenu::Target(currentPlayer->transform());
}

void MultiplayerDemo::OnGUI() {
    const DemoMenu::SkinScope scope(skin);
    const float toggleWidth = DemoMenu::ButtonWidth + 50.0f;
    switchPlayers = engine::GUI::Toggle(
        engine::Rect(effectsGUIPos.x, effectsGUIPos.y, toggleWidth, DemoMenu::ButtonHeight),
        switchPlayers, "Switch players");
    showGameModes = engine::GUI::Toggle(
        engine::Rect(gameModesGUIPos.x, gameModesGUIPos.y, toggleWidth, DemoMenu::ButtonHeight),
        showGameModes, "Camera modes");
    if (showGameModes) {
        DemoMenu::ModeButtons(gameModesGUIPos, ModeLabels,
                              currentPlayer ? currentPlayer->transform() : nullptr);
    }
    if (!switchPlayers) {
        return;
    }
    float y = effectsGUIPos.y + DemoMenu::ButtonHeight;
    // Each call draws one button and moves `y` down by a row, pressed or not, so the calls must be
    // made in display order.
    const auto button = [&](const std::string& label) {
        const bool pressed = engine::GUI::Button(
            engine::Rect(effectsGUIPos.x, y, toggleWidth, DemoMenu::ButtonHeight), label);
        y += DemoMenu::ButtonHeight;
        return pressed;
    };
    if (button("Select None")) {
        SelectNone();
    }
    for (std::size_t i = 0; i < players.size(); ++i) {
        // Labels count from 1 while the list counts from 0: "Select Player 1" selects players[0].
        if (button("Select Player " + std::to_string(i + 1))) {
            SelectPlayer(i);
        }
    }
}
