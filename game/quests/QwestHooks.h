#pragma once

#include "engine/math/Vector3.h"

#include <memory>
#include <utility>
#include <vector>

namespace engine {
class Collider;
class GameObject;
class Transform;
} // namespace engine

namespace Game::Character::CharacterController {
enum class Faction : int;
}

class DrivableVehicle;

namespace Game::GlobalComponent {
class ObjectRespawner;
}

// What the quests ask of the player, the HUD marks, the map, the route and the music, which
// all stand above them. game/missions installs the real answers at start-up; until then
// every answer is the one of an empty world: no player, no marks, no route, no music, and
// payouts reach no one.
class QwestHooks {
public:
    using Faction = Game::Character::CharacterController::Faction;

    // The player values a reward pays.
    enum class Payout { Money, Gems, Experience };

    virtual ~QwestHooks() = default;

    // The installed hooks, else the empty world's.
    [[nodiscard]] static QwestHooks& Get();
    // Replaces the installed hooks (null: back to the empty world's).
    static void Install(std::unique_ptr<QwestHooks> hooks);

    // The player.
    [[nodiscard]] virtual engine::Vector3 PlayerPosition() const;
    // The collider carries the player's trigger sensor (start and foot points).
    [[nodiscard]] virtual bool IsPlayerSensor(const engine::Collider* collider) const;
    // The collider carries the player's source marker (vehicle and boss points).
    [[nodiscard]] virtual bool IsPlayerSource(const engine::Collider* collider) const;
    [[nodiscard]] virtual bool IsPlayerDriving() const;
    [[nodiscard]] virtual DrivableVehicle* LastDrivenVehicle() const;

    // What a pick-up asks of the player: the vehicle health found first on the collider's
    // parent or below it is the player's faction; his health (current, maximum) and stamina;
    // whether health packs become medicine kits, and one kit more.
    [[nodiscard]] virtual bool IsPlayerVehicle(const engine::Collider* collider) const;
    [[nodiscard]] virtual std::pair<float, float> PlayerHealth() const;
    virtual void AddPlayerHealth(float amount) const;
    virtual void AddPlayerStamina(float amount) const;
    [[nodiscard]] virtual bool UseMedicine() const;
    virtual void AddMedicine() const;

    // The respawn spots of the collectible sets, which stand above the quests.
    using ObjectRespawner = Game::GlobalComponent::ObjectRespawner;
    // Every spot under the container, in hierarchy order (none for no container).
    [[nodiscard]] virtual std::vector<ObjectRespawner*>
    RespawnersUnder(const engine::Transform* container) const;
    // The spot becomes a collectible spot; a collected one never spawns again.
    virtual void SetCollectionSpot(ObjectRespawner* spot, bool collected) const;
    // The template the spot spawns, and the object it keeps spawned; none for no spot.
    [[nodiscard]] virtual engine::GameObject* SpotTemplate(const ObjectRespawner* spot) const;
    [[nodiscard]] virtual engine::GameObject* SpotObject(const ObjectRespawner* spot) const;

    // Payouts: the VIP level, a value's VIP bonus in percent per amount, and the payment.
    [[nodiscard]] virtual int VipLevel() const;
    [[nodiscard]] virtual float VipMult(Payout payout) const;
    virtual void Pay(Payout payout, int amount, bool useVipMultipler) const;
    // The player's relation with the faction changes by the value; then they are stored.
    virtual void ChangeRelation(Faction faction, float value) const;
    virtual void SaveRelations() const;

    // The HUD's static quest mark points at the target, or hides for none; nothing without
    // the mark manager.
    virtual void SetQuestMark(engine::Transform* target) const;
    // A mini-map mark object's icon shown or hidden.
    virtual void ShowMapMarkIcon(engine::GameObject* mark, bool shown) const;
    // The GPS quest route to a point, or none.
    virtual void SetQwestPointPosition(const engine::Vector3& position) const;
    virtual void DeleteQwestPoint() const;

    // The looping timed-quest clip of the background music, when there is music.
    virtual void PlayTimeQuestClip() const;
    virtual void StopTimeQuestClip() const;
};
