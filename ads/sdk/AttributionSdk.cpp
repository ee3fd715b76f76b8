/*
 * Keeps a device id across runs and records attribution events through LocalAnalyticsService. The
 * constructor settles the id, so DeviceId is usable before InitSdk.
 */
#include "ads/sdk/AttributionSdk.h"

#include <cstdio>
#include <random>
#include <utility>

#include "engine/prefs/IPrefs.h"

namespace Zarvo::Ads {

namespace {

// Accepts exactly what NewDeviceId makes: 32 lowercase hex digits. A missing or damaged stored id
// fails here and is replaced.
bool IsDeviceId(const std::string& text) {
    if (text.size() != 32) return false;
    for (char c : text) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

std::string NewDeviceId() {
    std::random_device source;
    std::string id;
    for (int i = 0; i < 4; ++i) {
        char part[9];
        // Zero padding keeps each of the four draws at eight digits, so 0x1f gives 0000001f and
        // the id has 32.
        std::snprintf(part, sizeof part, "%08x", static_cast<unsigned>(source()));
        id += part;
    }
    return id;
}

}  // namespace

AttributionSdk::AttributionSdk(std::string dataFolder, Engine::IPrefs& prefs)
    : LocalAnalyticsService(kServiceName, std::move(dataFolder)) {
    m_deviceId = prefs.GetString(kDeviceIdKey);
    if (!IsDeviceId(m_deviceId)) {
        m_deviceId = NewDeviceId();
        prefs.SetString(kDeviceIdKey, m_deviceId);
    }
}

void AttributionSdk::InitSdk(const std::string& developerKey, const std::string& callbackObject) {
    // An empty key leaves the one given to SetDeveloperKey in force.
    if (!developerKey.empty()) m_developerKey = developerKey;
    m_callbackObject = callbackObject;
    m_started = true;
    Initialize();
}

void AttributionSdk::TrackRichEvent(const std::string& eventName, const std::map<std::string, std::string>& values) {
    CoreProxy::AnalyticsParameters parameters;
    for (const auto& [key, value] : values) parameters.emplace(key, value);
    Record(eventName, parameters);
}

}  // namespace Zarvo::Ads
