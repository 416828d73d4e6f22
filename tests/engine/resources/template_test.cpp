/*
 * Parses JSON text into a Template, copies its prototype into the scene and compares the result
 * field by field. One fixed tree, kPanel, serves the tests of activation order, cloning and
 * writing, with ExpectPanel as their shared check. The others feed small or damaged texts and
 * count the captured log lines, because bad content inside a valid root object is logged and
 * skipped, while text without such an object gives null. The component types must be registered
 * before Parse, and a Runtime must be alive while objects are built.
 */
#include "engine/resources/template.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/resources/template_writer.h"
#include "tests/engine/resources/test_components.h"

namespace {

using engine::Ref;
using engine::Runtime;
using engine::SceneObject;
using engine::Template;
using tovex_test::HookLog;
using tovex_test::Label;
using tovex_test::Marker;
using tovex_test::PanelTransform;
using tovex_test::Spinner;

// Root (PanelTransform, Spinner -> Body/Icon, Marker -> Body's Label)
//   Body (layer 3, Label -> Root's Spinner, items [Body/Icon, ., Hidden])
//     Icon (Spinner, disabled)
//   Hidden (inactive, Label)
const char* kPanel = R"({
  "name": "Root",
  "layer": 2,
  "transform": {"$type": "PanelTransform", "width": 640, "localPosition": [1, 2, 0]},
  "components": [
    {"$type": "Spinner", "speed": 2.5, "target": "Body/Icon"},
    {"$type": "Marker", "offset": [4, 5, 6], "label": "Body#Label"}
  ],
  "children": [
    {"name": "Body", "layer": 3,
     "components": [{"$type": "Label", "text": "Play", "size": 40, "spinner": ".#Spinner",
                     "items": ["Body/Icon", ".", "Hidden"]}],
     "children": [{"name": "Icon", "components": [{"$type": "Spinner", "enabled": false}]}]},
    // comments are allowed
    {"name": "Hidden", "active": false, "components": [{"$type": "Label", "text": "later"}]}
  ]
})";

// Gives each test a Runtime of its own. The hook log is one static vector shared by the whole
// process, so SetUp empties it; otherwise hooks of an earlier test would break the checks that it
// is empty or holds an exact list.
class TemplateTest : public ::testing::Test {
protected:
    void SetUp() override {
        tovex_test::RegisterTestComponents();
        HookLog().clear();
    }
    Runtime m_Runtime;
};

// Every handle of a tree built from kPanel points into that same tree.
void ExpectPanel(SceneObject& root, float speed = 2.5f) {
    // The cast succeeds if the "transform" member replaced the default transform with the named
    // type, rather than just setting values on a plain one.
    auto* panel = dynamic_cast<PanelTransform*>(&root.GetTransform());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->width, 640);
    EXPECT_EQ(panel->LocalPosition(), (engine::Vector3{1, 2, 0}));
    EXPECT_EQ(root.Layer(), 2);

    SceneObject* body = root.Find("Body");
    SceneObject* icon = root.Find("Body/Icon");
    SceneObject* hidden = root.Find("Hidden");
    // ASSERT in a helper returns from the helper and not from the test that called it. It protects
    // the dereferences below, and the caller carries on with the failure recorded.
    ASSERT_TRUE(body && icon && hidden);
    EXPECT_EQ(body->Layer(), 3);
    EXPECT_EQ(icon->Layer(), 3) << "a node without a layer takes its parent's";
    EXPECT_FALSE(hidden->ActiveSelf());

    auto* spinner = root.GetComponent<Spinner>();
    auto* marker = root.GetComponent<Marker>();
    auto* label = body->GetComponent<Label>();
    ASSERT_TRUE(spinner && marker && label);
    EXPECT_EQ(spinner->speed, speed);
    EXPECT_EQ(spinner->target.Get(), icon);
    EXPECT_EQ(marker->offset, (engine::Vector3{4, 5, 6}));
    EXPECT_EQ(marker->GetLabel().Get(), label) << "a handle behind a setter resolves too";
    EXPECT_EQ(label->text, "Play");
    EXPECT_EQ(label->size, 40);
    EXPECT_EQ(label->spinner.Get(), spinner);
    ASSERT_EQ(label->items.size(), 3u);
    EXPECT_EQ(label->items[0].Get(), icon);
    // Handle paths start at the root of the tree, not at the node that holds them. This Label sits
    // on Body, yet "." gives Root and "Body/Icon" is spelled from Root down.
    EXPECT_EQ(label->items[1].Get(), &root);
    EXPECT_EQ(label->items[2].Get(), hidden);
    EXPECT_FALSE(icon->GetComponent<Spinner>()->Enabled());
}

TEST_F(TemplateTest, InstantiatesDormantThenActivatesInLifeCycleOrder) {
    // Opened before Parse, so a warning raised while the prototype is built would be seen.
    engine::LogCapture capture;
    std::shared_ptr<Template> tpl = Template::Parse(kPanel, "panel.tpl.json");
    ASSERT_NE(tpl, nullptr);
    ASSERT_NE(tpl->Prototype(), nullptr);
    EXPECT_TRUE(capture.Lines().empty()) << capture.Texts().front();
    EXPECT_TRUE(HookLog().empty()) << "building the prototype runs no hook";

    SceneObject& parent = SceneObject::Create("parent");
    // Must come before Instantiate: under an active parent the copy would wake at once and the
    // empty log below could not be checked.
    parent.SetActive(false);
    SceneObject* copy = tpl->Instantiate(&parent);
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(HookLog().empty()) << "a copy under an inactive parent stays dormant";
    ExpectPanel(*copy);
    // ExpectPanel proves that the handle reaches the copy's own Icon; this adds that it was moved
    // off the prototype's Icon.
    EXPECT_NE(copy->GetComponent<Spinner>()->target.Get(), tpl->Prototype()->Find("Body/Icon"));

    parent.SetActive(true);
    m_Runtime.Step();
    // Awake and OnEnable come in pairs, component by component, parents before children, and the
    // Start calls follow once the tree is awake. Marker is a plain Component and records just
    // Awake. Icon's Spinner is disabled, so it has neither OnEnable nor Start, and Hidden's Label
    // is missing because its object is inactive.
    const std::vector<std::string> expected = {
        "Awake Root.Spinner", "OnEnable Root.Spinner", "Awake Root.Marker",
        "Awake Body.Label",   "OnEnable Body.Label",   "Awake Icon.Spinner",  // disabled: no OnEnable
        "Start Root.Spinner", "Start Body.Label",
    };
    EXPECT_EQ(HookLog(), expected);
}

TEST_F(TemplateTest, ClonesOfAnInstanceReferToThemselves) {
    std::shared_ptr<Template> tpl = Template::Parse(kPanel, "panel.tpl.json");
    ASSERT_NE(tpl, nullptr);
    SceneObject* first = tpl->Instantiate();
    SceneObject* second = tpl->Instantiate();
    ASSERT_TRUE(first && second);
    // Clones a live object instead of a template, so the handles to remap are those of first and
    // no JSON path is involved.
    SceneObject& clone = engine::Instantiate(*first);
    for (SceneObject* tree : {first, second, &clone}) {
        SCOPED_TRACE(tree == &clone ? "clone" : "instance");
        ExpectPanel(*tree);
    }
    // If the clone had copied the handle as it was, its Spinner would still point at first's Icon.
    EXPECT_NE(clone.GetComponent<Spinner>()->target.Get(), first->Find("Body/Icon"));
}

TEST_F(TemplateTest, WriterRoundTripsThroughTheSameTables) {
    std::shared_ptr<Template> tpl = Template::Parse(kPanel, "panel.tpl.json");
    ASSERT_NE(tpl, nullptr);
    SceneObject* live = tpl->Instantiate();
    SceneObject& outside = SceneObject::Create("outside");
    // 9 differs from both the template's 2.5 and the type's default of 1, so the value read back
    // later can have come from the live object alone.
    live->GetComponent<Spinner>()->speed = 9;
    // A handle to an object that is not under live has no path from its root. It goes on Hidden's
    // Label, whose spinner ExpectPanel does not look at, so the same check still fits the reloaded
    // copy.
    live->Find("Hidden")->GetComponent<Label>()->spinner = outside.AddComponent<Spinner>();

    const nlohmann::ordered_json written = engine::WriteTemplate(*live);
    // The writer emits the notation that kPanel uses: object paths from the root, and "path#Type"
    // for a component.
    EXPECT_EQ(written["transform"]["$type"], "PanelTransform");
    EXPECT_EQ(written["components"][1]["label"], "Body#Label");
    EXPECT_EQ(written["children"][0]["components"][0]["items"], (nlohmann::json{"Body/Icon", ".", "Hidden"}));
    EXPECT_TRUE(written["children"][1]["components"][0]["spinner"].is_null()) << "a handle outside is null";

    engine::LogCapture capture;
    std::shared_ptr<Template> again = Template::Parse(engine::DumpTemplate(*live), "dump");
    ASSERT_NE(again, nullptr);
    // The null written for the outside handle must read back without a log line, just as the real
    // paths do.
    EXPECT_TRUE(capture.Lines().empty());
    SceneObject* copy = again->Instantiate();
    ExpectPanel(*copy, 9);
    // Writing the reloaded copy gives the same JSON, so a second trip loses nothing more, the null
    // handle included.
    EXPECT_EQ(engine::WriteTemplate(*copy), written);
}

// One damaged text and the message it must cause. The message begins with the node's path: "R/C"
// for a child C of R, "R/[1]" for a second child that is no object and so has no name, and "New
// Object" where the name itself is unusable.
struct BadCase {
    const char* what;
    const char* json;
    const char* message;  // expected in one error line after "bad.tpl.json: node "
};

TEST_F(TemplateTest, BadContentLogsFileAndNodeAndLoadsTheRest) {
    const BadCase cases[] = {
        {"unknown component type", R"({"name": "R", "children": [{"name": "C", "components": [{"$type": "Nope"}]}]})",
         "R/C: unknown component type \"Nope\""},
        {"unknown field", R"({"name": "R", "components": [{"$type": "Spinner", "sped": 3}]})",
         "R: unknown field \"sped\" of Spinner"},
        {"wrong field shape", R"({"name": "R", "components": [{"$type": "Spinner", "speed": "fast"}]})",
         "R: field \"speed\" of Spinner"},
        {"wrong element shape", R"({"name": "R", "components": [{"$type": "Label", "items": {"a": 1}}]})",
         "R: field \"items\" of Label"},
        {"missing $type", R"({"name": "R", "components": [{"speed": 3}]})", "R: a component needs a \"$type\""},
        {"component not an object", R"({"name": "R", "components": [7]})", "R: a component must be an object"},
        {"abstract type", R"({"name": "R", "components": [{"$type": "Behaviour"}]})",
         "R: component type \"Behaviour\" cannot be created"},
        {"transform as component", R"({"name": "R", "components": [{"$type": "PanelTransform"}]})",
         "R: \"PanelTransform\" is a transform type"},
        {"component as transform", R"({"name": "R", "transform": {"$type": "Spinner"}})",
         "R: \"Spinner\" is not a transform type"},
        {"unknown transform type", R"({"name": "R", "transform": {"$type": "Wobbly"}})",
         "R: unknown transform type \"Wobbly\""},
        {"unknown member", R"({"name": "R", "compnents": []})", "R: unknown member \"compnents\""},
        {"bad layer", R"({"name": "R", "layer": "UI"})", "R: \"layer\" must be an integer"},
        {"bad active", R"({"name": "R", "active": 1})", "R: \"active\" must be true or false"},
        {"bad name", R"({"name": 5})", "New Object: \"name\" must be a string"},
        {"children not an array", R"({"name": "R", "children": {"name": "C"}})", "R: \"children\" must be an array"},
        {"child not a node", R"({"name": "R", "children": [{"name": "A"}, "B"]})", "R/[1]: a node must be an object"},
        {"dangling handle", R"({"name": "R", "components": [{"$type": "Spinner", "target": "Gone"}]})",
         "R: nothing at handle path \"Gone\""},
        {"handle of another type", R"({"name": "R", "components": [{"$type": "Label", "spinner": "."}]})",
         "R: handle path \".\" names an object of another type"},
        {"bad component index", R"({"name": "R", "components": [{"$type": "Label", "spinner": ".#Spinner[x]"}]})",
         "R: nothing at handle path \".#Spinner[x]\""},
    };
    // A fresh capture per case keeps the counts apart. One line must match and one line must exist
    // in total, so a single mistake may not set off follow-on messages, and Parse must still
    // return a template with a prototype.
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.what);
        engine::LogCapture capture;
        std::shared_ptr<Template> tpl = Template::Parse(c.json, "bad.tpl.json");
        ASSERT_NE(tpl, nullptr);
        ASSERT_NE(tpl->Prototype(), nullptr);
        EXPECT_EQ(capture.Count(std::string("bad.tpl.json: node ") + c.message), 1) << ::testing::PrintToString(capture.Texts());
        EXPECT_EQ(capture.Lines().size(), 1u) << ::testing::PrintToString(capture.Texts());
    }

    // The rest of a damaged node still loads: its other components and fields, and its children.
    engine::LogCapture capture;
    // Three mistakes, three lines: the type "Nope", the text given for speed, and the field
    // "bogus". The target names a child that stands later in the text, so it can resolve just
    // after the children are built.
    std::shared_ptr<Template> tpl = Template::Parse(
        R"({"name": "R", "components": [{"$type": "Nope"}, {"$type": "Spinner", "speed": "x", "target": "C"},
             {"$type": "Label", "text": "kept", "bogus": 1}], "children": [{"name": "C"}]})",
        "bad.tpl.json");
    SceneObject* copy = tpl->Instantiate();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(capture.Lines().size(), 3u);
    // 1 is the initialiser of Spinner::speed; the rejected "x" leaves it untouched and does not
    // stop target from being read.
    EXPECT_EQ(copy->GetComponent<Spinner>()->speed, 1) << "a bad value keeps the default";
    EXPECT_EQ(copy->GetComponent<Spinner>()->target.Get(), copy->Find("C"));
    EXPECT_EQ(copy->GetComponent<Label>()->text, "kept");
}

TEST_F(TemplateTest, DeepTreesAreCutAtTwoHundredLevels) {
    std::string text;
    // Opens 5000 nested nodes around one empty node, then closes them in the second loop. That is
    // far beyond the limit, so a parser that recursed without one could exhaust the stack.
    for (int i = 0; i < 5000; ++i) text += R"({"name": "n", "children": [)";
    text += "{}";
    for (int i = 0; i < 5000; ++i) text += "]}";
    engine::LogCapture capture;
    std::shared_ptr<Template> tpl = Template::Parse(text, "deep.tpl.json");
    ASSERT_NE(tpl, nullptr);
    // The cut is reported once, not once for each of the thousands of nodes left out.
    EXPECT_EQ(capture.Count("deep.tpl.json: node n/"), 1);
    EXPECT_EQ(capture.Count("children nested deeper than 200 levels are left out"), 1);
    int depth = 0;
    // Follows the first child down and counts the steps. The root is level 0, so 200 steps mean
    // 201 nodes on the path.
    for (const SceneObject* o = tpl->Prototype(); o->ChildCount() > 0; o = o->Child(0)) ++depth;
    EXPECT_EQ(depth, 200);
}

TEST_F(TemplateTest, TextThatIsNotATemplateGivesNull) {
    // A text that breaks off, then valid JSON whose root is an array and a string. There is no
    // root node to fall back on, so Parse fails as a whole instead of skipping the bad part.
    for (const char* text : {"{\"name\": ", "[1, 2]", "\"HomePanel\""}) {
        SCOPED_TRACE(text);
        engine::LogCapture capture;
        EXPECT_EQ(Template::Parse(text, "broken.tpl.json"), nullptr);
        EXPECT_EQ(capture.Count("broken.tpl.json"), 1);
    }
}

TEST_F(TemplateTest, PrototypeStaysHiddenAcrossScenesAndDiesWithItsOwner) {
    std::shared_ptr<Template> tpl = Template::Parse(R"({"name": "Card", "components": [{"$type": "Spinner"}]})", "card");
    ASSERT_NE(tpl, nullptr);
    // A Ref turns false once its object is destroyed, which lets the test watch the prototype
    // without owning it. The const_cast is needed because Prototype() hands out a const pointer.
    Ref<SceneObject> prototype(const_cast<SceneObject*>(tpl->Prototype()));
    EXPECT_EQ(m_Runtime.ActiveScene().FindActive("Card"), nullptr);
    m_Runtime.LoadNewScene();
    m_Runtime.Step();
    // The prototype outlives the scene in which it was parsed and has still run no hook after a
    // full step.
    ASSERT_TRUE(prototype);
    EXPECT_TRUE(HookLog().empty());
    ASSERT_NE(tpl->Instantiate(), nullptr);
    // The same lookup gave null while just the prototype existed, so what it finds now is the new
    // copy.
    EXPECT_EQ(m_Runtime.ActiveScene().FindActive("Card")->GetComponent<Spinner>()->speed, 1);

    // Release destroys the prototype while the shared_ptr still holds the Template. Later calls
    // reach a valid object that answers null and logs under the name given to Parse.
    tpl->Release();
    EXPECT_FALSE(prototype);
    engine::LogCapture capture;
    EXPECT_EQ(tpl->Instantiate(), nullptr);
    EXPECT_EQ(capture.Count("card: the template was released"), 1);
}

// Does not use the fixture, whose Runtime would stay alive for the whole test; here the first one
// must end while the template is still held.
TEST(TemplateLifetime, OutlivesItsRuntimeSafely) {
    tovex_test::RegisterTestComponents();
    std::shared_ptr<Template> tpl;
    {
        Runtime runtime;
        tpl = Template::Parse(R"({"name": "Card", "components": [{"$type": "Spinner"}]})", "card");
        ASSERT_NE(tpl->Prototype(), nullptr);
    }
    // The prototype went with its Runtime, and the Template reports null rather than a dangling
    // pointer.
    EXPECT_EQ(tpl->Prototype(), nullptr);
    Runtime next;
    // A new Runtime does not revive an old template: the prototype is not rebuilt, so the text has
    // to be parsed again.
    EXPECT_EQ(tpl->Instantiate(), nullptr);
    tpl.reset();
    engine::LogCapture capture;
    EXPECT_EQ(Template::Parse("{}", "x") != nullptr, true) << "a new runtime gets a new holder";
}

}  // namespace
