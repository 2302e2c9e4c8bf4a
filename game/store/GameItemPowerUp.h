#pragma once

#include "game/shop/GameItem.h"

#include <cstdint>

// A timed power-up: switched on and off from the shop, with a running time per bought stack and
// a cooldown from each switch-off. While on, its running time is spent, one second per second
// of play, and at zero it switches itself off.
class GameItemPowerUp : public GameItem {
public:
    static constexpr const char* durationStorePrefix = "duration";
    static constexpr const char* cdStartStorePrefix = "cdStart";

    // Always when OffCD, else with running time left or the cooldown over.
    [[nodiscard]] bool CanBeEquiped() const override;
    // Loads the saved timers of a bought item; off and off cooldown, the time is refilled.
    void UpdateItem() override;
    // A bought power-up starts off cooldown with its time refilled.
    void OnBuy() override;
    // On, and among the running power-ups.
    virtual void Activate();
    // Off: the cooldown starts and the running time left is saved.
    virtual void Deactivate();
    // The running time from the bought count.
    void ResetDuration();

    // Spends the running time of an active power-up.
    void Update() override;

    int Duration = 60;
    std::int64_t Cooldawn = 600;
    bool OffCD = false;
    std::int64_t cdStartTime = 0;
    int RemainingDuration = 0;
    int RemainingCooldawn = 0;
    bool isActive = false;

protected:
    void SaveTimers() const;

private:
    // The saved timers as they stand, each kept where none is saved.
    void LoadSavedTimers();

    // Play time spent since the last whole second taken off the running time.
    float spent = 0.0f;
    // The saved timers were read or written since the start.
    bool timersLoaded = false;
};
