/*
 * Checks that a component can give one graphic its own material and hand the default back.
 * GreyScaleEffect installs a new material when enabled, writes its mix factor to it on each Update
 * and removes it when disabled. The test follows an image through these stages and checks that the
 * shared default stays free of the effect's property.
 */
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/ui/Graphic.h"
#include "tests/engine/ui/UiFixture.h"

#include <memory>
#include <string>

namespace ui_testing {

using namespace engine;

namespace {

// Stands in for a grey-scale effect: its own material while enabled, the default after.
class GreyScaleEffect : public Component {
public:
    float mixFactor = 1.0f;

    void OnEnable() override {
        graphic_ = gameObject()->GetComponent<ui::Graphic>();
        auto material = std::make_shared<Material>(Shader::Register("UI/GreyScale"));
        material->SetName("UISprite/BlackWhite");
        // Taken before SetMaterial below, while material() still returns the former one, so the
        // graphic keeps its colour.
        material->SetColor(graphic_->material()->color());
        graphic_->SetMaterial(material);
    }
    void Update() override {
        if (graphic_ != nullptr) {
            graphic_->material()->SetFloat("_MixFactor", mixFactor);
        }
    }
    void OnDisable() override {
        // Null means back to the default; a graphic already on it is left alone.
        if (graphic_ != nullptr && graphic_->material()->name() != "UI/Default") {
            graphic_->SetMaterial(nullptr);
        }
    }

private:
    Ptr<ui::Graphic> graphic_;
};

} // namespace

class GraphicMaterialTest : public UiFixture {};

TEST_F(GraphicMaterialTest, AnEffectSetsItsMaterialAndRemovingItReturnsTheDefault) {
    ui::Image* image = MakeImage("Icon", nullptr, {}, {64, 64});
    const std::shared_ptr<Material> standard = image->material();
    ASSERT_NE(standard, nullptr);
    EXPECT_EQ(standard->name(), "UI/Default");
    EXPECT_EQ(standard->shader()->name(), "UI/Default");
    EXPECT_FALSE(image->hasOwnMaterial());
    // Every graphic shares the one default.
    EXPECT_EQ(MakeImage("Other", nullptr, {}, {8, 8})->material(), standard);

    auto* effect = image->gameObject()->AddComponent<GreyScaleEffect>();
    effect->mixFactor = 0.75f;
    // The factor reaches the material only in Update, so a step has to pass before it can be read.
    Step();
    EXPECT_TRUE(image->hasOwnMaterial());
    EXPECT_EQ(image->material()->name(), "UISprite/BlackWhite");
    EXPECT_FLOAT_EQ(image->material()->GetFloat("_MixFactor"), 0.75f);
    // The default is shared, so a factor written there would reach other graphics too.
    EXPECT_FALSE(standard->HasProperty("_MixFactor"));

    // OnDisable takes effect at once; no step is needed before these checks.
    effect->SetEnabled(false);
    EXPECT_FALSE(image->hasOwnMaterial());
    EXPECT_EQ(image->material(), standard);

    // Setting the default itself is the same as removing.
    image->SetMaterial(standard);
    EXPECT_FALSE(image->hasOwnMaterial());
}

} // namespace ui_testing
