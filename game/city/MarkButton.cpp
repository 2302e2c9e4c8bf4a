/*
 * Passes a tap on to the stored mark, if any.
 */
#include "game/city/MarkButton.h"

#include "game/city/MarkForMiniMap.h"

void MarkButton::Init(MarkForMiniMap* m) {
    mark = m;
}

void MarkButton::OnMarkClick() {
    if (mark) {
        mark->MarckOnClick();
    }
}
