/*
 * Renders the scene, the UI canvases and the GUI calls into one offscreen framebuffer, which
 * Present copies to the window and ReadFrame reads back. Draw sets the order: each camera with its
 * own canvases right after it, then the overlay canvases, then the GUI. The free functions turn
 * components into vertex lists, in world space for ribbons, sprites and particles and in local
 * space for UI; the methods choose program, texture and GL state and submit the lists through the
 * GlDevice. GL state carries over between steps: DrawCanvas and DrawGui rely on the blending that
 * Draw switches on before them.
 */
#include "engine/window/WindowRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/gui/GuiSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/GeometryUtility.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "engine/window/GlDevice.h"
#include "engine/window/TextCache.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

using Vertex = GlDevice::Vertex;

// The render queue from which surfaces blend over what is drawn, back to front.
constexpr int kTransparentQueue = 2500;

// One submesh waiting to be drawn. The renderer and material are plain pointers, so an item must
// not outlive the DrawCamera call that built it. The distance is squared, which sorts the same and
// saves the root.
struct DrawItem {
    Renderer* renderer;
    std::shared_ptr<Mesh> mesh;
    int submesh;
    Material* material;
    float distance;
};

// Determinant of the upper left 3x3, the part that rotates and scales. Its sign tells whether the
// matrix mirrors: a scale of (-1, 1, 1) gives -1, while (-1, -1, 1) gives 1, since two mirrored
// axes make a rotation.
float Determinant3(const Matrix4x4& m) {
    return m.m00 * (m.m11 * m.m22 - m.m12 * m.m21) - m.m01 * (m.m10 * m.m22 - m.m12 * m.m20) +
           m.m02 * (m.m10 * m.m21 - m.m11 * m.m20);
}

// The two triangles share the diagonal from a to c, so the corners have to be passed in order
// round the edge; swapping two neighbours would fold the quad.
void AddQuad(std::vector<Vertex>& out, const Vector3& a, const Vector3& b, const Vector3& c,
             const Vector3& d, const Rect& uv, const Color& color) {
    // a bottom-left, b top-left, c top-right, d bottom-right; both triangles clockwise as
    // seen from the front (-z).
    const Vertex va{a, {uv.xMin(), uv.yMin()}, color};
    const Vertex vb{b, {uv.xMin(), uv.yMax()}, color};
    const Vertex vc{c, {uv.xMax(), uv.yMax()}, color};
    const Vertex vd{d, {uv.xMax(), uv.yMin()}, color};
    out.insert(out.end(), {va, vb, vc, va, vc, vd});
}

// The rectangle lies at z 0 in the caller's local space; for UI graphics the uModel matrix moves
// it into the world.
void AddRect(std::vector<Vertex>& out, const Rect& r, const Rect& uv, const Color& color) {
    AddQuad(out, {r.xMin(), r.yMin(), 0.0f}, {r.xMin(), r.yMax(), 0.0f}, {r.xMax(), r.yMax(), 0.0f},
            {r.xMax(), r.yMin(), 0.0f}, uv, color);
}

// Turns the sprite's pixel rectangle into fractions of its texture: x 64 and width 32 in a texture
// 256 wide give 0.25 and 0.125. Without a sprite, a texture or a positive size the whole 0 to 1
// range is returned, which also keeps the division from meeting a zero.
Rect SpriteUv(const Sprite* sprite) {
    if (sprite == nullptr || !sprite->texture() || sprite->texture()->width() <= 0 ||
        sprite->texture()->height() <= 0) {
        return {0.0f, 0.0f, 1.0f, 1.0f};
    }
    const auto w = static_cast<float>(sprite->texture()->width());
    const auto h = static_cast<float>(sprite->texture()->height());
    const Rect& r = sprite->rect();
    return {r.x / w, r.y / h, r.width / w, r.height / h};
}

// Geometry built each frame in world space: ribbons, particle quads, sprites.
struct DynamicItem {
    Material* material;
    // Set for sprites only; when present it is bound in place of the material's main texture.
    std::shared_ptr<Texture> texture;
    std::vector<Vertex> vertices;
    // Squared distance from the eye to the centre of the renderer's bounds, filled in by
    // DrawCamera once there are vertices to draw.
    float distance;
};

// A ribbon through the points that turns its face to the eye, widths and colours along it
// from the style.
void AddRibbon(std::vector<Vertex>& out, const std::vector<Vector3>& points, bool loop,
               const LineStyle& style, const Vector3& eye) {
    // Copied because closing a loop appends the first point again. Two points or fewer are not
    // closed, as the way back would lie on the way there.
    std::vector<Vector3> path = points;
    if (loop && path.size() > 2) {
        path.push_back(path.front());
    }
    const std::size_t n = path.size();
    // A single point has no direction, and the division by n - 1 below would be by zero.
    if (n < 2) {
        return;
    }
    std::vector<Vertex> left(n);
    std::vector<Vertex> right(n);
    for (std::size_t i = 0; i < n; ++i) {
        // Inner points take their direction from both neighbours, which smooths the bend; the
        // first and last points have one neighbour and use themselves for the other.
        const Vector3 previous = path[i == 0 ? 0 : i - 1];
        const Vector3 next = path[i + 1 < n ? i + 1 : n - 1];
        const Vector3 direction = (next - previous).normalized();
        Vector3 side = Vector3::Cross(direction, eye - path[i]).normalized();
        // The cross product vanishes when neighbouring points coincide or the ribbon runs straight
        // at the eye. Falling back to up keeps the ribbon's width there instead of pinching it to
        // a line.
        if (side.sqrMagnitude() < 1e-8f) {
            side = Vector3::up;
        }
        // Measured by index, not by length: the third of five points has t 0.5 however unevenly
        // they are spaced. The width, the colour and the texture's u all follow it.
        const float t = static_cast<float>(i) / static_cast<float>(n - 1);
        const float half = style.WidthAt(t) * 0.5f;
        const Color color = style.ColorAt(t);
        left[i] = {path[i] - side * half, {t, 0.0f}, color};
        right[i] = {path[i] + side * half, {t, 1.0f}, color};
    }
    // Each pair of neighbouring points gives two triangles, so three points make 12 vertices. The
    // winding does not matter, since DrawCamera turns culling off for these items.
    for (std::size_t i = 0; i + 1 < n; ++i) {
        out.insert(out.end(),
                   {left[i], right[i], right[i + 1], left[i], right[i + 1], left[i + 1]});
    }
}

// Fills the item for the renderers drawn from geometry made each frame; false for the
// others (meshes).
bool BuildDynamic(Renderer& renderer, const Camera& camera, DynamicItem& item) {
    const auto& materials = renderer.sharedMaterials();
    // Only the first material counts for these renderers; an empty list or an empty first slot
    // falls back to the default material, so item.material can be dereferenced later.
    item.material = !materials.empty() && materials.front() ? materials.front().get()
                                                            : Material::GetDefaultMaterial().get();
    const Vector3 eye = camera.transform()->position();
    const Matrix4x4& model = renderer.transform()->localToWorldMatrix();
    if (auto* line = dynamic_cast<LineRenderer*>(&renderer)) {
        std::vector<Vector3> points = line->GetPositions();
        // Dynamic items are drawn with an identity model matrix, so local points have to be
        // brought into world space here.
        if (!line->useWorldSpace()) {
            for (Vector3& p : points) {
                p = model.MultiplyPoint3x4(p);
            }
        }
        AddRibbon(item.vertices, points, line->loop(), line->style(), eye);
        return true;
    }
    if (auto* trail = dynamic_cast<TrailRenderer*>(&renderer)) {
        std::vector<Vector3> points = trail->GetPositions();
        // With the object's position added, one stored point is already enough for a visible
        // ribbon. An empty trail stays empty.
        if (!points.empty()) {
            // The newest point follows the object.
            points.push_back(renderer.transform()->position());
        }
        AddRibbon(item.vertices, points, false, trail->style(), eye);
        return true;
    }
    if (auto* sprite = dynamic_cast<SpriteRenderer*>(&renderer)) {
        const Sprite* image = sprite->sprite().get();
        // True with no vertices means the renderer was recognised but has nothing to show;
        // DrawCamera then drops it instead of looking for a mesh.
        if (image == nullptr || image->pixelsPerUnit() <= 0.0f) {
            return true;
        }
        const float ppu = image->pixelsPerUnit();
        const Rect& r = image->rect();
        const Vector2 pivot = image->pivot();
        // The pivot, in pixels from the sprite's lower left, becomes the local origin. A sprite
        // 100 pixels wide with pivot x 50 and 100 pixels per unit runs from -0.5 to 0.5.
        const float x0 = -pivot.x / ppu;
        const float y0 = -pivot.y / ppu;
        const float x1 = (r.width - pivot.x) / ppu;
        const float y1 = (r.height - pivot.y) / ppu;
        Rect uv = SpriteUv(image);
        // Mirrors the picture, not the quad: a uv of x 0.25 and width 0.5 becomes x 0.75 and width
        // -0.5, so it is read backwards while the corners and their winding stay as they are.
        if (sprite->flipX()) {
            uv = Rect(uv.xMax(), uv.y, -uv.width, uv.height);
        }
        if (sprite->flipY()) {
            uv = Rect(uv.x, uv.yMax(), uv.width, -uv.height);
        }
        AddQuad(item.vertices, model.MultiplyPoint3x4({x0, y0, 0.0f}),
                model.MultiplyPoint3x4({x0, y1, 0.0f}), model.MultiplyPoint3x4({x1, y1, 0.0f}),
                model.MultiplyPoint3x4({x1, y0, 0.0f}), uv, sprite->color());
        item.texture = image->texture();
        return true;
    }
    if (dynamic_cast<ParticleSystemRenderer*>(&renderer) != nullptr) {
        const auto* system = renderer.GetComponent<ParticleSystem>();
        if (system == nullptr || system->particleCount() == 0) {
            return true;
        }
        std::vector<ParticleSystem::Particle> particles(
            static_cast<std::size_t>(system->particleCount()));
        // GetParticles returns how many it wrote, so the list is cut to that count and no default
        // particles are drawn.
        particles.resize(static_cast<std::size_t>(system->GetParticles(particles)));
        const bool local = system->main().simulationSpace == ParticleSystemSimulationSpace::Local;
        // Every quad is spanned by the camera's own right and up axes, so particles face the view
        // whichever way the system is turned. Only the centre goes through the model matrix, and
        // only for local simulation; the size is startSize alone.
        const Vector3 right = camera.transform()->right();
        const Vector3 up = camera.transform()->up();
        const Rect uv{0.0f, 0.0f, 1.0f, 1.0f};
        for (const auto& p : particles) {
            const Vector3 centre = local ? model.MultiplyPoint3x4(p.position) : p.position;
            const float half = p.startSize * 0.5f;
            const Color color(p.startColor.r / 255.0f, p.startColor.g / 255.0f,
                              p.startColor.b / 255.0f, p.startColor.a / 255.0f);
            AddQuad(item.vertices, centre - right * half - up * half,
                    centre - right * half + up * half, centre + right * half + up * half,
                    centre + right * half - up * half, uv, color);
        }
        return true;
    }
    return false;
}

// A point on the rectangle's border in the direction `angle` from its centre.
Vector2 BorderPoint(const Rect& r, float angle) {
    // Walks from the centre along the angle until the nearer pair of sides is met. In a 200 by 100
    // rectangle at 45 degrees the vertical sides are about 141 away and the horizontal ones about
    // 70.7, so the point lies (50, 50) from the centre.
    const Vector2 c = r.center();
    const float dx = std::cos(angle);
    const float dy = std::sin(angle);
    const float hx = r.width / 2.0f;
    const float hy = r.height / 2.0f;
    // A direction almost parallel to a pair of sides never meets them; the huge distance lets the
    // other pair win without dividing by nearly zero.
    const float tx = std::abs(dx) > 1e-6f ? hx / std::abs(dx) : 1e9f;
    const float ty = std::abs(dy) > 1e-6f ? hy / std::abs(dy) : 1e9f;
    const float t = std::min(tx, ty);
    return {c.x + dx * t, c.y + dy * t};
}

// Carries a point's relative place in the rectangle over to the uv rectangle, so a cut shape shows
// the matching part of the picture. A side of zero length maps to the uv's start.
Vector2 UvAt(const Rect& r, const Rect& uv, const Vector2& p) {
    const float u = r.width != 0.0f ? (p.x - r.x) / r.width : 0.0f;
    const float v = r.height != 0.0f ? (p.y - r.y) / r.height : 0.0f;
    return {uv.x + u * uv.width, uv.y + v * uv.height};
}

// A filled image: the part fillAmount covers, from its origin.
void AddFilled(std::vector<Vertex>& out, const ui::Image& image, const Rect& r, const Rect& uv,
               const Color& color) {
    const float amount = image.fillAmount();
    if (amount <= 0.0f) {
        return;
    }
    using Method = ui::Image::FillMethod;
    // The rectangle and its uv are cut by the same share, so the picture is uncovered rather than
    // squeezed. At amount 0.25 a 200 wide image draws 50 units with a quarter of the uv width;
    // from the far end both start at their maximum less that width.
    if (image.fillMethod == Method::Horizontal || image.fillMethod == Method::Vertical) {
        const bool horizontal = image.fillMethod == Method::Horizontal;
        const bool fromEnd = image.fillOrigin == 1;
        Rect part = r;
        Rect partUv = uv;
        if (horizontal) {
            part.width = r.width * amount;
            partUv.width = uv.width * amount;
            if (fromEnd) {
                part.x = r.xMax() - part.width;
                partUv.x = uv.xMax() - partUv.width;
            }
        } else {
            part.height = r.height * amount;
            partUv.height = uv.height * amount;
            if (fromEnd) {
                part.y = r.yMax() - part.height;
                partUv.y = uv.yMax() - partUv.height;
            }
        }
        AddRect(out, part, partUv, color);
        return;
    }
    // A complete radial fill covers the whole rectangle, so one quad takes the place of the fan.
    if (image.fillMethod != Method::Radial360 || amount >= 1.0f) {
        AddRect(out, r, uv, color);
        return;
    }
    // Radial: a fan from the centre, starting at the origin's side.
    constexpr float pi = 3.14159265f;
    const float starts[] = {-pi / 2.0f, 0.0f, pi / 2.0f, pi}; // bottom, right, top, left
    // The clamp keeps an origin outside 0 to 3 from reading past the four start angles.
    const float start = starts[std::clamp(image.fillOrigin, 0, 3)];
    // Angles grow counter-clockwise with y up, so a clockwise fill sweeps negative. A clockwise
    // quarter from the top starts at pi / 2, sweeps -pi / 2 and ends at 0, the right side.
    const float sweep = 2.0f * pi * amount * (image.fillClockwise ? -1.0f : 1.0f);
    // The steps divide the sweep, not the full circle: a quarter fill has slices of 1.875 degrees,
    // and a nearly full one slices close to 7.5.
    constexpr int steps = 48;
    const Vector2 c = r.center();
    const Vertex centre{{c.x, c.y, 0.0f}, UvAt(r, uv, c), color};
    Vector2 previous = BorderPoint(r, start);
    for (int i = 1; i <= steps; ++i) {
        const Vector2 next = BorderPoint(r, start + sweep * static_cast<float>(i) / steps);
        // The fan's winding follows the fill direction. Both directions show because canvases are
        // drawn with culling off.
        out.push_back(centre);
        out.push_back({{previous.x, previous.y, 0.0f}, UvAt(r, uv, previous), color});
        out.push_back({{next.x, next.y, 0.0f}, UvAt(r, uv, next), color});
        previous = next;
    }
}

// A sliced or tiled image: the sprite's borders keep their size (shrunk alike where the
// rectangle is narrower than both), the middle is stretched (sliced) or repeated (tiled).
void AddSlicedOrTiled(std::vector<Vertex>& out, const ui::Image& image, const Sprite& sprite,
                      const Rect& r, const Rect& uv, const Color& color) {
    // A pixelsPerUnit of zero or less counts as 1, since the borders and tile sizes are divided by
    // it. The border holds left, bottom, right and top in x, y, z and w, in pixels.
    const float ppu = image.pixelsPerUnit() > 0.0f ? image.pixelsPerUnit() : 1.0f;
    const Vector4& b = sprite.border();
    const Rect& pixels = sprite.rect();
    float left = b.x / ppu;
    float bottom = b.y / ppu;
    float right = b.z / ppu;
    float top = b.w / ppu;
    // Both borders shrink by one factor until they just fit: 30 and 30 in a rectangle 40 wide
    // become 20 and 20. The middle column is then empty and is skipped in the loop below.
    if (left + right > r.width && left + right > 0.0f) {
        const float k = r.width / (left + right);
        left *= k;
        right *= k;
    }
    if (bottom + top > r.height && bottom + top > 0.0f) {
        const float k = r.height / (bottom + top);
        bottom *= k;
        top *= k;
    }
    // Four cut lines on each axis bound the nine cells. Their counterparts in uv below use the
    // borders in sprite pixels, not the shrunk sizes, so a shrunk border still shows its whole
    // piece of the picture.
    const float xs[4] = {r.xMin(), r.xMin() + left, r.xMax() - right, r.xMax()};
    const float ys[4] = {r.yMin(), r.yMin() + bottom, r.yMax() - top, r.yMax()};
    const float us[4] = {uv.x, uv.x + uv.width * b.x / pixels.width,
                         uv.xMax() - uv.width * b.z / pixels.width, uv.xMax()};
    const float vs[4] = {uv.y, uv.y + uv.height * b.y / pixels.height,
                         uv.yMax() - uv.height * b.w / pixels.height, uv.yMax()};
    const bool tiled = image.type == ui::Image::Type::Tiled;
    const float tileWidth = (pixels.width - b.x - b.z) / ppu;
    const float tileHeight = (pixels.height - b.y - b.w) / ppu;
    // Tiles so small they would cost more than the screen has pixels are drawn larger.
    constexpr float maxTiles = 1024.0f;
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            // The open centre applies only to a sprite with borders. Without borders the centre
            // cell is the entire image, and leaving it out would draw nothing.
            if (i == 1 && j == 1 && !image.fillCenter && sprite.hasBorder()) {
                continue;
            }
            const Rect cell{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
            const Rect cellUv{us[i], vs[j], us[i + 1] - us[i], vs[j + 1] - vs[j]};
            // Cells of no size occur where a border is zero or the borders take up the whole side;
            // for tiled images this also keeps the steps below above zero.
            if (cell.width <= 0.0f || cell.height <= 0.0f) {
                continue;
            }
            if (!tiled) {
                AddRect(out, cell, cellUv, color);
                continue;
            }
            // Only the middle column repeats across and only the middle row repeats upwards.
            // Corners therefore stay single, edges repeat along their length, and the centre
            // repeats both ways.
            float stepX = i == 1 && tileWidth > 0.0f ? tileWidth : cell.width;
            float stepY = j == 1 && tileHeight > 0.0f ? tileHeight : cell.height;
            stepX = std::max(stepX, cell.width / maxTiles);
            stepY = std::max(stepY, cell.height / maxTiles);
            // The small allowance stops rounding from adding a sliver: 300 / 100 coming out as
            // 3.00001 still gives 3 tiles, not 4. At least one tile is drawn even for a tiny cell.
            const int across = std::max(1, static_cast<int>(std::ceil(cell.width / stepX - 1e-4f)));
            const int up = std::max(1, static_cast<int>(std::ceil(cell.height / stepY - 1e-4f)));
            for (int y = 0; y < up; ++y) {
                for (int x = 0; x < across; ++x) {
                    const float px = cell.x + stepX * static_cast<float>(x);
                    const float py = cell.y + stepY * static_cast<float>(y);
                    // The last tile is cut at the cell's edge: 250 units in steps of 100 give
                    // widths of 100, 100 and 50, the last showing half of the uv width.
                    const float w = std::min(stepX, cell.xMax() - px);
                    const float h = std::min(stepY, cell.yMax() - py);
                    // A cut tile shows the part of the sprite it covers.
                    AddRect(
                        out, {px, py, w, h},
                        {cellUv.x, cellUv.y, cellUv.width * w / stepX, cellUv.height * h / stepY},
                        color);
                }
            }
        }
    }
}

TextCache::Align AlignOf(TextAnchor anchor) {
    switch (anchor) {
    case TextAnchor::UpperCenter:
    case TextAnchor::MiddleCenter:
    case TextAnchor::LowerCenter:
        return TextCache::Align::Center;
    case TextAnchor::UpperRight:
    case TextAnchor::MiddleRight:
    case TextAnchor::LowerRight:
        return TextCache::Align::Right;
    default:
        return TextCache::Align::Left;
    }
}

// 0 top, 1 middle, 2 bottom.
int RowOf(TextAnchor anchor) {
    // Relies on TextAnchor being numbered row by row from the top with three values to a row:
    // value 5 gives row 1, the middle. Reordering the enum would misplace text without an error.
    return static_cast<int>(anchor) / 3;
}

// Where a text block of size (w, h) in local units sits in the rectangle.
Rect PlaceText(const Rect& r, float w, float h, TextAnchor anchor) {
    // Since y grows upwards, the top row starts at yMax less the height. A block larger than the
    // rectangle is not clipped or shrunk here: text 140 wide centred in 100 starts 20 units left
    // of the rectangle.
    const TextCache::Align align = AlignOf(anchor);
    float x = r.xMin();
    if (align == TextCache::Align::Center) {
        x = r.center().x - w / 2.0f;
    } else if (align == TextCache::Align::Right) {
        x = r.xMax() - w;
    }
    const int row = RowOf(anchor);
    float y = r.yMax() - h;
    if (row == 1) {
        y = r.center().y - h / 2.0f;
    } else if (row == 2) {
        y = r.yMin();
    }
    return {x, y, w, h};
}

} // namespace

WindowRenderer::WindowRenderer(TextCache& text)
    : text_(text), device_(std::make_unique<GlDevice>()) {}

// The GL context has to be current here, as the names belong to it. GL ignores the name 0 in these
// calls.
WindowRenderer::~WindowRenderer() {
    glDeleteFramebuffers(1, &frame_);
    glDeleteTextures(1, &frameColor_);
    glDeleteRenderbuffers(1, &frameDepth_);
}

// Keeps the framebuffer while the size is unchanged and otherwise builds colour and depth anew,
// since both attachments have to match the frame's size. The old picture is lost then, so this
// comes before anything is drawn.
void WindowRenderer::EnsureFrame(int width, int height) {
    if (frame_ != 0 && width == width_ && height == height_) {
        return;
    }
    glDeleteFramebuffers(1, &frame_);
    glDeleteTextures(1, &frameColor_);
    glDeleteRenderbuffers(1, &frameDepth_);
    width_ = width;
    height_ = height;
    glGenTextures(1, &frameColor_);
    glBindTexture(GL_TEXTURE_2D, frameColor_);
    // The null pointer reserves storage without filling it; the clear in Draw gives it its first
    // contents.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The texture has one level only. GL's default minifying filter expects mipmaps and would
    // leave the texture incomplete when sampled.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glGenRenderbuffers(1, &frameDepth_);
    glBindRenderbuffer(GL_RENDERBUFFER, frameDepth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glGenFramebuffers(1, &frame_);
    glBindFramebuffer(GL_FRAMEBUFFER, frame_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, frameColor_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                              frameDepth_);
}

void WindowRenderer::Draw(int width, int height) {
    // A window can report a size of zero; at least one pixel each way keeps the framebuffer valid
    // and the projections free of a division by zero.
    EnsureFrame(std::max(1, width), std::max(1, height));
    glBindFramebuffer(GL_FRAMEBUFFER, frame_);
    // A clear obeys both the scissor box and the depth mask. Left over from earlier drawing,
    // either could leave part of the old frame's colour or depth in place.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, width_, height_);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClearDepth(1.0);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    // Cameras that draw into a texture first, so the screen's cameras and canvases show this
    // frame's picture; each group by depth, equal depths in the order they were enabled.
    std::vector<Camera*> cameras;
    // Without a render system the list stays empty, and the canvases and GUI are still drawn over
    // black.
    if (RenderSystem* system = RenderSystem::Find()) {
        cameras = system->cameras();
    }
    std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) {
        const bool ta = a->targetTexture() != nullptr;
        const bool tb = b->targetTexture() != nullptr;
        if (ta != tb) {
            return ta;
        }
        return a->depth() < b->depth();
    });
    // Root canvases by sorting order: a camera's own over its picture, right after it; the
    // overlay ones (and camera ones without a camera) over everything.
    std::vector<Canvas*> canvases;
    if (UISystem* ui = UISystem::Current()) {
        for (const auto& handle : ui->canvases()) {
            Canvas* canvas = handle.get();
            if (canvas != nullptr && canvas->isActiveAndEnabled() && canvas->isRootCanvas()) {
                canvases.push_back(canvas);
            }
        }
    }
    std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder() < b->sortingOrder();
    });
    const auto isOverlay = [](const Canvas* canvas) {
        return canvas->renderMode() == RenderMode::ScreenSpaceOverlay ||
               canvas->worldCamera() == nullptr;
    };
    // UI ignores depth: what is drawn later lies on top, so the order of calls is the stacking
    // order. Alpha has a factor of its own so coverage adds up properly: 0.5 drawn over 0 leaves
    // 0.5, where the colour factors would leave 0.25.
    const auto beginCanvases = [this] {
        glBindFramebuffer(GL_FRAMEBUFFER, frame_);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    };
    for (Camera* camera : cameras) {
        DrawCamera(*camera);
        // Canvases go only onto the frame, so those tied to a camera with a target texture are not
        // drawn.
        if (camera->targetTexture() != nullptr) {
            continue;
        }
        bool begun = false;
        for (Canvas* canvas : canvases) {
            if (isOverlay(canvas) || canvas->worldCamera() != camera) {
                continue;
            }
            // DrawCamera leaves blending off and may leave the depth test on, so the UI state is
            // set again for each camera, but only once a canvas needs it.
            if (!begun) {
                beginCanvases();
                begun = true;
            }
            DrawCanvas(*canvas, camera->projectionMatrix() * camera->worldToCameraMatrix(),
                       camera->pixelRect());
        }
    }
    beginCanvases();
    const Rect screen{0.0f, 0.0f, static_cast<float>(width_), static_cast<float>(height_)};
    // One world unit is one pixel with the origin at the bottom left. The deep z range keeps
    // elements moved or rotated out of the plane from being clipped.
    const Matrix4x4 overlay = Matrix4x4::Ortho(0.0f, static_cast<float>(width_), 0.0f,
                                               static_cast<float>(height_), -100000.0f, 100000.0f);
    for (Canvas* canvas : canvases) {
        if (isOverlay(canvas)) {
            DrawCanvas(*canvas, overlay, screen);
        }
    }
    DrawGui();
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    // These close the frame for the device and the text cache, so they follow the last draw. The
    // flag set after them is what lets ReadFrame succeed.
    device_->Collect();
    text_.EndFrame();
    drawn_ = true;
}

// Clears the camera's part of its target, sorts the visible renderers into three lists and draws
// them: opaque meshes, blended meshes, then the geometry built for this view. It changes viewport,
// scissor and program, and the scissor test stays on afterwards, so whatever follows has to set
// its own.
void WindowRenderer::DrawCamera(Camera& camera) {
    const std::shared_ptr<RenderTexture>& target = camera.targetTexture();
    int targetWidth = width_;
    int targetHeight = height_;
    if (target) {
        glBindFramebuffer(GL_FRAMEBUFFER, device_->Framebuffer(target));
        targetWidth = std::max(1, target->width());
        targetHeight = std::max(1, target->height());
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, frame_);
    }
    const Rect& r = camera.rect();
    const auto clampUnit = [](float v) { return std::clamp(v, 0.0f, 1.0f); };
    // The edges are rounded, not the size, so neighbouring cameras meet without a gap or overlap.
    // In a target 1279 wide split at 0.5, the left one ends at 640 and the right one starts there.
    const int x0 = static_cast<int>(std::lround(clampUnit(r.xMin()) * targetWidth));
    const int y0 = static_cast<int>(std::lround(clampUnit(r.yMin()) * targetHeight));
    const int x1 = static_cast<int>(std::lround(clampUnit(r.xMax()) * targetWidth));
    const int y1 = static_cast<int>(std::lround(clampUnit(r.yMax()) * targetHeight));
    if (x1 <= x0 || y1 <= y0) {
        return;
    }
    glViewport(x0, y0, x1 - x0, y1 - y0);
    // A clear ignores the viewport; only the scissor box keeps this camera from wiping the others'
    // parts of the target.
    glEnable(GL_SCISSOR_TEST);
    glScissor(x0, y0, x1 - x0, y1 - y0);
    glDepthMask(GL_TRUE);
    switch (camera.clearFlags()) {
    case CameraClearFlags::Skybox: {
        // The skybox is shown as one flat colour; without one the background colour is used. Alpha
        // is 1 either way, unlike the solid clear, which keeps the background's alpha.
        const Color sky = RenderSettings::skybox() ? SkyColor : camera.backgroundColor();
        glClearColor(sky.r, sky.g, sky.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        break;
    }
    case CameraClearFlags::SolidColor: {
        const Color& c = camera.backgroundColor();
        glClearColor(c.r, c.g, c.b, c.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        break;
    }
    // The colours beneath stay and only their depth goes, so this camera's objects cover the
    // earlier picture whatever their distance.
    case CameraClearFlags::Depth:
        glClear(GL_DEPTH_BUFFER_BIT);
        break;
    case CameraClearFlags::Nothing:
        break;
    }

    const Matrix4x4 view = camera.worldToCameraMatrix();
    const Matrix4x4 projection = camera.projectionMatrix();
    // Taken from projection times view, the planes are in world space and can be tested directly
    // against the renderers' bounds.
    const auto planes = GeometryUtility::CalculateFrustumPlanes(projection * view);
    const Vector3 eye = camera.transform()->position();
    std::vector<DrawItem> opaque;
    std::vector<DrawItem> transparent;
    std::vector<DynamicItem> dynamic;
    RenderSystem* system = RenderSystem::Find();
    // Comes after the clear, so the camera still leaves an empty picture when there is nothing to
    // render.
    if (system == nullptr) {
        return;
    }
    for (const auto& handle : system->renderers()) {
        Renderer* renderer = handle.get();
        // The culling mask holds one bit per layer: an object on layer 5 is drawn only if bit 32
        // is set.
        if (renderer == nullptr || !renderer->isActiveAndEnabled() ||
            renderer->forceRenderingOff() ||
            renderer->shadowCastingMode() == ShadowCastingMode::ShadowsOnly ||
            (camera.cullingMask() & (1 << renderer->gameObject()->layer())) == 0) {
            continue;
        }
        // Geometry built per frame is tried first and leaves the loop here, so it is not tested
        // against the frustum. The billboards and ribbons depend on the camera, which is why they
        // are rebuilt for each one.
        if (DynamicItem item{nullptr, nullptr, {}, 0.0f}; BuildDynamic(*renderer, camera, item)) {
            if (!item.vertices.empty()) {
                item.distance = (renderer->bounds().center - eye).sqrMagnitude();
                dynamic.push_back(std::move(item));
            }
            continue;
        }
        std::shared_ptr<Mesh> mesh;
        if (dynamic_cast<MeshRenderer*>(renderer) != nullptr) {
            if (auto* filter = renderer->GetComponent<MeshFilter>()) {
                mesh = filter->sharedMesh();
            }
        } else if (auto* skinned = dynamic_cast<SkinnedMeshRenderer*>(renderer)) {
            mesh = skinned->sharedMesh();
        }
        if (!mesh) {
            continue;
        }
        const Bounds box = renderer->bounds();
        if (!GeometryUtility::TestPlanesAABB(planes, box)) {
            continue;
        }
        const auto& materials = renderer->sharedMaterials();
        const float distance = (box.center - eye).sqrMagnitude();
        for (int s = 0; s < mesh->subMeshCount(); ++s) {
            Material* material = nullptr;
            if (!materials.empty()) {
                // A mesh with more submeshes than materials reuses the last: three submeshes with
                // two materials take 0, 1 and 1. An empty slot gets the default material below.
                material = materials[std::min<std::size_t>(s, materials.size() - 1)].get();
            }
            if (material == nullptr) {
                material = Material::GetDefaultMaterial().get();
            }
            // Queue 2499 still counts as opaque, 2500 blends. Opaque items stay in the order they
            // were found, since the depth test settles what is visible.
            DrawItem item{renderer, mesh, s, material, distance};
            (material->renderQueue() >= kTransparentQueue ? transparent : opaque).push_back(item);
        }
    }
    // Farthest first, because blending mixes with what is already there. Items at equal distance,
    // such as the submeshes of one renderer, keep their order from frame to frame.
    std::stable_sort(transparent.begin(), transparent.end(),
                     [](const DrawItem& a, const DrawItem& b) { return a.distance > b.distance; });
    std::stable_sort(
        dynamic.begin(), dynamic.end(),
        [](const DynamicItem& a, const DynamicItem& b) { return a.distance > b.distance; });

    // The sun, ambient light and fog the lit program reads.
    Vector3 toSun = Vector3::up;
    // Black and pointing up unless an active sun is found, so lit surfaces then get no sunlight.
    Color sunColor = Color::black;
    if (Light* sun = RenderSettings::sun(); sun != nullptr && sun->isActiveAndEnabled()) {
        // A light shines along its forward axis; the program is given the opposite, the direction
        // towards the sun. The intensity is multiplied into the colour, which may exceed 1.
        toSun = -sun->transform()->forward();
        const Color& c = sun->color();
        sunColor =
            Color(c.r * sun->intensity(), c.g * sun->intensity(), c.b * sun->intensity(), 1.0f);
    }
    const Color ambient = RenderSettings::ambientLight();
    // 0 means no fog; the mode is passed on only when fog is enabled.
    int fogMode = 0;
    if (RenderSettings::fog()) {
        fogMode = static_cast<int>(RenderSettings::fogMode());
    }
    const Color fogColor = RenderSettings::fogColor();

    glEnable(GL_DEPTH_TEST);
    // Equal depth passes, so the same surface drawn again with another material still shows.
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // The camera matrices are set again for each item because uniforms belong to a program in GL,
    // and the item before may have used another one. The program has to be in use before they are
    // set.
    const auto setMaterial = [&](const Material& material, const Matrix4x4& model) {
        const GlDevice::Program program =
            GlDevice::ProgramFor(material.shader() ? material.shader()->name() : std::string());
        device_->Use(program);
        device_->SetMatrix("uView", view);
        device_->SetMatrix("uProjection", projection);
        device_->SetMatrix("uModel", model);
        // A material without a main colour gets white, which leaves its texture's colours
        // unchanged when multiplied.
        Color color = material.HasProperty(Material::MainColor) ? material.color() : Color::white;
        // A material whose shader is missing shows, as the error shader draws.
        if (material.shader() && material.shader()->name() == "Hidden/InternalErrorShader") {
            color = Color::magenta;
        }
        device_->SetColor("uColor", color);
        const Vector2 scale = material.mainTextureScale();
        const Vector2 offset = material.mainTextureOffset();
        device_->SetVector("uMainTexST", scale.x, scale.y, offset.x, offset.y);
        device_->BindTexture(material.mainTexture());
        if (program == GlDevice::Program::Lit) {
            device_->SetVector("uSunDirection", toSun.x, toSun.y, toSun.z, 0.0f);
            device_->SetColor("uSunColor", sunColor);
            device_->SetColor("uAmbient", ambient);
            device_->SetInt("uFogMode", fogMode);
            device_->SetColor("uFogColor", fogColor);
            device_->SetVector("uFogParams", RenderSettings::fogDensity(),
                               RenderSettings::fogStartDistance(), RenderSettings::fogEndDistance(),
                               0.0f);
        }
    };
    const auto draw = [&](const DrawItem& item) {
        const Matrix4x4& model = item.renderer->transform()->localToWorldMatrix();
        setMaterial(*item.material, model);
        // A mirroring scale turns the winding round.
        glFrontFace(Determinant3(model) < 0.0f ? GL_CCW : GL_CW);
        device_->DrawMesh(item.mesh, item.submesh);
    };
    // Opaque surfaces go first and write depth, so the blended ones afterwards are hidden behind
    // them yet mix with them where they lie in front.
    glDisable(GL_BLEND);
    for (const DrawItem& item : opaque) {
        draw(item);
    }
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Blended surfaces test depth without writing it; otherwise a near pane drawn early would cut
    // out what is blended behind it later.
    glDepthMask(GL_FALSE);
    for (const DrawItem& item : transparent) {
        draw(item);
    }
    // Ribbons, particles and sprites face the camera from either side.
    glDisable(GL_CULL_FACE);
    for (const DynamicItem& item : dynamic) {
        // Identity, because BuildDynamic already placed these vertices in the world.
        setMaterial(*item.material, Matrix4x4::identity);
        // Has to follow setMaterial, which binds the material's own texture and would undo this.
        if (item.texture) {
            device_->BindTexture(item.texture);
        }
        device_->DrawTriangles(item.vertices);
    }
    // With the mask left off, the next camera's depth clear would do nothing.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CW);
}

// GL rejects a negative size and keeps the previous box, so sizes are held at zero or above; a box
// of size zero draws nothing.
void WindowRenderer::ApplyScissor(const Scissor& scissor) {
    glScissor(scissor.x, scissor.y, std::max(0, scissor.width), std::max(0, scissor.height));
}

// Sets what all graphics of the canvas share, then walks its tree. DrawNode changes only the model
// matrix, the texture and the scissor box, so the uniforms set here have to hold for the whole
// walk.
void WindowRenderer::DrawCanvas(Canvas& canvas, const Matrix4x4& viewProjection,
                                const Rect& viewport) {
    glViewport(static_cast<int>(viewport.x), static_cast<int>(viewport.y),
               static_cast<int>(viewport.width), static_cast<int>(viewport.height));
    glEnable(GL_SCISSOR_TEST);
    const Scissor all{static_cast<int>(viewport.x), static_cast<int>(viewport.y),
                      static_cast<int>(viewport.width), static_cast<int>(viewport.height)};
    // Pixels per local unit, used to choose text sizes. 0 tells DrawNode to work it out for each
    // graphic; otherwise the canvas scale applies, held at 0.01 or more so it cannot be taken for
    // that 0.
    const float pixelScale =
        canvas.renderMode() == RenderMode::ScreenSpaceOverlay || canvas.worldCamera() == nullptr
            ? 0.0f // read from each graphic's matrix: overlay world units are pixels
            : std::max(canvas.scaleFactor(), 0.01f);
    device_->Use(GlDevice::Program::Unlit);
    device_->SetMatrix("uView", Matrix4x4::identity);
    // The view is already multiplied in, which is why uView is the identity.
    device_->SetMatrix("uProjection", viewProjection);
    device_->SetColor("uColor", Color::white);
    device_->SetVector("uMainTexST", 1.0f, 1.0f, 0.0f, 0.0f);
    DrawNode(*canvas.transform(), all, viewProjection, viewport, pixelScale);
}

// Draws the node's own graphics, then its children in order, so children lie over their parent and
// later siblings over earlier ones. The scissor is passed by value: narrowing it for a mask
// reaches this node's children and not its siblings. An inactive object ends the walk for its
// whole subtree.
void WindowRenderer::DrawNode(Transform& node, Scissor scissor, const Matrix4x4& viewProjection,
                              const Rect& viewport, float pixelScale) {
    GameObject* object = node.gameObject();
    if (!object->activeInHierarchy()) {
        return;
    }
    const Matrix4x4& model = node.localToWorldMatrix();
    auto* rectTransform = dynamic_cast<RectTransform*>(&node);
    bool clips = false;
    bool hideGraphic = false;
    // Masks are looked for in a pass of their own, because one may come after the graphic it hides
    // in the component list.
    for (const auto& component : object->components()) {
        if (auto* mask = dynamic_cast<ui::RectMask2D*>(component.get());
            mask != nullptr && mask->isActiveAndEnabled()) {
            clips = true;
        } else if (auto* stencil = dynamic_cast<ui::Mask*>(component.get());
                   stencil != nullptr && stencil->MaskEnabled()) {
            clips = true;
            hideGraphic = hideGraphic || !stencil->showMaskGraphic;
        }
    }
    // A node with a plain transform has no rectangle to draw or clip with, but its children are
    // still visited.
    if (rectTransform != nullptr) {
        const Rect r = rectTransform->rect();
        std::vector<Vertex> vertices;
        for (const auto& component : object->components()) {
            auto* graphic = dynamic_cast<ui::Graphic*>(component.get());
            if (graphic == nullptr || !graphic->isActiveAndEnabled() ||
                graphic->canvasRenderer().cull || (hideGraphic && clips)) {
                continue;
            }
            const Color color = graphic->renderedColor();
            if (color.a <= 0.0f) {
                continue;
            }
            vertices.clear();
            if (auto* image = dynamic_cast<ui::Image*>(graphic)) {
                const Sprite* sprite = image->activeSprite().get();
                const Rect uv = SpriteUv(sprite);
                if (image->type == ui::Image::Type::Filled) {
                    AddFilled(vertices, *image, r, uv, color);
                } else if (sprite != nullptr && (image->type == ui::Image::Type::Sliced ||
                                                 image->type == ui::Image::Type::Tiled)) {
                    AddSlicedOrTiled(vertices, *image, *sprite, r, uv, color);
                } else {
                    AddRect(vertices, r, uv, color);
                }
                // An image without a sprite still makes the call with an empty pointer; skipping
                // it would leave the texture of the graphic drawn before.
                device_->BindTexture(sprite != nullptr ? std::shared_ptr<Texture>(sprite->texture())
                                                       : std::shared_ptr<Texture>());
            } else if (auto* raw = dynamic_cast<ui::RawImage*>(graphic)) {
                AddRect(vertices, r, raw->uvRect, color);
                device_->BindTexture(raw->texture());
            } else if (auto* text = dynamic_cast<ui::Text*>(graphic)) {
                float scale = pixelScale;
                // The length of the matrix's first column is the scale along x, whatever the
                // rotation. In an overlay, where world units are pixels, a node scaled by 2 gives
                // 2.
                if (scale <= 0.0f) {
                    scale = std::sqrt(model.m00 * model.m00 + model.m10 * model.m10 +
                                      model.m20 * model.m20);
                }
                if (scale <= 1e-4f) {
                    continue;
                }
                // Text is rasterised at its size on screen instead of being stretched: font size
                // 14 at scale 2 asks for 28 pixels.
                const int pixelSize =
                    std::max(1, static_cast<int>(std::lround(text->fontSize * scale)));
                // The wrap width is in pixels, and 0 means no wrapping. A wrapping rectangle
                // narrower than a pixel is given 1, so that it does not turn wrapping off.
                const int wrap = text->horizontalOverflow == ui::HorizontalWrapMode::Wrap
                                     ? std::max(1, static_cast<int>(r.width * scale))
                                     : 0;
                const TextCache::Entry& entry =
                    text_.Get(text->GetParsedText(), pixelSize, static_cast<int>(text->fontStyle),
                              wrap, AlignOf(text->alignment));
                if (entry.texture == 0) {
                    continue;
                }
                // The cached text is measured in pixels, so it is divided back into local units:
                // 120 pixels at scale 2 take up 60 units.
                const Rect placed =
                    PlaceText(r, static_cast<float>(entry.width) / scale,
                              static_cast<float>(entry.height) / scale, text->alignment);
                AddRect(vertices, placed, {0.0f, 0.0f, 1.0f, 1.0f}, color);
                device_->BindTexture(entry.texture);
            } else {
                continue;
            }
            device_->SetMatrix("uModel", model);
            // The graphic is cut by its parents' masks only; its own mask narrows the box
            // afterwards, for the children.
            ApplyScissor(scissor);
            device_->DrawTriangles(vertices);
        }
        if (clips) {
            // The mask's box on the framebuffer, cut from what its parents leave.
            float minX = 1e9f;
            float minY = 1e9f;
            float maxX = -1e9f;
            float maxY = -1e9f;
            for (const Vector3& corner : rectTransform->GetWorldCorners()) {
                const Vector4 clip = viewProjection * Vector4(corner.x, corner.y, corner.z, 1.0f);
                // A corner on the camera's plane has no place on screen and is left out. If all
                // four are left out, the bounds stay inverted and the clip comes out empty.
                if (std::abs(clip.w) < 1e-6f) {
                    continue;
                }
                // Clip space runs from -1 to 1: a value of 0.5 in a viewport 800 wide becomes 0.75
                // of it, pixel 600. A rotated mask is clipped by the upright box around its
                // corners.
                const float px = viewport.x + (clip.x / clip.w * 0.5f + 0.5f) * viewport.width;
                const float py = viewport.y + (clip.y / clip.w * 0.5f + 0.5f) * viewport.height;
                minX = std::min(minX, px);
                minY = std::min(minY, py);
                maxX = std::max(maxX, px);
                maxY = std::max(maxY, py);
            }
            // Rounding outwards keeps partly covered edge pixels: 10.3 to 20.2 becomes 10 to 21.
            // The parents' box is then applied, so a nested mask can only shrink the area.
            const int x0 = std::max(scissor.x, static_cast<int>(std::floor(minX)));
            const int y0 = std::max(scissor.y, static_cast<int>(std::floor(minY)));
            const int x1 = std::min(scissor.x + scissor.width, static_cast<int>(std::ceil(maxX)));
            const int y1 = std::min(scissor.y + scissor.height, static_cast<int>(std::ceil(maxY)));
            scissor = {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
        }
    }
    // Nothing below could show through an empty box, so the subtree is skipped.
    if (scissor.width <= 0 || scissor.height <= 0) {
        return;
    }
    for (int i = 0; i < node.childCount(); ++i) {
        DrawNode(*node.GetChild(i), scissor, viewProjection, viewport, pixelScale);
    }
}

// Replays the calls recorded at the GUI's last repaint, in order, so later controls cover earlier
// ones. Text and images need the blending that Draw switched on for the canvases.
void WindowRenderer::DrawGui() {
    GuiSystem* gui = GuiSystem::Current();
    if (gui == nullptr || gui->lastRepaint().empty()) {
        return;
    }
    // The last canvas may have left a camera's smaller viewport and a mask's scissor box, while
    // the GUI spans the frame.
    glViewport(0, 0, width_, height_);
    glDisable(GL_SCISSOR_TEST);
    device_->Use(GlDevice::Program::Unlit);
    device_->SetMatrix("uView", Matrix4x4::identity);
    device_->SetMatrix("uModel", Matrix4x4::identity);
    device_->SetMatrix("uProjection", Matrix4x4::Ortho(0.0f, static_cast<float>(width_), 0.0f,
                                                       static_cast<float>(height_), -1.0f, 1.0f));
    device_->SetColor("uColor", Color::white);
    device_->SetVector("uMainTexST", 1.0f, 1.0f, 0.0f, 0.0f);
    const auto h = static_cast<float>(height_);
    std::vector<Vertex> vertices;
    for (const GuiDrawCall& call : gui->lastRepaint()) {
        // GUI points run down from the top left.
        const auto at = [&](float x, float y) {
            // The call's transform works in GUI points, so it comes before the flip: in a frame
            // 720 high a transformed y of 10 lands at 710.
            const Vector2 p = call.Transform({x, y});
            return Vector3(p.x, h - p.y, 0.0f);
        };
        const Rect& r = call.rect;
        // With y running down, yMax is the lower edge, so the bottom-left corner takes it. The
        // texture then stands upright after the flip.
        const Vector3 a = at(r.xMin(), r.yMax());
        const Vector3 b = at(r.xMin(), r.yMin());
        const Vector3 c = at(r.xMax(), r.yMin());
        const Vector3 d = at(r.xMax(), r.yMax());
        const Rect fullUv{0.0f, 0.0f, 1.0f, 1.0f};
        vertices.clear();
        bool centred = true;
        switch (call.kind) {
        case GuiDrawKind::Label:
            centred = false;
            break;
        case GuiDrawKind::Texture:
            if (call.texture) {
                AddQuad(vertices, a, b, c, d, fullUv, call.color);
                device_->BindTexture(call.texture);
                device_->DrawTriangles(vertices);
            }
            // Goes on to the next call, not just out of the switch: a texture call draws no text,
            // and without a texture it draws nothing.
            continue;
        default: {
            // Controls are flat boxes: the tint is darkened to 0.2, or 0.45 when on, at an opacity
            // of 0.75 times the tint's alpha. Disabled ones are halved to 0.375.
            const float shade = call.on ? 0.45f : 0.2f;
            const Color back(shade * call.color.r, shade * call.color.g, shade * call.color.b,
                             0.75f * call.color.a * (call.enabled ? 1.0f : 0.5f));
            AddQuad(vertices, a, b, c, d, fullUv, back);
            device_->BindTexture(std::shared_ptr<Texture>());
            device_->DrawTriangles(vertices);
            centred = call.kind != GuiDrawKind::TextField && call.kind != GuiDrawKind::Window;
            break;
        }
        }
        if (call.text.empty()) {
            continue;
        }
        // The text wraps at the control's width; at least 1 is passed because 0 would mean no
        // wrapping.
        const TextCache::Entry& entry =
            text_.Get(call.text, 14, 0, std::max(1, static_cast<int>(r.width)),
                      centred ? TextCache::Align::Center : TextCache::Align::Left);
        if (entry.texture == 0) {
            continue;
        }
        const auto w = static_cast<float>(entry.width);
        const auto th = static_cast<float>(entry.height);
        const float x = centred ? r.center().x - w / 2.0f : r.xMin() + 2.0f;
        // Still in GUI points, so adding moves down: a window's title sits 2 below its top edge,
        // centred text halfway, and labels and text fields start at the top.
        const float y = call.kind == GuiDrawKind::Window ? r.yMin() + 2.0f
                        : centred                        ? r.center().y - th / 2.0f
                                                         : r.yMin();
        vertices.clear();
        AddQuad(vertices, at(x, y + th), at(x, y), at(x + w, y), at(x + w, y + th), fullUv,
                call.enabled ? Color::white : Color(1.0f, 1.0f, 1.0f, 0.5f));
        device_->BindTexture(entry.texture);
        device_->DrawTriangles(vertices);
    }
}

// Copies the finished frame to framebuffer 0, the window's own; swapping the buffers is left to
// the caller. Equal sizes copy pixel for pixel, others are scaled to fit. The scissor test is
// switched off first because it would cut the copy too.
void WindowRenderer::Present(int windowWidth, int windowHeight) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, frame_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, windowWidth, windowHeight);
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, windowWidth, windowHeight, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, frame_);
}

// Returns false and leaves the outputs untouched until Draw has completed once. Otherwise it gives
// the frame's own size, which is at least 1 by 1 and may differ from the window's present size.
bool WindowRenderer::ReadFrame(int& width, int& height, std::vector<Color32>& pixels) const {
    if (!drawn_) {
        return false;
    }
    width = width_;
    height = height_;
    // Widening before the multiplication keeps a large frame from overflowing int.
    pixels.resize(static_cast<std::size_t>(width) * height);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, frame_);
    // Rows follow each other without padding, as the vector expects; GL writes four bytes per
    // pixel straight into the Color32 values.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // GL reads rows from the bottom up, as the PNG writer takes them.
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // The frame's alpha is what blending left; a screenshot is opaque.
    for (Color32& p : pixels) {
        p.a = 255;
    }
    return true;
}

} // namespace engine
