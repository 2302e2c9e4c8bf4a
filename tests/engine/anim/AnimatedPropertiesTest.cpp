/*
 * Animates object flags and component fields through named curves and checks that the values reach
 * the right target. A curve names a child path, a type and a property; as the clip plays, its
 * value is handed to the setter known for that type and property. Frames are 0.1 s long, so the
 * expected numbers are the curve read at that time.
 */
#include "engine/core/AnimatedProperties.h"

#include "engine/core/Transform.h"
#include "tests/engine/anim/AnimatorTestSupport.h"

namespace anim_test {

using namespace engine;

namespace {

// Stands in for a component with a property of its own registered by its module.
class Gauge : public Component {
public:
    float level = 0.0f;
};

void SetLevel(Gauge& gauge, float value) {
    gauge.level = value;
}

} // namespace

class AnimatedPropertiesTest : public AnimatorFixture {};

TEST_F(AnimatedPropertiesTest, ACurveOnAChildsActiveFlagHidesIt) {
    GameObject* child = Create("Content");
    child->transform()->SetParent(object->transform());
    auto hide = Clip("Hide", 0.5f, false);
    hide->SetCurve("Content", std::string(AnimatedProperties::ObjectType), "m_IsActive",
                   AnimationCurve{{0.0f, 1.0f}, {0.2f, 1.0f}, {0.25f, 0.0f}, {0.5f, 0.0f}});
    State("Hide", hide);
    Start();
    Step();
    EXPECT_TRUE(child->activeSelf());
    // Brings the clip to 0.4 s, past the key at 0.25 s where the curve reaches 0.
    Step(3);
    EXPECT_FALSE(child->activeSelf());
    // Found while inactive: a curve can show it again.
    hide->SetCurve("Content", std::string(AnimatedProperties::ObjectType), "m_IsActive",
                   AnimationCurve::Constant(0.0f, 0.5f, 1.0f));
    Step();
    EXPECT_TRUE(child->activeSelf());
}

TEST_F(AnimatedPropertiesTest, EnabledFlagsAndRegisteredPropertiesReachTheirComponents) {
    // Ties "level" to SetLevel for Gauge; without it the curve would be ignored like the "unknown"
    // one below.
    AnimatedProperties::Register<Gauge, &SetLevel>("level");
    GameObject* child = Create("Dial");
    child->transform()->SetParent(object->transform());
    Gauge* gauge = child->AddComponent<Gauge>();
    auto clip = Clip("Dial", 1.0f, false);
    clip->SetCurve("Dial", "Gauge", "level", AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 10.0f));
    clip->SetCurve("Dial", "Gauge", "m_Enabled", AnimationCurve::Constant(0.0f, 1.0f, 0.0f));
    // A type the object lacks and a property nobody registered change nothing.
    clip->SetCurve("Dial", "Missing", "level", AnimationCurve::Constant(0.0f, 1.0f, 99.0f));
    clip->SetCurve("Dial", "Gauge", "unknown", AnimationCurve::Constant(0.0f, 1.0f, 99.0f));
    State("Dial", clip);
    Start();
    // Half a second along a line from 0 to 10 over one second gives 5.
    Step(5);
    EXPECT_NEAR(gauge->level, 5.0f, 1e-3f);
    EXPECT_FALSE(gauge->enabled());
    // A direct call tells the caller about the miss by returning false.
    EXPECT_FALSE(AnimatedProperties::Apply(*child, "Gauge", "unknown", 1.0f));
    EXPECT_FALSE(AnimatedProperties::Apply(*child, "Missing", "level", 1.0f));
}

} // namespace anim_test
