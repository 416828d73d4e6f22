#pragma once
// A world for audio service tests: a runtime on the virtual clock with the silent device, a
// preference store of its own, and clips served by name through a test resource kind ("button"
// and friends), so the service loads them as it would from a bundle.

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/prefs/preference_store.h"
#include "engine/resources/asset.h"
#include "framework/audio/audio_mgr.h"
#include "framework/resources/abstract_res.h"
#include "framework/resources/res_factory.h"
#include "tests/engine/audio/clip_maker.h"
#include "tests/support/temp_dir.h"

namespace tovex_test {

// Clips by name; names not in the map fail to load, names mapped to a text asset load as text.
class TestClips {
public:
    static std::map<std::string, engine::AssetPtr, std::less<>>& Assets() {
        static std::map<std::string, engine::AssetPtr, std::less<>> assets;
        return assets;
    }
    static void AddClip(const std::string& name, float seconds) {
        const auto frames = static_cast<std::size_t>(std::lround(seconds * 8000.0f));
        auto asset = std::make_shared<engine::Asset>();
        asset->kind = engine::AssetKind::Clip;
        asset->name = name;
        asset->clip = audio_test::MakeClip(name, 8000, 1, std::vector<float>(frames, 0.25f));
        Assets()[name] = asset;
    }
    static void AddText(const std::string& name) {
        auto asset = std::make_shared<engine::Asset>();
        asset->name = name;
        asset->text = std::make_shared<engine::TextAsset>(engine::TextAsset{name, "not a clip"});
        Assets()[name] = asset;
    }
};

// The resource kind: names beginning with "clip/", and the names TestClips holds when loaded.
class TestClipRes final : public fw::AbstractRes {
public:
    static void Register() {
        static const bool registered = [] {
            struct Wrap final : fw::IResCreatorWrap {
                bool CheckResType(std::string_view name) const override {
                    return name.starts_with("clip/") || TestClips::Assets().contains(name);
                }
                fw::ResPtr CreateRes(const std::string& name) const override {
                    auto res = std::make_shared<TestClipRes>();
                    res->SetUp(name);
                    return res;
                }
            };
            fw::ResFactory::RegisterResCreateWarp(std::make_shared<Wrap>());
            return true;
        }();
        (void)registered;
    }
    bool LoadSync() override {
        if (!CheckLoadAble()) return false;
        auto it = TestClips::Assets().find(name());
        if (it == TestClips::Assets().end()) {
            OnResLoadFailed();
            return false;
        }
        asset(it->second);
        resState(fw::eResState::kReady);
        return true;
    }

protected:
    void OnReleaseRes() override { asset(nullptr); }
};

class AudioWorld {
public:
    AudioWorld() {
        TestClipRes::Register();
        fw::AudioMgr::UsePreferenceStore(m_Prefs.get());
    }
    ~AudioWorld() {
        m_Runtime.reset();
        fw::AudioMgr::UsePreferenceStore(nullptr);
    }
    engine::Runtime& Runtime() { return *m_Runtime; }
    engine::PreferenceStore& Prefs() { return *m_Prefs; }
    fw::AudioMgr& Audio() { return *fw::AudioMgr::S(); }

private:
    TempDir m_Dir;
    std::unique_ptr<engine::PreferenceStore> m_Prefs = std::make_unique<engine::PreferenceStore>(m_Dir / "prefs.sqlite3");
    std::unique_ptr<engine::Runtime> m_Runtime = std::make_unique<engine::Runtime>();
};

}  // namespace tovex_test
