/*
 * Numbers objects from an atomic counter and marks their life token dead on destruction.
 */
#include "engine/core/object.h"

#include <atomic>

namespace engine {
namespace {
std::atomic<std::int64_t> g_NextInstanceId{1};
}

Object::Object() : m_InstanceId(g_NextInstanceId++), m_Life(std::make_shared<LifeToken>()) {}

Object::~Object() { m_Life->alive = false; }

}  // namespace engine
