/*
 * Runs one templated script over a linked list for two element types, so integers and strings meet
 * the same steps. The `make` callable turns a build position into an element, and the script calls
 * it again whenever it needs that value.
 */
#include "framework/util/self_check/linked_list_test.h"

#include "framework/util/zel_linked_list.h"

#include <string>
#include <string_view>

namespace fw {

namespace {

// Deriving from the unit base gives the static template access to its protected write helpers.
class LinkedListRun : public BaseTestUnit {
public:
    // Runs the list checks on elements made by `make` from their build position.
    template <class T, class Make>
    static void Run(std::string_view title, Make make) {
        WriteBegin(title);
        ZelLinkedList<T> list;
        for (int i = 0; i <= 10; ++i) {
            list.InsertTail(make(i));
            WriteLine("Build:[{0}:{1}]", i, make(i));
        }
        for (int i = 11; i <= 20; ++i) {
            list.InsertTail(make(i));
            WriteLine("Build:[{0}:{1}]", i, make(i));
        }
        WriteLine("RemoveAt:{0} Result:{1}", 19, BoolText(list.RemoveAt(19)));
        WriteLine("RemoveAt:{0} Result:{1}", 0, BoolText(list.RemoveAt(0)));
        // `make(7)` builds a fresh value, so the list has to find the element by equality, not
        // identity.
        WriteLine("Remove:{0} Result:{1}", make(7), BoolText(list.Remove(make(7))));
        Write("Visit:");
        list.Accept([](const T& data) { Write(fmt::format(" {0}", data)); });
        WriteLine("");
        // With 19, 0 and 7 removed, the values 1 to 6 and 8 stand before 9, which puts it at index
        // 7 counting from zero.
        WriteLine("Query:{0} Index:{1}", make(9), list.Query(make(9)));
        WriteEnd(title);
    }
};

}  // namespace

void LinkedListTest::StartTest() {
    LinkedListRun::Run<int>("LinkListTest(Int)", [](int i) { return i; });
    LinkedListRun::Run<std::string>("LinkListTest(String)",
                                    [](int i) { return fmt::format("Index:{0}", i); });
}

}  // namespace fw
