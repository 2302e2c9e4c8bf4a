#include "game/characters/Transformer.h"

void Transformer::Init(TransformerForm form) {
    if (inited) {
        return;
    }
    currentForm = form;
    inited = true;
}

void Transformer::DeInit() {
    StopAllRoutines();
    transformating = false;
    inited = false;
}
