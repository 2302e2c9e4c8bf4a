#pragma once

#include "game/ai/SimpleHumanoidController.h"
#include "game/core/SlowUpdateProc.h"

#include <optional>

class RoadMap;
struct RoadMapPoint;

// The quiet brain that walks the sidewalk lanes from point to point for ever, stands while
// something is in front and turns back when it stays blocked.
class PedestrianHumanoidController : public SimpleHumanoidController {
public:
    static constexpr float StayTimeout = 4.0f;
    static constexpr float StayTimeoutRounding = 1e-3f;

    PedestrianHumanoidController() = default;
    // A copy makes its own slow update on creation and walks no segment.
    PedestrianHumanoidController(const PedestrianHumanoidController& other);

    void Awake() override;
    void FixedUpdate() override;

    // Without a segment set by traffic, the nearest sidewalk point of the NPC's sector.
    void Init(BaseNPC* controlledNPC) override;
    void DeInit() override;
    void InitPedestrianPath(RoadMap* map, RoadMapPoint* fromPoint, RoadMapPoint* toPoint, int line);

    [[nodiscard]] RoadMapPoint* CurrentFromPoint() const { return currentFromPoint; }
    [[nodiscard]] RoadMapPoint* CurrentToPoint() const { return currentToPoint; }
    [[nodiscard]] int CurrentLine() const { return currentLine; }

private:
    void SlowUpdate();
    void RecalcWalkTarget();

    std::optional<SlowUpdateProc> slowUpdateProc;
    RoadMapPoint* currentFromPoint = nullptr;
    RoadMapPoint* currentToPoint = nullptr;
    RoadMap* m_Map = nullptr;
    int currentLine = 1;
    float stayingTime = 0.0f;
};
