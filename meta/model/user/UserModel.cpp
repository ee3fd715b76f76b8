/*
 * Keeps a timed bonus as an end time and an extra percentage, and works out from the clock whether
 * it still runs. The getters compare EndTime with the current time at each call, while the
 * observable m_isBonusTimeActive is a cached copy that changes on a refresh. Loading or setting a
 * bonus refreshes that copy first and then starts a one-second timer, which repeats the refresh
 * until the bonus has run out. The order matters, because the timer starts only if the copy says
 * active.
 */
#include "meta/model/user/UserModel.h"

#include <memory>

#include "engine/runtime/TweenFacade.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"

namespace Zarvo::Meta::Core {

namespace {

// Ticks from 0001-01-01 to the system clock's epoch (1970-01-01), the offset of the stored EndTime.
constexpr std::int64_t kTicksToUnixEpoch = 621355968000000000LL;
constexpr float kRefreshPeriodSeconds = 1.0f;

// A repeating 1-second timer on the tween clock (unscaled, so a paused game still sees a bonus run out).
// Each tick arms the next one; disposing the handle kills the armed one.
Engine::Subscription StartPeriodicTimer(std::function<void()> tick) {
    struct Timer {
        std::function<void()> tick;
        Engine::Sequence armed;
        bool stopped = false;
        void Arm(const std::shared_ptr<Timer>& self) {
            // The callback holds the timer weakly, since the timer itself holds the sequence that
            // carries the callback; a strong pointer could keep both alive in a cycle.
            std::weak_ptr<Timer> weak = self;
            armed = Engine::TweenFacade::Delay(kRefreshPeriodSeconds, [weak] {
                        const std::shared_ptr<Timer> timer = weak.lock();
                        if (!timer || timer->stopped) return;
                        timer->Arm(timer);  // first, so a tick that stops the timer also kills the next one
                        timer->tick();
                    }).SetUnscaled();
        }
    };
    auto timer = std::make_shared<Timer>();
    timer->tick = std::move(tick);
    timer->Arm(timer);
    return Engine::Subscription::Create([timer] {
        timer->stopped = true;
        timer->armed.Kill();
    });
}

}  // namespace

void UserModel::BonusTime::DescribeFields(RecordFields<BonusTime>& fields) {
    fields.Field("AddPercentes", &BonusTime::AddPercentes).Field("EndTime", &BonusTime::EndTime);
}

UserModel::UserModel() : m_clock(&UtcDateTimeText::Now) {}
UserModel::~UserModel() = default;

void UserModel::DescribeFields(RecordFields<UserModel>& fields) {
    fields.Field("Items", &UserModel::Items)
        .Field("EquippedItems", &UserModel::EquippedItems)
        .Field("FailsCount", &UserModel::FailsCount)
        .Field("CurrentTimeBonus", &UserModel::m_currentTimeBonus)
        .Field("IsBonusTimeActive", &UserModel::m_isBonusTimeActive)
        .Field("Id", &UserModel::Id)
        .Field("PlayTime", &UserModel::PlayTime)
        .Field("FirstBonusTimeReceived", &UserModel::FirstBonusTimeReceived)
        .Field("SoundEnabled", &UserModel::SoundEnabled)
        .Field("VibrationEnabled", &UserModel::VibrationEnabled);
}

// The sum relies on the clock counting in ticks of 100 ns, the unit of both the offset and
// EndTime.
std::int64_t UserModel::NowTicks() const { return m_clock().time_since_epoch().count() + kTicksToUnixEpoch; }

// The loaded active flag may be out of date, as the bonus can end while the game is closed, so it
// is recomputed before the timer decides on it.
void UserModel::AfterLoad() {
    RefreshBonusTimeActiveState();
    TryStartWaiter();
}

void UserModel::SetBonusTime(float multiplierPercents, float durationSeconds) {
    FirstBonusTimeReceived = true;
    const auto duration = std::chrono::duration_cast<DateTimeTicks>(std::chrono::duration<double>(durationSeconds));
    // Counted from now, so a new bonus replaces a running one instead of extending it. For 150 %
    // over 60 seconds, EndTime is now plus 600,000,000 ticks and AddPercentes is 50.
    m_currentTimeBonus.EndTime = NowTicks() + duration.count();
    m_currentTimeBonus.AddPercentes = multiplierPercents - 100.0f;
    RefreshBonusTimeActiveState();
    TryStartWaiter();
}

// The comparison is strict: at exactly EndTime the bonus is already over.
bool UserModel::GetIsBonusTimeActive() const { return m_currentTimeBonus.EndTime > NowTicks(); }

std::chrono::nanoseconds UserModel::GetBonusTimeLeft() const {
    if (!GetIsBonusTimeActive()) return std::chrono::nanoseconds::zero();
    return std::chrono::duration_cast<std::chrono::nanoseconds>(DateTimeTicks(m_currentTimeBonus.EndTime - NowTicks()));
}

float UserModel::GetBonusTime(float gameTime) const {
    // With AddPercentes 50 and a gameTime of 60, this gives 50 * 60 / 100 = 30, and
    // GetTotalBonusTime returns 90.
    return GetIsBonusTimeActive() ? m_currentTimeBonus.AddPercentes * gameTime / 100.0f : 0.0f;
}

float UserModel::GetTotalBonusTime(float gameTime) const { return GetBonusTime(gameTime) + gameTime; }

float UserModel::GetBonusMultiplier() const {
    return GetIsBonusTimeActive() ? m_currentTimeBonus.AddPercentes / 100.0f + 1.0f : 0.0f;
}

void UserModel::RefreshBonusTimeActiveState() {
    m_isBonusTimeActive.SetValue(GetIsBonusTimeActive());
    // When this runs as the timer's tick, the next tick is already armed, and disposing here
    // cancels it.
    if (!m_isBonusTimeActive.Value()) m_activeBonusWaiter.Dispose();
}

void UserModel::TryStartWaiter() {
    if (!m_isBonusTimeActive.Value()) return;
    // A bonus set while another runs comes through here again; stopping the old timer first leaves
    // one refresh going, not two.
    m_activeBonusWaiter.Dispose();
    m_activeBonusWaiter = StartPeriodicTimer([this] { RefreshBonusTimeActiveState(); });
}

}  // namespace Zarvo::Meta::Core
