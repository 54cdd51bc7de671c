#include "engine/physics/PhysicsWorld.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Matrix4x4.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsAllocator.h"
#include <algorithm>
#include <btBulletDynamicsCommon.h>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <new>
#include <vector>

namespace engine {

namespace {

// What a Bullet object stands for. Explicit groups and masks on every object: Bullet's defaults
// never test kinematic against static objects, and pairs that can matter neither for contacts nor
// for triggers are not tested at all.
enum Group : int {
    StaticSolid = 1 << 0,
    StaticTrigger = 1 << 1,
    KinematicSolid = 1 << 2,
    KinematicTrigger = 1 << 3,
    DynamicSolid = 1 << 4,
    DynamicTrigger = 1 << 5,
    AnyGroup = (1 << 6) - 1,
    TriggerGroups = StaticTrigger | KinematicTrigger | DynamicTrigger,
};

int MaskOf(int group) {
    switch (group) {
    case 0:
        return 0;
    case StaticSolid:
        return KinematicTrigger | DynamicSolid | DynamicTrigger;
    case StaticTrigger:
        return KinematicSolid | KinematicTrigger | DynamicSolid | DynamicTrigger;
    case KinematicSolid:
        return StaticTrigger | KinematicTrigger | DynamicSolid | DynamicTrigger;
    default:
        return AnyGroup;
    }
}

// btCollisionObject::userIndex2 of our objects; userIndex holds the owning body's number (0: none).
enum ObjectKind : int { ColliderObject = 1, BodyObject = 2 };

constexpr float maxRayLength = 100000.0f;

constexpr std::size_t shapeSize =
    std::max({sizeof(btBoxShape), sizeof(btSphereShape), sizeof(btCapsuleShape)});
static_assert(sizeof(btCapsuleShapeX) == sizeof(btCapsuleShape) &&
              sizeof(btCapsuleShapeZ) == sizeof(btCapsuleShape));

btVector3 ToBt(Vector3 v) {
    return {v.x, v.y, v.z};
}
Vector3 FromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
btQuaternion ToBt(const Quaternion& q) {
    return {q.x, q.y, q.z, q.w};
}
Quaternion FromBt(const btQuaternion& q) {
    return {q.x(), q.y(), q.z(), q.w()};
}

// The world scale of a transform matrix, per axis (its column lengths).
Vector3 ScaleOf(const Matrix4x4& m) {
    auto column = [&m](int c) { return Vector3(m(0, c), m(1, c), m(2, c)).Magnitude(); };
    return {column(0), column(1), column(2)};
}

bool SameMatrix(const Matrix4x4& a, const Matrix4x4& b) {
    return std::memcmp(a.m, b.m, sizeof a.m) == 0;
}

// Same rotation and scale (the first three columns; a transform's bottom row is constant), so
// that only the translation may differ.
bool SameLinearPart(const Matrix4x4& a, const Matrix4x4& b) {
    return std::memcmp(a.m, b.m, 11 * sizeof(float)) == 0;
}

// Our drag (v ← v / (1 + dt·drag) each step) as Bullet's damping (v ← v·(1 − d)^dt).
btScalar DampingOf(float drag) {
    double dt = Time::fixedDeltaTime();
    return static_cast<btScalar>(1.0 - std::pow(1.0 / (1.0 + dt * drag), 1.0 / dt));
}

// Volume and inertia per unit mass (about the shape's centre, in its own axes) of a solid shape.
struct MassShape {
    float volume = 0;
    Vector3 inertia;
};

MassShape MassOf(const ColliderShape& s, Vector3 scale) {
    MassShape out;
    switch (s.kind) {
    case ColliderShape::Kind::Box: {
        Vector3 e = Vector3::Scale(s.size, scale);
        out.volume = e.x * e.y * e.z;
        out.inertia = Vector3(e.y * e.y + e.z * e.z, e.x * e.x + e.z * e.z, e.x * e.x + e.y * e.y) / 12.0f;
        break;
    }
    case ColliderShape::Kind::Sphere: {
        float r = s.radius * std::max({scale.x, scale.y, scale.z});
        out.volume = 4.0f / 3.0f * Mathf::PI * r * r * r;
        out.inertia = Vector3::one() * (0.4f * r * r);
        break;
    }
    case ColliderShape::Kind::Capsule: {
        int axis = s.direction;
        float r = s.radius * std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
        float h = std::max(0.0f, s.height * scale[axis] - 2 * r);
        float cylinder = Mathf::PI * r * r * h;
        float spheres = 4.0f / 3.0f * Mathf::PI * r * r * r;
        out.volume = cylinder + spheres;
        if (out.volume <= 0) break;
        float mc = cylinder / out.volume;
        float ms = spheres / out.volume;
        float along = mc * r * r / 2 + ms * 0.4f * r * r;
        float across = mc * (h * h / 12 + r * r / 4) + ms * (0.4f * r * r + h * h / 4 + 3 * h * r / 8);
        out.inertia = Vector3::one() * across;
        out.inertia[axis] = along;
        break;
    }
    }
    return out;
}

} // namespace

struct BodyProxy;

// The world's side of a Collider: its Bullet shape, and its own Bullet object when it is not a
// child of a body's compound (static colliders and triggers).
struct ColliderProxy {
    explicit ColliderProxy(Collider& c)
        : collider(&c), object(&c.sceneObject()), transform(&c.transform()), id(c.InstanceId()) {}
    ~ColliderProxy() {
        if (shape) shape->~btConvexInternalShape();
    }
    ColliderProxy(const ColliderProxy&) = delete;
    ColliderProxy& operator=(const ColliderProxy&) = delete;

    Collider* collider;
    SceneObject* object; // the collider's, which never changes
    Transform* transform;
    std::uint32_t id;
    BodyProxy* body = nullptr;         // the attached body while enabled
    SceneObject* parentSeen = nullptr; // the object's parent when it was placed
    btCollisionObject bullet;          // its own Bullet object, when it is not a child of a body's compound
    alignas(16) unsigned char storage[shapeSize];
    btConvexInternalShape* shape = nullptr;
    Vector3 shapeScale;
    Matrix4x4 seen; // the world matrix last read
    bool poseKnown = false;
    bool enabled = false; // between AddCollider and RemoveCollider
    bool inWorld = false; // `bullet` is in the Bullet world
    int singleIndex = -1; // in Impl::singles while inWorld
};

// The world's side of a Rigidbody: a Bullet body whose compound shape holds the solid colliders;
// its trigger colliders are Bullet objects of their own that follow their transforms.
struct BodyProxy {
    BodyProxy(Rigidbody& r, int number)
        : rb(&r), owner(number), body(btRigidBody::btRigidBodyConstructionInfo(0, nullptr, &compound)) {}
    BodyProxy(const BodyProxy&) = delete;
    BodyProxy& operator=(const BodyProxy&) = delete;

    Rigidbody* rb;
    int owner;
    btCompoundShape compound{false, 0};
    btRigidBody body;
    std::vector<ColliderProxy*> solids; // the compound's children while the body is in the world
    std::vector<ColliderProxy*> triggers;
    Matrix4x4 seen;
    bool poseKnown = false;
    bool enabled = false; // between AddBody and RemoveBody
    bool inWorld = false;
    int bodyIndex = -1; // in Impl::bodies while inWorld
};

namespace {

// Bullet's pair test: the masks, and never two parts of one body.
struct PairFilter final : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
        if (!(a->m_collisionFilterGroup & b->m_collisionFilterMask) ||
            !(b->m_collisionFilterGroup & a->m_collisionFilterMask))
            return false;
        int ownerA = static_cast<const btCollisionObject*>(a->m_clientObject)->getUserIndex();
        int ownerB = static_cast<const btCollisionObject*>(b->m_clientObject)->getUserIndex();
        return ownerA == 0 || ownerA != ownerB;
    }
};

struct TriggerPair {
    std::uint64_t key; // older collider's id in the high half
    ColliderProxy* a;  // null once either collider left the world
    ColliderProxy* b;
};

bool KeyLess(const TriggerPair& x, const TriggerPair& y) {
    return x.key < y.key;
}

ColliderProxy* ColliderAt(const btCollisionObject* object, int childIndex) {
    if (object->getUserIndex2() == ColliderObject)
        return static_cast<ColliderProxy*>(object->getUserPointer());
    const auto* body = static_cast<const BodyProxy*>(object->getUserPointer());
    if (childIndex < 0 || childIndex >= body->compound.getNumChildShapes()) return nullptr;
    return static_cast<ColliderProxy*>(body->compound.getChildShape(childIndex)->getUserPointer());
}

// Whether `point` lies strictly inside the collider's shape placed at `pose`.
bool Contains(const ColliderProxy& p, const btTransform& pose, const btVector3& point) {
    btVector3 local = pose.invXform(point);
    switch (p.shape->getShapeType()) {
    case BOX_SHAPE_PROXYTYPE: {
        btVector3 h = static_cast<const btBoxShape*>(p.shape)->getHalfExtentsWithMargin();
        return std::abs(local.x()) < h.x() && std::abs(local.y()) < h.y() && std::abs(local.z()) < h.z();
    }
    case SPHERE_SHAPE_PROXYTYPE: {
        btScalar r = static_cast<const btSphereShape*>(p.shape)->getRadius();
        return local.length2() < r * r;
    }
    case CAPSULE_SHAPE_PROXYTYPE: {
        const auto* capsule = static_cast<const btCapsuleShape*>(p.shape);
        int axis = capsule->getUpAxis();
        btScalar half = capsule->getHalfHeight();
        local[axis] -= std::clamp(local[axis], -half, half);
        return local.length2() < capsule->getRadius() * capsule->getRadius();
    }
    default:
        return false;
    }
}

// Proxies come from chunks of contiguous slots: the Bullet objects a step walks sit together in
// memory, and a freed slot is reused by the next proxy.
template <class T> class ProxyPool {
public:
    ProxyPool() = default;
    ProxyPool(const ProxyPool&) = delete;
    ProxyPool& operator=(const ProxyPool&) = delete;
    ~ProxyPool() {
        // Proxies still alive belong to components that outlive the world (never, in practice).
        for (Slot* chunk : chunks)
            ::operator delete[](chunk, std::align_val_t(alignof(T)));
    }

    template <class... Args> T* Make(Args&... args) {
        if (!freeSlots) Grow();
        Slot* slot = freeSlots;
        freeSlots = slot->next;
        return new (slot->bytes) T(args...);
    }

    void Free(T* object) {
        object->~T();
        Slot* slot = reinterpret_cast<Slot*>(object);
        slot->next = freeSlots;
        freeSlots = slot;
    }

private:
    union Slot {
        Slot* next;
        alignas(T) unsigned char bytes[sizeof(T)];
    };
    static constexpr std::size_t chunkSize = 128;

    void Grow() {
        auto* chunk =
            static_cast<Slot*>(::operator new[](sizeof(Slot) * chunkSize, std::align_val_t(alignof(T))));
        chunks.push_back(chunk);
        for (std::size_t i = chunkSize; i-- > 0;) {
            chunk[i].next = freeSlots;
            freeSlots = &chunk[i];
        }
    }

    std::vector<Slot*> chunks;
    Slot* freeSlots = nullptr;
};

} // namespace

struct PhysicsWorld::Impl {
    explicit Impl(PhysicsWorld& owner) : owner(owner) {
        world.setForceUpdateAllAabbs(false);
        world.setGravity(ToBt(owner.worldGravity));
        broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
        singles.reserve(1024);
        bodies.reserve(256);
        previous.reserve(256);
        current.reserve(256);
        entered.reserve(256);
        targets.reserve(64);
        scratch.reserve(64);
        rehome.reserve(64);
        rebuild.reserve(64);
    }

    PhysicsWorld& owner;
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    PairFilter filter;

    std::vector<ColliderProxy*> singles; // colliders that are Bullet objects in the world
    std::vector<BodyProxy*> bodies;      // bodies in the world
    std::vector<ColliderProxy*> rehome;  // colliders to attach afresh before the next step
    std::vector<BodyProxy*> rebuild;     // bodies to rebuild before the next step
    std::vector<TriggerPair> previous;   // overlapping pairs after the last step, by key
    std::vector<TriggerPair> current;
    std::vector<TriggerPair> entered; // new pairs of the last step, to deliver
    std::vector<Ref<Component>> targets;
    std::vector<Collider*> scratch;
    ProxyPool<ColliderProxy> colliderPool;
    ProxyPool<BodyProxy> bodyPool;
    int nextOwner = 1;
    int simulatedBodies = 0; // enabled bodies
    int childColliders = 0;  // compound children of bodies in the world

    // Proxies.

    BodyProxy& BodyOf(Rigidbody& rb) {
        if (!rb.proxy) {
            int number = nextOwner++;
            rb.proxy = bodyPool.Make(rb, number);
        }
        return *rb.proxy;
    }

    BodyProxy* ResolveBody(const Collider& c) {
        Rigidbody* rb = c.attachedRigidbody();
        return rb ? &BodyOf(*rb) : nullptr;
    }

    // Shapes.

    // (Re)builds the shape in place for the collider's fields and `scale`; no allocation.
    void BuildShape(ColliderProxy& p, Vector3 scale) {
        if (p.shape) p.shape->~btConvexInternalShape();
        ColliderShape s = p.collider->shape();
        Vector3 a(std::abs(scale.x), std::abs(scale.y), std::abs(scale.z));
        switch (s.kind) {
        case ColliderShape::Kind::Box: {
            Vector3 half = Vector3::Scale(s.size, a) * 0.5f;
            auto* box = new (p.storage) btBoxShape(ToBt(half));
            // Bullet keeps its margin inside the box; thin boxes need a thinner margin.
            box->setMargin(std::min(box->getMargin(), std::min({half.x, half.y, half.z})));
            p.shape = box;
            break;
        }
        case ColliderShape::Kind::Sphere:
            p.shape = new (p.storage) btSphereShape(s.radius * std::max({a.x, a.y, a.z}));
            break;
        case ColliderShape::Kind::Capsule: {
            int axis = s.direction;
            float r = s.radius * std::max(a[(axis + 1) % 3], a[(axis + 2) % 3]);
            float between = std::max(0.0f, s.height * a[axis] - 2 * r);
            if (axis == 0)
                p.shape = new (p.storage) btCapsuleShapeX(r, between);
            else if (axis == 2)
                p.shape = new (p.storage) btCapsuleShapeZ(r, between);
            else
                p.shape = new (p.storage) btCapsuleShape(r, between);
            break;
        }
        }
        p.shape->setUserPointer(&p);
        p.shapeScale = scale;
    }

    // The collider's world pose: its transform's rotation, at its transform's point `center`.
    static btTransform ColliderPose(const ColliderProxy& p, const Matrix4x4& m) {
        const Transform& t = *p.transform;
        return btTransform(ToBt(t.rotation()), ToBt(m.MultiplyPoint3x4(p.collider->center())));
    }

    static btTransform BodyPose(const BodyProxy& b) {
        const Transform& t = b.rb->transform();
        return btTransform(ToBt(t.rotation()), ToBt(t.position()));
    }

    // Bullet objects of colliders.

    static int SingleGroup(const ColliderProxy& p) {
        bool trigger = p.collider->isTrigger();
        if (!p.body) return trigger ? StaticTrigger : StaticSolid;
        return p.body->rb->isKinematic() ? KinematicTrigger : DynamicTrigger;
    }

    void InsertSingle(ColliderProxy& p) {
        const Matrix4x4& m = p.transform->localToWorldMatrix();
        p.seen = m;
        p.poseKnown = true;
        BuildShape(p, ScaleOf(m));
        int group = SingleGroup(p);
        bool isStatic = group == StaticSolid || group == StaticTrigger;
        btCollisionObject& o = p.bullet;
        o.setCollisionShape(p.shape);
        int flags = isStatic ? btCollisionObject::CF_STATIC_OBJECT : btCollisionObject::CF_KINEMATIC_OBJECT;
        if (p.collider->isTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        o.setCollisionFlags(flags);
        o.setUserPointer(&p);
        o.setUserIndex(p.body ? p.body->owner : 0);
        o.setUserIndex2(ColliderObject);
        o.setWorldTransform(ColliderPose(p, m));
        o.setInterpolationWorldTransform(o.getWorldTransform());
        // Static objects sleep (their bounds are updated when they move); moving ones stay awake so
        // that they are tested against sleeping ones.
        o.forceActivationState(isStatic ? ISLAND_SLEEPING : DISABLE_DEACTIVATION);
        world.addCollisionObject(&o, group, MaskOf(group));
        p.inWorld = true;
        p.singleIndex = static_cast<int>(singles.size());
        singles.push_back(&p);
    }

    void RemoveSingle(ColliderProxy& p) {
        if (!p.inWorld) return;
        world.removeCollisionObject(&p.bullet);
        ColliderProxy* last = singles.back();
        singles[p.singleIndex] = last;
        last->singleIndex = p.singleIndex;
        singles.pop_back();
        p.inWorld = false;
        p.singleIndex = -1;
    }

    // Bodies.

    btVector3 InertiaOf(const BodyProxy& b, float mass) const {
        const int children = b.compound.getNumChildShapes();
        auto child = [&b](int i) -> const ColliderProxy& {
            return *static_cast<const ColliderProxy*>(b.compound.getChildShape(i)->getUserPointer());
        };
        float volume = 0;
        for (int i = 0; i < children; ++i)
            volume += MassOf(child(i).collider->shape(), child(i).shapeScale).volume;
        Vector3 total;
        for (int i = 0; i < children; ++i) {
            const ColliderProxy& p = child(i);
            MassShape shape = MassOf(p.collider->shape(), p.shapeScale);
            float share = volume > 0 ? shape.volume / volume : 1.0f / static_cast<float>(children);
            float m = mass * share;
            const btTransform& pose = b.compound.getChildTransform(i);
            const btMatrix3x3& r = pose.getBasis();
            Vector3 d = FromBt(pose.getOrigin());
            // Rotated into the body's axes (products of inertia dropped), then moved to its origin.
            for (int axis = 0; axis < 3; ++axis) {
                float rotated = 0;
                for (int j = 0; j < 3; ++j)
                    rotated += r[axis][j] * r[axis][j] * shape.inertia[j];
                total[axis] += m * (rotated + d.SqrMagnitude() - d[axis] * d[axis]);
            }
        }
        if (children == 0) total = Vector3::one() * (0.4f * mass * 0.25f);
        const float least = 1e-6f * mass;
        return {std::max(total.x, least), std::max(total.y, least), std::max(total.z, least)};
    }

    void ApplyGravity(BodyProxy& b) {
        const Rigidbody& rb = *b.rb;
        b.body.setGravity(rb.useGravity() && !rb.isKinematic() ? ToBt(owner.worldGravity)
                                                               : btVector3(0, 0, 0));
    }

    // Mass, inertia, kind, damping and gravity from the Rigidbody's settings.
    void ApplySettings(BodyProxy& b) {
        const Rigidbody& rb = *b.rb;
        btRigidBody& body = b.body;
        int flags = body.getCollisionFlags() &
                    ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
        if (rb.isKinematic()) {
            body.setMassProps(0, btVector3(0, 0, 0));
            body.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
            body.forceActivationState(DISABLE_DEACTIVATION);
        } else {
            body.setMassProps(rb.mass(), InertiaOf(b, rb.mass()));
            body.setCollisionFlags(flags);
            body.forceActivationState(ACTIVE_TAG);
            body.setDeactivationTime(0);
        }
        body.updateInertiaTensor();
        body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        ApplyGravity(b);
        body.setDamping(DampingOf(rb.drag()), DampingOf(rb.angularDrag()));
        body.setUserPointer(&b);
        body.setUserIndex(b.owner);
        body.setUserIndex2(BodyObject);
    }

    void RemoveBodyObject(BodyProxy& b) {
        if (!b.inWorld) return;
        world.removeRigidBody(&b.body);
        BodyProxy* last = bodies.back();
        bodies[b.bodyIndex] = last;
        last->bodyIndex = b.bodyIndex;
        bodies.pop_back();
        childColliders -= b.compound.getNumChildShapes();
        b.inWorld = false;
        b.bodyIndex = -1;
    }

    btTransform ChildPose(const btTransform& bodyPose, const ColliderProxy& p) const {
        return bodyPose.inverse() * ColliderPose(p, p.transform->localToWorldMatrix());
    }

    // Takes the body out of the world, rebuilds its compound and settings from its colliders and
    // Rigidbody, and puts it (and its triggers) back when it should take part. Pairs are kept.
    void RebuildBody(BodyProxy& b) {
        RemoveBodyObject(b);
        std::erase(rebuild, &b);
        while (b.compound.getNumChildShapes() > 0)
            b.compound.removeChildShapeByIndex(b.compound.getNumChildShapes() - 1);
        for (ColliderProxy* p : b.triggers)
            RemoveSingle(*p);
        if (b.enabled) {
            btTransform pose = BodyPose(b);
            b.seen = b.rb->transform().localToWorldMatrix();
            b.poseKnown = true;
            for (ColliderProxy* p : b.solids) {
                const Matrix4x4& m = p->transform->localToWorldMatrix();
                p->seen = m;
                p->poseKnown = true;
                BuildShape(*p, ScaleOf(m));
                b.compound.addChildShape(ChildPose(pose, *p), p->shape);
            }
            b.compound.recalculateLocalAabb();
            ApplySettings(b);
            b.body.setWorldTransform(pose);
            b.body.setInterpolationWorldTransform(pose);
            const Rigidbody& rb = *b.rb;
            if (!rb.isKinematic() || !b.solids.empty()) {
                int group = b.solids.empty() ? 0 : (rb.isKinematic() ? KinematicSolid : DynamicSolid);
                world.addRigidBody(&b.body, group, MaskOf(group));
                if (!rb.isKinematic()) b.body.activate(true);
                b.inWorld = true;
                b.bodyIndex = static_cast<int>(bodies.size());
                bodies.push_back(&b);
                childColliders += b.compound.getNumChildShapes();
            }
            for (ColliderProxy* p : b.triggers)
                InsertSingle(*p);
        }
    }

    // Colliders joining and leaving.

    // Puts an enabled, unattached collider with its body (or as a static one).
    void Attach(ColliderProxy& p, BodyProxy* b) {
        p.body = b;
        p.parentSeen = p.object->parent();
        if (!b) {
            InsertSingle(p);
        } else if (p.collider->isTrigger()) {
            b->triggers.push_back(&p);
            if (b->enabled) InsertSingle(p);
        } else {
            b->solids.push_back(&p);
            RebuildBody(*b);
        }
    }

    // Takes a collider out of the world and off its body, without reading any transform (it may run
    // while objects are being freed); the body is rebuilt before the next step.
    void Detach(ColliderProxy& p) {
        RemoveSingle(p);
        BodyProxy* b = p.body;
        p.body = nullptr;
        if (!b) return;
        std::erase(b->triggers, &p);
        if (std::find(b->solids.begin(), b->solids.end(), &p) == b->solids.end()) return;
        std::erase(b->solids, &p);
        if (b->inWorld) childColliders -= 1;
        b->compound.removeChildShape(p.shape);
        if (std::find(rebuild.begin(), rebuild.end(), b) == rebuild.end()) rebuild.push_back(b);
    }

    // Forgets the pairs of a collider that leaves the world, so that it is reported again on return.
    void PurgePairs(const ColliderProxy& p) {
        std::erase_if(previous, [&p](const TriggerPair& pair) { return pair.a == &p || pair.b == &p; });
        for (TriggerPair& pair : entered)
            if (pair.a == &p || pair.b == &p) pair.a = pair.b = nullptr;
    }

    void Leave(ColliderProxy& p) {
        PurgePairs(p);
        Detach(p);
        std::erase(rehome, &p);
    }

    // Before each step.

    void ProcessPending() {
        for (std::size_t i = 0; i < rehome.size(); ++i) {
            ColliderProxy& p = *rehome[i];
            if (!p.enabled) continue;
            Detach(p);
            Attach(p, ResolveBody(*p.collider));
        }
        rehome.clear();
        while (!rebuild.empty())
            RebuildBody(*rebuild.back());
    }

    void NoteParent(ColliderProxy& p) {
        if (p.object->parent() != p.parentSeen) rehome.push_back(&p);
    }

    // A collider that is a Bullet object of its own, after its transform or shape changed.
    // Bullet updates the bounds of moving objects in its step; `bounds` updates them now.
    void Place(ColliderProxy& p, const Matrix4x4& m, bool reshape, bool bounds) {
        p.seen = m;
        p.poseKnown = true;
        if (reshape) {
            BuildShape(p, ScaleOf(m));
            broadphase.getOverlappingPairCache()->cleanProxyFromPairs(p.bullet.getBroadphaseHandle(),
                                                                      &dispatcher);
        }
        p.bullet.setWorldTransform(ColliderPose(p, m));
        if (bounds) world.updateSingleAabb(&p.bullet);
    }

    void Reshape(ColliderProxy& p) { Place(p, p.transform->localToWorldMatrix(), true, true); }

    void SyncSingle(ColliderProxy& p) {
        const Matrix4x4& m = p.transform->localToWorldMatrix();
        if (!p.body || p.object != &p.body->rb->sceneObject()) NoteParent(p);
        if (p.poseKnown && SameMatrix(m, p.seen)) return;
        const bool bounds = p.bullet.isStaticObject();
        if (p.poseKnown && SameLinearPart(m, p.seen)) {
            // Moved without turning or scaling, the usual case: only the origin changes.
            p.seen = m;
            p.bullet.getWorldTransform().setOrigin(ToBt(m.MultiplyPoint3x4(p.collider->center())));
            if (bounds) world.updateSingleAabb(&p.bullet);
            return;
        }
        Place(p, m, ScaleOf(m) != p.shapeScale, bounds);
    }

    void SyncBody(BodyProxy& b) {
        const Rigidbody& rb = *b.rb;
        const Matrix4x4& m = rb.transform().localToWorldMatrix();
        const bool moved = !b.poseKnown || !SameMatrix(m, b.seen);
        const bool turned = !b.poseKnown || !SameLinearPart(m, b.seen);
        btTransform pose = b.body.getWorldTransform();
        if (moved) {
            b.seen = m;
            b.poseKnown = true;
            if (turned)
                pose = BodyPose(b);
            else
                pose.setOrigin(ToBt(m.GetPosition()));
            b.body.setWorldTransform(pose);
            if (!rb.isKinematic()) {
                b.body.setInterpolationWorldTransform(pose);
                b.body.activate(true);
            }
        }
        bool reshaped = false;
        for (int i = 0; i < b.compound.getNumChildShapes(); ++i) {
            ColliderProxy& p = *static_cast<ColliderProxy*>(b.compound.getChildShape(i)->getUserPointer());
            const bool own = p.object == &rb.sceneObject();
            // A shape on the body's own object changes only when the object turns or scales.
            if (own && !turned) continue;
            if (!own) NoteParent(p);
            const Matrix4x4& pm = own ? m : p.transform->localToWorldMatrix();
            if (!moved && SameMatrix(pm, p.seen)) continue;
            p.seen = pm;
            Vector3 scale = ScaleOf(pm);
            bool rescaled = scale != p.shapeScale;
            if (rescaled) BuildShape(p, scale);
            if (!own || rescaled) {
                btTransform local = ChildPose(pose, p);
                const btTransform& was = b.compound.getChildTransform(i);
                if (rescaled || !(local.getOrigin() == was.getOrigin()) ||
                    !(local.getBasis() == was.getBasis())) {
                    b.compound.updateChildTransform(i, local, false);
                    reshaped = true;
                }
            }
        }
        if (!reshaped) return;
        b.compound.recalculateLocalAabb();
        if (!rb.isKinematic()) {
            b.body.setMassProps(rb.mass(), InertiaOf(b, rb.mass()));
            b.body.updateInertiaTensor();
            ApplyGravity(b);
        }
        world.updateSingleAabb(&b.body);
        broadphase.getOverlappingPairCache()->cleanProxyFromPairs(b.body.getBroadphaseHandle(), &dispatcher);
    }

    // After each step.

    void WriteDynamicPoses() {
        for (BodyProxy* b : bodies) {
            if (b->rb->isKinematic() || !b->body.isActive()) continue;
            const btTransform& pose = b->body.getWorldTransform();
            Transform& t = b->rb->transform();
            t.SetPosition(FromBt(pose.getOrigin()));
            t.SetRotation(FromBt(pose.getRotation()));
            // What was written is not a move by hand.
            b->seen = t.localToWorldMatrix();
        }
    }

    void CollectPairs() {
        current.clear();
        const int manifolds = dispatcher.getNumManifolds();
        for (int i = 0; i < manifolds; ++i) {
            const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
            const int contacts = m->getNumContacts();
            if (contacts == 0) continue;
            const btCollisionObject* a = m->getBody0();
            const btCollisionObject* b = m->getBody1();
            int groups = a->getBroadphaseHandle()->m_collisionFilterGroup |
                         b->getBroadphaseHandle()->m_collisionFilterGroup;
            if (!(groups & TriggerGroups)) continue;
            for (int j = 0; j < contacts; ++j) {
                const btManifoldPoint& point = m->getContactPoint(j);
                if (point.getDistance() > 0) continue;
                ColliderProxy* ca = ColliderAt(a, point.m_index0);
                ColliderProxy* cb = ColliderAt(b, point.m_index1);
                if (!ca || !cb || ca == cb) continue;
                if (!ca->collider->isTrigger() && !cb->collider->isTrigger()) continue;
                if (ca->id > cb->id) std::swap(ca, cb);
                current.push_back({static_cast<std::uint64_t>(ca->id) << 32 | cb->id, ca, cb});
            }
        }
        std::sort(current.begin(), current.end(), KeyLess);
        current.erase(std::unique(current.begin(), current.end(),
                                  [](const TriggerPair& x, const TriggerPair& y) { return x.key == y.key; }),
                      current.end());
        for (const TriggerPair& pair : current)
            if (!std::binary_search(previous.begin(), previous.end(), pair, KeyLess)) entered.push_back(pair);
        previous.swap(current);
    }

    void AppendTargets(const SceneObject& object) {
        for (const auto& c : object.components())
            targets.emplace_back(c.get());
    }

    // Runs `self`'s side of entered pair `index`; stops when either collider leaves the world.
    void DeliverSide(std::size_t index, bool firstSide) {
        const TriggerPair& pair = entered[index];
        if (!pair.a || !pair.b) return;
        ColliderProxy& self = firstSide ? *pair.a : *pair.b;
        Collider& other = *(firstSide ? pair.b : pair.a)->collider;
        targets.clear();
        const SceneObject& object = *self.object;
        AppendTargets(object);
        if (self.body && &self.body->rb->sceneObject() != &object)
            AppendTargets(self.body->rb->sceneObject());
        for (const Ref<Component>& target : targets) {
            if (!entered[index].a || !entered[index].b) return;
            if (Component* c = target.Get()) ComponentHooks::TriggerContact(*c, other);
        }
    }

    // Ray casts: Bullet's broadphase finds the candidates, each collider's shape is then met
    // exactly. (Bullet's own convex-cast ray tests report hits far off the shape for rays that graze
    // an object whose bounds sit fattened in its dynamic tree.)

    struct RayCallback final : btBroadphaseRayCallback {
        RayCallback(const btVector3& origin, const btVector3& direction, btScalar length, int mask)
            : origin(origin), direction(direction), best(length), layers(mask) {
            for (int i = 0; i < 3; ++i) {
                m_rayDirectionInverse[i] = direction[i] == 0 ? BT_LARGE_FLOAT : 1 / direction[i];
                m_signs[i] = m_rayDirectionInverse[i] < 0;
            }
            m_lambda_max = length;
        }

        bool process(const btBroadphaseProxy* proxy) override {
            const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            if (object->getUserIndex2() == ColliderObject) {
                Test(*static_cast<const ColliderProxy*>(object->getUserPointer()),
                     object->getWorldTransform());
            } else {
                const auto& compound = static_cast<const BodyProxy*>(object->getUserPointer())->compound;
                for (int i = 0; i < compound.getNumChildShapes(); ++i)
                    Test(*static_cast<const ColliderProxy*>(compound.getChildShape(i)->getUserPointer()),
                         object->getWorldTransform() * compound.getChildTransform(i));
            }
            return true;
        }

        void Test(const ColliderProxy& p, const btTransform& pose) {
            if (!layers.Contains(p.object->layer()) || Contains(p, pose, origin)) return;
            btScalar distance = best;
            btVector3 normal;
            if (RayEnter(p, pose, origin, direction, distance, normal)) {
                best = distance;
                hitNormal = normal;
                hit = &p;
            }
        }

        btVector3 origin;
        btVector3 direction; // unit length
        btScalar best;       // the nearest hit so far, or the ray's length
        btVector3 hitNormal;
        LayerMask layers;
        const ColliderProxy* hit = nullptr;
    };

    // Where a unit ray from outside the collider (placed at `pose`) first meets it, when nearer than
    // `distance` (updated, with the world-space normal there).
    static bool RayEnter(const ColliderProxy& p, const btTransform& pose, const btVector3& origin,
                         const btVector3& direction, btScalar& distance, btVector3& normal) {
        const btVector3 o = pose.invXform(origin);
        const btVector3 d = pose.getBasis().transpose() * direction;
        btVector3 local;
        btScalar t = 0;
        switch (p.shape->getShapeType()) {
        case BOX_SHAPE_PROXYTYPE:
            if (!RayBox(o, d, static_cast<const btBoxShape*>(p.shape)->getHalfExtentsWithMargin(), t, local))
                return false;
            break;
        case SPHERE_SHAPE_PROXYTYPE:
            if (!RaySphere(o, d, btVector3(0, 0, 0), static_cast<const btSphereShape*>(p.shape)->getRadius(),
                           t, local))
                return false;
            break;
        case CAPSULE_SHAPE_PROXYTYPE:
            if (!RayCapsule(o, d, *static_cast<const btCapsuleShape*>(p.shape), t, local)) return false;
            break;
        default:
            return false;
        }
        if (t > distance) return false;
        distance = t;
        normal = pose.getBasis() * local;
        return true;
    }

    // Slab test against the box −h..h.
    static bool RayBox(const btVector3& o, const btVector3& d, const btVector3& h, btScalar& t,
                       btVector3& normal) {
        btScalar enter = 0;
        btScalar exit = BT_LARGE_FLOAT;
        int axis = -1;
        for (int i = 0; i < 3; ++i) {
            if (std::abs(d[i]) < 1e-12f) {
                if (o[i] < -h[i] || o[i] > h[i]) return false;
                continue;
            }
            btScalar near = (-h[i] - o[i]) / d[i];
            btScalar far = (h[i] - o[i]) / d[i];
            if (near > far) std::swap(near, far);
            if (near > enter) {
                enter = near;
                axis = i;
            }
            exit = std::min(exit, far);
            if (enter > exit) return false;
        }
        if (axis < 0) return false;
        t = enter;
        normal = btVector3(0, 0, 0);
        normal[axis] = d[axis] > 0 ? -1 : 1;
        return true;
    }

    static bool RaySphere(const btVector3& o, const btVector3& d, const btVector3& center, btScalar r,
                          btScalar& t, btVector3& normal) {
        const btVector3 m = o - center;
        const btScalar b = m.dot(d);
        const btScalar c = m.length2() - r * r;
        const btScalar disc = b * b - c;
        if (c <= 0 || b > 0 || disc < 0) return false;
        t = -b - std::sqrt(disc);
        normal = (m + d * t) / r;
        return true;
    }

    // The capsule is its side and its two end spheres; the ray enters at the nearest of them.
    static bool RayCapsule(const btVector3& o, const btVector3& d, const btCapsuleShape& capsule, btScalar& t,
                           btVector3& normal) {
        const int axis = capsule.getUpAxis();
        const btScalar half = capsule.getHalfHeight();
        const btScalar r = capsule.getRadius();
        bool found = false;
        btVector3 o2 = o;
        btVector3 d2 = d;
        o2[axis] = 0;
        d2[axis] = 0;
        const btScalar a = d2.length2();
        if (a > 1e-12f) {
            const btScalar b = o2.dot(d2);
            const btScalar c = o2.length2() - r * r;
            const btScalar disc = b * b - a * c;
            if (c > 0 && b < 0 && disc >= 0) {
                btScalar side = (-b - std::sqrt(disc)) / a;
                btScalar along = o[axis] + d[axis] * side;
                if (along >= -half && along <= half) {
                    t = side;
                    normal = (o2 + d2 * side) / r;
                    found = true;
                }
            }
        }
        for (btScalar end : {-half, half}) {
            btVector3 center(0, 0, 0);
            center[axis] = end;
            btScalar tEnd;
            btVector3 nEnd;
            if (RaySphere(o, d, center, r, tEnd, nEnd) && (!found || tEnd < t)) {
                t = tEnd;
                normal = nEnd;
                found = true;
            }
        }
        return found;
    }
};

PhysicsWorld& PhysicsWorld::Get() {
    // Never destroyed: colliders may still leave the world while the engine shuts down.
    static PhysicsWorld* const instance = [] {
        auto* world = new PhysicsWorld();
        Engine::Get().AddSystem(world);
        return world;
    }();
    return *instance;
}

PhysicsWorld::PhysicsWorld() {
    PhysicsAllocator::Install();
    impl = std::make_unique<Impl>(*this);
}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::SetGravity(Vector3 value) {
    worldGravity = value;
    impl->world.setGravity(ToBt(value));
    for (BodyProxy* b : impl->bodies) {
        impl->ApplyGravity(*b);
        if (!b->rb->isKinematic()) b->body.activate(true);
    }
}

int PhysicsWorld::colliderCount() const {
    return static_cast<int>(impl->singles.size()) + impl->childColliders;
}

int PhysicsWorld::bodyCount() const {
    return impl->simulatedBodies;
}

bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                           RaycastHit* hit) const {
    float length = direction.Magnitude();
    if (!(length > 1e-12f) || !(maxDistance > 0) || !std::isfinite(length) ||
        !std::isfinite(origin.SqrMagnitude()))
        return false;
    float distance = std::min(maxDistance, maxRayLength);
    btVector3 from = ToBt(origin);
    btVector3 to = ToBt(origin + direction * (distance / length));
    btVector3 unit = ToBt(direction / length);
    Impl::RayCallback callback(from, unit, distance, layerMask);
    impl->broadphase.rayTest(from, to, callback);
    if (!callback.hit) return false;
    if (hit) {
        hit->collider = callback.hit->collider;
        hit->point = FromBt(from + unit * callback.best);
        hit->normal = FromBt(callback.hitNormal).Normalized();
        hit->distance = callback.best;
    }
    return true;
}

void PhysicsWorld::PhysicsStep(double dt) {
    Impl& w = *impl;
    w.ProcessPending();
    for (BodyProxy* b : w.bodies)
        w.SyncBody(*b);
    for (ColliderProxy* p : w.singles)
        w.SyncSingle(*p);
    // Colliders moved under another body, or out from under one, by re-parenting.
    w.ProcessPending();
    w.world.stepSimulation(static_cast<btScalar>(dt), 0);
    w.WriteDynamicPoses();
    w.CollectPairs();
}

void PhysicsWorld::DeliverContacts() {
    Impl& w = *impl;
    for (std::size_t i = 0; i < w.entered.size(); ++i) {
        w.DeliverSide(i, true);
        w.DeliverSide(i, false);
    }
    w.entered.clear();
}

void PhysicsWorld::OnReset() {
    // Every component has been freed, and with it its proxy.
    Impl& w = *impl;
    w.rehome.clear();
    w.rebuild.clear();
    w.previous.clear();
    w.current.clear();
    w.entered.clear();
    w.targets.clear();
    SetGravity(defaultGravity);
}

void PhysicsWorld::AddCollider(Collider& collider) {
    Impl& w = *impl;
    if (!collider.proxy) collider.proxy = w.colliderPool.Make(collider);
    ColliderProxy& p = *collider.proxy;
    if (p.enabled) return;
    p.enabled = true;
    w.Attach(p, w.ResolveBody(collider));
}

void PhysicsWorld::RemoveCollider(Collider& collider) {
    ColliderProxy* p = collider.proxy;
    if (!p || !p->enabled) return;
    p->enabled = false;
    impl->Leave(*p);
}

void PhysicsWorld::DestroyCollider(Collider& collider) {
    ColliderProxy* p = collider.proxy;
    impl->Leave(*p);
    impl->colliderPool.Free(p);
    collider.proxy = nullptr;
}

void PhysicsWorld::ColliderChanged(Collider& collider, bool structural) {
    Impl& w = *impl;
    ColliderProxy& p = *collider.proxy;
    if (!p.enabled) return;
    if (structural) {
        // A trigger and a solid collider live in different places: move it over.
        BodyProxy* b = p.body;
        w.Detach(p);
        w.Attach(p, b);
        return;
    }
    if (p.inWorld) {
        w.Reshape(p);
    } else if (p.body && p.body->inWorld) {
        w.RebuildBody(*p.body);
    }
}

void PhysicsWorld::AddBody(Rigidbody& body) {
    Impl& w = *impl;
    BodyProxy& b = w.BodyOf(body);
    if (b.enabled) return;
    b.enabled = true;
    w.simulatedBodies += 1;
    // Colliders below that now move with this body.
    body.sceneObject().GetComponentsInChildren<Collider>(w.scratch);
    for (Collider* c : w.scratch) {
        ColliderProxy* p = c->proxy;
        if (!p || !p->enabled || p->body == &b || w.ResolveBody(*c) != &b) continue;
        w.Detach(*p);
        p->body = &b;
        p->parentSeen = c->sceneObject().parent();
        (c->isTrigger() ? b.triggers : b.solids).push_back(p);
    }
    w.scratch.clear();
    w.RebuildBody(b);
    if (b.inWorld && !body.isKinematic()) {
        b.body.setLinearVelocity(ToBt(body.storedVelocity));
        b.body.setAngularVelocity(ToBt(body.storedAngularVelocity));
    }
}

void PhysicsWorld::RemoveBody(Rigidbody& body) {
    Impl& w = *impl;
    BodyProxy* b = body.proxy;
    if (!b || !b->enabled) return;
    if (b->inWorld) {
        body.storedVelocity = FromBt(b->body.getLinearVelocity());
        body.storedAngularVelocity = FromBt(b->body.getAngularVelocity());
    }
    b->enabled = false;
    w.simulatedBodies -= 1;
    for (ColliderProxy* p : b->solids)
        w.PurgePairs(*p);
    for (ColliderProxy* p : b->triggers)
        w.PurgePairs(*p);
    if (body.IsDestroyed()) {
        // Its colliders go to the next body up, or become static.
        for (ColliderProxy* p : b->solids)
            w.rehome.push_back(p);
        for (ColliderProxy* p : b->triggers)
            w.rehome.push_back(p);
        w.ProcessPending();
    }
    w.RebuildBody(*b);
}

void PhysicsWorld::DestroyBody(Rigidbody& body) {
    Impl& w = *impl;
    BodyProxy* b = body.proxy;
    if (b->enabled) w.simulatedBodies -= 1;
    w.RemoveBodyObject(*b);
    std::erase(w.rebuild, b);
    // Colliders still on it find their place before the next step, once this body is gone.
    auto release = [&w](ColliderProxy* p) {
        w.RemoveSingle(*p);
        w.PurgePairs(*p);
        p->body = nullptr;
        if (std::find(w.rehome.begin(), w.rehome.end(), p) == w.rehome.end()) w.rehome.push_back(p);
    };
    while (b->compound.getNumChildShapes() > 0)
        b->compound.removeChildShapeByIndex(b->compound.getNumChildShapes() - 1);
    for (ColliderProxy* p : b->solids)
        release(p);
    for (ColliderProxy* p : b->triggers)
        release(p);
    w.bodyPool.Free(b);
    body.proxy = nullptr;
}

void PhysicsWorld::BodySettingsChanged(Rigidbody& body) {
    BodyProxy& b = *body.proxy;
    if (!b.enabled) return;
    impl->ApplySettings(b);
    if (b.inWorld && !body.isKinematic()) b.body.activate(true);
}

void PhysicsWorld::BodyKinematicChanged(Rigidbody& body) {
    BodyProxy& b = *body.proxy;
    // Bullet's way: out of the world, new kind, mass and inertia, back in, awake. A body turned
    // dynamic starts at rest rather than with the speed it was moved at.
    b.body.setLinearVelocity(btVector3(0, 0, 0));
    b.body.setAngularVelocity(btVector3(0, 0, 0));
    b.body.clearForces();
    impl->RebuildBody(b);
}

Vector3 PhysicsWorld::BodyVelocity(const Rigidbody& body, bool angular) const {
    const BodyProxy& b = *body.proxy;
    if (!b.inWorld) return angular ? body.storedAngularVelocity : body.storedVelocity;
    return FromBt(angular ? b.body.getAngularVelocity() : b.body.getLinearVelocity());
}

void PhysicsWorld::SetBodyVelocity(Rigidbody& body, Vector3 value, bool angular) {
    BodyProxy& b = *body.proxy;
    if (!b.inWorld) {
        (angular ? body.storedAngularVelocity : body.storedVelocity) = value;
        return;
    }
    if (angular)
        b.body.setAngularVelocity(ToBt(value));
    else
        b.body.setLinearVelocity(ToBt(value));
    b.body.activate(true);
}

void PhysicsWorld::ApplyToBody(Rigidbody& body, Vector3 v, ForceMode mode, bool torque) {
    BodyProxy& b = *body.proxy;
    if (!b.inWorld || body.isKinematic()) return;
    btRigidBody& rb = b.body;
    btVector3 value = ToBt(v);
    if (!torque) {
        switch (mode) {
        case ForceMode::Force:
            rb.applyCentralForce(value);
            break;
        case ForceMode::Acceleration:
            rb.applyCentralForce(value * body.mass());
            break;
        case ForceMode::Impulse:
            rb.applyCentralImpulse(value);
            break;
        case ForceMode::VelocityChange:
            rb.setLinearVelocity(rb.getLinearVelocity() + value);
            break;
        }
    } else {
        switch (mode) {
        case ForceMode::Force:
            rb.applyTorque(value);
            break;
        case ForceMode::Acceleration: {
            // τ = I·α in world axes.
            const btMatrix3x3& r = rb.getWorldTransform().getBasis();
            btVector3 local = r.transpose() * value;
            btVector3 inverse = rb.getInvInertiaDiagLocal();
            for (int i = 0; i < 3; ++i)
                local[i] = inverse[i] != 0 ? local[i] / inverse[i] : 0;
            rb.applyTorque(r * local);
            break;
        }
        case ForceMode::Impulse:
            rb.applyTorqueImpulse(value);
            break;
        case ForceMode::VelocityChange:
            rb.setAngularVelocity(rb.getAngularVelocity() + value);
            break;
        }
    }
    rb.activate(true);
}

bool PhysicsWorld::BodySleeping(const Rigidbody& body) const {
    const BodyProxy& b = *body.proxy;
    return b.inWorld && !body.isKinematic() && !b.body.isActive();
}

void PhysicsWorld::WakeBody(Rigidbody& body) {
    BodyProxy& b = *body.proxy;
    if (b.inWorld && !body.isKinematic()) b.body.activate(true);
}

} // namespace engine
