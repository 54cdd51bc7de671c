#pragma once
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/testing/TakeJoined.h"
#include <functional>
#include <string>
#include <vector>

// A test component that appends "<hook> <label>" to a shared journal, and can run an action from any hook.
class Recorder : public engine::Component {
public:
    static std::vector<std::string>& Journal() {
        static std::vector<std::string> journal;
        return journal;
    }
    static std::string Joined() { return engine::testing::TakeJoined(Journal()); }

    std::string label = "?";
    bool recordTicks = true;
    bool recordPhysics = false;
    std::function<void(Recorder&)> onWake, onEnable, onDisable, onFirstFrame, onFrameTick, onDestroy;

protected:
    void Wake() override { Note("wake", onWake); }
    void OnEnable() override { Note("enable", onEnable); }
    void OnDisable() override { Note("disable", onDisable); }
    void FirstFrame() override { Note("first", onFirstFrame); }
    void FrameTick() override {
        if (recordTicks)
            Note("tick", onFrameTick);
        else if (onFrameTick)
            onFrameTick(*this);
    }
    void PhysicsTick() override {
        if (recordPhysics) Journal().push_back("physics " + label);
    }
    void OnDestroy() override { Note("destroy", onDestroy); }

private:
    void Note(const char* hook, const std::function<void(Recorder&)>& action) {
        Journal().push_back(std::string(hook) + " " + label);
        if (action) action(*this);
    }
};

// Adds a Recorder labelled `label` to `obj`.
inline Recorder& AddRecorder(engine::SceneObject& obj, std::string label) {
    // The label must be set before the hooks run, so build it detached from the object first.
    auto recorder = std::make_unique<Recorder>();
    recorder->label = std::move(label);
    return static_cast<Recorder&>(obj.AddComponent(std::move(recorder)));
}

inline std::unique_ptr<Recorder> MakeRecorder(std::string label) {
    auto recorder = std::make_unique<Recorder>();
    recorder->label = std::move(label);
    return recorder;
}
