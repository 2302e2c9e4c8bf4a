/*
 * Drives toggles, buttons, sliders, images, input fields and dropdowns on the fixture's 800 x 600
 * canvas and checks their state and the listeners they call. Touches, typed text and key presses
 * are queued in InputFeed and take effect when Step runs a frame, so the tests feed, step and then
 * check. Setters called straight on a widget are checked without a step. An element made with no
 * offset is centred on the canvas, which is why a tap at {400, 300} lands on it.
 */
#include "engine/input/InputFeed.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/Instantiate.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "tests/engine/ui/UiFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Vector2;
using engine::ui::Image;
using engine::ui::Toggle;
using engine::ui::ToggleGroup;

class WidgetTest : public ui_testing::UiFixture {};

TEST_F(WidgetTest, FillAmountStaysWithinZeroAndOne) {
    auto* bar = MakeImage("Bar", nullptr, {}, {100, 10});
    bar->type = Image::Type::Filled;
    const struct {
        float set;
        float read;
    } cases[] = {{0.25f, 0.25f}, {-0.5f, 0.0f}, {1.5f, 1.0f}, {1.0f, 1.0f}};
    // Values outside the range are clamped, not refused: -0.5 reads back as 0 and 1.5 as 1. The
    // comparison can be exact because 0.25, 0 and 1 have exact float forms.
    for (const auto& c : cases) {
        bar->SetFillAmount(c.set);
        EXPECT_EQ(bar->fillAmount(), c.read) << c.set;
    }
}

TEST_F(WidgetTest, ToggleGroupKeepsOneOn) {
    auto* groupObject = MakeRect("Group", nullptr, {}, {300, 100});
    auto* group = groupObject->gameObject()->AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    for (int i = 0; i < 3; ++i) {
        // The centres fall at screen x 300, 400 and 500. At 80 wide the middle toggle spans 360 to
        // 440, so a tap at 400 can only hit that one.
        auto* image = MakeImage("Toggle" + std::to_string(i), groupObject,
                                {-100.0f + 100.0f * i, 0}, {80, 80});
        auto* toggle = image->gameObject()->AddComponent<Toggle>();
        // A new toggle starts on, so the other two are switched off before they join; otherwise
        // the group would receive three toggles that are all on. The silent setter keeps this
        // setup from calling listeners.
        toggle->SetIsOnWithoutNotify(i == 0);
        toggle->SetGroup(group);
        toggles.push_back(toggle);
    }
    Step();
    // Reads the toggles afresh on each call, so the same lambda serves every check below.
    auto onStates = [&] {
        std::vector<bool> states;
        for (Toggle* t : toggles) {
            states.push_back(t->isOn());
        }
        return states;
    };
    EXPECT_EQ(onStates(), (std::vector<bool>{true, false, false}));
    Tap({400, 300}); // the middle one
    EXPECT_EQ(onStates(), (std::vector<bool>{false, true, false}));
    Tap({400, 300}); // clicking the one that is on keeps it on
    EXPECT_EQ(onStates(), (std::vector<bool>{false, true, false}));
    // Code is held to the same rule as a click: while allowSwitchOff is false, the group refuses
    // to let its last toggle go off. The same call succeeds once the flag is set.
    toggles[1]->SetIsOn(false);
    EXPECT_TRUE(toggles[1]->isOn());
    group->allowSwitchOff = true;
    toggles[1]->SetIsOn(false);
    EXPECT_EQ(onStates(), (std::vector<bool>{false, false, false}));
}

TEST_F(WidgetTest, ToggleReportsOnlyRealChanges) {
    auto* toggle = MakeImage("Toggle", nullptr, {}, {80, 80})->gameObject()->AddComponent<Toggle>();
    std::vector<bool> changes;
    toggle->onValueChanged.AddListener([&](bool on) { changes.push_back(on); });
    toggle->SetIsOn(true); // already on
    toggle->SetIsOn(false);
    // Puts the toggle back on without calling the listener, so the list still holds just the false
    // from the line before.
    toggle->SetIsOnWithoutNotify(true);
    EXPECT_EQ(changes, (std::vector<bool>{false}));
}

// A listener wired by name, as scene data does it.
class Counter : public engine::Component {
public:
    int presses = 0;
    float last = 0.0f;
    void Count() { ++presses; }
    void Take(float value) { last = value; }
    // The strings are the names AddPersistentListener is given. A name not added here, such as
    // "Missing", ends in a logged error instead of a call.
    static void RegisterMethods(engine::MethodTable& table) {
        table.Add("Count", &Counter::Count);
        table.Add("Take", &Counter::Take);
    }
};

TEST_F(WidgetTest, PersistentListenersCallMethodsByName) {
    auto* counter = Create("Counter")->AddComponent<Counter>();
    auto* button = MakeImage("Button", nullptr, {}, {100, 100})
                       ->gameObject()
                       ->AddComponent<engine::ui::Button>();
    button->onClick.AddPersistentListener(counter, "Count");
    // A click carries no value, so the listener brings its own: Take receives the 2.5 given here.
    button->onClick.AddPersistentListener(counter, "Take", 2.5f);
    // The unknown name must not spoil the click for the others: Count and Take still run, and the
    // failure shows only in the log.
    button->onClick.AddPersistentListener(counter, "Missing");
    Tap({400, 300});
    EXPECT_EQ(counter->presses, 1);
    EXPECT_EQ(counter->last, 2.5f);
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "has no method Missing"));

    auto* slider = MakeRect("Slider", nullptr, {0, -200}, {200, 20})
                       ->gameObject()
                       ->AddComponent<engine::ui::Slider>();
    // With no fixed argument the event's own value is passed on, so last goes from 2.5 to the
    // slider's 0.75.
    slider->onValueChanged.AddPersistentListener(counter, "Take");
    slider->SetValue(0.75f);
    EXPECT_EQ(counter->last, 0.75f);
}

TEST_F(WidgetTest, CopiedPersistentListenersFollowTheCopiedTarget) {
    engine::GameObject* row = world().CreateTemplate("Row");
    row->AddComponent<engine::RectTransform>();
    auto* counter = row->AddComponent<Counter>();
    auto* button = row->AddComponent<engine::ui::Button>();
    // Target and button sit on the same object, so Instantiate copies both, and the copied
    // listener has to be pointed at the copied Counter.
    button->onClick.AddPersistentListener(counter, "Count");
    engine::GameObject* copy = engine::Instantiate(row);
    // Invoked directly, so the row needs no image, canvas or touch. Had the copy kept the old
    // target, the template's counter would read 1 and the copy's 0.
    copy->GetComponent<engine::ui::Button>()->onClick.Invoke();
    EXPECT_EQ(copy->GetComponent<Counter>()->presses, 1);
    EXPECT_EQ(counter->presses, 0);
}

TEST_F(WidgetTest, SliderTakesThePressedPointAndRoundsWholeNumbers) {
    auto* area = MakeRect("Slider", nullptr, {}, {200, 20});
    auto* slider = area->gameObject()->AddComponent<engine::ui::Slider>();
    // MakeRect adds no graphic, so this Image gives the raycaster something to hit over the
    // slider's 200 x 20 area.
    area->gameObject()->AddComponent<Image>();
    auto* fillArea = MakeRect("Fill Area", area, {}, {0, 0});
    // Anchors at opposite corners with a zero size delta stretch the fill area over the whole
    // slider.
    fillArea->SetAnchorMin({0, 0});
    fillArea->SetAnchorMax({1, 1});
    auto* fill = MakeRect("Fill", fillArea, {}, {0, 0});
    slider->fillRect = fill;
    slider->SetMaxValue(10.0f);
    slider->SetWholeNumbers(true);
    std::vector<float> values;
    slider->onValueChanged.AddListener([&](float v) { values.push_back(v); });

    // The slider spans x 300 to 500, so 450 is 0.75 of the way: 7.5 of 10, rounded to 8. The
    // fill's right anchor follows the rounded value, 8 / 10 = 0.8.
    Tap({300 + 150, 300});            // three quarters along
    EXPECT_EQ(slider->value(), 8.0f); // 7.5 rounds half to even
    EXPECT_FLOAT_EQ(fill->anchorMax().x, 0.8f);
    slider->SetDirection(engine::ui::Slider::Direction::RightToLeft);
    // Measured from the right, the same point is 0.25 along: 2.5, which half to even takes down to
    // 2 where half up would give 3. The list below also shows that turning the direction sent no
    // event of its own.
    Tap({300 + 150, 300});
    EXPECT_EQ(slider->value(), 2.0f);
    EXPECT_EQ(values, (std::vector<float>{8.0f, 2.0f}));
    slider->SetValue(42.0f);
    EXPECT_EQ(slider->value(), 10.0f);
}

TEST_F(WidgetTest, CrossFadeAlphaMovesOverItsDuration) {
    auto* image = MakeImage("Flash", nullptr, {}, {100, 100});
    Step();
    image->CrossFadeAlpha(0.0f, 0.5f, false);
    // Frames of 1/30 s: the first step (of the frame's time) comes at once, 15 steps make
    // the half second.
    Step(7); // 8 steps so far
    EXPECT_NEAR(image->renderedAlpha(), 1.0f - 8.0f / 15.0f, 1e-4f);
    // That makes 18 steps, past the 15 the fade needs, so alpha has stopped at exactly 0 and can
    // be compared without a tolerance.
    Step(10);
    EXPECT_EQ(image->renderedAlpha(), 0.0f);
    // Game time: a paused game holds a fade that does not ignore the time scale.
    image->CrossFadeAlpha(1.0f, 1.0f, false);
    world().time().timeScale = 0.0f;
    // Read after the fade has begun, because its first step comes at once and alpha need not be 0
    // any more.
    const float held = image->renderedAlpha();
    Step(10);
    EXPECT_EQ(image->renderedAlpha(), held);
}

TEST_F(WidgetTest, InputFieldTakesTypedTextWithinItsRules) {
    auto* field = MakeImage("Field", nullptr, {}, {200, 40})
                      ->gameObject()
                      ->AddComponent<engine::ui::InputField>();
    field->contentType = engine::ui::InputField::ContentType::IntegerNumber;
    field->characterLimit = 4;
    std::vector<std::string> ended;
    field->onEndEdit.AddListener([&](std::string text) { ended.push_back(std::move(text)); });
    Tap({400, 300});
    // An assertion that stops the test, since the text typed next is meant for the focused field.
    ASSERT_TRUE(field->isFocused());
    // The sign counts towards the limit of four. "-12" is taken, the a is dropped, 3 fills the
    // field as "-123" and 4 no longer fits; the backspace removes the 3 and 5 takes its place,
    // giving "-125".
    engine::InputFeed::TypeText("-12a34\b5");
    Step();
    EXPECT_EQ(field->text(), "-125");
    // A newline ends the edit instead of entering the text: focus goes and onEndEdit fires once
    // with the final string.
    engine::InputFeed::TypeText("\n");
    Step();
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"-125"}));
}

TEST_F(WidgetTest, DropdownShowsTheChosenOption) {
    auto* dropdown = MakeImage("Quality", nullptr, {}, {200, 40})
                         ->gameObject()
                         ->AddComponent<engine::ui::Dropdown>();
    auto* caption = MakeRect("Label", dropdown->transform(), {}, {180, 30})
                        ->gameObject()
                        ->AddComponent<engine::ui::Text>();
    dropdown->captionText = caption;
    // The value starts at index 0, so adding options fills the caption with "Low" at once, without
    // a frame.
    dropdown->AddOptions({"Low", "Medium", "High"});
    EXPECT_EQ(caption->text(), "Low");
    int chosen = -1;
    dropdown->onValueChanged.AddListener([&](int value) { chosen = value; });
    Tap({400, 300});
    EXPECT_TRUE(dropdown->IsExpanded());
    // Chooses by zero-based index, without tapping a list item. One call closes the list, sets the
    // value, updates the caption and tells the listener.
    dropdown->OnSelectItem(2);
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(chosen, 2);
    EXPECT_EQ(caption->text(), "High");
    // Past the end of three options, the value is held at the last index, 2.
    dropdown->SetValue(7);
    EXPECT_EQ(dropdown->value(), 2);
}

} // namespace

namespace {

class SelectableTest : public ui_testing::UiFixture {};

TEST_F(SelectableTest, SpriteSwapShowsThePressedAndDisabledSprites) {
    auto texture = std::make_shared<engine::Texture2D>(8, 8);
    // Three separate sprites over one texture, so comparing pointers tells which one the image
    // shows.
    auto normal = engine::Sprite::Create(texture, {0, 0, 8, 8});
    auto pressed = engine::Sprite::Create(texture, {0, 0, 4, 4});
    auto disabled = engine::Sprite::Create(texture, {4, 4, 4, 4});
    auto* image = MakeImage("Fire", nullptr, {}, {100, 100});
    image->SetSprite(normal);
    auto* button = image->gameObject()->AddComponent<engine::ui::Button>();
    button->transition = engine::ui::Selectable::Transition::SpriteSwap;
    button->spriteState.pressedSprite = pressed;
    button->spriteState.disabledSprite = disabled;
    // The fixture's Tap would run the press and the release together; feeding them apart leaves a
    // frame in which the button is seen held down.
    engine::InputFeed::TouchBegan(0, {400, 300});
    Step();
    EXPECT_EQ(image->activeSprite(), pressed);
    engine::InputFeed::TouchEnded(0);
    Step();
    EXPECT_EQ(image->activeSprite(), normal);
    // The swap happens inside the setter, so no step is needed before the check.
    button->SetInteractable(false);
    EXPECT_EQ(image->activeSprite(), disabled);
}

TEST_F(SelectableTest, ColorTintFollowsTheState) {
    auto* image = MakeImage("Play", nullptr, {}, {100, 100});
    auto* button = image->gameObject()->AddComponent<engine::ui::Button>();
    // With no fade the tint is complete in the frame that changes the state; a longer one could be
    // caught halfway by the checks.
    button->colors.fadeDuration = 0.0f;
    button->colors.pressedColor = engine::Color::red;
    engine::InputFeed::TouchBegan(0, {400, 300});
    Step();
    EXPECT_EQ(image->renderedColor(), engine::Color::red);
    engine::InputFeed::TouchEnded(0);
    Step();
    // The press selected it: it shows the selected tint until something else is chosen.
    EXPECT_EQ(image->canvasRenderer().GetColor(), button->colors.selectedColor);
    // Clearing the selection returns the button to its normal tint, white, at once.
    engine::EventSystem::current()->SetSelectedGameObject(nullptr);
    EXPECT_EQ(image->canvasRenderer().GetColor(), engine::Color::white);
}

TEST_F(SelectableTest, SubmitKeyPressesTheSelectedButton) {
    auto* button =
        MakeImage("Ok", nullptr, {}, {100, 100})->gameObject()->AddComponent<engine::ui::Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    // The key press has no position: it goes to the selected object, so the selection must be made
    // first.
    engine::EventSystem::current()->SetSelectedGameObject(button->gameObject());
    EXPECT_TRUE(button->hasSelection());
    engine::InputFeed::KeyPress(engine::KeyCode::Return);
    Step();
    EXPECT_EQ(clicks, 1);
}

} // namespace
