#pragma once
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/data/BoundMethod.h"
#include "engine/data/DataError.h"
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace engine {

class Component;
class Fields;
class SceneObject;

// One authored call: a bindable method (Fields::Method) of a component of the same file. A method
// that takes an argument gets the list's event data when it takes that type, else the authored
// argument of its type (bool, any integer or enum, float, double or string).
//
//     "onClick": {"calls": [{"target": {"ref": 12}, "method": "PlayGameButtonHandler"},
//                           {"target": {"ref": 14}, "method": "SetVolume", "floatArgument": 0.5}]}
struct Callback {
    Ref<Component> target;
    std::string method;
    bool boolArgument = false;
    long long intArgument = 0;
    double floatArgument = 0;
    std::string stringArgument;

    void Describe(Fields& f);
};

// The untyped part of a callback list: the authored calls and their binding to methods.
class CallbackListBase {
public:
    CallbackListBase(const CallbackListBase&) = delete;
    CallbackListBase& operator=(const CallbackListBase&) = delete;

    std::vector<Callback> calls;

    void Describe(Fields& f);

    // Binds every call to its method. A call without a live target, naming no bindable method of
    // its target, or whose method takes an argument it cannot be given, gets an error in `errors`
    // (file `file`, path `where` + ".calls[i]") and is skipped when invoked. True when all bound.
    bool Bind(const std::string& file, const std::string& where, DataErrors& errors) const;

    // Binds the callback lists of every component of `root`'s tree (fields that are lists, lists
    // of lists, or records holding them, at any depth). Paths read "Canvas/Play: UIButton.onClick".
    // It is the loader's tree check (TypeRegistry::AddTreeCheck, added by RegisterUiTypes), so such
    // a file does not load; owners of lists made in code may run BindComponent at wake.
    static bool BindTree(const SceneObject& root, const std::string& file, DataErrors& errors);
    static bool BindComponent(const Component& component, const std::string& file, DataErrors& errors);

protected:
    CallbackListBase(std::type_index self, std::type_index eventData, CallbackListBase* (*cast)(void*));
    ~CallbackListBase();
    // Calls the authored calls in order; `eventData` points at a value of the list's event type.
    void InvokeCalls(const void* eventData) const;

private:
    struct Binding {
        BoundMethod method;
        bool useEventData = false;
    };
    void BindLazily() const;

    std::type_index eventType;
    mutable std::vector<Binding> bindings;
    mutable bool bound = false;
};

// An authored callback list (button clicks, pointer event bindings) plus listeners added in code.
// Args is empty or one event-data type passed to every call, e.g. `CallbackList<const
// PointerEventData&>`. Invoke calls the authored calls in order, then the code listeners in order.
template <class... Args> class CallbackList : public CallbackListBase {
    static_assert(sizeof...(Args) <= 1, "a callback list passes at most one event argument");

public:
    CallbackList() : CallbackListBase(typeid(CallbackList), EventType(), &Cast) {}

    // Listeners added in code: `list.AddListener<&View::OnPlay>(this)`.
    template <auto Method, class C> void AddListener(C* target) { listeners.template Add<Method>(target); }
    template <auto Method, class C> bool RemoveListener(C* target) {
        return listeners.template Remove<Method>(target);
    }
    void AddListener(void (*fn)(Args...)) { listeners.Add(fn); }
    bool RemoveListener(void (*fn)(Args...)) { return listeners.Remove(fn); }
    void RemoveAllListeners() { listeners.Clear(); }

    // True when there is nothing to call.
    bool empty() const { return calls.empty() && !listeners.HasHandlers(); }

    void Invoke(Args... args) {
        if constexpr (sizeof...(Args) == 0)
            InvokeCalls(nullptr);
        else
            InvokeCalls(&args...);
        listeners.Raise(args...);
    }

private:
    static std::type_index EventType() {
        if constexpr (sizeof...(Args) == 0)
            return typeid(void);
        else
            return typeid(std::remove_cvref_t<std::tuple_element_t<0, std::tuple<Args...>>>);
    }
    static CallbackListBase* Cast(void* list) { return static_cast<CallbackList*>(list); }

    Event<Args...> listeners;
};

} // namespace engine
