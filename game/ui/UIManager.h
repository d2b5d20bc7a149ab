// The UI manager: the panel registry and stack, the click gate, the open operations, the overlay widgets
// that outlive scenes (transition mask, aside screen, note bubble, markers, news line) and the listeners of
// currency, life-timer and item changes. Loading panels (PanelLoader), the widgets (OverlayWidgets), the
// listeners (ChangeListeners) and the chapter reward (ChapterRewardSequence) live in their own classes.
#pragma once

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Vector.h"
#include "engine/routine/Routine.h"
#include "game/app/GameTypes.h"
#include "game/app/SingletonObject.h"
#include "game/ui/ChangeListeners.h"
#include "game/ui/OverlayWidgets.h"
#include "game/ui/PanelBase.h"
#include "game/ui/PanelLoader.h"
#include "game/ui/UIDefine.h"

namespace orbis
{
class Camera;
class Canvas;
class PrefabAsset;
class Text;
class UIImage;
} // namespace orbis

namespace vorta
{

class AsideUI;
class BaseUI;
class ConsumableConfig;
class RollText;
class SceneMainUIBase;
class SplashMaskUI;

// Kept for the whole run, on its own overlay canvas in the start scene. Screens never open panels directly:
// they call the open operations here, which create a panel from its template on first use in a scene
// (registry by panel name), initialise it once and show it. Scene fields (paths on the overlay):
// "UIManagerCanvas", "SplashMaskUI", "CheatUI", "GiftMetor", "AsideUI", "PopMessageBubble",
// "PopMessageText", "CurrencyMetors" (six markers: coin, gem, hint/undo, shuffle, second coin, second gem),
// "RollingText".
class UIManager final : public SingletonObject<UIManager>
{
public:
    // The routine an open operation runs once its panel is there: the panel and the operation's parameters.
    using PanelGetRoutine = std::function<orbis::Routine(PanelBase& panel, const PanelParams& params)>;
    // Makes a routine when it is allowed to run (a gated request that is dropped never starts it).
    using RoutineFactory = std::function<orbis::Routine()>;

    // Seconds the note bubble holds, then fades.
    static constexpr float POP_MESSAGE_HOLD_SECONDS = 1.0f;
    static constexpr float POP_MESSAGE_FADE_SECONDS = 0.5f;
    // Room around the note's text inside its bubble, and the widest a note's text may grow.
    static constexpr float POP_MESSAGE_PADDING = 40.0f;
    static constexpr float POP_MESSAGE_MAX_TEXT_WIDTH = 1100.0f;
    // Markers of the fly-to-counter list.
    static constexpr int METOR_COIN = 0;
    static constexpr int METOR_GEM = 1;
    static constexpr int METOR_BOOSTER = 2;
    static constexpr int METOR_SHUFFLE = 3;

    // The sorting layer of the overlay canvas, kept over every other layer so the mask covers the board too.
    static constexpr const char* OVERLAY_SORTING_LAYER = "UIOverlay";

    // The click gate: while false, UI input that starts an action is ignored. Closed at start.
    static inline bool IsUIClickable = false;

    // The overlay canvas and its widgets.
    orbis::Ref<orbis::Canvas> UIManagerCanvas;
    orbis::Ref<SplashMaskUI> SplashMask;
    orbis::Ref<orbis::SceneObject> CheatPanel;
    orbis::Ref<orbis::SceneObject> GiftMetor;
    orbis::Ref<AsideUI> Aside;
    orbis::Ref<orbis::UIImage> PopMessageBubble;
    orbis::Ref<orbis::Text> PopMessageText;
    std::vector<orbis::Ref<orbis::SceneObject>> CurrencyMetors;
    orbis::Ref<RollText> RollingText;

    // The panel classes the UI knows, with the bundle of each template, in table order.
    static const std::vector<std::pair<std::string, UIDefine::UIType>>& UITypeDic();
    static std::optional<UIDefine::UIType> FindUIType(std::string_view panelName);
    // The simple class name of a panel class ("WinPanel"), its registry and template name.
    template <class T>
    static std::string PanelName()
    {
        return SimpleTypeName(typeid(T));
    }

    // --- Set-up and scene ---

    // Creates the registry, the stack and the listener collections; initialises the mask and the aside screen.
    void Initalize();
    // Binds the UI root of the scene that has just loaded ("UIRoot/Canvas"), its main screen and cameras.
    void InitializeUIRoot();
    orbis::SceneObject* GetSceneUIRoot() const { return m_SceneUIRoot.Get(); }
    orbis::Canvas* GetSceneUIRootCavas() const { return m_SceneUIRootCavas.Get(); }
    SceneMainUIBase* GetSceneMainUI() const { return m_SceneMainUI.Get(); }
    orbis::Camera* GetUICamera() const { return m_UICamera.Get(); }
    orbis::Camera* GetSceneCamera() const { return m_SceneCamera.Get(); }
    // Sets the gate to isShow and shows or hides the main screen.
    void SetSceneMainUI(bool isShow);
    // Destroys every registered panel and empties the registry and the stack.
    void Clear();

    // --- Panels ---

    // Delivers the one instance of the panel of that name in this scene, creating it from its template
    // (and initialising it) when needed; take picks the panel component of the instance. No callback when
    // the name is not a known panel, its template is missing or the instance lacks the component.
    orbis::Routine GetUI_Co(std::string panelName, std::function<BaseUI*(orbis::SceneObject&)> take,
                            std::function<void(BaseUI*)> onGotUI);
    // The same for a panel class.
    template <class T>
    orbis::Routine GetUI(std::function<void(T*)> onGotUI)
    {
        return GetUI_Co(
            PanelName<T>(), [](orbis::SceneObject& object) -> BaseUI* { return object.GetComponent<T>(); },
            [onGotUI = std::move(onGotUI)](BaseUI* ui) {
                if (onGotUI)
                {
                    onGotUI(dynamic_cast<T*>(ui));
                }
            });
    }
    // The registered panel of that name if it is alive, else nullptr.
    BaseUI* FindRegisteredUI(std::string_view panelName) const;
    // Opens the panel of that name through the gate and runs onPanelGet with it and the parameters.
    void GetPanel(std::string panelName, PanelGetRoutine onPanelGet, bool isCheckClickable, PanelParams paramArray);
    // Runs a routine on the UI manager. With the check: dropped (never started) while the gate is closed;
    // otherwise the gate closes, and once the routine ends it reopens and onCoroutineFinish runs.
    void StartUICoroutine(RoutineFactory routine, bool isCheckClickable, std::function<void()> onCoroutineFinish = {});
    // Runs the resource service's template load and waits for its end.
    orbis::Routine LoadUIPrefab_Co(std::string uiName, UIDefine::UIType uiType,
                                   std::function<void(std::shared_ptr<const orbis::PrefabAsset>)> onPrefabLoaded);
    // The panel stack (BaseUI only): push unless on top; pop when on top, else log the error.
    void ActiveUI(BaseUI* ui);
    void DeactiveUI(BaseUI* ui);
    // The shown panels, bottom first.
    std::vector<BaseUI*> GetActivedUIStack() const;
    // If the gate is open: closes it and calls the callback (whose work reopens it); without a callback
    // the gate reopens at once.
    static void CheckAndClick(const std::function<void()>& OnClickSuccessed);

    // The open operations. The panel-specific data reaches the panel through PanelBase::SetOpenParameters.
    void SetAndShowDramaQuestPanel(bool isCheckClickable);
    // [isFromTaskAction]
    void SetAndShowChangeOrnamentPanel(bool isCheckClickable, bool isFromTaskAction);
    void SetAndShowDailyRewardPanel(bool isCheckClickable);
    void ShowDailyChallengePanel(bool isCheckClickable);
    void SetAndShowLifePanel(bool isCheckClickable);
    // missingCoins > 0: opened because a quest costs that many coins more than the player has.
    void SetAndShowHowToPlayPanel(bool isCheckClickable, int missingCoins = 0);
    // One of "RoleChatPanel", "RoleSayPanel", "PhoneChatPanel"; the talk panel's own show runs the talk.
    void SetAndShowTalkPanel(const std::string& talkPanelName, bool isCheckClickable);
    // [ornament item, onGet]: the item is handed over as it is (the unlock panel tells the kinds apart).
    void SetAndShowUnlockOrnamentPanel(bool isCheckClickable, std::any item, std::function<void()> onGet);
    // [consumable config, onGet]
    void SetAndShowUnlockOrnamentPanelForBuyingItem(bool isCheckClickable, const ConsumableConfig& consumableConfig,
                                                     std::function<void()> onGet);
    // [booster config, onGet]
    void SetAndShowBuyBoosterPanel(bool isCheckClickable, const ConsumableConfig& booster, std::function<void()> onGet);
    // Plays the victory sound and shows the win panel (never gated).
    void SetWinPanel();
    // [isLose]; plays the failure sound.
    void SetLosePanel(bool isCheckClickable, bool isLose);

    // The chapter reward sequence: the quest list's chapter-complete animation, then the reward panel, whose
    // closing calls onRewardPanelClose. rewardsBeforeComplete holds the amounts before the reward.
    void PerformChapterCompleteReward(std::map<CurrencyType, int> rewardsBeforeComplete,
                                      std::function<void()> onRewardPanelClose);
    orbis::Routine PerformChapterCompleteReward_Co(std::map<CurrencyType, int> rewardsBeforeComplete,
                                                   std::function<void()> onRewardPanelClose);

    // Closes every shown panel (top first), then enters a level, spending a life when isReduceLife, or
    // opens the lives panel when there is no life.
    void CheckLifeAndSwithToTileScene(bool isReduceLife);
    orbis::Routine CheckLifeAndSwithToTileScene_Co(bool isReduceLife);
    // Closes every shown panel, then enters the daily challenge.
    void EnterActivity();
    orbis::Routine EnterActivity_Co();

    // --- Overlay widgets ---

    // The overlay widgets' operations; OverlayWidgets says what each does.
    orbis::Routine ShowTransitionUI_Co() { return m_Overlay.ShowTransitionUI_Co(); }
    orbis::Routine HideTransitionUI_Co() { return m_Overlay.HideTransitionUI_Co(); }
    void HideOverlayWidgets() { m_Overlay.HideOverlayWidgets(); }
    orbis::Routine SetBlackScreenAside_Co(std::string cotent, std::function<void()> onWait, float waitTime)
    {
        return m_Overlay.SetBlackScreenAside_Co(std::move(cotent), std::move(onWait), waitTime);
    }
    orbis::Routine SetBlackScreenAsideShow_Co(std::string cotent)
    {
        return m_Overlay.SetBlackScreenAsideShow_Co(std::move(cotent));
    }
    orbis::Routine SetBlackScreenAsideHide_Co() { return m_Overlay.SetBlackScreenAsideHide_Co(); }
    void ShowBlackMaskAtOnce(bool isShow) { m_Overlay.ShowBlackMaskAtOnce(isShow); }
    bool IsShowBlackMask() const { return m_Overlay.IsShowBlackMask(); }
    orbis::Routine SetGiftMetorBackground_Co(bool isShow) { return m_Overlay.SetGiftMetorBackground_Co(isShow); }
    void PopMessage(const std::string& Content, bool keepOverlays = false)
    {
        m_Overlay.PopMessage(Content, keepOverlays);
    }
    void ShowRollingText(const std::string& text) { m_Overlay.ShowRollingText(text); }
    orbis::SceneObject* GetCurrencyMetor(CurrencyType currencyType) const
    {
        return m_Overlay.GetCurrencyMetor(currencyType);
    }
    orbis::SceneObject* GetInventoryMetor(InventoryItemType inventoryItemType) const
    {
        return m_Overlay.GetInventoryMetor(inventoryItemType);
    }
    // The story screen's main view is what the player sees: no panel, talk, narration or transition over it.
    // News lines show only then.
    bool IsStoryMainViewShown() const;

    // --- Listeners ---

    // Display objects that show a currency amount (texts or number images).
    void RegisterCurrencyChangeListener(CurrencyType type, orbis::Ref<orbis::Component> display)
    {
        m_Listeners.RegisterCurrency(type, std::move(display));
    }
    void NotifyOnCurrencyChange(CurrencyType type, long long number) { m_Listeners.NotifyCurrency(type, number); }
    // A display object of the life countdown and the callback that updates it (whole seconds).
    void RegisterAddLifeCDListener(orbis::Ref<orbis::Component> display, std::function<void(int)> onChange)
    {
        m_Listeners.RegisterLifeCountdown(std::move(display), std::move(onChange));
    }
    void NotifyOnAddLifeCDChange(float remainSeconds) { m_Listeners.NotifyLifeCountdown(remainSeconds); }
    // An object that reacts to inventory changes and its callback.
    void RegisterItemChangeListener(orbis::Ref<orbis::Component> trigger, std::function<void(InventoryItemType)> onChange)
    {
        m_Listeners.RegisterItem(std::move(trigger), std::move(onChange));
    }
    void NotifyOnItemChange(InventoryItemType type) { m_Listeners.NotifyItem(type); }
    // Drops every currency, life-countdown and item listener (start of every scene change).
    void UnregisterListeners() { m_Listeners.Clear(); }

    // --- Screen geometry ---

    // Screen position of "TopSide/UITopSideBottom" or "BottomSide/UIBottomSideTop" of the match screen;
    // (0, 0) elsewhere.
    orbis::Vec2 GetUISideScreenPos(const std::string& sideName) const;
    // The world point of the UI camera at depth 0 for a screen point, and a world point's screen position.
    orbis::Vec3 GetWorldPosFromScreenPos(orbis::Vec2 screenPos) const;
    orbis::Vec2 GetScreenPos(orbis::Vec3 objectPos) const;

    void ReadFields(orbis::FieldReader& fields) override;

protected:
    void OnSingletonAwake() override;
    void OnSingletonDestroy() override;

private:
    static std::string SimpleTypeName(const std::type_info& type);
    orbis::Routine RunUICoroutine_Co(orbis::Routine routine, bool reopenGate, std::function<void()> onFinish);
    orbis::Routine CheckAndGetPanel_Co(std::string panelName, PanelGetRoutine onPanelGet, PanelParams paramArray);
    // Opens the click gate at the end of a UI action, unless the screen it was started on has been left.
    void ReopenGateFor(const orbis::Ref<orbis::SceneObject>& askedOn, bool hadScreen) const;
    // Hides every shown panel, top first.
    orbis::Routine CloseAllPanels_Co();
    void OpenPanel(const char* panelName, bool isCheckClickable, PanelParams params, PanelGetRoutine onPanelGet);
    void OnApplicationStateChanged();
    // Puts the overlay canvas on its sorting layer, drawn after every other layer.
    void KeepOverlayOnTop();

    orbis::Ref<orbis::SceneObject> m_SceneUIRoot;
    orbis::Ref<orbis::Canvas> m_SceneUIRootCavas;
    orbis::Ref<SceneMainUIBase> m_SceneMainUI;
    orbis::Ref<orbis::Camera> m_UICamera;
    orbis::Ref<orbis::Camera> m_SceneCamera;

    // The registry by panel name and the template loads under way.
    PanelLoader m_Panels{*this};
    std::vector<orbis::Ref<BaseUI>> m_ActivedUIStacks;
    // The transition mask, aside screen, note bubble, news line and markers.
    OverlayWidgets m_Overlay{*this};
    int m_PauseListener = 0;
    int m_FocusListener = 0;
    // The currency, life-countdown and item listeners.
    ChangeListeners m_Listeners;
};

} // namespace vorta
