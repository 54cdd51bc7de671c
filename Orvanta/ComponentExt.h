#pragma once
#include "engine/core/Component.h"
#include <typeinfo>

namespace ORSDK::Extensions {

// Member-wise copies between components of one class.
class ComponentExt {
public:
    // When `comp` and `other` are of exactly the same class, copies into `comp` the authored fields
    // that the class's own Describe adds (those a registered base class also lists are inherited and
    // left alone) and returns `comp` as a T; otherwise returns nullptr and changes nothing.
    template <class T> static T* GetCopyOf(engine::Component& comp, const T& other) {
        if (typeid(comp) != typeid(other)) return nullptr;
        CopyOwnFields(comp, other);
        return dynamic_cast<T*>(&comp);
    }

private:
    static void CopyOwnFields(engine::Component& comp, const engine::Component& other);
};

} // namespace ORSDK::Extensions
