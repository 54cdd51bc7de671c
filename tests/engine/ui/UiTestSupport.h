#pragma once
#include "engine/RegisterEngineTypes.h"
#include "engine/core/SceneObject.h"
#include "engine/data/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/testing/TakeJoined.h"
#include "engine/testing/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Screen.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace uitest {

// A fresh engine with the engine types registered and the default 1080 × 1920 screen.
class UiTest : public ::testing::Test {
protected:
    UiTest() { engine::RegisterEngineTypes(engine::TypeRegistry::Get()); }

    // A root overlay canvas (its rectangle is the screen, in pixels at scale 1).
    engine::Canvas& MakeCanvas(const std::string& name, int sortingOrder = 0) {
        engine::SceneObject* object = world.CreateObject(name, nullptr, true);
        auto& canvas = object->AddComponent<engine::Canvas>();
        canvas.sortingOrder = sortingOrder;
        canvas.Relayout();
        return canvas;
    }

    // A UI object under `parent` pinned at `anchor` of it, with `position` and `size`.
    engine::LayoutRect& MakeRect(engine::SceneObject& parent, const std::string& name, engine::Vector2 anchor,
                                 engine::Vector2 position, engine::Vector2 size) {
        engine::SceneObject* object = world.CreateObject(name, &parent, true);
        auto& rect = static_cast<engine::LayoutRect&>(object->transform());
        rect.SetAnchorMin(anchor);
        rect.SetAnchorMax(anchor);
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition(position);
        return rect;
    }

    // A raycast target image centred at `position` (canvas centre origin) of `size`.
    engine::Image& MakeImage(engine::SceneObject& parent, const std::string& name, engine::Vector2 position,
                             engine::Vector2 size) {
        engine::LayoutRect& rect = MakeRect(parent, name, {0.5f, 0.5f}, position, size);
        return rect.sceneObject().AddComponent<engine::Image>();
    }

    // Injects a pointer event and runs the frame that delivers it.
    void Pointer(int id, engine::Vector2 position, engine::PointerAction action) {
        engine::Input::InjectPointer(id, position, action);
        world.Step();
    }

    engine::testing::World world;
};

// Appends "<event> <label> p<pointer> (x,y)" for every pointer event it receives.
class PointerProbe : public engine::Component,
                     public engine::IPointerDownHandler,
                     public engine::IPointerUpHandler,
                     public engine::IPointerClickHandler,
                     public engine::IInitializePotentialDragHandler,
                     public engine::IBeginDragHandler,
                     public engine::IDragHandler,
                     public engine::IEndDragHandler {
public:
    static std::vector<std::string>& Journal() {
        static std::vector<std::string> journal;
        return journal;
    }
    // The journal so far, joined with ", ", and cleared.
    static std::string Take() { return engine::testing::TakeJoined(Journal()); }

    std::string label = "?";
    bool withPositions = false;

    void OnPointerDown(engine::PointerEventData& e) override { Note("down", e); }
    void OnPointerUp(engine::PointerEventData& e) override { Note("up", e); }
    void OnPointerClick(engine::PointerEventData& e) override { Note("click", e); }
    void OnInitializePotentialDrag(engine::PointerEventData& e) override { Note("init", e); }
    void OnBeginDrag(engine::PointerEventData& e) override { Note("begin", e); }
    void OnDrag(engine::PointerEventData& e) override { Note("drag", e); }
    void OnEndDrag(engine::PointerEventData& e) override { Note("end", e); }

private:
    void Note(const char* kind, const engine::PointerEventData& e) {
        std::string line = std::string(kind) + " " + label;
        if (e.pointerId != engine::Input::mouseLeft) line += " p" + std::to_string(e.pointerId);
        if (withPositions) {
            auto n = [](float v) { return std::to_string(static_cast<int>(v)); };
            line += " (" + n(e.position.x) + "," + n(e.position.y) + ")";
        }
        Journal().push_back(line);
    }
};

inline PointerProbe& AddProbe(engine::SceneObject& object, std::string label) {
    auto& probe = object.AddComponent<PointerProbe>();
    probe.label = std::move(label);
    return probe;
}

} // namespace uitest
