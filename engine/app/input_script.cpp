#include "engine/app/input_script.h"

#include <SDL_keyboard.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/core/input_sink.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"

namespace engine {
namespace {

constexpr float kReferenceWidth = 1080, kReferenceHeight = 1920;

// Splits a line into words; "quoted text" is one word with \" and \\ escapes.
bool SplitWords(std::string_view line, std::vector<std::string>& out, std::string& error) {
    std::size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ' || line[i] == '\t' || line[i] == '\r') {
            ++i;
            continue;
        }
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
        out.push_back(std::move(word));
    }
    return true;
}

bool ToNumber(const std::string& s, double& out) {
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && p == end && std::isfinite(out);
}

// Reference pixels (origin top-left) to screen pixels (origin bottom-left).
Vector2 ToScreen(Vector2 ref, Vector2 screen) {
    return {ref.x / kReferenceWidth * screen.x, (kReferenceHeight - ref.y) / kReferenceHeight * screen.y};
}

SceneObject* FindNode(const Runtime& runtime, const std::string& path) {
    const auto slash = path.find('/');
    auto& scene = const_cast<Runtime&>(runtime).ActiveScene();
    if (slash == std::string::npos) return scene.FindActive(path);
    SceneObject* root = scene.FindRoot(path.substr(0, slash));
    return root ? root->Find(path.substr(slash + 1)) : nullptr;
}

}  // namespace

Result<std::vector<ScriptStep>> ParseInputScript(std::string_view text, const std::string& source) {
    std::vector<ScriptStep> steps;
    int lineNo = 0;
    std::size_t pos = 0;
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
        if (w.size() < 3 || w[0] != "at" || !ToNumber(w[1], step.time) || step.time < 0) {
            return fail("expected \"at <seconds> <action> ...\"");
        }
        const std::string& action = w[2];
        const std::size_t n = w.size() - 3;  // arguments
        double v[5] = {};
        const auto numbers = [&](std::size_t first, std::size_t count) {
            for (std::size_t k = 0; k < count; ++k) {
                if (!ToNumber(w[first + k], v[k])) return false;
            }
            return true;
        };
        if (action == "tap") {
            step.kind = ScriptStep::Kind::Tap;
            if (n == 2 && numbers(3, 2)) {
                step.from = {static_cast<float>(v[0]), static_cast<float>(v[1])};
            } else if (n == 1) {
                step.node = w[3];
            } else {
                return fail("tap takes x y or a node name");
            }
        } else if (action == "drag") {
            step.kind = ScriptStep::Kind::Drag;
            if ((n == 4 || n == 5) && numbers(3, n)) {
                step.from = {static_cast<float>(v[0]), static_cast<float>(v[1])};
                step.to = {static_cast<float>(v[2]), static_cast<float>(v[3])};
                if (n == 5) step.duration = static_cast<float>(v[4]);
            } else if ((n == 3 || n == 4) && numbers(4, n - 1)) {
                step.node = w[3];
                step.to = {static_cast<float>(v[0]), static_cast<float>(v[1])};
                if (n == 4) step.duration = static_cast<float>(v[2]);
            } else {
                return fail("drag takes x0 y0 x1 y1 [seconds] or a node name, dx dy [seconds]");
            }
            if (step.duration < 0) return fail("a drag cannot take negative time");
        } else if (action == "key") {
            step.kind = ScriptStep::Kind::Key;
            if (n != 1) return fail("key takes one key name");
            step.keyCode = SDL_GetKeyFromName(w[3].c_str());
            if (step.keyCode == SDLK_UNKNOWN) return fail("unknown key \"" + w[3] + "\"");
            step.text = w[3];
        } else if (action == "text") {
            step.kind = ScriptStep::Kind::Text;
            if (n != 1) return fail("text takes one (quoted) text");
            step.text = w[3];
        } else if (action == "screenshot") {
            step.kind = ScriptStep::Kind::Screenshot;
            if (n != 1) return fail("screenshot takes one path");
            step.text = w[3];
        } else {
            return fail("unknown action \"" + action + "\"");
        }
        steps.push_back(std::move(step));
    }
    std::stable_sort(steps.begin(), steps.end(), [](const ScriptStep& a, const ScriptStep& b) { return a.time < b.time; });
    return steps;
}

Result<std::vector<ScriptStep>> LoadInputScript(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return Fail("cannot read script " + path);
    std::ostringstream text;
    text << in.rdbuf();
    return ParseInputScript(text.str(), path);
}

ScriptPlayer::ScriptPlayer(Runtime& runtime, std::vector<ScriptStep> steps, ScreenshotFn screenshot)
    : m_Runtime(runtime), m_Steps(std::move(steps)), m_Screenshot(std::move(screenshot)) {
    m_Hook = m_Runtime.AddPhaseHook(FramePhase::EarlyUpdate, [this] { Tick(); }, -200);
}

ScriptPlayer::~ScriptPlayer() { m_Runtime.RemovePhaseHook(m_Hook); }

double ScriptPlayer::EndTime() const {
    double end = 0;
    for (const ScriptStep& s : m_Steps) end = std::max(end, s.time + (s.kind == ScriptStep::Kind::Drag ? s.duration : 0));
    return end;
}

void ScriptPlayer::Begin(const ScriptStep& step, std::size_t index, double now) {
    InputSink* sink = m_Runtime.Service<InputHub>().Sink();
    const Vector2 screen = m_Runtime.ScreenPixels();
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
        case ScriptStep::Kind::Tap:
        case ScriptStep::Kind::Drag: break;
    }
    Vector2 from;
    if (!step.node.empty()) {
        SceneObject* node = FindNode(m_Runtime, step.node);
        const auto& locate = m_Runtime.Service<InputHub>().GetLocator();
        const std::optional<Vector2> at = node && locate ? locate(*node) : std::nullopt;
        if (!at) {
            log::Error("Script line {}: no node \"{}\" on screen", step.line, step.node);
            return;
        }
        from = *at;
    } else {
        from = ToScreen(step.from, screen);
    }
    Vector2 to = from;
    if (step.kind == ScriptStep::Kind::Drag) {
        to = step.node.empty() ? ToScreen(step.to, screen)
                               : from + Vector2{step.to.x / kReferenceWidth * screen.x, -step.to.y / kReferenceHeight * screen.y};
    }
    if (sink) sink->OnPointer({PointerAction::Down, -1, from, true});
    m_Active.push_back({index, from, to, now, true});
}

void ScriptPlayer::Tick() {
    const double now = m_Runtime.Clocks().unscaledTime;
    InputSink* sink = m_Runtime.Service<InputHub>().Sink();
    // Gestures begun in earlier frames move on, and release when done (a tap one frame later).
    for (std::size_t i = 0; i < m_Active.size();) {
        Gesture& g = m_Active[i];
        const ScriptStep& step = m_Steps[g.step];
        const double t = step.kind == ScriptStep::Kind::Drag && step.duration > 0 ? (now - g.start) / step.duration : 1.0;
        const Vector2 at = Vector2::Lerp(g.from, g.to, static_cast<float>(std::min(1.0, t)));
        if (step.kind == ScriptStep::Kind::Drag && sink) sink->OnPointer({PointerAction::Move, -1, at, true});
        if (t >= 1.0) {
            if (sink) sink->OnPointer({PointerAction::Up, -1, at, false});
            m_Active.erase(m_Active.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        ++i;
    }
    while (m_Next < m_Steps.size() && m_Steps[m_Next].time <= now + 1e-9) {
        Begin(m_Steps[m_Next], m_Next, now);
        ++m_Next;
    }
}

}  // namespace engine
