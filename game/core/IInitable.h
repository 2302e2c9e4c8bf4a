#pragma once

// A component of a pooled object that sets itself up per use: the pool calls Init right
// after the object is taken and activated, and DeInit right after it is deactivated on return.
class IInitable {
public:
    virtual ~IInitable() = default;
    virtual void Init() = 0;
    virtual void DeInit() = 0;
};
