#pragma once
// Commands that start together; the group finishes when each member has reported completion.
// A member that reports twice counts twice: the group finishes when the count reaches exactly 0,
// and not again.

#include <memory>
#include <vector>

#include "framework/runtime/command_node.h"

namespace fw {

class CommandGroup : public CommandNode {
public:
    CommandGroup() = default;
    CommandGroup(const CommandGroup&) = delete;
    CommandGroup& operator=(const CommandGroup&) = delete;
    // Detaches the members' listeners, so a member that outlives the group never calls into it.
    ~CommandGroup() override;

    // Adds a member (shared ownership); a null command throws NullReferenceError.
    void Add(std::shared_ptr<CommandNode> command);
    // Installs the group's listener on every member and starts them in order; a member that
    // finishes at once counts down during this loop.
    void Start() override;
    void OnSubCommondComplate(CommandNode& node);

private:
    std::vector<std::shared_ptr<CommandNode>> m_GuideCommandList;
    int m_ComplateCommandCount = 0;  // members still running
};

}  // namespace fw
