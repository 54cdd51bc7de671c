#include "engine/physics/LayerBroadphase.h"
#include "engine/physics/PairFilter.h"
#include <bit>

namespace engine {

namespace {

// Adds the pairs of a walk to the pair cache, as Bullet's own walk does (counting them for its
// pair clean-up).
struct PairCollector final : btDbvt::ICollide {
    explicit PairCollector(btDbvtBroadphase& broadphase) : broadphase(broadphase) {}

    void Process(const btDbvtNode* a, const btDbvtNode* b) override {
        if (a == b) return;
        broadphase.m_paircache->addOverlappingPair(static_cast<btDbvtProxy*>(a->data),
                                                   static_cast<btDbvtProxy*>(b->data));
        ++broadphase.m_newpairs;
    }

    btDbvtBroadphase& broadphase;
};

} // namespace

std::uint32_t LayerBroadphase::LayersOf(const btBroadphaseProxy& proxy) {
    return PairFilter::LayersOf(*static_cast<const btCollisionObject*>(proxy.m_clientObject));
}

void LayerBroadphase::BeginStep() {
    stepping = false;
    movingLayers = 0;
    // The layers that meet none of the moving tree's layers: only objects on them can skip. Once
    // there are none (the usual case with many kinds of objects moving), nothing is skipped this step.
    std::uint32_t alone = ~0u;
    for (int stage = 0; stage < STAGECOUNT; ++stage)
        for (const btDbvtProxy* p = m_stageRoots[stage]; p; p = p->links[1]) {
            const std::uint32_t layers = LayersOf(*p);
            if ((layers & ~movingLayers) == 0) continue;
            movingLayers |= layers;
            for (std::uint32_t rest = alone; rest != 0; rest &= rest - 1) {
                const int layer = std::countr_zero(rest);
                if ((LayerCollisionMatrix::LayersMeeting(layer) & movingLayers) != 0) alone &= ~(1u << layer);
            }
            if (alone == 0) return;
        }
    stepping = true;
}

void LayerBroadphase::EndStep() {
    stepping = false;
}

void LayerBroadphase::KeepBounds(btBroadphaseProxy* absProxy, btDispatcher* dispatcher) {
    auto* proxy = static_cast<btDbvtProxy*>(absProxy);
    if (proxy->stage == STAGECOUNT) {
        // In the resting tree: Bullet moves it over, which is more than filing.
        const btVector3 aabbMin = proxy->m_aabbMin;
        const btVector3 aabbMax = proxy->m_aabbMax;
        setAabb(proxy, aabbMin, aabbMax, dispatcher);
        return;
    }
    ++m_updates_call;
    Unlink(*proxy);
    proxy->stage = m_stageCurrent;
    LinkFirst(*proxy);
}

void LayerBroadphase::Unlink(btDbvtProxy& proxy) {
    if (proxy.links[0])
        proxy.links[0]->links[1] = proxy.links[1];
    else
        m_stageRoots[proxy.stage] = proxy.links[1];
    if (proxy.links[1]) proxy.links[1]->links[0] = proxy.links[0];
}

void LayerBroadphase::LinkFirst(btDbvtProxy& proxy) {
    btDbvtProxy*& first = m_stageRoots[proxy.stage];
    proxy.links[0] = nullptr;
    proxy.links[1] = first;
    if (first) first->links[0] = &proxy;
    first = &proxy;
}

btBroadphaseProxy* LayerBroadphase::createProxy(const btVector3& aabbMin, const btVector3& aabbMax,
                                                int shapeType, void* userPtr, int collisionFilterGroup,
                                                int collisionFilterMask, btDispatcher* dispatcher) {
    btBroadphaseProxy* proxy = btDbvtBroadphase::createProxy(aabbMin, aabbMax, shapeType, userPtr,
                                                             collisionFilterGroup, collisionFilterMask,
                                                             dispatcher);
    // A new object starts in the moving tree.
    if (stepping) movingLayers |= LayersOf(*proxy);
    return proxy;
}

void LayerBroadphase::setAabb(btBroadphaseProxy* absProxy, const btVector3& aabbMin,
                              const btVector3& aabbMax, btDispatcher* dispatcher) {
    auto* proxy = static_cast<btDbvtProxy*>(absProxy);
    const auto& object = *static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (!stepping) {
        btDbvtBroadphase::setAabb(proxy, aabbMin, aabbMax, dispatcher);
        return;
    }
    // A resting object joins the moving tree.
    if (proxy->stage == STAGECOUNT) movingLayers |= PairFilter::LayersOf(object);
    if ((PairFilter::MeetingOf(object) & movingLayers) != 0) {
        btDbvtBroadphase::setAabb(proxy, aabbMin, aabbMax, dispatcher);
        return;
    }
    // Bullet's update without its walks (deferred mode); it flags a clean-up exactly when the
    // object's leaf changed, which is when it would walk the trees. Then the resting tree's walk.
    const bool cleanupBefore = m_needcleanup;
    const bool deferred = m_deferedcollide;
    m_needcleanup = false;
    m_deferedcollide = true;
    btDbvtBroadphase::setAabb(proxy, aabbMin, aabbMax, dispatcher);
    m_deferedcollide = deferred;
    if (m_needcleanup) {
        PairCollector collector(*this);
        m_sets[FIXED_SET].collideTTpersistentStack(m_sets[FIXED_SET].m_root, proxy->leaf, collector);
    }
    m_needcleanup = m_needcleanup || cleanupBefore;
}

} // namespace engine
