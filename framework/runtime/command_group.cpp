#include "framework/runtime/command_group.h"

#include "framework/util/null_reference_error.h"

namespace fw {

CommandGroup::~CommandGroup() {
    for (const auto& member : m_GuideCommandList) {
        member->SetCommandNodeEventListener(nullptr);
    }
}

void CommandGroup::Add(std::shared_ptr<CommandNode> command) {
    if (!command) {
        throw NullReferenceError("CommandGroup cannot add a null command");
    }
    m_GuideCommandList.push_back(std::move(command));
}

void CommandGroup::Start() {
    m_ComplateCommandCount = static_cast<int>(m_GuideCommandList.size());
    // By index and with a held reference: a member may finish at once, and the listeners behind
    // the group may add to it or release it meanwhile.
    for (size_t i = 0; i < m_GuideCommandList.size(); ++i) {
        const std::shared_ptr<CommandNode> member = m_GuideCommandList[i];
        member->SetCommandNodeEventListener([this](CommandNode& node) { OnSubCommondComplate(node); });
        member->Start();
    }
}

void CommandGroup::OnSubCommondComplate(CommandNode& /*node*/) {
    if (--m_ComplateCommandCount == 0) {
        FinishCommand();
    }
}

}  // namespace fw
