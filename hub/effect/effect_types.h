#pragma once
// Registers the component types of the effect panel's template and the hub's UI animation
// components (UIAnimation, UIRotate, SafeArea) for templates.

namespace hub {

void RegisterEffectTypes();

}  // namespace hub
