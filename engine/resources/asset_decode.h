#pragma once
// Turning a file's bytes into an asset, in two steps so that loads can read and decode on a
// worker thread: PrepareAsset parses and decodes (any thread); FinishAsset makes the objects that
// belong to the main thread (template prototypes, textures). Failures are logged, naming the
// source, and give nullptr.

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/resources/asset.h"
#include "engine/resources/png_decode.h"

namespace engine {

struct PreparedAsset {
    AssetKind kind = AssetKind::Text;
    std::string name;
    std::string source;  // file path or "bundle:entry", for messages
    std::string error;   // empty when the bytes were usable; logged by FinishAsset
    std::string text;
    nlohmann::json document;
    DecodedImage image;
    std::optional<AudioClip> clip;
};

// `fileName` gives the kind and the name; `source` is for messages.
PreparedAsset PrepareAsset(std::string_view fileName, std::string source, std::string bytes);
// Main thread.
AssetPtr FinishAsset(PreparedAsset prepared);

}  // namespace engine
