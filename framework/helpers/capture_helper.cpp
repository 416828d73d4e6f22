/*
 * Captures run as routines that wait for the end of the frame, obtain pixels, write a JPEG and
 * report through a callback. CaptureAsUITransform only works out a pixel rectangle and hands it to
 * CaptureScreenTexture, which reads the screen back and cuts the rectangle out with Crop. Capture
 * renders one camera into a texture of its own instead. Both saving routines take their file path
 * from GetTextureSavePath.
 */
#include "framework/helpers/capture_helper.h"

#include <algorithm>
#include <filesystem>
#include <memory>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/render/jpeg_io.h"
#include "engine/render/render_service.h"
#include "engine/time/time.h"
#include "framework/runtime/path_helper.h"
#include "framework/ui/ui_camera_locator.h"
#include "framework/util/log.h"
#include "framework/util/string_hash.h"

namespace fw {

namespace {

std::string HashedPath(const std::string& text) {
    // Equal texts give the same path, so two captures with one prefix aim at the same file.
    return CaptureHelper::persistentDataPath4Capture() + std::to_string(StringHash(text)) + ".jpg";
}

// The rectangle (x, y, width, height; y from the bottom) of `screen`, whose rows run from the top.
// Pixels outside the screen stay black; alpha is opaque (the file has no alpha).
engine::TexturePtr Crop(const engine::Texture& screen, int x, int y, int width, int height) {
    // A zero or negative size becomes 1, so corners given in reverse order yield a one-pixel side
    // instead of an invalid texture.
    auto out = std::make_shared<engine::Texture>(std::max(width, 1), std::max(height, 1), engine::Color32{0, 0, 0, 255});
    for (int row = 0; row < out->Height(); ++row) {
        const int sy = screen.Height() - 1 - (y + row);
        for (int col = 0; col < out->Width(); ++col) {
            const int sx = x + col;
            if (sx < 0 || sy < 0 || sx >= screen.Width() || sy >= screen.Height()) continue;
            engine::Color32 c = screen.GetPixel(sx, sy);
            c.a = 255;
            // Row 0 is the lowest line of the rectangle, so it goes into the last row of the
            // output, which keeps the picture upright.
            out->SetPixel(col, out->Height() - 1 - row, c);
        }
    }
    return out;
}

}  // namespace

std::string CaptureHelper::persistentDataPath4Capture() {
    const std::string path = PathHelper::persistentDataPath() + "/Capture/";
    std::error_code error;
    // The error-code overload does not throw, and the path is returned whether or not the folder
    // could be made.
    std::filesystem::create_directories(path, error);
    return path;
}

std::string CaptureHelper::GetTextureSavePath(const engine::Camera& camera) {
    // The frame count separates captures of one camera made in different frames; within a frame,
    // cameras with equal names share a path.
    return HashedPath(fmt::format("{}{}{}", camera.Owner().Name(), engine::Time::FrameCount(), kApplicationIdentifier));
}

std::string CaptureHelper::GetTextureSavePath(std::string_view prefixName) {
    return HashedPath(fmt::format("{}{}", prefixName, kApplicationIdentifier));
}

engine::Routine CaptureHelper::Capture(engine::Camera* camera, bool autoSave, CaptureListener listener) {
    if (!listener || !camera) co_return;
    const engine::Ref<engine::Camera> watched(camera);
    co_await engine::Wait::EndOfFrame();
    if (!watched) co_return;  // the camera went during the wait: nothing to capture
    const engine::Screen& screen = engine::GetScreen();
    auto texture = std::make_shared<engine::Texture>(screen.Width(), screen.Height());
    engine::Runtime::Current().Service<engine::RenderService>().RenderCameraToTexture(*watched, *texture);
    std::string path;
    if (autoSave) {
        const std::string target = GetTextureSavePath(*watched);
        if (engine::Result<bool> saved = engine::SaveJpg(*texture, target); saved) {
            path = target;
            Log::i("Success Save Capture to:" + path);
        } else {
            engine::log::Error("{}", saved.Error());
        }
    }
    // Runs after a failed save too: the texture is valid by then, and only the path is left empty.
    listener(texture, path);
}

// The prefix and the callback are taken by value, because the routine's frame must own them across
// the wait.
engine::Routine CaptureHelper::CaptureScreenTexture(std::string prefixName, int capX, int capY, int width, int height,
                                                    SaveCallback callBack) {
    co_await engine::Wait::EndOfFrame();
    const std::string path = GetTextureSavePath(prefixName);
    const engine::TexturePtr screen = engine::Runtime::Current().Service<engine::RenderService>().Capture();
    if (!screen) {
        engine::log::Error("Capture failed: no screen to read for {}", path);
        if (callBack) callBack(false, path);
        co_return;
    }
    const engine::TexturePtr texture = Crop(*screen, capX, capY, width, height);
    if (engine::Result<bool> saved = engine::SaveJpg(*texture, path); !saved) {
        engine::log::Error("{}", saved.Error());
        if (callBack) callBack(false, path);
        co_return;
    }
    if (callBack) callBack(true, path);
}

engine::Routine CaptureHelper::CaptureAsUITransform(std::string prefixName, const engine::Transform& leftBottom,
                                                    const engine::Transform& topRight, SaveCallback callBack,
                                                    engine::Camera* uiCamera) {
    engine::Camera* camera = uiCamera ? uiCamera : UICameraLocator::UICamera();
    if (!camera) {
        engine::log::Error("Capture failed: no UI camera for {}", prefixName);
        if (callBack) callBack(false, {});
        co_return;
    }
    // The transforms are used only before the co_await, so the references need not stay valid
    // during the wait.
    const engine::Vector3 a = camera->WorldToScreenPoint(leftBottom.Position());
    const engine::Vector3 b = camera->WorldToScreenPoint(topRight.Position());
    // The size is truncated after the subtraction: corners at x = 100.7 and 300.5 give capX 100
    // and width 199, not 200.
    co_await CaptureScreenTexture(std::move(prefixName), static_cast<int>(a.x), static_cast<int>(a.y),
                                  static_cast<int>(b.x - a.x), static_cast<int>(b.y - a.y), std::move(callBack));
}

}  // namespace fw
