#pragma once

#include "level_play/BaseInputLogic.h"

namespace Game {

// A throw: sideways from the drag, up by a fixed amount, always forward; the downward pull is the force.
class ThrowInputLogic : public BaseInputLogic {
public:
    static void Reflect(Engine::TypeBuilder<ThrowInputLogic>& builder);

    float m_yDireciton = 0.0f;  // the upward component of every throw direction

protected:
    // Direction = (d.x, m_yDireciton, 1).
    void SetDirection(const Engine::Vector3& direction) override;
    // Force = max(0, d.y): pulling upwards throws nothing.
    void SetForce(const Engine::Vector3& direction) override;
};

}  // namespace Game
