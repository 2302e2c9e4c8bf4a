/*
 * Turns parameter values into a weight for each child and passes the weighted children on to be
 * flattened into clips. CollectChildClips reads the two blend parameters, has Weights fill a
 * buffer with one entry per child, then hands each child that counts to CollectClips, which comes
 * back here for a nested tree. Small trees keep their buffers on the stack, so weighing them needs
 * no heap memory.
 */
#include "engine/anim/BlendTree.h"

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorHash.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace engine {

void BlendTree::AddChild(std::shared_ptr<Motion> motion, float threshold) {
    ChildMotion child;
    child.motion = std::move(motion);
    child.threshold = threshold;
    children.push_back(std::move(child));
}

void BlendTree::AddChild(std::shared_ptr<Motion> motion, const Vector2& position) {
    ChildMotion child;
    child.motion = std::move(motion);
    child.position = position;
    children.push_back(std::move(child));
}

std::vector<float> BlendTree::Weights(float x, float y, const ParameterSource& parameters) const {
    std::vector<float> weights(children.size(), 0.0f);
    Weights(x, y, parameters, weights);
    return weights;
}

namespace {
// Room on the stack for the trees animators have; larger ones use the heap.
constexpr std::size_t kLocalChildren = 16;
} // namespace

void BlendTree::Weights(float x, float y, const ParameterSource& parameters,
                        std::span<float> weights) const {
    const std::size_t n = children.size();
    // The buffer may come in uninitialised, and the branches below set only the children that
    // count.
    std::fill(weights.begin(), weights.end(), 0.0f);
    if (n == 0) {
        return;
    }
    // A single child gets full weight before the blend type is looked at, so no parameter matters
    // here.
    if (n == 1) {
        weights[0] = 1.0f;
        return;
    }
    switch (blendType) {
    case BlendTreeType::Simple1D: {
        // Linear between the two neighbours in threshold order, clamped at the ends.
        std::size_t local[kLocalChildren];
        std::vector<std::size_t> heap;
        if (n > kLocalChildren) {
            heap.resize(n);
        }
        // Sorts indices and leaves the children in place, as the weights must stay in child order.
        const std::span<std::size_t> order(n > kLocalChildren ? heap.data() : local, n);
        std::iota(order.begin(), order.end(), 0);
        // A stable insertion sort: std::stable_sort would take a heap buffer.
        for (std::size_t i = 1; i < n; ++i) {
            const std::size_t item = order[i];
            std::size_t j = i;
            // The strict comparison keeps children with equal thresholds in their listed order.
            for (; j > 0 && children[item].threshold < children[order[j - 1]].threshold; --j) {
                order[j] = order[j - 1];
            }
            order[j] = item;
        }
        if (x <= children[order.front()].threshold) {
            weights[order.front()] = 1.0f;
            return;
        }
        if (x >= children[order.back()].threshold) {
            weights[order.back()] = 1.0f;
            return;
        }
        for (std::size_t i = 0; i + 1 < n; ++i) {
            const float a = children[order[i]].threshold;
            const float b = children[order[i + 1]].threshold;
            if (x >= a && x <= b) {
                // For x = 3 between thresholds 2 and 6, t is 0.25 and the weights are 0.75 and
                // 0.25. The test on b > a avoids dividing by zero for equal thresholds.
                const float t = b > a ? (x - a) / (b - a) : 0.0f;
                weights[order[i]] = 1.0f - t;
                weights[order[i + 1]] = t;
                return;
            }
        }
        return;
    }
    case BlendTreeType::Direct: {
        for (std::size_t i = 0; i < n; ++i) {
            // Negative values count as 0 and nothing is normalised: 0.5 and 0.8 stay as they are
            // and add up to 1.3.
            weights[i] =
                std::max(0.0f, parameters.FloatParameter(children[i].directBlendParameterHash.Of(
                                   children[i].directBlendParameter)));
        }
        return; // direct weights are used as given
    }
    case BlendTreeType::SimpleDirectional2D:
    case BlendTreeType::FreeformDirectional2D:
    case BlendTreeType::FreeformCartesian2D: {
        // Gradient band interpolation in the plane of the two parameters.
        const Vector2 p{x, y};
        float total = 0.0f;
        for (std::size_t i = 0; i < n; ++i) {
            const Vector2 pi = children[i].position;
            float h = 1.0f;
            for (std::size_t j = 0; j < n; ++j) {
                if (i == j) {
                    continue;
                }
                const Vector2 pij = children[j].position - pi;
                const float lengthSq = Vector2::Dot(pij, pij);
                // Children at the same position have no direction between them, and dividing by
                // their distance would fail.
                if (lengthSq <= 0.0f) {
                    continue;
                }
                // The fraction of the way from child i to child j is taken off 1, and the nearest
                // rival decides. With children at (0,0) and (1,0) and the point at (0.25,0), the
                // weights are 0.75 and 0.25.
                h = std::min(h, 1.0f - Vector2::Dot(p - pi, pij) / lengthSq);
            }
            weights[i] = std::max(0.0f, h);
            total += weights[i];
        }
        // Scales the weights to sum to 1; if no child has any, they stay 0.
        if (total > 0.0f) {
            for (float& w : weights) {
                w /= total;
            }
        }
        return;
    }
    }
    return;
}

void BlendTree::CollectChildClips(const ParameterSource& parameters,
                                  const RuntimeAnimatorController& controller, float weight,
                                  std::vector<WeightedClip>& out) const {
    const float x = parameters.FloatParameter(blendParameterHash.Of(blendParameter));
    const float y = parameters.FloatParameter(blendParameterYHash.Of(blendParameterY));
    const std::size_t n = children.size();
    float local[kLocalChildren];
    std::vector<float> heap;
    if (n > kLocalChildren) {
        heap.resize(n);
    }
    const std::span<float> weights(n > kLocalChildren ? heap.data() : local, n);
    Weights(x, y, parameters, weights);
    for (std::size_t i = 0; i < children.size(); ++i) {
        if (weights[i] > 0.0f) {
            // Weights multiply down nested trees: a child of 0.4 in a tree of 0.5 passes on 0.2.
            // Children without weight are not visited at all.
            CollectClips(children[i].motion, parameters, controller, weight * weights[i], out);
        }
    }
}

// One looping child is enough; children without a motion are skipped, and an empty tree does not
// loop.
bool BlendTree::isLooping() const {
    return std::any_of(children.begin(), children.end(),
                       [](const ChildMotion& c) { return c.motion && c.motion->isLooping(); });
}

} // namespace engine
