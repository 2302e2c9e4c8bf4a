#pragma once

// The graphics and density settings kept in the save store. Only the traffic caps are here
// yet: the traffic density slider writes them, the combo window reads the pedestrian cap, and
// the traffic takes both.
class QualityManager {
public:
    static constexpr const char* MaxCountPedestriansKey = "MaxCountPedestrians";
    static constexpr int MinCountPedestrians = 3;
    static constexpr int MaxCountPedestrians = 10;
    static constexpr int DefaultCountPedestrians = 5;
    static constexpr const char* MaxCountVehiclesKey = "MaxCountVehicles";
    static constexpr int MinCountVehicles = 3;
    static constexpr int MaxCountVehicles = 10;
    static constexpr int DefaultCountVehicles = 5;

    // The stored values as they stand (written clamped).
    [[nodiscard]] static int CountPedestrians();
    [[nodiscard]] static int CountVehicles();
    // Store the value clamped to its range, refresh the density slider, and hand the value as
    // given to the traffic when there is one.
    static void SetCountPedestrians(int value);
    static void SetCountVehicles(int value);

    // Where the caps go as given. The traffic sits in a folder above and sets these when it
    // wakes; unset, a value is only stored.
    static inline void (*GivePedestriansCapToTraffic)(int value) = nullptr;
    static inline void (*GiveVehiclesCapToTraffic)(int value) = nullptr;
};
