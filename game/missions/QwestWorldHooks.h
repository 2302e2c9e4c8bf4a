/*
 * Declares the game's side of the QwestHooks interface, which lets quest code ask about the world
 * and act on it without knowing the managers behind it. The class adds no data, and its overrides
 * are const because what they change belongs to other objects. Install has to run before quests
 * rely on these answers.
 */
#pragma once

#include "game/quests/QwestHooks.h"

// The quests' answers from the player, his values and relations, the HUD's quest mark and
// the background music, the GPS route, the quests' marks on the mini-map.
class QwestWorldHooks : public QwestHooks {
public:
    // Makes these the quests' hooks.
    static void Install();

    [[nodiscard]] engine::Vector3 PlayerPosition() const override;
    [[nodiscard]] bool IsPlayerSensor(const engine::Collider* collider) const override;
    [[nodiscard]] bool IsPlayerSource(const engine::Collider* collider) const override;
    [[nodiscard]] bool IsPlayerDriving() const override;
    // May be null; the caller doesn't own it.
    [[nodiscard]] DrivableVehicle* LastDrivenVehicle() const override;
    [[nodiscard]] bool IsPlayerVehicle(const engine::Collider* collider) const override;
    // The current health comes first, the maximum second.
    [[nodiscard]] std::pair<float, float> PlayerHealth() const override;
    void AddPlayerHealth(float amount) const override;
    void AddPlayerStamina(float amount) const override;
    [[nodiscard]] bool UseMedicine() const override;
    void AddMedicine() const override;
    // A null container gives an empty list.
    [[nodiscard]] std::vector<ObjectRespawner*>
    RespawnersUnder(const engine::Transform* container) const override;
    void SetCollectionSpot(ObjectRespawner* spot, bool collected) const override;
    [[nodiscard]] engine::GameObject* SpotTemplate(const ObjectRespawner* spot) const override;
    [[nodiscard]] engine::GameObject* SpotObject(const ObjectRespawner* spot) const override;
    [[nodiscard]] int VipLevel() const override;
    [[nodiscard]] float VipMult(Payout payout) const override;
    // The flag is passed on with the unmultiplied amount, so a caller that has already applied
    // VipMult should pass false.
    void Pay(Payout payout, int amount, bool useVipMultipler) const override;
    void ChangeRelation(Faction faction, float value) const override;
    void SaveRelations() const override;
    // Null hides the mark.
    void SetQuestMark(engine::Transform* target) const override;
    void ShowMapMarkIcon(engine::GameObject* mark, bool shown) const override;
    void SetQwestPointPosition(const engine::Vector3& position) const override;
    void DeleteQwestPoint() const override;
    void PlayTimeQuestClip() const override;
    void StopTimeQuestClip() const override;
};
