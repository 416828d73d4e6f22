#include "engine/vendor/vendor_config.h"

#include "engine/core/log.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cmath>
#include <fstream>
#include <limits>
#include <iterator>
#include <utility>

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

// Reads one optional member of `section`, keeping the default when it is missing; a value of the
// wrong type or outside [low, high] is logged and ignored.
class Reader {
public:
    Reader(const json& section, std::string_view path) : m_Section(section), m_Path(path) {}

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
        Refuse(key, *value);
    }

private:
    const json* Find(const char* key) const {
        auto it = m_Section.find(key);
        return it == m_Section.end() ? nullptr : &*it;
    }

    void Refuse(const char* key, const json& value) const {
        log::Error("vendor config: {}{} = {} is not valid; the default is kept", m_Path, key, value.dump());
    }

    const json& m_Section;
    std::string_view m_Path;
};

// A section that is present but not an object is logged and read as empty.
const json& Section(const json& root, const char* key) {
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
    json root = json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        log::Error("vendor config: not a JSON object; the defaults are used");
        return config;
    }

    constexpr std::array<std::pair<CallbackThread, std::string_view>, 2> kThreads{{
        {CallbackThread::Caller, "caller"},
        {CallbackThread::Worker, "worker"},
    }};
    Reader(root, "").Choice("callbackThread", config.callbackThread, kThreads);

    constexpr double kHuge = std::numeric_limits<double>::max();
    constexpr int kMaxInt = std::numeric_limits<int>::max();
    AdSimulation& ads = config.ads;
    Reader a(Section(root, "ads"), "ads.");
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
    a.Number("bannerRefresh", ads.bannerRefresh, 1.0, kHuge);
    a.Text("rewardLabel", ads.rewardLabel);
    a.Integer("rewardAmount", ads.rewardAmount, 0, kMaxInt);
    a.Integer<std::uint32_t>("seed", ads.seed, 0, std::numeric_limits<std::uint32_t>::max());

    Reader an(Section(root, "analytics"), "analytics.");
    an.Choice("dependencyStatus", config.analytics.dependencyStatus, kStatusNames);
    an.Integer("eventFailures", config.analytics.eventFailures, 0, kMaxInt);

    Reader so(Section(root, "social"), "social.");
    so.Number("initDelay", config.social.initDelay, 0.0, kHuge);
    return config;
}

VendorConfig LoadVendorConfig(const std::filesystem::path& file) {
    std::error_code error;
    if (!std::filesystem::exists(file, error)) return VendorConfig{};
    std::ifstream in;
    if (std::filesystem::is_regular_file(file, error)) in.open(file, std::ios::binary);
    std::string text;
    if (in) text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (!in.is_open() || in.bad()) {
        log::Error("vendor config: cannot read {}; the defaults are used", file.string());
        return VendorConfig{};
    }
    log::Info("vendor config: {}", file.string());
    return ParseVendorConfig(text);
}

}  // namespace engine::vendor
