/*
 * Turns hits into lost health, death and revival for an entity. Both Die overloads go through
 * OnHit, which stores the last-hit fields, lowers Health and calls OnDie when nothing is left.
 * OnDie then tells the EntityManager, fires DiedEvent and reports the kill with the stored owner.
 * Dead is the gate they share: once it is set, hits, healing and a second death are ignored until
 * Initialization or Resurrect clears it.
 */
#include "game/characters/HitEntity.h"

#include "engine/core/Transform.h"
#include "game/characters/PlayerManager.h"
#include "game/characters/Transformer.h"
#include "game/npc/EntityManager.h"
#include "game/quests/GameEventManager.h"
#include "game/weapons/BloodHitEffect.h"
#include "game/weapons/SparksHitEffect.h"

#include <algorithm>

namespace Game::Character::CharacterController {

namespace {

// The current player is changing form: its body must not die mid-transformation.
bool PlayerTransforms() {
    // A missing manager, player or transformer counts as not transforming.
    PlayerManager* manager = PlayerManager::Instance();
    CharacterController::Player* player = manager != nullptr ? manager->Player.get() : nullptr;
    ::Transformer* transformer = player != nullptr ? player->Transformer.get() : nullptr;
    return transformer != nullptr && transformer->transformating;
}

} // namespace

// The four delegates are absent from this list, so they start empty. A new field has to be added
// here by hand, or copies get its default value.
HitEntity::HitEntity(const HitEntity& other)
    : Component(other), Faction(other.Faction), MainCollider(other.MainCollider),
      HitEffect(other.HitEffect), Immortal(other.Immortal), LastHitVector(other.LastHitVector),
      LastDamage(other.LastDamage), LastHitOwner(other.LastHitOwner),
      LastDamageType(other.LastDamageType), IsInWater(other.IsInWater),
      Health(std::make_shared<Stats::CharacterStat>(*other.Health)), Dead(other.Dead),
      KilledByAbillity(other.KilledByAbillity), Defence(other.Defence),
      ExperienceForAKill(other.ExperienceForAKill),
      NpcShootVectorOffset(other.NpcShootVectorOffset), IsDebug(other.IsDebug) {}

void HitEntity::Awake() {
    Defence.Init(10);
}

// Subscribers to DiedEvent from an earlier use are dropped here, so anyone who wants the next
// death must subscribe after this call. Resurrect, by contrast, keeps them.
void HitEntity::Initialization(bool setUpHealth, bool registerIManager) {
    Dead = false;
    DiedEvent.Clear();
    if (setUpHealth) {
        Health->Setup();
    }
    if (registerIManager) {
        EntityManager::Instance().Register(this, this);
    }
    LastDamageType = CharacterController::DamageType::Instant;
    // A reused entity must not report the ability that killed its previous use.
    KilledByAbillity = WeaponNameList::None;
}

void HitEntity::Drowning(float, float) {}

void HitEntity::Resurrect() {
    if (!Dead) {
        return;
    }
    Health->Setup();
    Dead = false;
    EntityManager::Instance().Register(this, this);
    ResurrectedEvent.Invoke();
}

void HitEntity::Die() {
    // Doubling leaves room for defence: at 80 health the hit is 160, and an Instant defence of 0.5
    // still lets 80 through, just enough to kill.
    OnHit(CharacterController::DamageType::Instant, nullptr, Health->Current * 2.0f,
          engine::Vector3::zero, engine::Vector3::zero, 0.0f);
}

void HitEntity::Die(HitEntity* lastHitOwner) {
    OnHit(CharacterController::DamageType::Instant, lastHitOwner, Health->Current * 2.0f,
          engine::Vector3::zero, engine::Vector3::zero, 0.0f);
}

void HitEntity::OnHit(CharacterController::DamageType damageType, HitEntity* owner, float damage,
                      const engine::Vector3& hitPos, const engine::Vector3& hitVector,
                      float defenceReduction) {
    if (Dead) {
        return;
    }
    const float multiplier = Defence.GetValue(damageType);
    LastHitVector = hitVector;
    LastHitOwner = owner;
    // Piercing lowers the defence but cannot turn it into extra damage, hence the clamp at zero.
    // With damage 50, multiplier 0.4 and reduction 0.1, 0.3 is absorbed and 35 remains.
    damage -= std::max(multiplier - defenceReduction, 0.0f) * damage;
    LastDamage = damage;
    LastDamageType = damageType;
    // An immortal entity still records the hit and shows its effect, but loses no health and fires
    // no callbacks.
    if (!Immortal) {
        Health->Change(-damage);
        if (!OnHitEvent.empty()) {
            OnHitEvent.Invoke(owner);
        }
        if (Health->Current <= 0.0f &&
            !(Faction == CharacterController::Faction::Player && PlayerTransforms())) {
            OnDie();
        }
        if (!DamageEvent.empty()) {
            DamageEvent.Invoke(damage, owner);
        }
    }
    SpecifficEffect(hitPos);
}

void HitEntity::SpecifficEffect(const engine::Vector3& hitPos) {
    switch (HitEffect) {
    case HitEffectType::Blood:
        BloodHitEffect::EmitAt(hitPos);
        break;
    case HitEffectType::Sparks:
        SparksHitEffect::EmitAt(hitPos);
        break;
    }
}

bool HitEntity::OnHealthPickUp(float hp) {
    if (!Dead && Health->Max > Health->Current) {
        Health->Change(hp);
    }
    return false;
}

void HitEntity::OnDieEventCaller() {
    OnDie();
}

void HitEntity::OnDie() {
    if (Dead) {
        return;
    }
    // Set before the notifications, so a listener that calls back into OnDie returns at the check
    // above.
    Dead = true;
    EntityManager::Instance().OnDeath(this);
    DiedEvent.Invoke();
    if (GameEventManager* events = GameEventManager::InstanceOrNull()) {
        events->Event->NpcKilledEvent(transform()->position(), Faction, this, LastHitOwner.get());
    }
}

engine::Vector3 HitEntity::NPCShootVectorOffset() const {
    const engine::Transform* t = transform();
    // The result is an offset without the entity's position. If forward is world +X, an offset of
    // (0, 1.5, 0.2) becomes 1.5 up and 0.2 along +X.
    return t->right() * NpcShootVectorOffset.x + t->up() * NpcShootVectorOffset.y +
           t->forward() * NpcShootVectorOffset.z;
}

} // namespace Game::Character::CharacterController
