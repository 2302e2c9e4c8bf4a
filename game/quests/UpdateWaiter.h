#pragma once

// A per-frame waiter the Updater drives. (C++ keeps a class's own name for its constructors,
// so the one operation is UpdateWaiting.)
class UpdateWaiter {
public:
    virtual ~UpdateWaiter() = default;
    virtual void UpdateWaiting() = 0;
};
