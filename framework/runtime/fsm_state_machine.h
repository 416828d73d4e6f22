#pragma once
// A finite-state machine for one entity: a current state, the state that was current before it,
// and a global state that runs beside it. States come as shared references, or by key from a
// state factory (fsm_state_factory.h) that the machine shares with whoever made it. The entity is
// held by value (a pointer type T holds a pointer the caller keeps alive) and handed to every
// state call. Not locked; one thread.

#include "framework/runtime/fsm_key.h"
#include "framework/runtime/fsm_state.h"
#include "framework/runtime/fsm_state_factory.h"
#include "framework/util/log.h"

#include <memory>
#include <utility>

namespace fw {

template <class T>
class FSMStateMachine {
public:
    using State = FSMState<T>;
    using StatePtr = std::shared_ptr<State>;
    using Factory = FSMStateFactory<T>;

    explicit FSMStateMachine(T entity) : m_Entity(std::move(entity)) {}
    virtual ~FSMStateMachine() = default;
    FSMStateMachine(const FSMStateMachine&) = delete;
    FSMStateMachine& operator=(const FSMStateMachine&) = delete;

    // Stores both and forgets the three states without calling their Exit; isRunning stays.
    void ResetStateMachine(T entity, std::shared_ptr<Factory> factory) {
        m_Entity = std::move(entity);
        m_StateFactory = std::move(factory);
        m_CurrentState.reset();
        m_PreviousState.reset();
        m_GlobalState.reset();
    }

    T& entity() { return m_Entity; }
    const StatePtr& currentState() const { return m_CurrentState; }
    const StatePtr& previousState() const { return m_PreviousState; }
    const StatePtr& globalState() const { return m_GlobalState; }
    const std::shared_ptr<Factory>& stateFactory() const { return m_StateFactory; }
    void stateFactory(std::shared_ptr<Factory> factory) { m_StateFactory = std::move(factory); }
    bool isRunning() const { return m_IsRunning; }
    // False stops UpdateState from calling the states; state changes still work.
    void isRunning(bool running) { m_IsRunning = running; }

    // The same state again writes "Change To SameState!" and calls nothing. Otherwise the current
    // state exits and becomes the previous one, `state` (none allowed) enters, and both change
    // hooks run.
    void SetCurrentState(StatePtr state) {
        if (state == m_CurrentState) {
            Log::i("Change To SameState!");
            return;
        }
        // Local references keep each state alive through its own call.
        if (StatePtr leaving = m_CurrentState) {
            leaving->Exit(m_Entity);
            m_PreviousState = std::move(leaving);
        }
        m_CurrentState = std::move(state);
        if (StatePtr entering = m_CurrentState) entering->Enter(m_Entity);
        OnCurrentStateChange();
        OnPreviousStateChange();
    }

    // The old global state exits (even when it is `state` itself) and `state` enters.
    void SetGlobalState(StatePtr state) {
        if (StatePtr leaving = m_GlobalState) leaving->Exit(m_Entity);
        m_GlobalState = std::move(state);
        if (StatePtr entering = m_GlobalState) entering->Enter(m_Entity);
        OnGlobalStateChange();
    }

    // Swaps the current and previous states through SetCurrentState: two reverts go back.
    void RevertToPreviousState() { SetCurrentState(m_PreviousState); }

    template <FSMKey K>
    StatePtr GetStateFromFactory(K key, bool forceCreate) {
        return m_StateFactory ? m_StateFactory->GetState(key, forceCreate) : nullptr;
    }

    // Warns "Not Find State By ID:<key>" when the factory gives no state.
    template <FSMKey K>
    void SetCurrentStateByID(K key, bool forceCreate = false) {
        if (StatePtr state = GetStateFromFactory(key, forceCreate)) {
            SetCurrentState(std::move(state));
        } else {
            Log::w("Not Find State By ID:" + FSMKeyText(key));
        }
    }

    // Nothing when the factory gives no state.
    template <FSMKey K>
    void SetGlobalStateByID(K key, bool forceCreate = false) {
        if (StatePtr state = GetStateFromFactory(key, forceCreate)) SetGlobalState(std::move(state));
    }

    // While running: the global state's Execute, then the current state's. `dt` in seconds.
    void UpdateState(float dt) {
        if (!m_IsRunning) return;
        // Held for the call: a state may replace the machine's states while it executes.
        if (StatePtr global = m_GlobalState) global->Execute(m_Entity, dt);
        if (StatePtr current = m_CurrentState) current->Execute(m_Entity, dt);
    }

    // Not forwarded to the states.
    virtual void SendMsg(int key, const typename State::Args& args) {
        static_cast<void>(key);
        static_cast<void>(args);
    }
    virtual void OnGlobalStateChange() {}
    virtual void OnCurrentStateChange() {}
    virtual void OnPreviousStateChange() {}

private:
    T m_Entity;
    StatePtr m_CurrentState;
    StatePtr m_PreviousState;
    StatePtr m_GlobalState;
    std::shared_ptr<Factory> m_StateFactory;
    bool m_IsRunning = true;
};

}  // namespace fw
