#pragma once
// Shaders are C++ routines registered by name. The renderer hands each draw item to the shader its
// material names ("Default" without a material); the shader emits what the back end draws: the
// item itself, or geometry and textures it derives from the item and the material's parameters
// (the grey shader swaps in a greyscale copy of the texture; the circle wipe cuts a hole out of
// the item's rectangle). Games register their own (the water-sort liquid, for one) on start-up
// through RenderService::Shaders().Register. Main thread only.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/draw_list.h"

namespace engine {

class RenderBackend;

// Greyscale, tinted or otherwise processed copies of textures, rebuilt when the source's pixels
// change and dropped when the source is freed.
class DerivedTextures {
public:
    using Make = std::function<void(const Texture& source, Texture& out)>;
    TexturePtr Get(const TexturePtr& source, std::string_view kind, const Make& make);
    // Forgets copies whose source is gone.
    void Prune();
    std::size_t Size() const { return m_Entries.size(); }

private:
    struct Entry {
        std::weak_ptr<Texture> source;
        const Texture* key;
        std::string kind;
        std::uint64_t version;
        TexturePtr result;
    };
    std::vector<Entry> m_Entries;
};

class ShaderContext {
public:
    using Emitter = std::function<void(const DrawItem&)>;
    ShaderContext(Emitter emit, Mesh& scratch, DerivedTextures& derived)
        : m_Emit(std::move(emit)), m_Scratch(scratch), m_Derived(derived) {}

    // Draws `item` now; its mesh need only live until Emit returns.
    void Emit(const DrawItem& item) { m_Emit(item); }
    // An empty mesh to build geometry in, reused by every item of the frame.
    Mesh& ScratchMesh() {
        m_Scratch.Clear();
        return m_Scratch;
    }
    DerivedTextures& Derived() { return m_Derived; }

private:
    Emitter m_Emit;
    Mesh& m_Scratch;
    DerivedTextures& m_Derived;
};

using Shader = std::function<void(const DrawItem& item, ShaderContext& context)>;

class ShaderRegistry {
public:
    // Registers "Default", "UI/Grey" and "CircleWipe".
    ShaderRegistry();
    // Adds or replaces the shader of that name.
    void Register(std::string name, Shader shader);
    bool Has(std::string_view name) const;
    // Runs the item's shader: its material's, "Default" for none. An unknown name is logged once
    // and drawn with "Default".
    void Run(const DrawItem& item, ShaderContext& context);

private:
    std::map<std::string, Shader, std::less<>> m_Shaders;
    std::vector<std::string> m_Reported;
};

// The built-in shaders, also usable from other shaders.
namespace shaders {
// The item as it stands (the material's main texture when the item has none).
void Default(const DrawItem& item, ShaderContext& context);
// Greyscale texture and vertex colours (disabled buttons).
void Grey(const DrawItem& item, ShaderContext& context);
// Covers the item's rectangle except a circle around its centre. "_Radium": 0.46 (or more) shows
// everything, 0 or less covers it all; in between the hole's radius is _Radium / 0.46 of the half
// diagonal.
void CircleWipe(const DrawItem& item, ShaderContext& context);
}  // namespace shaders

}  // namespace engine
