// The UI properties animation clips may drive, registered with PropertyBinder before main so any clip
// loaded later can name them:
//   CanvasGroup.alpha
//   Graphic.color.r/g/b/a   the first Graphic on the object (an Image or a Text)
//   Image.color.r/g/b/a     the object's Image
//   Text.color.r/g/b/a      the object's Text
// A curve whose object lacks the component writes nothing: the clip still plays its other curves, as it
// does for a path that leads nowhere.

#include <string>

#include "engine/anim/PropertyBinder.h"
#include "engine/core/Color.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Engine {

namespace {

template <class G, int Channel>
void SetColorChannel(GameObject& object, float value) {
    G* graphic = object.GetComponent<G>();
    if (!graphic) return;
    Color color = graphic->color();
    float* channels[] = {&color.r, &color.g, &color.b, &color.a};
    *channels[Channel] = value;
    graphic->SetColor(color);
}

template <class G>
void RegisterColor(const std::string& prefix) {
    PropertyBinder::Register(prefix + ".color.r", &SetColorChannel<G, 0>);
    PropertyBinder::Register(prefix + ".color.g", &SetColorChannel<G, 1>);
    PropertyBinder::Register(prefix + ".color.b", &SetColorChannel<G, 2>);
    PropertyBinder::Register(prefix + ".color.a", &SetColorChannel<G, 3>);
}

struct UIAnimatedProperties {
    UIAnimatedProperties() {
        PropertyBinder::Register("CanvasGroup.alpha", [](GameObject& object, float value) {
            if (CanvasGroup* group = object.GetComponent<CanvasGroup>()) group->SetAlpha(value);
        });
        RegisterColor<Graphic>("Graphic");
        RegisterColor<Image>("Image");
        RegisterColor<Text>("Text");
    }
};

[[maybe_unused]] const UIAnimatedProperties g_uiAnimatedProperties;

}  // namespace

}  // namespace Engine
