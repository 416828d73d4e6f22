/*
 * Turns the JSON text of one description file into a SpriteSheet. Control runs top down:
 * ParseSpriteSheet reads the folder and the list, ReadSprite one entry of it, ReadLayer one layer,
 * and small readers such as Whole and Colour fetch a single member, check it and convert it. A
 * failed check throws Problem, which ends the whole descent and becomes the error of the Result,
 * so the caller gets either a complete sheet or one message about the first problem met. The
 * `where` text is extended on the way down, which is how that message can name the sprite and the
 * layer.
 */
#include "tools/spritegen/sprite_description.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <initializer_list>
#include <string_view>

#include "engine/core/math_json.h"
#include "engine/resources/safe_path.h"

namespace tools {
namespace {

using Json = nlohmann::json;

// Also the upper bound for radius and thickness, not just for the sides that Size reads.
constexpr int kMaxPixels = 4096;
// The painter tries every offset within width + 1 pixels for each pixel of an outline, so the cost
// grows with the square of the width: at 64 that is about 13,000 offsets per pixel.
constexpr int kMaxOutline = 64;

// A problem in one member; `where` names the sprite and layer it belongs to.
struct Problem {
    // The complete message: ParseSpriteSheet hands it on unchanged, so it must already begin with
    // the source.
    std::string text;
};

// `j` must be an object, because key() on an array element throws a JSON exception that
// ParseSpriteSheet does not catch. The callers test is_object() first.
void OnlyMembers(const Json& j, std::initializer_list<std::string_view> known, const std::string& where) {
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (std::find(known.begin(), known.end(), it.key()) == known.end()) {
            throw Problem{where + ": unknown member \"" + it.key() + "\""};
        }
    }
}

// The contains() test has to come first, since operator[] on a const object is undefined for an
// absent key. The reference points into `j` and lives no longer than the parsed document.
const Json& Member(const Json& j, const char* name, const std::string& where) {
    if (!j.contains(name)) throw Problem{where + ": needs \"" + name + "\""};
    return j[name];
}

int Whole(const Json& j, const char* name, const std::string& where, int low, int high) {
    const Json& v = Member(j, name, where);
    // The range is tested on the 64-bit value, before the narrowing to int: 4294967297 would turn
    // into 1 as a 32-bit int and pass. A number written as 3.0 is refused too, since JSON parsing
    // stores it as floating point.
    if (!v.is_number_integer() || v.get<std::int64_t>() < low || v.get<std::int64_t>() > high) {
        throw Problem{where + ": \"" + name + "\" must be a whole number from " + std::to_string(low) + " to " + std::to_string(high)};
    }
    return v.get<int>();
}

// An absent member counts as 0, which Shaded turns into no change of colour. A present one must be
// a number in range; the integers 0 and 1 qualify.
float Fraction(const Json& j, const char* name, const std::string& where) {
    if (!j.contains(name)) return 0;
    const Json& v = j[name];
    if (!v.is_number() || v.get<double>() < 0 || v.get<double>() > 1) throw Problem{where + ": \"" + name + "\" must be from 0 to 1"};
    return v.get<float>();
}

// [w, h] of whole pixels.
std::pair<int, int> Size(const Json& j, const char* name, const std::string& where) {
    const Json& v = Member(j, name, where);
    if (!v.is_array() || v.size() != 2 || !v[0].is_number_integer() || !v[1].is_number_integer() || v[0].get<int>() < 1 ||
        v[1].get<int>() < 1 || v[0].get<int>() > kMaxPixels || v[1].get<int>() > kMaxPixels) {
        throw Problem{where + ": \"" + name + "\" must be [width, height], 1 to " + std::to_string(kMaxPixels) + " pixels"};
    }
    return {v[0].get<int>(), v[1].get<int>()};
}

engine::Color Colour(const Json& j, const char* name, const std::string& where) {
    const Json& v = Member(j, name, where);
    engine::Color c;
    // The kind is tested first because get<std::string>() throws on anything but a string. The "#"
    // is tested apart from ParseHexColor, so a text without it is refused whatever that parser
    // accepts.
    if (!v.is_string() || !engine::ParseHexColor(v.get<std::string>(), c) || v.get<std::string>().front() != '#') {
        throw Problem{where + ": \"" + name + "\" must be \"#RRGGBB\" or \"#RRGGBBAA\""};
    }
    return c;
}

// The name becomes a file name below the sheet's folder, so separators and dots are kept out:
// "a/b" and ".." both fail. Explicit ranges make the answer independent of the locale, which
// isalnum would not.
bool IsAssetName(std::string_view name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    });
}

SpriteShape ShapeOf(const Json& j, const std::string& where) {
    static const std::pair<std::string_view, SpriteShape> kShapes[] = {{"rect", SpriteShape::Rect},
                                                                      {"roundedRect", SpriteShape::RoundedRect},
                                                                      {"circle", SpriteShape::Circle},
                                                                      {"ring", SpriteShape::Ring},
                                                                      {"glyph", SpriteShape::Glyph}};
    const Json& v = Member(j, "shape", where);
    for (const auto& [name, shape] : kShapes) {
        // A value that is not a string matches no entry and ends at the throw below. The
        // comparison is exact, so "Rect" is refused.
        if (v.is_string() && v.get<std::string>() == name) return shape;
    }
    throw Problem{where + ": \"shape\" must be rect, roundedRect, circle, ring or glyph"};
}

// `sprite` must already hold its width and height, since they supply the default centre and box.
// Members that do not fit the shape are refused instead of ignored, so the painter can rely on the
// fields of the layer's own shape being set.
SpriteLayer ReadLayer(const Json& j, const SpriteDescription& sprite, const std::string& where) {
    if (!j.is_object()) throw Problem{where + ": a layer is an object"};
    OnlyMembers(j, {"shape", "at", "size", "radius", "thickness", "text", "fontSize", "bold", "color", "gradient", "outline", "shade"},
                where);
    SpriteLayer layer;
    layer.shape = ShapeOf(j, where);
    // A 5 pixel wide sprite gives 2.5 here; the painter rounds only after taking off half the
    // mask's width, so the half pixel is not lost early.
    layer.at = {static_cast<float>(sprite.width) / 2, static_cast<float>(sprite.height) / 2};
    if (j.contains("at")) {
        const Json& at = j["at"];
        if (!at.is_array() || at.size() != 2 || !at[0].is_number() || !at[1].is_number()) {
            throw Problem{where + ": \"at\" must be [x, y]"};
        }
        // No range applies: a centre may be fractional or outside the sprite, because Canvas::Lay
        // drops the pixels that fall off the edge.
        layer.at = {at[0].get<float>(), at[1].get<float>()};
    }
    const bool glyph = layer.shape == SpriteShape::Glyph;
    if (glyph) {
        // A glyph's box comes from its rendered sprite, so width and height stay 0 for this shape.
        if (j.contains("size") || j.contains("radius") || j.contains("thickness")) {
            throw Problem{where + ": a glyph takes fontSize, not size, radius or thickness"};
        }
        const Json& text = Member(j, "text", where);
        if (!text.is_string() || text.get<std::string>().empty()) throw Problem{where + ": \"text\" must hold a character"};
        layer.text = text.get<std::string>();
        layer.fontSize = Whole(j, "fontSize", where, 1, 400);
        if (j.contains("bold")) {
            if (!j["bold"].is_boolean()) throw Problem{where + ": \"bold\" must be true or false"};
            layer.bold = j["bold"].get<bool>();
        }
    } else {
        if (j.contains("text") || j.contains("fontSize") || j.contains("bold")) throw Problem{where + ": only a glyph takes text"};
        std::tie(layer.width, layer.height) = j.contains("size") ? Size(j, "size", where) : std::pair{sprite.width, sprite.height};
        // Comparing the two booleans catches both mistakes at once: a roundedRect without radius
        // (false != true) and a circle with one (true != false). The next line does the same for
        // rings.
        if (j.contains("radius") != (layer.shape == SpriteShape::RoundedRect)) throw Problem{where + ": a roundedRect, and only it, takes radius"};
        if (j.contains("thickness") != (layer.shape == SpriteShape::Ring)) throw Problem{where + ": a ring, and only it, takes thickness"};
        if (layer.shape == SpriteShape::RoundedRect) layer.radius = Whole(j, "radius", where, 0, kMaxPixels);
        if (layer.shape == SpriteShape::Ring) layer.thickness = Whole(j, "thickness", where, 1, kMaxPixels);
    }
    if (j.contains("color") && j.contains("gradient")) throw Problem{where + ": color or gradient, not both"};
    if (j.contains("color")) layer.color = Colour(j, "color", where);
    if (j.contains("gradient")) {
        const Json& g = j["gradient"];
        const std::string at = where + " gradient";
        if (!g.is_object()) throw Problem{at + ": must be an object"};
        OnlyMembers(g, {"from", "to", "direction"}, at);
        // Braces evaluate left to right, so a problem in "from" is reported before one in "to".
        // The final true is the direction used when none is given.
        SpriteGradient gradient{Colour(g, "from", at), Colour(g, "to", at), true};
        if (g.contains("direction")) {
            const Json& d = g["direction"];
            // A JSON value equals a text only if it is a string with that content, so a number or
            // null is refused here without a test of its kind.
            if (d != "down" && d != "right") throw Problem{at + ": \"direction\" must be down or right"};
            gradient.vertical = d == "down";
        }
        layer.gradient = gradient;
    }
    if (j.contains("outline")) {
        const Json& o = j["outline"];
        const std::string at = where + " outline";
        if (!o.is_object()) throw Problem{at + ": must be an object"};
        OnlyMembers(o, {"color", "width"}, at);
        layer.outline = SpriteOutline{Colour(o, "color", at), Whole(o, "width", at, 1, kMaxOutline)};
    }
    if (j.contains("shade")) {
        const Json& s = j["shade"];
        const std::string at = where + " shade";
        if (!s.is_object()) throw Problem{at + ": must be an object"};
        OnlyMembers(s, {"light", "dark", "style"}, at);
        // An empty shade object is accepted: both strengths become 0 and the colours stay as they
        // are.
        SpriteShade shade{Fraction(s, "light", at), Fraction(s, "dark", at), ShadeStyle::Top};
        if (s.contains("style")) {
            if (s["style"] != "top" && s["style"] != "round") throw Problem{at + ": \"style\" must be top or round"};
            shade.style = s["style"] == "top" ? ShadeStyle::Top : ShadeStyle::Round;
        }
        layer.shade = shade;
    }
    return layer;
}

SpriteDescription ReadSprite(const Json& j, const std::string& source, std::size_t index) {
    // Until the name has been checked the sprite is known by its position, counted from 1; after
    // that messages use the name.
    std::string where = source + ": sprite " + std::to_string(index + 1);
    if (!j.is_object()) throw Problem{where + ": a sprite is an object"};
    OnlyMembers(j, {"name", "size", "layers"}, where);
    SpriteDescription sprite;
    const Json& name = Member(j, "name", where);
    if (!name.is_string() || !IsAssetName(name.get<std::string>())) {
        throw Problem{where + ": \"name\" must be made of ASCII letters, digits, \"_\" and \"-\""};
    }
    sprite.name = name.get<std::string>();
    where = source + ": sprite \"" + sprite.name + "\"";
    // Must come before the layers are read, as ReadLayer takes its defaults from these two values.
    std::tie(sprite.width, sprite.height) = Size(j, "size", where);
    const Json& layers = Member(j, "layers", where);
    if (!layers.is_array() || layers.empty()) throw Problem{where + ": \"layers\" must be a list of at least one layer"};
    for (std::size_t k = 0; k < layers.size(); ++k) {
        sprite.layers.push_back(ReadLayer(layers[k], sprite, where + " layer " + std::to_string(k + 1)));
    }
    return sprite;
}

}  // namespace

engine::Result<SpriteSheet> ParseSpriteSheet(const std::string& text, const std::string& source) {
    // The last argument turns parse exceptions off, so malformed text comes back as a discarded
    // value instead.
    const Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded()) return engine::Fail(source + ": not JSON");
    try {
        if (!j.is_object()) throw Problem{source + ": must be an object with \"folder\" and \"sprites\""};
        OnlyMembers(j, {"folder", "sprites"}, source);
        SpriteSheet sheet;
        const Json& folder = Member(j, "folder", source);
        // A folder that is not a string is made into a failed Result, so both kinds of failure
        // reach the one message below.
        const auto safe = folder.is_string() ? engine::SafeRelativePath(folder.get<std::string>())
                                             : engine::Result<std::string>(engine::Fail("not a text"));
        if (!safe) throw Problem{source + ": \"folder\" must be a folder below the content root (" + safe.Error() + ")"};
        sheet.folder = safe.Value();
        const Json& sprites = Member(j, "sprites", source);
        if (!sprites.is_array()) throw Problem{source + ": \"sprites\" must be a list"};
        for (std::size_t i = 0; i < sprites.size(); ++i) {
            sheet.sprites.push_back(ReadSprite(sprites[i], source, i));
            // Compares the new sprite with those before it, because two equal names in one folder
            // would lead to the same PNG path. For the first sprite 0 + 1 < 1 is false, so nothing
            // is compared.
            for (std::size_t k = 0; k + 1 < sheet.sprites.size(); ++k) {
                if (sheet.sprites[k].name == sheet.sprites.back().name) {
                    throw Problem{source + ": two sprites named \"" + sheet.sprites.back().name + "\""};
                }
            }
        }
        return sheet;
    } catch (const Problem& p) {
        // Only Problem is caught, so a reader has to test a value's kind before calling get() on
        // it; a JSON type error would pass straight through.
        return engine::Fail(p.text);
    }
}

}  // namespace tools
