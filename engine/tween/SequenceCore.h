#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/TweenCore.h"

namespace Engine {

// The timeline behind a Sequence handle: child tweens and callbacks at fixed positions. The sequence
// owns its children and drives them itself by seeking each one to "sequence time minus its
// position", so a child captures its start values only when the timeline reaches it. Engine-internal.
class SequenceCore final : public TweenCore {
public:
    SequenceCore();

    // Layout, only while the sequence is still being built (std::logic_error once it started or
    // belongs to another sequence; std::invalid_argument for a tween that cannot be adopted).
    void Append(const std::shared_ptr<TweenCore>& tween);
    void Join(const std::shared_ptr<TweenCore>& tween);
    void Insert(float at, const std::shared_ptr<TweenCore>& tween);
    void AppendInterval(float seconds);
    void PrependInterval(float seconds);
    void AppendCallback(std::function<void()> callback);
    void InsertCallback(float at, std::function<void()> callback);

    std::size_t itemCount() const { return m_items.size(); }

    void ReleaseCallbacks() override;

protected:
    void Begin() override;
    void Apply(float progress) override;
    void OnKilled() override;

private:
    struct Item {
        std::shared_ptr<TweenCore> tween;  // null for a callback
        std::function<void()> callback;
        double position = 0.0;
        bool fired = false;
    };

    void RequireBuilding(const char* caller) const;
    void Adopt(const char* caller, const std::shared_ptr<TweenCore>& tween, double position);
    void Extend(double end);
    void SeekChildren(double time, bool atEnd);

    std::vector<Item> m_items;
    double m_end = 0.0;           // the timeline's length
    double m_lastAppended = 0.0;  // where the last appended item starts: Join puts the next one there
    double m_reached = 0.0;       // the timeline position the children were last brought to
};

}  // namespace Engine
