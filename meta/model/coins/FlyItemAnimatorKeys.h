#pragma once

namespace Zarvo::Meta::Core {

// The animator parameters a flying item's appearance clip is authored with.
class FlyItemAnimatorKeys {
public:
    FlyItemAnimatorKeys() = delete;

    static constexpr const char* ShowItem = "show_item";                                // trigger
    static constexpr const char* AppearanceAnimDuration = "appearance_anim_duration";  // float, the clip's length
    static constexpr const char* AppearanceAnimSpeed = "appearance_anim_speed";        // float, playback speed
};

// Where a spawner's items start.
enum class EFlyItemStartPositionType { fixedPosition = 0, transformAnchor = 1, spawnerPosition = 2 };
// Where they fly to.
enum class EFlyItemFinishPositionType { rectAnchor = 0, coinsCounter = 1, finishPosition = 2 };

}  // namespace Zarvo::Meta::Core
