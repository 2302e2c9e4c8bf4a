#pragma once

#include "engine/core/Component.h"
#include "engine/core/MethodTable.h"

// The consent screen of the first scene. Its object's second child is the consent dialog;
// once accepted (the raw preference "YinSi" = 1) the dialog hides and build index 1 loads
// 2 s later.
class YinSi : public engine::Component {
public:
    static constexpr const char* AcceptedKey = "YinSi";

    void Accept();
    // Does nothing: the game runs only with consent, so the dialog stays.
    void Refuse();
    void Next();

    static void RegisterMethods(engine::MethodTable& table);

    void Awake() override;
    void Start() override;

private:
    void StartRegionCheck();

    // The region check contacts an outside service, so it waits for consent.
    bool regionCheckWaitsForConsent_ = false;
};
