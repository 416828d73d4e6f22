/*
 * Parses a text script of timed input steps and plays it against the runtime. ParseInputScript
 * splits each line into words, looks the action up in a table, lets that action's parser fill in
 * the step, and sorts the steps by time. ScriptPlayer hooks Tick into the early update, where
 * gestures under way advance first and steps now due begin after them. Pointer gestures live in a
 * map keyed by pointer from their Down event until their Up, so one pointer carries one gesture at
 * a time. Bad syntax stops the parse, while a step that fails during play is logged and skipped.
 */
#include "engine/app/input_script.h"

#include <SDL_keyboard.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

#include "engine/core/input_sink.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/ui/component_cast.h"
#include "engine/ui/layout_check.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"

namespace engine {
namespace {

// Script coordinates are written for this screen size, whatever the real one is; ToScreen and
// BeginGesture scale them.
constexpr float kReferenceWidth = 1080, kReferenceHeight = 1920;
// Points and offsets stay within this many reference pixels of the origin.
constexpr double kMaxCoordinate = 1.0e6;

// Splits a line into words; "quoted text" is one word with \" and \\ escapes.
bool SplitWords(std::string_view line, std::vector<std::string>& out, std::string& error) {
    std::size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ' || line[i] == '\t' || line[i] == '\r') {
            ++i;
            continue;
        }
        // A comment starts only where a word could: "a#b" stays one word, and a # inside quotes is
        // plain text.
        if (line[i] == '#') break;
        std::string word;
        if (line[i] == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                const char c = line[i++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                // The character after a backslash is taken as it stands, so \n gives the letter n
                // and not a line break.
                if (c == '\\' && i < line.size()) {
                    word += line[i++];
                } else {
                    word += c;
                }
            }
            if (!closed) {
                error = "unclosed quote";
                return false;
            }
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') word += line[i++];
        }
        // An empty pair of quotes still adds a word, so a text step can carry an empty string.
        out.push_back(std::move(word));
    }
    return true;
}

// The whole word must be a number: "12px" fails, and so does "+5", since from_chars takes no
// leading plus. It does accept "inf" and "nan", which the isfinite test turns away.
bool ToNumber(const std::string& s, double& out) {
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && p == end && std::isfinite(out);
}

bool InRunTime(double seconds) { return seconds >= 0 && seconds <= kMaxRunSeconds; }

// The words of one step after "at <time> <action>", and what the action's parser fills in.
struct StepWords {
    // Borrows the step it fills, so it must not outlive it. The parsers taking a StepWords return
    // an empty string for success, or else the error text.
    std::string_view action;
    std::vector<std::string> args;
    ScriptStep& step;
    std::size_t count() const { return args.size(); }
};

// Takes a trailing "finger N" off the arguments.
std::string TakeFinger(StepWords& w) {
    // Must run before the points are read, or "finger" would be taken for a node name. "100 200
    // finger 1" leaves 100 200 and sets pointer 1; without the suffix the step keeps its default
    // pointer.
    if (w.count() < 2 || w.args[w.count() - 2] != "finger") return {};
    double n = 0;
    if (!ToNumber(w.args.back(), n) || n < 0 || n > 99 || n != std::floor(n)) return "a finger is a number from 0 to 99";
    w.step.pointer = static_cast<int>(n);
    w.args.resize(w.count() - 2);
    return {};
}

// Reads points (node names, or x y pairs, offsets after a node) and, when `withSeconds`, an odd
// last number as seconds.
std::string TakePath(StepWords& w, bool withSeconds) {
    std::vector<double> numbers;
    std::vector<ScriptPoint>& path = w.step.path;
    // Turns the numbers gathered so far into points. For "Knob 10 20 0.5" in a drag, the last
    // flush takes 0.5 as the duration and adds Knob with offset (10, 20) after the plain Knob
    // point.
    const auto flush = [&](bool last) -> std::string {
        if (last && withSeconds && numbers.size() % 2 == 1) {
            if (!InRunTime(numbers.back())) return fmt::format("a gesture takes from 0 to {} seconds", kMaxRunSeconds);
            w.step.duration = static_cast<float>(numbers.back());
            numbers.pop_back();
        }
        if (numbers.size() % 2 == 1) return "numbers of a point come in x y pairs";
        // Checked after the seconds are taken off, so the limit applies to coordinates alone.
        if (std::any_of(numbers.begin(), numbers.end(), [](double c) { return std::abs(c) > kMaxCoordinate; })) {
            return fmt::format("points and offsets run from -{0} to {0} pixels", kMaxCoordinate);
        }
        // Pairs after a node are offsets from it; pairs before any node are reference points.
        for (std::size_t k = 0; k < numbers.size(); k += 2) {
            const Vector2 v{static_cast<float>(numbers[k]), static_cast<float>(numbers[k + 1])};
            // Each pair copies the node's name and keeps its own offset, so offsets don't add up:
            // "Knob 10 0 20 0" gives points 10 and 20 pixels right of Knob.
            path.push_back({path.empty() ? std::string() : path.back().node, v});
        }
        numbers.clear();
        return {};
    };
    for (const std::string& word : w.args) {
        double v = 0;
        // A word that reads as a number is never a node name, even when quoted, because the quotes
        // are gone by now.
        if (ToNumber(word, v)) {
            numbers.push_back(v);
            continue;
        }
        // Pending numbers go in before the node to keep the path in written order. An odd count
        // here is an error, since seconds may only come last.
        if (std::string e = flush(false); !e.empty()) return e;
        path.push_back({word, {}});
    }
    return flush(true);
}

using ActionParser = std::string (*)(StepWords&);

std::string ParseTap(StepWords& w) {
    if (std::string e = TakeFinger(w); !e.empty()) return e;
    const std::string usage = std::string(w.action) + " takes x y or a node name, then optionally finger N";
    if (w.count() != 2 && w.count() != 1) return usage;
    if (std::string e = TakePath(w, false); !e.empty()) return e;
    // Two words can still be two nodes, as in "tap A B", which makes two points and is refused
    // here.
    return w.step.path.size() == 1 ? std::string() : usage;
}

std::string ParseDrag(StepWords& w) {
    if (std::string e = TakeFinger(w); !e.empty()) return e;
    if (std::string e = TakePath(w, true); !e.empty()) return e;
    // Three numbers are one point and a duration, so "drag 0 0 1.5" ends up here with a single
    // point.
    if (w.step.path.size() < 2) {
        return "drag takes x0 y0 x1 y1 [seconds], a node then dx dy [seconds], or a path of nodes and x y points";
    }
    return {};
}

std::string ParseRelease(StepWords& w) {
    if (std::string e = TakeFinger(w); !e.empty()) return e;
    return w.count() == 0 ? std::string() : "release takes no point, only optionally finger N";
}

std::string ParseKey(StepWords& w) {
    if (w.count() != 1) return "key takes one key name";
    // SDL matches the full key name, so one with a space, such as "Left Shift", has to be quoted
    // in the script.
    w.step.keyCode = SDL_GetKeyFromName(w.args[0].c_str());
    if (w.step.keyCode == SDLK_UNKNOWN) return "unknown key \"" + w.args[0] + "\"";
    w.step.text = w.args[0];
    return {};
}

std::string ParseOneWord(StepWords& w, const char* what) {
    if (w.count() != 1) return what;
    w.step.text = w.args[0];
    return {};
}

struct Action {
    std::string_view name;
    ScriptStep::Kind kind;
    ActionParser parse;
};

// Tap and press share a parser and differ only in kind. A new action needs a row here and a case
// in ScriptPlayer::Begin.
const Action kActions[] = {
    {"tap", ScriptStep::Kind::Tap, ParseTap},
    {"press", ScriptStep::Kind::Press, ParseTap},
    {"drag", ScriptStep::Kind::Drag, ParseDrag},
    {"release", ScriptStep::Kind::Release, ParseRelease},
    {"key", ScriptStep::Kind::Key, ParseKey},
    {"text", ScriptStep::Kind::Text, [](StepWords& w) { return ParseOneWord(w, "text takes one (quoted) text"); }},
    {"screenshot", ScriptStep::Kind::Screenshot, [](StepWords& w) { return ParseOneWord(w, "screenshot takes one path"); }},
    {"scroll", ScriptStep::Kind::Scroll, [](StepWords& w) { return ParseOneWord(w, "scroll takes one node name"); }},
    {"read", ScriptStep::Kind::Read, [](StepWords& w) { return ParseOneWord(w, "read takes one node name"); }},
    {"check", ScriptStep::Kind::Check, [](StepWords& w) { return w.count() == 0 ? std::string() : std::string("check takes nothing"); }},
};

// Reference pixels (origin top-left) to screen pixels (origin bottom-left).
Vector2 ToScreen(Vector2 ref, Vector2 screen) {
    // The axes scale separately. On a 540x960 screen, (540, 1610) becomes (270, 155).
    return {ref.x / kReferenceWidth * screen.x, (kReferenceHeight - ref.y) / kReferenceHeight * screen.y};
}

// A name without a slash is looked up among the scene's active nodes. "Canvas/Panel/Ok" finds the
// root Canvas and then asks it for "Panel/Ok". Returns null when either lookup fails.
SceneObject* FindNode(const Runtime& runtime, const std::string& path) {
    const auto slash = path.find('/');
    auto& scene = const_cast<Runtime&>(runtime).ActiveScene();
    if (slash == std::string::npos) return scene.FindActive(path);
    SceneObject* root = scene.FindRoot(path.substr(0, slash));
    return root ? root->Find(path.substr(slash + 1)) : nullptr;
}

std::string PointerName(int pointer) { return pointer < 0 ? std::string("the mouse") : "finger " + std::to_string(pointer); }

}  // namespace

Result<std::vector<ScriptStep>> ParseInputScript(std::string_view text, const std::string& source) {
    std::vector<ScriptStep> steps;
    int lineNo = 0;
    std::size_t pos = 0;
    // The last line needs no newline, because the search result is capped at the text's size. A
    // final newline only adds an empty line, which is skipped.
    while (pos <= text.size()) {
        const std::size_t end = std::min(text.find('\n', pos), text.size());
        const std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNo;
        std::vector<std::string> w;
        std::string error;
        const auto fail = [&](const std::string& why) {
            return Fail(source + ":" + std::to_string(lineNo) + ": " + why);
        };
        if (!SplitWords(line, w, error)) return fail(error);
        if (w.empty()) continue;
        ScriptStep step;
        step.line = lineNo;
        if (w.size() < 3 || w[0] != "at" || !ToNumber(w[1], step.time)) {
            return fail("expected \"at <seconds> <action> ...\"");
        }
        if (!InRunTime(step.time)) return fail(fmt::format("a step's time runs from 0 to {} seconds", kMaxRunSeconds));
        const auto action = std::find_if(std::begin(kActions), std::end(kActions), [&](const Action& a) { return a.name == w[2]; });
        if (action == std::end(kActions)) return fail("unknown action \"" + w[2] + "\"");
        step.kind = action->kind;
        StepWords words{action->name, {w.begin() + 3, w.end()}, step};
        if (std::string why = action->parse(words); !why.empty()) return fail(why);
        steps.push_back(std::move(step));
    }
    // Tick stops at the first step that lies in the future, so times must ascend. The stable sort
    // keeps steps with equal times in file order.
    std::stable_sort(steps.begin(), steps.end(), [](const ScriptStep& a, const ScriptStep& b) { return a.time < b.time; });
    return steps;
}

Result<std::vector<ScriptStep>> LoadInputScript(const std::string& path) {
    // Binary mode leaves carriage returns in place; SplitWords treats them as blanks.
    std::ifstream in(path, std::ios::binary);
    if (!in) return Fail("cannot read script " + path);
    std::ostringstream text;
    text << in.rdbuf();
    return ParseInputScript(text.str(), path);
}

ScriptPlayer::ScriptPlayer(Runtime& runtime, std::vector<ScriptStep> steps, ScreenshotFn screenshot)
    : m_Runtime(runtime), m_Steps(std::move(steps)), m_Screenshot(std::move(screenshot)) {
    // This hook and the wake source below both capture this, so the destructor removes them, and
    // the runtime must outlive the player.
    m_Hook = m_Runtime.AddPhaseHook(FramePhase::EarlyUpdate, [this] { Tick(); }, -200);
    // A window's resting frame loop wakes for the next step.
    m_WakeSource = m_Runtime.AddWakeSource([this] {
        if (!m_Down.empty()) return 0.0;  // a gesture under way, or a press held
        if (m_Next >= m_Steps.size()) return std::numeric_limits<double>::infinity();
        // With the next step at 3.0 and the clock at 2.5 this gives 0.5 seconds; an overdue step
        // gives zero or less.
        return m_Steps[m_Next].time - m_Runtime.Clocks().unscaledTime;
    });
}

ScriptPlayer::~ScriptPlayer() {
    m_Runtime.RemovePhaseHook(m_Hook);
    m_Runtime.RemoveWakeSource(m_WakeSource);
}

// A held press doesn't count as unfinished, since only a release step ends it; a tap or drag under
// way does.
bool ScriptPlayer::Finished() const {
    if (m_Next < m_Steps.size()) return false;
    return std::all_of(m_Down.begin(), m_Down.end(), [](const auto& down) { return down.second.held; });
}

double ScriptPlayer::EndTime() const {
    double end = 0;
    // The latest end wins, not the last step: a drag at 2 lasting 1.5 seconds and a tap at 3 give
    // 3.5. With no steps it is 0.
    for (const ScriptStep& s : m_Steps) end = std::max(end, s.time + (s.kind == ScriptStep::Kind::Drag ? s.duration : 0));
    return end;
}

void ScriptPlayer::Begin(const ScriptStep& step, std::size_t index, double now) {
    // May be null. Text, keys and pointer events are then dropped, but gestures are still tracked.
    InputSink* sink = m_Runtime.Service<InputHub>().Sink();
    switch (step.kind) {
        case ScriptStep::Kind::Screenshot:
            if (m_Screenshot) m_Screenshot(step.text);
            return;
        case ScriptStep::Kind::Text:
            if (sink) sink->OnTextInput(step.text);
            return;
        case ScriptStep::Kind::Key:
            if (sink) {
                sink->OnKey({step.keyCode, true, false});
                sink->OnKey({step.keyCode, false, false});
            }
            return;
        case ScriptStep::Kind::Scroll: Scroll(step); return;
        case ScriptStep::Kind::Read: Read(step); return;
        case ScriptStep::Kind::Check: Check(); return;
        case ScriptStep::Kind::Release: {
            // Finds any gesture of this pointer, so a release also cuts a running drag short, at
            // the last point it reached.
            auto down = m_Down.find(step.pointer);
            if (down == m_Down.end()) {
                log::Error("Script line {}: {} is not down", step.line, PointerName(step.pointer));
                return;
            }
            if (sink) sink->OnPointer({PointerAction::Up, step.pointer, down->second.at, false});
            m_Down.erase(down);
            return;
        }
        case ScriptStep::Kind::Tap:
        case ScriptStep::Kind::Press:
        case ScriptStep::Kind::Drag: BeginGesture(step, index, now); return;
    }
}

// Resolves the whole path up front, so nodes that move later don't bend it. If any point can't be
// found, no Down is sent and nothing is stored.
void ScriptPlayer::BeginGesture(const ScriptStep& step, std::size_t index, double now) {
    if (m_Down.contains(step.pointer)) {
        log::Error("Script line {}: {} is already down", step.line, PointerName(step.pointer));
        return;
    }
    const Vector2 screen = m_Runtime.ScreenPixels();
    const Vector2 scale{screen.x / kReferenceWidth, screen.y / kReferenceHeight};
    Gesture g;
    g.step = index;
    // Timed from the frame it began in and not from the step's time, so after a late frame the
    // drag still takes its full duration.
    g.start = now;
    g.held = step.kind == ScriptStep::Kind::Press;
    for (const ScriptPoint& point : step.path) {
        if (point.node.empty()) {
            g.path.push_back(ToScreen(point.offset, screen));
            continue;
        }
        SceneObject* node = FindNode(m_Runtime, point.node);
        const auto& locate = m_Runtime.Service<InputHub>().GetLocator();
        const std::optional<Vector2> at = node && locate ? locate(*node) : std::nullopt;
        if (!at) {
            log::Error("Script line {}: no node \"{}\" on screen", step.line, point.node);
            return;
        }
        // Offsets count y downwards and the screen counts it upwards, hence the minus. On a
        // 540x960 screen an offset of (100, 50) moves the point by (50, -25).
        g.path.push_back(*at + Vector2{point.offset.x * scale.x, -point.offset.y * scale.y});
    }
    float length = 0;
    for (std::size_t k = 0; k < g.path.size(); ++k) {
        if (k > 0) length += Vector2::Distance(g.path[k - 1], g.path[k]);
        // Running length up to each point, starting at 0: (0,0), (30,0), (30,40) gives 0, 30, 70.
        // Advance finds its place on the path from these.
        g.lengths.push_back(length);
    }
    // Needs at least one point, which ParseTap and ParseDrag ensure.
    g.at = g.path.front();
    if (InputSink* sink = m_Runtime.Service<InputHub>().Sink()) sink->OnPointer({PointerAction::Down, step.pointer, g.at, true});
    m_Down.emplace(step.pointer, std::move(g));
}

// Moves one gesture on to the time given. True means Up was sent and Tick must erase the entry.
bool ScriptPlayer::Advance(Gesture& g, int pointer, double now) {
    if (g.held) return false;
    const ScriptStep& step = m_Steps[g.step];
    InputSink* sink = m_Runtime.Service<InputHub>().Sink();
    if (step.kind == ScriptStep::Kind::Drag) {
        // A zero duration counts as complete at once, which also avoids dividing by zero.
        const double t = step.duration > 0 ? std::min(1.0, (now - g.start) / step.duration) : 1.0;
        const float total = g.lengths.back();
        // With lengths 0, 30, 70 and half the time gone, 35 is reached: the corner at 30 gets its
        // own Move, then the point an eighth of the way along the next segment.
        const float reached = static_cast<float>(t) * total;
        // Every corner passed in this frame, then the point reached (by length; by time when the
        // path has no length). Lengths within a thousandth of a pixel count as reached.
        constexpr float kSlack = 1e-3f;
        // A long frame may pass several corners, and each gets its Move so the path isn't cut
        // short. A path with no length waits until its time is up.
        while (g.corner + 1 < g.path.size() && (total > 0 ? g.lengths[g.corner + 1] <= reached + kSlack : t >= 1.0)) {
            ++g.corner;
            g.at = g.path[g.corner];
            if (sink) sink->OnPointer({PointerAction::Move, pointer, g.at, true});
        }
        // Skipped when the point reached is the corner just sent, so the same position isn't sent
        // twice.
        if (g.corner + 1 < g.path.size() && reached > g.lengths[g.corner] + kSlack) {
            const float segment = g.lengths[g.corner + 1] - g.lengths[g.corner];
            const float f = segment > 0 ? (reached - g.lengths[g.corner]) / segment : 0.0f;
            g.at = Vector2::Lerp(g.path[g.corner], g.path[g.corner + 1], f);
            if (sink) sink->OnPointer({PointerAction::Move, pointer, g.at, true});
        }
        if (t < 1.0) return false;
    }
    if (sink) sink->OnPointer({PointerAction::Up, pointer, g.at, false});
    return true;
}

void ScriptPlayer::Scroll(const ScriptStep& step) {
    SceneObject* node = FindNode(m_Runtime, step.text);
    // Only nodes with a RectTransform can be scrolled to; others are reported as if not found.
    const auto* target = node ? ComponentCast<RectTransform>(&node->GetTransform()) : nullptr;
    if (!target) {
        log::Error("Script line {}: no node \"{}\" to scroll to", step.line, step.text);
        return;
    }
    bool scrolled = false;
    for (SceneObject* above = node->Parent(); above; above = above->Parent()) {
        // Goes from the innermost view outwards, so nested views each get to bring the node into
        // sight. The call stands left of the || so that it runs even after an earlier view has
        // scrolled.
        if (ScrollRect* view = above->GetComponent<ScrollRect>()) scrolled = view->ScrollIntoView(*target) || scrolled;
    }
    if (!scrolled) log::Error("Script line {}: no scroll view around \"{}\"", step.line, step.text);
}

void ScriptPlayer::Read(const ScriptStep& step) {
    SceneObject* node = FindNode(m_Runtime, step.text);
    // Searches below the node too, so naming a button can read its label.
    const Text* text = node ? node->GetComponentInChildren<Text>() : nullptr;
    if (!text) {
        log::Error("Script line {}: no text at \"{}\"", step.line, step.text);
        return;
    }
    log::Info("Script read \"{}\": \"{}\"", step.text, text->GetText());
}

void ScriptPlayer::Check() {
    const LayoutReport report = CheckLayout(m_Runtime);
    // Each fault gets its own error line; the summary appears only when the check passes.
    for (const LayoutFault& fault : report.faults) log::Error("Layout fault at {}: {}", fault.node, fault.what);
    if (report.Passed()) log::Info("Layout check: {} texts, {} images, no faults", report.texts, report.images);
}

void ScriptPlayer::Tick() {
    const double now = m_Runtime.Clocks().unscaledTime;
    // Gestures begun in earlier frames move on, and release when done (a tap one frame later).
    for (auto it = m_Down.begin(); it != m_Down.end();) {
        it = Advance(it->second, it->first, now) ? m_Down.erase(it) : std::next(it);
    }
    // All steps due by now begin in this frame, in order. The small tolerance lets a step at 0.5
    // run when rounding leaves the clock at 0.4999999999.
    while (m_Next < m_Steps.size() && m_Steps[m_Next].time <= now + 1e-9) {
        Begin(m_Steps[m_Next], m_Next, now);
        ++m_Next;
    }
}

}  // namespace engine
