#include "engine/core/Object.h"

namespace Engine {

namespace {
std::uint64_t g_nextInstanceId = 1;  // main thread only; ids only need to be unique, not dense
}

Object::Object()
    : m_liveness(std::make_shared<Liveness>()), m_livenessView(m_liveness), m_instanceId(g_nextInstanceId++) {}

Object::~Object() { m_liveness->alive = false; }

}  // namespace Engine
