/*
 * Registers the component's type with Behaviour as its base, built on first use and then shared.
 */
#include "framework/runtime/pools/pool_object_component.h"

namespace fw {

const engine::TypeInfo& PoolObjectComponent::StaticType() {
    static const engine::TypeInfo info =
        engine::TypeInfo::Make<PoolObjectComponent>("PoolObjectComponent", &engine::Behaviour::StaticType());
    return info;
}

}  // namespace fw
