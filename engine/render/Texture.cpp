/*
 * Builds textures on the CPU and defers the GPU copy until Acquire first asks for one. The factory
 * functions fill m_Pixels, or nothing for render targets; Acquire then goes through Upload, which
 * creates the SDL texture and records its renderer in m_Owner. Acquire calls on that same renderer
 * reuse the copy and send just the rectangle that UpdatePixels marked dirty. A mutex-guarded
 * registry lists the textures holding a GPU copy, so ReleaseAll can drop those of one renderer
 * before it goes away.
 */
#include "engine/render/Texture.h"

#include <SDL.h>

#include <algorithm>
#include <mutex>
#include <unordered_set>

#include "engine/log/Log.h"

namespace orbis
{

namespace
{
struct Uploaded
{
    std::mutex Mutex;
    // Raw, non-owning pointers: Upload inserts them, and DropGpu, which the destructor also runs,
    // takes them out before the object dies.
    std::unordered_set<Texture*> Textures;
};

Uploaded& Registry()
{
    static Uploaded registry;
    return registry;
}
} // namespace

Texture::Texture(Kind kind, std::string name, int width, int height)
    : m_Kind(kind), m_Name(std::move(name)), m_Width(width), m_Height(height)
{
}

Texture::~Texture() { DropGpu(); }

std::shared_ptr<Texture> Texture::LoadFile(const std::string& path)
{
    std::optional<Image> image = Image::LoadFile(path);
    if (!image)
    {
        return nullptr;
    }
    image->BleedTransparentEdges();
    // The constructor is private, which std::make_shared could not call, so the object is created
    // with new here.
    auto texture = std::shared_ptr<Texture>(new Texture(Kind::File, path, image->Width(), image->Height()));
    texture->m_Path = path;
    texture->m_Pixels = std::move(image);
    return texture;
}

std::shared_ptr<Texture> Texture::LoadMemory(std::vector<std::uint8_t> encoded, std::string name, Edges edges)
{
    std::optional<Image> image = Image::LoadMemory(encoded.data(), encoded.size(), name);
    if (!image)
    {
        return nullptr;
    }
    if (edges == Edges::Bleed)
    {
        image->BleedTransparentEdges();
    }
    auto texture = std::shared_ptr<Texture>(new Texture(Kind::Encoded, std::move(name), image->Width(), image->Height()));
    // Remembered so that a later Decode treats the edges exactly as this first pass did.
    texture->m_Edges = edges;
    texture->m_Encoded = std::move(encoded);
    texture->m_Pixels = std::move(image);
    return texture;
}

std::shared_ptr<Texture> Texture::FromImage(Image image, std::string name)
{
    if (image.Empty())
    {
        Log::Error("Texture: '" + name + "' has no pixels; not created");
        return nullptr;
    }
    auto texture = std::shared_ptr<Texture>(new Texture(Kind::Pixels, std::move(name), image.Width(), image.Height()));
    texture->m_Pixels = std::move(image);
    return texture;
}

std::shared_ptr<Texture> Texture::CreateRenderTarget(int width, int height, std::string name)
{
    if (width <= 0 || height <= 0)
    {
        Log::Error("Texture: render target '" + name + "' needs a positive size, got " + std::to_string(width) + " x " +
                   std::to_string(height));
        return nullptr;
    }
    return std::shared_ptr<Texture>(new Texture(Kind::Target, std::move(name), width, height));
}

void Texture::SetFilter(FilterMode filter)
{
    m_Filter = filter;
    // Before the first upload there is nothing to change yet; Upload applies m_Filter itself.
    if (m_Sdl != nullptr)
    {
        SDL_SetTextureScaleMode(m_Sdl, filter == FilterMode::Linear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    }
}

void Texture::UpdatePixels(int x, int y, const Image& pixels)
{
    if (m_Kind != Kind::Pixels || !m_Pixels)
    {
        Log::Error("Texture: '" + m_Name + "' was not made from pixels and cannot be updated");
        return;
    }
    m_Pixels->Blit(pixels, x, y);
    // The dirty rectangle is clipped to the texture: an image 10 wide placed at x = -4 marks
    // columns 0 to 6, the right edge being exclusive.
    const int x0 = std::clamp(x, 0, m_Width);
    const int y0 = std::clamp(y, 0, m_Height);
    const int x1 = std::clamp(x + pixels.Width(), 0, m_Width);
    const int y1 = std::clamp(y + pixels.Height(), 0, m_Height);
    // An update wholly outside changes no visible pixel, and merging its empty rectangle would
    // stretch the dirty region for nothing.
    if (x1 <= x0 || y1 <= y0)
    {
        return;
    }
    if (m_DirtyX1 <= m_DirtyX0)
    {
        m_DirtyX0 = x0;
        m_DirtyY0 = y0;
        m_DirtyX1 = x1;
        m_DirtyY1 = y1;
    }
    else
    {
        // Grows to the bounding box of both regions: (10, 10, 20, 20) joined with (50, 5, 60, 15)
        // gives (10, 5, 60, 20), including untouched pixels in between.
        m_DirtyX0 = std::min(m_DirtyX0, x0);
        m_DirtyY0 = std::min(m_DirtyY0, y0);
        m_DirtyX1 = std::max(m_DirtyX1, x1);
        m_DirtyY1 = std::max(m_DirtyY1, y1);
    }
}

// Rebuilds the image from the path or the kept bytes. Pixels and Target have no source to decode,
// so they yield an empty optional.
std::optional<Image> Texture::Decode() const
{
    std::optional<Image> image;
    if (m_Kind == Kind::File)
    {
        image = Image::LoadFile(m_Path);
    }
    else if (m_Kind == Kind::Encoded)
    {
        image = Image::LoadMemory(m_Encoded.data(), m_Encoded.size(), m_Name);
    }
    if (image && m_Edges == Edges::Bleed)
    {
        image->BleedTransparentEdges();
    }
    return image;
}

std::optional<Image> Texture::ReadPixels() const
{
    if (m_Pixels)
    {
        // Returns a copy, so the caller may alter it without touching this texture.
        return m_Pixels;
    }
    return Decode();
}

std::shared_ptr<Texture> Texture::MakeGreyscaleCopy() const
{
    std::optional<Image> image = ReadPixels();
    if (!image)
    {
        Log::Error("Texture: cannot read the pixels of '" + m_Name + "' for a grey copy");
        return nullptr;
    }
    image->ToGreyscale();
    auto copy = FromImage(std::move(*image), m_Name + " (grey)");
    if (copy)
    {
        // FromImage starts with the default filter, so the source's choice is carried over.
        copy->m_Filter = m_Filter;
    }
    return copy;
}

void Texture::DropGpu()
{
    // A texture that was never uploaded is not in the registry, so the lock is not needed.
    if (m_Sdl == nullptr)
    {
        return;
    }
    SDL_DestroyTexture(m_Sdl);
    m_Sdl = nullptr;
    m_Owner = nullptr;
    Uploaded& registry = Registry();
    std::lock_guard lock(registry.Mutex);
    registry.Textures.erase(this);
}

bool Texture::Upload(SDL_Renderer* renderer)
{
    // Any old copy goes first. If a later step fails, m_Sdl stays null and the next Acquire tries
    // again.
    DropGpu();
    const bool target = m_Kind == Kind::Target;
    if (!target && !m_Pixels)
    {
        m_Pixels = Decode();
        if (!m_Pixels)
        {
            return false;
        }
    }
    SDL_Texture* sdl = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32,
                                         target ? SDL_TEXTUREACCESS_TARGET : SDL_TEXTUREACCESS_STATIC, m_Width, m_Height);
    if (sdl == nullptr)
    {
        if (!m_FailureLogged)
        {
            Log::Error("Texture: cannot create '" + m_Name + "' (" + std::to_string(m_Width) + " x " +
                       std::to_string(m_Height) + ") on the renderer: " + SDL_GetError());
            // Acquire may retry on every draw, so the flag keeps a lasting failure from filling
            // the log.
            m_FailureLogged = true;
        }
        return false;
    }
    if (!target)
    {
        SDL_UpdateTexture(sdl, nullptr, m_Pixels->Data(), m_Pixels->Pitch());
    }
    else
    {
        // A new target starts transparent.
        SDL_Texture* previous = SDL_GetRenderTarget(renderer);
        // This can run in the middle of drawing, so the target bound before is put back after the
        // clear.
        SDL_SetRenderTarget(renderer, sdl);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
        SDL_RenderClear(renderer);
        SDL_SetRenderTarget(renderer, previous);
    }
    m_Premultiplied = false;
    if (target)
    {
        const SDL_BlendMode premultiplied =
            SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                       SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
        // White at alpha 0.5 drawn into a clear target is stored as colour 0.5, alpha 0.5. A
        // source factor of ONE adds that 0.5 as it is; a plain blend would multiply again, to
        // 0.25. A non-zero result means the renderer refuses the mode, and the plain blend below
        // is used.
        m_Premultiplied = SDL_SetTextureBlendMode(sdl, premultiplied) == 0;
    }
    if (!m_Premultiplied)
    {
        SDL_SetTextureBlendMode(sdl, SDL_BLENDMODE_BLEND);
    }
    SDL_SetTextureScaleMode(sdl, m_Filter == FilterMode::Linear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    m_Sdl = sdl;
    m_Owner = renderer;
    // The full upload already carried every pending change.
    m_DirtyX0 = m_DirtyY0 = m_DirtyX1 = m_DirtyY1 = 0;
    if (m_Kind == Kind::File || m_Kind == Kind::Encoded)
    {
        // The source can be decoded again; no need to hold the pixels twice.
        m_Pixels.reset();
    }
    Uploaded& registry = Registry();
    std::lock_guard lock(registry.Mutex);
    registry.Textures.insert(this);
    return true;
}

SDL_Texture* Texture::Acquire(SDL_Renderer* renderer)
{
    if (renderer == nullptr)
    {
        return nullptr;
    }
    // A missing copy, or one belonging to another renderer, needs a full upload, since SDL
    // textures work only with the renderer that created them.
    if (m_Sdl == nullptr || m_Owner != renderer)
    {
        if (!Upload(renderer))
        {
            return nullptr;
        }
    }
    else if (m_DirtyX1 > m_DirtyX0 && m_Pixels)
    {
        SDL_Rect rect{m_DirtyX0, m_DirtyY0, m_DirtyX1 - m_DirtyX0, m_DirtyY1 - m_DirtyY0};
        // SDL expects the address of the rectangle's first pixel and steps by the full image
        // pitch. With 4 bytes per pixel, a pitch of 400 and a corner at (3, 2), the offset is 800
        // + 12 = 812.
        const std::uint8_t* start = m_Pixels->Data() + static_cast<std::size_t>(m_DirtyY0) * m_Pixels->Pitch() + m_DirtyX0 * 4;
        SDL_UpdateTexture(m_Sdl, &rect, start, m_Pixels->Pitch());
        m_DirtyX0 = m_DirtyY0 = m_DirtyX1 = m_DirtyY1 = 0;
    }
    return m_Sdl;
}

void Texture::ReleaseAll(SDL_Renderer* renderer)
{
    // Collected first and dropped after the lock is released: DropGpu takes the same non-recursive
    // mutex and erases from the set being walked here.
    std::vector<Texture*> owned;
    {
        Uploaded& registry = Registry();
        std::lock_guard lock(registry.Mutex);
        for (Texture* t : registry.Textures)
        {
            if (t->m_Owner == renderer)
            {
                owned.push_back(t);
            }
        }
    }
    // Pixel textures still hold their pixels and files decode again; render targets lose their contents.
    for (Texture* t : owned)
    {
        t->DropGpu();
    }
}

int Texture::UploadedCount()
{
    Uploaded& registry = Registry();
    std::lock_guard lock(registry.Mutex);
    return static_cast<int>(registry.Textures.size());
}

} // namespace orbis
