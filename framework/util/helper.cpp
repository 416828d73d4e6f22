/*
 * Stateless conversions and small scene operations. Text lists, vectors, colours, URL parameters
 * and call strings are cut up by the same Split, and most pieces then go through the String2
 * number functions, which turn unreadable text into zero. Scene functions walk the transform or
 * object tree from a given root and change or search it in place. The argument queries answer a
 * missing index or a wrong type with a default instead of throwing.
 */
#include "framework/util/helper.h"

#include <chrono>
#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>

#include "engine/core/log.h"
#include "framework/util/ascii_case.h"
#include "framework/util/composite_format.h"
#include "framework/util/number_parse.h"
#include "framework/util/utf16.h"

namespace fw {

namespace {

// Parts of `value` split on the first character of `splitter`, empty parts kept.
std::vector<std::string_view> Split(std::string_view value, std::string_view splitter) {
    // The parts are views into value, so its characters must outlive them. An empty value still
    // gives one empty part, and "a,,b" gives three.
    std::vector<std::string_view> parts;
    // Only the first character separates, so a splitter of "||" splits "a||b" into "a", "" and
    // "b".
    const char sep = splitter.empty() ? ',' : splitter.front();
    std::size_t begin = 0;
    while (true) {
        const std::size_t at = value.find(sep, begin);
        if (at == std::string_view::npos) {
            parts.push_back(value.substr(begin));
            return parts;
        }
        parts.push_back(value.substr(begin, at - begin));
        begin = at + 1;
    }
}

// Stops early on an empty value, where Split alone would give one empty part and so one converted
// element. An empty splitter also gives an empty list here instead of meaning a comma.
template <class T, class F>
std::vector<T> SplitAs(std::string_view value, std::string_view splitter, F convert) {
    std::vector<T> out;
    if (value.empty() || splitter.empty()) return out;
    for (std::string_view part : Split(value, splitter)) out.push_back(convert(part));
    return out;
}

// -1 marks a character that is no hexadecimal digit; callers must test for it before adding the
// digit up.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Strips only the space character; tabs and line ends stay.
std::string_view TrimSpaces(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

// Visits the starting transform itself first, then its children in order, so matches come out
// parents before descendants.
void Collect(engine::Transform& t, std::string_view name, std::vector<engine::Transform*>& out) {
    if (t.Owner().Name() == name) out.push_back(&t);
    for (int i = 0; i < t.ChildCount(); ++i) Collect(*t.GetChild(i), name, out);
}

// Calls fn on an object before reading its children, so fn must not add or remove children of the
// objects being walked.
void ForSubtree(engine::SceneObject& o, const std::function<void(engine::SceneObject&)>& fn) {
    fn(o);
    for (const auto& child : o.Children()) ForSubtree(*child, fn);
}

}  // namespace

std::int64_t Helper::GetCurrentTimeSecond() {
    // Moves the count from the 1970 epoch to one starting at 0001-01-01, so the result is not a
    // Unix time stamp.
    constexpr std::int64_t kSecondsFromYear1To1970 = 62135596800LL;
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::seconds>(now).count() + kSecondsFromYear1To1970;
}

// Keys and values are taken as they stand, with no percent decoding. "a=1&b=&c" gives a = "1" and
// b = ""; "c" has no '=' and is skipped, as is "d=1=2", which splits into three pieces.
std::map<std::string, std::string> Helper::GetUrlParmDict(std::string_view parmStr) {
    std::map<std::string, std::string> dict;
    if (parmStr.empty()) return dict;
    for (std::string_view part : Split(parmStr, "&")) {
        const auto pieces = Split(part, "=");
        if (pieces.size() != 2) continue;
        if (!dict.emplace(std::string(pieces[0]), std::string(pieces[1])).second) {
            engine::log::Error("GetUrlParmDict: repeated key \"{}\" keeps its first value", pieces[0]);
        }
    }
    return dict;
}

std::vector<std::string> Helper::String2ListString(std::string_view value, std::string_view splitter) {
    return SplitAs<std::string>(value, splitter, [](std::string_view p) { return std::string(p); });
}

std::vector<int> Helper::String2ListInt(std::string_view value, std::string_view splitter) {
    return SplitAs<int>(value, splitter, String2Int);
}

std::vector<float> Helper::String2ListFloat(std::string_view value, std::string_view splitter) {
    return SplitAs<float>(value, splitter, String2Float);
}

// Only "true" in any case counts, so "1" gives false here although String2Bool takes it as true.
std::vector<bool> Helper::String2ListBool(std::string_view value, std::string_view splitter) {
    return SplitAs<bool>(value, splitter, [](std::string_view p) {
        return EqualsIgnoringAsciiCase(TrimSpaces(p), "true");
    });
}

std::vector<std::string> Helper::String2ObjectArray(std::string_view value, std::string_view splitter) {
    return String2ListString(value, splitter);
}

// Calls Split directly, unlike String2ListInt: empty data gives one element, 0, and an empty split
// means a comma.
std::vector<int> Helper::String2IntArray(std::string_view data, std::string_view split) {
    std::vector<int> out;
    for (std::string_view part : Split(data, split)) out.push_back(String2Int(part));
    return out;
}

// Zero stands both for a real zero and for text that does not parse; a caller that must tell them
// apart needs the Parse functions themselves.
int Helper::String2Int(std::string_view value) { return ParseInt32(value).value_or(0); }
std::int64_t Helper::String2Int64(std::string_view value) { return ParseInt64(value).value_or(0); }
float Helper::String2Float(std::string_view value) { return ParseFloat(value).value_or(0.0f); }
double Helper::String2Double(std::string_view value) { return ParseDouble(value).value_or(0.0); }

// A number is tried first and is true only above zero: "2" is true, "0" and "-1" are false. Other
// text must be "true" in any case.
bool Helper::String2Bool(std::string_view value) {
    if (const auto number = ParseInt32(value)) return *number > 0;
    const std::string_view trimmed = TrimSpaces(value);
    return EqualsIgnoringAsciiCase(trimmed, "true");
}

// Parses as a three-part vector and drops z, so extra parts are harmless.
engine::Vector2 Helper::String2Vector2(std::string_view pos, std::string_view split) {
    const engine::Vector3 v = String2Vector3(pos, split);
    return {v.x, v.y};
}

engine::Vector3 Helper::String2Vector3(std::string_view pos, std::string_view split) {
    engine::Vector3 v;
    if (pos.empty()) return v;
    const auto parts = Split(pos, split.empty() ? "," : split);
    float* fields[] = {&v.x, &v.y, &v.z};
    // Missing parts leave their components at the initial value, parts past the third are ignored,
    // and an unreadable part becomes 0.
    for (std::size_t i = 0; i < parts.size() && i < 3; ++i) *fields[i] = String2Float(parts[i]);
    return v;
}

// Channels are integers on a 0 to 255 scale: "255,51,0" gives 1, 0.2, 0 and alpha 1. Values are
// not clamped, so 510 gives 2. Channels left out stay 0, except alpha, which stays 1.
engine::Color Helper::String2Color(std::string_view value, std::string_view split) {
    if (value.empty()) return engine::Color::White();
    const auto parts = Split(value, split.empty() ? "," : split);
    engine::Color c{0, 0, 0, 1};
    float* fields[] = {&c.r, &c.g, &c.b, &c.a};
    for (std::size_t i = 0; i < parts.size() && i < 4; ++i) *fields[i] = static_cast<float>(String2Int(parts[i])) / 255.0f;
    return c;
}

// Takes two digits per channel in the order r, g, b, a, without a leading '#', which would count
// as a bad digit. "FF3300" gives 1, 0.2, 0 and alpha 1. Text after the eighth character is not
// looked at.
engine::Color Helper::String2ColorHex(std::string_view value) {
    if (value.empty()) return engine::Color::White();
    engine::Color c{0, 0, 0, 1};
    float* fields[] = {&c.r, &c.g, &c.b, &c.a};
    for (std::size_t at = 0, i = 0; at < value.size() && i < 4; at += 2, ++i) {
        // With an odd length the last piece is a single digit and is read as its own value, so "F"
        // means 15, not 255.
        const std::string_view piece = value.substr(at, 2);
        int number = 0;
        for (char ch : piece) {
            const int d = HexDigit(ch);
            if (d < 0) {
                engine::log::Error("String2ColorHex: \"{}\" is not a hexadecimal colour", value);
                return engine::Color::White();
            }
            number = number * 16 + d;
        }
        *fields[i] = static_cast<float>(number) / 255.0f;
    }
    return c;
}

std::string Helper::ListInt2String(std::span<const int> list, char split) {
    std::string out;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (i > 0) out.push_back(split);
        out += std::to_string(list[i]);
    }
    return out;
}

// A formatting failure is logged and gives back the unformatted text, so callers get something to
// show instead of an exception.
std::string Helper::SafeFormat(std::string_view format, std::span<const FormatArg> args) {
    try {
        return FormatArgs(format, args);
    } catch (const std::exception& e) {
        engine::log::Error("SafeFormat \"{}\": {}", format, e.what());
        return std::string(format);
    }
}

// Every argument is passed as text, viewing paramList, which therefore has to stay alive during
// the call. An empty paramList still supplies one empty argument.
std::string Helper::SafeFormat(std::string_view format, std::string_view paramList) {
    const auto parts = Split(paramList, ";");
    std::vector<FormatArg> args(parts.begin(), parts.end());
    return SafeFormat(format, args);
}

// Thousands are cut off, not rounded: 9999 stays "9999" and 12999 becomes "12K". Negative amounts
// are below the limit and are written in full.
std::string Helper::FormatAmount(int count) {
    if (count == 10000) return "10K";
    if (count < 10000) return std::to_string(count);
    return std::to_string(count / 1000) + "K";
}

// Matches the listed spellings exactly, so "nULL" or " -1" counts as valid.
bool Helper::IsConfigStringValid(std::string_view value) {
    return !(value.empty() || value == "-1" || value == "null" || value == "Null" || value == "NULL");
}

float Helper::Distance(engine::Vector3 pos1, engine::Vector3 pos2) { return engine::Vector3::Distance(pos1, pos2); }

// Measures in the x-z plane and ignores height: (0, 5, 0) and (3, 9, 4) are 5 apart.
float Helper::Distance2D(engine::Vector3 pos1, engine::Vector3 pos2) {
    const float dx = pos1.x - pos2.x, dz = pos1.z - pos2.z;
    return std::sqrt(dx * dx + dz * dz);
}

// Compares squares to avoid a square root. Equal distances give false, and distance should not be
// negative, since squaring loses its sign.
bool Helper::IsDistanceLonger(engine::Vector3 pos1, engine::Vector3 pos2, float distance) {
    const engine::Vector3 d = pos1 - pos2;
    return engine::Vector3::Dot(d, d) > distance * distance;
}

std::optional<std::vector<std::uint8_t>> Helper::LoadDataFromFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        engine::log::Error("LoadDataFromFile: cannot read {}", path.string());
        return std::nullopt;
    }
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration. An empty file gives an empty vector, not nullopt.
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        engine::log::Error("LoadDataFromFile: read error in {}", path.string());
        return std::nullopt;
    }
    return bytes;
}

// Drops both the directory and the last extension: "ui/icon.big.png" gives "icon.big". A name
// without a dot gives an empty string.
std::string Helper::GetFileNameFromPath(std::string_view url) {
    const std::size_t slash = url.find_last_of("/\\");
    const std::string_view name = slash == std::string_view::npos ? url : url.substr(slash + 1);
    const std::size_t dot = name.rfind('.');
    return dot == std::string_view::npos ? std::string() : std::string(name.substr(0, dot));
}

// The result has no trailing slash; a path without a slash, or with its only slash in front, gives
// an empty string.
std::string Helper::GetDirFromPath(std::string_view url) {
    const std::size_t slash = url.find_last_of("/\\");
    return slash == std::string_view::npos ? std::string() : std::string(url.substr(0, slash));
}

// Cuts one '/' level per step: "a/b/c" with floor 2 gives "a". Backslashes do not count, a
// trailing slash uses up one step, and running out of levels gives an empty string. A floor of 0
// or less changes nothing.
std::string Helper::BackDir(std::string_view dir, int floor) {
    for (int i = 0; i < floor; ++i) {
        const std::size_t slash = dir.rfind('/');
        if (slash == std::string_view::npos) return {};
        dir = dir.substr(0, slash);
    }
    return std::string(dir);
}

void Helper::SetLocalPosition(engine::Transform& tran, float x, float y, float z) { tran.SetLocalPosition({x, y, z}); }

void Helper::SetLocalPosition(engine::Transform& tran, engine::Vector3 position) { tran.SetLocalPosition(position); }

void Helper::SetParent(engine::SceneObject* go, engine::SceneObject* parent) {
    if (!go || !parent) return;
    SetParent(&go->GetTransform(), &parent->GetTransform(), true);
}

void Helper::SetParent(engine::Transform* objTrans, engine::Transform* parent, bool resetPosition) {
    if (!objTrans || !parent) return;
    objTrans->SetParent(parent, true);
    // Comes after the change of parent because local values are relative to the parent then in
    // force.
    if (resetPosition) ResetTransform(*objTrans);
}

void Helper::ResetTransform(engine::Transform& objTrans) {
    objTrans.SetLocalPosition({});
    objTrans.SetLocalScale(engine::Vector3::One());
    objTrans.SetLocalRotation(engine::Quaternion::Identity());
}

void Helper::DestroyChildren(engine::Transform& parent) {
    // Runs from the last child down, so the remaining indices stay valid if a destroyed child
    // leaves the list at once.
    for (int i = parent.ChildCount() - 1; i >= 0; --i) engine::Destroy(&parent.GetChild(i)->Owner());
}

// Climbs from child's parent to the root, so descendants at any depth count but a transform is not
// its own child.
bool Helper::IsMyChild(const engine::Transform* parent, const engine::Transform* child) {
    if (!parent || !child) return false;
    for (const engine::Transform* t = child->Parent(); t; t = t->Parent()) {
        if (t->InstanceId() == parent->InstanceId()) return true;
    }
    return false;
}

// Depth-first and without testing the starting transform, unlike FindChildrenRecursively. A deep
// match under an earlier child wins over a direct child that comes later.
engine::Transform* Helper::FindChildRecursively(engine::Transform& parent, std::string_view name) {
    for (int i = 0; i < parent.ChildCount(); ++i) {
        engine::Transform* child = parent.GetChild(i);
        if (child->Owner().Name() == name) return child;
        if (engine::Transform* deeper = FindChildRecursively(*child, name)) return deeper;
    }
    return nullptr;
}

std::vector<engine::Transform*> Helper::FindChildrenRecursively(engine::Transform& parent, std::string_view name) {
    std::vector<engine::Transform*> found;
    Collect(parent, name, found);
    return found;
}

void Helper::PassLayer(const engine::SceneObject& layerTemplate, engine::SceneObject& go) {
    SetLayerRecursively(go, layerTemplate.Layer());
}

void Helper::SetLayerRecursively(engine::SceneObject& parent, int layer) {
    ForSubtree(parent, [layer](engine::SceneObject& o) { o.SetLayer(layer); });
}

// Does nothing when the root is not on originalLayer, even if descendants are. Otherwise objects
// on other layers keep theirs, but the walk still goes on below them.
void Helper::SwitchLayerRecursively(engine::SceneObject& parent, int newLayer, int originalLayer) {
    if (newLayer == originalLayer || parent.Layer() != originalLayer) return;
    ForSubtree(parent, [&](engine::SceneObject& o) {
        if (o.Layer() == originalLayer) o.SetLayer(newLayer);
    });
}

// Brings an angle into [-180, 180). fmod keeps the sign of its input, so each side needs its own
// correction: 270 gives -90, -190 gives 170, and 180 gives -180.
float Helper::AngleFit(float angle) {
    float r = std::fmod(angle, 360.0f);
    if (r < -180.0f) r += 360.0f;
    else if (r >= 180.0f) r -= 360.0f;
    return r;
}

engine::Vector3 Helper::EulerFit(engine::Vector3 euler) { return {AngleFit(euler.x), AngleFit(euler.y), AngleFit(euler.z)}; }

// The non-negative counterpart of AngleFit: -90 gives 270 and 450 gives 90.
float Helper::AngleFit2(float angle) {
    const float r = std::fmod(angle, 360.0f);
    return r < 0 ? r + 360.0f : r;
}

// Picks the equivalent of dest nearest to begin on each axis, so interpolation takes the short way
// round. From 350 to 10 the difference -340 becomes 20 and the result is 370, deliberately not
// wrapped back.
engine::Vector3 Helper::GetSmoothEulerDest(engine::Vector3 begin, engine::Vector3 dest) {
    return begin + EulerFit(dest - begin);
}

// Copies the arguments from start on; a start that is negative or at or past the end gives an
// empty list.
std::vector<std::string> Helper::NewStringList(std::span<const std::string> args, int start) {
    if (start < 0 || static_cast<std::size_t>(start) >= args.size()) return {};
    return {args.begin() + start, args.end()};
}

std::vector<std::any> Helper::NewArgList(std::span<const std::any> args, int start) {
    if (start < 0 || static_cast<std::size_t>(start) >= args.size()) return {};
    return {args.begin() + start, args.end()};
}

// any_cast needs the exact stored type: an int is returned, a std::string is parsed, and anything
// else, such as a 64-bit integer or a string literal, gives 0.
int Helper::QueryIntArgs(std::span<const std::any> args, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= args.size()) return 0;
    const std::any& arg = args[static_cast<std::size_t>(index)];
    if (const int* v = std::any_cast<int>(&arg)) return *v;
    if (const std::string* s = std::any_cast<std::string>(&arg)) return String2Int(*s);
    return 0;
}

// Only a stored bool counts; the text "true" or the number 1 gives false.
bool Helper::QueryBoolArgs(std::span<const std::any> args, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= args.size()) return false;
    const bool* v = std::any_cast<bool>(&args[static_cast<std::size_t>(index)]);
    return v && *v;
}

// A stored int or double gives 0, because no numeric conversion takes place.
float Helper::QueryFloatArgs(std::span<const std::any> args, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= args.size()) return 0;
    const float* v = std::any_cast<float>(&args[static_cast<std::size_t>(index)]);
    return v ? *v : 0.0f;
}

// Takes the text before the first parenthesis, or all of it when there is none, and removes inner
// spaces too: "Do It(1)" gives "DoIt".
std::string Helper::GetFuncName(std::string_view func) {
    const std::size_t end = func.find_first_of("()");
    std::string name;
    for (char c : func.substr(0, end)) {
        if (c != ' ') name.push_back(c);
    }
    return name;
}

// "Move(a, b c)" gives "a" and "b c": only the spaces around a parameter go. "Move()" gives one
// empty parameter, while text without '(' gives none.
std::vector<std::string> Helper::GetFuncParams(std::string_view func) {
    const std::size_t open = func.find('(');
    if (func.empty() || open == std::string_view::npos) return {};
    std::string_view inside = func.substr(open + 1);
    // Without a closing parenthesis find returns npos, and everything to the end is kept.
    inside = inside.substr(0, inside.find(')'));
    std::string cleaned;
    for (char c : inside) {
        if (c != '(') cleaned.push_back(c);
    }
    std::vector<std::string> params;
    for (std::string_view part : Split(cleaned, ",")) params.emplace_back(TrimSpaces(part));
    return params;
}

// Counts display width by UTF-16 unit: ASCII is 1, anything else 2. A character outside the basic
// plane takes two units and so counts 4.
int Helper::GetCharacterCount(std::string_view str) {
    int count = 0;
    for (char16_t unit : ToUtf16(str)) count += unit <= 127 ? 1 : 2;
    return count;
}

// Cuts out the part from "_#" up to the dot: "Foo_#12.Bar" gives "Foo.Bar" and "Foo_#12" gives
// "Foo". A name without "_#" gives an empty string, not the name itself.
std::string Helper::GetClassName(std::string_view name) {
    const std::size_t mark = name.find("_#");
    if (mark == std::string_view::npos) return {};
    std::string result(name.substr(0, mark));
    const std::size_t dot = name.find('.');
    if (dot != std::string_view::npos) result += name.substr(dot);
    return result;
}

}  // namespace fw
