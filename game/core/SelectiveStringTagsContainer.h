#pragma once

#include <array>
#include <string_view>

// The named tag lists that editor string fields choose from.
struct SelectiveStringTagsContainer {
    static constexpr std::array<std::string_view, 6> MarkType{"None",  "Pickup", "Kill",
                                                              "Enter", "Exit",   "Use"};
    // The transformer kinds, in alphabetical order.
    static constexpr std::array<std::string_view, 11> TransformerType{
        "AircraftSU37", "Ball", "CrossCoupe", "FireCar", "FutureAircraft", "Helicopter", "Moto",
        "Muscule",      "Tank", "Wagon",      "X6"};
};
