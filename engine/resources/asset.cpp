/*
 * Turns a file's bytes into an engine asset in two steps. PrepareAsset picks the kind from the
 * file name and decodes, keeping any failure as text in the result; FinishAsset logs that failure
 * or builds the shared objects from the decoded data.
 */
#include "engine/resources/asset.h"

#include <cctype>

#include "engine/core/log.h"
#include "engine/resources/asset_decode.h"

namespace engine {
namespace {

// Only `text` is lowered, so the suffix must be given in lower case.
bool EndsWithNoCase(std::string_view text, std::string_view suffix) {
    if (text.size() < suffix.size()) return false;
    text.remove_prefix(text.size() - suffix.size());
    for (std::size_t i = 0; i < suffix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != suffix[i]) return false;
    }
    return true;
}

}  // namespace

AssetKind AssetKindOf(std::string_view fileName) {
    if (EndsWithNoCase(fileName, ".tpl.json")) return AssetKind::Template;
    if (EndsWithNoCase(fileName, ".png")) return AssetKind::Texture;
    if (EndsWithNoCase(fileName, ".wav")) return AssetKind::Clip;
    // Everything else is text, including a .json file without the .tpl part.
    return AssetKind::Text;
}

// Cuts at the first dot, so "door.tpl.json" gives "door"; a name without a dot is kept whole.
std::string_view AssetNameOf(std::string_view fileName) { return fileName.substr(0, fileName.find('.')); }

const char* AssetKindName(AssetKind kind) {
    switch (kind) {
        case AssetKind::Text: return "text asset";
        case AssetKind::Template: return "template";
        case AssetKind::Texture: return "texture";
        case AssetKind::Clip: return "audio clip";
    }
    return "asset";
}

PreparedAsset PrepareAsset(std::string_view fileName, std::string source, std::string bytes) {
    PreparedAsset p;
    p.kind = AssetKindOf(fileName);
    p.name = std::string(AssetNameOf(fileName));
    p.source = std::move(source);
    switch (p.kind) {
        case AssetKind::Text: p.text = std::move(bytes); break;
        case AssetKind::Template:
            // The flags turn exceptions off and allow comments; bad input gives a discarded value,
            // tested next.
            p.document = nlohmann::json::parse(bytes, nullptr, false, true);
            if (p.document.is_discarded()) p.error = p.source + ": not a JSON text";
            break;
        case AssetKind::Texture: {
            Result<DecodedImage> image = DecodePng(bytes, p.source);
            if (image) p.image = std::move(image).Value();
            else p.error = image.Error();
            break;
        }
        case AssetKind::Clip: {
            Result<AudioClip> clip = ParseWav(p.source, std::move(bytes));
            if (clip) {
                p.clip = std::move(clip).Value();
                p.clip->name = p.name;
            } else {
                p.error = clip.Error();
            }
            break;
        }
    }
    return p;
}

// Returns null on any failure. The decoded data is moved out of `p`, so large buffers are not
// copied.
AssetPtr FinishAsset(PreparedAsset p) {
    if (!p.error.empty()) {
        log::Error("{}", p.error);
        return nullptr;
    }
    auto asset = std::make_shared<Asset>();
    asset->kind = p.kind;
    asset->name = p.name;
    switch (p.kind) {
        case AssetKind::Text: asset->text = std::make_shared<TextAsset>(TextAsset{p.name, std::move(p.text)}); break;
        case AssetKind::Template:
            asset->prototype = Template::Build(p.document, p.source);
            // A document can be valid JSON and still not build a template.
            if (!asset->prototype) return nullptr;
            break;
        case AssetKind::Texture: {
            auto texture = std::make_shared<Texture>(p.image.width, p.image.height);
            texture->MutablePixels() = std::move(p.image.pixels);
            texture->SetName(p.name);
            asset->texture = texture;
            // The sprite is made from this same texture, so one image file yields both.
            asset->sprite = Sprite::Create(texture);
            asset->sprite->SetName(p.name);
            break;
        }
        case AssetKind::Clip: asset->clip = std::make_shared<AudioClip>(std::move(*p.clip)); break;
    }
    return asset;
}

}  // namespace engine
