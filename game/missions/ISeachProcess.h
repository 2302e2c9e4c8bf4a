#pragma once

namespace Game::GlobalComponent {

// A search that SearchProcessing drives: set up once, refreshed now and then, released when
// its object goes.
class ISeachProcess {
public:
    virtual ~ISeachProcess() = default;
    virtual void Initialize() = 0;
    virtual void Processing() = 0;
    virtual void Release() = 0;
};

} // namespace Game::GlobalComponent
