/*
 * Holds the parts of hosted-singleton creation that need no template: the shutdown test, the scene
 * search, the building of a host object and the readable class name. The header's templates pass
 * in a typeid or a match function. Creation asks first whether the application is quitting, then
 * searches the scene, and builds an object only when the search gives null.
 */
#include "framework/runtime/hosted_singleton.h"

#include <cxxabi.h>

#include <cstdlib>
#include <deque>
#include <memory>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "framework/util/scene_object_helper.h"

namespace fw {

bool HostedSingleton::isApplicationQuit() {
    const engine::Runtime* runtime = engine::Runtime::TryCurrent();
    return runtime == nullptr || runtime->IsQuitting();
}

std::string HostedSingleton::BareTypeName(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle returns a malloc buffer, hence std::free as the deleter. When demangling
    // fails, the raw type name is used.
    const std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string full = status == 0 && demangled ? demangled.get() : type.name();
    constexpr std::string_view kAnonymous = "(anonymous namespace)::";
    // Must go before the scan below: the blank inside this marker would move partStart, and
    // "(anonymous " would stay in the result.
    for (std::size_t at; (at = full.find(kAnonymous)) != std::string::npos;) full.erase(at, kAnonymous.size());
    // Drop every namespace qualifier outside and inside template arguments: "a::B<c::D>" -> "B<D>".
    std::string out;
    // Where the current name begins in `out`. For "fw::Timer", "::" cuts "fw" back to 0 and
    // "Timer" follows.
    std::size_t partStart = 0;
    for (std::size_t i = 0; i < full.size(); ++i) {
        const char c = full[i];
        if (c == ':' && i + 1 < full.size() && full[i + 1] == ':') {
            out.resize(partStart);
            ++i;
            continue;
        }
        out += c;
        if (c == '<' || c == ',' || c == ' ') partStart = out.size();
    }
    return out;
}

engine::Component* HostedSingleton::FindActiveComponent(bool (*match)(const engine::Component&)) {
    engine::Runtime* runtime = engine::Runtime::TryCurrent();
    if (!runtime) return nullptr;
    std::deque<const engine::SceneObject*> queue;
    for (const auto& root : runtime->ActiveScene().Roots()) queue.push_back(root.get());
    while (!queue.empty()) {
        const engine::SceneObject* o = queue.front();
        queue.pop_front();
        // Skipping here also leaves out the whole subtree, since children are queued only further
        // down.
        if (!o->ActiveInHierarchy() || o->IsDestroyRequested()) continue;
        for (const auto& c : o->Components()) {
            if (!c->IsDestroyRequested() && match(*c)) return c.get();
        }
        for (const auto& child : o->Children()) queue.push_back(child.get());
    }
    return nullptr;
}

engine::SceneObject& HostedSingleton::CreateOwnObject(const std::type_info& type, bool dontDestroy) {
    engine::SceneObject& o = engine::SceneObject::Create("Singleton of " + BareTypeName(type));
    if (dontDestroy) o.KeepAcrossScenes();
    return o;
}

engine::SceneObject* HostedSingleton::FindPathObject(std::string_view path, bool dontDestroy) {
    return SceneObjectHelper::FindSceneObject(path, true, dontDestroy);
}

void HostedSingleton::ReportReentry(const std::type_info& type) {
    engine::log::Error("{} read its own S while it was being made; no second one is made", BareTypeName(type));
}

}  // namespace fw
