#pragma once
// Registers the effect panel (its template types and its panel record) and the hub's UI animation
// components (UIAnimation, UIRotate, SafeArea) for templates. Called once from the application's
// list of registrations.

namespace hub {

void RegisterEffectPanel();

}  // namespace hub
