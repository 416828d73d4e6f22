// The board's message dispatcher: newest receiver first, one registration per (receiver,
// callback), freed receivers pruned instead of called, and the refused forms logged.
#include "games/chess/views/murn_msg_dispatcher.h"

#include "tests/games/chess/chess_world.h"

#include <gtest/gtest.h>

namespace games::chess::test {
namespace {

// A receiver that writes what it hears into a list shared with the other listeners, so one
// comparison checks both who was called and in what order.
class Listener : public engine::Behaviour {
    TOVEX_COMPONENT_TYPE()

public:
    Listener() : engine::Behaviour(engine::kHookNone) {}
    void OnMessage(const MsgParams& params) {
        // The entry is the bare name for an empty message and name:first parameter otherwise, for
        // example "c:7".
        calls->push_back(name + (params.empty() ? "" : ":" + std::to_string(params.front())));
    }
    // A second callback on the same receiver, needed to show that one object may register twice
    // for a type if the callbacks differ.
    void Other(const MsgParams&) { calls->push_back(name + "/other"); }
    std::string name;
    // Not owned, and null until Make sets it; a listener built in another way would crash on its
    // first message.
    std::vector<std::string>* calls = nullptr;
};

const engine::TypeInfo& Listener::StaticType() {
    // Built on the first call, so the base type it points to is ready whatever the order of static
    // initialisation.
    static const engine::TypeInfo info = engine::TypeInfo::Make<Listener>("ChessTestListener", &engine::Behaviour::StaticType());
    return info;
}

using Type = ECustomMessageType;

// Uses a dispatcher of its own, apart from the one in Chess(), so registrations by views cannot
// change the counts.
class DispatcherTest : public ChessWorld {
protected:
    Listener& Make(const std::string& name) {
        auto& listener = engine::SceneObject::Create(name, root).AddComponent<Listener>();
        listener.name = name;
        listener.calls = &calls;
        return listener;
    }
    // Each call returns a new delegate object, so finding a duplicate has to rest on the receiver
    // and method, not on the identity of the delegate.
    static DelegateCustomMessage Bound(Listener& l) {
        return engine::BindDelegate<void(const MsgParams&)>(&l, &Listener::OnMessage);
    }
    MurnMsgDispatcher dispatcher;
    std::vector<std::string> calls;
};

TEST_F(DispatcherTest, NewestFirstOncePerPairAndFreedReceiversArePruned) {
    Listener& a = Make("a");
    Listener& b = Make("b");
    Listener& c = Make("c");
    for (Listener* l : {&a, &b, &c}) dispatcher.AddMessageHandler(*l, Type::MoveTrace, Bound(*l));
    dispatcher.AddMessageHandler(b, Type::MoveTrace, Bound(b));  // a fresh binding of the same pair
    dispatcher.AddMessageHandler(b, Type::MoveTrace, engine::BindDelegate<void(const MsgParams&)>(&b, &Listener::Other));
    // Five calls leave four entries, because the second binding of b to OnMessage is dropped.
    EXPECT_EQ(dispatcher.HandlerCount(Type::MoveTrace), 4u);

    dispatcher.DispatchMessage(Type::MoveTrace, {7});
    // The repeated binding did not move b forward: "b:7" still comes after "c:7", as first
    // registered.
    EXPECT_EQ(calls, (std::vector<std::string>{"b/other", "c:7", "b:7", "a:7"}));

    // c is freed without removing itself: pruned at the next dispatch, never called.
    engine::DestroyImmediate(&c.Owner());
    calls.clear();
    dispatcher.DispatchMessage(Type::MoveTrace);
    EXPECT_EQ(calls, (std::vector<std::string>{"b/other", "b", "a"}));
    EXPECT_EQ(dispatcher.HandlerCount(Type::MoveTrace), 3u);

    // Removing one receiver takes all its pairs; other types are untouched.
    dispatcher.AddMessageHandler(b, Type::ResertBoardState, Bound(b));
    dispatcher.RemoveMessageHandler(b, Type::MoveTrace);
    // Both entries of b, OnMessage and Other, are gone and a remains.
    EXPECT_EQ(dispatcher.HandlerCount(Type::MoveTrace), 1u);
    EXPECT_EQ(dispatcher.HandlerCount(Type::ResertBoardState), 1u);
    dispatcher.RemoveAllMessageHandler(b);
    EXPECT_EQ(dispatcher.HandlerCount(Type::ResertBoardState), 0u);
    calls.clear();
    dispatcher.DispatchMessage(Type::RefreshPiecesImage);  // nobody registered
    EXPECT_TRUE(calls.empty());
}

TEST_F(DispatcherTest, TheNullTypeAndAMissingCallbackAreLoggedAndRegisterNothing) {
    Listener& a = Make("a");
    dispatcher.AddMessageHandler(a, Type::NULL_, Bound(a));
    dispatcher.AddMessageHandler(a, Type::MoveTrace, nullptr);
    dispatcher.DispatchMessage(Type::NULL_);
    dispatcher.RemoveMessageHandler(a, Type::NULL_);
    // One message each from adding, dispatching and removing with the null type.
    EXPECT_EQ(m_Capture.Count("error msg type is NULL"), 3);
    EXPECT_EQ(m_Capture.Count("none call back!!"), 1);
    EXPECT_EQ(dispatcher.HandlerCount(Type::NULL_), 0u);
    EXPECT_EQ(dispatcher.HandlerCount(Type::MoveTrace), 0u);
    EXPECT_TRUE(calls.empty());
}

// Views register when they wake and leave when destroyed, so a destroyed cell is never reached.
TEST_F(DispatcherTest, CellAndPieceViewsComeAndGoWithTheirObjects) {
    BoardViewItem& cell = AddCell(0, 0, true);
    EXPECT_EQ(Chess().dispatcher.HandlerCount(Type::ResertBoardState), 1u);
    EXPECT_EQ(Chess().dispatcher.HandlerCount(Type::MoveTrace), 1u);
    EXPECT_EQ(Chess().dispatcher.HandlerCount(Type::RefreshPiecesImage), 1u);
    // The counts fall to zero with no dispatch in between, so the view has removed itself and did
    // not wait for pruning.
    engine::DestroyImmediate(&cell.Owner());
    EXPECT_EQ(Chess().dispatcher.HandlerCount(Type::ResertBoardState), 0u);
    EXPECT_EQ(Chess().dispatcher.HandlerCount(Type::RefreshPiecesImage), 0u);
}

}  // namespace
}  // namespace games::chess::test
