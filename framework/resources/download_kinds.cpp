// The set-up and response handling of the three download kinds.
#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/resources/asset_decode.h"
#include "framework/resources/local_audio_res.h"
#include "framework/resources/net_image_res.h"
#include "framework/resources/net_text_res.h"
#include "framework/util/string_hash.h"

namespace fw {

namespace {

// Decodes the response as a file of the given extension; nullptr (logged) when it does not decode.
engine::AssetPtr Decode(const WebRequest& request, std::string_view fileName) {
    return engine::FinishAsset(engine::PrepareAsset(fileName, request.url(), request.bytes()));
}

}  // namespace

// Depends on the url alone, so a picture and a text from the same url get the same name.
std::string PhotoCacheName(std::string_view url) { return fmt::format("Photo_{}", StringHash(url)); }

void LocalAudioRes::SetUp(const std::string& name) {
    AbstractRes::SetUp(name);
    if (name.size() > PREFIX_KEY.size()) SetUrlText(name.substr(PREFIX_KEY.size()));
}

bool LocalAudioRes::TakeResponse(const WebRequest& request) {
    // The fixed name makes the bytes decode as WAV, whatever extension the url has.
    engine::AssetPtr clip = Decode(request, "clip.wav");
    if (!clip) return false;
    asset(std::move(clip));
    return true;
}

void NetImageRes::SetUp(const std::string& name) {
    AbstractRes::SetUp(name);
    // substr throws when it starts past the end, so the start is clamped: a name no longer than
    // the prefix gives an empty url, which SetUrl ignores.
    SetUrl(name.substr(std::min(name.size(), PREFIX_KEY.size())));
}

void NetImageRes::SetUrl(std::string url) {
    if (url.empty()) return;
    // The hash must be taken before the url is moved away on the next line.
    m_HashCode = PhotoCacheName(url);
    SetUrlText(std::move(url));
}

bool NetImageRes::TakeResponse(const WebRequest& request) {
    engine::AssetPtr picture = Decode(request, "picture.png");
    if (!picture) return false;
    asset(std::move(picture));
    return true;
}

void NetTextRes::SetUp(const std::string& name) {
    AbstractRes::SetUp(name);
    SetUrl(name.substr(std::min(name.size(), PREFIX_KEY.size())));
}

void NetTextRes::SetUrl(std::string url) {
    if (url.empty()) return;
    m_HashCode = PhotoCacheName(url);
    SetUrlText(std::move(url));
}

bool NetTextRes::TakeResponse(const WebRequest& request) {
    // The bytes are kept undecoded, so this cannot fail on content: an empty response still counts
    // as a loaded text. Callers read it through rawAsset(), as asset() is not set here.
    SetRawAsset(request.bytes());
    return true;
}

}  // namespace fw
