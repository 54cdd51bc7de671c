#pragma once
#include "engine/core/Event.h"

namespace Orvanta::Kestrion {

// One of App's change events (handlers take the new value). Adding a handler is a first access to
// App: it initialises App, so the saved record is read before anyone listens for changes to it.
class AppEvent : public engine::Event<int> {
public:
    template <auto Method, class C> void Add(C* target) {
        InitializeApp();
        engine::Event<int>::Add<Method>(target);
    }
    void Add(Function fn) {
        InitializeApp();
        engine::Event<int>::Add(fn);
    }

private:
    static void InitializeApp();
};

} // namespace Orvanta::Kestrion
