#pragma once

#include <memory>

#include "engine/di/IInjectable.h"
#include "engine/scene/Component.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Zarvo::Ads {

class AttributionSdk;
class ZarvoAdsData;

// Starts the install-attribution service with the keys of the ads settings record, when it starts.
class AttributionStarter : public Engine::Component, public Engine::IInjectable {
public:
    static void Reflect(Engine::TypeBuilder<AttributionStarter>& builder);

    void Inject(Engine::DiContainer& container) override;

    std::shared_ptr<ZarvoAdsData> m_zarvoAdsData;

protected:
    void Start() override;

private:
    std::shared_ptr<AttributionSdk> m_sdk;
};

}  // namespace Zarvo::Ads
