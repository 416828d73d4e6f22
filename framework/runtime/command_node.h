#pragma once
// A command that finishes asynchronously: Start does its work and calls FinishCommand when done,
// at once or later, which tells the completion listener. Commands are chained by sequences
// (command_sequence.h) and run side by side in groups (command_group.h). One thread uses them.
//
// Ownership: nodes are shared; a sequence owns the nodes it was given and a group its members.

#include <functional>
#include <memory>

namespace fw {

class CommandNode {
public:
    // Called with the node that finished.
    using CommandNodeEvent = std::function<void(CommandNode&)>;

    virtual ~CommandNode() = default;

    const std::shared_ptr<CommandNode>& nextCommand() const { return m_NextCommand; }
    void nextCommand(std::shared_ptr<CommandNode> next) { m_NextCommand = std::move(next); }

    // Replaces the completion listener (an empty one clears it).
    void SetCommandNodeEventListener(CommandNodeEvent listener) { m_OnCommandComplate = std::move(listener); }

    virtual void Start() {}
    // Tells the completion listener, if any. The listener may replace itself or free this node.
    virtual void FinishCommand() {
        if (m_OnCommandComplate) {
            const CommandNodeEvent listener = m_OnCommandComplate;
            listener(*this);
        }
    }

private:
    CommandNodeEvent m_OnCommandComplate;
    std::shared_ptr<CommandNode> m_NextCommand;
};

}  // namespace fw
