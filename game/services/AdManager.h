#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"
#include "engine/platform/AndroidJavaClass.h"
#include "engine/platform/AndroidJavaObject.h"

#include <string>

// The second, static form of the ad bridge; the game does not use it. The publisher's
// details and the ad-network identifiers belong to an edition's configuration: empty here.
class AdManager : public engine::Component {
public:
    // Made on first use as the persistent object "AdManager".
    [[nodiscard]] static AdManager& single();

    // Does nothing; the consent screen calls it when the player refuses.
    static void Quit() {}

    static inline std::string owner;
    static inline std::string registration;
    static inline int ageLimit = 12;
    static inline std::string company;
    static inline std::string email;
    static inline std::string date;
    static inline std::string adNetworkIds[4];
    static inline engine::AndroidJavaClass jc{"com.robotcity.engine.GamePlayer"};
    static inline engine::AndroidJavaObject jo;

private:
    static inline engine::Ptr<AdManager> _single;
};
