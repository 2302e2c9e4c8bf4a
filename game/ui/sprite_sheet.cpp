/*
 * Turns the time since the level loaded into a tile number and moves the material's texture window
 * onto that tile. Start has to run first, since it works out the tile size and finds the renderer.
 */
#include "game/ui/sprite_sheet.h"

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/time/Time.h"

#include <cmath>

void sprite_sheet::Start() {
    _size = engine::Vector2(1.0f / static_cast<float>(_uvTieX), 1.0f / static_cast<float>(_uvTieY));
    _myRenderer = GetComponent<engine::Renderer>();
    // A sheet without tiles has nothing to show either.
    if (!_myRenderer || _uvTieX <= 0 || _uvTieY <= 0) {
        SetEnabled(false);
    }
}

void sprite_sheet::Update() {
    const int tiles = _uvTieX * _uvTieY;
    // At 10 tiles a second on a 4 by 2 sheet, 1.35 seconds give 13, and 13 % 8 is tile 5.
    const int index = static_cast<int>(std::floor(engine::Time::timeSinceLevelLoad() *
                                                  static_cast<float>(_fps))) %
                      tiles;
    if (index == _lastIndex) {
        return;
    }
    const int column = index % _uvTieX;
    const int row = index / _uvTieX;
    const auto material = _myRenderer ? _myRenderer->material() : nullptr;
    if (!material) {
        return;
    }
    // Rows count down from the top edge at 1: tile 5 is column 1, row 1, so its offset is (0.25,
    // 0).
    material->SetMainTextureOffset(engine::Vector2(
        _size.x * static_cast<float>(column), 1.0f - _size.y - _size.y * static_cast<float>(row)));
    material->SetMainTextureScale(_size);
    // Stored only once applied, so a missing material is tried again on the next update.
    _lastIndex = index;
}
