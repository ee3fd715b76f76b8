#pragma once

#include <string_view>

namespace Zarvo::Meta::Core {

// The panel keys of the game: each is the GUID of the panel's asset in content/assets.json.
class UIPanels {
public:
    UIPanels() = delete;

    static constexpr const char* CoinsPanel = "15d617a8cbbb645e5bd1aa43a77f8057";
    static constexpr const char* ConfirmPopup = "52f3787e04b2a422bbdaa211282c48e0";
    static constexpr const char* DialoguePopup = "db9a9b325ede14b868c9b31ad007e5cd";
    static constexpr const char* NotificationPopup = "65407dee9c6ac410a96a3d01c8931c1f";
    static constexpr const char* LosePanel = "b7d00f8abd0d2405786e0a6bb215ad2c";
    static constexpr const char* MenuPanel = "d4876a922262b4097803be66e6f555fa";
    static constexpr const char* RestartPanel = "68eaf4e5765014c6a930f0a3200ca270";
    static constexpr const char* WinPanel = "f1185a237a0494c0684d9092bce9fc5b";
    static constexpr const char* ResultPanel = "007c4070b9869462dacbaf6f0a04eaed";
    static constexpr const char* GamePanel = "025f0b3dce7bc4447a78471b7f355716";
    static constexpr const char* CompletePanel = "2d3e337c7aca843f5bfaa7fa5e5a5b85";
    static constexpr const char* FadePanel = "2822a188f1cdc405e8ff546161ed6256";

    // Exact comparisons: the three message boards, and the coins counter.
    static bool IsMessageBoard(std::string_view panelId);
    static bool IsHud(std::string_view panelId);
};

}  // namespace Zarvo::Meta::Core
