#pragma once

// The graphics and density settings kept in the save store. Only the pedestrian cap is here
// yet: the traffic density slider writes it and the combo window reads it.
class QualityManager {
public:
    static constexpr const char* MaxCountPedestriansKey = "MaxCountPedestrians";
    static constexpr int MinCountPedestrians = 3;
    static constexpr int MaxCountPedestrians = 10;
    static constexpr int DefaultCountPedestrians = 5;

    // The stored value as it stands (written clamped).
    [[nodiscard]] static int CountPedestrians();
    // Stores the value clamped to MinCountPedestrians..MaxCountPedestrians.
    static void SetCountPedestrians(int value);
};
