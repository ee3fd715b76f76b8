/*
 * Turns an analytics event into one line of JSON, appends it to the service's journal and hands
 * the same text to a virtual hook. Derived services override that hook to send the line further.
 * Recording does not depend on the initialised flag, so events that arrive earlier are journaled
 * too.
 */
#include "ads/sdk/LocalAnalyticsService.h"

#include <nlohmann/json.hpp>

#include <utility>

#include "engine/runtime/Time.h"
#include "engine/runtime/Application.h"
#include "meta/model/UtcDateTime.h"

namespace Zarvo::Ads {

namespace {

// Starting from an explicit object makes an event without parameters serialise as {} and not as
// null.
nlohmann::json ToJson(const CoreProxy::AnalyticsParameters& parameters) {
    nlohmann::json object = nlohmann::json::object();
    for (const auto& [key, value] : parameters) {
        std::visit([&object, &name = key](const auto& v) { object[name] = v; }, value);  // a binding is not capturable in clang 14
    }
    return object;
}

double SessionTime() {
    return Engine::Application::TryCurrent() ? Engine::Time::realtimeSinceStartup() : 0.0;
}

}  // namespace

// The journal is given m_service, not the parameter, which has already been moved from; this
// relies on m_service being declared before m_journal.
LocalAnalyticsService::LocalAnalyticsService(std::string service, std::string dataFolder)
    : m_service(std::move(service)), m_journal(std::move(dataFolder), m_service) {}

LocalAnalyticsService::~LocalAnalyticsService() = default;

std::string LocalAnalyticsService::EventLine(const std::string& eventName,
                                             const CoreProxy::AnalyticsParameters& parameters) const {
    // The JSON library keeps object keys sorted, so the written order is event, params, service,
    // session_time, time; readers should go by key.
    nlohmann::json line = {
        {"service", m_service},
        {"time", Meta::Core::UtcDateTimeText::Format(Meta::Core::UtcDateTimeText::Now())},
        {"session_time", SessionTime()},
        {"event", eventName},
        {"params", ToJson(parameters)},
    };
    // Replacement characters for invalid UTF-8 in a parameter instead of an exception into the game.
    return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void LocalAnalyticsService::Record(const std::string& eventName, const CoreProxy::AnalyticsParameters& parameters) {
    ++m_events;
    const std::string line = EventLine(eventName, parameters);
    m_journal.Append(line);
    Forward(line);
}

void LocalAnalyticsService::RecordActivation() { Record("app_activation", {}); }

}  // namespace Zarvo::Ads
