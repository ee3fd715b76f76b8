#include "engine/net/IHttpClient.h"

#include "engine/platform/Application.h"

namespace Engine {

// Dropping m_framePoll unhooks the frame before anything of the client is gone for good; no frame can
// run between the derived destructor and this one.
IHttpClient::~IHttpClient() = default;

void IHttpClient::AttachTo(Application& app) {
    m_framePoll = app.hooks().inputDispatch.Subscribe([this] { Poll(); });
}

void IHttpClient::Detach() { m_framePoll.Dispose(); }

}  // namespace Engine
