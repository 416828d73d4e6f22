/*
 * Forwards the chainable building calls to the shared sequence core. Each call first asks Line for
 * the core and does nothing when it is absent or killed, so a chain on a dead handle still returns
 * itself.
 */
#include "engine/tween/sequence.h"

#include "engine/tween/sequence_core.h"

namespace engine {

detail::SequenceCore* Sequence::Line() const {
    // The cast is unchecked, so the core given to the constructor must be a SequenceCore.
    return (m_Core && !m_Core->killed) ? static_cast<detail::SequenceCore*>(m_Core.get()) : nullptr;
}

Sequence& Sequence::Append(const Tween& tween) {
    if (auto* s = Line()) s->Append(tween.Core());
    return *this;
}
Sequence& Sequence::Join(const Tween& tween) {
    if (auto* s = Line()) s->Join(tween.Core());
    return *this;
}
Sequence& Sequence::Insert(float seconds, const Tween& tween) {
    if (auto* s = Line()) s->Insert(seconds, tween.Core());
    return *this;
}
Sequence& Sequence::AppendInterval(float seconds) {
    // A locked sequence ignores the interval silently, without logging.
    if (auto* s = Line(); s && !s->Locked()) s->AppendInterval(seconds);
    return *this;
}
Sequence& Sequence::PrependInterval(float seconds) {
    if (auto* s = Line()) s->PrependInterval(seconds);
    return *this;
}
Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    // The current duration is the end of the time line, so the callback lands after everything
    // placed so far.
    if (auto* s = Line()) s->InsertCallback(s->duration, std::move(callback));
    return *this;
}
Sequence& Sequence::InsertCallback(float seconds, std::function<void()> callback) {
    if (auto* s = Line()) s->InsertCallback(seconds, std::move(callback));
    return *this;
}

}  // namespace engine
