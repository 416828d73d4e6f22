/*
 * Checks the order in which a command sequence starts its nodes, and when it reports its own end.
 * The tests build a sequence from steps with Append and Join, start it, and then finish the steps
 * by hand. Starts and the final "done" go into one shared journal, so comparing that list with an
 * expected one checks both what ran and in which order. The listener has to be set before Start,
 * because a sequence of steps that finish at once reports its end inside that call.
 */
#include "framework/runtime/command_group.h"
#include "framework/runtime/command_sequence.h"
#include "framework/util/null_reference_error.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using fw::CommandNode;
using fw::CommandSequence;

// A command that records its start in a shared journal and finishes when told (or at once).
class Step : public CommandNode {
public:
    // The journal is held by reference, so it must outlive the step. Here it belongs to the
    // fixture, which outlives the locals of a test body.
    Step(std::string name, std::vector<std::string>& journal, bool finishAtOnce = false)
        : m_Name(std::move(name)), m_Journal(journal), m_FinishAtOnce(finishAtOnce) {}
    void Start() override {
        m_Journal.push_back("start " + m_Name);
        if (m_FinishAtOnce) {
            // The end is reported from inside Start, so the owner's reaction, such as starting the
            // next node, happens before this Start returns.
            FinishCommand();
        }
    }

private:
    std::string m_Name;
    std::vector<std::string>& m_Journal;
    bool m_FinishAtOnce;
};

class CommandSequenceTest : public testing::Test {
protected:
    std::shared_ptr<Step> MakeStep(const std::string& name, bool finishAtOnce = false) {
        return std::make_shared<Step>(name, m_Journal, finishAtOnce);
    }
    void ListenForEnd(CommandNode& node) {
        node.SetCommandNodeEventListener([this](CommandNode&) { m_Journal.push_back("done"); });
    }

    std::vector<std::string> m_Journal;
};

TEST_F(CommandSequenceTest, AppendedNodesRunOneAfterAnother) {
    CommandSequence sequence;
    auto a = MakeStep("A");
    auto b = MakeStep("B");
    sequence.Append(a).Append(b);
    ListenForEnd(sequence);
    sequence.Start();
    EXPECT_EQ(m_Journal, (std::vector<std::string>{"start A"}));
    a->FinishCommand();
    EXPECT_EQ(m_Journal, (std::vector<std::string>{"start A", "start B"}));
    b->FinishCommand();
    EXPECT_EQ(m_Journal, (std::vector<std::string>{"start A", "start B", "done"}));

    // Started again, it runs again from its first node.
    m_Journal.clear();
    sequence.Start();
    EXPECT_EQ(m_Journal, (std::vector<std::string>{"start A"}));
}

TEST_F(CommandSequenceTest, JoinedNodesRunTogetherAndTheNextWaitsForBoth) {
    CommandSequence sequence;
    auto a = MakeStep("A");
    auto b = MakeStep("B");
    auto c = MakeStep("C");
    sequence.Append(a).Join(b).Append(c);
    ListenForEnd(sequence);
    sequence.Start();
    EXPECT_EQ(m_Journal, (std::vector<std::string>{"start A", "start B"}));
    b->FinishCommand();
    // B was joined to A and finishes first, yet C does not start: the size stays 2 until A has
    // finished too.
    EXPECT_EQ(m_Journal.size(), 2u);
    a->FinishCommand();
    EXPECT_EQ(m_Journal, (std::vector<std::string>{"start A", "start B", "start C"}));
    c->FinishCommand();
    EXPECT_EQ(m_Journal.back(), "done");
}

TEST_F(CommandSequenceTest, JoinAfterAnEarlierNodeGroupsOnlyTheCurrentOne) {
    CommandSequence sequence;
    auto a = MakeStep("A", true);
    auto b = MakeStep("B");
    auto c = MakeStep("C");
    auto d = MakeStep("D", true);
    // A runs alone. The joins then gather B, C and D into one group. D finishes during its own
    // start, while B and C are still open, and this must not end the group.
    sequence.Append(a).Append(b).Join(c).Join(d);
    ListenForEnd(sequence);
    sequence.Start();
    EXPECT_EQ(m_Journal, (std::vector<std::string>{"start A", "start B", "start C", "start D"}));
    c->FinishCommand();
    b->FinishCommand();
    EXPECT_EQ(m_Journal.back(), "done");
}

TEST_F(CommandSequenceTest, EmptyAndJoinOnlySequencesFinish) {
    CommandSequence empty;
    ListenForEnd(empty);
    empty.Start();
    EXPECT_EQ(m_Journal, (std::vector<std::string>{"done"}));

    m_Journal.clear();
    CommandSequence joined;
    auto a = MakeStep("A");
    // Join comes first here, with no earlier Append to join to. The node must still run and end
    // the sequence.
    joined.Join(a);
    ListenForEnd(joined);
    joined.Start();
    EXPECT_EQ(m_Journal, (std::vector<std::string>{"start A"}));
    a->FinishCommand();
    EXPECT_EQ(m_Journal, (std::vector<std::string>{"start A", "done"}));
}

TEST_F(CommandSequenceTest, NodesFinishingAtOnceRunTheWholeSequenceInStart) {
    CommandSequence sequence;
    sequence.Append(MakeStep("A", true)).Join(MakeStep("B", true)).Append(MakeStep("C", true));
    ListenForEnd(sequence);
    sequence.Start();
    EXPECT_EQ(m_Journal, (std::vector<std::string>{"start A", "start B", "start C", "done"}));
}

TEST_F(CommandSequenceTest, GroupMemberReportingTwiceFinishesTheGroupEarlyButOnce) {
    fw::CommandGroup group;
    auto a = MakeStep("A");
    auto b = MakeStep("B");
    group.Add(a);
    group.Add(b);
    int finished = 0;
    group.SetCommandNodeEventListener([&](CommandNode&) { ++finished; });
    group.Start();
    a->FinishCommand();
    // The group has two members, and A's second report makes two reports, so the group ends
    // although B is still running. B's later report must not raise the count to 2.
    a->FinishCommand();
    EXPECT_EQ(finished, 1);
    b->FinishCommand();
    EXPECT_EQ(finished, 1);
}

TEST_F(CommandSequenceTest, NodeOutlivingItsSequenceNoLongerCallsIt) {
    // Declared outside the inner block so that the step survives the sequence. If the sequence had
    // finished or still listened, "done" would show up in the journal.
    auto a = MakeStep("A");
    {
        CommandSequence sequence;
        sequence.Append(a);
        ListenForEnd(sequence);
        sequence.Start();
    }
    a->FinishCommand();  // would call the freed sequence without the detach
    EXPECT_EQ(m_Journal, (std::vector<std::string>{"start A"}));
}

TEST_F(CommandSequenceTest, NullCommandsAreRefused) {
    CommandSequence sequence;
    EXPECT_THROW(sequence.Append(nullptr), fw::NullReferenceError);
    EXPECT_THROW(sequence.Join(nullptr), fw::NullReferenceError);
}

}  // namespace
