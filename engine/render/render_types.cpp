/*
 * Passes the static types of the camera, sprite renderer and line renderer to the type registry,
 * one call for each.
 */
#include "engine/render/render_types.h"

#include "engine/core/field_table.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_renderer.h"

namespace engine {

void RegisterRenderTypes() {
    TypeRegistry::Register(Camera::StaticType());
    TypeRegistry::Register(SpriteRenderer::StaticType());
    TypeRegistry::Register(LineRenderer::StaticType());
}

}  // namespace engine
