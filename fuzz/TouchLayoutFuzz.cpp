// Feeds arbitrary text to the touch layout loader as the third-person layout asset. Broken
// invariants abort:
// - every control it builds has finite numbers;
// - the layout it built, written and read back by another controller, is the same layout.

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/Screen.h"
#include "engine/scene/World.h"
#include "engine/serial/JsonPrinter.h"
#include "game/core/TolvaSerializier.h"
#include "game/input/BaseControl.h"
#include "game/input/MobileControls.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

using Game::Character::Input::BaseControl;
using Game::Character::Input::MobileControls;

void Check(bool holds) {
    if (!holds) {
        std::abort();
    }
}

// False if either component is NaN or infinite.
bool Finite(const engine::Vector2& v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

// Both controllers are created once and serve every input, so each run starts from whatever the
// last one left in them.
MobileControls* controls = nullptr;
MobileControls* copy = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::AddSink([](const engine::LogEntry&) {});
    // Static, because the objects created below are used by every later input, long after this
    // function has returned.
    static engine::World world{engine::WorldSettings{}};
    engine::Screen::SetResolution(800, 600);
    controls = engine::GameObject::Create("MobileControls")->AddComponent<MobileControls>();
    engine::GameObject* other = engine::GameObject::Create("Copy");
    // Switched off before the component is added, so the second controller is never added to an
    // active object.
    other->SetActive(false);
    copy = other->AddComponent<MobileControls>();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // The text must be in place before LoadLayout asks for the asset.
    engine::Resources::AddText("Config/MobileLayouts/ThirdPersonLayout", std::string(text));
    controls->Deserialize(nullptr);
    controls->LoadLayout(MobileControls::Layout::ThirdPerson);
    for (const BaseControl* control : controls->Controls()) {
        Check(Finite(control->Position) && Finite(control->Size));
    }
    const engine::JsonObject layout = controls->Serialize();
    // Goes through printed text rather than handing the object over, so the numbers must also
    // survive printing and parsing.
    const engine::JsonValue read = Game::GlobalComponent::TolvaSerializier::JSONDeserializePlain(
        engine::JsonPrinter::Print(engine::JsonValue(layout)));
    // Checked first because AsObject on the next line needs an object.
    Check(read.IsObject());
    copy->Deserialize(&read.AsObject());
    Check(copy->Serialize() == layout);
    return 0;
}
