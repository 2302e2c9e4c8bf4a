// Tests that open a real window: they need a display (CI runs them under Xvfb with
// ROBOTCITY_WINDOW_TEST=1) and are skipped without one.

#include "engine/window/Window.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/gui/GUI.h"
#include "engine/gui/GuiBehaviour.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Screen.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/Shader.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/support/SceneFixture.h"

#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

struct QuitWatcher : engine::Component {
    static inline int quits = 0;
    static inline std::string seen;
    void OnApplicationQuit() override { ++quits; }
    void OnApplicationFocus(bool focused) override { seen += focused ? "focus " : "blur "; }
    void OnApplicationPause(bool paused) override { seen += paused ? "pause " : "resume "; }
};

// A debug panel: a red picture in the top-left corner and a label beside it.
struct Panel : engine::GuiBehaviour {
    static inline std::shared_ptr<engine::Texture2D> red;
    void OnGUI() override {
        engine::GUI::DrawTexture({10.0f, 10.0f, 50.0f, 50.0f}, red);
        engine::GUI::Label({100.0f, 10.0f, 200.0f, 40.0f}, "HHHHHH");
    }
};

class WindowTest : public testing_support::SceneFixture {
protected:
    // One window for the suite: opening and closing the display for every test is slow, and
    // an X server may refuse a connection made while the last one is still closing.
    static void SetUpTestSuite() {
        if (std::getenv("ROBOTCITY_WINDOW_TEST") != nullptr) {
            shared = engine::Window::Open({320, 240, "test", true}, openError);
        }
    }
    static void TearDownTestSuite() { shared.reset(); }

    void SetUp() override {
        if (std::getenv("ROBOTCITY_WINDOW_TEST") == nullptr) {
            GTEST_SKIP() << "needs a display: set ROBOTCITY_WINDOW_TEST=1 under xvfb-run";
        }
        ASSERT_NE(shared, nullptr) << openError;
        window = shared.get();
        ASSERT_EQ(window->width(), 320);
    }

    // A camera at the origin looking along +z with the sun shining the same way, so a face
    // turned to the camera is lit and one turned away only ambient.
    void Stage() {
        GameObject* view = Create("Camera");
        auto* camera = view->AddComponent<engine::Camera>();
        camera->SetClearFlags(engine::CameraClearFlags::SolidColor);
        camera->SetBackgroundColor(Color::black);
        GameObject* sun = Create("Sun");
        sun->transform()->SetRotation(engine::Quaternion::identity);
        auto* light = sun->AddComponent<engine::Light>();
        light->SetType(engine::LightType::Directional);
        engine::RenderSettings::SetSun(light);
        engine::RenderSettings::SetAmbientLight(Color(0.1f, 0.1f, 0.1f, 1.0f));
    }

    GameObject* Cube(const Vector3& position, const Vector3& scale) {
        GameObject* cube = Create("Cube");
        cube->transform()->SetPosition(position);
        cube->transform()->SetLocalScale(scale);
        cube->AddComponent<engine::MeshFilter>()->SetSharedMesh(
            engine::Mesh::GetPrimitive(engine::PrimitiveType::Cube));
        auto* renderer = cube->AddComponent<engine::MeshRenderer>();
        auto material = std::make_shared<engine::Material>(engine::Shader::Find("Diffuse"));
        material->SetColor(Color::white);
        renderer->SetSharedMaterial(material);
        return cube;
    }

    [[nodiscard]] std::shared_ptr<engine::Texture2D> Frame() {
        window->PumpEvents(world());
        Step();
        window->DrawFrame();
        return engine::ScreenCapture::CaptureScreenshotAsTexture();
    }

    [[nodiscard]] Color CentrePixel() {
        const auto frame = Frame();
        return frame->GetPixel(frame->width() / 2, frame->height() / 2);
    }

    // A rectangle `size` big centred `position` from the middle of its parent.
    GameObject* Rect(const char* name, GameObject* parent, engine::Vector2 position,
                     engine::Vector2 size) {
        GameObject* object = Create(name);
        auto* rect = object->AddComponent<engine::RectTransform>();
        if (parent != nullptr) {
            rect->SetParent(parent->transform(), false);
        }
        rect->SetSizeDelta(size);
        rect->SetAnchoredPosition(position);
        return object;
    }

    static inline std::unique_ptr<engine::Window> shared;
    static inline std::string openError;
    engine::Window* window = nullptr;
};

// The engine winds front faces clockwise: the near face of a cube in front of the camera is
// drawn (lit by the sun behind the camera), not the inside of its far face.
TEST_F(WindowTest, ACubeShowsItsFrontFaces) {
    Stage();
    Cube({0.0f, 0.0f, 5.0f}, {1.0f, 1.0f, 1.0f});
    const Color lit = CentrePixel();
    EXPECT_GT(lit.r, 0.9f) << lit.r;

    // Mirrored by a negative scale, the same cube still shows its outside.
    engine::GameObject::Find("Cube")->transform()->SetLocalScale({-1.0f, 1.0f, 1.0f});
    const Color mirrored = CentrePixel();
    EXPECT_GT(mirrored.r, 0.9f) << mirrored.r;
}

TEST_F(WindowTest, AMeshEditedAfterItWasDrawnIsDrawnAnew) {
    Stage();
    GameObject* cube = Cube({0.0f, 0.0f, 5.0f}, {1.0f, 1.0f, 1.0f});
    auto mesh = engine::Mesh::CreatePrimitive(engine::PrimitiveType::Cube);
    cube->GetComponent<engine::MeshFilter>()->SetSharedMesh(mesh);
    EXPECT_GT(CentrePixel().r, 0.9f);
    // Moved out of the view: the frame shows the background where it was.
    std::vector<Vector3> away = mesh->vertices();
    for (Vector3& v : away) {
        v.x += 50.0f;
    }
    mesh->SetVertices(away);
    EXPECT_LT(CentrePixel().r, 0.05f);
}

// Lines, sprites and particles are built each frame in front of the camera, whichever way
// they wind.
TEST_F(WindowTest, LinesSpritesAndParticlesAreDrawn) {
    Stage();
    const auto material = [](const char* shader) {
        auto made = std::make_shared<engine::Material>(engine::Shader::Find(shader));
        made->SetColor(Color::white);
        return made;
    };
    struct Case {
        const char* name;
        Color color;
        std::function<void(GameObject&)> build;
    };
    const Case cases[] = {
        {"line", Color::red,
         [&](GameObject& object) {
             auto* line = object.AddComponent<engine::LineRenderer>();
             const Vector3 points[] = {{-1.0f, 0.0f, 5.0f}, {1.0f, 0.0f, 5.0f}};
             line->SetPositions(points);
             line->SetStartWidth(0.5f);
             line->SetEndWidth(0.5f);
             line->SetStartColor(Color::red);
             line->SetEndColor(Color::red);
             line->SetSharedMaterial(material("Unlit/Color"));
         }},
        {"sprite", Color::blue,
         [&](GameObject& object) {
             object.transform()->SetPosition({0.0f, 0.0f, 5.0f});
             auto texture = std::make_shared<engine::Texture2D>(4, 4);
             texture->SetPixels32(std::vector<engine::Color32>(16, {255, 255, 255, 255}));
             texture->Apply();
             auto* sprite = object.AddComponent<engine::SpriteRenderer>();
             sprite->SetSprite(
                 engine::Sprite::Create(texture, {0.0f, 0.0f, 4.0f, 4.0f}, {0.5f, 0.5f}, 4.0f));
             sprite->SetColor(Color::blue);
             sprite->SetSharedMaterial(material("Sprites/Default"));
         }},
        {"particles", Color::green,
         [&](GameObject& object) {
             object.transform()->SetPosition({0.0f, 0.0f, 5.0f});
             auto* system = object.AddComponent<engine::ParticleSystem>();
             system->main().startSpeed = 0.0f;
             system->main().startColor = Color::green;
             system->main().playOnAwake = false;
             object.AddComponent<engine::ParticleSystemRenderer>()->SetSharedMaterial(
                 material("Particles/Standard Unlit"));
             system->Emit(1);
         }},
    };
    for (const Case& c : cases) {
        GameObject* object = Create(c.name);
        c.build(*object);
        const Color drawn = CentrePixel();
        EXPECT_NEAR(drawn.r, c.color.r, 0.02f) << c.name;
        EXPECT_NEAR(drawn.g, c.color.g, 0.02f) << c.name;
        EXPECT_NEAR(drawn.b, c.color.b, 0.02f) << c.name;
        engine::Object::DestroyImmediate(object);
    }
}

// An overlay canvas over the black camera: an image faded by its canvas group, one cut by a
// 2D mask, and a text drawn in its colour inside its rectangle.
TEST_F(WindowTest, CanvasGraphicsAreDrawnWithTheirGroupsAlphaAndMasks) {
    Stage();
    GameObject* canvas = Rect("Canvas", nullptr, {0.0f, 0.0f}, {0.0f, 0.0f});
    canvas->AddComponent<engine::Canvas>();
    GameObject* faded = Rect("Faded", canvas, {-100.0f, 60.0f}, {60.0f, 60.0f});
    faded->AddComponent<engine::CanvasGroup>()->SetAlpha(0.5f);
    faded->AddComponent<engine::ui::Image>()->SetColor(Color::white);
    GameObject* mask = Rect("Mask", canvas, {60.0f, 60.0f}, {40.0f, 40.0f});
    mask->AddComponent<engine::ui::RectMask2D>();
    Rect("Wide", mask, {0.0f, 0.0f}, {160.0f, 40.0f})
        ->AddComponent<engine::ui::Image>()
        ->SetColor(Color::green);
    GameObject* label = Rect("Label", canvas, {0.0f, -60.0f}, {300.0f, 60.0f});
    auto* text = label->AddComponent<engine::ui::Text>();
    text->SetText("HHHHHHHH");
    text->fontSize = 40;
    text->alignment = engine::TextAnchor::MiddleCenter;
    text->SetColor(Color::red);

    const auto frame = Frame();
    // The window is 320 x 240: its middle is (160, 120).
    const Color half = frame->GetPixel(60, 180);
    EXPECT_NEAR(half.r, 0.5f, 0.02f) << "white at half alpha over black";
    EXPECT_NEAR(frame->GetPixel(220, 180).g, 1.0f, 0.02f) << "inside the mask";
    EXPECT_NEAR(frame->GetPixel(260, 180).g, 0.0f, 0.02f) << "the image beyond the mask is cut";
    int red = 0;
    int elsewhere = 0;
    for (int y = 0; y < frame->height(); ++y) {
        for (int x = 0; x < frame->width(); ++x) {
            const Color p = frame->GetPixel(x, y);
            const bool inLabel = x >= 10 && x < 310 && y >= 30 && y < 90;
            if (p.r > 0.5f && p.g < 0.2f) {
                (inLabel ? red : elsewhere) += 1;
            }
        }
    }
    EXPECT_GT(red, 200) << "the letters' strokes";
    EXPECT_EQ(elsewhere, 0);
}

// A sliced image keeps its sprite's borders at their size and stretches the middle; a tiled
// one repeats its sprite at the sprite's size.
TEST_F(WindowTest, SlicedAndTiledImagesKeepTheirBordersAndRepeat) {
    Stage();
    GameObject* canvas = Rect("Canvas", nullptr, {0.0f, 0.0f}, {0.0f, 0.0f});
    canvas->AddComponent<engine::Canvas>();
    const auto texture = [](int width, int height, const std::vector<engine::Color32>& pixels) {
        auto out = std::make_shared<engine::Texture2D>(width, height);
        out->SetFilterMode(engine::FilterMode::Point);
        out->SetPixels32(pixels);
        out->Apply();
        return out;
    };
    const engine::Color32 g{0, 255, 0, 255};
    const engine::Color32 r{255, 0, 0, 255};
    const engine::Color32 b{0, 0, 255, 255};
    // Green corners, red edges, a blue middle; one pixel of border all round, 5 pixels a unit
    // (20 canvas units a pixel on a canvas of 100).
    auto framed =
        engine::Sprite::Create(texture(3, 3, {g, r, g, r, b, r, g, r, g}), {0.0f, 0.0f, 3.0f, 3.0f},
                               {0.5f, 0.5f}, 5.0f, {1.0f, 1.0f, 1.0f, 1.0f});
    ASSERT_NE(framed, nullptr);
    // The window is 320 x 240: this one spans x 20..140, y 60..180.
    auto* sliced =
        Rect("Sliced", canvas, {-80.0f, 0.0f}, {120.0f, 120.0f})->AddComponent<engine::ui::Image>();
    sliced->SetSprite(framed);
    sliced->type = engine::ui::Image::Type::Sliced;
    // Red then blue, 40 x 20 canvas units a tile; this one spans x 180..300, y 100..140.
    auto* tiled =
        Rect("Tiled", canvas, {80.0f, 0.0f}, {120.0f, 40.0f})->AddComponent<engine::ui::Image>();
    tiled->SetSprite(engine::Sprite::Create(texture(2, 1, {r, b}), {0.0f, 0.0f, 2.0f, 1.0f},
                                            {0.5f, 0.5f}, 5.0f));
    tiled->type = engine::ui::Image::Type::Tiled;

    auto frame = Frame();
    const auto near = [](const Color& a, const Color& b) {
        return std::abs(a.r - b.r) < 0.02f && std::abs(a.g - b.g) < 0.02f &&
               std::abs(a.b - b.b) < 0.02f;
    };
    struct Probe {
        int x;
        int y;
        Color expected;
        const char* what;
    };
    const Probe probes[] = {
        {25, 65, Color::green, "a corner keeps its 20 units"},
        {25, 120, Color::red, "the left edge"},
        {80, 175, Color::red, "the top edge"},
        {50, 120, Color::blue, "the middle starts 20 units in (stretched whole it would be red)"},
        {135, 120, Color::red, "the right edge"},
        {185, 120, Color::red, "the first tile's red"},
        {205, 120, Color::blue, "the first tile's blue"},
        {225, 120, Color::red, "the second tile"},
        {285, 120, Color::blue, "the third tile"},
    };
    for (const Probe& probe : probes) {
        const Color seen = frame->GetPixel(probe.x, probe.y);
        EXPECT_TRUE(near(seen, probe.expected)) << probe.what << " at " << probe.x << "," << probe.y
                                                << ": " << seen.r << " " << seen.g << " " << seen.b;
    }

    // Without its middle, a sliced image shows what is behind it there; smaller than its
    // borders, the borders shrink alike and meet.
    sliced->fillCenter = false;
    sliced->rectTransform()->SetSizeDelta({20.0f, 20.0f});
    frame = Frame();
    EXPECT_TRUE(near(frame->GetPixel(75, 115), Color::green)) << "the corners fill it";
    EXPECT_TRUE(near(frame->GetPixel(50, 120), Color::black)) << "outside it now";
    sliced->rectTransform()->SetSizeDelta({120.0f, 120.0f});
    frame = Frame();
    EXPECT_TRUE(near(frame->GetPixel(80, 120), Color::black)) << "no middle";
    EXPECT_TRUE(near(frame->GetPixel(25, 120), Color::red));
}

TEST_F(WindowTest, FocusAndMinimisingReachTheGame) {
    Create("Watcher")->AddComponent<QuitWatcher>();
    QuitWatcher::seen.clear();
    Step();
    for (Uint8 kind : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED,
                       SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_FOCUS_GAINED}) {
        SDL_Event event;
        SDL_zero(event);
        event.type = SDL_WINDOWEVENT;
        event.window.event = kind;
        ASSERT_EQ(SDL_PushEvent(&event), 1);
    }
    EXPECT_TRUE(window->PumpEvents(world()));
    EXPECT_EQ(QuitWatcher::seen, "blur pause resume focus ");
}

// A resized window is the screen the canvases lay out against from the next frame.
TEST_F(WindowTest, AResizedWindowIsTheNewScreen) {
    GameObject* canvas = Rect("Canvas", nullptr, {0.0f, 0.0f}, {0.0f, 0.0f});
    canvas->AddComponent<engine::Canvas>();
    window->PumpEvents(world());
    Step();
    EXPECT_EQ(engine::Screen::width(), 320);
    SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), 400, 300);
    for (int i = 0; i < 50 && window->width() != 400; ++i) {
        window->PumpEvents(world());
        SDL_Delay(10);
    }
    ASSERT_EQ(window->width(), 400);
    EXPECT_EQ(engine::Screen::width(), 400);
    EXPECT_EQ(engine::Screen::height(), 300);
    Step();
    const engine::Rect rect = canvas->GetComponent<engine::RectTransform>()->rect();
    EXPECT_FLOAT_EQ(rect.width, 400.0f);
    EXPECT_FLOAT_EQ(rect.height, 300.0f);
    window->DrawFrame();
    const auto frame = engine::ScreenCapture::CaptureScreenshotAsTexture();
    EXPECT_EQ(frame->width(), 400);
    EXPECT_EQ(frame->height(), 300);

    // Back to the suite's size.
    SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), 320, 240);
    for (int i = 0; i < 50 && window->width() != 320; ++i) {
        window->PumpEvents(world());
        SDL_Delay(10);
    }
}

// A camera's canvas is drawn right after that camera: a later camera covers it.
TEST_F(WindowTest, ACameraCanvasIsDrawnWithItsCamera) {
    Stage();
    auto* first = engine::GameObject::Find("Camera")->GetComponent<engine::Camera>();
    GameObject* canvas = Rect("Canvas", nullptr, {0.0f, 0.0f}, {0.0f, 0.0f});
    auto* own = canvas->AddComponent<engine::Canvas>();
    own->SetRenderMode(engine::RenderMode::ScreenSpaceCamera);
    own->SetWorldCamera(first);
    auto* fill =
        Rect("Fill", canvas, {0.0f, 0.0f}, {0.0f, 0.0f})->GetComponent<engine::RectTransform>();
    fill->SetAnchorMin({0.0f, 0.0f});
    fill->SetAnchorMax({1.0f, 1.0f});
    fill->gameObject()->AddComponent<engine::ui::Image>()->SetColor(Color::red);
    auto* second = Create("Second")->AddComponent<engine::Camera>();
    second->SetDepth(1.0f);
    second->SetRect({0.5f, 0.0f, 0.5f, 1.0f});
    second->SetClearFlags(engine::CameraClearFlags::SolidColor);
    second->SetBackgroundColor(Color::blue);

    const auto frame = Frame();
    EXPECT_NEAR(frame->GetPixel(80, 120).r, 1.0f, 0.02f) << "the first camera's canvas";
    EXPECT_NEAR(frame->GetPixel(240, 120).b, 1.0f, 0.02f) << "the second camera over it";
    EXPECT_NEAR(frame->GetPixel(240, 120).r, 0.0f, 0.02f);
}

// The immediate-mode GUI's repaint is drawn over the frame, its points counted from the top.
TEST_F(WindowTest, TheDebugGuiIsDrawn) {
    Stage();
    Panel::red = std::make_shared<engine::Texture2D>(2, 2);
    Panel::red->SetPixels32(std::vector<engine::Color32>(4, {255, 0, 0, 255}));
    Panel::red->Apply();
    Create("Panel")->AddComponent<Panel>();
    const auto frame = Frame();
    const Color picture = frame->GetPixel(35, 240 - 35);
    EXPECT_NEAR(picture.r, 1.0f, 0.02f);
    EXPECT_NEAR(picture.g, 0.0f, 0.02f);
    EXPECT_NEAR(frame->GetPixel(35, 35).r, 0.0f, 0.02f) << "not at the bottom";
    int lit = 0;
    for (int y = 240 - 50; y < 240 - 10; ++y) {
        for (int x = 100; x < 300; ++x) {
            lit += frame->GetPixel(x, y).g > 0.5f ? 1 : 0;
        }
    }
    EXPECT_GT(lit, 50) << "the label's letters";
    Panel::red.reset();
}

TEST_F(WindowTest, ClosingTheWindowQuitsAsAnyExitDoes) {
    Stage();
    Create("Watcher")->AddComponent<QuitWatcher>();
    QuitWatcher::quits = 0;
    SDL_Event close;
    SDL_zero(close);
    close.type = SDL_QUIT;
    Step();
    ASSERT_EQ(SDL_PushEvent(&close), 1);
    const int before = engine::Time::frameCount();
    EXPECT_TRUE(window->Run(world(), {10.0f, {}, false}));
    EXPECT_TRUE(world().quitRequested());
    EXPECT_EQ(QuitWatcher::quits, 1);
    EXPECT_EQ(engine::Time::frameCount(), before) << "no frame after the close";
}

} // namespace
