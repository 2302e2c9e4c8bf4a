// Layout runs only where something changed: the frame of a still 800-row list (A) against a
// forced rebuild of the same list (B), in alternating blocks over one world. "ratio" is the
// median of the block ratios A / B; the goal is at most 0.1.

#include "bench/BenchSupport.h"
#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

constexpr int kRows = 800;
constexpr int kBlockFrames = 10;
constexpr int kBlocks = 10;

engine::RectTransform* Element(const std::string& name, engine::Transform* parent) {
    engine::GameObject* object = engine::GameObject::Create(name);
    auto* rect = object->AddComponent<engine::RectTransform>();
    rect->SetParent(parent, false);
    return rect;
}

// A canvas with a list that fits its rows; each row an icon and a label side by side.
class ListWorld {
public:
    ListWorld() {
        engine::Screen::SetResolution(1280, 720);
        engine::RectTransform* canvas = Element("Canvas", nullptr);
        canvas->gameObject()->AddComponent<engine::Canvas>();
        list_ = Element("List", canvas);
        list_->SetSizeDelta({400.0f, 100.0f});
        auto* group = list_->gameObject()->AddComponent<engine::ui::VerticalLayoutGroup>();
        group->spacing = 4.0f;
        group->childForceExpandHeight = false;
        list_->gameObject()->AddComponent<engine::ui::ContentSizeFitter>()->verticalFit =
            engine::ui::ContentSizeFitter::FitMode::PreferredSize;
        for (int i = 0; i < kRows; ++i) {
            engine::RectTransform* row = Element("Row" + std::to_string(i), list_);
            row->gameObject()->AddComponent<engine::ui::LayoutElement>()->SetMinHeight(32.0f);
            row->gameObject()->AddComponent<engine::ui::HorizontalLayoutGroup>()->spacing = 6.0f;
            Element("Icon", row)->gameObject()->AddComponent<engine::ui::Image>();
            Element("Label", row)
                ->gameObject()
                ->AddComponent<engine::ui::Text>()
                ->SetText("Quest " + std::to_string(i));
        }
        world_.StepFrames(3);
    }

    void Frames(int count) { world_.StepFrames(count); }
    void Rebuilds(int count) {
        for (int i = 0; i < count; ++i) {
            engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(list_);
        }
    }

private:
    engine::World world_;
    engine::RectTransform* list_ = nullptr;
};

void BM_StillListFrame(benchmark::State& state) {
    bench::Paired paired;
    for (auto _ : state) {
        ListWorld world;
        for (int block = 0; block < kBlocks; ++block) {
            paired.A([&] { world.Frames(kBlockFrames); });
            paired.B([&] { world.Rebuilds(kBlockFrames); });
        }
    }
    paired.Report(state, "ratio", "frame", "rebuild",
                  static_cast<double>(state.iterations()) * kBlocks * kBlockFrames, 1e3, "ms");
}
BENCHMARK(BM_StillListFrame)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
