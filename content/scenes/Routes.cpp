/*
 * Hangs a GPS object under the managers, with a GPSManager that holds two lines, one for the quest
 * and one for the user's mark. Each line gets a child object from Ribbon, carrying the mesh
 * components and the renderer that draws it, and the manager reaches that object through
 * RendererGameObject.
 */
#include "content/scenes/Routes.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "game/city/AdvancedGPSRenderer.h"
#include "game/city/GPSManager.h"
#include "game/traffic/GPSEnableHelper.h"

#include <memory>
#include <string>

namespace content::scenes {

namespace {

engine::GameObject* Ribbon(engine::GameObject& parent, const std::string& name,
                           const engine::Color& color) {
    engine::GameObject* line = engine::GameObject::Create(name, *parent.scene());
    line->transform()->SetParent(parent.transform(), false);
    line->AddComponent<engine::MeshFilter>();
    line->AddComponent<engine::MeshRenderer>();
    auto* ribbon = line->AddComponent<Game::GPS::AdvancedGPSRenderer>();
    // Half a street wide, just above the roads (at the default -1 they would hide it).
    ribbon->Width = 6.0f;
    ribbon->Y = 0.05f;
    ribbon->Color = color;
    // A new material on each call, so the quest and user ribbons don't share one and a change to
    // either leaves the other as it was.
    ribbon->Material = std::make_shared<engine::Material>(engine::Shader::Find("Unlit/Color"));
    return line;
}

} // namespace

void BuildRoutes(engine::GameObject& managers) {
    engine::GameObject* object = engine::GameObject::Create("GPS", *managers.scene());
    object->transform()->SetParent(managers.transform(), false);
    auto* gps = object->AddComponent<Game::GPS::GPSManager>();
    gps->UseAdvancedLogic = true;
    gps->rerenderThreshold = 5.0f;
    gps->timeStep = 0.5f;
    gps->qwestLine.isQwestLine = true;
    // Both ribbons are parented to the GPS object, so they move with it; isQwestLine is what tells
    // the two lines apart.
    gps->qwestLine.RendererGameObject = Ribbon(*object, "QwestLine", engine::Color(1, 0, 0, 1));
    gps->userMarkLine.isQwestLine = false;
    gps->userMarkLine.RendererGameObject =
        Ribbon(*object, "UserMarkLine", engine::Color(0, 0, 1, 1));
    object->AddComponent<GPSEnableHelper>();
}

} // namespace content::scenes
