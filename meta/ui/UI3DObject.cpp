/*
 * Fits a model into a box on a UI element. Setup empties the element, places the model at its
 * origin with the template's scale and the authored rotation, measures it there, and then derives
 * one scale factor and an offset from that measurement. The order matters, because the bounds are
 * valid only for the pose in which they were taken.
 */
#include "meta/ui/UI3DObject.h"

#include <cmath>

#include "engine/prefab/ObjectCloner.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "meta/utils/ObjectTools.h"
#include "meta/utils/TransformTools.h"

namespace Zarvo::Meta::Core {

void UI3DObject::BorderBox::Reflect(Engine::TypeBuilder<BorderBox>& builder) {
    builder.Field("center", &BorderBox::center).Field("size", &BorderBox::size);
}

void UI3DObject::Reflect(Engine::TypeBuilder<UI3DObject>& builder) {
    builder
        .Property(
            "m_BorderBounds",
            [](const UI3DObject& self) { return BorderBox{self.m_BorderBounds.center, self.m_BorderBounds.size()}; },
            [](UI3DObject& self, BorderBox box) { self.m_BorderBounds = Engine::Bounds(box.center, box.size); })
        .Field("m_EulerAngles", &UI3DObject::m_EulerAngles);
}

void UI3DObject::Awake() { m_CachedTransform = &transform(); }

Engine::Transform& UI3DObject::Element() {
    // Setup or ClearModel may be called before Awake has run, so the cache is also filled on
    // demand.
    if (!m_CachedTransform) m_CachedTransform = &transform();
    return *m_CachedTransform.Get();
}

void UI3DObject::ClearModel() { TransformTools::RemoveAllChildren(Element()); }

Engine::Transform* UI3DObject::Setup(Engine::GameObject* objectTemplate, bool instantiateNew) {
    Engine::Transform& element = Element();
    // A template already placed here would be removed with the old model below.
    if (objectTemplate && !instantiateNew && objectTemplate->parent() == &element.gameObject()) {
        objectTemplate->SetParent(nullptr);
    }
    ClearModel();
    if (!objectTemplate) return m_TargetTransform.Get();

    Engine::GameObject* model = nullptr;
    if (instantiateNew) {
        model = &Engine::ObjectCloner::Clone(*objectTemplate, &element.gameObject());
    } else {
        model = objectTemplate;
        model->SetParent(&element.gameObject(), false);
    }
    Engine::Transform& placed = model->transform();
    placed.SetLocalScale(objectTemplate->transform().localScale());
    placed.SetLocalPosition(Engine::Vector3(0.0f));
    placed.SetLocalEulerAngles(m_EulerAngles);
    m_LastEulerAngles = m_EulerAngles;

    // Measured after the rotation and before the fitting, so NewObjectBounds keeps the unfitted
    // size.
    m_NewObjectBounds = ObjectTools::GetObjectBounds(*model);
    const Engine::Vector3 modelSize = m_NewObjectBounds.size();
    // All three sides must be zero: a flat model of size (2, 0, 2) is kept. The empty one is
    // deactivated first so that it is out of use at once, whenever the destruction takes effect.
    if (modelSize.x == 0.0f && modelSize.y == 0.0f && modelSize.z == 0.0f) {
        model->SetActive(false);
        Engine::Destroy(*model);
        m_TargetTransform.Reset();
        return nullptr;
    }

    const Engine::Vector3 elementPosition = element.position();
    // A rotated or mirrored element can turn components of the transformed size negative; the
    // border below takes their absolute values because an extent has to be positive.
    const Engine::Vector3 borderSize = element.TransformVector(m_BorderBounds.size());
    const Engine::Bounds border(element.TransformPoint(m_BorderBounds.center),
                                Engine::Vector3(std::fabs(borderSize.x), std::fabs(borderSize.y), std::fabs(borderSize.z)));
    const float scale = TransformTools::Calculate3DObjectScale(m_NewObjectBounds, border);
    placed.SetLocalScale(placed.localScale() * scale);
    // Scaling happens about the model's pivot, so its centre offset shrinks or grows with it. With
    // an unscaled element at x = 10, a border centre of 10, a model centre of 12 and scale 0.5,
    // the local x is 0 - 2 * 0.5 = -1, which brings the model's centre to 10.
    placed.SetLocalPosition(element.InverseTransformVector((border.center - elementPosition) -
                                                           (m_NewObjectBounds.center - elementPosition) * scale));
    m_TargetTransform = &placed;
    return &placed;
}

}  // namespace Zarvo::Meta::Core

ENGINE_RECORD_AS(Zarvo::Meta::Core::UI3DObject::BorderBox, "UI3DObject.BorderBox")
ENGINE_COMPONENT(Zarvo::Meta::Core::UI3DObject)
