/*
 * Builds the field tables through which templates read and write the test components, and logs
 * their life cycle hooks. Each StaticType makes its table on first use, RegisterTestComponents
 * hands the tables to the registry, and the hooks append to one shared list that tests clear and
 * compare.
 */
#include "tests/engine/resources/test_components.h"

namespace tovex_test {
namespace {

// Gives "hook owner.type", such as "Awake Root.Spinner". Tests compare these strings exactly, so
// the format is part of their expectations.
void Record(const char* hook, const engine::Component& c) {
    HookLog().push_back(std::string(hook) + " " + c.Owner().Name() + "." + c.Type()->Name());
}

}  // namespace

std::vector<std::string>& HookLog() {
    // Created on the first call and kept for the whole process. Callers get a reference, so
    // clearing it empties the list for everyone.
    static std::vector<std::string> log;
    return log;
}

const engine::TypeInfo& Spinner::StaticType() {
    // The strings are the "$type" name and the keys used in the JSON, so renaming one breaks the
    // test texts. Being static, the table is built once and its address stays valid.
    static const engine::TypeInfo info = engine::TypeInfo::Make<Spinner>("Spinner", &engine::Behaviour::StaticType())
                                             .Field("speed", &Spinner::speed)
                                             .Field("target", &Spinner::target);
    return info;
}
void Spinner::Awake() { Record("Awake", *this); }
void Spinner::OnEnable() { Record("OnEnable", *this); }
void Spinner::Start() { Record("Start", *this); }

const engine::TypeInfo& Label::StaticType() {
    static const engine::TypeInfo info = engine::TypeInfo::Make<Label>("Label", &engine::Behaviour::StaticType())
                                             .Field("text", &Label::text)
                                             .Field("size", &Label::size)
                                             .Field("spinner", &Label::spinner)
                                             .Field("items", &Label::items);
    return info;
}
void Label::Awake() { Record("Awake", *this); }
void Label::OnEnable() { Record("OnEnable", *this); }
void Label::Start() { Record("Start", *this); }

const engine::TypeInfo& Marker::StaticType() {
    // offset is reached directly through its member pointer. label goes through the accessors
    // because m_Label is private, so resolving that handle calls SetLabel and raises setCount.
    static const engine::TypeInfo info = engine::TypeInfo::Make<Marker>("Marker")
                                             .Field("offset", &Marker::offset)
                                             .Property("label", &Marker::GetLabel, &Marker::SetLabel);
    return info;
}
void Marker::Awake() { Record("Awake", *this); }

const engine::TypeInfo& PanelTransform::StaticType() {
    static const engine::TypeInfo info =
        engine::TypeInfo::Make<PanelTransform>("PanelTransform", &engine::Transform::StaticType())
            .Field("width", &PanelTransform::width);
    return info;
}

void RegisterTestComponents() {
    engine::TypeRegistry::Register(engine::Behaviour::StaticType());  // abstract: templates refuse it
    engine::TypeRegistry::Register(Spinner::StaticType());
    engine::TypeRegistry::Register(Label::StaticType());
    engine::TypeRegistry::Register(Marker::StaticType());
    engine::TypeRegistry::Register(PanelTransform::StaticType());
}

}  // namespace tovex_test
