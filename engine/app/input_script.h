#pragma once
// Input scripts for end-to-end runs (--script FILE): taps, drags, key presses, typed text and
// screenshots at given times of the run, on screen points or on named nodes. One step a line:
//
//   # comment
//   at 0.5 tap 540 960                 x y in the 1080x1920 reference, origin top-left
//   at 0.5 tap Home/Play               a node by name, or by path from a root
//   at 1.0 drag 100 900 700 900 0.25   from, to, seconds (default 0.2)
//   at 1.0 drag Board/Cell 0 300       a node, then the offset in reference pixels
//   at 2.0 key Return                  a key by its SDL name ("a", "Escape", "Backspace")
//   at 2.0 text "héllo"                typed text (\" and \\ escape)
//   at 3.0 screenshot after-tap.png    a PNG of the frame as it stands
//
// Times are seconds of unscaled run time. Steps run in time order; a tap presses in one frame and
// releases in the next; a drag moves once a frame.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/result.h"

namespace engine {

class Runtime;

struct ScriptStep {
    enum class Kind { Tap, Drag, Key, Text, Screenshot };
    double time = 0;
    Kind kind = Kind::Tap;
    std::string node;     // Tap / Drag on a node; empty: on `from`
    Vector2 from, to;     // reference pixels, origin top-left; for a node drag `to` is the offset
    float duration = 0.2f;
    int keyCode = 0;      // SDL key code
    std::string text;     // Text: the text; Screenshot: the path
    int line = 0;
};

// Parses a script; the error names `source` and the line.
Result<std::vector<ScriptStep>> ParseInputScript(std::string_view text, const std::string& source);
Result<std::vector<ScriptStep>> LoadInputScript(const std::string& path);

// Plays steps into the runtime's InputHub sink from the EarlyUpdate phase. Lives as long as the
// run; removes its hook when destroyed.
class ScriptPlayer {
public:
    using ScreenshotFn = std::function<void(const std::string& path)>;
    ScriptPlayer(Runtime& runtime, std::vector<ScriptStep> steps, ScreenshotFn screenshot);
    ~ScriptPlayer();
    ScriptPlayer(const ScriptPlayer&) = delete;
    ScriptPlayer& operator=(const ScriptPlayer&) = delete;

    bool Finished() const { return m_Next >= m_Steps.size() && m_Active.empty(); }
    // Time at which the last step ends.
    double EndTime() const;

private:
    struct Gesture {
        std::size_t step;
        Vector2 from, to;  // screen pixels
        double start;
        bool pressed;
    };
    void Tick();
    void Begin(const ScriptStep& step, std::size_t index, double now);

    Runtime& m_Runtime;
    std::vector<ScriptStep> m_Steps;
    ScreenshotFn m_Screenshot;
    std::size_t m_Next = 0;
    std::vector<Gesture> m_Active;
    int m_Hook = 0;
};

}  // namespace engine
