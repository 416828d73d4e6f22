#pragma once
// Field codecs for shared render assets (sprites, textures, materials) in component field tables.
// A copy shares the asset. In JSON a sprite or texture is written as its name and read back through
// the lookup that the resource layer installs (AssetLookup<T>::find); a material is written as its
// shader name and read as a new material of that shader. An unknown name reads as none, with an
// error in the log.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/field_table.h"
#include "engine/core/log.h"
#include "engine/render/material.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"

namespace engine {

template <class T>
struct AssetLookup {
    // Finds a loaded asset by name; empty until the resource layer sets it. Main thread only.
    static inline std::function<std::shared_ptr<T>(const std::string&)> find;
};

template <class T>
struct NamedAssetCodec {
    static void Copy(const std::shared_ptr<T>& src, std::shared_ptr<T>& dst, const CloneMap&) { dst = src; }
    static void Write(const std::shared_ptr<T>& v, nlohmann::json& j, const FieldWriteContext*) {
        j = v ? nlohmann::json(v->Name()) : nlohmann::json();
    }
    static void Read(std::shared_ptr<T>& v, const nlohmann::json& j, FieldReadContext*) {
        v.reset();
        if (!j.is_string()) return;
        const std::string name = j.get<std::string>();
        if (AssetLookup<T>::find) v = AssetLookup<T>::find(name);
        if (!v) log::Error("No asset named \"{}\"", name);
    }
};

template <>
struct FieldCodec<SpritePtr> : NamedAssetCodec<Sprite> {};
template <>
struct FieldCodec<TexturePtr> : NamedAssetCodec<Texture> {};

template <>
struct FieldCodec<MaterialPtr> {
    static void Copy(const MaterialPtr& src, MaterialPtr& dst, const CloneMap&) { dst = src; }
    static void Write(const MaterialPtr& v, nlohmann::json& j, const FieldWriteContext*) {
        j = v ? nlohmann::json(v->Shader()) : nlohmann::json();
    }
    static void Read(MaterialPtr& v, const nlohmann::json& j, FieldReadContext*) {
        v = j.is_string() ? std::make_shared<Material>(j.get<std::string>()) : nullptr;
    }
};

}  // namespace engine
