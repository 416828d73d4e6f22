#pragma once
// Component types for template tests: three behaviours and components that refer to one another,
// and a transform type of their own. Each records its hooks in HookLog().

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/field_table.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"

namespace tovex_test {

// "Awake Root.Spinner", "OnEnable Root.Spinner", "Start Root.Spinner", ...
std::vector<std::string>& HookLog();

class Spinner : public engine::Behaviour {
    TOVEX_COMPONENT_TYPE()
public:
    float speed = 1;
    engine::Ref<engine::SceneObject> target;

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
};

class Label : public engine::Behaviour {
    TOVEX_COMPONENT_TYPE()
public:
    std::string text;
    int size = 12;
    engine::Ref<Spinner> spinner;
    std::vector<engine::Ref<engine::SceneObject>> items;

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
};

// A plain component whose handle sits behind accessors.
class Marker : public engine::Component {
    TOVEX_COMPONENT_TYPE()
public:
    engine::Vector3 offset{};
    engine::Ref<Label> GetLabel() const { return m_Label; }
    void SetLabel(engine::Ref<Label> label) {
        m_Label = label;
        ++setCount;
    }
    int setCount = 0;

protected:
    void Awake() override;

private:
    engine::Ref<Label> m_Label;
};

class PanelTransform : public engine::Transform {
    TOVEX_COMPONENT_TYPE()
public:
    float width = 100;
};

// Registers the four types and Behaviour (safe to call more than once).
void RegisterTestComponents();

}  // namespace tovex_test
