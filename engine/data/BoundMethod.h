#pragma once
#include "engine/core/Ref.h"
#include "engine/data/TypeDescription.h"
#include <string_view>
#include <typeindex>

namespace engine {

// One bindable method (listed with Fields::Method) of one target, called by name from data such as
// a UI callback list. The binding holds a Ref, so a destroyed target is never called.
//
//     BoundMethod click = BoundMethod::Bind(view, "PlayGameButtonHandler");
//     click.Invoke();                  // a method without an argument
//     handler.Invoke(pointerEventData); // a method taking `const PointerEventData&`
//     setter.Invoke(3);                // an authored int argument
class BoundMethod {
public:
    BoundMethod() = default;

    // The bindable method `name` of `target`'s type; an empty binding when either is missing.
    static BoundMethod Bind(Object* target, std::string_view name);

    // A method is bound and its target is alive.
    bool IsBound() const { return method_ && target_ && !target_->IsDestroyed(); }
    Object* target() const { return target_.Get(); }
    const MethodInfo* method() const { return method_; }
    // What the method takes: typeid(void) for nothing.
    std::type_index ArgumentType() const { return method_ ? method_->argumentType : typeid(void); }

    // Calls a method that takes no argument. False (nothing called) when unbound, or when the
    // method needs an argument (logged).
    bool Invoke() const { return Invoke(nullptr, typeid(void)); }
    // Calls with `argument`; a method without a parameter is called without it. False (nothing
    // called) when unbound, or when the method takes another type (logged).
    template <class A> bool Invoke(const A& argument) const { return Invoke(&argument, typeid(A)); }
    // The type-erased form: `argument` points at a value of exactly `type`.
    bool Invoke(const void* argument, std::type_index type) const;

private:
    Ref<Object> target_;
    const MethodInfo* method_ = nullptr;
};

} // namespace engine
