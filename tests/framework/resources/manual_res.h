#pragma once
// A test kind ("Manual:<name>") whose asynchronous read ends when the test says so, so tests can
// order the ends of loads exactly. Its routine counts its steps and its finish calls.

#include <map>
#include <memory>
#include <string>

#include "engine/routines/async_operation.h"
#include "framework/resources/abstract_res.h"
#include "framework/resources/res_factory.h"
#include "framework/resources/res_mgr.h"

namespace tovex_test {

class ManualRes final : public fw::AbstractRes {
public:
    static constexpr const char* kPrefix = "Manual:";

    // Registers the kind once.
    static void Register() {
        static const bool registered = [] {
            fw::ResFactory::RegisterResCreate(kPrefix, [](const std::string& name) -> fw::ResPtr {
                auto res = std::make_shared<ManualRes>();
                res->SetUp(name);
                return res;
            });
            return true;
        }();
        (void)registered;
    }

    // The pending read, made when the routine starts.
    std::shared_ptr<engine::AsyncOperation> read;
    bool succeed = true;
    bool started = false;
    // The texture the loaded asset carries (none by default).
    engine::TexturePtr texture;
    bool LoadSync() override {
        if (!CheckLoadAble()) return false;
        asset(std::make_shared<engine::Asset>());
        resState(fw::eResState::kReady);
        return true;
    }
    void LoadAsync() override {
        if (!CheckLoadAble()) return;
        SetResState(fw::eResState::kLoading);
        fw::ResMgr::S()->PostIEnumeratorTask(shared_from_this());
    }
    engine::Routine StartIEnumeratorTask(FinishCallback finish) override {
        return Run(std::static_pointer_cast<ManualRes>(shared_from_this()), std::move(finish));
    }
    // Ends the read in a later frame.
    void End(bool success = true) {
        succeed = success;
        read->Complete();
    }

protected:
    float CalculateProgress() const override { return 0.5f; }
    void OnReleaseRes() override { asset(nullptr); }

private:
    static engine::Routine Run(std::shared_ptr<ManualRes> self, FinishCallback finish) {
        self->started = true;
        self->read = std::make_shared<engine::AsyncOperation>();
        co_await engine::Wait::Operation(self->read);
        if (self->succeed && self->refCount() > 0) {
            auto loaded = std::make_shared<engine::Asset>();
            loaded->texture = self->texture;
            self->asset(std::move(loaded));
            self->resState(fw::eResState::kReady);
        } else {
            self->OnResLoadFailed();
        }
        finish();
    }
};

}  // namespace tovex_test
