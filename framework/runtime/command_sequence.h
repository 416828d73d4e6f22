#pragma once
// Commands run one after another: each node starts when the previous one finishes, and the
// sequence finishes (tells its own listener) after its last node. Join makes a node run side by
// side with the current one, in a group. A finished sequence started again runs again from its
// first node.

#include <memory>

#include "framework/runtime/command_node.h"

namespace fw {

class CommandSequence : public CommandNode {
public:
    CommandSequence() = default;
    CommandSequence(const CommandSequence&) = delete;
    CommandSequence& operator=(const CommandSequence&) = delete;
    // Detaches the listeners it installed, so a node that outlives the sequence never calls into it.
    ~CommandSequence() override;

    // Appends a node after the current one. A null command throws NullReferenceError.
    CommandSequence& Append(std::shared_ptr<CommandNode> command);
    // Runs the command beside the current node (both in one group). A null command throws
    // NullReferenceError.
    CommandSequence& Join(std::shared_ptr<CommandNode> command);
    // Starts the first node; an empty sequence finishes at once.
    void Start() override;
    void OnSubCommondComplate(CommandNode& node);

private:
    CommandNodeEvent SubListener();

    std::shared_ptr<CommandNode> m_FirstCommand;
    std::shared_ptr<CommandNode> m_CurrentCommand;  // the last node appended
    std::shared_ptr<CommandNode> m_PreCommand;      // the node before the current one
    std::shared_ptr<CommandNode> m_RuntimeCurrentNode;
};

}  // namespace fw
