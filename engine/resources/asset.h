#pragma once
// Assets read from the resource folder or from an asset bundle. A file's kind comes from its name:
// "*.tpl.json" is a template, "*.png" a texture (with a sprite of the whole texture), "*.wav" an
// audio clip, anything else a text asset. The asset's name runs up to the first "." of the file
// name ("HomePanel.tpl.json" is "HomePanel"). Extensions compare without ASCII case.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/resources/audio_clip.h"
#include "engine/resources/template.h"

namespace engine {

enum class AssetKind { Text, Template, Texture, Clip };

AssetKind AssetKindOf(std::string_view fileName);
std::string_view AssetNameOf(std::string_view fileName);
// "text asset", "template", "texture", "audio clip": for messages.
const char* AssetKindName(AssetKind kind);

// A text asset: the file's bytes as read (UTF-8 for texts, anything for binary tables).
struct TextAsset {
    std::string name;
    std::string text;
};

// One loaded asset; only the members of its kind are set (a texture sets texture and sprite).
struct Asset {
    AssetKind kind = AssetKind::Text;
    std::string name;
    std::shared_ptr<const TextAsset> text;
    std::shared_ptr<Template> prototype;
    TexturePtr texture;
    SpritePtr sprite;  // the whole texture, pivot in the centre, 100 pixels per unit
    std::shared_ptr<const AudioClip> clip;
};

using AssetPtr = std::shared_ptr<const Asset>;

// Typed loads over a loader's Load(name, kind); nullptr when there is no such asset.
template <class Loader>
class TypedLoads {
public:
    std::shared_ptr<const TextAsset> LoadText(std::string_view name) const {
        AssetPtr a = Self().Load(name, AssetKind::Text);
        return a ? a->text : nullptr;
    }
    std::shared_ptr<Template> LoadTemplate(std::string_view name) const {
        AssetPtr a = Self().Load(name, AssetKind::Template);
        return a ? a->prototype : nullptr;
    }
    TexturePtr LoadTexture(std::string_view name) const {
        AssetPtr a = Self().Load(name, AssetKind::Texture);
        return a ? a->texture : nullptr;
    }
    SpritePtr LoadSprite(std::string_view name) const {
        AssetPtr a = Self().Load(name, AssetKind::Texture);
        return a ? a->sprite : nullptr;
    }
    std::shared_ptr<const AudioClip> LoadClip(std::string_view name) const {
        AssetPtr a = Self().Load(name, AssetKind::Clip);
        return a ? a->clip : nullptr;
    }

private:
    const Loader& Self() const { return static_cast<const Loader&>(*this); }
};

}  // namespace engine
