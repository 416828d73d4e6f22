/*
 * Gives UI tests a running engine and small panels whose hooks append strings to one shared list,
 * Events(), which the tests then compare. PanelFixture registers the component types, writes the
 * template files and last of all points the application folder at them, so this is done before a
 * test first asks for the manager. A test then opens a panel by class, pumps frames until its load
 * lands and steps once more for the hooks to run. A template can be rewritten inside a test, as
 * long as that happens before the panel is opened.
 */
#pragma once
// Test panels and a fixture that writes their templates into a temporary resource folder, with
// the shipped UI root, and pumps frames until loads finish.

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <chrono>
#include <thread>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/render/render_types.h"
#include "engine/resources/folders.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_types.h"
#include "framework/ui/abstract_panel.h"
#include "framework/ui/ui_bind_table.h"
#include "framework/ui/ui_framework_types.h"
#include "framework/ui/ui_mgr.h"
#include "tests/support/pump.h"
#include "tests/support/temp_dir.h"

namespace panel_test {

// Every hook of every test panel, in the order they ran: "<name>:<hook>[:<arg>]".
inline std::vector<std::string>& Events() {
    // Being the static of an inline function, this is one list for the whole test program. It
    // outlives each test, so the fixture has to clear it.
    static std::vector<std::string> events;
    return events;
}

// Events carry the name of the owning object, which comes from the "name" in the template and not
// from the C++ class. The two agree here because each template is named after its panel.
class RecordingPanel : public fw::AbstractPanel {
public:
    // Returned from OnBackKeyDown as bits: 1 stops the walk to the panels below, 2 marks the key
    // as handled, 0 does neither.
    int backKeyResult = 0;

protected:
    void OnUIInit() override {
        // The base runs first, so its part of the initialisation is over by the time ":init" is
        // recorded.
        AbstractPanel::OnUIInit();
        Events().push_back(Owner().Name() + ":init");
    }
    void OnOpen() override { Events().push_back(Owner().Name() + ":open"); }
    void OnClose() override { Events().push_back(Owner().Name() + ":close"); }
    void OnPanelOpen(const fw::PanelArgs& args) override {
        // The first argument must hold a std::string, since any_cast throws on any other type.
        // Args("one") gives "PanelA:args:one", no arguments give "PanelA:args", and further
        // arguments are not recorded.
        std::string arg = args.empty() ? "" : fmt::format(":{}", std::any_cast<std::string>(args[0]));
        Events().push_back(Owner().Name() + ":args" + arg);
    }
    int OnBackKeyDown() override {
        Events().push_back(Owner().Name() + ":back");
        return backKeyResult;
    }
};

// Makes one panel type from a bare name. The name becomes the type name that templates use as
// "$type", the panel name in the config and, for PanelA, the path "PanelTest.PanelA" that appears
// in log lines. The parent type is AbstractPanel because RecordingPanel has no type info of its
// own.
#define PANEL_TEST_CLASS(Name)                                                                   \
    class Name : public RecordingPanel {                                                         \
        TOVEX_COMPONENT_TYPE()                                                                   \
    public:                                                                                      \
        static constexpr fw::UIInfoConfig kUIInfoConfig{#Name, 0, 0, "PanelTest." #Name};        \
    };                                                                                           \
    inline const engine::TypeInfo& Name::StaticType() {                                          \
        static const engine::TypeInfo info = engine::TypeInfo::Make<Name>(#Name, &fw::AbstractPanel::StaticType()); \
        return info;                                                                             \
    }

// A new panel class also needs an entry in the registration list of the PanelFixture constructor,
// and a template there unless it is meant to lack one.
PANEL_TEST_CLASS(PanelA)
PANEL_TEST_CLASS(PanelB)
PANEL_TEST_CLASS(PanelC)
PANEL_TEST_CLASS(HomePanel)       // hashes below zero
PANEL_TEST_CLASS(GameInfoPanel)
PANEL_TEST_CLASS(SnakePanel)
PANEL_TEST_CLASS(MissingPanel)    // no template until a test writes one
PANEL_TEST_CLASS(NoComponentPanel)

// A panel binding three "+" nodes; its template lacks the second.
class BoundPanel : public RecordingPanel {
    TOVEX_COMPONENT_TYPE()
public:
    static constexpr fw::UIInfoConfig kUIInfoConfig{"BoundPanel", 0, 0, "PanelTest.BoundPanel"};
    engine::Ref<engine::Image> Back;
    engine::Ref<engine::Text> Title;
    engine::Ref<engine::Image> Icon;

protected:
    bool AutoUIInit() override {
        // Built once and shared by all instances, as it holds member pointers and no panel. The
        // order matters: binding stops at the first missing node, so the absent "+Title" also
        // leaves Icon empty although "+Icon" exists.
        static const fw::UIBindTable<BoundPanel> table = fw::UIBindTable<BoundPanel>()
                                                            .Bind("SafeArea/+Back", &BoundPanel::Back)
                                                            .Bind("SafeArea/+Title", &BoundPanel::Title)
                                                            .Bind("+Icon", &BoundPanel::Icon);
        return table.Apply(Owner(), *this);
    }
};
inline const engine::TypeInfo& BoundPanel::StaticType() {
    static const engine::TypeInfo info = engine::TypeInfo::Make<BoundPanel>("BoundPanel", &fw::AbstractPanel::StaticType());
    return info;
}

// Climbs from the folder of this header to the source root. It therefore needs the source tree to
// be present at the path the compiler recorded in __FILE__.
inline std::filesystem::path ShippedUIRoot() {
    return std::filesystem::path(__FILE__).parent_path() / "../../../res/Resources/UI/UIRoot.tpl.json";
}

class PanelFixture : public testing::Test {
protected:
    PanelFixture() {
        // The types are registered before any template is loaded, because templates name their
        // components by "$type". This runs again for every test in the process.
        engine::RegisterRenderTypes();
        engine::RegisterUiTypes();
        fw::RegisterUiFrameworkTypes();
        for (const engine::TypeInfo* t :
             {&PanelA::StaticType(), &PanelB::StaticType(), &PanelC::StaticType(), &HomePanel::StaticType(),
              &GameInfoPanel::StaticType(), &SnakePanel::StaticType(), &MissingPanel::StaticType(),
              &NoComponentPanel::StaticType(), &BoundPanel::StaticType()}) {
            engine::TypeRegistry::Register(*t);
        }
        Events().clear();
        // The folder has to exist first: neither copy_file nor an ofstream creates missing
        // directories. copy_file also throws if the target is already there, so it relies on m_Dir
        // being fresh for each test.
        std::filesystem::create_directories(UIFolder());
        std::filesystem::copy_file(ShippedUIRoot(), UIFolder() / "UIRoot.tpl.json");
        for (const char* name : {"PanelA", "PanelB", "PanelC", "HomePanel", "GameInfoPanel", "SnakePanel"})
            WritePanel(name, name);
        // A readable template with no components at all, for the case where loading works but no
        // panel is found in the result.
        WriteTemplate("NoComponentPanel", R"({"name": "NoComponentPanel", "transform": {"$type": "RectTransform"}})");
        WriteTemplate("BoundPanel", R"({"name": "BoundPanel", "transform": {"$type": "RectTransform"},
            "components": [{"$type": "BoundPanel"}],
            "children": [{"name": "SafeArea", "children": [{"name": "+Back", "components": [{"$type": "Image"}]}]},
                         {"name": "+Icon", "components": [{"$type": "Image"}]}]})");
        engine::folders::SetApplicationFolder(m_Dir.Path());
    }
    // This body runs before the members are destroyed, so the application folder is reset while
    // m_Dir still exists.
    ~PanelFixture() override { engine::folders::SetApplicationFolder({}); }

    // The test application's resource folder for templates ("Resources/UI/<name>").
    std::filesystem::path UIFolder() const { return m_Dir / "Resources" / "UI"; }
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // on return. Writing the same name again replaces the earlier template.
    void WriteTemplate(const std::string& file, const std::string& json) {
        std::ofstream(UIFolder() / (file + ".tpl.json")) << json;
    }
    // A panel of component type `type` with `canvases` canvases (one on its root) and extra
    // root members (e.g. "\"m_HideMask\": 2").
    void WritePanel(const std::string& file, const std::string& type, int canvases = 1, const std::string& extra = "") {
        // The root canvas counts as the first, so 4 canvases add the children Sub1, Sub2 and Sub3,
        // and 1 adds none. The comma goes before the second and later children.
        std::string children;
        for (int i = 1; i < canvases; ++i) {
            children += std::string(i > 1 ? "," : "") + R"({"name": "Sub)" + std::to_string(i) +
                        R"(", "components": [{"$type": "Canvas"}, {"$type": "GraphicRaycaster"}]})";
        }
        // The extra text lands inside the panel component's JSON object, right after its "$type",
        // and must not start with a comma because one is added here.
        std::string panelFields = extra.empty() ? "" : ", " + extra;
        WriteTemplate(file, R"({"name": ")" + file + R"(", "transform": {"$type": "RectTransform"},
            "components": [{"$type": ")" + type + R"(")" + panelFields +
                                R"(}, {"$type": "Canvas"}, {"$type": "GraphicRaycaster"}],
            "children": [)" + children + "]}");
    }

    fw::UIMgr& Mgr() { return *fw::UIMgr::S(); }
    // Frames until `done` holds; loads finish on workers, so at most ten real seconds.
    template <class F>
    bool PumpUntil(F done) {
        return tovex_test::PumpFramesUntil([this] { m_Runtime.Step(); }, done);
    }
    template <class T>
    T* OpenAndShow(fw::PanelType band = fw::PanelType::Auto, fw::PanelArgs args = {}) {
        // FindPanel returns the panel as soon as it is created, when it may still be dormant, and
        // the extra step activates it and delivers the arguments. The result of the wait is not
        // checked, so a panel that failed to load comes back as null.
        Mgr().OpenPanel<T>(band, nullptr, std::move(args));
        PumpUntil([this] { return Mgr().FindPanel<T>() != nullptr; });
        m_Runtime.Step();
        return Mgr().FindPanel<T>();
    }
    fw::PanelInfo* InfoOf(fw::AbstractPanel* p) { return p ? Mgr().FindPanelInfoByPanelID(p->panelID()) : nullptr; }
    // Compares whole strings: "PanelA:args" does not count an "PanelA:args:one".
    std::size_t Count(const std::string& event) const {
        return static_cast<std::size_t>(std::count(Events().begin(), Events().end(), event));
    }

    // Members are destroyed in reverse order, so the folder outlives the runtime that loads from
    // it.
    tovex_test::TempDir m_Dir;
    engine::Runtime m_Runtime;
    engine::LogCapture m_Capture;
};

// Stores a real std::string, because RecordingPanel casts to exactly that type and a const char*
// in the std::any would make the cast throw.
inline fw::PanelArgs Args(std::string s) { return {std::any(std::move(s))}; }

}  // namespace panel_test
