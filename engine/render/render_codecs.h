#pragma once
// How sprite and material handles travel through field tables. Copies share the sprite and the
// material (as the original's shared materials); JSON names the sprite (sprites::Named when read:
// a sprite drawn by code, else a PNG file the resource layer loads by that name) and the
// material's shader. Textures travel like sprites: by name, read back as the texture of the
// sprite of that name.

#include <string>

#include "engine/core/field_table.h"
#include "engine/core/log.h"
#include "engine/render/material.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_factory.h"

namespace engine {

template <>
struct FieldCodec<SpritePtr> {
    static void Copy(const SpritePtr& src, SpritePtr& dst, const CloneMap&) { dst = src; }
    static void Write(const SpritePtr& v, nlohmann::json& j, const FieldWriteContext*) {
        j = v ? nlohmann::json(v->Name()) : nlohmann::json();
    }
    static void Read(SpritePtr& v, const nlohmann::json& j, FieldReadContext*) {
        v.reset();
        if (!j.is_string()) return;
        v = sprites::Named(j.get<std::string>());
        if (!v) log::Warning("No sprite named \"{}\"", j.get<std::string>());
    }
};

// A sprite field that keeps the name it was read with when no sprite answered it, so the name is
// written back and the missing art can be reported.
struct NamedSprite {
    SpritePtr sprite;
    std::string missing;
};

template <>
struct FieldCodec<NamedSprite> {
    static void Copy(const NamedSprite& src, NamedSprite& dst, const CloneMap&) { dst = src; }
    static void Write(const NamedSprite& v, nlohmann::json& j, const FieldWriteContext* ctx) {
        if (v.sprite || v.missing.empty()) FieldCodec<SpritePtr>::Write(v.sprite, j, ctx);
        else j = v.missing;
    }
    static void Read(NamedSprite& v, const nlohmann::json& j, FieldReadContext* ctx) {
        FieldCodec<SpritePtr>::Read(v.sprite, j, ctx);
        v.missing = !v.sprite && j.is_string() ? j.get<std::string>() : std::string();
    }
};

template <>
struct FieldCodec<MaterialPtr> {
    static void Copy(const MaterialPtr& src, MaterialPtr& dst, const CloneMap&) { dst = src; }
    static void Write(const MaterialPtr& v, nlohmann::json& j, const FieldWriteContext*) {
        j = v ? nlohmann::json{{"shader", v->Shader()}} : nlohmann::json();
    }
    static void Read(MaterialPtr& v, const nlohmann::json& j, FieldReadContext*) {
        v.reset();
        if (j.is_object() && j.contains("shader") && j["shader"].is_string()) {
            v = std::make_shared<Material>(j["shader"].get<std::string>());
        }
    }
};

template <>
struct FieldCodec<TexturePtr> {
    static void Copy(const TexturePtr& src, TexturePtr& dst, const CloneMap&) { dst = src; }
    static void Write(const TexturePtr& v, nlohmann::json& j, const FieldWriteContext*) {
        j = v ? nlohmann::json(v->Name()) : nlohmann::json();
    }
    static void Read(TexturePtr& v, const nlohmann::json& j, FieldReadContext*) {
        v.reset();
        if (!j.is_string()) return;
        if (SpritePtr s = sprites::Named(j.get<std::string>())) v = s->GetTexture();
        if (!v) log::Warning("No texture named \"{}\"", j.get<std::string>());
    }
};

}  // namespace engine
