/*
 * Gives a graphic its own material for a colour effect and drives it while enabled. OnEnable finds
 * the graphic, CreateMaterial builds the material, and only then does the derived class's
 * Initialize run; Update afterwards calls UpdateShader. A missing graphic or an unusable shader
 * logs a warning and disables the component. OnDisable takes the material off again.
 */
#include "game/ui/UISpriteColorBase.h"

#include "engine/core/Log.h"
#include "engine/math/Vector2.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/ui/Graphic.h"

#include <typeinfo>

namespace {

constexpr std::string_view PixelSnap = "PIXELSNAP_ON";
constexpr std::string_view BumpMap = "_BumpMap";

// Searches from the start after each cut, so a match formed by the joined ends goes too. The
// searched text must not be empty: it would be found for ever.
std::string Replaced(std::string text, std::string_view from) {
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from)) {
        text.erase(at, from.size());
    }
    return text;
}

} // namespace

std::string UISpriteColorBase::ShortName() const {
    // typeid of the object gives the derived class, so each effect gets its own name for the
    // shader lookup, the material and the log.
    return Replaced(engine::ShortTypeName(typeid(*this)), "UISpriteColorBase.");
}

void UISpriteColorBase::OnEnable() {
    uispriteRenderer = GetComponent<engine::ui::Graphic>();
    if (!uispriteRenderer) {
        // Appended: the optimiser's string checks mistake "'" + name for an overlapping copy.
        std::string message("'");
        message += engine::ShortTypeName(typeid(*this));
        message += "' without UISpriteRenderer, disabled.";
        engine::Log::Warning(message);
        SetEnabled(false);
        return;
    }
    if (CreateMaterial()) {
        Initialize();
    }
}

bool UISpriteColorBase::CreateMaterial() {
    const std::string name = ShortName();
    // A shader already set wins over the lookup by name, and a found one is kept for later
    // enablings.
    if (!m_Shader) {
        m_Shader = engine::Shader::Find("UISprite/" + name);
    }
    if (!m_Shader) {
        engine::Log::Warning("Failed to load 'Shader', " + name + " disabled.");
        SetEnabled(false);
        return false;
    }
    if (!m_Shader->isSupported()) {
        engine::Log::Warning("Shader '" + m_Shader->name() + "' not supported, " + name +
                             " disabled.");
        SetEnabled(false);
        return false;
    }

    // These defaults stand when the graphic has no material; otherwise its look is read before the
    // replacement, so that colour, tiling and pixel snapping carry over.
    bool pixelSnap = false;
    engine::Color color = engine::Color::white;
    engine::Vector2 offset(0.0f, 0.0f);
    engine::Vector2 scale(1.0f, 1.0f);
    bool bump = false;
    engine::Vector2 bumpOffset(0.0f, 0.0f);
    engine::Vector2 bumpScale(1.0f, 1.0f);
    if (const std::shared_ptr<engine::Material> current = uispriteRenderer->material()) {
        pixelSnap = current->IsKeywordEnabled(PixelSnap);
        color = current->color();
        offset = current->mainTextureOffset();
        scale = current->mainTextureScale();
        if (current->IsKeywordEnabled(BumpMap)) {
            bump = true;
            bumpOffset = current->GetTextureOffset(BumpMap);
            bumpScale = current->GetTextureScale(BumpMap);
        }
    }
    auto material = std::make_shared<engine::Material>(m_Shader);
    material->SetName("UISprite/" + name);
    if (pixelSnap) {
        material->SetFloat("PixelSnap", 1.0f);
        material->EnableKeyword(PixelSnap);
    }
    material->SetColor(color);
    material->SetMainTextureOffset(offset);
    material->SetMainTextureScale(scale);
    if (bump) {
        material->SetTextureOffset(BumpMap, bumpOffset);
        material->SetTextureScale(BumpMap, bumpScale);
    }
    uispriteRenderer->SetMaterial(std::move(material));
    return true;
}

void UISpriteColorBase::Update() {
    // Looks again for a graphic that has gone since enabling; UpdateShader relies on both checks
    // here.
    if (!uispriteRenderer) {
        uispriteRenderer = GetComponent<engine::ui::Graphic>();
    }
    if (uispriteRenderer && uispriteRenderer->material()) {
        UpdateShader();
    }
}

void UISpriteColorBase::OnDisable() {
    // The material named "UI/Default" is left in place; one with another name is dropped, and the
    // next OnEnable builds a new one.
    if (uispriteRenderer && uispriteRenderer->material() &&
        uispriteRenderer->material()->name() != "UI/Default") {
        uispriteRenderer->SetMaterial(nullptr);
    }
}
