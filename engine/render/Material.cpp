/*
 * Stores a material's shader, named properties, keywords and queue, and answers reads with a
 * default where nothing was set. Overloads taking an id turn it into a name and call the string
 * version, so both reach the same entry. Values live in one map per type inside
 * MaterialProperties, while textures share a slot with their offset and scale. The shader is
 * replaced by the error shader when null, and the queue falls back to the shader's unless
 * overridden.
 */
#include "engine/render/Material.h"

#include "engine/math/Mathf.h"
#include "engine/render/Shader.h"

namespace engine {

namespace {
// The maps are keyed by name, so an id must be resolved before each lookup; callers that hold a
// name skip this step.
const std::string& Name(int id) {
    return Shader::IDToProperty(id);
}
} // namespace

// The static is built on the first call and initialized once even when several threads arrive
// together. Callers share this one object, so a change made through it shows wherever it is used.
const std::shared_ptr<Material>& Material::GetDefaultMaterial() {
    static const std::shared_ptr<Material> material = [] {
        auto made = std::make_shared<Material>(Shader::Find("Standard"));
        made->SetName("Default-Material");
        return made;
    }();
    return material;
}

// The base class reads the shader's name before the body moves the pointer away. A null shader
// leaves the name empty, even though SetShader then puts the error shader in place.
Material::Material(std::shared_ptr<Shader> shader)
    : Object(shader ? shader->name() : std::string()) {
    SetShader(std::move(shader));
    // The engine's surface shaders start with an opaque white main colour.
    SetColor(MainColor, Color::white);
}

// The property maps and keywords are copied, so later edits to one material do not reach the
// other. The shader and the textures are shared pointers, so both materials still refer to the
// same objects.
Material::Material(const Material& source)
    : Object(source), shader_(source.shader_), properties_(source.properties_),
      keywords_(source.keywords_), renderQueue_(source.renderQueue_),
      enableInstancing_(source.enableInstancing_) {}

void Material::SetShader(std::shared_ptr<Shader> shader) {
    shader_ = shader ? std::move(shader) : Shader::Find("Hidden/InternalErrorShader");
}

bool Material::HasProperty(int id) const {
    return HasProperty(Name(id));
}

void Material::SetFloat(std::string_view name, float value) {
    MaterialProperties::Set(properties_.floats, name, value);
}
void Material::SetFloat(int id, float value) {
    SetFloat(Name(id), value);
}
float Material::GetFloat(std::string_view name) const {
    return MaterialProperties::Get(properties_.floats, name, 0.0f);
}
float Material::GetFloat(int id) const {
    return GetFloat(Name(id));
}
void Material::SetInt(std::string_view name, int value) {
    MaterialProperties::Set(properties_.ints, name, value);
}
int Material::GetInt(std::string_view name) const {
    return MaterialProperties::Get(properties_.ints, name, 0);
}
void Material::SetColor(std::string_view name, const Color& color) {
    MaterialProperties::Set(properties_.colors, name, color);
}
void Material::SetColor(int id, const Color& color) {
    SetColor(Name(id), color);
}
Color Material::GetColor(std::string_view name) const {
    return MaterialProperties::Get(properties_.colors, name, Color(0.0f, 0.0f, 0.0f, 0.0f));
}
Color Material::GetColor(int id) const {
    return GetColor(Name(id));
}
void Material::SetVector(std::string_view name, const Vector4& vector) {
    MaterialProperties::Set(properties_.vectors, name, vector);
}
void Material::SetVector(int id, const Vector4& vector) {
    SetVector(Name(id), vector);
}
Vector4 Material::GetVector(std::string_view name) const {
    return MaterialProperties::Get(properties_.vectors, name, Vector4::zero);
}
Vector4 Material::GetVector(int id) const {
    return GetVector(Name(id));
}

void Material::SetTexture(std::string_view name, std::shared_ptr<Texture> texture) {
    // An existing slot is changed in place, so swapping the texture keeps the offset and scale set
    // before. A new slot starts with offset (0, 0) and scale (1, 1).
    auto it = properties_.textures.find(name);
    if (it == properties_.textures.end()) {
        it = properties_.textures.emplace(std::string(name), MaterialProperties::TextureSlot{})
                 .first;
    }
    // A null texture leaves the slot in the map, so HasProperty still answers true for the name
    // while GetTexture returns null.
    it->second.texture = std::move(texture);
}
void Material::SetTexture(int id, std::shared_ptr<Texture> texture) {
    SetTexture(Name(id), std::move(texture));
}
std::shared_ptr<Texture> Material::GetTexture(std::string_view name) const {
    auto it = properties_.textures.find(name);
    return it == properties_.textures.end() ? nullptr : it->second.texture;
}
std::shared_ptr<Texture> Material::GetTexture(int id) const {
    return GetTexture(Name(id));
}

// Works before a texture is assigned: the slot is created with a null texture, and a later
// SetTexture keeps this offset.
void Material::SetTextureOffset(std::string_view name, const Vector2& offset) {
    auto it = properties_.textures.find(name);
    if (it == properties_.textures.end()) {
        it = properties_.textures.emplace(std::string(name), MaterialProperties::TextureSlot{})
                 .first;
    }
    it->second.offset = offset;
}
Vector2 Material::GetTextureOffset(std::string_view name) const {
    auto it = properties_.textures.find(name);
    return it == properties_.textures.end() ? Vector2::zero : it->second.offset;
}
void Material::SetTextureScale(std::string_view name, const Vector2& scale) {
    auto it = properties_.textures.find(name);
    if (it == properties_.textures.end()) {
        it = properties_.textures.emplace(std::string(name), MaterialProperties::TextureSlot{})
                 .first;
    }
    it->second.scale = scale;
}
Vector2 Material::GetTextureScale(std::string_view name) const {
    auto it = properties_.textures.find(name);
    // The default is one, not zero, to match a fresh TextureSlot; a zero scale would collapse the
    // texture to a single point.
    return it == properties_.textures.end() ? Vector2::one : it->second.scale;
}

// Names come out in the map's sorted order, and include slots that hold just an offset or scale
// and no texture.
std::vector<std::string> Material::GetTexturePropertyNames() const {
    std::vector<std::string> names;
    for (const auto& [name, slot] : properties_.textures) {
        names.push_back(name);
    }
    return names;
}

void Material::EnableKeyword(std::string_view keyword) {
    keywords_.emplace(keyword);
}
void Material::DisableKeyword(std::string_view keyword) {
    // Looking the keyword up first avoids building a std::string for the erase, and a keyword that
    // is not enabled is left alone.
    if (auto it = keywords_.find(keyword); it != keywords_.end()) {
        keywords_.erase(it);
    }
}
bool Material::IsKeywordEnabled(std::string_view keyword) const {
    return keywords_.contains(keyword);
}
std::vector<std::string> Material::shaderKeywords() const {
    return {keywords_.begin(), keywords_.end()};
}
void Material::SetShaderKeywords(const std::vector<std::string>& keywords) {
    // The set drops duplicates and sorts, so shaderKeywords() may return a different order and
    // fewer entries than were passed in.
    keywords_ = {keywords.begin(), keywords.end()};
}

// Any override of 0 or more wins, and any negative value hands the choice to the shader. 2000 is
// used when there is no shader to ask.
int Material::renderQueue() const {
    if (renderQueue_ >= 0) {
        return renderQueue_;
    }
    return shader_ ? shader_->renderQueue() : 2000;
}

// The shader, queue override and instancing flag stay as they are. Properties this material had
// and the other lacks are lost, because the maps are replaced and not merged.
void Material::CopyPropertiesFromMaterial(const Material& other) {
    properties_ = other.properties_;
    keywords_ = other.keywords_;
}

// Starting from end's properties decides which names survive: one found in end alone keeps its
// value, one found in start alone is dropped. A float of 2 in start and 6 in end gives 3 at t =
// 0.25. Ints and textures have no blend and come straight from end.
void Material::Lerp(const Material& start, const Material& end, float t) {
    t = Mathf::Clamp01(t);
    properties_ = end.properties_;
    for (auto& [name, value] : properties_.floats) {
        if (auto it = start.properties_.floats.find(name); it != start.properties_.floats.end()) {
            value = Mathf::Lerp(it->second, value, t);
        }
    }
    for (auto& [name, value] : properties_.colors) {
        if (auto it = start.properties_.colors.find(name); it != start.properties_.colors.end()) {
            value = Color::Lerp(it->second, value, t);
        }
    }
    for (auto& [name, value] : properties_.vectors) {
        if (auto it = start.properties_.vectors.find(name); it != start.properties_.vectors.end()) {
            value = Vector4::Lerp(it->second, value, t);
        }
    }
}

} // namespace engine
