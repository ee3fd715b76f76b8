/*
 * Passes each building call on a Sequence handle to the SequenceCore behind it, which checks the
 * arguments and lays out the timeline; Core first rejects an empty handle, naming the calling
 * method.
 */
#include "engine/tween/Sequence.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "engine/tween/SequenceCore.h"

namespace Engine {

Sequence::Sequence(std::shared_ptr<SequenceCore> core) : Tween(std::move(core)) {}

SequenceCore& Sequence::Core(const char* caller) const {
    // Only Sequence(shared_ptr<SequenceCore>) fills a Sequence, so the cast is safe.
    if (!m_core) throw std::logic_error(std::string(caller) + ": the sequence handle is empty; use Tweens::Sequence(manager) or TweenFacade::Sequence()");
    return static_cast<SequenceCore&>(*m_core);
}

Sequence& Sequence::Append(const Tween& tween) {
    Core("Sequence::Append").Append(tween.core());
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    Core("Sequence::Join").Join(tween.core());
    return *this;
}

Sequence& Sequence::Insert(float atSeconds, const Tween& tween) {
    Core("Sequence::Insert").Insert(atSeconds, tween.core());
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    Core("Sequence::AppendInterval").AppendInterval(seconds);
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    Core("Sequence::PrependInterval").PrependInterval(seconds);
    return *this;
}

// Takes no time but moves the Join point, so a tween joined next starts at the callback, not with
// the tween before it.
Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    Core("Sequence::AppendCallback").AppendCallback(std::move(callback));
    return *this;
}

// A position past the end lengthens the timeline: after a callback at 5 on a 3 s sequence, the
// next Append starts at 5.
Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> callback) {
    Core("Sequence::InsertCallback").InsertCallback(atSeconds, std::move(callback));
    return *this;
}

}  // namespace Engine
