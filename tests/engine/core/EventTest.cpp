/*
 * Checks which handlers an event calls, in what order, and what happens when the list changes or a
 * target dies during a raise. Handlers append a line to the shared list `calls`, and Joined()
 * turns those lines into one string to compare. Two rules run through the tests: a raise works on
 * the list as it stood when it began, yet a target destroyed in the meantime is skipped. Handlers
 * are member functions bound to an object, or free functions.
 */
#include "engine/core/Event.h"
#include "engine/core/Engine.h"
#include "engine/testing/TakeJoined.h"
#include "engine/testing/World.h"
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

using engine::Event;
using engine::EventArgs;
using engine::testing::World;

namespace {

// Shared by the handlers of every test here; SetUp clears it so that lines from an earlier test
// cannot leak in.
std::vector<std::string> calls;

struct NumberArgs : EventArgs {
    explicit NumberArgs(int v) : value(v) {}
    int value;
};

struct Listener {
    explicit Listener(std::string n = {}) : name(std::move(n)) {}
    std::string name;
    void OnNumber(engine::Object*, const NumberArgs& e) {
        calls.push_back(name + " " + std::to_string(e.value));
    }
    // Virtual, with a different word in the override, so the recorded line tells which body ran.
    virtual void OnPing(int) { calls.push_back(name + " base"); }
    virtual ~Listener() = default;
};

struct DerivedListener : Listener {
    void OnPing(int) override { calls.push_back(name + " derived"); }
};

struct ListeningComponent : engine::Component {
    std::string tag;
    void OnPing(int v) { calls.push_back(tag + " " + std::to_string(v)); }
};

void FreeHandler(int v) {
    calls.push_back("free " + std::to_string(v));
}
// Has the same signature as FreeHandler, so only the function's address can tell the two apart on
// removal.
void OtherFreeHandler(int v) {
    calls.push_back("other " + std::to_string(v));
}

class Events : public ::testing::Test {
protected:
    void SetUp() override { calls.clear(); }
    World world;
};

// Takes the lines out as it joins them, so each expectation sees only what was recorded since the
// one before.
std::string Joined() {
    return engine::testing::TakeJoined(calls);
}

TEST_F(Events, HandlersRunInSubscriptionOrderWithSenderAndArgs) {
    engine::EventHandler<NumberArgs> event;
    Listener a{"a"}, b{"b"};
    EXPECT_FALSE(event.HasHandlers());
    event.Raise(nullptr, NumberArgs(0)); // nothing happens
    event.Add<&Listener::OnNumber>(&a);
    event.Add<&Listener::OnNumber>(&b);
    event(nullptr, NumberArgs(7));
    EXPECT_EQ(Joined(), "a 7, b 7");
    EXPECT_EQ(event.Count(), 2u);
}

TEST_F(Events, RemovalIsByIdentityAndTakesTheMostRecentMatch) {
    Event<int> event;
    Listener a{"a"}, b{"b"};
    event.Add<&Listener::OnPing>(&a);
    event.Add(&FreeHandler);
    event.Add<&Listener::OnPing>(&b);
    event.Add<&Listener::OnPing>(&a);
    EXPECT_FALSE(event.Remove(&OtherFreeHandler));
    // The list is a, free, b, a. Taking the last a leaves a, free, b; taking the first would have
    // put a at the end of the next raise.
    EXPECT_TRUE(event.Remove<&Listener::OnPing>(&a));
    event.Raise(1);
    EXPECT_EQ(Joined(), "a base, free 1, b base");
    EXPECT_TRUE(event.Remove(&FreeHandler));
    EXPECT_TRUE(event.Remove<&Listener::OnPing>(&a));
    // Both subscriptions of a are gone by now, so a further removal finds no match and returns
    // false.
    EXPECT_FALSE(event.Remove<&Listener::OnPing>(&a));
    event.Raise(2);
    EXPECT_EQ(Joined(), "b base");
}

TEST_F(Events, VirtualMethodsDispatchVirtuallyAndMatchThroughTheBase) {
    Event<int> event;
    DerivedListener d;
    d.name = "d";
    event.Add<&Listener::OnPing>(&d);
    event.Raise(0);
    EXPECT_EQ(Joined(), "d derived");
    // The handler was added through a DerivedListener pointer and is removed through a Listener
    // pointer; it matches because both name the same object and method.
    Listener* asBase = &d;
    EXPECT_TRUE(event.Remove<&Listener::OnPing>(asBase));
    EXPECT_FALSE(event.HasHandlers());
}

TEST_F(Events, TheListRaisedIsTheListWhenRaisingBegan) {
    Event<int> event;
    struct Mutator {
        Event<int>* event;
        Listener* late;
        Listener* victim;
        void OnPing(int v) {
            calls.push_back("mutator " + std::to_string(v));
            // Both changes come while the raise is under way: the victim is still to be called,
            // and the late one is not yet in the list being walked.
            event->Remove<&Listener::OnPing>(victim);
            event->Add<&Listener::OnPing>(late);
        }
    };
    Listener victim{"victim"}, late{"late"};
    Mutator m{&event, &late, &victim};
    event.Add<&Mutator::OnPing>(&m);
    event.Add<&Listener::OnPing>(&victim);
    event.Raise(1);
    EXPECT_EQ(Joined(), "mutator 1, victim base") << "removed during the raise still runs; added does not";
    // Without this the second raise would run the mutator again and add `late` once more.
    event.Remove<&Mutator::OnPing>(&m);
    event.Raise(2);
    EXPECT_EQ(Joined(), "late base");
}

TEST_F(Events, NestedRaiseSeesTheCurrentList) {
    Event<int> event;
    struct Nester {
        Event<int>* event;
        Listener* victim;
        void OnPing(int v) {
            calls.push_back("nester " + std::to_string(v));
            // Only the value 1 raises again; the nested call passes 2, which ends the recursion.
            if (v == 1) {
                event->Remove<&Listener::OnPing>(victim);
                event->Add(&FreeHandler);
                event->Raise(2);
            }
        }
    };
    Listener victim{"victim"};
    Nester n{&event, &victim};
    event.Add<&Nester::OnPing>(&n);
    event.Add<&Listener::OnPing>(&victim);
    event.Raise(1);
    // The inner raise starts after the change and walks nester, free. The outer one then goes on
    // with its own older list, whose next entry is the victim.
    EXPECT_EQ(Joined(), "nester 1, nester 2, free 2, victim base");
    event.Raise(3);
    EXPECT_EQ(Joined(), "nester 3, free 3");
}

TEST_F(Events, ClearDuringARaiseFinishesThatRaiseOnly) {
    Event<int> event;
    struct Clearer {
        Event<int>* event;
        void OnPing(int) { event->Clear(); }
    };
    Clearer c{&event};
    event.Add<&Clearer::OnPing>(&c);
    event.Add(&FreeHandler);
    event.Raise(1);
    // The clear empties the list for later raises, but the running one still reaches FreeHandler.
    EXPECT_EQ(Joined(), "free 1");
    EXPECT_FALSE(event.HasHandlers());
    event.Raise(2);
    EXPECT_EQ(Joined(), "");
}

TEST_F(Events, DestroyedTargetsAreSkippedAndDroppedBeforeAndAfterDeletion) {
    Event<int> event;
    engine::SceneObject* obj = world.CreateObject("L");
    auto& first = obj->AddComponent<ListeningComponent>();
    // Both components sit on one object, so destroying the first shows that liveness is judged per
    // component and not per object.
    auto& second = obj->AddComponent<ListeningComponent>();
    first.tag = "first";
    second.tag = "second";
    event.Add<&ListeningComponent::OnPing>(&first);
    event.Add<&ListeningComponent::OnPing>(&second);

    engine::Destroy(&first); // marked at once, deleted at the end of the frame
    // Count() already leaves out the destroyed target, although its memory is only released at the
    // end of the frame and nothing was removed by hand.
    EXPECT_EQ(event.Count(), 1u);
    event.Raise(1);
    EXPECT_EQ(Joined(), "second 1");

    engine::Destroy(obj);
    world.Step(); // both components are now deleted
    event.Raise(2);
    EXPECT_EQ(Joined(), "");
    EXPECT_FALSE(event.HasHandlers());

    // A new object may reuse the slot of a deleted one; the old handler must stay dead.
    auto& reused = world.CreateObject("N")->AddComponent<ListeningComponent>();
    reused.tag = "reused";
    event.Raise(3);
    EXPECT_EQ(Joined(), "");
}

TEST_F(Events, HandlerDestroyingALaterTargetDuringTheRaiseSkipsIt) {
    Event<int> event;
    engine::SceneObject* obj = world.CreateObject("L");
    struct Killer : engine::Component {
        engine::Component* victim = nullptr;
        // Destroy marks the victim at once, before the raise gets to it. Unlike a plain Remove,
        // this keeps it from running in the current raise.
        void OnPing(int) { engine::Destroy(victim); }
    };
    auto& killer = obj->AddComponent<Killer>();
    auto& victim = obj->AddComponent<ListeningComponent>();
    victim.tag = "victim";
    killer.victim = &victim;
    event.Add<&Killer::OnPing>(&killer);
    event.Add<&ListeningComponent::OnPing>(&victim);
    event.Raise(1);
    EXPECT_EQ(Joined(), "");
}

TEST_F(Events, HandlerRemovedAndDestroyedDuringTheRaiseIsSkipped) {
    Event<int> event;
    engine::SceneObject* obj = world.CreateObject("L");
    struct Remover : engine::Component {
        Event<int>* event = nullptr;
        ListeningComponent* victim = nullptr;
        void OnPing(int) {
            // Removal alone would let the victim run once more in this raise, so it is the Destroy
            // on the next line that must silence it.
            event->Remove<&ListeningComponent::OnPing>(victim); // the first removal of the raise
            engine::Destroy(victim);
        }
    };
    auto& remover = obj->AddComponent<Remover>();
    auto& victim = obj->AddComponent<ListeningComponent>();
    auto& witness = obj->AddComponent<ListeningComponent>();
    victim.tag = "victim";
    witness.tag = "witness";
    remover.event = &event;
    remover.victim = &victim;
    event.Add<&Remover::OnPing>(&remover);
    event.Add<&ListeningComponent::OnPing>(&victim);
    event.Add<&ListeningComponent::OnPing>(&witness);
    event.Raise(1);
    // The witness comes after the victim, so its line shows that the raise skips one entry and
    // carries on.
    EXPECT_EQ(Joined(), "witness 1");
    // The remover and the witness remain; the victim was already taken out by Remove.
    EXPECT_EQ(event.Count(), 2u);
}

} // namespace

namespace {

// A free function handler has no object to hold state, so the event reaches ChangeThenThrow
// through this pointer, which the test sets before raising.
Event<int>* throwingEvent = nullptr;

// Removes `FreeHandler` and adds `OtherFreeHandler` before it throws out of the raise.
void ChangeThenThrow(int) {
    throwingEvent->Remove(&FreeHandler);
    throwingEvent->Add(&OtherFreeHandler);
    throw std::runtime_error("handler failed");
}

TEST_F(Events, AHandlerThrowingOutOfTheRaiseLeavesTheListSettledForTheNextRaise) {
    Event<int> event;
    throwingEvent = &event;
    event.Add(&FreeHandler);
    // Comes after FreeHandler, so "free 1" is recorded before the exception ends the raise.
    event.Add(&ChangeThenThrow);
    EXPECT_THROW(event.Raise(1), std::runtime_error);
    EXPECT_EQ(Joined(), "free 1");
    // Has to go before the next raise, or it would throw again. Its changes were kept despite the
    // exception: FreeHandler is out, and OtherFreeHandler is the one handler left.
    event.Remove(&ChangeThenThrow);
    event.Raise(2);
    EXPECT_EQ(Joined(), "other 2");
    EXPECT_EQ(event.Count(), 1u);
}

} // namespace
