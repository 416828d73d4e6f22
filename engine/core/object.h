#pragma once
// Base of scene objects and components: an instance id and a life token that handles watch.

#include <cstdint>
#include <memory>

namespace engine {

// Shared between an object and every handle to it. `alive` turns false when the object is freed;
// handles keep the token (not the object) alive.
struct LifeToken {
    bool alive = true;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Unique within the process, never reused.
    std::int64_t InstanceId() const { return m_InstanceId; }
    const std::shared_ptr<LifeToken>& Life() const { return m_Life; }

private:
    std::int64_t m_InstanceId;
    std::shared_ptr<LifeToken> m_Life;
};

}  // namespace engine
