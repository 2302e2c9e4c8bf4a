#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"
#include "engine/math/Color.h"
#include "engine/time/Routine.h"
#include "game/ui/MessageType.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace engine {
class GameObject;
class RectTransform;
} // namespace engine
namespace engine::ui {
class Text;
}

// The short coloured messages of the game screen. A message is a pooled copy of the row
// template, queued hidden; one queued row is revealed per StartedShowTime while the start
// position is shown, and each stays MessageLifeTime seconds, at most MaxMessageCount - 1 at
// once.
class InGameLogManager : public engine::Component {
public:
    InGameLogManager() = default;
    // A copy starts with no rows; only its settings carry over.
    InGameLogManager(const InGameLogManager& other);

    // Throws "InGameLogManager is not initialized" when no log exists.
    [[nodiscard]] static InGameLogManager& Instance();
    // The log, or null in a scene without one.
    [[nodiscard]] static InGameLogManager* InstanceOrNull() { return instance.get(); }

    void Awake() override;
    void Update() override;

    // Queues one message of the kind, its format filled with specificString.
    void RegisterNewMessage(MessageType messageType, const std::string& specificString);
    // A reveal would happen now.
    [[nodiscard]] bool LogFree() const;
    // Takes a shown row off the screen at once.
    void RemoveMessageImmediate(engine::ui::Text* message);

    [[nodiscard]] const std::vector<engine::Ptr<engine::ui::Text>>& MessageStack() const {
        return messageStack;
    }
    [[nodiscard]] const std::vector<engine::Ptr<engine::ui::Text>>& ShowedMessage() const {
        return showedMessage;
    }
    [[nodiscard]] static std::string Format(MessageType messageType,
                                            const std::string& specificString);
    [[nodiscard]] static engine::Color ColorOf(MessageType messageType);

    engine::Ptr<engine::ui::Text> TextSample;
    engine::Ptr<engine::GameObject> InGameLogPanel;
    engine::Ptr<engine::RectTransform> StartTextPosition;
    int MaxMessageCount = 4;
    float StartedShowTime = 0.5f;
    float MessageLifeTime = 3.0f;
    // Far in the past, so that the first message shows at once.
    float lastMessageShowedTime = -1.0e9f;

private:
    engine::Routine RemoveAfterLifeTime(engine::Ptr<engine::ui::Text> message);

    static engine::Ptr<InGameLogManager> instance;

    std::unordered_map<const engine::ui::Text*, engine::RoutineHandle> coroutineList;
    std::vector<engine::Ptr<engine::ui::Text>> messageStack;
    std::vector<engine::Ptr<engine::ui::Text>> showedMessage;
};
