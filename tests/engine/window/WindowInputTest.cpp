/*
 * Feeds hand-built SDL events to a WindowInput and checks what the engine's Input reports. Handle
 * takes an event and the next Step makes it visible, so input checks follow a Step, and an edge
 * such as a key going down lasts one frame. SDL counts y from the top and the engine from the
 * bottom, so a row y becomes kHeight - 1 - y. The code and button mappings and the outcomes of
 * window events are checked directly, and the last test plays a whole scene with a mouse drag.
 */
#include "engine/window/WindowInput.h"

#include "content/Content.h"
#include "content/scenes/PlayerBody.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/scene/World.h"
#include "game/core/BaseProfile.h"
#include "game/core/TimeManager.h"
#include "game/missions/DailyBonusesManager.h"
#include "tests/support/SceneFixture.h"

#include <SDL.h>

#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

using engine::Input;
using engine::KeyCode;
using engine::TouchPhase;
using engine::Vector2;
using engine::WindowInput;

// Used to flip y, so it has to equal the height of the engine's screen; the scene test asserts
// that it does.
constexpr int kHeight = 720;

SDL_Event Key(Uint32 type, SDL_Keycode key, Uint8 repeat = 0) {
    SDL_Event event;
    // SDL_Event is a union with no initial value, so it is zeroed first; fields a test does not
    // set then read as 0 and not as leftover stack bytes.
    std::memset(&event, 0, sizeof event);
    event.type = type;
    event.key.keysym.sym = key;
    event.key.repeat = repeat;
    return event;
}

// Takes x and y as SDL gives them, with y counted down from the top edge.
SDL_Event Button(Uint32 type, Uint8 button, int x, int y) {
    SDL_Event event;
    std::memset(&event, 0, sizeof event);
    event.type = type;
    event.button.button = button;
    event.button.x = x;
    event.button.y = y;
    return event;
}

SDL_Event Motion(int x, int y) {
    SDL_Event event;
    std::memset(&event, 0, sizeof event);
    event.type = SDL_MOUSEMOTION;
    event.motion.x = x;
    event.motion.y = y;
    return event;
}

class WindowInputTest : public testing_support::SceneFixture {
protected:
    // The test framework builds a new fixture for each test, so no button or key held in one
    // WindowInput carries over to the next test.
    WindowInput input{kHeight};

    // The touch of the finger this frame; null when it is not down.
    static const engine::Touch* Finger(int id) {
        // The result points into Input's touch list, so the tests call this again after each Step
        // and keep no pointer across frames. A finger lifted this frame is still found, with the
        // phase Ended.
        for (const engine::Touch& touch : Input::touches()) {
            if (touch.fingerId == id) {
                return &touch;
            }
        }
        return nullptr;
    }
};

TEST_F(WindowInputTest, SdlKeysBecomeTheEnginesKeyCodes) {
    struct Case {
        SDL_Keycode sdl;
        KeyCode key;
    };
    const Case cases[] = {
        {SDLK_a, KeyCode::A},
        {SDLK_z, KeyCode::Z},
        {SDLK_1, KeyCode::Alpha1},
        {SDLK_SPACE, KeyCode::Space},
        {SDLK_RETURN, KeyCode::Return},
        {SDLK_ESCAPE, KeyCode::Escape},
        {SDLK_BACKSPACE, KeyCode::Backspace},
        {SDLK_DELETE, KeyCode::Delete},
        {SDLK_UP, KeyCode::UpArrow},
        {SDLK_LEFT, KeyCode::LeftArrow},
        {SDLK_F1, KeyCode::F1},
        {SDLK_F12, KeyCode::F12},
        {SDLK_LSHIFT, KeyCode::LeftShift},
        {SDLK_RCTRL, KeyCode::RightControl},
        {SDLK_LALT, KeyCode::LeftAlt},
        {SDLK_KP_ENTER, KeyCode::KeypadEnter},
        {SDLK_KP_7, KeyCode::Keypad7},
        {SDLK_PAGEDOWN, KeyCode::PageDown},
        // No engine code: dropped.
        {SDLK_AUDIOPLAY, KeyCode::None},
        {SDLK_F13, KeyCode::None},
    };
    for (const Case& c : cases) {
        // The key's name is added to the message so that a failing row can be told from the
        // others.
        EXPECT_EQ(WindowInput::KeyFromSdl(c.sdl), c.key) << SDL_GetKeyName(c.sdl);
    }

    // Through the feed: the edge in the next frame, held while down, a repeat adds nothing.
    input.Handle(Key(SDL_KEYDOWN, SDLK_UP));
    Step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::UpArrow));
    // SDL goes on sending key-down events while a key is held, marked as repeats. Taken as new
    // presses, they would raise GetKeyDown again and again.
    input.Handle(Key(SDL_KEYDOWN, SDLK_UP, 1));
    Step();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::UpArrow));
    EXPECT_TRUE(Input::GetKey(KeyCode::UpArrow));
    input.Handle(Key(SDL_KEYUP, SDLK_UP));
    Step();
    // In the frame of the release the up edge is set and the key already counts as not held.
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::UpArrow));
    EXPECT_FALSE(Input::GetKey(KeyCode::UpArrow));
}

TEST_F(WindowInputTest, MouseButtonsKeepTheEnginesNumbersAndYCountsFromTheBottom) {
    struct Case {
        Uint8 sdl;
        int button;
    };
    // SDL numbers left, middle and right 1, 2 and 3, while the engine has left, right and middle
    // as 0, 1 and 2. Subtracting one would therefore swap the right and middle buttons.
    const Case cases[] = {{SDL_BUTTON_LEFT, 0},
                          {SDL_BUTTON_RIGHT, 1},
                          {SDL_BUTTON_MIDDLE, 2},
                          {SDL_BUTTON_X1, 3},
                          {SDL_BUTTON_X2, 4}};
    for (const Case& c : cases) {
        EXPECT_EQ(WindowInput::MouseButtonFromSdl(c.sdl), c.button);
        input.Handle(Button(SDL_MOUSEBUTTONDOWN, c.sdl, 100, 20));
        Step();
        EXPECT_TRUE(Input::GetMouseButtonDown(c.button)) << c.button;
        // Each button is let go before the next row, so every press starts with no other button
        // held.
        input.Handle(Button(SDL_MOUSEBUTTONUP, c.sdl, 100, 20));
        Step();
        EXPECT_TRUE(Input::GetMouseButtonUp(c.button)) << c.button;
    }
    // SDL numbers its buttons from 1, so 0 is no button and gives -1, which cannot be mistaken for
    // the left button's 0.
    EXPECT_EQ(WindowInput::MouseButtonFromSdl(0), -1);
    // 20 px below the window's top edge is row 699 of 720 counted from the bottom.
    EXPECT_FLOAT_EQ(Input::mousePosition().x, 100.0f);
    EXPECT_FLOAT_EQ(Input::mousePosition().y, 699.0f);
}

TEST_F(WindowInputTest, TheLeftButtonIsFingerZeroAndLeftAltHoldsASecondFinger) {
    // The pointer is placed before Alt goes down, because a key event carries no position of its
    // own.
    input.Handle(Motion(300, 100));
    input.Handle(Key(SDL_KEYDOWN, SDLK_LALT));
    input.Handle(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 300, 100));
    Step();
    ASSERT_EQ(Input::touchCount(), 2);
    ASSERT_NE(Finger(0), nullptr);
    ASSERT_NE(Finger(1), nullptr);
    EXPECT_EQ(Finger(0)->phase, TouchPhase::Began);
    EXPECT_EQ(Finger(1)->phase, TouchPhase::Began);
    // The flip gives 720 - 1 - 100 = 619: the second finger begins at the pointer, on the same row
    // as the first.
    EXPECT_FLOAT_EQ(Finger(1)->position.y, static_cast<float>(kHeight - 1 - 100));

    // Dragging moves finger 0 only; the second stays where Alt put it.
    input.Handle(Motion(400, 50));
    Step();
    EXPECT_EQ(Finger(0)->phase, TouchPhase::Moved);
    EXPECT_FLOAT_EQ(Finger(0)->position.x, 400.0f);
    EXPECT_FLOAT_EQ(Finger(0)->position.y, static_cast<float>(kHeight - 1 - 50));
    EXPECT_EQ(Finger(1)->phase, TouchPhase::Stationary);
    EXPECT_FLOAT_EQ(Finger(1)->position.x, 300.0f);

    input.Handle(Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 400, 50));
    input.Handle(Key(SDL_KEYUP, SDLK_LALT));
    Step();
    // A lifted finger stays listed for one frame with the phase Ended, so that game code can see
    // it go. Only the step after that empties the list.
    EXPECT_EQ(Finger(0)->phase, TouchPhase::Ended);
    EXPECT_EQ(Finger(1)->phase, TouchPhase::Ended);
    Step();
    EXPECT_EQ(Input::touchCount(), 0);

    // A right-button drag and a plain move are no touches.
    input.Handle(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 10, 10));
    input.Handle(Motion(20, 20));
    Step();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(WindowInputTest, WindowEventsAreReportedToTheWindow) {
    SDL_Event event;
    std::memset(&event, 0, sizeof event);
    event.type = SDL_QUIT;
    EXPECT_EQ(input.Handle(event), WindowInput::Outcome::Quit);
    // The same zeroed event is used again: its type changes once here, and the loop then changes
    // only the kind of window event.
    event.type = SDL_WINDOWEVENT;
    struct Case {
        Uint8 kind;
        WindowInput::Outcome outcome;
    };
    // Closing the window gives the same outcome as SDL_QUIT. A move is of no interest to the
    // window and gives None.
    const Case cases[] = {{SDL_WINDOWEVENT_CLOSE, WindowInput::Outcome::Quit},
                          {SDL_WINDOWEVENT_FOCUS_GAINED, WindowInput::Outcome::FocusGained},
                          {SDL_WINDOWEVENT_FOCUS_LOST, WindowInput::Outcome::FocusLost},
                          {SDL_WINDOWEVENT_SIZE_CHANGED, WindowInput::Outcome::Resized},
                          {SDL_WINDOWEVENT_MINIMIZED, WindowInput::Outcome::Minimized},
                          {SDL_WINDOWEVENT_RESTORED, WindowInput::Outcome::Restored},
                          {SDL_WINDOWEVENT_MOVED, WindowInput::Outcome::None}};
    for (const Case& c : cases) {
        event.window.event = c.kind;
        EXPECT_EQ(input.Handle(event), c.outcome) << static_cast<int>(c.kind);
    }
}

// The "Game" scene played with the mouse: a left-button drag up from the move stick's corner
// walks the robot forward, as a finger on the touch screen does.
TEST_F(WindowInputTest, ALeftButtonDragOnTheMoveStickWalksThePlayer) {
    // A player who took today's gift and switched the hints off: nothing pauses the game.
    BaseProfile::StoreValue<std::int64_t>(TimeManager::TodayMidnight(),
                                          DailyBonusesManager::bonusReceivingTimeKey);
    // Both profile values are stored before the scene loads, so they are in place when its objects
    // start.
    BaseProfile::SetSkipTraining(true);
    content::RegisterContent(world());
    world().LoadScene("Game");
    Step();
    engine::GameObject* root = engine::GameObject::Find(content::scenes::PlayerObject);
    ASSERT_NE(root, nullptr);
    const engine::Vector3 start = root->transform()->position();
    // The mouse rows below are worked out from kHeight, so with another screen height the press
    // would miss its intended spot.
    ASSERT_EQ(engine::Screen::height(), kHeight);

    // The stick's area is the lower-left 400 x 360 pixels.
    input.Handle(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 200, kHeight - 1 - 180));
    Step();
    // Six moves of 20 pixels, each in its own frame, make it a drag and not a jump. It ends 120
    // pixels above the press, at height 300.
    for (int dy = 20; dy <= 120; dy += 20) {
        input.Handle(Motion(200, kHeight - 1 - 180 - dy));
        Step();
    }
    // No further events arrive here: the button stays down and the stick keeps its last position.
    // At about 4 m/s two seconds come to some 8 m, so the 4 m asked for leaves room for getting up
    // to speed.
    RunFor(2.0f);
    const engine::Vector3 walked = root->transform()->position();
    EXPECT_GT(walked.z - start.z, 4.0f) << "the stick held forward runs at about 4 m/s";
    // The drag kept x at 200, straight up from the press, so the walk should hardly drift
    // sideways.
    EXPECT_LT(std::abs(walked.x - start.x), 0.5f);

    // Released where the drag ended, 180 + 120 = 300 pixels up.
    input.Handle(Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 200, kHeight - 1 - 300));
    // The robot gets a second to come to rest before its position is taken; the second after that
    // has to pass almost without movement.
    RunFor(1.0f);
    const engine::Vector3 stopped = root->transform()->position();
    RunFor(1.0f);
    EXPECT_LT((root->transform()->position() - stopped).magnitude(), 0.3f)
        << "letting go stops the walk";
    EXPECT_EQ(log().Count(engine::LogLevel::Error), 0);
}

} // namespace
