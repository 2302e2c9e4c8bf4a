#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"
#include "engine/math/Vector2.h"

namespace engine {
class Renderer;
}

// Plays a tiled texture: shows one tile of `_uvTieX` × `_uvTieY` at a time, `_fps` tiles a
// second since the scene loaded, row by row from the top left.
class sprite_sheet : public engine::Component {
public:
    int _uvTieX = 1;
    int _uvTieY = 1;
    int _fps = 10;

    void Start() override;
    void Update() override;

private:
    engine::Vector2 _size;
    engine::Ptr<engine::Renderer> _myRenderer;
    int _lastIndex = -1;
};
