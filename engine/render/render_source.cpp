#include "engine/render/render_source.h"

namespace engine {

RenderSource::~RenderSource() { UnregisterSource(); }

void RenderSource::RegisterSource() {
    if (m_Registered) return;
    Runtime::Current().Service<RenderRegistry>().Add(this);
    m_Registered = true;
}

void RenderSource::UnregisterSource() {
    if (!m_Registered) return;
    if (auto* rt = Runtime::TryCurrent()) {
        if (auto* reg = rt->FindService<RenderRegistry>()) reg->Remove(this);
    }
    m_Registered = false;
}

}  // namespace engine
