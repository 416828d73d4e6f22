/*
 * Answers for the UI camera and root canvas by calling the installed source on each query, so
 * nothing is cached here.
 */
#include "framework/ui/ui_camera_locator.h"

#include <utility>

#include "engine/render/camera.h"

namespace fw {
namespace {

// A function-local static is built on first use, so a source can be installed even during static
// initialisation.
UICameraLocator::CameraSource& CameraSlot() {
    static UICameraLocator::CameraSource source;
    return source;
}

UICameraLocator::CanvasSource& CanvasSlot() {
    static UICameraLocator::CanvasSource source;
    return source;
}

}  // namespace

engine::Camera* UICameraLocator::UICamera() { return CameraSlot() ? CameraSlot()() : engine::Camera::Main(); }

engine::RectTransform* UICameraLocator::RootCanvasRect() { return CanvasSlot() ? CanvasSlot()() : nullptr; }

void UICameraLocator::SetCameraSource(CameraSource source) { CameraSlot() = std::move(source); }

void UICameraLocator::SetCanvasSource(CanvasSource source) { CanvasSlot() = std::move(source); }

}  // namespace fw
