#pragma once
// Where the UI widgets find the UI camera and the root canvas's rectangle. The panel layer's UI
// root installs its own answers; until then (and in tests that install none) the camera is the
// scene's main camera and there is no root canvas rectangle. Main thread only.
#include <functional>

namespace engine {
class Camera;
class RectTransform;
}  // namespace engine

namespace fw {

class UICameraLocator {
public:
    using CameraSource = std::function<engine::Camera*()>;
    using CanvasSource = std::function<engine::RectTransform*()>;

    // The UI camera; nullptr when there is none.
    static engine::Camera* UICamera();
    // The root canvas's rectangle; nullptr when there is none.
    static engine::RectTransform* RootCanvasRect();

    // Empty functions restore the defaults.
    static void SetCameraSource(CameraSource source);
    static void SetCanvasSource(CanvasSource source);
};

}  // namespace fw
