#pragma once
// A named transition between two states, by their state names. A plain value; nothing acts on it.

#include <string>
#include <utility>

namespace fw {

template <class T>
class FSMStateTransition {
public:
    FSMStateTransition(std::string sourceStateName, std::string targetStateName)
        : m_SourceStateName(std::move(sourceStateName)), m_TargetStateName(std::move(targetStateName)) {}

    const std::string& sourceStateName() const { return m_SourceStateName; }
    const std::string& targetStateName() const { return m_TargetStateName; }

private:
    std::string m_SourceStateName;
    std::string m_TargetStateName;
};

}  // namespace fw
