/*
 * Turns JSON text into a VendorConfig that starts from the defaults and takes over only the
 * members that pass their checks. ParseJson builds the document and notes numbers too large for a
 * double, Section picks a sub-object, and a Reader copies single members, logging and skipping the
 * bad ones. The notes from the parse must reach each Reader, because such a number stands in the
 * document as null. File reading sits on top: ReadVendorConfig reports a file it cannot read, and
 * LoadVendorConfig turns that into the defaults.
 */
#include "engine/vendor/vendor_config.h"

#include "engine/core/log.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <utility>
#include <vector>

namespace engine::vendor {
namespace {

using nlohmann::json;

constexpr std::array<std::pair<DependencyStatus, std::string_view>, 5> kStatusNames{{
    {DependencyStatus::Available, "Available"},
    {DependencyStatus::Disabled, "Disabled"},
    {DependencyStatus::Missing, "Missing"},
    {DependencyStatus::UpdateRequired, "UpdateRequired"},
    {DependencyStatus::Unavailable, "Unavailable"},
}};

// A number in the text too large for a double: where it stands, by member path ("ads.loadDelay").
struct OutOfRange {
    std::size_t line = 0;
    std::string number;
};
using OutOfRangeNumbers = std::map<std::string, OutOfRange, std::less<>>;

// Builds the document like nlohmann's own parser, and notes the member path of a parse error.
class PathTrackingParser : public nlohmann::detail::json_sax_dom_parser<json> {
public:
    using Base = nlohmann::detail::json_sax_dom_parser<json>;
    // The methods below hide the base's rather than override them, which works because sax_parse
    // calls them through the type it is handed. The false keeps the base from throwing.
    explicit PathTrackingParser(json& root) : Base(root, false) {}

    bool start_object(std::size_t n) {
        // Opens a level with an empty name, which key() overwrites for each member, so the last
        // entry names the member being read.
        m_Path.emplace_back();
        return Base::start_object(n);
    }
    bool key(std::string& name) {
        m_Path.back() = name;
        return Base::key(name);
    }
    bool end_object() {
        m_Path.pop_back();
        return Base::end_object();
    }
    bool start_array(std::size_t n) {
        // All elements share this one name, so 1e999 inside an array at ads.loadDelay is noted as
        // "ads.loadDelay.[]", and the member itself is then refused as a non-number.
        m_Path.emplace_back("[]");
        return Base::start_array(n);
    }
    bool end_array() {
        m_Path.pop_back();
        return Base::end_array();
    }
    template <class Exception>
    bool parse_error(std::size_t position, const std::string& token, const Exception& error) {
        m_ErrorId = error.id;
        m_ErrorEnd = position;
        m_ErrorToken = token;
        return false;
    }

    // The path of the member being read when the error came.
    std::string Path() const {
        std::string path;
        for (const std::string& name : m_Path) path += (path.empty() ? "" : ".") + name;
        return path;
    }

    int m_ErrorId = 0;
    std::size_t m_ErrorEnd = 0;  // offset just past the token
    std::string m_ErrorToken;

private:
    std::vector<std::string> m_Path;
};

// Parses `text`. nlohmann refuses a whole text for one number too large for a double: each such
// number is noted in `outOfRange` and read as null instead, so only its member keeps its default.
json ParseJson(std::string text, OutOfRangeNumbers& outOfRange) {
    constexpr int kNumberOverflow = 406;
    // Bounds the number of full parses: after 64 replacements a further overflow discards the
    // document.
    constexpr int kMostNotes = 64;
    // Each round parses from the start, since a failed parse cannot be resumed. With {"ads":
    // {"loadDelay": 1e999}} the first round stops at 1e999 with the path ads.loadDelay, the text
    // becomes {"ads": {"loadDelay": null}}, and the second round succeeds.
    for (int notes = 0;; ++notes) {
        json root;
        PathTrackingParser parser(root);
        if (json::sax_parse(text, &parser)) return root;
        const std::string& token = parser.m_ErrorToken;
        const std::size_t end = parser.m_ErrorEnd;
        // Any other error ends here. The replacement goes ahead only when the token really stands
        // just before the reported offset, and the size tests come first so that the subtraction
        // cannot wrap below zero.
        if (parser.m_ErrorId != kNumberOverflow || notes == kMostNotes || end < token.size() || end > text.size() ||
            text.compare(end - token.size(), token.size(), token) != 0) {
            return json(json::value_t::discarded);
        }
        const std::size_t start = end - token.size();
        // Number tokens and null hold no newline, so earlier replacements leave this count true to
        // the caller's text.
        const auto line = static_cast<std::size_t>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(start), '\n')) + 1;
        outOfRange.insert_or_assign(parser.Path(), OutOfRange{line, token});
        text.replace(start, token.size(), "null");
    }
}

// Reads one optional member of `section`, keeping the default when it is missing; a value of the
// wrong type or outside [low, high] is logged and ignored.
class Reader {
public:
    // The path is a prefix with its dot, so "ads." and "loadDelay" join into the key used in the
    // notes. The section and the notes are held by reference and must outlive the reader.
    Reader(const json& section, std::string_view path, const OutOfRangeNumbers& outOfRange)
        : m_Section(section), m_Path(path), m_OutOfRange(outOfRange) {}

    void Number(const char* key, double& out, double low, double high) const {
        const json* value = Find(key);
        if (!value) return;
        if (!value->is_number() || !std::isfinite(value->get<double>()) || value->get<double>() < low ||
            value->get<double>() > high) {
            Refuse(key, *value);
            return;
        }
        out = value->get<double>();
    }

    template <class Int>
    void Integer(const char* key, Int& out, Int low, Int high) const {
        const json* value = Find(key);
        if (!value) return;
        // A number with a decimal point is refused, even 5.0. A value above the int64 range turns
        // negative on conversion and so falls under the low bound, which is 0 in each call here.
        if (!value->is_number_integer() || value->get<std::int64_t>() < static_cast<std::int64_t>(low) ||
            value->get<std::int64_t>() > static_cast<std::int64_t>(high)) {
            Refuse(key, *value);
            return;
        }
        out = static_cast<Int>(value->get<std::int64_t>());
    }

    void Text(const char* key, std::string& out) const {
        const json* value = Find(key);
        if (!value) return;
        if (!value->is_string()) {
            Refuse(key, *value);
            return;
        }
        out = value->get<std::string>();
    }

    template <class Enum, std::size_t N>
    void Choice(const char* key, Enum& out, const std::array<std::pair<Enum, std::string_view>, N>& names) const {
        const json* value = Find(key);
        if (!value) return;
        if (value->is_string()) {
            for (const auto& [member, name] : names) {
                if (name == value->get<std::string>()) {
                    out = member;
                    return;
                }
            }
        }
        // Reached for a non-string and for a name not in the table. The match is exact, so
        // "Worker" is refused while "worker" is accepted.
        Refuse(key, *value);
    }

private:
    const json* Find(const char* key) const {
        auto it = m_Section.find(key);
        if (it == m_Section.end()) return nullptr;
        // Must come before the value is returned: the document holds null here, and the caller
        // would log that as invalid instead of the number and its line. A null written in the file
        // has no note and is refused by the caller.
        if (auto huge = m_OutOfRange.find(std::string(m_Path) + key); huge != m_OutOfRange.end()) {
            log::Error("vendor config: line {}: {}{} = {} is out of range; the default is kept", huge->second.line,
                       m_Path, key, huge->second.number);
            return nullptr;
        }
        return &*it;
    }

    void Refuse(const char* key, const json& value) const {
        log::Error("vendor config: {}{} = {} is not valid; the default is kept", m_Path, key, value.dump());
    }

    const json& m_Section;
    std::string_view m_Path;
    const OutOfRangeNumbers& m_OutOfRange;
};

// A section that is present but not an object is logged and read as empty.
const json& Section(const json& root, const char* key) {
    // Static because a reference to it is returned and then kept by the Reader.
    static const json kEmpty = json::object();
    auto it = root.find(key);
    if (it == root.end()) return kEmpty;
    if (!it->is_object()) {
        log::Error("vendor config: \"{}\" is not an object; its defaults are kept", key);
        return kEmpty;
    }
    return *it;
}

}  // namespace

std::string_view DependencyStatusName(DependencyStatus status) {
    for (const auto& [member, name] : kStatusNames) {
        if (member == status) return name;
    }
    return "Unavailable";
}

VendorConfig ParseVendorConfig(std::string_view text) {
    VendorConfig config;
    OutOfRangeNumbers huge;
    const json root = ParseJson(std::string(text), huge);
    if (root.is_discarded() || !root.is_object()) {
        log::Error("vendor config: not a JSON object; the defaults are used");
        return config;
    }

    constexpr std::array<std::pair<CallbackThread, std::string_view>, 2> kThreads{{
        {CallbackThread::Caller, "caller"},
        {CallbackThread::Worker, "worker"},
    }};
    Reader(root, "", huge).Choice("callbackThread", config.callbackThread, kThreads);

    constexpr double kHuge = std::numeric_limits<double>::max();
    constexpr int kMaxInt = std::numeric_limits<int>::max();
    AdSimulation& ads = config.ads;
    Reader a(Section(root, "ads"), "ads.", huge);
    a.Number("fillRate", ads.fillRate, 0.0, 1.0);
    a.Number("loadDelay", ads.loadDelay, 0.0, kHuge);
    a.Number("initDelay", ads.initDelay, 0.0, kHuge);
    a.Integer("loadFailures", ads.loadFailures, 0, kMaxInt);
    a.Integer("displayFailures", ads.displayFailures, 0, kMaxInt);
    a.Number("revenue", ads.revenue, -kHuge, kHuge);
    a.Text("revenuePrecision", ads.revenuePrecision);
    a.Text("networkName", ads.networkName);
    a.Number("interstitialCountdown", ads.interstitialCountdown, 0.0, kHuge);
    a.Number("rewardedCountdown", ads.rewardedCountdown, 0.0, kHuge);
    // A value below one second is refused, not raised to 1: 0.5 leaves the default 30.
    a.Number("bannerRefresh", ads.bannerRefresh, 1.0, kHuge);
    a.Text("rewardLabel", ads.rewardLabel);
    a.Integer("rewardAmount", ads.rewardAmount, 0, kMaxInt);
    // The type is spelled out because the int literal 0 and the uint32_t seed would give the
    // template two different types.
    a.Integer<std::uint32_t>("seed", ads.seed, 0, std::numeric_limits<std::uint32_t>::max());

    Reader an(Section(root, "analytics"), "analytics.", huge);
    an.Choice("dependencyStatus", config.analytics.dependencyStatus, kStatusNames);
    an.Integer("eventFailures", config.analytics.eventFailures, 0, kMaxInt);

    Reader so(Section(root, "social"), "social.", huge);
    so.Number("initDelay", config.social.initDelay, 0.0, kHuge);
    return config;
}

Result<VendorConfig> ReadVendorConfig(const std::filesystem::path& file) {
    std::error_code error;
    if (!std::filesystem::exists(file, error)) return VendorConfig{};
    std::ifstream in;
    // A directory or other special file is not opened, so the is_open test below turns it into an
    // error.
    if (std::filesystem::is_regular_file(file, error)) in.open(file, std::ios::binary);
    std::string text;
    if (in) text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (!in.is_open() || in.bad()) return Fail(fmt::format("cannot read the vendor config {}", file.string()));
    log::Info("vendor config: {}", file.string());
    return ParseVendorConfig(text);
}

VendorConfig LoadVendorConfig(const std::filesystem::path& file) {
    Result<VendorConfig> read = ReadVendorConfig(file);
    if (read) return std::move(read).Value();
    log::Error("vendor config: {}; the defaults are used", read.Error());
    return VendorConfig{};
}

}  // namespace engine::vendor
