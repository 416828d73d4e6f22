#pragma once
// Whether a data record changed since it was last written.

namespace fw {

class DataDirtyRecorder {
public:
    void SetIsDirty(bool dirty) { m_IsDirty = dirty; }
    bool GetIsDirty() const { return m_IsDirty; }

private:
    bool m_IsDirty = false;
};

}  // namespace fw
