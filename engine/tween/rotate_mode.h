#pragma once

namespace engine {

// How an Euler rotation tween turns.
enum class RotateMode {
    Fast,           // each axis the shortest way to the target angle (at most 180°)
    FastBeyond360,  // from the current angles to the given ones as numbers: 0 to 360 is a full turn
    WorldAxisAdd,   // adds the given rotation about the world axes (relative)
    LocalAxisAdd,   // adds the given rotation about the object's own axes (relative)
};

}  // namespace engine
