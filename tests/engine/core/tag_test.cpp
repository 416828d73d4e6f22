// Tags: set by code or by a template's "tag", compared, kept by copies and found by search.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/resources/template.h"
#include "engine/resources/template_writer.h"

namespace {

using engine::SceneObject;

// Keeps the order of the search result, so a comparison of names also checks the order.
std::vector<std::string> Names(const std::vector<SceneObject*>& objects) {
    std::vector<std::string> names;
    for (SceneObject* o : objects) names.push_back(o->Name());
    return names;
}

TEST(Tag, SetByCodeComparedAndNotInheritedOrLostByACopy) {
    engine::Runtime rt;
    SceneObject& knife = SceneObject::Create("knife");
    SceneObject& tip = SceneObject::Create("tip", &knife);
    EXPECT_EQ(knife.Tag(), "Untagged");
    EXPECT_TRUE(knife.CompareTag(SceneObject::kUntagged));

    knife.SetTag("Knife");
    EXPECT_TRUE(knife.CompareTag("Knife"));
    EXPECT_FALSE(knife.CompareTag("knife")) << "tags compare exactly";
    EXPECT_TRUE(tip.CompareTag("Untagged")) << "children keep their own tag";

    tip.SetTag("Tip");
    // The copy must carry the tags of the whole tree, so the child's tag is set before copying.
    SceneObject& copy = engine::Instantiate(knife);
    EXPECT_TRUE(copy.CompareTag("Knife"));
    EXPECT_TRUE(copy.FindChild("tip")->CompareTag("Tip"));
    EXPECT_EQ(knife.FindWithTag("Tip"), &tip);
    // The search starts with the object it is called on and goes on to its children; with no match
    // it gives null.
    EXPECT_EQ(knife.FindWithTag("Knife"), &knife);
    EXPECT_EQ(knife.FindWithTag("Stump"), nullptr);
}

// The two fruits sit below an untagged parent, so finding them takes a search of the whole tree.
// "Spare" has the same tag but is inactive.
const char* kBox = R"({
  "name": "Box",
  "children": [
    {"name": "Ground", "tag": "Ground"},
    {"name": "Line", "tag": "Line"},
    {"name": "Fruits", "children": [{"name": "Cherry", "tag": "Fruit"}, {"name": "Plum", "tag": "Fruit"}]},
    {"name": "Spare", "tag": "Fruit", "active": false}
  ]
})";

TEST(Tag, ReadFromATemplateWrittenBackAndFoundAmongActiveObjects) {
    engine::Runtime rt;
    engine::LogCapture capture;
    std::shared_ptr<engine::Template> tpl = engine::Template::Parse(kBox, "box.tpl.json");
    ASSERT_NE(tpl, nullptr);
    // The streamed text is evaluated only if the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(capture.Lines().empty()) << capture.Texts().front();
    SceneObject* box = tpl->Instantiate();
    ASSERT_NE(box, nullptr);
    rt.Step();

    EXPECT_TRUE(box->Find("Ground")->CompareTag("Ground"));
    EXPECT_TRUE(box->CompareTag("Untagged"));
    const engine::Scene& scene = box->OwnerScene();
    EXPECT_EQ(scene.FindWithTag("Line"), box->Find("Line"));
    // The result has the order of the tree and leaves out "Spare".
    EXPECT_EQ(Names(scene.FindAllWithTag("Fruit")), (std::vector<std::string>{"Cherry", "Plum"}))
        << "inactive objects are not found";
    EXPECT_EQ(scene.FindWithTag("Stump"), nullptr);

    const nlohmann::ordered_json written = engine::WriteTemplate(*box);
    // The box is still "Untagged", so its tag is omitted, while a child with a tag of its own gets
    // the key back.
    EXPECT_FALSE(written.contains("tag")) << "the default is not written";
    EXPECT_EQ(written["children"][0]["tag"], "Ground");

    // A tag of the wrong type does not fail the whole template: parsing logs the problem, still
    // returns the template and leaves the child at "Untagged".
    std::shared_ptr<engine::Template> bad =
        engine::Template::Parse(R"({"name": "B", "children": [{"name": "C", "tag": 3}]})", "bad.tpl.json");
    ASSERT_NE(bad, nullptr);
    EXPECT_TRUE(capture.Contains("\"tag\" must be a string")) << (capture.Texts().empty() ? "" : capture.Texts().back());
    EXPECT_TRUE(bad->Prototype()->Find("C")->CompareTag("Untagged"));
}

}  // namespace
