#pragma once

#include "engine/core/Component.h"

// The voice of an NPC. For now whether it may greet and the phrases it was asked for.
class TalkingObject : public engine::Component {
public:
    enum class PhraseType { Greeting = 0 };

    [[nodiscard]] bool IsGreetingAvaible() const { return GreetingAvaible; }
    void TalkPhraseOfType(PhraseType type);

    bool GreetingAvaible = true;
    int PhrasesSaid = 0;
    PhraseType LastPhrase = PhraseType::Greeting;
};
