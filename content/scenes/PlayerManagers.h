#pragma once

namespace engine {
class Scene;
class World;
} // namespace engine

// The player managers' share of the scenes: the values manager in "Menu" and "Game", and in
// "Game" the factions, targeting, levels and upgrades with their HUD (bars, crosshair, cop
// sliders, upgrade tabs), the message log, the vehicle interactions and the death screen; the
// alternative player model; the progress-reset steps.
namespace content::scenes {

inline constexpr const char* AlternativePlayer = "AlternativePlayer";
// The message log's pooled text row.
inline constexpr const char* InGameLogRow = "InGameLogRow";
// Player level needed to raise a stat from each stat level.
inline constexpr int LevelPerStatLevel[] = {1, 5, 10, 15, 20, 25};
// The shop identifier of the medicine kit.
inline constexpr int MedicineItemID = 500;

void BuildPlayerValues(engine::Scene& scene);
// After the controls HUD ("UI"), the ground and the managers. Also the vehicle interactions
// (get-in, get-out and metro buttons), the death screen with its points and ports, the
// medicine kit button and the vehicles' content the interactions need (Vehicles.h).
void BuildPlayerManagers(engine::Scene& scene);
// The alternative player model for the model switch, and the vehicles' templates; after
// "PlayerRagdoll".
void RegisterPlayerTemplates(engine::World& world);
// The progress reset's steps for the values, the relations and the stat levels.
void RegisterPlayerResetSteps();

} // namespace content::scenes
