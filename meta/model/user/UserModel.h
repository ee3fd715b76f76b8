#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Observable.h"
#include "engine/core/Subscription.h"
#include "meta/model/RecordFields.h"
#include "meta/model/UtcDateTime.h"
#include "meta/model/items/IItem.h"

namespace Zarvo::Meta::Core {

// The player's wallet record: every owned item (currencies included), the equipped ones, a timed bonus
// and the two settings switches. Stored whole by the User data model.
class UserModel {
public:
    // A bonus of AddPercentes on top of 100 % (a 150 % bonus stores 50), running until EndTime, in ticks
    // of 100 ns since 0001-01-01 00:00 UTC.
    struct BonusTime {
        float AddPercentes = 0.0f;
        std::int64_t EndTime = 0;

        static void DescribeFields(RecordFields<BonusTime>& fields);
    };

    UserModel();
    ~UserModel();
    UserModel(const UserModel&) = delete;
    UserModel& operator=(const UserModel&) = delete;

    std::vector<std::shared_ptr<IItem>> Items;
    std::vector<std::shared_ptr<IItem>> EquippedItems;
    // Stored only; nothing counts it yet.
    std::int32_t FailsCount = 0;
    // Never assigned by the game: absent from the stored text while unset.
    std::optional<std::string> Id;
    float PlayTime = 0.0f;
    bool FirstBonusTimeReceived = false;
    bool SoundEnabled = true;
    bool VibrationEnabled = true;

    const Engine::ReadOnlyObservable<bool>& IsBonusTimeActive() const { return m_isBonusTimeActive; }
    const BonusTime& CurrentTimeBonus() const { return m_currentTimeBonus; }

    // After a load: refreshes the bonus state and keeps it fresh while a bonus runs.
    void AfterLoad();
    // Starts a bonus of `multiplierPercents` % (150 = half as much again) for `durationSeconds` from now.
    void SetBonusTime(float multiplierPercents, float durationSeconds);
    bool GetIsBonusTimeActive() const;
    // Zero when no bonus runs.
    std::chrono::nanoseconds GetBonusTimeLeft() const;
    // The extra time a bonus adds to `gameTime`; 0 without a bonus.
    float GetBonusTime(float gameTime) const;
    float GetTotalBonusTime(float gameTime) const;
    // 1.5 for a 150 % bonus; 0 (not 1) without one.
    float GetBonusMultiplier() const;

    // Where "now" comes from: the system clock, or a test's.
    void SetClock(std::function<UtcDateTime()> clock) { m_clock = std::move(clock); }
    // Whether the 1-second refresh is running.
    bool IsBonusWaiterRunning() const { return !m_activeBonusWaiter.IsDisposed(); }

    // The refresh timer's tick: IsBonusTimeActive follows the clock, and the timer stops with the bonus.
    void RefreshBonusTimeActiveState();

    static void DescribeFields(RecordFields<UserModel>& fields);

private:
    void TryStartWaiter();
    std::int64_t NowTicks() const;

    BonusTime m_currentTimeBonus;
    Engine::Observable<bool> m_isBonusTimeActive{false};
    std::function<UtcDateTime()> m_clock;
    Engine::Subscription m_activeBonusWaiter;
};

}  // namespace Zarvo::Meta::Core
