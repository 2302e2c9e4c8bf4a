#pragma once

namespace content {

// Registers the text assets under content/assets with engine::Resources (built into the binary
// so the game and the tests never depend on the working folder).
void RegisterEmbeddedAssets();

} // namespace content
