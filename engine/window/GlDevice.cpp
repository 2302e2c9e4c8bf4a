/*
 * Turns meshes, textures and render textures into OpenGL objects and draws them with one of two
 * small shader programs. A draw goes through Use, the uniforms, a texture bind, then DrawMesh or
 * DrawTriangles; uniforms and the sampler go to the program in use, so Use comes first. Cached
 * copies are found by address and checked against a weak pointer plus a change count or size, and
 * Collect drops those whose asset has died. GL bindings are shared state that uploads change as
 * they go.
 */
#include "engine/window/GlDevice.h"

#include "engine/core/Log.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

namespace engine {

namespace {

// Attribute locations 0 to 3 must match SetLayout. The inverse transpose keeps normals
// perpendicular to the surface under uneven scaling. uMainTexST holds scale in xy and offset in
// zw: uv (0.5, 0.5) with (2, 2, 0.25, 0) becomes (1.25, 1.0). The view looks down negative z, so
// -view.z is the distance ahead of the camera, used for fog.
constexpr const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uView;
uniform mat4 uProjection;
uniform vec4 uMainTexST;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out float vDistance;
void main() {
    vec4 view = uView * (uModel * vec4(aPosition, 1.0));
    gl_Position = uProjection * view;
    vNormal = mat3(transpose(inverse(uModel))) * aNormal;
    vUv = aUv * uMainTexST.xy + uMainTexST.zw;
    vColor = aColor;
    vDistance = -view.z;
}
)";

// A normal of almost zero length takes full sunlight, so meshes without normals never reach
// normalize with a zero vector. Fog mode 1 is linear between uFogParams.y and z: with 10 and 50, a
// distance of 20 keeps (50 - 20) / 40 = 0.75 of the surface colour. Mode 2 is exponential with
// density x, and other non-zero modes square the exponent. Fog leaves alpha alone.
constexpr const char* kLitFragment = R"(#version 330 core
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in float vDistance;
uniform sampler2D uMainTex;
uniform vec4 uColor;
uniform vec4 uSunDirection;
uniform vec4 uSunColor;
uniform vec4 uAmbient;
uniform int uFogMode;
uniform vec4 uFogColor;
uniform vec4 uFogParams;
out vec4 fragColor;
void main() {
    vec4 base = uColor * texture(uMainTex, vUv) * vColor;
    float lambert = 1.0;
    if (dot(vNormal, vNormal) > 1e-8) {
        lambert = max(dot(normalize(vNormal), uSunDirection.xyz), 0.0);
    }
    vec3 lit = base.rgb * (uAmbient.rgb + uSunColor.rgb * lambert);
    if (uFogMode != 0) {
        float f = 1.0;
        if (uFogMode == 1) {
            f = (uFogParams.z - vDistance) / max(uFogParams.z - uFogParams.y, 1e-4);
        } else if (uFogMode == 2) {
            f = exp(-uFogParams.x * vDistance);
        } else {
            float d = uFogParams.x * vDistance;
            f = exp(-d * d);
        }
        lit = mix(uFogColor.rgb, lit, clamp(f, 0.0, 1.0));
    }
    fragColor = vec4(min(lit, vec3(1.0)), base.a);
}
)";

constexpr const char* kUnlitFragment = R"(#version 330 core
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in float vDistance;
uniform sampler2D uMainTex;
uniform vec4 uColor;
out vec4 fragColor;
void main() {
    fragColor = uColor * texture(uMainTex, vUv) * vColor;
}
)";

// A failure is logged, not thrown, and the shader name is returned all the same, so the error
// shows up again when Link checks the program. The caller owns the name.
GLuint Compile(GLenum kind, const char* source) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == 0) {
        std::array<char, 1024> log{};
        glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
        Log::Error(std::string("Window: a shader does not compile: ") + log.data());
    }
    return shader;
}

GLuint Link(const char* fragment) {
    const GLuint program = glCreateProgram();
    const GLuint vs = Compile(GL_VERTEX_SHADER, kVertexShader);
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment);
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // An attached shader is only marked here; GL frees it when the program holding it is deleted.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok == 0) {
        std::array<char, 1024> log{};
        glGetProgramInfoLog(program, static_cast<GLsizei>(log.size()), nullptr, log.data());
        Log::Error(std::string("Window: a program does not link: ") + log.data());
    }
    return program;
}

// Interleaved: position, normal, uv, colour.
constexpr int kFloats = 12;

// Records the layout in the bound vertex array, reading from the buffer bound to GL_ARRAY_BUFFER,
// so both must be bound first. The attributes take 3 + 3 + 2 + 4 = 12 floats, a stride of 48
// bytes, and the uv starts at float 6, byte 24. A change here must be matched in the vertex shader
// and in both functions that fill the data.
void SetLayout() {
    const auto stride = static_cast<GLsizei>(kFloats * sizeof(float));
    const auto at = [](int floats) {
        return reinterpret_cast<const void*>(static_cast<std::size_t>(floats) * sizeof(float));
    };
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, at(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, at(3));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, at(6));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, at(8));
}

// GL 3.3 core has no mirror-once mode, so MirrorOnce keeps mirroring past the first reflection.
GLint Wrap(TextureWrapMode mode) {
    switch (mode) {
    case TextureWrapMode::Clamp:
        return GL_CLAMP_TO_EDGE;
    case TextureWrapMode::Mirror:
    case TextureWrapMode::MirrorOnce:
        return GL_MIRRORED_REPEAT;
    default:
        return GL_REPEAT;
    }
}

} // namespace

// Owns its GL names and deletes them on destruction, so it is held by unique_ptr and must die
// while the context is current.
struct GlDevice::GpuMesh {
    std::weak_ptr<Mesh> source;
    int changeCount = -1;
    GLuint array = 0;
    GLuint vertices = 0;
    GLuint indices = 0;
    std::vector<std::pair<std::size_t, GLsizei>> submeshes; // first index, count

    ~GpuMesh() {
        glDeleteBuffers(1, &vertices);
        glDeleteBuffers(1, &indices);
        glDeleteVertexArrays(1, &array);
    }
};

struct GlDevice::GpuTexture {
    std::weak_ptr<Texture> source;
    int applyCount = -1;
    GLuint name = 0;

    ~GpuTexture() { glDeleteTextures(1, &name); }
};

struct GlDevice::GpuTarget {
    std::weak_ptr<RenderTexture> source;
    int width = 0;
    int height = 0;
    GLuint framebuffer = 0;
    GLuint color = 0;
    GLuint depth = 0;

    ~GpuTarget() {
        glDeleteFramebuffers(1, &framebuffer);
        glDeleteTextures(1, &color);
        glDeleteRenderbuffers(1, &depth);
    }
};

struct GlDevice::Programs {
    std::array<GLuint, static_cast<std::size_t>(Program::Count)> names{};
    std::array<std::unordered_map<std::string_view, GLint>,
               static_cast<std::size_t>(Program::Count)>
        locations;
};

// Needs the context current already, since it links programs and allocates at once. The white
// pixel stands in for an absent texture: multiplying by it leaves the other colours unchanged.
GlDevice::GlDevice() : programs_(std::make_unique<Programs>()) {
    programs_->names[static_cast<std::size_t>(Program::Lit)] = Link(kLitFragment);
    programs_->names[static_cast<std::size_t>(Program::Unlit)] = Link(kUnlitFragment);
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    const std::array<unsigned char, 4> pixel{255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixel.data());
    // The default minifying filter expects mipmaps; with only level 0 present the texture would be
    // incomplete and would not sample as white.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glGenVertexArrays(1, &batchArray_);
    glGenBuffers(1, &batchBuffer_);
    glBindVertexArray(batchArray_);
    glBindBuffer(GL_ARRAY_BUFFER, batchBuffer_);
    SetLayout();
    glBindVertexArray(0);
}

GlDevice::~GlDevice() {
    meshes_.clear();
    textures_.clear();
    targets_.clear();
    glDeleteTextures(1, &white_);
    glDeleteBuffers(1, &batchBuffer_);
    glDeleteVertexArrays(1, &batchArray_);
    for (GLuint program : programs_->names) {
        glDeleteProgram(program);
    }
}

// Matches by case-sensitive prefix: "Mobile/Diffuse" is Lit, while "Mobile/Particles/Additive"
// matches nothing and is Unlit, as is an empty name.
GlDevice::Program GlDevice::ProgramFor(const std::string& shaderName) {
    // The lit families; everything else (unlit, UI, sprites, particles, skyboxes) draws its
    // colour as it is.
    for (std::string_view lit : {"VertexLit", "Diffuse", "Standard", "Legacy Shaders/",
                                 "Mobile/Diffuse", "Mobile/VertexLit", "Specular", "Bumped"}) {
        if (shaderName.starts_with(lit)) {
            return Program::Lit;
        }
    }
    return Program::Unlit;
}

// Skipping the GL call is right only while no other code calls glUseProgram. current_ starts at
// Count, so the first call for a real program goes through.
void GlDevice::Use(Program program) {
    if (program == current_) {
        return;
    }
    current_ = program;
    glUseProgram(programs_->names[static_cast<std::size_t>(program)]);
}

// Asks GL once per program and name, and remembers misses (-1) too, which the glUniform calls
// ignore. The map keys are views of the caller's characters, not copies, so names must outlive the
// device, as string literals do.
int GlDevice::Location(const char* name) {
    if (current_ == Program::Count) {
        return -1;
    }
    const auto index = static_cast<std::size_t>(current_);
    auto& cache = programs_->locations[index];
    const auto found = cache.find(name);
    if (found != cache.end()) {
        return found->second;
    }
    const GLint location = glGetUniformLocation(programs_->names[index], name);
    cache.emplace(name, location);
    return location;
}

void GlDevice::SetMatrix(const char* name, const Matrix4x4& matrix) {
    // Both store columns one after the other.
    glUniformMatrix4fv(Location(name), 1, GL_FALSE, &matrix.m00);
}

// Uniform values belong to the program they were set on: after Use switches, a colour set on the
// other program does not carry over.
void GlDevice::SetColor(const char* name, const Color& color) {
    glUniform4f(Location(name), color.r, color.g, color.b, color.a);
}

void GlDevice::SetVector(const char* name, float x, float y, float z, float w) {
    glUniform4f(Location(name), x, y, z, w);
}

void GlDevice::SetFloat(const char* name, float value) {
    glUniform1f(Location(name), value);
}

void GlDevice::SetInt(const char* name, int value) {
    glUniform1i(Location(name), value);
}

// Reuses the framebuffer while the same live texture keeps its size; otherwise builds a new one
// and loses the old contents. The texture must not be null. A build leaves the new framebuffer
// bound, whereas a cache hit binds nothing, so callers can't count on the result being bound.
unsigned GlDevice::Framebuffer(const std::shared_ptr<RenderTexture>& texture) {
    auto& slot = targets_[texture.get()];
    const int width = std::max(1, texture->width());
    const int height = std::max(1, texture->height());
    if (slot && slot->source.lock() == texture && slot->width == width && slot->height == height) {
        return slot->framebuffer;
    }
    slot = std::make_unique<GpuTarget>();
    slot->source = texture;
    slot->width = width;
    slot->height = height;
    glGenTextures(1, &slot->color);
    glBindTexture(GL_TEXTURE_2D, slot->color);
    // A null pointer reserves storage with undefined contents, which need a clear or a full draw
    // before they are read.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenRenderbuffers(1, &slot->depth);
    glBindRenderbuffer(GL_RENDERBUFFER, slot->depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glGenFramebuffers(1, &slot->framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, slot->framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, slot->color, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                              slot->depth);
    return slot->framebuffer;
}

// Gives the name to sample: a render texture's colour attachment, an up-to-date copy of an image,
// or the white pixel for other kinds and for images without area.
unsigned GlDevice::UploadTexture(const std::shared_ptr<Texture>& texture) {
    if (auto* target = dynamic_cast<RenderTexture*>(texture.get())) {
        auto shared = std::static_pointer_cast<RenderTexture>(texture);
        // Framebuffer binds a target it has to build, which would redirect the drawing in
        // progress, so the current binding is saved and put back.
        GLint framebuffer = 0;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
        Framebuffer(shared);
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(framebuffer));
        return targets_[target]->color;
    }
    auto* image = dynamic_cast<Texture2D*>(texture.get());
    if (image == nullptr || image->width() <= 0 || image->height() <= 0) {
        return white_;
    }
    auto& slot = textures_[texture.get()];
    if (slot && slot->source.lock() == texture && slot->applyCount == image->applyCount()) {
        return slot->name;
    }
    // A changed image keeps its GL name and is refilled; a new name is made only for a first
    // upload or when another texture now has this address.
    if (!slot || slot->source.lock() != texture) {
        slot = std::make_unique<GpuTexture>();
        slot->source = texture;
        glGenTextures(1, &slot->name);
    }
    slot->applyCount = image->applyCount();
    glBindTexture(GL_TEXTURE_2D, slot->name);
    // Rows from the bottom up, as GL counts them.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image->width(), image->height(), 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, image->GetPixels32().data());
    const GLint filter = image->filterMode() == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, Wrap(image->wrapMode()));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, Wrap(image->wrapMode()));
    return slot->name;
}

// The upload runs first because it may bind textures itself; the last bind on unit 0 then decides
// what is sampled.
void GlDevice::BindTexture(const std::shared_ptr<Texture>& texture) {
    const GLuint name = texture ? UploadTexture(texture) : white_;
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, name);
    SetInt("uMainTex", 0);
}

void GlDevice::BindTexture(unsigned name) {
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, name != 0 ? name : white_);
    SetInt("uMainTex", 0);
}

// Brings the GPU copy up to date, then draws one index range from it. Returns false for a null or
// vertexless mesh, a sub-mesh out of range or an empty one; in the last two cases a stale copy is
// still uploaded.
bool GlDevice::DrawMesh(const std::shared_ptr<Mesh>& mesh, int submesh) {
    if (!mesh || mesh->vertexCount() == 0) {
        return false;
    }
    auto& slot = meshes_[mesh.get()];
    if (!slot || slot->source.lock() != mesh || slot->changeCount != mesh->changeCount()) {
        if (!slot || slot->source.lock() != mesh) {
            slot = std::make_unique<GpuMesh>();
            slot->source = mesh;
            glGenVertexArrays(1, &slot->array);
            glGenBuffers(1, &slot->vertices);
            glGenBuffers(1, &slot->indices);
            glBindVertexArray(slot->array);
            glBindBuffer(GL_ARRAY_BUFFER, slot->vertices);
            SetLayout();
            // The index buffer binding is stored in the bound vertex array, so binding the array
            // later brings it back, both for the index upload and for the draw.
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, slot->indices);
        }
        slot->changeCount = mesh->changeCount();
        const auto& positions = mesh->vertices();
        const auto& normals = mesh->normals();
        const auto& uv = mesh->uv();
        const auto& colors = mesh->colors();
        std::vector<float> data;
        data.reserve(positions.size() * kFloats);
        for (std::size_t i = 0; i < positions.size(); ++i) {
            // Missing attributes get defaults vertex by vertex: a zero normal means full sunlight
            // in the lit shader, and white leaves the colour untinted.
            const Vector3 n = i < normals.size() ? normals[i] : Vector3::zero;
            const Vector2 t = i < uv.size() ? uv[i] : Vector2::zero;
            const Color c = i < colors.size() ? colors[i] : Color::white;
            data.insert(data.end(), {positions[i].x, positions[i].y, positions[i].z, n.x, n.y, n.z,
                                     t.x, t.y, c.r, c.g, c.b, c.a});
        }
        std::vector<unsigned> indices;
        slot->submeshes.clear();
        for (int s = 0; s < mesh->subMeshCount(); ++s) {
            const auto& triangles = mesh->GetTriangles(s);
            // Sub-meshes share one index buffer: with 6 and 3 indices the ranges are (0, 6) and
            // (6, 3), and the second is drawn from byte 6 * 4 = 24.
            slot->submeshes.emplace_back(indices.size(), static_cast<GLsizei>(triangles.size()));
            indices.insert(indices.end(), triangles.begin(), triangles.end());
        }
        glBindVertexArray(slot->array);
        glBindBuffer(GL_ARRAY_BUFFER, slot->vertices);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)),
                     data.data(), GL_STATIC_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(indices.size() * sizeof(unsigned)), indices.data(),
                     GL_STATIC_DRAW);
    }
    if (submesh < 0 || submesh >= static_cast<int>(slot->submeshes.size()) ||
        slot->submeshes[submesh].second == 0) {
        return false;
    }
    glBindVertexArray(slot->array);
    const auto [first, count] = slot->submeshes[submesh];
    glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(first * sizeof(unsigned)));
    return true;
}

// Takes every three vertices as a triangle, without indices. The zero normals give full sunlight
// if the lit program is in use.
void GlDevice::DrawTriangles(const std::vector<Vertex>& vertices) {
    if (vertices.empty()) {
        return;
    }
    std::vector<float> data;
    data.reserve(vertices.size() * kFloats);
    for (const Vertex& v : vertices) {
        data.insert(data.end(), {v.position.x, v.position.y, v.position.z, 0.0f, 0.0f, 0.0f, v.uv.x,
                                 v.uv.y, v.color.r, v.color.g, v.color.b, v.color.a});
    }
    glBindVertexArray(batchArray_);
    glBindBuffer(GL_ARRAY_BUFFER, batchBuffer_);
    // Replaces the whole store on each call, so draws already issued keep the data they were
    // given.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
}

// Erasing an entry deletes its GL names, so the context must be current. The pointers are not null
// here, because a slot is filled in the same call that creates it.
void GlDevice::Collect() {
    std::erase_if(meshes_, [](const auto& entry) { return entry.second->source.expired(); });
    std::erase_if(textures_, [](const auto& entry) { return entry.second->source.expired(); });
    std::erase_if(targets_, [](const auto& entry) { return entry.second->source.expired(); });
}

} // namespace engine
