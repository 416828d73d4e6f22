/*
 * Builds a tree of scene objects from JSON under an inactive holder object and wraps its root in a
 * Template that can be copied. Parse turns text into JSON and passes it to Build, which runs a
 * TemplateReader in two passes: BuildNode creates nodes, components and fields recursively,
 * queueing handle paths as it meets them, and ResolveAll then looks those paths up in the finished
 * tree. Mistakes inside the tree are logged with their node path and skipped, while a missing
 * runtime or a document that is not an object stops the build.
 */
#include "engine/resources/template.h"

#include <exception>
#include <functional>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/resources/handle_path.h"

namespace engine {
namespace {

using nlohmann::json;

// The hidden, inactive root that holds every prototype of a runtime; kept across scenes.
class TemplateHolder final : public RuntimeService {
public:
    explicit TemplateHolder(Runtime&) {}
    // Creates the holder on first use and again if the Ref no longer leads to an object. It is
    // made inactive before anything is built below it, so prototypes are inactive in the hierarchy
    // from the start, whatever their own "active" says.
    SceneObject& Root() {
        if (!m_Root) {
            SceneObject& root = SceneObject::Create("[Templates]");
            root.SetActive(false);
            root.KeepAcrossScenes();
            m_Root = &root;
        }
        return *m_Root;
    }

private:
    Ref<SceneObject> m_Root;
};

// Deeper trees are cut (with an error), so a damaged file cannot exhaust the stack.
constexpr int kMaxDepth = 200;

const char* ShapeOf(const json& j) { return j.type_name(); }

// Must list the same keys that BuildNode reads: a member handled there but absent here would be
// applied and still reported as unknown.
bool IsNodeMember(std::string_view key) {
    for (const char* member : {"name", "active", "layer", "tag", "transform", "components", "children"}) {
        if (key == member) return true;
    }
    return false;
}

// Builds one template's tree and resolves its handle paths afterwards.
class TemplateReader final : public FieldReadContext {
public:
    explicit TemplateReader(const std::string& source) : m_Source(source) {}

    // `parentPath` is empty for the root; `index` places a node that cannot be named in messages;
    // `depth` counts the root's ancestors (0 at the root).
    SceneObject* BuildNode(const json& node, SceneObject& parent, const std::string& parentPath, std::size_t index,
                           int depth);
    void ResolveAll(const SceneObject& root);

    // Called by field readers during ReadFields, which passes this reader as their context. The
    // node path is stored with the request because m_CurrentNode will have moved on by the time
    // ResolveAll reports a problem.
    void ResolveLater(std::string path, std::function<bool(Object*)> assign) override {
        m_Pending.push_back({std::move(path), std::move(assign), m_CurrentNode});
    }

private:
    // A handle waiting for the whole tree. `assign` stores the target and returns false when the
    // target has the wrong type; `node` is kept for messages.
    struct Pending {
        std::string path;
        std::function<bool(Object*)> assign;
        std::string node;
    };

    template <class... A>
    void Error(const std::string& node, fmt::format_string<A...> f, A&&... args) {
        // The message is formatted first and then passed as an argument, so braces in names taken
        // from the JSON are not read as placeholders.
        log::Error("{}: node {}: {}", m_Source, node, fmt::format(f, std::forward<A>(args)...));
    }
    const TypeInfo* FindType(const json& entry, const std::string& node, const char* what);
    void ReadTransform(const json& entry, SceneObject& object, const std::string& node);
    void ReadComponent(const json& entry, SceneObject& object, const std::string& node);
    void ReadFields(const TypeInfo& type, Component& component, const json& entry, const std::string& node);

    // A reference: the string must outlive the reader and stay unmoved while it is in use.
    const std::string& m_Source;
    std::string m_CurrentNode;
    std::vector<Pending> m_Pending;
};

// Creates the object, applies its members in a fixed order, then recurses into the children. A
// member of the wrong shape is logged and skipped, leaving the object with what it had; nullptr
// comes back just for a node that is not a JSON object.
SceneObject* TemplateReader::BuildNode(const json& node, SceneObject& parent, const std::string& parentPath,
                                       std::size_t index, int depth) {
    if (!node.is_object()) {
        Error(parentPath.empty() ? std::string("(root)") : fmt::format("{}/[{}]", parentPath, index),
              "a node must be an object, not {}", ShapeOf(node));
        return nullptr;
    }
    std::string name = "New Object";
    // Remembered instead of reported at once, because the message needs nodePath, which is built
    // from the name or its default.
    const json* badName = nullptr;
    if (auto it = node.find("name"); it != node.end()) {
        if (it->is_string()) name = it->get<std::string>();
        else badName = &*it;
    }
    const std::string nodePath = parentPath.empty() ? name : parentPath + "/" + name;
    if (badName) Error(nodePath, "\"name\" must be a string, not {}", ShapeOf(*badName));

    SceneObject& object = SceneObject::Create(name, &parent);
    // The transform first, so that components see their final transform; then components, flags.
    if (auto it = node.find("transform"); it != node.end()) ReadTransform(*it, object, nodePath);
    if (auto it = node.find("components"); it != node.end()) {
        if (!it->is_array()) {
            Error(nodePath, "\"components\" must be an array, not {}", ShapeOf(*it));
        } else {
            for (const json& entry : *it) ReadComponent(entry, object, nodePath);
        }
    }
    if (auto it = node.find("layer"); it != node.end()) {
        if (it->is_number_integer()) object.SetLayer(it->get<int>());
        else Error(nodePath, "\"layer\" must be an integer, not {}", ShapeOf(*it));
    }
    if (auto it = node.find("tag"); it != node.end()) {
        if (it->is_string()) object.SetTag(it->get<std::string>());
        else Error(nodePath, "\"tag\" must be a string, not {}", ShapeOf(*it));
    }
    if (auto it = node.find("active"); it != node.end()) {
        if (it->is_boolean()) object.SetActive(it->get<bool>());
        else Error(nodePath, "\"active\" must be true or false, not {}", ShapeOf(*it));
    }
    for (auto it = node.begin(); it != node.end(); ++it) {
        if (!IsNodeMember(it.key())) Error(nodePath, "unknown member \"{}\"", it.key());
    }
    if (auto it = node.find("children"); it != node.end()) {
        if (!it->is_array()) {
            Error(nodePath, "\"children\" must be an array, not {}", ShapeOf(*it));
        } else if (depth >= kMaxDepth && !it->empty()) {
            // The root has depth 0, so a node at depth 200 is still built but its children are
            // not. An empty "children" array there is no error.
            Error(nodePath, "children nested deeper than {} levels are left out", kMaxDepth);
        } else {
            // The result is not needed: a bad child has logged its own error, with `i` as its
            // place ("HomePanel/[2]" for the third), and its siblings are still built.
            for (std::size_t i = 0; i < it->size(); ++i) BuildNode((*it)[i], object, nodePath, i, depth + 1);
        }
    }
    return &object;
}

// Looks up the registered type named by "$type"; nullptr means the error is already logged, so
// callers just return. A type that is found can be created, so they may call Create() on it.
// `what` is the word used in messages.
const TypeInfo* TemplateReader::FindType(const json& entry, const std::string& node, const char* what) {
    auto it = entry.find("$type");
    if (it == entry.end() || !it->is_string()) {
        Error(node, "a {} needs a \"$type\" name", what);
        return nullptr;
    }
    const std::string name = it->get<std::string>();
    const TypeInfo* type = TypeRegistry::Find(name);
    if (!type) {
        Error(node, "unknown {} type \"{}\"", what, name);
        return nullptr;
    }
    if (!type->CanCreate()) {
        Error(node, "{} type \"{}\" cannot be created", what, name);
        return nullptr;
    }
    return type;
}

void TemplateReader::ReadTransform(const json& entry, SceneObject& object, const std::string& node) {
    if (!entry.is_object()) {
        Error(node, "\"transform\" must be an object, not {}", ShapeOf(entry));
        return;
    }
    const TypeInfo* type = &Transform::StaticType();
    if (entry.contains("$type")) {
        type = FindType(entry, node, "transform");
        if (!type) return;
        // An instance is made to learn whether the type derives from Transform. For the plain
        // Transform it is then thrown away, as the object already has one.
        std::unique_ptr<Component> made = type->Create();
        if (!dynamic_cast<Transform*>(made.get())) {
            Error(node, "\"{}\" is not a transform type", type->Name());
            return;
        }
        if (type != &Transform::StaticType()) object.AddComponentInstance(std::move(made));
    }
    // GetTransform() is called after any replacement above: the component it returns has to match
    // `type`, whose field table is applied to it.
    ReadFields(*type, object.GetTransform(), entry, node);
}

void TemplateReader::ReadComponent(const json& entry, SceneObject& object, const std::string& node) {
    if (!entry.is_object()) {
        Error(node, "a component must be an object, not {}", ShapeOf(entry));
        return;
    }
    const TypeInfo* type = FindType(entry, node, "component");
    if (!type) return;
    std::unique_ptr<Component> made = type->Create();
    // Transforms are refused here so that "transform" stays the one place that sets them; `made`
    // is freed on return without having been attached.
    if (dynamic_cast<Transform*>(made.get())) {
        Error(node, "\"{}\" is a transform type: give it as \"transform\"", type->Name());
        return;
    }
    // Attached before its fields are read, so field setters run on a component that already
    // belongs to its object.
    Component& component = object.AddComponentInstance(std::move(made));
    ReadFields(*type, component, entry, node);
}

void TemplateReader::ReadFields(const TypeInfo& type, Component& component, const json& entry,
                                const std::string& node) {
    // Set before any field is read, since ResolveLater copies it into the handles those reads
    // queue.
    m_CurrentNode = node;
    // Table order, so that setters that depend on one another see a fixed order.
    for (const FieldInfo<Component>* field : type.AllFields()) {
        auto it = entry.find(field->name);
        if (it == entry.end()) continue;
        try {
            // A reader throws on a value of the wrong shape; catching per field costs that one
            // field while the rest are still read.
            field->read(component, *it, this);
        } catch (const std::exception& e) {
            Error(node, "field \"{}\" of {}: {}", field->name, type.Name(), e.what());
        }
    }
    // The loop above goes by the type's table and cannot notice extra keys, so a second pass over
    // the JSON reports misspelt ones.
    for (auto it = entry.begin(); it != entry.end(); ++it) {
        if (it.key() != "$type" && !type.FindField(it.key())) {
            Error(node, "unknown field \"{}\" of {}", it.key(), type.Name());
        }
    }
}

// Runs after the whole tree exists, because a handle may name a node that comes later in the
// document than its owner. A path that leads nowhere assigns nullptr explicitly.
void TemplateReader::ResolveAll(const SceneObject& root) {
    for (Pending& p : m_Pending) {
        Object* target = ResolveHandlePath(root, p.path);
        if (!target) {
            Error(p.node, "nothing at handle path \"{}\"", p.path);
            p.assign(nullptr);
        } else if (!p.assign(target)) {
            Error(p.node, "handle path \"{}\" names an object of another type", p.path);
        }
    }
    m_Pending.clear();
}

}  // namespace

Template::Template(std::string source, Ref<SceneObject> prototype)
    : m_Source(std::move(source)), m_Prototype(std::move(prototype)) {}

Template::~Template() { Release(); }

// May be called repeatedly, and the destructor calls it too: once the Ref is reset, or the
// prototype has gone with its runtime, there is nothing left to destroy.
void Template::Release() {
    if (SceneObject* p = m_Prototype.Get()) DestroyImmediate(p);
    m_Prototype.Reset();
}

std::shared_ptr<Template> Template::Build(const nlohmann::json& doc, std::string source) {
    Runtime* runtime = Runtime::TryCurrent();
    if (!runtime) {
        log::Error("{}: a template needs a running runtime", source);
        return nullptr;
    }
    if (!doc.is_object()) {
        log::Error("{}: a template must be a node object, not {}", source, ShapeOf(doc));
        return nullptr;
    }
    TemplateReader reader(source);
    // `doc` was checked to be an object, so BuildNode does not return nullptr here and `root` can
    // be dereferenced. The empty path marks the root.
    SceneObject* root = reader.BuildNode(doc, runtime->Service<TemplateHolder>().Root(), std::string(), 0, 0);
    reader.ResolveAll(*root);
    // `source` is moved only now because the reader refers to it until ResolveAll is done. The
    // constructor is private, so make_shared could not call it.
    return std::shared_ptr<Template>(new Template(std::move(source), Ref<SceneObject>(root)));
}

std::shared_ptr<Template> Template::Parse(std::string_view text, std::string source) {
    // The arguments mean no callback, no exceptions and comments ignored; a syntax error therefore
    // shows up as a discarded value.
    json doc = json::parse(text, nullptr, false, true);
    if (doc.is_discarded()) {
        log::Error("{}: not a JSON text", source);
        return nullptr;
    }
    return Build(doc, std::move(source));
}

SceneObject* Template::Instantiate(SceneObject* parent, bool keepWorld) const {
    const SceneObject* prototype = m_Prototype.Get();
    if (!prototype) {
        log::Error("{}: the template was released; nothing to instantiate", m_Source);
        return nullptr;
    }
    // Qualified, because inside the class the plain name would find this member function instead
    // of the free one.
    return &engine::Instantiate(*prototype, parent, keepWorld);
}

}  // namespace engine
