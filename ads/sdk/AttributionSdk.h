#pragma once

#include <map>
#include <string>

#include "ads/sdk/LocalAnalyticsService.h"

namespace Engine {
class IPrefs;
}

namespace Zarvo::Ads {

// The install-attribution service. Its device id is a random id made on the first start and kept in
// the preferences, so it stays the same for an install and differs between installs.
class AttributionSdk : public LocalAnalyticsService {
public:
    static constexpr const char* kDeviceIdKey = "attribution_device_id";
    // The service's name, as the install event's device-id parameter is named after it.
    static constexpr const char* kServiceName = "attribution";

    AttributionSdk(std::string dataFolder, Engine::IPrefs& prefs);

    void SetDeveloperKey(std::string key) { m_developerKey = std::move(key); }
    void SetAppId(std::string appId) { m_appId = std::move(appId); }
    // Starts the SDK; `callbackObject` names the scene object that would receive its callbacks.
    void InitSdk(const std::string& developerKey, const std::string& callbackObject);
    bool started() const { return m_started; }
    bool hasDeveloperKey() const { return !m_developerKey.empty(); }
    const std::string& appId() const { return m_appId; }
    const std::string& callbackObject() const { return m_callbackObject; }

    const std::string& DeviceId() const { return m_deviceId; }

    void TrackRichEvent(const std::string& eventName, const std::map<std::string, std::string>& values);

private:
    std::string m_developerKey;
    std::string m_appId;
    std::string m_callbackObject;
    std::string m_deviceId;
    bool m_started = false;
};

}  // namespace Zarvo::Ads
