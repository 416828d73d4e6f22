#pragma once
// Field tables: one list of named fields per type, serving copies (Instantiate, pools), JSON
// templates and debug dumps alike. A field knows how to copy itself between two instances
// (remapping handles into the copied tree), and how to write and read itself as JSON.
//
//   const engine::TypeInfo& Mover::StaticType() {
//       static const engine::TypeInfo info = engine::TypeInfo::Make<Mover>("Mover", &Behaviour...)
//           .Field("speed", &Mover::speed)
//           .Field("target", &Mover::target);
//       return info;
//   }

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/math_json.h"
#include "engine/core/ref.h"

namespace engine {

class Component;

// Original object -> its copy, for handles inside a copied tree.
class CloneMap {
public:
    void Add(const Object* original, Object* copy) { m_Map[original] = copy; }
    Object* Find(const Object* original) const {
        auto it = m_Map.find(original);
        return it == m_Map.end() ? nullptr : it->second;
    }
    // A handle into the copied tree points at the copy; any other handle is kept.
    template <class T>
    Ref<T> Remap(const Ref<T>& r) const {
        if (Object* o = Find(r.Get())) return Ref<T>(static_cast<T*>(dynamic_cast<T*>(o)));
        return r;
    }

private:
    std::unordered_map<const Object*, Object*> m_Map;
};

// How handles appear in JSON: as paths within the template being written or read.
class FieldWriteContext {
public:
    virtual ~FieldWriteContext() = default;
    // The path of `target` inside the template, or empty when it lies outside.
    virtual std::string PathOf(const Object* target) const = 0;
};

class FieldReadContext {
public:
    virtual ~FieldReadContext() = default;
    // Calls `assign` with the object or component at `path` once the whole template exists
    // (nullptr when nothing is there); it returns false when the target is not of the handle's
    // type (the handle is then null). `assign` writes into the component being read: call it
    // before that component can be freed (templates resolve right after their tree is built).
    virtual void ResolveLater(std::string path, std::function<bool(Object*)> assign) = 0;
};

// Forwards late handle assignments to another context and runs `after` after each one.
class LateSetContext final : public FieldReadContext {
public:
    LateSetContext(FieldReadContext* inner, std::function<void()> after) : m_Inner(inner), m_After(std::move(after)) {}
    void ResolveLater(std::string path, std::function<bool(Object*)> assign) override {
        m_Inner->ResolveLater(std::move(path), [assign = std::move(assign), after = m_After](Object* o) {
            const bool fits = assign(o);
            after();
            return fits;
        });
    }

private:
    FieldReadContext* m_Inner;
    std::function<void()> m_After;
};

// Copy, write and read of one field type. Specialise for types nlohmann cannot convert. Write and
// Read take any nlohmann JSON type (`Json`): the engine's tables use nlohmann::json; a table may
// use another flavour, whose own conversions then apply to plain values.
template <class T, class = void>
struct FieldCodec {
    static void Copy(const T& src, T& dst, const CloneMap&) { dst = src; }
    template <class Json>
    static void Write(const T& v, Json& j, const FieldWriteContext*) { j = v; }
    template <class Json>
    static void Read(T& v, const Json& j, FieldReadContext*) { v = j.template get<T>(); }
};

template <class T>
struct FieldCodec<Ref<T>> {
    static void Copy(const Ref<T>& src, Ref<T>& dst, const CloneMap& map) { dst = map.Remap(src); }
    template <class Json>
    static void Write(const Ref<T>& v, Json& j, const FieldWriteContext* ctx) {
        const std::string path = (ctx && v) ? ctx->PathOf(v.Get()) : std::string();
        j = path.empty() ? Json() : Json(path);
    }
    template <class Json>
    static void Read(Ref<T>& v, const Json& j, FieldReadContext* ctx) {
        v.Reset();
        if (!ctx || !j.is_string()) return;
        ctx->ResolveLater(j.template get<std::string>(), [&v](Object* o) {
            v = Ref<T>(dynamic_cast<T*>(o));
            return !o || v;
        });
    }
};

// A null list reads as an empty one.
template <class T>
struct FieldCodec<std::vector<T>> {
    static void Copy(const std::vector<T>& src, std::vector<T>& dst, const CloneMap& map) {
        dst.resize(src.size());
        for (std::size_t i = 0; i < src.size(); ++i) FieldCodec<T>::Copy(src[i], dst[i], map);
    }
    template <class Json>
    static void Write(const std::vector<T>& v, Json& j, const FieldWriteContext* ctx) {
        j = Json::array();
        for (const T& item : v) {
            Json e;
            FieldCodec<T>::Write(item, e, ctx);
            j.push_back(std::move(e));
        }
    }
    template <class Json>
    static void Read(std::vector<T>& v, const Json& j, FieldReadContext* ctx) {
        v.clear();
        if (j.is_null()) return;
        if (!j.is_array()) throw nlohmann::json::type_error::create(302, "expected an array", &j);
        v.resize(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) FieldCodec<T>::Read(v[i], j[i], ctx);
    }
};

// Empty is null.
template <class T>
struct FieldCodec<std::optional<T>> {
    static void Copy(const std::optional<T>& src, std::optional<T>& dst, const CloneMap& map) {
        if (!src) return dst.reset();
        if (!dst) dst.emplace();
        FieldCodec<T>::Copy(*src, *dst, map);
    }
    template <class Json>
    static void Write(const std::optional<T>& v, Json& j, const FieldWriteContext* ctx) {
        if (!v) {
            j = nullptr;
        } else {
            FieldCodec<T>::Write(*v, j, ctx);
        }
    }
    template <class Json>
    static void Read(std::optional<T>& v, const Json& j, FieldReadContext* ctx) {
        if (j.is_null()) return v.reset();
        // Read in place: a handle inside resolves later into the stored value.
        FieldCodec<T>::Read(v.emplace(), j, ctx);
    }
};

// A JSON object; a null map reads as an empty one.
template <class T>
struct FieldCodec<std::map<std::string, T>> {
    static void Copy(const std::map<std::string, T>& src, std::map<std::string, T>& dst, const CloneMap& map) {
        dst.clear();
        for (const auto& [key, value] : src) FieldCodec<T>::Copy(value, dst[key], map);
    }
    template <class Json>
    static void Write(const std::map<std::string, T>& v, Json& j, const FieldWriteContext* ctx) {
        j = Json::object();
        for (const auto& [key, value] : v) FieldCodec<T>::Write(value, j[key], ctx);
    }
    template <class Json>
    static void Read(std::map<std::string, T>& v, const Json& j, FieldReadContext* ctx) {
        v.clear();
        if (j.is_null()) return;
        if (!j.is_object()) throw nlohmann::json::type_error::create(302, "expected an object", &j);
        for (auto it = j.begin(); it != j.end(); ++it) FieldCodec<T>::Read(v[it.key()], it.value(), ctx);
    }
};

// One field of instances of `Base` (or of classes derived from it), in JSON of type `Json`.
template <class Base, class Json = nlohmann::json>
struct FieldInfo {
    std::string name;
    std::function<void(const Base& src, Base& dst, const CloneMap&)> copy;
    std::function<void(const Base& obj, Json& out, const FieldWriteContext*)> write;
    // Throws on a value of the wrong shape; callers log and go on.
    std::function<void(Base& obj, const Json& in, FieldReadContext*)> read;
};

template <class Base, class Json = nlohmann::json>
class FieldTable {
public:
    // A member of `Base`, of a class derived from it, or of one of its bases.
    template <class T, class M>
    FieldTable& Field(std::string name, M T::*member) {
        static_assert(std::is_base_of_v<Base, T> || std::is_base_of_v<T, Base>);
        FieldInfo<Base, Json> f;
        f.name = std::move(name);
        f.copy = [member](const Base& s, Base& d, const CloneMap& map) {
            FieldCodec<M>::Copy(static_cast<const T&>(s).*member, static_cast<T&>(d).*member, map);
        };
        f.write = [member](const Base& o, Json& j, const FieldWriteContext* ctx) {
            FieldCodec<M>::Write(static_cast<const T&>(o).*member, j, ctx);
        };
        f.read = [member](Base& o, const Json& j, FieldReadContext* ctx) {
            FieldCodec<M>::Read(static_cast<T&>(o).*member, j, ctx);
        };
        m_Fields.push_back(std::move(f));
        return *this;
    }
    // A field reached through accessors (for values kept behind setters).
    template <class T, class V>
    FieldTable& Property(std::string name, V (T::*get)() const, void (T::*set)(V)) {
        using Value = std::decay_t<V>;
        FieldInfo<Base, Json> f;
        f.name = std::move(name);
        f.copy = [get, set](const Base& s, Base& d, const CloneMap& map) {
            Value v{};
            FieldCodec<Value>::Copy((static_cast<const T&>(s).*get)(), v, map);
            (static_cast<T&>(d).*set)(v);
        };
        f.write = [get](const Base& o, Json& j, const FieldWriteContext* ctx) {
            FieldCodec<Value>::Write((static_cast<const T&>(o).*get)(), j, ctx);
        };
        f.read = [set](Base& o, const Json& j, FieldReadContext* ctx) {
            // Handles inside the value resolve after the read returns: the value lives on the heap
            // until then, and the setter runs again after each late assignment.
            T* obj = &static_cast<T&>(o);
            auto v = std::make_shared<Value>();
            LateSetContext late(ctx, [obj, set, v] { (obj->*set)(*v); });
            FieldCodec<Value>::Read(*v, j, ctx ? &late : nullptr);
            (obj->*set)(*v);
        };
        m_Fields.push_back(std::move(f));
        return *this;
    }
    // Every field of a base type's table, in its order, as fields of this table.
    template <class B>
    FieldTable& Include(const FieldTable<B, Json>& base) {
        static_assert(std::is_base_of_v<B, Base>);
        for (const auto& field : base.Fields()) {
            FieldInfo<Base, Json> f;
            f.name = field.name;
            f.copy = [copy = field.copy](const Base& s, Base& d, const CloneMap& map) { copy(s, d, map); };
            f.write = [write = field.write](const Base& o, Json& j, const FieldWriteContext* ctx) { write(o, j, ctx); };
            f.read = [read = field.read](Base& o, const Json& j, FieldReadContext* ctx) { read(o, j, ctx); };
            m_Fields.push_back(std::move(f));
        }
        return *this;
    }
    const std::vector<FieldInfo<Base, Json>>& Fields() const { return m_Fields; }
    const FieldInfo<Base, Json>* Find(std::string_view name) const {
        for (const auto& f : m_Fields) {
            if (f.name == name) return &f;
        }
        return nullptr;
    }

private:
    std::vector<FieldInfo<Base, Json>> m_Fields;
};

// A registered component type: its name, how to make one, its fields and its base type's.
class TypeInfo {
public:
    template <class T>
    static TypeInfo Make(std::string name, const TypeInfo* base = nullptr) {
        TypeInfo t;
        t.m_Name = std::move(name);
        t.m_Base = base;
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
            t.m_Create = [] { return std::unique_ptr<Component>(new T()); };
        }
        return t;
    }
    template <class T, class M>
    TypeInfo& Field(std::string name, M T::*member) {
        m_Table.Field(std::move(name), member);
        return *this;
    }
    template <class T, class V>
    TypeInfo& Property(std::string name, V (T::*get)() const, void (T::*set)(V)) {
        m_Table.Property(std::move(name), get, set);
        return *this;
    }

    const std::string& Name() const { return m_Name; }
    const TypeInfo* Base() const { return m_Base; }
    bool CanCreate() const { return static_cast<bool>(m_Create); }
    std::unique_ptr<Component> Create() const;
    const FieldTable<Component>& Table() const { return m_Table; }
    // Every field, base types' first.
    std::vector<const FieldInfo<Component>*> AllFields() const;
    const FieldInfo<Component>* FindField(std::string_view name) const;

private:
    std::string m_Name;
    const TypeInfo* m_Base = nullptr;
    std::function<std::unique_ptr<Component>()> m_Create;
    FieldTable<Component> m_Table;
};

// Component types by name, for templates. Registration is explicit (each layer's register
// function), never by static initialisers. Transform is registered from the start.
class TypeRegistry {
public:
    static void Register(const TypeInfo& type);
    static const TypeInfo* Find(std::string_view name);
};

// Declares a component's type information: put in the class body, define StaticType() in the .cpp.
#define TOVEX_COMPONENT_TYPE()                     \
public:                                            \
    static const ::engine::TypeInfo& StaticType(); \
    const ::engine::TypeInfo* Type() const override { return &StaticType(); }

}  // namespace engine
