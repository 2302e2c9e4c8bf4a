/*
 * Queues coloured messages in pooled text rows and reveals them one by one. RegisterNewMessage
 * fills a row and adds it, hidden, to messageStack; Update moves the front row to showedMessage
 * when LogFree allows and starts its lifetime routine. A row leaves through
 * RemoveMessageImmediate, called by that routine or by Update when the list is full, and goes back
 * to the pool. coroutineList ties a shown row to its routine so that an early removal can stop it.
 */
#include "game/ui/InGameLogManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/PoolManager.h"

#include <algorithm>
#include <array>
#include <stdexcept>

engine::Ptr<InGameLogManager> InGameLogManager::instance;

namespace {

struct Preset {
    const char* format;
    engine::Color color;
};

// By MessageType value.
constexpr std::array<Preset, 16> Presets{{
    {"{0} cash", {0.8f, 1.0f, 0.8f}},
    {"+{0}HP", {1.0f, 0.8f, 0.8f}},
    {"{0}", {0.7f, 0.4f, 0.7f}},
    {"{0} ammo", {0.8f, 0.8f, 0.8f}},
    {"{0}", {0.8f, 0.8f, 1.0f}},
    {"'{0}' starting.", {1.0f, 1.0f, 0.8f}},
    {"'{0}' complete!", {1.0f, 1.0f, 0.8f}},
    {"'{0}' failed!", {1.0f, 0.0f, 0.0f}},
    {"{0}", {1.0f, 0.8f, 0.1f}},
    {"+{0} seconds", {1.0f, 0.5f, 0.5f}},
    {"{0}", {0.0f, 0.5f, 1.0f}},
    {"+{0} enegry", {1.0f, 0.5f, 1.0f}},
    {"+{0} EXP", {0.0f, 0.8f, 0.0f}},
    {"+{0} Gems", {1.0f, 1.0f, 1.0f}},
    {"+{0}", {1.0f, 1.0f, 1.0f}},
    {"{0} cash", {1.0f, 0.0f, 0.0f}},
}};

// A value past the table gives null, which Format turns into the bare string and ColorOf into
// white. A negative value would become a huge index in the cast and fail the same test.
const Preset* PresetOf(MessageType messageType) {
    const auto index = static_cast<std::size_t>(messageType);
    return index < Presets.size() ? &Presets[index] : nullptr;
}

} // namespace

// Rows and routine handles stay with the source, since two managers holding the same row would
// both return it to the pool. The last reveal time starts from its default as well.
InGameLogManager::InGameLogManager(const InGameLogManager& other)
    : Component(other), TextSample(other.TextSample), InGameLogPanel(other.InGameLogPanel),
      StartTextPosition(other.StartTextPosition), MaxMessageCount(other.MaxMessageCount),
      StartedShowTime(other.StartedShowTime), MessageLifeTime(other.MessageLifeTime) {}

InGameLogManager& InGameLogManager::Instance() {
    if (!instance) {
        throw std::runtime_error("InGameLogManager is not initialized");
    }
    return *instance;
}

void InGameLogManager::Awake() {
    instance = this;
}

std::string InGameLogManager::Format(MessageType messageType, const std::string& specificString) {
    const Preset* preset = PresetOf(messageType);
    std::string text = preset != nullptr ? preset->format : "{0}";
    // The search resumes behind the inserted text, so a specificString that itself contains {0} is
    // not expanded again and cannot loop forever. "{0} cash" with "50" gives "50 cash".
    for (std::size_t at = text.find("{0}"); at != std::string::npos;
         at = text.find("{0}", at + specificString.size())) {
        text.replace(at, 3, specificString);
    }
    return text;
}

engine::Color InGameLogManager::ColorOf(MessageType messageType) {
    const Preset* preset = PresetOf(messageType);
    return preset != nullptr ? preset->color : engine::Color::white;
}

void InGameLogManager::RegisterNewMessage(MessageType messageType,
                                          const std::string& specificString) {
    if (!TextSample) {
        engine::Log::Warning("InGameLogManager: no row template");
        return;
    }
    auto* row = PoolManager::Instance().GetFromPool(TextSample.get());
    if (row == nullptr) {
        return;
    }
    engine::Transform* rowTransform = row->transform();
    if (InGameLogPanel) {
        rowTransform->SetParent(InGameLogPanel->transform(), false);
    }
    rowTransform->SetLocalScale(engine::Vector3::one);
    row->SetText(Format(messageType, specificString));
    row->SetColor(ColorOf(messageType));
    row->gameObject()->SetActive(false);
    messageStack.emplace_back(row);
}

bool InGameLogManager::LogFree() const {
    // After a reveal at time 10 with StartedShowTime 0.5, the next can come once the clock is past
    // 10.5.
    return engine::Time::time() > lastMessageShowedTime + StartedShowTime;
}

void InGameLogManager::Update() {
    if (!StartTextPosition || !StartTextPosition->gameObject()->activeInHierarchy()) {
        return;
    }
    // Drops rows destroyed while they waited, so the front row used below is a live one.
    std::erase_if(messageStack, [](const engine::Ptr<engine::ui::Text>& row) { return !row; });
    if (!messageStack.empty() && LogFree()) {
        engine::Ptr<engine::ui::Text> row = messageStack.front();
        messageStack.erase(messageStack.begin());
        if (auto* rect = row->GetComponent<engine::RectTransform>()) {
            rect->SetAnchoredPosition(StartTextPosition->anchoredPosition());
        }
        row->gameObject()->SetActive(true);
        // Added before the routine starts, because RemoveAfterLifeTime quits at once when its row
        // is not in this list.
        showedMessage.push_back(row);
        if (coroutineList.contains(row.get())) {
            engine::Log::Warning("InGameLogManager: Unexpected logic, skipping message: " +
                                 row->text());
        } else {
            coroutineList[row.get()] = StartRoutine(RemoveAfterLifeTime(row));
            lastMessageShowedTime = engine::Time::time();
        }
    }
    // The reveal above can fill the list: with MaxMessageCount 4, a fourth row pushes out the
    // oldest and three remain.
    if (!showedMessage.empty() && static_cast<int>(showedMessage.size()) >= MaxMessageCount) {
        engine::ui::Text* oldest = showedMessage.front().get();
        if (const auto wait = coroutineList.find(oldest); wait != coroutineList.end()) {
            // A routine left running would remove the row a second time, perhaps after the pool
            // had handed it out for a new message.
            StopRoutine(wait->second);
        }
        RemoveMessageImmediate(oldest);
    }
}

engine::Routine InGameLogManager::RemoveAfterLifeTime(engine::Ptr<engine::ui::Text> message) {
    const auto shown = [&] {
        return std::any_of(showedMessage.begin(), showedMessage.end(),
                           [&](const auto& row) { return row == message; });
    };
    if (!shown()) {
        co_return;
    }
    co_await engine::WaitForSeconds(MessageLifeTime);
    RemoveMessageImmediate(message.get());
}

void InGameLogManager::RemoveMessageImmediate(engine::ui::Text* message) {
    // Destroyed rows are dropped along with the given one, so a call with null still cleans the
    // list and leaves the pool alone.
    std::erase_if(showedMessage, [message](const engine::Ptr<engine::ui::Text>& row) {
        return !row || row.get() == message;
    });
    // Without this, the same row coming back from the pool would land in Update's warning branch
    // and get no routine.
    coroutineList.erase(message);
    if (message != nullptr) {
        PoolManager::Instance().ReturnToPool(message->gameObject());
    }
}
