/*
 * Starts an asynchronous scene load and draws its progress until the load ends. LoadScene cuts the
 * textures, starts the repeating spinner turn and starts the LoadNewScene routine, which copies
 * the operation's progress into a field each frame. OnGUI draws from that field and the angle, and
 * stops once the routine clears the loading flag.
 */
#include "game/flow/AsyncSceneLoader.h"

#include "engine/gui/GUI.h"
#include "engine/gui/GUIUtility.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneManager.h"

void AsyncSceneLoader::RegisterMethods(engine::MethodTable& table) {
    // The text has to match the name LoadScene passes to InvokeRepeating.
    table.Add("Inscreace", &AsyncSceneLoader::Inscreace);
}

// Copies the sprite's rectangle out of its atlas pixel by pixel. For a 16 x 16 sprite at (64, 32),
// pixel (0, 0) comes from (64, 32) and pixel (15, 15) from (79, 47). A missing sprite or texture
// gives null, which OnGUI skips.
std::shared_ptr<engine::Texture2D> AsyncSceneLoader::Cut(const engine::Sprite* sprite) {
    if (sprite == nullptr || !sprite->texture()) {
        return nullptr;
    }
    const engine::Rect& rect = sprite->rect();
    const int width = static_cast<int>(rect.width);
    const int height = static_cast<int>(rect.height);
    const int left = static_cast<int>(rect.x);
    const int bottom = static_cast<int>(rect.y);
    auto texture = std::make_shared<engine::Texture2D>(width, height);
    const engine::Texture2D& atlas = *sprite->texture();
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            texture->SetPixel(x, y, atlas.GetPixel(left + x, bottom + y));
        }
    }
    texture->Apply();
    return texture;
}

void AsyncSceneLoader::LoadScene(const std::string& scene) {
    loading = true;
    spinner = Cut(Spinner.get());
    back = Cut(Back.get());
    bar = Cut(Bar.get());
    // Five degrees each 0.1 s is a full turn in 7.2 s.
    InvokeRepeating("Inscreace", 0.5f, 0.1f);
    StartRoutine(LoadNewScene(scene));
}

void AsyncSceneLoader::Inscreace() {
    angle -= 5.0f;
}

// Takes the name by value because the routine outlives the call that starts it; a reference could
// dangle after the first wait.
engine::Routine AsyncSceneLoader::LoadNewScene(std::string scene) {
    co_await engine::WaitForSeconds(0.5f);
    std::shared_ptr<engine::AsyncOperation> operation = engine::SceneManager::LoadSceneAsync(scene);
    // Without an operation there is nothing to wait for, so the screen is taken down.
    if (!operation) {
        loading = false;
        co_return;
    }
    while (!operation->isDone()) {
        progress = operation->progress();
        co_await engine::WaitForNextFrame{};
    }
    loading = false;
}

void AsyncSceneLoader::OnGUI() {
    if (!loading) {
        return;
    }
    const int width = engine::Screen::width();
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(engine::Screen::height());
    engine::GUI::BeginGroup(engine::Rect(0.0f, 0.0f, w, h));
    if (back) {
        engine::GUI::DrawTexture(engine::Rect(0.1f * w, 0.8f * h, 0.8f * w, 0.05f * h), back);
    }
    if (bar) {
        // Same corner and height as the back, with the width scaled by progress: on a 1000-pixel
        // screen, 0.5 gives 400 of the 800 pixels.
        engine::GUI::DrawTexture(engine::Rect(0.1f * w, 0.8f * h, progress * 0.8f * w, 0.05f * h),
                                 bar);
    }
    engine::GUI::EndGroup();
    if (!spinner) {
        return;
    }
    // Whole pixels, as the screen width is.
    const float side = static_cast<float>(width / 10);
    // A 1000-pixel width gives a side of 100 and a left edge at 450, so the square is centred on
    // 500.
    const engine::Rect square(static_cast<float>(width / 2 - width / 20), h / 1.8f, side, side);
    // The rotation applies to what is drawn after it, so the matrix is kept and put back.
    const engine::Matrix4x4 unturned = engine::GUI::matrix();
    engine::GUIUtility::RotateAroundPivot(angle, square.center());
    engine::GUI::DrawTexture(square, spinner);
    engine::GUI::SetMatrix(unturned);
}
