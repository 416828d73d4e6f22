#include "engine/vendor/ad_overlay.h"

#include "engine/core/scene_object.h"
#include "engine/render/sprite_factory.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/vendor/vendor_sdks.h"

#include <cmath>
#include <mutex>

namespace engine::vendor {

// The SDK's view of the overlay: holds the presented ad until it is dismissed. Safe from any
// thread; it knows nothing of the runtime, so the SDK may keep it as long as it likes.
class AdOverlay::Inbox : public AdPresenter {
public:
    void Present(std::shared_ptr<ShownAd> ad) override {
        std::lock_guard lock(m_Mutex);
        m_Ad = std::move(ad);
    }
    void Dismiss(const ShownAd& ad) override {
        std::lock_guard lock(m_Mutex);
        if (m_Ad.get() == &ad) m_Ad.reset();
    }
    std::shared_ptr<ShownAd> Current() const {
        std::lock_guard lock(m_Mutex);
        return m_Ad;
    }

private:
    mutable std::mutex m_Mutex;
    std::shared_ptr<ShownAd> m_Ad;
};

namespace {

constexpr Color kBackdrop{0.02f, 0.03f, 0.06f, 0.88f};
constexpr Color kPanel{0.13f, 0.16f, 0.24f, 1};
constexpr Color kCloseButton{0.98f, 0.78f, 0.22f, 1};
constexpr Color kLight{1, 1, 1, 1};
constexpr Color kDark{0.08f, 0.08f, 0.1f, 1};

RectTransform& Rect(SceneObject& o) { return static_cast<RectTransform&>(o.GetTransform()); }

// A child of `parent` of `size` reference pixels, its centre `offset` from the parent's centre.
SceneObject& Child(SceneObject& parent, const char* name, Vector2 offset, Vector2 size) {
    SceneObject& o = SceneObject::CreateWith<RectTransform>(name, &parent);
    Rect(o).Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, offset, size);
    return o;
}

// A child stretched over the whole of `parent`.
SceneObject& Stretched(SceneObject& parent, const char* name) {
    SceneObject& o = SceneObject::CreateWith<RectTransform>(name, &parent);
    Rect(o).Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    return o;
}

Image& RoundedImage(SceneObject& o, Color colour) {
    Image& image = o.AddComponent<Image>();
    image.SetSprite(sprites::RoundedRect(120, 120, 40));
    image.SetImageType(Image::ImageType::Sliced);
    image.SetColor(colour);
    return image;
}

Text& Label(SceneObject& o, const std::string& text, int fontSize, bool bold, Color colour) {
    Text& label = o.AddComponent<Text>();
    label.SetText(text);
    label.SetFontSize(fontSize);
    label.SetBold(bold);
    label.SetAlignment(TextAnchor::MiddleCenter);
    label.SetColor(colour);
    label.raycastTarget = false;
    return label;
}

}  // namespace

AdOverlay::AdOverlay(Runtime& runtime)
    : m_Runtime(runtime), m_Inbox(std::make_shared<Inbox>()),
      m_Hook(runtime.AddPhaseHook(FramePhase::Update, [this] { Sync(); })) {
    Sdks().Ads().SetPresenter(m_Inbox);
}

AdOverlay::~AdOverlay() {
    m_Runtime.RemovePhaseHook(m_Hook);
    if (VendorSdks* sdks = InstalledSdks()) sdks->Ads().ReleasePresenter(*m_Inbox);
    // The overlay's objects went with the scene, before the services.
}

std::string AdOverlay::CountdownText(AdFormat format, double remaining) {
    const long seconds = std::lround(std::ceil(std::max(0.0, remaining)));
    if (format == AdFormat::Rewarded) return seconds > 0 ? "Reward in " + std::to_string(seconds) : "Reward earned";
    return seconds > 0 ? "Ad ends in " + std::to_string(seconds) : "Ad over";
}

void AdOverlay::Sync() {
    std::shared_ptr<ShownAd> ad = m_Inbox->Current();
    // A closed ad leaves the screen at once; the SDK dismisses it on its next tick.
    if (ad && ad->Closed()) ad.reset();
    if (ad != m_Ad) {
        Teardown();
        m_Ad = std::move(ad);
    }
    if (!m_Ad) return;
    // Built on the first frame, and again should someone have destroyed it.
    if (!m_Root) Build();
    Refresh();
}

void AdOverlay::Build() {
    SceneObject& root = SceneObject::CreateWith<RectTransform>("AdOverlay");
    root.KeepAcrossScenes();
    Canvas& canvas = root.AddComponent<Canvas>();
    canvas.renderMode = RenderMode::ScreenSpaceOverlay;
    canvas.SetSortingOrder(kSortingOrder);
    CanvasScaler& scaler = root.AddComponent<CanvasScaler>();
    scaler.referenceResolution = {1080, 1920};
    root.AddComponent<GraphicRaycaster>();

    // Takes every pointer that misses the panel's button, so nothing below reacts.
    Image& backdrop = Stretched(root, "Backdrop").AddComponent<Image>();
    backdrop.SetColor(kBackdrop);

    SceneObject& panel = Child(root, "Panel", {0, 0}, {900, 1100});
    RoundedImage(panel, kPanel);
    const bool rewarded = m_Ad->Format() == AdFormat::Rewarded;
    Label(Child(panel, "Kind", {0, 380}, {820, 120}), rewarded ? "Rewarded ad" : "Interstitial ad", 72, true, kLight);
    m_Countdown = &Label(Child(panel, "Countdown", {0, 60}, {820, 160}), "", 96, true, kLight);

    SceneObject& close = Child(panel, "Close", {0, -360}, {480, 160});
    RoundedImage(close, kCloseButton);
    Button& button = close.AddComponent<Button>();
    button.onClick.Add([ad = std::weak_ptr<ShownAd>(m_Ad)] {
        if (auto shown = ad.lock()) shown->Close();
    });
    Label(Stretched(close, "Label"), "Close", 64, true, kDark);

    m_Root = &root;
}

void AdOverlay::Refresh() {
    if (Text* countdown = m_Countdown.Get()) countdown->SetText(CountdownText(m_Ad->Format(), m_Ad->Remaining()));
}

void AdOverlay::Teardown() {
    if (SceneObject* root = m_Root.Get()) {
        root->SetActive(false);  // off screen and out of the raycasts this frame
        Destroy(root);
    }
    m_Root.Reset();
    m_Countdown.Reset();
}

}  // namespace engine::vendor
