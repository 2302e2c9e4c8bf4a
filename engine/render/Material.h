#pragma once

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"
#include "engine/render/MaterialProperties.h"

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Shader;
class Texture;

// Shader settings of a surface: named colours, floats, vectors and textures, keywords and the
// render queue. Materials are assets, shared through std::shared_ptr; Renderer::material()
// makes a renderer its own copy.
class Material : public Object {
public:
    // The colour and texture the engine's shorthand properties mean.
    static constexpr std::string_view MainColor = "_Color";
    static constexpr std::string_view MainTexture = "_MainTex";

    // With a null shader the error shader is used, so a missing shader shows and never crashes.
    explicit Material(std::shared_ptr<Shader> shader);
    // A copy with the same name, shader and properties.
    Material(const Material& source);

    // The material new primitives are drawn with ("Default-Material", "Standard" shader):
    // one for the process, like the built-in meshes. Treat it as read-only.
    [[nodiscard]] static const std::shared_ptr<Material>& GetDefaultMaterial();

    [[nodiscard]] const std::shared_ptr<Shader>& shader() const { return shader_; }
    void SetShader(std::shared_ptr<Shader> shader);

    [[nodiscard]] Color color() const { return GetColor(MainColor); }
    void SetColor(const Color& color) { SetColor(MainColor, color); }
    [[nodiscard]] std::shared_ptr<Texture> mainTexture() const { return GetTexture(MainTexture); }
    void SetMainTexture(std::shared_ptr<Texture> texture) {
        SetTexture(MainTexture, std::move(texture));
    }
    [[nodiscard]] Vector2 mainTextureOffset() const { return GetTextureOffset(MainTexture); }
    void SetMainTextureOffset(const Vector2& offset) { SetTextureOffset(MainTexture, offset); }
    [[nodiscard]] Vector2 mainTextureScale() const { return GetTextureScale(MainTexture); }
    void SetMainTextureScale(const Vector2& scale) { SetTextureScale(MainTexture, scale); }

    // Whether the property has a value on this material.
    [[nodiscard]] bool HasProperty(std::string_view name) const { return properties_.Has(name); }
    [[nodiscard]] bool HasProperty(int id) const;

    void SetFloat(std::string_view name, float value);
    void SetFloat(int id, float value);
    [[nodiscard]] float GetFloat(std::string_view name) const;
    [[nodiscard]] float GetFloat(int id) const;
    void SetInt(std::string_view name, int value);
    [[nodiscard]] int GetInt(std::string_view name) const;
    void SetColor(std::string_view name, const Color& color);
    void SetColor(int id, const Color& color);
    // Black (0, 0, 0, 0) for a colour never set, like a shader without it.
    [[nodiscard]] Color GetColor(std::string_view name) const;
    [[nodiscard]] Color GetColor(int id) const;
    void SetVector(std::string_view name, const Vector4& vector);
    void SetVector(int id, const Vector4& vector);
    [[nodiscard]] Vector4 GetVector(std::string_view name) const;
    [[nodiscard]] Vector4 GetVector(int id) const;
    void SetTexture(std::string_view name, std::shared_ptr<Texture> texture);
    void SetTexture(int id, std::shared_ptr<Texture> texture);
    [[nodiscard]] std::shared_ptr<Texture> GetTexture(std::string_view name) const;
    [[nodiscard]] std::shared_ptr<Texture> GetTexture(int id) const;
    void SetTextureOffset(std::string_view name, const Vector2& offset);
    [[nodiscard]] Vector2 GetTextureOffset(std::string_view name) const;
    void SetTextureScale(std::string_view name, const Vector2& scale);
    [[nodiscard]] Vector2 GetTextureScale(std::string_view name) const;
    [[nodiscard]] std::vector<std::string> GetTexturePropertyNames() const;

    void EnableKeyword(std::string_view keyword);
    void DisableKeyword(std::string_view keyword);
    [[nodiscard]] bool IsKeywordEnabled(std::string_view keyword) const;
    [[nodiscard]] std::vector<std::string> shaderKeywords() const;
    void SetShaderKeywords(const std::vector<std::string>& keywords);

    // -1 means the shader's queue; reading gives the queue in effect.
    [[nodiscard]] int renderQueue() const;
    void SetRenderQueue(int queue) { renderQueue_ = queue; }
    [[nodiscard]] bool enableInstancing() const { return enableInstancing_; }
    void SetEnableInstancing(bool enable) { enableInstancing_ = enable; }

    void CopyPropertiesFromMaterial(const Material& other);
    // Floats, colours and vectors blended between two materials; other properties from end.
    void Lerp(const Material& start, const Material& end, float t);

    [[nodiscard]] const MaterialProperties& properties() const { return properties_; }

private:
    std::shared_ptr<Shader> shader_;
    MaterialProperties properties_;
    std::set<std::string, std::less<>> keywords_;
    int renderQueue_ = -1;
    bool enableInstancing_ = false;
};

} // namespace engine
