/*
 * Pins down when two lifetime bases call their hooks. The counter's hook runs when a release
 * brings the count to exactly zero, and the disposable object runs each of its two release steps
 * at most once. Small subclasses record the calls, in a number or in a journal that outlives the
 * object, so the effects of a destructor can be checked too.
 */
#include "framework/runtime/disposable_object.h"
#include "framework/runtime/ref_counter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class CountedResource : public fw::RefCounter {
public:
    int zeroCalls = 0;

protected:
    void OnZeroRef() override { ++zeroCalls; }
};

TEST(RefCounter, HookRunsWhenTheCountReturnsToZero) {
    CountedResource resource;
    resource.AddRef();
    resource.AddRef();
    resource.SubRef();
    EXPECT_EQ(resource.zeroCalls, 0);
    resource.SubRef();
    EXPECT_EQ(resource.zeroCalls, 1);
    EXPECT_EQ(resource.refCount(), 0);
}

TEST(RefCounter, SubRefAtZeroLeavesMinusOneWithoutHook) {
    CountedResource resource;
    // The count goes from 0 to -1, which is not zero, so the hook stays silent.
    resource.SubRef();
    EXPECT_EQ(resource.refCount(), -1);
    EXPECT_EQ(resource.zeroCalls, 0);
    // A later add and sub pair passes 0 on the way up, not down: still no hook.
    resource.AddRef();
    // The count has climbed from -1 to 0 and now reaches 1, so the next SubRef is a real drop to 0
    // and runs the hook once.
    resource.AddRef();
    resource.SubRef();
    EXPECT_EQ(resource.zeroCalls, 1);
}

class Loader : public fw::DisposableObject {
public:
    explicit Loader(std::vector<std::string>& journal) : m_Journal(journal) {}
    // The release has to start in this class: once the base destructor runs, the overrides below
    // can no longer be reached by virtual calls.
    ~Loader() override { FinalRelease(); }
    using fw::DisposableObject::Dispose;
    void DisposeWithoutManaged() { Dispose(false); }

protected:
    void DisposeGC() override { m_Journal.push_back("gc"); }
    void DisposeNGC() override { m_Journal.push_back("ngc"); }

private:
    std::vector<std::string>& m_Journal;
};

TEST(DisposableObject, EachStepRunsAtMostOnce) {
    std::vector<std::string> journal;
    {
        Loader loader(journal);
        loader.Dispose();
        loader.Dispose();
        EXPECT_TRUE(loader.IsDisposed());
    }
    EXPECT_EQ(journal, (std::vector<std::string>{"gc", "ngc"}));

    journal.clear();
    { Loader neverDisposed(journal); }
    // Destruction alone runs only the second step; "gc" needs an explicit Dispose.
    EXPECT_EQ(journal, (std::vector<std::string>{"ngc"}));

    journal.clear();
    {
        Loader loader(journal);
        loader.DisposeWithoutManaged();
    }
    // Dispose(false) already ran "ngc", so the destructor adds nothing.
    EXPECT_EQ(journal, (std::vector<std::string>{"ngc"}));
}

}  // namespace
