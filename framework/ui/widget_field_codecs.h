/*
 * Translates two value types between memory and template JSON through specialisations of the
 * engine's FieldCodec. Both Read functions throw the JSON library's own exceptions on a wrong
 * shape. They differ on partial input: a colour must be complete, while texture settings may be
 * given in part.
 */
#pragma once
// Template field codecs for widget settings that have no JSON form of their own: an 8-bit colour
// is [r, g, b, a] (0..255 each) and render-texture settings are an object of their fields.
// Include before a field table that uses them.
#include <cstdint>

#include "engine/core/field_table.h"
#include "engine/core/math.h"
#include "framework/helpers/render_texture_config.h"

namespace engine {

template <>
struct FieldCodec<Color32> {
    // The clone map goes unused because a colour is a plain value with no object references to
    // remap.
    static void Copy(const Color32& src, Color32& dst, const CloneMap&) { dst = src; }
    template <class Json>
    static void Write(const Color32& v, Json& j, const FieldWriteContext*) {
        j = Json::array({v.r, v.g, v.b, v.a});
    }
    template <class Json>
    static void Read(Color32& v, const Json& j, FieldReadContext*) {
        const auto channel = [&j](std::size_t i) {
            const int c = j.at(i).template get<int>();
            // The range is checked on the int, before the cast: 256 would otherwise wrap to 0 in
            // eight bits.
            if (c < 0 || c > 255) throw nlohmann::json::out_of_range::create(401, "colour channel outside 0..255", &j);
            return static_cast<std::uint8_t>(c);
        };
        // The lambda above only runs after this shape check. All four channels are read before the
        // assignment, so a bad one leaves the old colour untouched.
        if (!j.is_array() || j.size() != 4) throw nlohmann::json::type_error::create(302, "expected [r, g, b, a]", &j);
        v = {channel(0), channel(1), channel(2), channel(3)};
    }
};

template <>
struct FieldCodec<fw::RenderTextureConfig> {
    static void Copy(const fw::RenderTextureConfig& src, fw::RenderTextureConfig& dst, const CloneMap&) { dst = src; }
    template <class Json>
    static void Write(const fw::RenderTextureConfig& v, Json& j, const FieldWriteContext*) {
        j = Json::object();
        j["m_Size"] = Json::array({v.m_Size.x, v.m_Size.y});
        j["m_Depth"] = v.m_Depth;
        j["m_Format"] = static_cast<int>(v.m_Format);
        j["m_FilterMode"] = static_cast<int>(v.m_FilterMode);
        j["m_WrapMode"] = static_cast<int>(v.m_WrapMode);
        j["m_ReadWrite"] = v.m_ReadWrite;
    }
    // Missing entries keep their values.
    template <class Json>
    static void Read(fw::RenderTextureConfig& v, const Json& j, FieldReadContext*) {
        if (!j.is_object()) throw nlohmann::json::type_error::create(302, "expected an object", &j);
        // The contains test must come first, since indexing a const JSON object with an absent key
        // is undefined behaviour. A size with fewer than two entries throws from at(); further
        // entries are ignored.
        if (j.contains("m_Size")) v.m_Size = {j["m_Size"].at(0).template get<int>(), j["m_Size"].at(1).template get<int>()};
        if (j.contains("m_Depth")) v.m_Depth = j["m_Depth"].template get<int>();
        // Any non-zero number selects ARGB32 and 0 selects ARGBHalf, so an unknown number still
        // gives a valid enumerator. The filter and wrap modes below are read the same way.
        if (j.contains("m_Format")) v.m_Format = j["m_Format"].template get<int>() != 0 ? fw::RenderTextureConfig::Format::ARGB32 : fw::RenderTextureConfig::Format::ARGBHalf;
        if (j.contains("m_FilterMode")) v.m_FilterMode = j["m_FilterMode"].template get<int>() != 0 ? FilterMode::Bilinear : FilterMode::Point;
        if (j.contains("m_WrapMode")) v.m_WrapMode = j["m_WrapMode"].template get<int>() != 0 ? fw::RenderTextureConfig::WrapMode::Clamp : fw::RenderTextureConfig::WrapMode::Repeat;
        // Settings are assigned one by one, so when an entry has the wrong type and throws, those
        // read before it have already changed.
        if (j.contains("m_ReadWrite")) v.m_ReadWrite = j["m_ReadWrite"].template get<bool>();
    }
};

}  // namespace engine
