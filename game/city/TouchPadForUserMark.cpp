/*
 * Tells a held press from a tap on the full map. A press stores the pointer's id, place and map
 * offset, Update then counts frames while the pointer stays put, and a full count sets the user
 * mark at the offset of the press. A release passes its own offset to MarkOnClick, whether or not
 * the hold ran out.
 */
#include "game/city/TouchPadForUserMark.h"

#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "game/city/MiniMap.h"

void TouchPadForUserMark::OnPointerDown(engine::PointerEventData& eventData) {
    // Looked up before MapOffset runs, which gives zero without a mini map.
    if (!miniMap) {
        miniMap = MiniMap::Instance();
    }
    pointerId = eventData.pointerId;
    lastPointerPosition = eventData.position;
    lastMarkPosition = MapOffset(eventData.position);
    touchTimer = 0.0f;
    touching = true;
}

void TouchPadForUserMark::OnPointerUp(engine::PointerEventData& eventData) {
    touching = false;
    if (!miniMap) {
        miniMap = MiniMap::Instance();
    }
    if (miniMap) {
        miniMap->MarkOnClick(MapOffset(eventData.position));
    }
}

engine::Vector2 TouchPadForUserMark::PointerPosition() const {
    for (const engine::Touch& touch : engine::Input::touches()) {
        if (touch.fingerId == pointerId) {
            return touch.position;
        }
    }
    const engine::Vector3 mouse = engine::Input::mousePosition();
    return {mouse.x, mouse.y};
}

void TouchPadForUserMark::Update() {
    if (!touching) {
        return;
    }
    if ((PointerPosition() - lastPointerPosition).magnitude() > DraggingTolerance) {
        touching = false;
        return;
    }
    // With a TouchTime of 1 the hold takes about 100 frames, whatever the frame rate.
    touchTimer += TouchStep;
    if (touchTimer >= TouchTime) {
        touching = false;
        if (miniMap) {
            miniMap->LocateUserMark(lastMarkPosition);
        }
    }
}

engine::Vector3 TouchPadForUserMark::MapOffset(const engine::Vector2& screenPoint) const {
    if (!MainRect || !miniMap || !miniMap->MiniMapCamera) {
        return engine::Vector3::zero;
    }
    const float size = miniMap->MiniMapCamera->orthographicSize();
    const engine::Vector3 at = MainRect->position();
    const engine::Rect rect = MainRect->rect();
    const float screenX = static_cast<float>(engine::Screen::width()) / resolutionIdeal.x;
    const float screenY = static_cast<float>(engine::Screen::height()) / resolutionIdeal.y;
    if (rect.width == 0.0f || rect.height == 0.0f || screenX == 0.0f || screenY == 0.0f) {
        return engine::Vector3::zero;
    }
    // Size is half the camera's view height. With size 100, a 400 wide rectangle and a 960 wide
    // screen (screenX 0.5), a point 100 pixels right of the rectangle's position gives 100 * 2 *
    // 100 / 400 / 0.5 = 100 metres.
    return {(screenPoint.x - at.x) * 2.0f * size / rect.width / screenX, 0.0f,
            (screenPoint.y - at.y) * 2.0f * size / rect.height / screenY};
}
