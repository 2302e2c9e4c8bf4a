#include "game/npc/TalkingObject.h"

void TalkingObject::TalkPhraseOfType(PhraseType type) {
    LastPhrase = type;
    ++PhrasesSaid;
}
