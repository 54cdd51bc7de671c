/*
 * Feeds the scene's colliders and rigid bodies to Bullet and copies the simulated poses back. A
 * Rigidbody's solid colliders become children of its compound shape, while triggers and colliders
 * without a body are Bullet objects of their own, listed in `singles`. Re-parented colliders and
 * bodies that lost a solid wait in `rehome` and `rebuild` until ProcessPending handles them, since
 * attaching and rebuilding alter the lists that Step walks. The `seen` matrix in each proxy
 * records the last transform handed over, so the sync methods can skip whatever stands still.
 */
#include "engine/physics/BodyMirror.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/BulletShapes.h"
#include "engine/physics/Collider.h"
#include "engine/physics/CollisionGroups.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/TriggerTracker.h"
#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Our drag (v ← v / (1 + dt·drag) each step) as Bullet's damping (v ← v·(1 − d)^dt).
btScalar DampingOf(float drag) {
    // With dt = 0.02 and drag = 1, our factor per step is 1 / 1.02 = 0.9804; over 50 steps that is
    // 0.3715, so d = 0.6285, and Bullet's 0.3715^0.02 gives 0.9804 again. The result holds for the
    // step length in force at the time of the call.
    double dt = Time::fixedDeltaTime();
    return static_cast<btScalar>(1.0 - std::pow(1.0 / (1.0 + dt * drag), 1.0 / dt));
}

} // namespace

// Both arguments are kept as references, so they must outlive the mirror.
BodyMirror::BodyMirror(TriggerTracker& triggers, const Vector3& gravity)
    : triggers(triggers), gravity(gravity) {
    // Bullet now refreshes the bounds of active objects alone; static and sleeping ones need
    // updateSingleAabb when they are moved or reshaped.
    world.setForceUpdateAllAabbs(false);
    world.setGravity(ToBt(gravity));
    broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
    singles.reserve(1024);
    bodies.reserve(256);
    scratch.reserve(64);
    rehome.reserve(64);
    rebuild.reserve(64);
}

// The syncs only queue re-parented colliders, as attaching them at once would change `bodies` and
// `singles` in mid-loop. The second ProcessPending then settles them, so the simulation runs on
// the current hierarchy.
void BodyMirror::Step(double dt) {
    broadphase.BeginStep();
    ProcessPending();
    for (BodyProxy* b : bodies)
        SyncBody(*b);
    for (ColliderProxy* p : singles)
        SyncSingle(*p);
    // Colliders moved under another body, or out from under one, by re-parenting.
    ProcessPending();
    // Zero substeps makes Bullet advance by exactly dt, without collecting leftover time or
    // interpolating poses.
    world.stepSimulation(static_cast<btScalar>(dt), 0);
    broadphase.EndStep();
    WriteDynamicPoses();
}

// The bodies carry BT_DISABLE_WORLD_GRAVITY, so the world's setting doesn't reach them and each
// one is given its gravity here. Sleeping bodies are woken, or they would hang still under the new
// gravity. Bodies outside the world get theirs from ApplySettings when they are rebuilt.
void BodyMirror::GravityChanged() {
    world.setGravity(ToBt(gravity));
    for (BodyProxy* b : bodies) {
        ApplyGravity(*b);
        if (!b->rb->isKinematic()) b->body.activate(true);
    }
}

void BodyMirror::ClearPending() {
    rehome.clear();
    rebuild.clear();
}

// Proxies.

BodyProxy& BodyMirror::BodyOf(Rigidbody& rb) {
    // Made on first use. Owner numbers start at 1 because 0 marks a collider without a body.
    if (!rb.proxy) {
        int number = nextOwner++;
        rb.proxy = bodyPool.Make(rb, number);
    }
    return *rb.proxy;
}

BodyProxy* BodyMirror::ResolveBody(const Collider& c) {
    Rigidbody* rb = c.attachedRigidbody();
    return rb ? &BodyOf(*rb) : nullptr;
}

// The collider's world pose: its transform's rotation, at its transform's point `center`.
btTransform BodyMirror::ColliderPose(const ColliderProxy& p, const Matrix4x4& m) {
    // A btTransform has no scale: the size goes into the shape, and the offset is scaled by the
    // full matrix. A center of (1, 0, 0) under a scale of 2 lies 2 units from the transform's
    // position.
    const Transform& t = *p.transform;
    return btTransform(ToBt(t.rotation()), ToBt(m.MultiplyPoint3x4(p.collider->center())));
}

btTransform BodyMirror::BodyPose(const BodyProxy& b) {
    const Transform& t = b.rb->transform();
    return btTransform(ToBt(t.rotation()), ToBt(t.position()));
}

// Bullet objects of colliders.

int BodyMirror::SingleGroup(const ColliderProxy& p) {
    // Solids with a body are children of its compound and don't come here, so the last line has
    // just the two trigger groups to choose from.
    bool trigger = p.collider->isTrigger();
    if (!p.body) return trigger ? StaticTrigger : StaticSolid;
    return p.body->rb->isKinematic() ? KinematicTrigger : DynamicTrigger;
}

// The proxy must not be in the world yet. The matrix used here is stored as `seen`, so SyncSingle
// reacts only to later changes.
void BodyMirror::InsertSingle(ColliderProxy& p) {
    const Matrix4x4& m = p.transform->localToWorldMatrix();
    p.seen = m;
    p.poseKnown = true;
    BuildBulletShape(p, ScaleOf(m));
    int group = SingleGroup(p);
    bool isStatic = group == StaticSolid || group == StaticTrigger;
    btCollisionObject& o = p.bullet;
    o.setCollisionShape(p.shape);
    int flags = isStatic ? btCollisionObject::CF_STATIC_OBJECT : btCollisionObject::CF_KINEMATIC_OBJECT;
    if (p.collider->isTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    o.setCollisionFlags(flags);
    o.setUserPointer(&p);
    // The body and its triggers share this owner number.
    o.setUserIndex(p.body ? p.body->owner : 0);
    // Tells what the user pointer refers to: a ColliderProxy here, a BodyProxy for the objects set
    // up in ApplySettings.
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

// The last entry fills the gap, so removal takes constant time but changes the order of `singles`;
// don't call it while walking that list. When p is itself the last entry it is written over
// itself, which is why its index is reset at the end.
void BodyMirror::RemoveSingle(ColliderProxy& p) {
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

btVector3 BodyMirror::InertiaOf(const BodyProxy& b, float mass) const {
    // Reads the compound's current children, so they must be in place, with shape scales and user
    // pointers set, before this is called.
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
        // Mass is shared out by volume. Meshes have none, so they get no share beside solid
        // shapes; when no child has volume, all get equal shares.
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
            // The parallel axis theorem: distance from the axis adds m·d². Two unit boxes of mass
            // 1 at x = ±1 give 2 · 1/6 = 0.33 about x, but 2 · (1/6 + 1) = 2.33 about y and z.
            total[axis] += m * (rotated + d.SqrMagnitude() - d[axis] * d[axis]);
        }
    }
    // Without colliders the body turns like a solid sphere of radius 0.5: 0.4 · mass · 0.5².
    if (children == 0) total = Vector3::one() * (0.4f * mass * 0.25f);
    // Bullet takes an inertia of zero as an axis that can't turn. A lone mesh centred on the body
    // would give just that.
    const float least = 1e-6f * mass;
    return {std::max(total.x, least), std::max(total.y, least), std::max(total.z, least)};
}

// Call it after setMassProps, because Bullet turns the acceleration into a force with the mass set
// at that time.
void BodyMirror::ApplyGravity(BodyProxy& b) {
    const Rigidbody& rb = *b.rb;
    b.body.setGravity(rb.useGravity() && !rb.isKinematic() ? ToBt(gravity) : btVector3(0, 0, 0));
}

// Mass, inertia, kind, damping and gravity from the Rigidbody's settings.
void BodyMirror::ApplySettings(BodyProxy& b) {
    const Rigidbody& rb = *b.rb;
    btRigidBody& body = b.body;
    // Read before setMassProps, which marks a body of mass 0 as static; writing these flags back
    // afterwards clears that mark and leaves a kinematic body kinematic.
    int flags = body.getCollisionFlags() &
                ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
    if (rb.isKinematic()) {
        body.setMassProps(0, btVector3(0, 0, 0));
        body.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        body.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        body.setMassProps(rb.mass(), InertiaOf(b, rb.mass()));
        body.setCollisionFlags(flags);
        // Forced, because the plain setter doesn't leave DISABLE_DEACTIVATION, and a body that was
        // kinematic before would then stay awake for good.
        body.forceActivationState(ACTIVE_TAG);
        body.setDeactivationTime(0);
    }
    body.updateInertiaTensor();
    // Otherwise adding the body to the world would overwrite the gravity set next, even for a body
    // with useGravity off.
    body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    ApplyGravity(b);
    body.setDamping(DampingOf(rb.drag()), DampingOf(rb.angularDrag()));
    body.setUserPointer(&b);
    body.setUserIndex(b.owner);
    body.setUserIndex2(BodyObject);
}

// The compound must still hold its children, as their number is taken off childColliders. The
// body's triggers stay in the world; RebuildBody removes those itself.
void BodyMirror::RemoveBodyObject(BodyProxy& b) {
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

btTransform BodyMirror::ChildPose(const btTransform& bodyPose, const ColliderProxy& p) {
    // Taking the body's pose out leaves the collider's pose relative to the body, which is what a
    // compound child stores.
    return bodyPose.inverse() * ColliderPose(p, p.transform->localToWorldMatrix());
}

// Takes the body out of the world, rebuilds its compound and settings from its colliders and
// Rigidbody, and puts it (and its triggers) back when it should take part. Pairs are kept.
void BodyMirror::RebuildBody(BodyProxy& b) {
    RemoveBodyObject(b);
    // ProcessPending loops until this queue is empty, so a body that stayed in it would be rebuilt
    // without end.
    std::erase(rebuild, &b);
    // The children go before BuildBulletShape replaces their shapes in place; taking the last one
    // each time spares the others from being moved.
    while (b.compound.getNumChildShapes() > 0)
        b.compound.removeChildShapeByIndex(b.compound.getNumChildShapes() - 1);
    for (ColliderProxy* p : b.triggers)
        RemoveSingle(*p);
    b.boundsCurrent = false;
    if (b.enabled) {
        btTransform pose = BodyPose(b);
        b.seen = b.rb->transform().localToWorldMatrix();
        b.poseKnown = true;
        // Lets SyncBody return early for a body at rest; one solid on another object is enough to
        // turn it off.
        b.solidsOnOwnObject = true;
        for (ColliderProxy* p : b.solids) {
            b.solidsOnOwnObject = b.solidsOnOwnObject && p->object == &b.rb->sceneObject();
            const Matrix4x4& m = p->transform->localToWorldMatrix();
            p->seen = m;
            p->poseKnown = true;
            BuildBulletShape(*p, ScaleOf(m));
            b.compound.addChildShape(ChildPose(pose, *p), p->shape);
        }
        b.compound.recalculateLocalAabb();
        ApplySettings(b);
        b.body.setWorldTransform(pose);
        b.body.setInterpolationWorldTransform(pose);
        const Rigidbody& rb = *b.rb;
        // A kinematic body without solids has nothing to collide and stays out. A dynamic one goes
        // in with group 0, so that it still falls and moves.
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
void BodyMirror::Attach(ColliderProxy& p, BodyProxy* b) {
    // The parent is noted so that NoteParent can spot a later move in the hierarchy. A trigger of
    // a disabled body just waits in the list until RebuildBody inserts it. A solid rebuilds the
    // body at once, since it changes mass distribution and bounds.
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
void BodyMirror::Detach(ColliderProxy& p) {
    RemoveSingle(p);
    BodyProxy* b = p.body;
    p.body = nullptr;
    if (!b) return;
    std::erase(b->triggers, &p);
    // A trigger has no part in the compound, so the body needs no rebuild.
    if (std::find(b->solids.begin(), b->solids.end(), &p) == b->solids.end()) return;
    std::erase(b->solids, &p);
    // RemoveBodyObject will later subtract just the children that remain: of three, one goes here
    // and two there.
    if (b->inWorld) childColliders -= 1;
    // Done now rather than in the rebuild, since the proxy and its shape may be gone by then.
    b->compound.removeChildShape(p.shape);
    b->boundsCurrent = false;
    if (std::find(rebuild.begin(), rebuild.end(), b) == rebuild.end()) rebuild.push_back(b);
}

// For a collider that goes for good: besides detaching, it is dropped from the trigger tracker and
// from `rehome`, where ProcessPending would otherwise still find it.
void BodyMirror::Leave(ColliderProxy& p) {
    triggers.Forget(p);
    Detach(p);
    std::erase(rehome, &p);
}

// Before each step.

void BodyMirror::ProcessPending() {
    for (std::size_t i = 0; i < rehome.size(); ++i) {
        ColliderProxy& p = *rehome[i];
        if (!p.enabled) continue;
        // Detaching a solid queues its old body. If the collider returns to that body, Attach
        // rebuilds it and takes it off the queue, so the work isn't done twice.
        Detach(p);
        Attach(p, ResolveBody(*p.collider));
    }
    rehome.clear();
    while (!rebuild.empty())
        RebuildBody(*rebuild.back());
}

void BodyMirror::NoteParent(ColliderProxy& p) {
    if (p.object->parent() != p.parentSeen) rehome.push_back(&p);
}

// A collider that is a Bullet object of its own, after its transform or shape changed.
// Bullet updates the bounds of moving objects in its step; `bounds` updates them now.
void BodyMirror::Place(ColliderProxy& p, const Matrix4x4& m, bool reshape, bool bounds) {
    p.seen = m;
    p.poseKnown = true;
    if (reshape) {
        BuildBulletShape(p, ScaleOf(m));
        p.bullet.setCollisionShape(p.shape); // a mesh's shape object changes with its triangles
        // The pairs stay, but the collision data cached for the old shape is dropped, so contacts
        // are worked out afresh.
        broadphase.getOverlappingPairCache()->cleanProxyFromPairs(p.bullet.getBroadphaseHandle(),
                                                                  &dispatcher);
    }
    p.bullet.setWorldTransform(ColliderPose(p, m));
    if (bounds) world.updateSingleAabb(&p.bullet);
}

// For changed shape settings, which a comparison of scales would miss. The collider must be in the
// world, as Place uses its broadphase handle.
void BodyMirror::Reshape(ColliderProxy& p) {
    Place(p, p.transform->localToWorldMatrix(), true, true);
}

void BodyMirror::SyncSingle(ColliderProxy& p) {
    const Matrix4x4& m = p.transform->localToWorldMatrix();
    // Checked before the early return, since re-parenting can leave the world matrix as it was. A
    // collider on the body's own object moves along with its Rigidbody and needs no check.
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

void BodyMirror::SyncBody(BodyProxy& b) {
    const Rigidbody& rb = *b.rb;
    const Matrix4x4& m = rb.transform().localToWorldMatrix();
    const bool moved = !b.poseKnown || !SameMatrix(m, b.seen);
    // Colliders on the body's own object change only when it moves; others may move on their own.
    if (!moved && b.solidsOnOwnObject) return;
    const bool turned = moved && (!b.poseKnown || !SameLinearPart(m, b.seen));
    // Starts from Bullet's own pose, so that a pure translation keeps its rotation untouched.
    btTransform pose = b.body.getWorldTransform();
    if (moved) {
        b.seen = m;
        b.poseKnown = true;
        b.boundsCurrent = false;
        if (turned)
            pose = BodyPose(b);
        else
            pose.setOrigin(ToBt(m.GetPosition()));
        b.body.setWorldTransform(pose);
        // A dynamic body is put at its new place without a sweep in between. A kinematic one keeps
        // its old interpolation pose, from which Bullet derives the velocity that pushes other
        // bodies.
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
        // If the body moved, even a collider that stood still has a new pose relative to it.
        if (!moved && SameMatrix(pm, p.seen)) continue;
        p.seen = pm;
        Vector3 scale = ScaleOf(pm);
        bool rescaled = scale != p.shapeScale;
        if (rescaled) BuildBulletShape(p, scale);
        // A collider on the body's own object that turned without scaling keeps its local pose.
        if (!own || rescaled) {
            btTransform local = ChildPose(pose, p);
            const btTransform& was = b.compound.getChildTransform(i);
            if (rescaled || !(local.getOrigin() == was.getOrigin()) ||
                !(local.getBasis() == was.getBasis())) {
                // The false puts off recomputing the compound's bounds, which is done once after
                // the loop.
                b.compound.updateChildTransform(i, local, false);
                reshaped = true;
            }
        }
    }
    if (!reshaped) return;
    b.boundsCurrent = false;
    b.compound.recalculateLocalAabb();
    // Moved or resized children shift the mass distribution, so the inertia is computed again; a
    // kinematic body has none.
    if (!rb.isKinematic()) {
        b.body.setMassProps(rb.mass(), InertiaOf(b, rb.mass()));
        b.body.updateInertiaTensor();
        ApplyGravity(b);
    }
    world.updateSingleAabb(&b.body);
    broadphase.getOverlappingPairCache()->cleanProxyFromPairs(b.body.getBroadphaseHandle(), &dispatcher);
}

// After each step.

void BodyMirror::WriteDynamicPoses() {
    for (BodyProxy* b : bodies) {
        // Sleeping bodies haven't moved, and kinematic ones are led by their transforms, not the
        // other way round.
        if (b->rb->isKinematic() || !b->body.isActive()) continue;
        const btTransform& pose = b->body.getWorldTransform();
        Transform& t = b->rb->transform();
        t.SetPosition(FromBt(pose.getOrigin()));
        t.SetRotation(FromBt(pose.getRotation()));
        // What was written is not a move by hand.
        b->seen = t.localToWorldMatrix();
    }
}

} // namespace engine
