/*
 * Runs a particle system from its settings and its own random generator, and measures the space
 * the particles fill. Advance scales the frame time and hands it to Step, which ages and moves
 * live particles, then spends the time on delay, rates and bursts, each new particle passing
 * through EmitOne. Stop ends emission and, unless told to clear, leaves the remaining particles to
 * later steps. FinishStop runs the stop action once no particle remains. All of this shares the
 * state in run_.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace engine {

namespace {
// Physics lives in another module; particles fall with the engine's standard gravity.
constexpr Vector3 kGravity{0.0f, -9.81f, 0.0f};
} // namespace

// Only the modes with two bounds use lerp: 0 gives the minimum and 1, the default, the maximum, so
// constants 2 and 6 with lerp 0.25 give 3. The multiplier scales curve results and leaves
// constants alone.
float MinMaxCurve::Evaluate(float time, float lerp) const {
    switch (mode) {
    case ParticleSystemCurveMode::Constant:
        return constantMax;
    case ParticleSystemCurveMode::TwoConstants:
        return Mathf::Lerp(constantMin, constantMax, lerp);
    case ParticleSystemCurveMode::Curve:
        return curveMax.Evaluate(time) * curveMultiplier;
    case ParticleSystemCurveMode::TwoCurves:
        return Mathf::Lerp(curveMin.Evaluate(time), curveMax.Evaluate(time), lerp) *
               curveMultiplier;
    }
    return constantMax;
}

Color MinMaxGradient::Evaluate(float time, float lerp) const {
    switch (mode) {
    case ParticleSystemGradientMode::Color:
        return colorMax;
    case ParticleSystemGradientMode::TwoColors:
        return Color::Lerp(colorMin, colorMax, lerp);
    case ParticleSystemGradientMode::Gradient:
        return gradientMax.Evaluate(time);
    case ParticleSystemGradientMode::TwoGradients:
        return Color::Lerp(gradientMin.Evaluate(time), gradientMax.Evaluate(time), lerp);
    // Here lerp is the position in the gradient instead of a blend, so a random draw picks one of
    // its colours and time plays no part.
    case ParticleSystemGradientMode::RandomColor:
        return gradientMax.Evaluate(lerp);
    }
    return colorMax;
}

// The search can return this system too; leaving it out keeps the withChildren loops from handling
// their caller twice.
std::vector<ParticleSystem*> ParticleSystem::Children() const {
    std::vector<ParticleSystem*> out;
    for (ParticleSystem* system : gameObject()->GetComponentsInChildren<ParticleSystem>(true)) {
        if (system != this) {
            out.push_back(system);
        }
    }
    return out;
}

// Seeds on the first draw and not again, so a fixed seed must be set before the system first plays
// or emits. Restart does not reseed: a second play continues the sequence instead of repeating it.
float ParticleSystem::Random01() {
    if (!run_.seeded) {
        const std::uint32_t seed = useAutoRandomSeed_
                                       ? static_cast<std::uint32_t>(Random::Range(0, INT_MAX))
                                       : randomSeed_;
        run_.random.seed(seed);
        run_.seeded = true;
    }
    return std::uniform_real_distribution<float>(0.0f, 1.0f)(run_.random);
}

// Rewinds the clock and counters but leaves live particles alone. Storing the current position
// keeps movement made before the start out of the distance emission.
void ParticleSystem::Restart() {
    run_.time = 0.0f;
    run_.delay = std::max(0.0f, main_.startDelay.Evaluate(0.0f, Random01()));
    run_.emitAccumulator = 0.0f;
    run_.distanceAccumulator = 0.0f;
    run_.lastPosition = transform()->position();
    run_.burstCycles.assign(emission_.bursts.size(), 0);
}

void ParticleSystem::Play(bool withChildren) {
    if (run_.paused) {
        run_.paused = false;
    } else if (!run_.playing) {
        Restart();
        run_.playing = true;
        run_.emitting = true;
        // Starting again cancels a stop action still waiting for the particles of the previous
        // run.
        run_.stopActionPending = false;
        if (main_.prewarm && main_.loop) {
            Step(main_.duration);
        }
    }
    if (withChildren) {
        for (ParticleSystem* child : Children()) {
            child->Play(false);
        }
    }
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
    // Taken before the flags are reset, so stopping an idle system queues no stop action.
    const bool wasRunning = run_.playing || run_.paused;
    run_.playing = false;
    run_.emitting = false;
    run_.paused = false;
    run_.time = 0.0f;
    if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) {
        run_.particles.clear();
    }
    if (wasRunning) {
        run_.stopActionPending = true;
        // With nothing left to die out the action runs at once; otherwise Step runs it after the
        // last particle is gone.
        if (run_.particles.empty()) {
            FinishStop();
        }
    }
    if (withChildren) {
        for (ParticleSystem* child : Children()) {
            child->Stop(false, behavior);
        }
    }
}

void ParticleSystem::Pause(bool withChildren) {
    if (run_.playing || !run_.particles.empty()) {
        run_.paused = true;
    }
    if (withChildren) {
        for (ParticleSystem* child : Children()) {
            child->Pause(false);
        }
    }
}

void ParticleSystem::Clear(bool withChildren) {
    run_.particles.clear();
    if (withChildren) {
        for (ParticleSystem* child : Children()) {
            child->Clear(false);
        }
    }
}

void ParticleSystem::Emit(int count) {
    const float normalized = main_.duration > 0.0f ? run_.time / main_.duration : 0.0f;
    for (int i = 0; i < count; ++i) {
        EmitOne(normalized);
    }
}

// Calls Step directly, so simulationSpeed does not scale t and an earlier pause does not block it.
// Without restart, a system that is not playing only ages and moves its particles.
void ParticleSystem::Simulate(float t, bool withChildren, bool restart) {
    if (restart) {
        run_.particles.clear();
        Restart();
        run_.playing = true;
        run_.emitting = true;
    }
    Step(std::max(0.0f, t));
    // Simulating leaves the system paused at the simulated time, so it can be inspected there.
    run_.paused = true;
    if (withChildren) {
        for (ParticleSystem* child : Children()) {
            child->Simulate(t, false, restart);
        }
    }
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    if (isEmitting() || !run_.particles.empty()) {
        return true;
    }
    if (withChildren) {
        for (ParticleSystem* child : Children()) {
            if (child->IsAlive(false)) {
                return true;
            }
        }
    }
    return false;
}

void ParticleSystem::SetTime(float seconds) {
    run_.time = std::clamp(seconds, 0.0f, std::max(0.0f, main_.duration));
}

int ParticleSystem::GetParticles(std::span<Particle> out) const {
    const std::size_t n = std::min(out.size(), run_.particles.size());
    std::copy_n(run_.particles.begin(), n, out.begin());
    return static_cast<int>(n);
}

void ParticleSystem::SetParticles(std::span<const Particle> particles) {
    const std::size_t n =
        std::min(particles.size(), static_cast<std::size_t>(std::max(0, main_.maxParticles)));
    run_.particles.assign(particles.begin(), particles.begin() + static_cast<std::ptrdiff_t>(n));
    std::erase_if(run_.particles, [](const Particle& p) { return p.remainingLifetime <= 0.0f; });
}

void ParticleSystem::OnEnable() {
    RenderSystem::Get().Add(this);
    if (main_.playOnAwake) {
        Play(false);
    }
}

void ParticleSystem::OnDisable() {
    // Switched off, a system is silent and empty; its stop action is not for this case.
    run_.playing = false;
    run_.emitting = false;
    run_.paused = false;
    run_.stopActionPending = false;
    run_.particles.clear();
    if (RenderSystem* system = RenderSystem::Find()) {
        system->Remove(this);
    }
}

// Stopped systems are stepped too, so that particles left after Stop still age and die. A
// simulationSpeed of 2 turns a 0.02 s frame into 0.04 s; a negative one counts as zero.
void ParticleSystem::Advance(float deltaTime, float unscaledDeltaTime) {
    if (run_.paused) {
        return;
    }
    const float dt = (main_.useUnscaledTime ? unscaledDeltaTime : deltaTime) *
                     std::max(0.0f, main_.simulationSpeed);
    if (dt > 0.0f) {
        Step(dt);
    }
}

// Builds one particle for normalizedTime, or nothing when the system is full. The number and order
// of the Random01 draws matter for a fixed seed: an added or moved draw changes the particles that
// follow.
void ParticleSystem::EmitOne(float normalizedTime) {
    if (static_cast<int>(run_.particles.size()) >= main_.maxParticles) {
        return;
    }
    Particle p;
    p.startLifetime = std::max(0.0f, main_.startLifetime.Evaluate(normalizedTime, Random01()));
    p.remainingLifetime = p.startLifetime;
    p.startSize = main_.startSize.Evaluate(normalizedTime, Random01());
    p.rotation = main_.startRotation.Evaluate(normalizedTime, Random01());
    p.startColor = static_cast<Color32>(main_.startColor.Evaluate(normalizedTime, Random01()));
    p.randomSeed = static_cast<std::uint32_t>(Random01() * 4294967040.0f);
    const float speed = main_.startSpeed.Evaluate(normalizedTime, Random01());

    Vector3 position = Vector3::zero;
    Vector3 direction = Vector3::forward;
    if (shape_.enabled) {
        const float u = Random01();
        const float v = Random01();
        const float w = Random01();
        const float azimuth = u * 2.0f * Mathf::PI;
        switch (shape_.shapeType) {
        case ParticleSystemShapeType::Sphere:
        case ParticleSystemShapeType::Hemisphere: {
            const float z =
                shape_.shapeType == ParticleSystemShapeType::Sphere ? v * 2.0f - 1.0f : v;
            const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
            direction = {r * std::cos(azimuth), r * std::sin(azimuth), z};
            // The cube root fills the volume evenly, as volume grows with the cube of the radius:
            // w = 0.125 lands at half the radius.
            position = direction * (shape_.radius * std::cbrt(w));
            break;
        }
        case ParticleSystemShapeType::Cone: {
            // The square root spreads points evenly over the base disc. The lean grows with
            // distance from the axis: with an angle of 25 degrees the rim leans the full 25, while
            // v = 0.25 gives radial 0.5 and about 13 degrees.
            const float radial = std::sqrt(v);
            const Vector3 disc{radial * std::cos(azimuth), radial * std::sin(azimuth), 0.0f};
            position = disc * shape_.radius;
            const float spread = std::tan(shape_.angle * Mathf::Deg2Rad);
            direction = Vector3(disc.x * spread, disc.y * spread, 1.0f).normalized();
            break;
        }
        case ParticleSystemShapeType::Box:
            position = {u - 0.5f, v - 0.5f, w - 0.5f};
            break;
        case ParticleSystemShapeType::Circle:
            direction = {std::cos(azimuth), std::sin(azimuth), 0.0f};
            position = direction * (shape_.radius * std::sqrt(v));
            break;
        case ParticleSystemShapeType::Edge:
            position = {(u * 2.0f - 1.0f) * shape_.radius, 0.0f, 0.0f};
            direction = Vector3::up;
            break;
        }
        position = Vector3::Scale(position, shape_.scale);
    }
    // World particles are converted once at birth, so later movement of the object does not carry
    // them along.
    if (main_.simulationSpace == ParticleSystemSimulationSpace::World) {
        position = transform()->TransformPoint(position);
        direction = transform()->TransformDirection(direction);
    }
    p.position = position;
    p.velocity = direction * speed;
    // A particle with no lifetime is dropped here, as it would otherwise exist until the next
    // step.
    if (p.remainingLifetime > 0.0f) {
        run_.particles.push_back(p);
    }
}

// Existing particles are handled before emission, so one born in this step keeps its full lifetime
// and start position until the next.
void ParticleSystem::Step(float dt) {
    // Age and move what is alive.
    const float gravity = main_.gravityModifier.Evaluate(
        main_.duration > 0.0f ? run_.time / main_.duration : 0.0f, 0.5f);
    for (Particle& p : run_.particles) {
        p.remainingLifetime -= dt;
        p.velocity += kGravity * (gravity * dt);
        p.position += p.velocity * dt;
    }
    std::erase_if(run_.particles, [](const Particle& p) { return p.remainingLifetime <= 0.0f; });

    if (run_.playing && run_.emitting) {
        float step = dt;
        // The delay uses up step time first and the remainder emits: a delay of 0.03 in a step of
        // 0.05 leaves 0.02. The playback time stands still meanwhile.
        if (run_.delay > 0.0f) {
            const float waited = std::min(run_.delay, step);
            run_.delay -= waited;
            step -= waited;
        }
        const float duration = std::max(1e-4f, main_.duration);
        // Cuts the step at the end of the duration, so that a loop wraps there: with duration 5
        // and time 4.9, a step of 0.3 becomes 0.1 up to the end and 0.2 from the start.
        while (step > 0.0f && run_.emitting) {
            const float chunk = std::min(step, duration - run_.time);
            const float t0 = run_.time;
            const float t1 = t0 + chunk;
            if (emission_.enabled) {
                // Fractions carry over between steps: a rate of 10 over 0.25 s adds 2.5, which
                // emits two and keeps 0.5.
                run_.emitAccumulator +=
                    std::max(0.0f, emission_.rateOverTime.Evaluate(t0 / duration, Random01())) *
                    chunk;
                const Vector3 here = transform()->position();
                run_.distanceAccumulator +=
                    std::max(0.0f, emission_.rateOverDistance.Evaluate(t0 / duration, 0.5f)) *
                    Vector3::Distance(here, run_.lastPosition);
                run_.lastPosition = here;
                while (run_.emitAccumulator >= 1.0f) {
                    // Spent even if EmitOne refuses, so a full system builds up no backlog to
                    // release later.
                    run_.emitAccumulator -= 1.0f;
                    EmitOne(t1 / duration);
                }
                while (run_.distanceAccumulator >= 1.0f) {
                    run_.distanceAccumulator -= 1.0f;
                    EmitOne(t1 / duration);
                }
                run_.burstCycles.resize(emission_.bursts.size(), 0);
                for (std::size_t i = 0; i < emission_.bursts.size(); ++i) {
                    const Burst& burst = emission_.bursts[i];
                    int& fired = run_.burstCycles[i];
                    // A cycleCount of 0 or less sets no limit; the check against t1 then ends the
                    // loop, and the floor on the interval makes sure it is reached. With time 1
                    // and interval 0.5 the cycles fall at 1, 1.5 and 2.
                    while ((burst.cycleCount <= 0 || fired < burst.cycleCount)) {
                        const float at = burst.time + fired * std::max(1e-4f, burst.repeatInterval);
                        if (at >= t1 || at > duration) {
                            break;
                        }
                        // Counted before the probability roll, so a failed roll uses up its cycle.
                        ++fired;
                        // Cycles behind t0, for instance after SetTime jumped ahead, count as done
                        // without emitting.
                        if (at < t0 && !(t0 == 0.0f && at == 0.0f)) {
                            continue;
                        }
                        if (Random01() <= burst.probability) {
                            const int count = static_cast<int>(
                                std::nearbyint(burst.count.Evaluate(at / duration, Random01())));
                            for (int n = 0; n < count; ++n) {
                                EmitOne(at / duration);
                            }
                        }
                    }
                }
            }
            run_.time = t1;
            step -= chunk;
            if (run_.time >= duration - 1e-6f) {
                if (main_.loop) {
                    run_.time = 0.0f;
                    run_.burstCycles.assign(emission_.bursts.size(), 0);
                } else {
                    run_.time = duration;
                    // playing stays set here, so the system still counts as playing until its last
                    // particle dies.
                    run_.emitting = false;
                    run_.stopActionPending = true;
                }
            }
        }
    }

    // This must come before the check below, which needs playing cleared to run the stop action in
    // the same step.
    if (run_.playing && !run_.emitting && run_.particles.empty()) {
        run_.playing = false;
    }
    if (!run_.playing && run_.stopActionPending && run_.particles.empty()) {
        FinishStop();
    }
}

void ParticleSystem::FinishStop() {
    // Cleared first, so that the action runs once even if it leads back into this system.
    run_.stopActionPending = false;
    switch (main_.stopAction) {
    case ParticleSystemStopAction::None:
        break;
    case ParticleSystemStopAction::Disable:
        gameObject()->SetActive(false);
        break;
    case ParticleSystemStopAction::Destroy:
        Object::Destroy(gameObject());
        break;
    case ParticleSystemStopAction::Callback:
        gameObject()->SendMessage("OnParticleSystemStopped",
                                  SendMessageOptions::DontRequireReceiver);
        break;
    }
}

Bounds ParticleSystemRenderer::localBounds() const {
    const ParticleSystem* system = gameObject()->GetComponent<ParticleSystem>();
    if (system == nullptr || system->particleCount() == 0) {
        return Bounds();
    }
    std::vector<ParticleSystem::Particle> particles(
        static_cast<std::size_t>(system->particleCount()));
    (void)system->GetParticles(particles);
    // World positions are brought back into the object's space, since the result is in local
    // coordinates.
    const bool world = system->main().simulationSpace == ParticleSystemSimulationSpace::World;
    auto local = [&](const Vector3& p) {
        return world ? transform()->InverseTransformPoint(p) : p;
    };
    Bounds b(local(particles.front().position), Vector3::zero);
    float size = 0.0f;
    for (const auto& p : particles) {
        b.Encapsulate(local(p.position));
        size = std::max(size, p.startSize);
    }
    // The box so far covers positions only, so it is grown by the largest start size found.
    b.Expand(size);
    return b;
}

} // namespace engine
