#pragma once
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <mutex>
#include <string>
#include <typeinfo>
#include <vector>

// Base of components with one process-wide instance, reached as T::Instance():
//
//   class TimeMachine : public Singleton<TimeMachine> { ... };
//
// Instance() returns the live T of the loaded scenes (the first in scene order; a destroyed one counts
// as none). With two or more placed it returns the first and creates nothing. With none it creates one
// on a new object named "[Namespace.Name]" that survives scene changes. Once the destroy hook of any
// T has run, the application is taken to be quitting and Instance() returns null for the rest of the
// process: callers must accept null. Subclasses that override OnDestroy call the base.
template <class T> class Singleton : public engine::Component {
public:
    static T* Instance();

    // Forgets the instance and the quitting mark (tests only).
    static void ResetForTests() {
        std::lock_guard<std::recursive_mutex> guard(_lock);
        _instance = nullptr;
        applicationIsQuitting = false;
    }

protected:
    void OnDestroy() override { applicationIsQuitting = true; }

private:
    // "[Orvanta.Tools.TimeMachine]": the namespace-qualified name with dots.
    static std::string ObjectName();

    inline static engine::Ref<T> _instance;
    // Recursive: the new T's wake hook runs inside Instance() and may itself ask for Instance().
    inline static std::recursive_mutex _lock;
    inline static bool applicationIsQuitting = false;
};

template <class T> T* Singleton<T>::Instance() {
    if (applicationIsQuitting) return nullptr;
    std::lock_guard<std::recursive_mutex> guard(_lock);
    if (T* current = _instance.Get(); current && !current->IsDestroyed()) return current;
    std::vector<T*> found;
    engine::Engine::Get().FindObjectsOfType<T>(found);
    std::erase_if(found, [](const T* candidate) { return candidate->IsDestroyed(); });
    _instance = found.empty() ? nullptr : found.front();
    if (_instance) return _instance.Get();
    engine::SceneObject* object = engine::SceneObject::Create(ObjectName());
    object->DontDestroyOnLoad();
    _instance = &object->AddComponent<T>();
    return _instance.Get();
}

template <class T> std::string Singleton<T>::ObjectName() {
    int status = 0;
    const std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 ? demangled.get() : typeid(T).name();
    for (std::size_t at = name.find("::"); at != std::string::npos; at = name.find("::", at))
        name.replace(at, 2, ".");
    return "[" + name + "]";
}
