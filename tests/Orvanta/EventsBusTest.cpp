/*
 * Drives the static event bus with small listeners that write what they hear into one journal,
 * whose order is then compared with the expected one. Events published while another is being
 * delivered wait until that delivery ends, so much of the testing is done by handlers that
 * publish, add, remove, clear or throw from inside a delivery. The bus outlives a single test, so
 * the fixture resets it before and after each one.
 */
#include "Orvanta/EventsBus.h"
#include "engine/core/SceneObject.h"
#include "engine/testing/AllocationCounter.h"
#include "engine/testing/World.h"
#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct A : IEvent {};
struct B : IEvent {};
struct C : IEvent {};
struct D : IEvent {};
struct Derived : A {};
struct Scored : IEvent {
    explicit Scored(int v) : points(v) {}
    int points;
};

// The typeid comparisons match the exact class, so a Derived is not reported as "A". Scored goes
// through a cast because its points are part of the name.
std::string NameOf(const IEvent& e) {
    if (typeid(e) == typeid(A)) return "A";
    if (typeid(e) == typeid(B)) return "B";
    if (typeid(e) == typeid(C)) return "C";
    if (typeid(e) == typeid(D)) return "D";
    if (typeid(e) == typeid(Derived)) return "Derived";
    if (auto* s = dynamic_cast<const Scored*>(&e)) return "Scored" + std::to_string(s->points);
    return "?";
}

// A named handler that writes "name:event" to the journal, then does what the test asks of it.
struct Listener {
    std::string name;
    std::vector<std::string>* journal;
    std::function<void(const IEvent&)> then;

    // The journal entry is written before the follow-up action runs, so the entry for an event
    // stands ahead of anything that the action causes.
    void OnEvent(const IEvent& e) {
        journal->push_back(name + ":" + NameOf(e));
        if (then) then(e);
    }
    // Builds a new handler from this object's address on each call. Removal works with such a
    // fresh handler, so it is matched by object and method; the listener must stay at its address
    // while registered.
    EventsBus::Handler handler() { return EventsBus::Handler::Of<&Listener::OnEvent>(this); }
};

class EventsBusTest : public ::testing::Test {
protected:
    // Listeners are locals of the tests, so handlers left on the bus would point to dead objects
    // in the next test.
    EventsBusTest() { EventsBus::ResetForTests(); }
    ~EventsBusTest() override { EventsBus::ResetForTests(); }

    Listener Make(std::string name) { return Listener{std::move(name), &journal, nullptr}; }
    using Journal = std::vector<std::string>;

    engine::testing::World world;
    Journal journal;
};

TEST_F(EventsBusTest, EventsPublishedByHandlersAreDeliveredBreadthFirstInTheirOrder) {
    Listener a1 = Make("a1"), a2 = Make("a2"), b = Make("b"), c = Make("c"), d = Make("d");
    a1.then = [](const IEvent&) {
        EventsBus::Publish(B{});
        EventsBus::Publish(C{});
    };
    b.then = [](const IEvent&) { EventsBus::Publish(D{}); };
    EventsBus::AddEventListener<A>(a1.handler());
    EventsBus::AddEventListener<A>(a2.handler());
    EventsBus::AddEventListener<B>(b.handler());
    EventsBus::AddEventListener<C>(c.handler());
    EventsBus::AddEventListener<D>(d.handler());

    // While A is delivered, a1 queues B and C, and a2 still hears A first. B then queues D behind
    // the waiting C, which gives B, C, D rather than B, D, C.
    EventsBus::Publish(A{});
    EXPECT_EQ(journal, (Journal{"a1:A", "a2:A", "b:B", "c:C", "d:D"}));
}

TEST_F(EventsBusTest, ARemovalQueuedBeforeAPublishTakesEffectBeforeIt) {
    struct Order {
        bool removeFirst;
        Journal expected;
    };
    // Removals wait in the same queue as events. With removal first, h2 is gone when B's turn
    // comes; with publish first, B is delivered to h2 before the removal is carried out.
    for (const Order& order : {Order{true, {"h1:A", "h2:A"}}, Order{false, {"h1:A", "h2:A", "h2:B"}}}) {
        SCOPED_TRACE(order.removeFirst ? "remove, then publish" : "publish, then remove");
        // The previous round's listeners no longer exist, so their handlers must be off the bus
        // before new ones are added.
        EventsBus::ResetForTests();
        journal.clear();
        Listener h1 = Make("h1"), h2 = Make("h2");
        h1.then = [&](const IEvent& e) {
            if (typeid(e) != typeid(A)) return;
            if (order.removeFirst) EventsBus::RemoveEventListener(h2.handler());
            EventsBus::Publish(B{});
            if (!order.removeFirst) EventsBus::RemoveEventListener(h2.handler());
        };
        EventsBus::AddEventListener<A>(h1.handler());
        EventsBus::AddEventListener<A>(h2.handler());
        EventsBus::AddEventListener<B>(h2.handler());

        EventsBus::Publish(A{});
        EXPECT_EQ(journal, order.expected) << "h2 still gets the A being delivered";
        journal.clear();
        // h1 runs its action again here, publishing B and removing h2 once more; with h2 gone,
        // neither adds an entry.
        EventsBus::Publish(A{});
        EventsBus::Publish(B{});
        EXPECT_EQ(journal, (Journal{"h1:A"})) << "h2 is gone from both classes";
    }
}

TEST_F(EventsBusTest, AHandlerAddedDuringADeliveryIsCalledForThatEvent) {
    Listener first = Make("first"), second = Make("second"), late = Make("late");
    bool added = false;
    first.then = [&](const IEvent&) {
        if (added) return;
        added = true;
        EventsBus::AddEventListener<A>(late.handler());
    };
    EventsBus::AddEventListener<A>(first.handler());
    EventsBus::AddEventListener<A>(second.handler());

    // The new handler joins the end of the list that is being walked, so the same delivery reaches
    // it after second.
    EventsBus::Publish(A{});
    EXPECT_EQ(journal, (Journal{"first:A", "second:A", "late:A"}));
}

TEST_F(EventsBusTest, ADoubleRegistrationIsCalledTwiceAndOneRemovalTakesOneFromEveryClass) {
    Listener h = Make("h"), other = Make("other");
    EventsBus::AddEventListener<A>(h.handler());
    EventsBus::AddEventListener<A>(other.handler());
    EventsBus::AddEventListener<A>(h.handler());
    EventsBus::AddEventListener<B>(h.handler());
    EventsBus::Publish(A{});
    EXPECT_EQ(journal, (Journal{"h:A", "other:A", "h:A"}));

    journal.clear();
    // The list for A goes from h, other, h to other, h, and the list for B from h to nothing. The
    // removal names no event class.
    EventsBus::RemoveEventListener(h.handler());
    EventsBus::Publish(A{});
    EventsBus::Publish(B{});
    EXPECT_EQ(journal, (Journal{"other:A", "h:A"}))
        << "the first of the two under A went, and the one under B";

    journal.clear();
    // The temporary listener lives to the end of the statement, long enough for its handler to be
    // compared and found in no list.
    EventsBus::RemoveEventListener(Make("never registered").handler());
    EventsBus::Publish(A{});
    EXPECT_EQ(journal, (Journal{"other:A", "h:A"}));
}

TEST_F(EventsBusTest, HandlersAreCalledForTheExactClassOnly) {
    Listener base = Make("base"), derived = Make("derived");
    EventsBus::AddEventListener<A>(base.handler());
    EventsBus::AddEventListener<Derived>(derived.handler());
    EventsBus::Publish(Derived{});
    // The static type is A but the object is a Derived, so this shows that the list is chosen by
    // the run-time class. The base listener must stay silent both times.
    const A& asBase = Derived{};
    EventsBus::Publish(asBase);
    EventsBus::Publish(C{}); // no list at all
    EXPECT_EQ(journal, (Journal{"derived:Derived", "derived:Derived"}));
}

TEST_F(EventsBusTest, ClearFromAHandlerLetsTheCurrentEventFinishAndLeavesLaterOnesUnheard) {
    Listener clearer = Make("clearer"), pending = Make("pending"), b = Make("b");
    // B is published before Clear is called and is still heard by nobody, while pending, later in
    // the list for A, gets the event already under way.
    clearer.then = [](const IEvent&) {
        EventsBus::Publish(B{});
        EventsBus::Clear();
    };
    EventsBus::AddEventListener<A>(clearer.handler());
    EventsBus::AddEventListener<A>(pending.handler());
    EventsBus::AddEventListener<B>(b.handler());

    EventsBus::Publish(A{});
    EventsBus::Publish(A{});
    EXPECT_EQ(journal, (Journal{"clearer:A", "pending:A"}));

    EventsBus::AddEventListener<B>(b.handler());
    EventsBus::Publish(B{});
    EXPECT_EQ(journal.back(), "b:B") << "registering again works";
}

TEST_F(EventsBusTest, AThrowingHandlerIsLoggedAndNeitherStopsTheOthersNorLeavesTheBusLocked) {
    Listener thrower = Make("thrower"), next = Make("next"), b = Make("b");
    thrower.then = [](const IEvent&) { throw std::runtime_error("boom"); };
    EventsBus::AddEventListener<A>(thrower.handler());
    EventsBus::AddEventListener<A>(next.handler());
    EventsBus::AddEventListener<B>(b.handler());

    EXPECT_NO_THROW(EventsBus::Publish(A{}));
    EXPECT_TRUE(world.Log().Contains(engine::LogLevel::Exception, "threw: boom"));
    EventsBus::Publish(B{});
    EXPECT_EQ(journal, (Journal{"thrower:A", "next:A", "b:B"})) << "B was delivered at once, not queued";
    // The thrower stays registered after its first exception, so a second A raises the count of
    // logged exceptions to 2.
    EventsBus::Publish(A{});
    EXPECT_EQ(world.Log().Count(engine::LogLevel::Exception), 2);
}

TEST_F(EventsBusTest, AnEventPublishedDuringADeliveryKeepsItsDataAfterThePublisherReturns) {
    Listener trigger = Make("trigger"), scores = Make("scores");
    trigger.then = [](const IEvent&) {
        // This event is destroyed when the handler returns, before its delivery starts, so the bus
        // has to keep its own copy. The shared pointer on the next line takes the other overload,
        // and both arrive in publishing order.
        Scored local(7);
        EventsBus::Publish(local);
        EventsBus::Publish(std::make_shared<const Scored>(8));
    };
    EventsBus::AddEventListener<A>(trigger.handler());
    EventsBus::AddEventListener<Scored>(scores.handler());
    EventsBus::Publish(A{});
    // An empty pointer is reported as an error and adds nothing to the journal.
    EventsBus::Publish(std::shared_ptr<const IEvent>());
    EXPECT_EQ(journal, (Journal{"trigger:A", "scores:Scored7", "scores:Scored8"}));
    EXPECT_TRUE(world.Log().Contains(engine::LogLevel::Error, "Publish was given no event"));
}

// Only counts, because a Listener builds strings and would itself allocate during the measurement.
struct Tally {
    int calls = 0;
    void OnEvent(const IEvent&) { ++calls; }
};

TEST_F(EventsBusTest, PublishingWithNothingQueuedAllocatesNothing) {
    // Created at full size: the handlers keep the elements' addresses, which growth of the vector
    // could invalidate.
    std::vector<Tally> tallies(10);
    for (Tally& t : tallies)
        EventsBus::AddEventListener<Scored>(EventsBus::Handler::Of<&Tally::OnEvent>(&t));
    const Scored event(1);
    // One publish happens outside the measured span, so first-use work is not counted. It brings
    // the expected calls to 1 + 100 = 101.
    EventsBus::Publish(event);
    engine::testing::AllocationCounter::Start();
    for (int i = 0; i < 100; ++i)
        EventsBus::Publish(event);
    engine::testing::AllocationCounter::Stop();
    EXPECT_EQ(engine::testing::AllocationCounter::Count(), 0);
    EXPECT_EQ(tallies[9].calls, 101);
}

// A free function has no object to carry the journal, so the test must set this pointer before
// anything is published to RecordFunction.
std::vector<std::string>* functionJournal = nullptr;
void RecordFunction(const IEvent& e) {
    functionJournal->push_back("function:" + NameOf(e));
}

struct ListeningComponent : engine::Component {
    std::vector<std::string>* journal = nullptr;
    void OnEvent(const IEvent& e) { journal->push_back("component:" + NameOf(e)); }
};

TEST_F(EventsBusTest, FreeFunctionsAreHandlersAndADestroyedComponentIsNotCalled) {
    functionJournal = &journal;
    auto* component = &world.CreateObject("Listener")->AddComponent<ListeningComponent>();
    component->journal = &journal;
    EventsBus::AddEventListener<A>(RecordFunction);
    EventsBus::AddEventListener<A>(EventsBus::Handler::Of<&ListeningComponent::OnEvent>(component));
    EventsBus::Publish(A{});
    engine::Destroy(&component->sceneObject());
    // The object has been marked for destruction but no frame has passed. The component must
    // already be skipped here, as it must be after the step below.
    EventsBus::Publish(A{});
    world.Step();
    EventsBus::Publish(A{});
    EXPECT_EQ(journal, (Journal{"function:A", "component:A", "function:A", "function:A"}));
    EventsBus::RemoveEventListener(RecordFunction);
}

} // namespace
