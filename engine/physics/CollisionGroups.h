#pragma once

namespace engine {

// What a Bullet object stands for. Explicit groups and masks on every object: Bullet's defaults
// never test kinematic against static objects, and pairs that can matter neither for contacts nor
// for triggers are not tested at all.
enum CollisionGroup : int {
    StaticSolid = 1 << 0,
    StaticTrigger = 1 << 1,
    KinematicSolid = 1 << 2,
    KinematicTrigger = 1 << 3,
    DynamicSolid = 1 << 4,
    DynamicTrigger = 1 << 5,
    AnyGroup = (1 << 6) - 1,
    TriggerGroups = StaticTrigger | KinematicTrigger | DynamicTrigger,
};

inline int MaskOf(int group) {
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
enum BulletObjectKind : int { ColliderObject = 1, BodyObject = 2 };

} // namespace engine
