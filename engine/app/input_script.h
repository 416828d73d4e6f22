#pragma once
// Input scripts for end-to-end runs (--script FILE): taps, drags, key presses, typed text,
// screenshots and checks at given times of the run, on screen points or on named nodes. One step
// a line:
//
//   # comment
//   at 0.5 tap 540 960                 x y in the 1080x1920 reference, origin top-left
//   at 0.5 tap Home/Play               a node by name, or by path from a root
//   at 1.0 drag 100 900 700 900 0.25   from, to, seconds (default 0.2)
//   at 1.0 drag Board/Cell 0 300       a node, then the offset in reference pixels
//   at 1.0 drag Cell0 Cell1 Cell4 0.6  a path through several points (nodes or x y pairs); a pair
//                                      after a node is an offset from that node
//   at 1.0 tap Tile3 finger 1          the same steps with a finger (0, 1, ...) instead of the mouse
//   at 1.0 press Tile3 finger 1        a finger (or the mouse) goes down and stays there ...
//   at 1.5 release finger 1            ... until it is lifted where it is
//   at 2.0 key Return                  a key by its SDL name ("a", "Escape", "Backspace")
//   at 2.0 text "héllo"                typed text (\" and \\ escape)
//   at 2.5 scroll Item_Chess           moves the scroll views around a node so that it is in view
//   at 2.8 read Home/Title             logs the text a node shows: Script read "Home/Title": "..."
//   at 3.0 screenshot after-tap.png    a PNG of the frame as it stands
//   at 3.0 check                       the layout check (engine/ui/layout_check.h) on the frame
//                                      as it stands: one "Layout fault at <node>: ..." error
//                                      per fault, else "Layout check: N texts, M images, no faults"
//
// Times are seconds of unscaled run time, from 0 to kMaxRunSeconds like a drag's duration; points
// lie within 10^6 reference pixels of the origin. Steps run in time order (steps of one time in line
// order, so two fingers can go down in one frame); a tap presses in one frame and releases in the
// next; a drag moves once a frame at an even speed along its path, passing every corner of it.
// A pointer (a finger, or the mouse) is down for one gesture at a time: a step that presses a
// pointer that is down, or releases one that is not, is logged and skipped; a press that nothing
// releases stays down to the end of the run.
//
// Adding an action: a row in the parser's table (input_script.cpp) and its case in
// ScriptPlayer::Begin.

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/result.h"

namespace engine {

class Runtime;

// The longest run a script step or the --seconds flag may name: a limit a run can reach.
inline constexpr double kMaxRunSeconds = 1.0e7;

// A point of a gesture: a node's screen point plus `offset`, or, without a node, `offset` itself
// as a reference point (1080x1920, origin top-left).
struct ScriptPoint {
    std::string node;
    Vector2 offset;
    bool operator==(const ScriptPoint&) const = default;
};

struct ScriptStep {
    enum class Kind { Tap, Drag, Press, Release, Key, Text, Screenshot, Scroll, Read, Check };
    double time = 0;
    Kind kind = Kind::Tap;
    std::vector<ScriptPoint> path;  // Tap and Press: one point; Drag: two or more
    float duration = 0.2f;          // Drag
    int pointer = -1;               // -1 the mouse, else the finger's number
    int keyCode = 0;                // Key: SDL key code
    std::string text;               // Text: the text; Screenshot: the path; Scroll and Read: the node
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

    // Every step has begun and every pointer is up again, but for presses that no later step
    // releases (they stay down to the end of the run).
    bool Finished() const;
    // Time at which the last step ends.
    double EndTime() const;

private:
    // A pointer that is down: where it went down, the path it follows (screen pixels) and when.
    struct Gesture {
        std::size_t step;
        std::vector<Vector2> path;
        std::vector<float> lengths;  // running length at each point of the path
        double start = 0;
        std::size_t corner = 0;      // path points passed so far
        Vector2 at;
        bool held = false;           // pressed: stays down until released
    };
    void Tick();
    void Begin(const ScriptStep& step, std::size_t index, double now);
    void BeginGesture(const ScriptStep& step, std::size_t index, double now);
    // Moves a gesture on to the present; true when it is over (its pointer released).
    bool Advance(Gesture& gesture, int pointer, double now);
    void Scroll(const ScriptStep& step);
    void Read(const ScriptStep& step);
    void Check();

    Runtime& m_Runtime;
    std::vector<ScriptStep> m_Steps;
    ScreenshotFn m_Screenshot;
    std::size_t m_Next = 0;
    std::map<int, Gesture> m_Down;  // by pointer
    int m_Hook = 0;
    int m_WakeSource = 0;
};

}  // namespace engine
