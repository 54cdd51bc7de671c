/*
 * Looks a method up once by name and later calls it through its type-erased `invoke`, after
 * checking that the target is alive and the argument's type fits.
 */
#include "engine/data/BoundMethod.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/data/TypeRegistry.h"

namespace engine {

BoundMethod BoundMethod::Bind(Object* target, std::string_view name) {
    BoundMethod bound;
    if (!target) return bound;
    bound.method_ = TypeDescription::Of(*target).FindMethod(name);
    // Set only when the method was found, so a binding is either whole or empty.
    if (bound.method_) bound.target_ = target;
    return bound;
}

bool BoundMethod::Invoke(const void* argument, std::type_index type) const {
    if (!IsBound()) return false;
    if (!method_->TakesArgument()) {
        method_->invoke(*method_, *target_.Get(), nullptr);
        return true;
    }
    // The types must match exactly, with no conversion: an int passed to a float method is
    // refused, since `invoke` gets only a bare pointer.
    if (type != method_->argumentType) {
        const TypeRegistry& registry = TypeRegistry::Get();
        const auto* component = dynamic_cast<const Component*>(target_.Get());
        const std::string& owner = component ? component->sceneObject().name() : target_->name();
        Log::Error("BoundMethod: " + method_->name + " on '" + owner + "' takes " +
                   registry.NameOf(method_->argumentType) + ", not " +
                   (type == typeid(void) ? std::string("nothing") : registry.NameOf(type)));
        return false;
    }
    method_->invoke(*method_, *target_.Get(), argument);
    return true;
}

} // namespace engine
