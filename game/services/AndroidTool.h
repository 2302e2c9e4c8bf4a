#pragma once

#include "engine/core/Component.h"
#include "engine/core/MethodTable.h"
#include "engine/core/Ptr.h"
#include "engine/platform/AndroidJavaClass.h"
#include "engine/platform/AndroidJavaObject.h"
#include "game/services/AndroidToolEnum.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
}

// The platform ad bridge: asks the hosting activity for ads by method name, and takes the
// activity's answer for a watched rewarded video ("AdSuccessCallBack" on "AndroidObj").
// Callers test ShieldAddress first; only the region check clears it.
class AndroidTool : public engine::Component {
public:
    using AdCallBack = std::function<void()>;
    // Identifies a registered answer, for RemoveEvent.
    using AdCallBackId = std::uint64_t;

    static constexpr const char* objName = "AndroidObj";

    // The activity's methods; the bridge calls no other.
    static constexpr const char* gameVideo1 = "GameVideo1";
    static constexpr const char* gameVideo2 = "ChaPing";
    static constexpr const char* gameVideo3 = "BtnChaPing";
    static constexpr const char* gameVideo4 = "KeFu";
    static constexpr const char* gameVideo5 = "MoreGame";
    static constexpr const char* gameVideo6 = "U3DToAndroidExit";
    static constexpr const char* gameVideo7 = "TimerAD";
    static constexpr const char* gameVideo8 = "DeleteAllAD";
    static constexpr const char* Version = "Version";
    static constexpr const char* YinSi = "Hide";
    static constexpr const char* Quit = "QuitGame";
    static constexpr const char* Banner = "ShowBanner";
    // The engine's player class on the Android side, which holds the current activity.
    static constexpr const char* PlayerClass = "com.robotcity.engine.GamePlayer";
    // Raw preference of the distribution channel.
    static constexpr const char* VersionKey = "VersionNum";

    // Made on first use as the persistent object "AndroidObj"; starts the region check.
    [[nodiscard]] static AndroidTool& single();

    void Awake() override;
    void InitData();

    // An interstitial after `delay` seconds (a delayed call of Native).
    void ChaPing(float delay);
    void Native();
    void ShowBanner();

    // Registers the answer of a purpose (replacing the earlier one) and asks for a video.
    AdCallBackId CallAdEvent(AndroidToolEnum type, AdCallBack callBack);
    // The activity's answer: `iStr` is the purpose number "GameVideo1" was asked with.
    void AdSuccessCallBack(std::string iStr);
    // Drops the answer of the purpose when it is still the registered one.
    void RemoveEvent(AndroidToolEnum type, AdCallBackId callBack);
    [[nodiscard]] bool HasEvent(AndroidToolEnum type) const;

    void Ad3Func();
    void KeFu();
    void MoreGame();
    void QuitGame();
    void YinSiButton();
    void ExitCallBack();
    void TimerAD();
    void DeleteAllAD();
    void IniVersion();
    void ShowYuanSheng();

    static void SetVersion(std::string_view _A);
    [[nodiscard]] static std::string GetVersion();
    // The channel's buttons: "Vivo" shows more games, "Oppo" both.
    static void UpdateVersion(engine::GameObject* kefu, engine::GameObject* moregame);

    static void RegisterMethods(engine::MethodTable& table);

    // When set, no region check, interstitials and banners stay silent and rewarded videos
    // are answered at once.
    bool TestMode = false;
    // True at construction; only the region check clears it.
    bool ShieldAddress = true;
    std::string GetjsonText;
    bool isInit = false;
    std::string evaluating = "EVALUATING";
    // Cities without ads (configuration).
    std::vector<std::string> PinBiAddress;

    engine::AndroidJavaClass jc{PlayerClass};
    engine::AndroidJavaObject jo;

private:
    struct Registered {
        AdCallBack callBack;
        AdCallBackId id = 0;
        // Videos asked for and not answered yet; each pays once.
        int outstanding = 0;
    };

    void Ad1Func(AndroidToolEnum type);
    void CallActivity(const char* method, std::vector<engine::AndroidValue> args = {});

    std::map<int, Registered> actions;
    AdCallBackId lastId = 0;

    static engine::Ptr<AndroidTool> _single;
};
