/*
 * Checks that the UI widget types can be found by name in the type registry and that their
 * settings survive a trip through JSON. Write and Read walk the same field list, so a value goes
 * from one widget into an object keyed by field name and from there into a fresh widget. The last
 * test feeds malformed colours down the same read path.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/field_table.h"
#include "framework/ui/book_effect.h"
#include "framework/ui/gradient.h"
#include "framework/ui/model_show_3d.h"
#include "framework/ui/ui_framework_types.h"

using namespace engine;

namespace {

nlohmann::json Write(const Component& c) {
    nlohmann::json out = nlohmann::json::object();
    for (const auto* field : c.Type()->AllFields()) field->write(c, out[field->name], nullptr);
    return out;
}

void Read(Component& c, const nlohmann::json& in) {
    for (const auto* field : c.Type()->AllFields()) {
        // A key absent from the input leaves its field untouched, so a test can pass one field
        // alone.
        if (in.contains(field->name)) field->read(c, in[field->name], nullptr);
    }
}

TEST(WidgetTypes, TemplatesFindEveryWidgetByName) {
    fw::RegisterUiFrameworkTypes();
    for (const char* name : {"AsyncTexture", "NetImageView", "PositionAdjuster", "RectTransformModify", "SizeAdjuster",
                             "FollowTarget", "UIMeshModify", "Gradient", "AlphaGradient", "TestMeshEffect",
                             "RaycastArea", "RaycastTarget", "BookEffect", "StepProgressBar", "MultiStepProgressBar",
                             "ProgressPositionSetter", "SortingOrderObserver", "EffectMask", "ModelShow3D",
                             "EventTriggerListener", "WorldUIBindPos", "WorldUIBindTransform", "FlipAnim",
                             "PerformanceTool", "CaptureHelperTester"}) {
        SCOPED_TRACE(name);
        const TypeInfo* type = TypeRegistry::Find(name);
        ASSERT_TRUE(type);
        EXPECT_TRUE(type->CanCreate());
    }
    // The shared base has to be registered for lookup, yet must refuse creation.
    ASSERT_TRUE(TypeRegistry::Find("WorldUI"));
    EXPECT_FALSE(TypeRegistry::Find("WorldUI")->CanCreate()) << "only its two bindings are made";
}

TEST(WidgetTypes, SettingsSurviveATemplateRoundTrip) {
    fw::Gradient g;
    g.topColor = {1, 2, 3, 4};
    fw::BookEffect book;
    book.mode = fw::FlipMode::LeftToRight;
    book.interactable = false;
    fw::ModelShow3D preview;
    preview.m_Config.m_Size = {256, 128};
    preview.m_Config.m_Format = fw::RenderTextureConfig::Format::ARGB32;

    fw::Gradient g2;
    Read(g2, Write(g));
    EXPECT_EQ(g2.topColor, (Color32{1, 2, 3, 4}));
    // This colour was not set on the source, so the default, opaque black, makes the trip.
    EXPECT_EQ(g2.bottomColor, (Color32{0, 0, 0, 255}));
    fw::BookEffect book2;
    Read(book2, Write(book));
    EXPECT_EQ(book2.mode, fw::FlipMode::LeftToRight);
    EXPECT_FALSE(book2.interactable);
    fw::ModelShow3D preview2;
    Read(preview2, Write(preview));
    EXPECT_EQ(preview2.m_Config.m_Size.x, 256);
    EXPECT_EQ(preview2.m_Config.m_Size.y, 128);
    EXPECT_EQ(preview2.m_Config.m_Format, fw::RenderTextureConfig::Format::ARGB32);
}

TEST(WidgetTypes, BadColoursAreRefusedWithoutChangingTheField) {
    // In turn: too few components, one above 255, one below 0, and a string in place of an array.
    for (const char* bad : {R"([1, 2, 3])", R"([0, 0, 0, 256])", R"([0, -1, 0, 0])", R"("white")"}) {
        SCOPED_TRACE(bad);
        fw::Gradient g;
        EXPECT_THROW(Read(g, {{"topColor", nlohmann::json::parse(bad)}}), nlohmann::json::exception);
        // Still the default white, so a reader must validate every component before it assigns.
        EXPECT_EQ(g.topColor, (Color32{255, 255, 255, 255}));
    }
}

}  // namespace
