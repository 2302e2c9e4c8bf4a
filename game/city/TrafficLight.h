#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ptr.h"

#include <vector>

namespace Game::Traffic {

// A light at a crossing: it cycles red, yellow, green and back, switching on the current
// phase's lamps and its blocking boxes in the lanes (triggers that stop the traffic drivers).
// The phase comes from the global game time, so lights with the same times run in step and a
// light switched on again shows where the cycle stands; RedFirst picks which end of the cycle
// comes first, so the two directions of a crossing show opposite colours.
class TrafficLight : public engine::Component {
public:
    enum class TrafficLightColor { None = -1, Red = 0, Yellow = 1, Green = 2 };

    // One phase: its colour, how long it lasts and what is on meanwhile.
    struct LightObjects {
        TrafficLightColor TrafficLight = TrafficLightColor::None;
        float ActiveTime = 0.0f;
        std::vector<engine::Ptr<engine::GameObject>> Objects;
    };

    static constexpr const char* TrafficObstaclesLayerName = "TrafficPseudoObstacles";

    // Halves the two end phases (each shows whole around a turn), sums the cycle and switches
    // every phase's objects off. A light whose phases are not listed in colour order (element k
    // of colour k) or sum to no time is refused: an error is logged and it never cycles.
    void Awake() override;
    // Picks the phase the game time gives.
    void OnEnable() override;
    void FixedUpdate() override;

    // Objects of every phase that are gone are dropped from the lists.
    void ClearEmptyLinks();

    [[nodiscard]] TrafficLightColor CurrentColor() const { return currentTrafficLight; }
    [[nodiscard]] float CycleTime() const { return cycleTime; }
    // Seconds the current phase has left.
    [[nodiscard]] float RemainingTime() const;
    // The phases are usable (see Awake).
    [[nodiscard]] bool IsValid() const { return valid; }

    bool RedFirst = false;
    // One per phase, in colour order.
    std::vector<LightObjects> LightAndObjects;

    float lastSignalChangeTime = 0.0f;
    TrafficLightColor currentTrafficLight = TrafficLightColor::None;
    float currentSignalLength = 0.0f;
    // The pass runs towards higher indexes.
    bool redPhase = true;
    float cycleTime = 0.0f;

private:
    void ActivateColor(TrafficLightColor color);
    void NextSignal();
    static void SetObjectsActive(const LightObjects& phase, bool active);
    [[nodiscard]] const LightObjects* FirstOfColor(TrafficLightColor color) const;

    bool valid = false;
};

} // namespace Game::Traffic
