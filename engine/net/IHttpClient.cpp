/*
 * Anchors the interface by defining its virtual destructor out of line.
 */
#include "engine/net/IHttpClient.h"

namespace Engine {

IHttpClient::~IHttpClient() = default;

}  // namespace Engine
