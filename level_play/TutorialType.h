#pragma once

namespace Game {

// Which hand hint to show; the value indexes TutorialManager's hint list.
enum class TutorialType { Tap = 0, Drag = 1, Swipe = 2, Arrow = 3, DragAndDrop = 4, Drop = 5 };

inline constexpr int kTutorialTypeCount = 6;

}  // namespace Game
