#pragma once
// Something whose cached count can be watched (the scene-object pools).

namespace fw {

class CountObserverAble {
public:
    virtual ~CountObserverAble() = default;
    // Objects cached now.
    virtual int currentCount() const = 0;
};

}  // namespace fw
