/*
 * Stores a frame's draw calls and replays those needed to bring a kept picture up to date. Between
 * Begin and Finish the drawing methods only record; each goes through Add, which cuts the call to
 * the current clip and mixes its hash into the tiles it covers. Finish compares these hashes with
 * the last frame's, joins changed tiles into regions and replays the calls that touch them, by a
 * route that depends on the renderer. ShowPicture then copies the picture out. Commands hold bare
 * texture pointers, so a texture must live from its call until Finish returns.
 */
#include "engine/render/DrawRecorder.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <utility>

namespace engine {

namespace {

// Side of a square tile in pixels. Smaller tiles would redraw less around a change, but each call
// would have to mix its hash into more of them.
constexpr int kTile = 32;

uint64_t Mix(uint64_t h, uint64_t v) {
    // splitmix64's finaliser over the running value: order-sensitive, well spread.
    uint64_t z = h ^ (v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2));
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

// Numbers are hashed by their bit pattern, so any difference in bits counts as a change: 0.0 and
// -0.0 hash apart, which costs a needless redraw but no wrong pixels.
uint64_t Bits(float f) { return std::bit_cast<uint32_t>(f); }
uint64_t Bits(double d) { return std::bit_cast<uint64_t>(d); }
uint64_t Bits(SDL_Color c) { return (uint64_t{c.r} << 24) | (uint64_t{c.g} << 16) | (uint64_t{c.b} << 8) | c.a; }
// The casts to 32 bits come before widening: a negative x or y would otherwise fill the upper half
// with sign bits, and h would spill into the half that holds w.
uint64_t Bits(const SDL_Rect& r) {
    return Mix(Mix(static_cast<uint32_t>(r.x), static_cast<uint32_t>(r.y)),
               (uint64_t{static_cast<uint32_t>(r.w)} << 32) | static_cast<uint32_t>(r.h));
}

// Stands for the texture in hashes in place of its address, which SDL may reuse. A null texture
// and one that was never stamped both give 0.
uint64_t Serial(SDL_Texture* texture) {
    return texture ? reinterpret_cast<uintptr_t>(SDL_GetTextureUserData(texture)) : 0;
}

// Rectangles that do not overlap give all zeros, so callers can tell an empty result by its width
// or height.
SDL_Rect Intersect(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect out{};
    if (!SDL_IntersectRect(&a, &b, &out)) return {0, 0, 0, 0};
    return out;
}

// The whole pixels a float box may touch, with a pixel's margin for rounding and filtering.
SDL_Rect Cover(float x0, float y0, float x1, float y1) {
    // For example, x from 10.3 to 20.5 gives left 9 and right 22, a width of 13. A box whose end
    // lies well before its start comes out with width or height 0, and Add then drops it.
    const int left = static_cast<int>(std::floor(x0)) - 1, top = static_cast<int>(std::floor(y0)) - 1;
    const int right = static_cast<int>(std::ceil(x1)) + 1, bottom = static_cast<int>(std::ceil(y1)) + 1;
    return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

}  // namespace

void ApplyTextureTint(SDL_Texture* texture, SDL_Color tint) {
    // Only on a change: the software renderer rebuilds its blitter whenever a texture's modulation is set.
    Uint8 r, g, b, a;
    SDL_GetTextureColorMod(texture, &r, &g, &b);
    SDL_GetTextureAlphaMod(texture, &a);
    if (r != tint.r || g != tint.g || b != tint.b) SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
    if (a != tint.a) SDL_SetTextureAlphaMod(texture, tint.a);
}

std::unique_ptr<DrawRecorder> DrawRecorder::Create(SDL_Renderer* renderer, uint32_t pixelFormat) {
    if (!renderer || !SDL_RenderTargetSupported(renderer)) return nullptr;
    return std::unique_ptr<DrawRecorder>(new DrawRecorder(renderer, pixelFormat));
}

DrawRecorder::DrawRecorder(SDL_Renderer* renderer, uint32_t pixelFormat) : _renderer(renderer), _pixelFormat(pixelFormat) {
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    _software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

// The recorder has to go before its SDL renderer, because destroying a renderer frees its textures
// too.
DrawRecorder::~DrawRecorder() {
    if (_picture) SDL_DestroyTexture(_picture);
    if (_aside) SDL_DestroyTexture(_aside);
}

// Numbers start at 1, leaving 0 for no texture. The number takes up the texture's user data, so
// nothing else may store there. Writing new pixels into a texture does not change its number:
// tiles showing it are redrawn only after a new stamp, another change in their calls, or
// Invalidate.
void DrawRecorder::StampTexture(SDL_Texture* texture) {
    static uintptr_t next = 0;
    if (texture) SDL_SetTextureUserData(texture, reinterpret_cast<void*>(++next));
}

void DrawRecorder::Begin() {
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(_renderer, &width, &height);
    if (width != _width || height != _height) {
        _width = width;
        _height = height;
        // Rounded up so a partial tile at the edge counts: a width of 1080 gives 34 columns, the
        // last one only 24 pixels wide.
        _columns = (width + kTile - 1) / kTile;
        _rows = (height + kTile - 1) / kTile;
        _invalid = true;
    }
    _commands.clear();
    _vertices.clear();
    _indices.clear();
    // Every tile starts from 0, so equal calls in equal order give equal hashes from frame to
    // frame.
    _tiles.assign(static_cast<size_t>(_columns) * static_cast<size_t>(_rows), 0);
    _clip = {0, 0, _width, _height};
}

void DrawRecorder::SetClip(const SDL_Rect* clip) {
    // As SDL takes it: an empty rectangle switches clipping off.
    _clip = clip && clip->w > 0 && clip->h > 0 ? *clip : SDL_Rect{0, 0, _width, _height};
}

// The one way into the command list. It takes the clip in force now, so a later SetClip does not
// affect calls already recorded, and a call with nothing left inside its clip is neither hashed
// nor stored.
void DrawRecorder::Add(Command command, uint64_t hash) {
    command.clip = _clip;
    command.bounds = Intersect(command.bounds, _clip);
    const SDL_Rect& b = command.bounds;
    if (b.w <= 0 || b.h <= 0) return;
    // The clip is hashed as well as the call, since the same call under another clip can show
    // different pixels in a tile.
    hash = Mix(Mix(hash, Bits(command.clip)), static_cast<uint64_t>(command.kind));
    // The last pixel is x + w - 1, so a box that ends on a tile edge stays out of the next tile: x
    // 32 and w 32 cover column 1 only, while x 30 and w 10 cover columns 0 and 1. The limits keep
    // the indices inside the grid when a clip reaches past the target.
    const int c0 = std::max(0, b.x / kTile), c1 = std::min(_columns - 1, (b.x + b.w - 1) / kTile);
    const int r0 = std::max(0, b.y / kTile), r1 = std::min(_rows - 1, (b.y + b.h - 1) / kTile);
    for (int row = r0; row <= r1; ++row)
        for (int column = c0; column <= c1; ++column) {
            uint64_t& tile = _tiles[static_cast<size_t>(row * _columns + column)];
            tile = Mix(tile, hash);
        }
    _commands.push_back(command);
}

void DrawRecorder::Clear(SDL_Color color) {
    Command command{};
    command.kind = Kind::Clear;
    command.color = color;
    command.bounds = {0, 0, _width, _height};
    // Clearing ignores the clip.
    const SDL_Rect clip = _clip;
    // Add cuts bounds to _clip, so the whole target is set for this one call and the caller's clip
    // put back afterwards.
    _clip = {0, 0, _width, _height};
    Add(command, Bits(color));
    _clip = clip;
}

void DrawRecorder::FillRect(const SDL_FRect& rect, SDL_Color color, SDL_BlendMode blend) {
    Command command{};
    command.kind = Kind::Fill;
    command.rect = rect;
    command.color = color;
    command.blend = blend;
    command.bounds = Cover(rect.x, rect.y, rect.x + rect.w, rect.y + rect.h);
    uint64_t hash = Mix(Bits(color), static_cast<uint64_t>(blend));
    hash = Mix(Mix(Mix(Mix(hash, Bits(rect.x)), Bits(rect.y)), Bits(rect.w)), Bits(rect.h));
    Add(command, hash);
}

void DrawRecorder::Copy(SDL_Texture* texture, const SDL_FRect& dest, SDL_Color tint, double angle,
                        SDL_RendererFlip flip) {
    Command command{};
    command.kind = Kind::Copy;
    command.texture = texture;
    command.rect = dest;
    command.color = tint;
    command.angle = angle;
    command.flip = flip;
    // Turned about its centre: the box of the turned rectangle.
    const double radians = angle * 3.14159265358979323846 / 180.0;
    // The absolute values make one formula serve every quadrant: a 100 by 20 rectangle turned 90
    // degrees has c near 0 and s 1, so halfW is 10 and halfH is 50.
    const auto c = static_cast<float>(std::fabs(std::cos(radians))), s = static_cast<float>(std::fabs(std::sin(radians)));
    const float halfW = angle == 0.0 ? dest.w * 0.5f : (dest.w * c + dest.h * s) * 0.5f;
    const float halfH = angle == 0.0 ? dest.h * 0.5f : (dest.w * s + dest.h * c) * 0.5f;
    const float cx = dest.x + dest.w * 0.5f, cy = dest.y + dest.h * 0.5f;
    command.bounds = Cover(cx - halfW, cy - halfH, cx + halfW, cy + halfH);
    uint64_t hash = Mix(Mix(Serial(texture), Bits(tint)), Bits(angle));
    hash = Mix(Mix(Mix(Mix(Mix(hash, static_cast<uint64_t>(flip)), Bits(dest.x)), Bits(dest.y)), Bits(dest.w)),
               Bits(dest.h));
    Add(command, hash);
}

void DrawRecorder::Geometry(SDL_Texture* texture, const SDL_Vertex* vertices, int vertexCount, const int* indices,
                            int indexCount) {
    if (vertexCount <= 0) return;
    Command command{};
    command.kind = Kind::Geometry;
    command.texture = texture;
    // Vertices and indices of all meshes share two arrays, and the command keeps offsets, not
    // pointers, because the arrays may move as they grow. The indices are stored as given,
    // counting from the mesh's own first vertex; Replay passes SDL a pointer to that vertex, so
    // they still fit.
    command.firstVertex = static_cast<int>(_vertices.size());
    command.vertexCount = vertexCount;
    command.firstIndex = static_cast<int>(_indices.size());
    command.indexCount = indexCount;
    float x0 = vertices[0].position.x, y0 = vertices[0].position.y, x1 = x0, y1 = y0;
    uint64_t hash = Serial(texture);
    for (int i = 0; i < vertexCount; ++i) {
        const SDL_Vertex& v = vertices[i];
        x0 = std::min(x0, v.position.x);
        y0 = std::min(y0, v.position.y);
        x1 = std::max(x1, v.position.x);
        y1 = std::max(y1, v.position.y);
        hash = Mix(Mix(Mix(Mix(Mix(hash, Bits(v.position.x)), Bits(v.position.y)), Bits(v.color)), Bits(v.tex_coord.x)),
                   Bits(v.tex_coord.y));
        _vertices.push_back(v);
    }
    for (int i = 0; i < indexCount; ++i) {
        hash = Mix(hash, static_cast<uint32_t>(indices[i]));
        _indices.push_back(indices[i]);
    }
    command.bounds = Cover(x0, y0, x1, y1);
    Add(command, hash);
}

// Keeps a texture that already has the right size; otherwise it is replaced and its old contents
// are lost. On failure the reference is left null, so a later call tries again.
bool DrawRecorder::EnsureTexture(SDL_Renderer* renderer, SDL_Texture*& texture, uint32_t pixelFormat, int width,
                                 int height) {
    if (texture) {
        int w = 0, h = 0;
        SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
        if (w == width && h == height) return true;
        SDL_DestroyTexture(texture);
    }
    texture = SDL_CreateTexture(renderer, pixelFormat, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!texture) return false;
    // Without blending, copying the texture replaces the pixels beneath it, alpha included,
    // instead of mixing with them.
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    return true;
}

// Needs its own Begin each time, as the swap below leaves the older frame's hashes in _tiles. A
// false result before that swap leaves _lastTiles as it was, so the changes are found again next
// frame.
bool DrawRecorder::Finish() {
    _redrawnTiles = 0;
    if (_width <= 0 || _height <= 0) return false;
    SDL_Texture* kept = _picture;
    if (!EnsureTexture(_renderer, _picture, _pixelFormat, _width, _height)) return false;
    // A new picture has no usable contents, so every tile must be drawn. The second texture needs
    // no such check: what it held before is not relied on.
    if (_picture != kept) _invalid = true;
    if (_software && !EnsureTexture(_renderer, _aside, _pixelFormat, _width, _height)) return false;

    // The changed tiles as rectangles: runs along each row, each merged with a run of the same span that ends
    // just above it.
    _regions.clear();
    const bool all = _invalid || _lastTiles.size() != _tiles.size();
    for (int row = 0; row < _rows; ++row) {
        auto changed = [&](int column) {
            const size_t i = static_cast<size_t>(row * _columns + column);
            return all || _tiles[i] != _lastTiles[i];
        };
        for (int column = 0; column < _columns;) {
            if (!changed(column)) {
                ++column;
                continue;
            }
            const int first = column;
            while (column < _columns && changed(column)) ++column;
            _redrawnTiles += column - first;
            // Runs keep the full tile height so that the test for one just above works. Columns 2
            // and 3 changed in rows 1 and 2 give {64, 32, 64, 32}, which then grows to a height of
            // 64.
            const SDL_Rect run{first * kTile, row * kTile, (column - first) * kTile, kTile};
            auto above = std::find_if(_regions.begin(), _regions.end(), [&](const SDL_Rect& r) {
                return r.x == run.x && r.w == run.w && r.y + r.h == run.y;
            });
            if (above != _regions.end())
                above->h += kTile;
            else
                _regions.push_back(run);
        }
    }
    std::swap(_tiles, _lastTiles);
    _invalid = false;
    if (_regions.empty()) return false;
    const SDL_Rect whole{0, 0, _width, _height};
    // Only after merging are regions cut to the target, since the last row and column may reach
    // past its edge.
    for (SDL_Rect& region : _regions) region = Intersect(region, whole);
    if (_software)
        DrawAsideAndCopy();
    else
        DrawRegionsInPlace();
    SDL_RenderSetClipRect(_renderer, nullptr);
    SDL_SetRenderTarget(_renderer, nullptr);
    return true;
}

// Regions do not overlap, so a call replayed for several of them still reaches each pixel once,
// and blended calls are not applied twice. Within a region the calls keep their recorded order.
void DrawRecorder::DrawRegionsInPlace() {
    SDL_SetRenderTarget(_renderer, _picture);
    // An empty rectangle matches no clip that Replay accepts, so the first call sets SDL's clip
    // whatever it was before.
    _replayClip = {};
    for (const SDL_Rect& region : _regions)
        for (const Command& command : _commands)
            if (SDL_HasIntersection(&command.bounds, &region)) Replay(command, Intersect(command.clip, region));
}

void DrawRecorder::DrawAsideAndCopy() {
    // One pass in order over the calls that touch a region; outside the regions the second texture is scratch.
    SDL_SetRenderTarget(_renderer, _aside);
    _replayClip = {};
    for (const Command& command : _commands) {
        SDL_Rect touched{};
        // Collects one box around all the parts of the call that lie in changed regions, so the
        // call is made once even when it touches several. The box may also span unchanged pixels
        // between regions; they are drawn in the second texture but not copied.
        for (const SDL_Rect& region : _regions) {
            const SDL_Rect part = Intersect(command.bounds, region);
            if (part.w <= 0 || part.h <= 0) continue;
            if (touched.w <= 0)
                touched = part;
            else
                SDL_UnionRect(&touched, &part, &touched);
        }
        if (touched.w <= 0) continue;
        Replay(command, ClipsExactly(command) ? Intersect(command.clip, touched) : command.clip);
    }
    SDL_SetRenderTarget(_renderer, _picture);
    SDL_RenderSetClipRect(_renderer, nullptr);
    // Only the regions are copied, so the rest of the picture keeps its pixels from earlier
    // frames.
    for (const SDL_Rect& region : _regions) SDL_RenderCopy(_renderer, _aside, &region, &region);
}

bool DrawRecorder::ClipsExactly(const Command& command) {
    // The software renderer blits a copy of its texture's size pixel for pixel wherever its clip starts; a scaled,
    // turned or flipped copy, and a mesh, it rounds from where the clip starts. It takes a copy's box truncated.
    switch (command.kind) {
        case Kind::Clear:
        case Kind::Fill: return true;
        case Kind::Copy: {
            if (command.angle != 0.0 || command.flip != SDL_FLIP_NONE) return false;
            int w = 0, h = 0;
            SDL_QueryTexture(command.texture, nullptr, nullptr, &w, &h);
            // The size is compared truncated, as the renderer takes it: a 64 by 64 texture drawn
            // at 64.5 by 64.2 still counts as unscaled.
            return w == static_cast<int>(command.rect.w) && h == static_cast<int>(command.rect.h);
        }
        case Kind::Geometry: return false;
    }
    return false;
}

void DrawRecorder::Replay(const Command& command, const SDL_Rect& clip) {
    if (clip.w <= 0 || clip.h <= 0) return;
    // A clip that changes splits SDL's batch of draws: set it only when it does.
    if (!SDL_RectEquals(&clip, &_replayClip)) {
        SDL_RenderSetClipRect(_renderer, &clip);
        _replayClip = clip;
    }
    switch (command.kind) {
        case Kind::Clear:
            // A clear ignores the clip; an opaque fill of the region gives the same pixels.
            SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
            // With blending off, even a colour with alpha below 255 replaces what was there, as a
            // real clear does.
            SDL_SetRenderDrawColor(_renderer, command.color.r, command.color.g, command.color.b, command.color.a);
            SDL_RenderFillRect(_renderer, &clip);
            break;
        case Kind::Fill:
            SDL_SetRenderDrawBlendMode(_renderer, command.blend);
            SDL_SetRenderDrawColor(_renderer, command.color.r, command.color.g, command.color.b, command.color.a);
            SDL_RenderFillRectF(_renderer, &command.rect);
            break;
        case Kind::Copy:
            ApplyTextureTint(command.texture, command.color);
            if (command.angle == 0.0 && command.flip == SDL_FLIP_NONE)
                SDL_RenderCopyF(_renderer, command.texture, nullptr, &command.rect);
            else
                SDL_RenderCopyExF(_renderer, command.texture, nullptr, &command.rect, command.angle, nullptr,
                                  command.flip);
            break;
        case Kind::Geometry:
            // A Copy may have left its tint on the same texture, and it would multiply the mesh's
            // vertex colours; white at full alpha removes it.
            ApplyTextureTint(command.texture, {255, 255, 255, 255});
            SDL_RenderGeometry(_renderer, command.texture, _vertices.data() + command.firstVertex, command.vertexCount,
                               _indices.data() + command.firstIndex, command.indexCount);
            break;
    }
}

// Draws nothing until a Finish has made the picture. It covers the whole current target, so it
// must come before anything meant to lie on top.
void DrawRecorder::ShowPicture() {
    if (!_picture) return;
    SDL_RenderSetClipRect(_renderer, nullptr);
    SDL_RenderCopy(_renderer, _picture, nullptr, nullptr);
}

}  // namespace engine
