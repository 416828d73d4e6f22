#pragma once
// The dispose pattern with two release steps: DisposeGC for resources held by other objects,
// DisposeNGC for native ones (handles, files). Each step runs at most once per object.
//
// C++ has no collector, so the final release of an object that was never disposed is its
// destruction: a derived class whose DisposeNGC frees something calls FinalRelease() from its own
// destructor (a virtual call from this base's destructor could no longer reach the derived hook).

namespace fw {

class DisposableObject {
public:
    virtual ~DisposableObject() = default;

    // DisposeGC, then DisposeNGC; nothing the second time.
    virtual void Dispose() { Dispose(true); }
    bool IsDisposed() const { return m_Disposed; }

protected:
    // DisposeGC when `disposing`, then DisposeNGC; nothing once disposed.
    virtual void Dispose(bool disposing) {
        if (m_Disposed) {
            return;
        }
        if (disposing) {
            DisposeGC();
        }
        DisposeNGC();
        m_Disposed = true;
    }
    virtual void DisposeGC() {}
    virtual void DisposeNGC() {}

    // The release of an object that is destroyed without Dispose(): DisposeNGC only.
    void FinalRelease() { Dispose(false); }

private:
    bool m_Disposed = false;
};

}  // namespace fw
