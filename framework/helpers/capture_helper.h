#pragma once
// CaptureHelper: the screen, a camera's view or a screen rectangle into a new texture and a JPEG
// file under the data folder's "Capture/". The captures are routines that wait for the end of the
// frame; the textures they make belong to the listener or callback. Main thread only.

#include <functional>
#include <string>
#include <string_view>

#include "engine/render/texture.h"
#include "engine/routines/routine.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

namespace fw {

struct CaptureHelper {
    // The application identifier that capture file names hash in.
    static constexpr std::string_view kApplicationIdentifier = "com.tovex.games";

    // Called with the texture and the saved file's path; the path is empty without a save, and
    // when the save failed (logged), so it never names a file that was not written.
    using CaptureListener = std::function<void(engine::TexturePtr texture, const std::string& path)>;
    // Called with whether the file was written, and its path.
    using SaveCallback = std::function<void(bool success, const std::string& path)>;

    // PathHelper::persistentDataPath() + "/Capture/", created when missing.
    static std::string persistentDataPath4Capture();

    // What `camera` sees at the screen's size; with `autoSave` also written as a JPEG file. Without
    // a listener or a camera the routine ends at once and calls nothing.
    static engine::Routine Capture(engine::Camera* camera, bool autoSave, CaptureListener listener);
    // The screen rectangle (capX, capY, width, height) in pixels, y from the bottom, as a JPEG
    // file named after `prefixName`.
    static engine::Routine CaptureScreenTexture(std::string prefixName, int capX, int capY, int width, int height,
                                                SaveCallback callBack);
    // The screen rectangle between two UI transforms, projected through `uiCamera` (when null, the
    // UI camera of UICameraLocator); values truncated to whole pixels. The transforms
    // are read when the routine starts.
    static engine::Routine CaptureAsUITransform(std::string prefixName, const engine::Transform& leftBottom,
                                                const engine::Transform& topRight, SaveCallback callBack,
                                                engine::Camera* uiCamera = nullptr);

    // persistentDataPath4Capture() + the decimal string hash of the camera object's name, the
    // frame count and the application identifier (or of the prefix and the identifier) + ".jpg".
    static std::string GetTextureSavePath(const engine::Camera& camera);
    static std::string GetTextureSavePath(std::string_view prefixName);
};

}  // namespace fw
