/*
 * Turns authored calls, each a target component plus a method name, into bound methods, and runs
 * them when a list is invoked. Constructing a list registers its concrete type in a shared map,
 * which lets the walk over a component's described fields recognise lists by type. BindTree goes
 * through the scene objects, BindComponent through one component's fields and BindValue through
 * nested records and lists, until Bind resolves the calls. InvokeCalls binds on demand when no
 * usable binding exists, then runs the calls in order. Binding problems are gathered as
 * DataErrors, and one bad call does not stop the others.
 */
#include "engine/ui/CallbackList.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Fields.h"
#include "engine/data/TypeDescription.h"
#include "engine/data/TypeRegistry.h"
#include <cstdint>
#include <cstring>
#include <unordered_map>

namespace engine {
namespace {

using Cast = CallbackListBase* (*)(void*);

// Record types that are callback lists, so a tree walk can find them among described fields.
std::unordered_map<std::type_index, Cast>& ListTypes() {
    // A function-local static is built on first use, so a callback list constructed during static
    // initialisation still finds a working map.
    static std::unordered_map<std::type_index, Cast> types;
    return types;
}

std::string TypeName(const Object& object) {
    return TypeRegistry::Get().NameOf(typeid(object));
}

// Accepts a null `type`, which counts as not authorable. The kinds accepted here must match the
// cases of InvokeWithAuthoredArgument, since Bind relies on this answer when it lets a call
// through.
bool Authorable(const FieldType* type) {
    if (!type) return false;
    switch (type->kind) {
    case FieldKind::Bool:
    case FieldKind::Integer:
    case FieldKind::Float:
    case FieldKind::Double:
    case FieldKind::String:
        return true;
    default:
        return false;
    }
}

// Negative values are compared signed and the rest unsigned, so limits above the long long maximum
// still compare correctly. With an unsigned type whose maxValue is 255, 255 passes, 256 fails, and
// -1 fails because isSigned is false.
bool InRange(const FieldType& type, long long value) {
    if (value < 0) return type.isSigned && value >= type.minValue;
    return static_cast<unsigned long long>(value) <= type.maxValue;
}

// Writes `value` as an integer of the field's width into `out`.
void StoreInteger(const FieldType& type, long long value, unsigned char* out) {
    // The casts keep the low bits, so -1 stored in one byte becomes 0xFF, which a signed 8-bit
    // field reads back as -1. The default case writes eight bytes, so `out` must have room for
    // them.
    switch (type.size) {
    case 1: {
        auto v = static_cast<std::uint8_t>(value);
        std::memcpy(out, &v, 1);
        break;
    }
    case 2: {
        auto v = static_cast<std::uint16_t>(value);
        std::memcpy(out, &v, 2);
        break;
    }
    case 4: {
        auto v = static_cast<std::uint32_t>(value);
        std::memcpy(out, &v, 4);
        break;
    }
    default:
        std::memcpy(out, &value, sizeof value);
        break;
    }
}

// Needs a method with a non-null argumentField, which Bind ensures through Authorable. The
// argument is passed by address together with its type, so the pointed-to value must have exactly
// the width the method expects.
bool InvokeWithAuthoredArgument(const BoundMethod& bound, const Callback& call) {
    const MethodInfo& info = *bound.method();
    const FieldType& type = *info.argumentField;
    switch (type.kind) {
    case FieldKind::Bool:
        return bound.Invoke(&call.boolArgument, info.argumentType);
    case FieldKind::Integer: {
        alignas(8) unsigned char value[8] = {};
        StoreInteger(type, call.intArgument, value);
        return bound.Invoke(value, info.argumentType);
    }
    case FieldKind::Float: {
        // The authored number is a double, so it is narrowed into a real float first; passing the
        // double's address would make the method read the wrong bytes.
        const float value = static_cast<float>(call.floatArgument);
        return bound.Invoke(&value, info.argumentType);
    }
    case FieldKind::Double:
        return bound.Invoke(&call.floatArgument, info.argumentType);
    case FieldKind::String:
        return bound.Invoke(&call.stringArgument, info.argumentType);
    default:
        return false;
    }
}

std::string MethodNames(const Object& target) {
    std::string names;
    for (const MethodInfo& m : TypeDescription::Of(target).methods())
        names += (names.empty() ? "" : ", ") + m.name;
    return names.empty() ? "none" : names;
}

std::string ObjectPath(const SceneObject& object) {
    return object.parent() ? ObjectPath(*object.parent()) + "/" + object.name() : object.name();
}

// Recurses through records and lists, extending `where` on the way, for example to
// "items[2].onClick". Results are joined with `&=`, which does not short-circuit, so every problem
// is reported in one pass. Kinds that cannot contain a list count as success.
bool BindValue(const FieldType& type, void* value, const std::string& file, const std::string& where,
               DataErrors& errors) {
    switch (type.kind) {
    case FieldKind::Record: {
        // This lookup comes before the descent because a callback list is itself described as a
        // record; without it the walk would go into `calls` and bind nothing.
        if (auto it = ListTypes().find(type.recordType); it != ListTypes().end())
            return it->second(value)->Bind(file, where, errors);
        bool ok = true;
        for (const FieldInfo& field : type.record().fields())
            if (!field.access)
                ok &= BindValue(*field.type, static_cast<char*>(value) + field.offset, file,
                                where + "." + field.name, errors);
        return ok;
    }
    case FieldKind::List: {
        bool ok = true;
        const std::size_t count = type.listSize(value);
        for (std::size_t i = 0; i < count; ++i)
            ok &= BindValue(*type.element, type.listAt(value, i), file, where + "[" + std::to_string(i) + "]",
                            errors);
        return ok;
    }
    default:
        return true;
    }
}

} // namespace

void Callback::Describe(Fields& f) {
    f("target", target);
    f("method", method);
    f("boolArgument", boolArgument);
    f("intArgument", intArgument);
    f("floatArgument", floatArgument);
    f("stringArgument", stringArgument);
}

CallbackListBase::CallbackListBase(std::type_index self, std::type_index eventData, Cast cast)
    : eventType(eventData) {
    // Runs for every list constructed, but only the first of each type adds an entry. A component
    // that holds a list has therefore already registered the type by the time BindValue examines
    // it.
    ListTypes().try_emplace(self, cast);
}

CallbackListBase::~CallbackListBase() = default;

void CallbackListBase::Describe(Fields& f) {
    f("calls", calls);
}

bool CallbackListBase::Bind(const std::string& file, const std::string& where, DataErrors& errors) const {
    // `bindings` runs parallel to `calls`. Starting from default entries means a call that fails
    // below keeps an unbound one, which InvokeCalls skips, and the later indices still line up.
    bindings.assign(calls.size(), Binding{});
    // Set even if calls fail, so BindLazily does not retry and log the same errors on every
    // Invoke.
    bound = true;
    bool ok = true;
    for (std::size_t i = 0; i < calls.size(); ++i) {
        const Callback& call = calls[i];
        const std::string path = where + ".calls[" + std::to_string(i) + "]";
        // Only records the error; the caller must still `continue` so that the binding is not
        // stored.
        auto fail = [&](const std::string& field, std::string message) {
            errors.push_back(DataError{file, path + field, std::move(message)});
            ok = false;
        };
        Component* target = call.target.Get();
        if (!target || target->IsDestroyed()) {
            fail(".target", "no target component");
            continue;
        }
        BoundMethod method = BoundMethod::Bind(target, call.method);
        if (!method.method()) {
            fail(".method", "unknown method '" + call.method + "' on " + TypeName(*target) +
                                " (bindable methods: " + MethodNames(*target) + ")");
            continue;
        }
        const MethodInfo& info = *method.method();
        Binding binding{method, false};
        if (info.TakesArgument()) {
            const std::string argument = TypeRegistry::Get().NameOf(info.argumentType);
            // Event data takes priority over the authored argument: in a list whose event type is
            // float, a method taking float gets the event's value and floatArgument is ignored. A
            // list without event data has the event type void, which no argument matches.
            if (info.argumentType == eventType) {
                binding.useEventData = true;
            } else if (!Authorable(info.argumentField)) {
                fail(".method", "method '" + call.method + "' of " + TypeName(*target) + " takes " +
                                    argument + ", which this list can neither pass nor author");
                continue;
            } else if (info.argumentField->kind == FieldKind::Integer &&
                       !InRange(*info.argumentField, call.intArgument)) {
                fail(".intArgument", std::to_string(call.intArgument) + " is out of range for " + argument);
                continue;
            }
        }
        bindings[i] = binding;
    }
    return ok;
}

void CallbackListBase::BindLazily() const {
    // The size comparison catches calls added or removed since the last binding, which would
    // otherwise leave the two vectors out of step.
    if (bound && bindings.size() == calls.size()) return;
    DataErrors errors;
    Bind("", "callback list", errors);
    LogErrors(errors);
}

void CallbackListBase::InvokeCalls(const void* eventData) const {
    BindLazily();
    // Index-based and re-checked: a call may change the list (it is rebound on the next Invoke).
    for (std::size_t i = 0; i < bindings.size() && i < calls.size(); ++i) {
        // Copied, not referenced, because the method may invoke this same list again, and a rebind
        // there reassigns `bindings` while this call is still running.
        const Binding binding = bindings[i];
        if (!binding.method.IsBound()) continue;
        if (!binding.method.method()->TakesArgument())
            binding.method.Invoke();
        else if (binding.useEventData)
            binding.method.Invoke(eventData, eventType);
        else
            InvokeWithAuthoredArgument(binding.method, calls[i]);
    }
}

bool CallbackListBase::BindComponent(const Component& component, const std::string& file,
                                     DataErrors& errors) {
    // Prefix of every error path, with object names from the root down, then the component's type,
    // as in "Canvas/Play: UIButton".
    const std::string owner = ObjectPath(component.sceneObject()) + ": " + TypeName(component);
    bool ok = true;
    for (const FieldInfo& field : TypeDescription::Of(component).fields())
        if (!field.access)
            ok &= BindValue(*field.type, const_cast<char*>(FieldBase(component)) + field.offset, file,
                            owner + "." + field.name, errors);
    return ok;
}

// Depth first: an object's own components are bound before its children's. A failure does not end
// the walk, so `errors` covers the whole tree.
bool CallbackListBase::BindTree(const SceneObject& root, const std::string& file, DataErrors& errors) {
    bool ok = true;
    for (const auto& component : root.components())
        ok &= BindComponent(*component, file, errors);
    for (const auto& child : root.children())
        ok &= BindTree(*child, file, errors);
    return ok;
}

} // namespace engine
