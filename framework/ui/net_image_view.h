#pragma once
// NetImageView: shows on a raw image a picture fetched from an address, through the resource
// manager's "NetImage:" kind. It holds at most a current and a previous resource, each with one
// reference and its finish handler registered; the previous one stays on screen while the next
// loads (when m_HideWhenLoading is clear) and is let go once the next one ends.
#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/field_table.h"
#include "engine/core/ref.h"
#include "framework/resources/abstract_res.h"

namespace engine {
class RawImage;
}

namespace fw {

class NetImageView : public engine::Behaviour {
    TOVEX_COMPONENT_TYPE()

public:
    NetImageView() : engine::Behaviour(engine::kHookNone) {}

    engine::Ref<engine::RawImage> m_Image;  // taken from the same object when unset
    std::string m_PrefixKey = "NetImage:";
    std::string m_Url;
    bool m_HideWhenLoading = true;

    const std::string& imageUrl() const { return m_Url; }
    // A different address requests the picture.
    void imageUrl(const std::string& url);
    const std::string& prefixKey() const { return m_PrefixKey; }
    void prefixKey(const std::string& prefix) { m_PrefixKey = prefix; }
    // Replaces the action run after each picture shown.
    void RegisterShowCallback(std::function<void()> action) { m_ShowCallback = std::move(action); }
    void RequestUpdateImage();

    const ResPtr& currentRes() const { return m_Res; }
    const ResPtr& previousRes() const { return m_PreRes; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnResLoadFinish(bool result, IRes& res);
    // Unregisters the handler, drops the reference and forgets the resource.
    void Release(ResPtr& res);

    ResPtr m_Res;
    ResPtr m_PreRes;
    std::function<void()> m_ShowCallback;
};

}  // namespace fw
