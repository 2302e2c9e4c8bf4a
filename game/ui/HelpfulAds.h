#pragma once

#include "engine/core/Component.h"
#include "game/ui/HelpfullAdsType.h"

#include <string>

// One help offer under the help-offer manager: the question the dialog asks and the help a
// watched video buys. The kinds live with what they help (game/scene).
class HelpfulAds : public engine::Component {
public:
    [[nodiscard]] virtual HelpfullAdsType HelpType() const { return HelpfullAdsType::None; }
    // Applies the help; the video was watched to the end.
    virtual void HelpAccepted() {}

    std::string Message;
};
