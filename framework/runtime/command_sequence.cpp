/*
 * Keeps commands in a linked chain and walks it by completion events. Append and Join work on the
 * tail, tracked by m_CurrentCommand and m_PreCommand, while Start runs the head and each
 * completion starts the successor stored in the finished node. Since link and listener sit in the
 * node, it fits in one sequence at a time.
 */
#include "framework/runtime/command_sequence.h"

#include <typeinfo>

#include "framework/runtime/command_group.h"
#include "framework/util/null_reference_error.h"

namespace fw {

namespace {
void RequireCommand(const std::shared_ptr<CommandNode>& command) {
    if (!command) {
        throw NullReferenceError("CommandSequence cannot take a null command");
    }
}
}  // namespace

CommandSequence::~CommandSequence() {
    for (CommandNode* node = m_FirstCommand.get(); node != nullptr; node = node->nextCommand().get()) {
        node->SetCommandNodeEventListener(nullptr);
    }
}

CommandNode::CommandNodeEvent CommandSequence::SubListener() {
    return [this](CommandNode& node) { OnSubCommondComplate(node); };
}

CommandSequence& CommandSequence::Append(std::shared_ptr<CommandNode> command) {
    RequireCommand(command);
    if (m_CurrentCommand) {
        m_CurrentCommand->nextCommand(command);
        m_PreCommand = m_CurrentCommand;
        m_CurrentCommand = std::move(command);
    } else {
        m_FirstCommand = command;
        m_CurrentCommand = std::move(command);
    }
    m_CurrentCommand->SetCommandNodeEventListener(SubListener());
    return *this;
}

CommandSequence& CommandSequence::Join(std::shared_ptr<CommandNode> command) {
    RequireCommand(command);
    // The exact type is tested, so a group the caller appended takes the new member too, while a
    // class derived from CommandGroup gets wrapped.
    if (m_CurrentCommand && typeid(*m_CurrentCommand) == typeid(CommandGroup)) {
        static_cast<CommandGroup&>(*m_CurrentCommand).Add(std::move(command));
        return *this;
    }
    auto group = std::make_shared<CommandGroup>();
    group->SetCommandNodeEventListener(SubListener());
    if (m_CurrentCommand) {
        if (m_CurrentCommand == m_FirstCommand) {
            m_FirstCommand.reset();
        }
        // After Append(A) and Append(B), Join(C) leaves A linked to a group of B and C.
        if (m_PreCommand) {
            m_PreCommand->nextCommand(group);
        }
        // With the old listener still in place, this node finishing could move the sequence on by
        // itself.
        m_CurrentCommand->SetCommandNodeEventListener(nullptr);
        group->Add(m_CurrentCommand);
    }
    m_CurrentCommand = group;
    if (!m_FirstCommand) {
        m_FirstCommand = group;
    }
    group->Add(std::move(command));
    return *this;
}

void CommandSequence::Start() {
    if (!m_FirstCommand) {
        FinishCommand();
        return;
    }
    m_RuntimeCurrentNode = m_FirstCommand;
    const std::shared_ptr<CommandNode> first = m_FirstCommand;
    first->Start();
}

void CommandSequence::OnSubCommondComplate(CommandNode& node) {
    m_RuntimeCurrentNode = node.nextCommand();
    // The local reference holds the node: if it finishes at once, a nested call replaces
    // m_RuntimeCurrentNode during its Start.
    if (const std::shared_ptr<CommandNode> next = m_RuntimeCurrentNode) {
        next->Start();
    } else {
        FinishCommand();
    }
}

}  // namespace fw
