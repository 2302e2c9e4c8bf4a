#pragma once

namespace engine {
class Transform;
}

namespace Game::GlobalComponent {

class Utils {
public:
    // Copies the local pose of `ethalon` onto `subject`, then of each child onto its
    // counterpart: the subject's child at the same index when the names agree, else its
    // direct child of that name; children without a counterpart are skipped.
    static void CopyTransforms(const engine::Transform* ethalon, engine::Transform* subject);
};

} // namespace Game::GlobalComponent
