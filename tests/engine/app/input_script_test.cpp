// Input scripts: the step grammar, and what the player sends to the input sink frame by frame.
#include "engine/app/input_script.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/ui/text.h"
#include "tests/engine/ui/ui_fixture.h"

using namespace engine;

namespace {

using Path = std::vector<ScriptPoint>;

// The script lists its steps out of order, so the indices below are those after sorting by time:
// the key at 0, the text at 0.5, the drag at 1, and so on. Steps that share a time keep the order
// of their lines, as with the drag, tap and press at 4, which land at 5, 6 and 7.
TEST(InputScript, ParsesStepsInTimeOrderThenLineOrder) {
    auto ok = ParseInputScript("at 1 drag 0 0 100 200 0.5\nat 0.5 text \"a \\\"b\\\"\"\n\n  # note\nat 0 key Return\n"
                               "at 2 drag Board/Cell 0 300\nat 3 screenshot x.png\n"
                               "at 4 drag Cell0 Cell1 10 -20 Cell5 0.6 finger 2\nat 4 tap Tile3 finger 1\n"
                               "at 4 press 540 960\nat 5 release\nat 5 release finger 1\nat 6 scroll Item_Chess\n"
                               "at 6 read Home/Title",
                               "s");
    // Asserts rather than expects, because the value can't be read from a failed parse, and the
    // size check below guards the indexing in the same way.
    ASSERT_TRUE(ok.Ok()) << ok.Error();
    const auto& steps = ok.Value();
    ASSERT_EQ(steps.size(), 12u);
    EXPECT_EQ(steps[0].kind, ScriptStep::Kind::Key);
    EXPECT_EQ(steps[1].text, "a \"b\"");
    // Five numbers make two points and a duration: the pairs fill the path, and the odd one left
    // at the end is the time in seconds. An empty node name marks a point given by bare
    // coordinates.
    EXPECT_EQ(steps[2].path, (Path{{"", {0, 0}}, {"", {100, 200}}}));
    EXPECT_FLOAT_EQ(steps[2].duration, 0.5f);
    // Without a "finger" clause the pointer is -1, which keeps it apart from the numbered fingers.
    EXPECT_EQ(steps[2].pointer, -1);
    // A drag that names one node starts on the node and ends at that node plus the offset, so the
    // name appears twice in the path. No number is left over here, so the duration falls back to
    // 0.2 s.
    EXPECT_EQ(steps[3].path, (Path{{"Board/Cell", {}}, {"Board/Cell", {0, 300}}}));
    EXPECT_FLOAT_EQ(steps[3].duration, 0.2f);
    // A path of nodes; a pair after a node is an offset from it.
    EXPECT_EQ(steps[5].path, (Path{{"Cell0", {}}, {"Cell1", {}}, {"Cell1", {10, -20}}, {"Cell5", {}}}));
    EXPECT_FLOAT_EQ(steps[5].duration, 0.6f);
    EXPECT_EQ(steps[5].pointer, 2);
    EXPECT_EQ(steps[6].kind, ScriptStep::Kind::Tap);
    EXPECT_EQ(steps[6].path, (Path{{"Tile3", {}}}));
    EXPECT_EQ(steps[6].pointer, 1);
    EXPECT_EQ(steps[7].kind, ScriptStep::Kind::Press);
    EXPECT_EQ(steps[7].path, (Path{{"", {540, 960}}}));
    EXPECT_EQ(steps[8].kind, ScriptStep::Kind::Release);
    EXPECT_EQ(steps[8].pointer, -1);
    EXPECT_EQ(steps[9].pointer, 1);
    EXPECT_EQ(steps[10].kind, ScriptStep::Kind::Scroll);
    EXPECT_EQ(steps[10].text, "Item_Chess");
    EXPECT_EQ(steps[11].kind, ScriptStep::Kind::Read);
}

TEST(InputScript, NamesTheBadLineAndWhatIsWrong) {
    struct Bad {
        const char* text;
        const char* error;
    };
    for (const Bad& b : {Bad{"tap 1 2", "s:1: expected"}, Bad{"\nat -1 tap 1 2", "s:2: a step's time runs"},
                         Bad{"at 0 tap 1 2 3", "s:1: tap takes"}, Bad{"at 0 tap A B", "s:1: tap takes"},
                         Bad{"at 0 press", "s:1: press takes"}, Bad{"at 0 drag 1 2", "s:1: drag takes"},
                         Bad{"at 0 drag A", "s:1: drag takes"}, Bad{"at 0 drag A 1 B", "s:1: numbers of a point"},
                         Bad{"at 0 drag 1 2 3 4 -1", "s:1: a gesture takes from 0 to 10000000 seconds"}, Bad{"at 0 tap A finger x", "s:1: a finger"},
                         Bad{"at 0 tap A finger -1", "s:1: a finger"}, Bad{"at 0 release A", "s:1: release takes"},
                         Bad{"at 0 key NoSuchKey", "s:1: unknown key"}, Bad{"at 0 text \"open", "s:1: unclosed"},
                         Bad{"at 0 scroll", "s:1: scroll takes"}, Bad{"at nan tap 1 2", "s:1: expected"},
                         Bad{"at 0 fly", "s:1: unknown action"},
                         // Beyond the longest run: a headless run would never end.
                         Bad{"at 1e308 tap 540 960", "s:1: a step's time runs from 0 to 10000000 seconds"},
                         Bad{"at 0 drag 0 0 9 9 1e30", "s:1: a gesture takes from 0 to 10000000 seconds"},
                         Bad{"at 0 drag Board/Cell 0 300 1e30", "s:1: a gesture takes"},
                         Bad{"at 0 tap 1e30 5", "s:1: points and offsets run from -1000000 to 1000000 pixels"},
                         Bad{"at 0 drag Board/Cell 0 -1e39", "s:1: points and offsets"}}) {
        auto r = ParseInputScript(b.text, "s");
        ASSERT_FALSE(r.Ok()) << b.text;
        // Searches for a fragment, so the rest of a message may be reworded without breaking the
        // test. The script is printed on failure because all the cases share this line.
        EXPECT_NE(r.Error().find(b.error), std::string::npos) << b.text << ": " << r.Error();
    }
}

// Returns an empty list after a recorded failure, since an ASSERT can't be used in a function that
// returns a value. The list is moved out of the result, not copied.
std::vector<ScriptStep> Steps(const std::string& script) {
    auto steps = ParseInputScript(script, "test");
    EXPECT_TRUE(steps.Ok()) << steps.Error();
    return steps.Ok() ? std::move(steps).Value() : std::vector<ScriptStep>{};
}

TEST(ScriptPlayer, TwoFingersGoDownOnTwoNodesInOneFrame) {
    uitest::UiFixture f;
    std::vector<std::string> log;
    uitest::UiFixture::ImageBox(f.Root(), "Left", {100, 800, 200, 200}).AddComponent<uitest::ClickRecorder>(&log);
    uitest::UiFixture::ImageBox(f.Root(), "Right", {700, 800, 200, 200}).AddComponent<uitest::ClickRecorder>(&log);
    f.runtime.Step();
    // The first frame has already advanced the clock, and the player compares step times with the
    // unscaled time. Adding `now` to each step makes "at 0" mean the next frame, and keeps the
    // later steps 0.05 s and 0.1 s after it.
    const double now = f.runtime.Clocks().unscaledTime;
    std::vector<ScriptStep> steps = Steps("at 0 press Left finger 1\nat 0 press Right finger 2\n"
                                          "at 0.05 release finger 2\nat 0.1 release finger 1\n");
    for (ScriptStep& s : steps) s.time += now;
    ScriptPlayer player(f.runtime, std::move(steps), nullptr);

    f.runtime.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"down:Left:1", "down:Right:2"}));
    std::vector<std::vector<std::string>> frames;
    // Frames that log nothing are skipped, so each inner list holds what one frame delivered. The
    // releases are three frames apart at 1/60 s, so finger 2 and finger 1 must show up in separate
    // lists, each with its click straight after its up.
    while (!player.Finished()) {
        log.clear();
        f.runtime.Step();
        if (!log.empty()) frames.push_back(log);
    }
    EXPECT_EQ(frames, (std::vector<std::vector<std::string>>{{"up:Right:2", "click:Right:2"}, {"up:Left:1", "click:Left:1"}}));
}

// Records what reaches the input sink: "down 1 (x, y)" with screen pixels.
struct RecordingSink : InputSink {
    std::vector<std::string> events;
    void OnPointer(const PointerEvent& e) override {
        // Indexed by the numeric value of the action, so these names must stay in the order of
        // that enumeration.
        static const char* const kNames[] = {"down", "move", "up", "cancel"};
        // Rounds to whole pixels, so that a position such as 49.9999 reads as 50 and the expected
        // strings don't depend on float error.
        events.push_back(std::string(kNames[static_cast<int>(e.action)]) + " " + std::to_string(e.pointerId) + " (" +
                         std::to_string(static_cast<int>(std::lround(e.position.x))) + ", " +
                         std::to_string(static_cast<int>(std::lround(e.position.y))) + ")");
    }
    // Scrolls, keys and text are dropped, so the expected lists hold pointer events alone.
    void OnScroll(Vector2, Vector2) override {}
    void OnKey(const KeyEvent&) override {}
    void OnTextInput(const std::string&) override {}
};

TEST(ScriptPlayer, ADragPassesEveryCornerOfItsPathAtAnEvenSpeed) {
    Runtime runtime;
    // At this size one reference pixel is one screen pixel. Script coordinates count y down from
    // the top while the sink counts it up from the bottom: 1920 in the script arrives as 0, and
    // 1820 as 100.
    runtime.SetScreenPixels({1080, 1920});
    RecordingSink sink;
    runtime.Service<InputHub>().SetSink(&sink);
    // 300 reference pixels in 0.1 s: 50 a frame, corners at 100 and 200.
    ScriptPlayer player(runtime, Steps("at 0 drag 0 1920 100 1920 100 1820 0 1820 0.1 finger 3"), nullptr);
    while (!player.Finished()) runtime.Step();
    // The 0.1 s last six frames, which gives six moves between the down and the up. Each corner is
    // hit exactly because the sides are two frames long.
    EXPECT_EQ(sink.events, (std::vector<std::string>{"down 3 (0, 0)", "move 3 (50, 0)", "move 3 (100, 0)",
                                                     "move 3 (100, 50)", "move 3 (100, 100)", "move 3 (50, 100)",
                                                     "move 3 (0, 100)", "up 3 (0, 100)"}));
    // The hub was given the address of a local that is destroyed before the runtime, so it has to
    // let go of it first.
    runtime.Service<InputHub>().ReleaseSink(&sink);
}

TEST(ScriptPlayer, APointerIsDownForOneGestureAtATimeAndReadLogsTheText) {
    uitest::UiFixture f;
    SceneObject& title = uitest::UiFixture::Box(f.Root(), "Title", {0, 0, 400, 100});
    SceneObject& label = uitest::UiFixture::Box(title, "Label", {0, 0, 400, 100});
    label.AddComponent<Text>().SetText("Todos los juegos");
    f.runtime.Step();
    RecordingSink sink;
    f.runtime.Service<InputHub>().SetSink(&sink);
    const double now = f.runtime.Clocks().unscaledTime;
    std::vector<ScriptStep> steps = Steps("at 0 press 100 100 finger 1\nat 0 tap 200 200 finger 1\nat 0 tap 300 300\n"
                                          "at 0.1 release finger 4\nat 0.1 read Title\nat 0.1 read Nowhere\n");
    for (ScriptStep& s : steps) s.time += now;
    LogCapture log;
    {
        ScriptPlayer player(f.runtime, std::move(steps), nullptr);
        // The press is never released: the script is done once the rest is.
        while (!player.Finished()) f.runtime.Step();
    }
    // Checked after the player is destroyed: finger 1 gets neither an up nor a cancel, even then.
    EXPECT_EQ(sink.events, (std::vector<std::string>{"down 1 (100, 1820)", "down -1 (300, 1620)", "up -1 (300, 1620)"}));
    EXPECT_TRUE(log.Contains("Script line 2: finger 1 is already down"));
    EXPECT_TRUE(log.Contains("Script line 4: finger 4 is not down"));
    // The text sits on the child "Label", so reading "Title" also looks below the named node.
    EXPECT_TRUE(log.Contains("Script read \"Title\": \"Todos los juegos\""));
    EXPECT_TRUE(log.Contains("Script line 6: no text at \"Nowhere\""));
    f.runtime.Service<InputHub>().ReleaseSink(&sink);
}

}  // namespace
