/*
 * Holds the settings, particle data and playback state of a particle system, and the renderer that
 * bounds its particles. Callers edit the modules through references, and MinMaxCurve and
 * MinMaxGradient settings become plain values when Evaluate is called during playback. Play, Stop
 * and Pause mainly switch flags in Runtime, while Advance does the moving and emitting frame by
 * frame. Runtime is kept apart from the settings so that copying a system copies its setup but not
 * its live particles.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Gradient.h"
#include "engine/math/Vector3.h"
#include "engine/render/Renderer.h"

#include <cstdint>
#include <random>
#include <span>
#include <vector>

namespace engine {

enum class ParticleSystemCurveMode { Constant = 0, Curve = 1, TwoCurves = 2, TwoConstants = 3 };

// A value that is a constant, a curve over the normalised time, or random between two of
// either.
struct MinMaxCurve {
    ParticleSystemCurveMode mode = ParticleSystemCurveMode::Constant;
    float constantMin = 0.0f;
    float constantMax = 0.0f;
    AnimationCurve curveMin;
    AnimationCurve curveMax;
    float curveMultiplier = 1.0f;

    MinMaxCurve() = default;
    // Converts implicitly, so a plain number can be assigned to a setting. Both bounds get it, so
    // a later switch to TwoConstants still gives that value.
    MinMaxCurve(float constant) : constantMin(constant), constantMax(constant) {}
    MinMaxCurve(float min, float max)
        : mode(ParticleSystemCurveMode::TwoConstants), constantMin(min), constantMax(max) {}
    MinMaxCurve(float multiplier, AnimationCurve curve)
        : mode(ParticleSystemCurveMode::Curve), curveMax(std::move(curve)),
          curveMultiplier(multiplier) {}

    [[nodiscard]] float constant() const { return constantMax; }
    // time is normalised (0..1 over the duration or the lifetime); lerp picks between the
    // two bounds of the random modes.
    [[nodiscard]] float Evaluate(float time, float lerp = 1.0f) const;
};

enum class ParticleSystemGradientMode {
    Color = 0,
    Gradient = 1,
    TwoColors = 2,
    TwoGradients = 3,
    RandomColor = 4
};

// The colour counterpart of MinMaxCurve: one colour or gradient, a blend between two of them, or
// in RandomColor mode a colour picked from gradientMax by lerp.
struct MinMaxGradient {
    ParticleSystemGradientMode mode = ParticleSystemGradientMode::Color;
    Color colorMin = Color::white;
    Color colorMax = Color::white;
    Gradient gradientMin;
    Gradient gradientMax;

    MinMaxGradient() = default;
    MinMaxGradient(const Color& color) : colorMin(color), colorMax(color) {}
    MinMaxGradient(const Color& min, const Color& max)
        : mode(ParticleSystemGradientMode::TwoColors), colorMin(min), colorMax(max) {}

    [[nodiscard]] Color color() const { return colorMax; }
    [[nodiscard]] Color Evaluate(float time, float lerp = 1.0f) const;
};

enum class ParticleSystemSimulationSpace { Local = 0, World = 1 };
enum class ParticleSystemStopBehavior { StopEmittingAndClear = 0, StopEmitting = 1 };
enum class ParticleSystemStopAction { None = 0, Disable = 1, Destroy = 2, Callback = 3 };
enum class ParticleSystemShapeType {
    Sphere = 0,
    Hemisphere = 2,
    Cone = 4,
    Box = 5,
    Circle = 10,
    Edge = 12
};

// Emits, moves and retires particles with game time. Stopping ends emission; the system goes
// quiet (and its stop action runs) once the last particle has died.
class ParticleSystem : public Component {
public:
    // Read while the system runs, so edits through main() work during play; startDelay is
    // evaluated in Restart only. The other start values are evaluated once per particle, at its
    // birth.
    struct MainModule {
        float duration = 5.0f;
        bool loop = true;
        // Takes effect only together with loop: Play then runs one whole duration through Step at
        // once.
        bool prewarm = false;
        MinMaxCurve startDelay = 0.0f;
        MinMaxCurve startLifetime = 5.0f;
        MinMaxCurve startSpeed = 5.0f;
        MinMaxCurve startSize = 1.0f;
        MinMaxCurve startRotation = 0.0f;
        MinMaxGradient startColor = Color::white;
        // Multiplies standard gravity. It is evaluated once per step for all particles together,
        // so the modes with two bounds use their midpoint.
        MinMaxCurve gravityModifier = 0.0f;
        ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
        float simulationSpeed = 1.0f;
        bool useUnscaledTime = false;
        bool playOnAwake = true;
        // New particles are refused at this count; lowering it removes none that are alive.
        int maxParticles = 1000;
        ParticleSystemStopAction stopAction = ParticleSystemStopAction::None;
    };
    // Emits count particles at time and again after each repeatInterval, up to cycleCount times
    // per pass through the duration; a cycleCount of 0 or less repeats until the duration ends.
    struct Burst {
        float time = 0.0f;
        MinMaxCurve count = 30.0f;
        int cycleCount = 1;
        float repeatInterval = 0.01f;
        float probability = 1.0f;
    };
    struct EmissionModule {
        bool enabled = true;
        MinMaxCurve rateOverTime = 10.0f;
        MinMaxCurve rateOverDistance = 0.0f;
        std::vector<Burst> bursts;
    };
    struct ShapeModule {
        bool enabled = true;
        ParticleSystemShapeType shapeType = ParticleSystemShapeType::Cone;
        float radius = 1.0f;
        float angle = 25.0f; // cone half-angle, degrees
        // Scales start positions, not directions, and is the full size of a Box.
        Vector3 scale{1.0f, 1.0f, 1.0f};
    };
    struct Particle {
        Vector3 position;
        Vector3 velocity;
        // Counts down in seconds and the particle is removed at zero; startLifetime keeps the full
        // value.
        float remainingLifetime = 0.0f;
        float startLifetime = 0.0f;
        float startSize = 1.0f;
        float rotation = 0.0f;
        Color32 startColor{255, 255, 255, 255};
        std::uint32_t randomSeed = 0;
    };

    ParticleSystem() = default;
    ParticleSystem(const ParticleSystem& other) = default;

    [[nodiscard]] MainModule& main() { return main_; }
    [[nodiscard]] const MainModule& main() const { return main_; }
    [[nodiscard]] EmissionModule& emission() { return emission_; }
    [[nodiscard]] const EmissionModule& emission() const { return emission_; }
    [[nodiscard]] ShapeModule& shape() { return shape_; }
    [[nodiscard]] const ShapeModule& shape() const { return shape_; }

    [[nodiscard]] std::uint32_t randomSeed() const { return randomSeed_; }
    void SetRandomSeed(std::uint32_t seed) { randomSeed_ = seed; }
    [[nodiscard]] bool useAutoRandomSeed() const { return useAutoRandomSeed_; }
    void SetUseAutoRandomSeed(bool automatic) { useAutoRandomSeed_ = automatic; }

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true,
              ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    void Clear(bool withChildren = true);
    // Emits count particles now with the main module's start values, playing or not.
    void Emit(int count);
    // Advances by t seconds (restart: from a fresh start first).
    void Simulate(float t, bool withChildren = true, bool restart = true);

    [[nodiscard]] bool isPlaying() const { return run_.playing && !run_.paused; }
    [[nodiscard]] bool isEmitting() const { return run_.playing && run_.emitting && !run_.paused; }
    [[nodiscard]] bool isPaused() const { return run_.paused; }
    // False while the last particles of a stopped system are still dying, when isPlaying is false
    // as well.
    [[nodiscard]] bool isStopped() const {
        return !run_.playing && !run_.paused && run_.particles.empty();
    }
    // Emitting or still showing particles (children too when asked).
    [[nodiscard]] bool IsAlive(bool withChildren = true) const;
    [[nodiscard]] int particleCount() const { return static_cast<int>(run_.particles.size()); }
    // Playback position within the duration.
    [[nodiscard]] float time() const { return run_.time; }
    void SetTime(float seconds);
    [[nodiscard]] int GetParticles(std::span<Particle> out) const;
    void SetParticles(std::span<const Particle> particles);

    void OnEnable() override;
    void OnDisable() override;
    // Called by the frame loop after LateUpdate.
    void Advance(float deltaTime, float unscaledDeltaTime);

private:
    // Simulation state belongs to one system: a copy starts stopped and empty.
    struct Runtime {
        Runtime() = default;
        // Copies nothing, and the assignment below keeps the target's own state. This lets
        // ParticleSystem default its copy constructor without duplicating playback.
        Runtime(const Runtime&) {}
        Runtime& operator=(const Runtime&) { return *this; }
        bool playing = false;
        bool emitting = false;
        bool paused = false;
        // Set when a run ends; cleared as the action runs, on a new start or on disable.
        bool stopActionPending = false;
        float time = 0.0f;
        float delay = 0.0f;
        // Parts of a particle owed so far, by time here and by distance below; whole ones are
        // emitted and the remainder kept.
        float emitAccumulator = 0.0f;
        float distanceAccumulator = 0.0f;
        Vector3 lastPosition;
        // Cycles used so far by the burst at the same index, back to zero on each loop.
        std::vector<int> burstCycles;
        std::vector<Particle> particles;
        std::mt19937 random;
        bool seeded = false;
    };

    std::vector<ParticleSystem*> Children() const;
    void Restart();
    void Step(float dt);
    void EmitOne(float normalizedTime);
    float Random01();
    void FinishStop();

    MainModule main_;
    EmissionModule emission_;
    ShapeModule shape_;
    // Used only if useAutoRandomSeed_ is false, and read at the first random draw.
    std::uint32_t randomSeed_ = 0;
    bool useAutoRandomSeed_ = true;
    Runtime run_;
};

// Draws a particle system's particles; bounds cover the live particles.
class ParticleSystemRenderer : public Renderer {
public:
    ParticleSystemRenderer() = default;
    ParticleSystemRenderer(const ParticleSystemRenderer& other) = default;

    [[nodiscard]] Bounds localBounds() const override;
};

} // namespace engine
