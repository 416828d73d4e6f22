#pragma once
// An integer reference count with a hook for the moment it drops back to zero. The owner decides
// what zero means (a resource unloads itself). Not locked: one thread uses a counter.

namespace fw {

class IRefCounter {
public:
    virtual ~IRefCounter() = default;
    virtual int refCount() const = 0;
    virtual void AddRef() = 0;
    virtual void SubRef() = 0;
};

class RefCounter : public IRefCounter {
public:
    int refCount() const override { return m_RefCount; }
    void AddRef() override { ++m_RefCount; }
    // Calls OnZeroRef when the count goes from 1 to 0. Below zero nothing is called: a SubRef at 0
    // leaves -1, and the hook then waits for the count to climb back to 1 and drop again.
    void SubRef() override {
        if (--m_RefCount == 0) {
            OnZeroRef();
        }
    }

protected:
    virtual void OnZeroRef() {}

private:
    int m_RefCount = 0;
};

}  // namespace fw
