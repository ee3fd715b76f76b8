#pragma once

#include <memory>
#include <string>

#include "ads/sdk/CollectorUploader.h"
#include "ads/sdk/LocalAnalyticsService.h"

namespace Zarvo::Ads {

// The product-analytics service: journaled like the others, and, once initialised with a collector
// endpoint, every event also goes into the collector's batches.
class ProductAnalyticsSdk : public LocalAnalyticsService {
public:
    // `prefs` and `http` must outlive the service; `http` may be null (no collector then).
    ProductAnalyticsSdk(std::string dataFolder, Engine::IPrefs& prefs, Engine::IHttpClient* http,
                        CollectorUploader::Settings collector);
    ~ProductAnalyticsSdk() override;

    // What the manager does at start-up: the endpoint and key it was given replace the settings' ones
    // when they are not empty.
    void Initialize(const std::string& endpoint, const std::string& apiKey);
    void SetLogging(bool enabled) { m_logging = enabled; }
    void EnableAutoSessionEvents(bool enabled) { m_autoSessionEvents = enabled; }
    bool logging() const { return m_logging; }
    bool autoSessionEvents() const { return m_autoSessionEvents; }

    // Advances the collector's sending.
    void Step(float realSeconds);

    // Null until initialised with an endpoint.
    CollectorUploader* uploader() { return m_uploader.get(); }

protected:
    void Forward(const std::string& eventLine) override;

private:
    Engine::IPrefs& m_prefs;
    Engine::IHttpClient* m_http;
    CollectorUploader::Settings m_collector;
    std::unique_ptr<CollectorUploader> m_uploader;
    bool m_logging = false;
    bool m_autoSessionEvents = false;
};

}  // namespace Zarvo::Ads
