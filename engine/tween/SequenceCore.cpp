#include "engine/tween/SequenceCore.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

namespace Engine {

SequenceCore::SequenceCore() : TweenCore(0.0f) { SetEase(Ease::Linear); }

void SequenceCore::RequireBuilding(const char* caller) const {
    if (nested()) {
        throw std::logic_error(std::string(caller) +
                               ": this sequence already belongs to another sequence, which laid it out with its "
                               "old length; finish building it before adding it");
    }
    if (!IsPristine()) {
        throw std::logic_error(std::string(caller) +
                               ": the sequence has already been updated (or killed); build it in the frame it is "
                               "created");
    }
}

void SequenceCore::Adopt(const char* caller, const std::shared_ptr<TweenCore>& tween, double position) {
    RequireBuilding(caller);
    if (!tween) throw std::invalid_argument(std::string(caller) + ": the tween handle is empty");
    if (tween.get() == this) throw std::invalid_argument(std::string(caller) + ": a sequence cannot contain itself");
    if (tween->nested()) {
        throw std::invalid_argument(std::string(caller) + ": the tween already belongs to a sequence");
    }
    if (!tween->IsPristine()) {
        throw std::invalid_argument(std::string(caller) +
                                    ": the tween has already been updated (or killed); add tweens to a sequence in "
                                    "the frame they are created");
    }
    tween->MarkNested();
    m_items.push_back(Item{tween, {}, position, false});
    Extend(position + tween->length());
}

void SequenceCore::Extend(double end) {
    m_end = std::max(m_end, end);
    SetDuration(static_cast<float>(m_end));
}

void SequenceCore::Append(const std::shared_ptr<TweenCore>& tween) {
    const double at = m_end;
    Adopt("Sequence::Append", tween, at);
    m_lastAppended = at;
}

void SequenceCore::Join(const std::shared_ptr<TweenCore>& tween) { Adopt("Sequence::Join", tween, m_lastAppended); }

void SequenceCore::Insert(float at, const std::shared_ptr<TweenCore>& tween) {
    RequireTime("Sequence::Insert", "the position", at);
    Adopt("Sequence::Insert", tween, at);
}

void SequenceCore::AppendInterval(float seconds) {
    RequireBuilding("Sequence::AppendInterval");
    RequireTime("Sequence::AppendInterval", "the interval", seconds);
    m_lastAppended = m_end;
    Extend(m_end + seconds);
}

void SequenceCore::PrependInterval(float seconds) {
    RequireBuilding("Sequence::PrependInterval");
    RequireTime("Sequence::PrependInterval", "the interval", seconds);
    for (Item& item : m_items) item.position += seconds;
    m_lastAppended += seconds;
    Extend(m_end + seconds);
}

void SequenceCore::AppendCallback(std::function<void()> callback) {
    RequireBuilding("Sequence::AppendCallback");
    m_lastAppended = m_end;
    m_items.push_back(Item{nullptr, std::move(callback), m_end, false});
}

void SequenceCore::InsertCallback(float at, std::function<void()> callback) {
    RequireBuilding("Sequence::InsertCallback");
    RequireTime("Sequence::InsertCallback", "the position", at);
    m_items.push_back(Item{nullptr, std::move(callback), at, false});
    Extend(at);
}

void SequenceCore::Begin() {
    // From here on the layout is fixed, so one sort puts everything in the order the timeline meets
    // it; items at the same position keep the order they were added in.
    std::stable_sort(m_items.begin(), m_items.end(),
                     [](const Item& a, const Item& b) { return a.position < b.position; });
}

void SequenceCore::Apply(float progress) {
    // A linear timeline (the default) runs on the clock itself rather than on the float progress, so
    // children placed on round numbers are reached exactly on them. At the end every child is sent to
    // its own end rather than to "end minus position", which rounding could leave a hair short of it.
    const bool atEnd = progress >= 1.0f;
    double time = m_end;
    if (!atEnd) time = easedLinearly() ? std::min(localTime(), m_end) : double(Eased(progress)) * m_end;

    // A long frame (or Complete) stops at every start, end and callback it passes, so things happen
    // in the order they would over many short frames: a callback placed before a child's end runs
    // before that child's OnComplete, and a child starts only after the ones ending before it ended.
    while (time > m_reached) {
        double next = time;
        for (const Item& item : m_items) {
            if (item.position > m_reached && item.position < next) next = item.position;
            if (item.tween) {
                const double end = item.position + item.tween->length();
                if (end > m_reached && end < next) next = end;
            }
        }
        if (next >= time) break;
        m_reached = next;  // first: a callback that completes the sequence re-enters from here
        SeekChildren(next, false);
        if (IsFinished()) return;
    }
    m_reached = time;
    SeekChildren(time, atEnd);
}

void SequenceCore::SeekChildren(double time, bool atEnd) {
    // The list cannot change under the loop: a started sequence refuses new items.
    for (Item& item : m_items) {
        if (item.tween) {
            TweenCore& child = *item.tween;
            if (child.IsFinished()) continue;
            if (atEnd) {
                child.SeekTo(child.length());
            } else if (time >= item.position) {
                child.SeekTo(time - item.position);
            } else if (child.IsStarted()) {
                child.SeekTo(0.0);  // an overshooting ease took the timeline back before the child
            }
        } else if (!item.fired && time >= item.position) {
            item.fired = true;
            const std::function<void()> callback = std::move(item.callback);
            item.callback = nullptr;
            InvokeCallback(callback);
        }
        if (IsFinished()) return;  // a callback killed or completed the sequence
    }
}

void SequenceCore::OnKilled() {
    for (Item& item : m_items) {
        if (item.tween) item.tween->Kill(false);
    }
}

void SequenceCore::ReleaseCallbacks() {
    TweenCore::ReleaseCallbacks();
    for (Item& item : m_items) {
        item.callback = nullptr;
        if (item.tween) item.tween->ReleaseCallbacks();
    }
}

}  // namespace Engine
