/*
 * Collects property values in a MaterialProperties of its own, using the same maps and defaults as
 * a material. Nothing here touches a material: the values are read back through properties().
 * Overloads taking an id resolve it to a name first, so both forms reach the same entry.
 */
#pragma once

#include "engine/render/MaterialProperties.h"
#include "engine/render/Shader.h"

#include <memory>
#include <string_view>

namespace engine {

class Texture;

// Per-renderer overrides of material properties that leave the shared material alone.
class MaterialPropertyBlock {
public:
    [[nodiscard]] bool isEmpty() const { return properties_.empty(); }
    void Clear() { properties_.Clear(); }

    void SetFloat(std::string_view name, float value) {
        MaterialProperties::Set(properties_.floats, name, value);
    }
    void SetFloat(int id, float value) { SetFloat(Shader::IDToProperty(id), value); }
    // An unset name reads as 0, the same as a stored 0; HasProperty tells the two apart. The other
    // getters also return a default for a missing name.
    [[nodiscard]] float GetFloat(std::string_view name) const {
        return MaterialProperties::Get(properties_.floats, name, 0.0f);
    }
    void SetInt(std::string_view name, int value) {
        MaterialProperties::Set(properties_.ints, name, value);
    }
    [[nodiscard]] int GetInt(std::string_view name) const {
        return MaterialProperties::Get(properties_.ints, name, 0);
    }
    void SetColor(std::string_view name, const Color& value) {
        MaterialProperties::Set(properties_.colors, name, value);
    }
    void SetColor(int id, const Color& value) { SetColor(Shader::IDToProperty(id), value); }
    [[nodiscard]] Color GetColor(std::string_view name) const {
        return MaterialProperties::Get(properties_.colors, name, Color(0.0f, 0.0f, 0.0f, 0.0f));
    }
    void SetVector(std::string_view name, const Vector4& value) {
        MaterialProperties::Set(properties_.vectors, name, value);
    }
    [[nodiscard]] Vector4 GetVector(std::string_view name) const {
        return MaterialProperties::Get(properties_.vectors, name, Vector4::zero);
    }
    void SetTexture(std::string_view name, std::shared_ptr<Texture> texture) {
        // A fresh slot replaces the old one whole, so the offset and scale go back to (0, 0) and
        // (1, 1) with each call. A null texture is stored too, after which HasProperty is true and
        // isEmpty is false.
        MaterialProperties::TextureSlot slot;
        slot.texture = std::move(texture);
        MaterialProperties::Set(properties_.textures, name, slot);
    }
    [[nodiscard]] std::shared_ptr<Texture> GetTexture(std::string_view name) const {
        auto it = properties_.textures.find(name);
        return it == properties_.textures.end() ? nullptr : it->second.texture;
    }
    [[nodiscard]] bool HasProperty(std::string_view name) const { return properties_.Has(name); }

    [[nodiscard]] const MaterialProperties& properties() const { return properties_; }

private:
    MaterialProperties properties_;
};

} // namespace engine
