#pragma once
// The base of the concrete states of FSMStateMachine<T>. Every hook is empty here. States are
// shared: a factory's cache and any machine that currently, previously or globally runs a state
// each hold a reference. One thread.

#include "framework/runtime/hosted_singleton.h"

#include <any>
#include <string>
#include <typeinfo>
#include <vector>

namespace fw {

template <class T>
class FSMState {
public:
    using Args = std::vector<std::any>;

    virtual ~FSMState() = default;

    // The concrete state's class name without namespaces.
    virtual std::string stateName() const { return HostedSingleton::BareTypeName(typeid(*this)); }
    virtual void Enter(T& entity) { static_cast<void>(entity); }
    // `dt`: seconds since the last update.
    virtual void Execute(T& entity, float dt) {
        static_cast<void>(entity);
        static_cast<void>(dt);
    }
    virtual void Exit(T& entity) { static_cast<void>(entity); }
    virtual void OnMsg(T& entity, int key, const Args& args) {
        static_cast<void>(entity);
        static_cast<void>(key);
        static_cast<void>(args);
    }
};

}  // namespace fw
