/*
 * Opens, stacks and closes the panels of the current scene and keeps the click gate that stops
 * gated actions from overlapping. An open request runs from OpenPanel through GetPanel and
 * StartUICoroutine to CheckAndGetPanel_Co, which has m_Panels deliver the instance and then awaits
 * the step built by ShowWith. IsUIClickable is closed when a gated request starts and reopened
 * when it ends, unless the scene's UI root has changed in between. m_ActivedUIStacks holds the
 * shown panels, newest last. InitializeUIRoot finds the scene's root, main screen and cameras, on
 * which the gate checks and the screen geometry rest.
 */
#include "game/ui/UIManager.h"

#include <algorithm>

#include "engine/assets/PrefabAsset.h"
#include "engine/core/FieldReader.h"
#include "engine/core/SceneManager.h"
#include "engine/log/Log.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/SortingLayers.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/app/BaseUtilities.h"
#include "game/app/SceneFSMManager.h"
#include "game/config/ConsumableConfig.h"
#include "game/player/PlayerDataManager.h"
#include "game/res/AudioManager.h"
#include "game/res/ResourceManager.h"
#include "game/services/Analysis.h"
#include "game/ui/AsideUI.h"
#include "game/ui/CheerMainUI.h"
#include "game/ui/BaseUI.h"
#include "game/ui/ChapterRewardSequence.h"
#include "game/ui/RollText.h"
#include "game/ui/SceneMainUIBase.h"
#include "game/ui/SplashMaskUI.h"

namespace vorta
{

namespace
{
// Registered type names of the two main screens (their classes belong to the story and match screens).
constexpr std::string_view CHEER_MAIN_UI = "CheerMainUI";
constexpr std::string_view TILE_MAIN_UI = "TileMainUI";
constexpr const char* ACTIVITY_LEVEL_ID = "100001";

// The step of an open operation: what to do with the panel before it shows, then the show itself.
orbis::Routine ShowPanel_Co(orbis::Ref<PanelBase> panel, std::function<void(PanelBase&)> beforeShow)
{
    PanelBase* target = panel.Get();
    if (target == nullptr)
    {
        co_return;
    }
    if (beforeShow)
    {
        beforeShow(*target);
    }
    // The reference is tested again because beforeShow runs foreign code that may have destroyed
    // the panel; target alone would not show that.
    if (panel)
    {
        co_await target->ShowUI_Co();
    }
}

// Turns a plain preparation function into the routine an open request awaits once its panel
// exists. An empty beforeShow gives an empty step, so the panel is shown with no preparation.
UIManager::PanelGetRoutine ShowWith(std::function<void(PanelBase&, const PanelParams&)> beforeShow)
{
    return [beforeShow = std::move(beforeShow)](PanelBase& panel, const PanelParams& params) {
        std::function<void(PanelBase&)> step;
        if (beforeShow)
        {
            // The parameters are copied into the step, so the routine does not depend on the
            // caller's reference while it is suspended.
            step = [beforeShow, params](PanelBase& p) { beforeShow(p, params); };
        }
        return ShowPanel_Co(orbis::Ref<PanelBase>(&panel), std::move(step));
    };
}

void PlayMulti(AudioDefine sound, orbis::Vec3 pos)
{
    if (auto* audio = AudioManager::Instance())
    {
        audio->PlayMultiSound(sound, pos);
    }
}

} // namespace

// ---------------------------------------------------------------------------------------------------------
// Set-up and scene

const std::vector<std::pair<std::string, UIDefine::UIType>>& UIManager::UITypeDic()
{
    // Each name does three jobs: it is the registry key, the name the template is loaded by and
    // the type name of the component looked for on the instance. A panel that is not listed here
    // is not loaded, and PanelLoader::Get_Co then ends without calling back.
    static const std::vector<std::pair<std::string, UIDefine::UIType>> table = {
        {"ChangeOrnamentPanel", UIDefine::UIType::CheerGame}, {"DailyRewardPanel", UIDefine::UIType::CheerGame},
        {"DramaTaskPanel", UIDefine::UIType::CheerGame},      {"PhoneChatPanel", UIDefine::UIType::CheerGame},
        {"RoleChatPanel", UIDefine::UIType::CheerGame},       {"UnlockOrnamentPanel", UIDefine::UIType::CheerGame},
        {"RoleSayPanel", UIDefine::UIType::CheerGame},        {"ChapterRewardPanel", UIDefine::UIType::CheerGame},
        {"LifePanel", UIDefine::UIType::CheerGame},           {"HowToPlayPanel", UIDefine::UIType::CheerGame},
        {"WinPanel", UIDefine::UIType::TileGame},             {"LosePanel", UIDefine::UIType::TileGame},
        {"DailyChallengePanel", UIDefine::UIType::CheerGame}, {"BuyBoosterPanel", UIDefine::UIType::TileGame},
    };
    return table;
}

std::optional<UIDefine::UIType> UIManager::FindUIType(std::string_view panelName)
{
    for (const auto& [name, type] : UITypeDic())
    {
        if (name == panelName)
        {
            return type;
        }
    }
    return std::nullopt;
}

// Cuts the namespaces off a type name: in "vorta::WinPanel" the last "::" is at 5, so the text
// from 7 on, "WinPanel", is returned. A name without "::" comes back whole.
std::string UIManager::SimpleTypeName(const std::type_info& type)
{
    std::string name = BaseUtilities::DemangledTypeName(type);
    const auto colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

// The strings are the keys of the stored fields and some differ from the members they fill:
// "SplashMaskUI" fills SplashMask, "CheatUI" fills CheatPanel and "AsideUI" fills Aside. Renaming
// a member therefore does not call for a new key, while changing a key breaks the link to the
// stored data.
void UIManager::ReadFields(orbis::FieldReader& fields)
{
    fields.ReadRef("UIManagerCanvas", UIManagerCanvas);
    fields.ReadRef("SplashMaskUI", SplashMask);
    fields.ReadRef("CheatUI", CheatPanel);
    fields.ReadRef("GiftMetor", GiftMetor);
    fields.ReadRef("AsideUI", Aside);
    fields.ReadRef("PopMessageBubble", PopMessageBubble);
    fields.ReadRef("PopMessageText", PopMessageText);
    fields.ReadRefs("CurrencyMetors", CurrencyMetors);
    fields.ReadRef("RollingText", RollingText);
}

void UIManager::KeepOverlayOnTop()
{
    std::vector<std::string> order = orbis::SortingLayers::Names();
    // Taking the layer out before appending it leaves one entry, at the end, however often this
    // runs: A, overlay, B becomes A, B, overlay.
    std::erase(order, std::string(OVERLAY_SORTING_LAYER));
    order.emplace_back(OVERLAY_SORTING_LAYER);
    orbis::SortingLayers::SetOrder(order);
    if (auto* canvas = UIManagerCanvas.Get())
    {
        canvas->SetSortingLayerName(OVERLAY_SORTING_LAYER);
    }
}

void UIManager::OnSingletonAwake()
{
    // The flag is ignored, so the handler does the same whichever value the listener is called
    // with. The lambda holds this manager's address, which is why OnSingletonDestroy has to remove
    // it.
    m_PauseListener = orbis::Application::AddPauseListener([this](bool) { OnApplicationStateChanged(); });
}

void UIManager::OnSingletonDestroy()
{
    // Zero stands for no listener, so a second call, or one without a registration, does nothing.
    if (m_PauseListener != 0)
    {
        orbis::Application::RemovePauseListener(m_PauseListener);
        m_PauseListener = 0;
    }
}

void UIManager::OnApplicationStateChanged()
{
    if (IsShowBlackMask())
    {
        ShowBlackMaskAtOnce(false);
    }
}

void UIManager::Initalize()
{
    KeepOverlayOnTop();
    // Forget drops the references without destroying the panels, unlike Clear, which destroys
    // them. The stack is emptied with it so that no entry of the former scene stays on top.
    m_Panels.Forget();
    m_ActivedUIStacks.clear();
    UnregisterListeners();
    if (auto* mask = SplashMask.Get())
    {
        mask->Init();
    }
    if (auto* aside = Aside.Get())
    {
        aside->Init();
    }
    if (auto* line = RollingText.Get())
    {
        // The news line goes as soon as anything covers the story screen's main view (or another screen is up).
        line->SetShownWhile([] {
            // The manager is looked up on each call instead of being captured, so the line holds
            // no pointer to it. IsClosing is asked first, which keeps Instance from being called
            // during shutdown; the answer is then no and the line is emptied.
            const UIManager* ui = UIManager::IsClosing() ? nullptr : UIManager::Instance();
            return ui != nullptr && ui->IsStoryMainViewShown();
        });
    }
}

void UIManager::InitializeUIRoot()
{
    // The references are dropped before the search, so a scene without "UIRoot" or its "Canvas"
    // leaves them empty instead of pointing at the former scene. A changed m_SceneUIRoot is also
    // how pending loads and gated actions notice that their screen is gone.
    m_SceneUIRoot.Reset();
    m_SceneUIRootCavas.Reset();
    m_SceneMainUI.Reset();
    m_SceneCamera.Reset();
    // Layers the new scene's parts added go under the overlay.
    KeepOverlayOnTop();
    orbis::SceneManager& scenes = orbis::SceneManager::Instance();
    orbis::SceneObject* root = scenes.FindObject("UIRoot");
    if (root == nullptr)
    {
        return;
    }
    orbis::SceneObject* canvas = root->Find("Canvas");
    if (canvas == nullptr)
    {
        return;
    }
    m_SceneUIRoot.Reset(canvas);
    m_SceneUIRootCavas.Reset(canvas->GetComponent<orbis::Canvas>());
    // A scene may have a root and canvas but no main screen; panels can still be placed under the
    // canvas then, while the camera set-up below is skipped.
    SceneMainUIBase* mainUI = root->GetComponentInChildren<SceneMainUIBase>(true);
    if (mainUI == nullptr)
    {
        return;
    }
    m_SceneMainUI.Reset(mainUI);
    orbis::SceneObject* mainCamera = scenes.FindObject("Main Camera");
    m_UICamera.Reset(mainCamera != nullptr ? mainCamera->GetComponent<orbis::Camera>() : nullptr);
    if (auto* overlay = UIManagerCanvas.Get())
    {
        overlay->SetWorldCamera(m_UICamera.Get());
    }
    // The screen is recognised by its registered type name; for any other main screen
    // m_SceneCamera stays empty.
    if (mainUI->GetTypeName() == CHEER_MAIN_UI)
    {
        orbis::SceneObject* avatarCamera = scenes.FindObject("AvatarCamera");
        m_SceneCamera.Reset(avatarCamera != nullptr ? avatarCamera->GetComponent<orbis::Camera>() : nullptr);
    }
}

void UIManager::SetSceneMainUI(bool isShow)
{
    // The gate follows the main screen, open when it shows and closed when it hides, and is set
    // even when the scene has no main screen.
    IsUIClickable = isShow;
    SceneMainUIBase* mainUI = m_SceneMainUI.Get();
    if (mainUI == nullptr)
    {
        return;
    }
    if (isShow)
    {
        mainUI->ActiveUI();
    }
    else
    {
        mainUI->DeactiveUI();
    }
}

void UIManager::Clear()
{
    m_Panels.DestroyAll();
    m_ActivedUIStacks.clear();
}

// ---------------------------------------------------------------------------------------------------------
// Panels

BaseUI* UIManager::FindRegisteredUI(std::string_view panelName) const
{
    return m_Panels.Find(panelName);
}

// Without a resource manager the routine ends and onPrefabLoaded is not called;
// PanelLoader::Get_Co then finds no prefab and gives up.
orbis::Routine UIManager::LoadUIPrefab_Co(std::string uiName, UIDefine::UIType uiType,
                                          std::function<void(std::shared_ptr<const orbis::PrefabAsset>)> onPrefabLoaded)
{
    if (auto* resources = ResourceManager::Instance())
    {
        co_await resources->LoadUIPrefab_Co(std::move(uiName), uiType, std::move(onPrefabLoaded));
    }
}

orbis::Routine UIManager::GetUI_Co(std::string panelName, std::function<BaseUI*(orbis::SceneObject&)> take,
                                   std::function<void(BaseUI*)> onGotUI)
{
    return m_Panels.Get_Co(std::move(panelName), std::move(take), std::move(onGotUI));
}

orbis::Routine UIManager::RunUICoroutine_Co(orbis::Routine routine, bool reopenGate, std::function<void()> onFinish)
{
    // The current root is noted before the wait, since the routine may last beyond a scene change
    // and the comparison afterwards needs the old one.
    const orbis::Ref<orbis::SceneObject> askedOn = m_SceneUIRoot;
    const bool hadScreen = askedOn.Get() != nullptr;
    co_await routine;
    if (reopenGate)
    {
        // The gate is reopened before onFinish runs, so that callback can start another gated
        // action or close the gate again. onFinish runs even when the screen was left and the gate
        // was not touched.
        ReopenGateFor(askedOn, hadScreen);
        if (onFinish)
        {
            onFinish();
        }
    }
}

// Takes a factory instead of a routine, so a request dropped at the gate does not even create its
// routine. An ungated request ignores the gate, and its onCoroutineFinish is not called.
void UIManager::StartUICoroutine(RoutineFactory routine, bool isCheckClickable, std::function<void()> onCoroutineFinish)
{
    if (!routine)
    {
        return;
    }
    if (!isCheckClickable)
    {
        StartRoutine(routine());
        return;
    }
    if (!IsUIClickable)
    {
        // Dropped, not queued: another gated action runs.
        return;
    }
    // Closed before the routine starts, so a second tap in the same frame already finds the gate
    // shut.
    IsUIClickable = false;
    StartRoutine(RunUICoroutine_Co(routine(), true, std::move(onCoroutineFinish)));
}

orbis::Routine UIManager::CheckAndGetPanel_Co(std::string panelName, PanelGetRoutine onPanelGet, PanelParams paramArray)
{
    // Shared between this routine and the callback, so the slot exists for as long as either needs
    // it. It holds a reference and not a bare pointer, so a panel destroyed before it is used
    // reads as null.
    auto got = std::make_shared<orbis::Ref<BaseUI>>();
    std::function<BaseUI*(orbis::SceneObject&)> take = PanelLoader::TakeByTypeName(panelName);
    std::function<void(BaseUI*)> onGotUI = [got](BaseUI* ui) { got->Reset(ui); };
    // This test has to come before GetUI_Co, which would wait for the running load and deliver the
    // same panel a second time, so it would be shown twice. For a gated request RunUICoroutine_Co
    // still reopens the gate after this return.
    if (m_Panels.IsLoading(panelName))
    {
        // A second tap before the panel arrived: the first one opens it.
        co_return;
    }
    const orbis::Ref<orbis::SceneObject> askedOn = m_SceneUIRoot;
    const bool hadScreen = askedOn.Get() != nullptr;
    co_await GetUI_Co(panelName, std::move(take), std::move(onGotUI));
    // The cast gives null both when nothing was delivered and when the delivered UI is not a
    // PanelBase. Either case is logged as an error, unless the screen was left, where a missing
    // panel is expected.
    if (auto* panel = dynamic_cast<PanelBase*>(got->Get()))
    {
        if (onPanelGet)
        {
            co_await onPanelGet(*panel, paramArray);
        }
    }
    else if (!PanelLoader::ScreenWasLeft(askedOn, hadScreen, m_SceneUIRoot.Get()))
    {
        orbis::Log::Error("Can not find" + panelName);
    }
    // Runs for ungated requests too. For a gated one RunUICoroutine_Co repeats it, which changes
    // nothing unless the screen was replaced in between.
    ReopenGateFor(askedOn, hadScreen);
}

void UIManager::ReopenGateFor(const orbis::Ref<orbis::SceneObject>& askedOn, bool hadScreen) const
{
    // An action that outlived its screen leaves the gate alone: by now it belongs to the screen that
    // replaced it, whose own action (a scene change, a result panel) may be holding it closed.
    if (!PanelLoader::ScreenWasLeft(askedOn, hadScreen, m_SceneUIRoot.Get()))
    {
        IsUIClickable = true;
    }
}

void UIManager::GetPanel(std::string panelName, PanelGetRoutine onPanelGet, bool isCheckClickable, PanelParams paramArray)
{
    // The closure owns the name, the step and the parameters, and CheckAndGetPanel_Co takes them
    // by value, so the routine does not need the closure once it has been created.
    StartUICoroutine(
        [this, panelName = std::move(panelName), onPanelGet = std::move(onPanelGet), paramArray = std::move(paramArray)] {
            return CheckAndGetPanel_Co(panelName, onPanelGet, paramArray);
        },
        isCheckClickable);
}

void UIManager::OpenPanel(const char* panelName, bool isCheckClickable, PanelParams params, PanelGetRoutine onPanelGet)
{
    GetPanel(panelName, std::move(onPanelGet), isCheckClickable, std::move(params));
}

void UIManager::ActiveUI(BaseUI* ui)
{
    if (ui == nullptr)
    {
        return;
    }
    // Just the top entry is compared: activating the top panel again adds nothing, while a panel
    // further down gets a second entry, so A, B followed by A gives A, B, A.
    if (!m_ActivedUIStacks.empty() && m_ActivedUIStacks.back().Get() == ui)
    {
        return;
    }
    m_ActivedUIStacks.emplace_back(ui);
}

void UIManager::DeactiveUI(BaseUI* ui)
{
    if (m_ActivedUIStacks.empty())
    {
        return;
    }
    // Panels have to leave in the reverse order of their arrival. With A, B on the stack, closing
    // A is logged as an error and the stack stays as it is; closing anything on an empty stack is
    // silently ignored.
    BaseUI* top = m_ActivedUIStacks.back().Get();
    if (top == ui)
    {
        m_ActivedUIStacks.pop_back();
        return;
    }
    const std::string closing = ui != nullptr ? ui->GetName() : std::string("null");
    const std::string current = top != nullptr ? top->GetName() : std::string("null");
    orbis::Log::Error("try to close error ui, name is: " + closing + ",current ui is " + current);
}

// Lists the stack from the bottom up. A panel that was destroyed without leaving the stack appears
// as null, so callers must check each pointer.
std::vector<BaseUI*> UIManager::GetActivedUIStack() const
{
    std::vector<BaseUI*> out;
    for (const auto& ref : m_ActivedUIStacks)
    {
        out.push_back(ref.Get());
    }
    return out;
}

bool UIManager::IsStoryMainViewShown() const
{
    // The cast fails on any main screen other than the story screen and on a missing one, which
    // ends the test with no.
    const auto* screen = dynamic_cast<const CheerMainUI*>(m_SceneMainUI.Get());
    if (screen == nullptr || !screen->GetSceneObject().IsActiveInHierarchy() || !screen->TopSide ||
        !screen->TopSide->GetSceneObject().IsActiveInHierarchy())
    {
        return false;
    }
    // Entries whose panel is already destroyed do not count as covering the view.
    if (std::any_of(m_ActivedUIStacks.begin(), m_ActivedUIStacks.end(), [](const auto& panel) { return static_cast<bool>(panel); }))
    {
        return false;
    }
    const auto covers = [](const auto& widget) { return widget && widget->GetSceneObject().IsActiveInHierarchy(); };
    return !covers(Aside) && !covers(SplashMask);
}

void UIManager::CheckAndClick(const std::function<void()>& OnClickSuccessed)
{
    if (!IsUIClickable)
    {
        return;
    }
    // The gate is shut before the action runs and is not reopened here afterwards: the action, or
    // whatever it starts, has to do that. With no action to run it is reopened at once.
    IsUIClickable = false;
    if (OnClickSuccessed)
    {
        OnClickSuccessed();
    }
    else
    {
        IsUIClickable = true;
    }
}

void UIManager::SetAndShowDramaQuestPanel(bool isCheckClickable)
{
    OpenPanel("DramaTaskPanel", isCheckClickable, {}, ShowWith({}));
}

void UIManager::SetAndShowChangeOrnamentPanel(bool isCheckClickable, bool isFromTaskAction)
{
    // The flag travels as the single parameter and is handed to the panel before ShowUI_Co runs,
    // so the panel has it when it shows.
    OpenPanel("ChangeOrnamentPanel", isCheckClickable, {isFromTaskAction}, ShowWith([](PanelBase& panel, const PanelParams& params) {
                  if (params.size() == 1)
                  {
                      panel.SetOpenParameters(params);
                  }
              }));
}

void UIManager::SetAndShowDailyRewardPanel(bool isCheckClickable)
{
    OpenPanel("DailyRewardPanel", isCheckClickable, {}, ShowWith({}));
}

void UIManager::ShowDailyChallengePanel(bool isCheckClickable)
{
    OpenPanel("DailyChallengePanel", isCheckClickable, {}, ShowWith({}));
}

void UIManager::SetAndShowLifePanel(bool isCheckClickable) { OpenPanel("LifePanel", isCheckClickable, {}, ShowWith({})); }

void UIManager::SetAndShowHowToPlayPanel(bool isCheckClickable, int missingCoins)
{
    OpenPanel("HowToPlayPanel", isCheckClickable, {missingCoins},
              ShowWith([](PanelBase& panel, const PanelParams& params) { panel.SetOpenParameters(params); }));
}

void UIManager::SetAndShowTalkPanel(const std::string& talkPanelName, bool isCheckClickable)
{
    // Stricter than the panel table: "WinPanel" is a known panel but is refused here, before the
    // gate is touched.
    if (talkPanelName != "RoleChatPanel" && talkPanelName != "RoleSayPanel" && talkPanelName != "PhoneChatPanel")
    {
        orbis::Log::Error("Can not find" + talkPanelName);
        return;
    }
    GetPanel(talkPanelName, ShowWith({}), isCheckClickable, {});
}

namespace
{
// The unlock panel's parameters: cleared first, then an ornament item or a consumable config with the
// success callback.
void SetUnlockParameters(PanelBase& panel, const PanelParams& params)
{
    // One instance serves each opening of the panel, so without this a call with the wrong number
    // of parameters would show the item of the time before.
    panel.SetOpenParameters({});
    if (params.size() != 2)
    {
        orbis::Log::Error(" param is wrong ! ");
        return;
    }
    // An empty first value is refused without asking the panel; otherwise the panel decides
    // whether it accepts the type. After a refusal the parameters are cleared again. In both error
    // cases the panel still opens, since ShowPanel_Co goes on after this step.
    if (!params[0].has_value() || !panel.SetOpenParameters(params))
    {
        panel.SetOpenParameters({});
        orbis::Log::Error(" param is unknow data class ! ");
    }
}
} // namespace

void UIManager::SetAndShowUnlockOrnamentPanel(bool isCheckClickable, std::any item, std::function<void()> onGet)
{
    OpenPanel("UnlockOrnamentPanel", isCheckClickable, {std::move(item), std::move(onGet)}, ShowWith(&SetUnlockParameters));
}

void UIManager::SetAndShowUnlockOrnamentPanelForBuyingItem(bool isCheckClickable, const ConsumableConfig& consumableConfig,
                                                            std::function<void()> onGet)
{
    OpenPanel("UnlockOrnamentPanel", isCheckClickable, {consumableConfig, std::move(onGet)}, ShowWith(&SetUnlockParameters));
}

void UIManager::SetAndShowBuyBoosterPanel(bool isCheckClickable, const ConsumableConfig& booster, std::function<void()> onGet)
{
    OpenPanel("BuyBoosterPanel", isCheckClickable, {booster, std::move(onGet)},
              ShowWith([](PanelBase& panel, const PanelParams& params) { panel.SetOpenParameters(params); }));
}

void UIManager::SetWinPanel()
{
    // Read now and captured by value, so the step needs nothing from this manager when the panel
    // has finally loaded.
    const orbis::Vec3 position = GetTransform().GetPosition();
    // The sound belongs to the step before the show, so it is heard when the panel is ready and
    // not while its template loads. The request is ungated and goes through even while another
    // action holds the gate.
    OpenPanel("WinPanel", false, {}, ShowWith([position](PanelBase&, const PanelParams&) {
                  PlayMulti(AudioDefine::LevelVictory, position);
              }));
}

void UIManager::SetLosePanel(bool isCheckClickable, bool isLose)
{
    const orbis::Vec3 position = GetTransform().GetPosition();
    // The lose flag reaches the panel first, then the sound plays, and ShowPanel_Co shows the
    // panel last.
    OpenPanel("LosePanel", isCheckClickable, {isLose}, ShowWith([position](PanelBase& panel, const PanelParams& params) {
                  if (params.size() == 1)
                  {
                      panel.SetOpenParameters(params);
                  }
                  PlayMulti(AudioDefine::LevelFailure, position);
              }));
}

void UIManager::PerformChapterCompleteReward(std::map<CurrencyType, int> rewardsBeforeComplete,
                                             std::function<void()> onRewardPanelClose)
{
    StartRoutine(PerformChapterCompleteReward_Co(std::move(rewardsBeforeComplete), std::move(onRewardPanelClose)));
}

orbis::Routine UIManager::PerformChapterCompleteReward_Co(std::map<CurrencyType, int> rewardsBeforeComplete,
                                                          std::function<void()> onRewardPanelClose)
{
    return ChapterRewardSequence::Play_Co(*this, std::move(rewardsBeforeComplete), std::move(onRewardPanelClose));
}

// Closes from the top down until the stack is empty. Hiding is awaited, so the stack may change
// during a pass; it is read afresh each time, and a panel opened in the meantime is closed as
// well.
orbis::Routine UIManager::CloseAllPanels_Co()
{
    while (!m_ActivedUIStacks.empty())
    {
        // A copy of the entry, not a reference into the vector, because hiding removes the entry
        // and may destroy the panel.
        const orbis::Ref<BaseUI> top = m_ActivedUIStacks.back();
        BaseUI* ui = top.Get();
        if (ui == nullptr)
        {
            // Went with its scene.
            m_ActivedUIStacks.pop_back();
            continue;
        }
        // A PanelBase hides itself and is expected to leave the stack while doing so; any other UI
        // is switched off and taken off here.
        if (auto* panel = dynamic_cast<PanelBase*>(ui))
        {
            co_await panel->HideUI_Co();
        }
        else
        {
            ui->GetSceneObject().SetActive(false);
            DeactiveUI(ui);
        }
        // Guarantees progress: if the same entry is still on top after hiding, the loop would
        // otherwise hide it again without end.
        if (!m_ActivedUIStacks.empty() && m_ActivedUIStacks.back() == top)
        {
            orbis::Log::Warning("UIManager: the panel '" + (top ? top->GetName() : std::string("?")) +
                                "' did not leave the stack when hidden; it is taken off");
            m_ActivedUIStacks.pop_back();
        }
    }
}

void UIManager::CheckLifeAndSwithToTileScene(bool isReduceLife)
{
    StartUICoroutine([this, isReduceLife] { return CheckLifeAndSwithToTileScene_Co(isReduceLife); }, false);
}

orbis::Routine UIManager::CheckLifeAndSwithToTileScene_Co(bool isReduceLife)
{
    co_await CloseAllPanels_Co();
    PlayerDataManager* player = PlayerDataManager::Instance();
    // A missing player manager counts as 0 lives and leads to the life panel, so player is not
    // null where it is used further down.
    const int lives = player != nullptr ? player->GetCurrency(CurrencyType::Life) : 0;
    if (lives <= 0)
    {
        SetAndShowLifePanel(true);
        co_return;
    }
    if (isReduceLife)
    {
        // The life is taken after the check: with 1 life left the match starts and 0 remain, and
        // the next attempt ends at the life panel.
        player->UpdateCurrency(CurrencyType::Life, -1, "OnEnterLevelGameReduceLife");
    }
    if (auto* fsm = SceneFSMManager::Instance())
    {
        fsm->ChangeFSM("FSM_TileMatch", false);
    }
}

void UIManager::EnterActivity()
{
    StartUICoroutine([this] { return EnterActivity_Co(); }, false);
}

orbis::Routine UIManager::EnterActivity_Co()
{
    // Waits for the panels to close before the level start is reported and the state changes.
    // Unlike the way into a normal match, lives are neither checked nor spent.
    co_await CloseAllPanels_Co();
    if (auto* analysis = Analysis::Instance())
    {
        analysis->TrackLevelBegin(ACTIVITY_LEVEL_ID);
    }
    if (auto* fsm = SceneFSMManager::Instance())
    {
        fsm->ChangeFSM("FSM_Activity", false);
    }
}

// ---------------------------------------------------------------------------------------------------------
// Screen geometry

orbis::Vec2 UIManager::GetUISideScreenPos(const std::string& sideName) const
{
    const SceneMainUIBase* mainUI = m_SceneMainUI.Get();
    // Both side nodes belong to the match screen, so any other screen, an unknown side name or a
    // missing node yields a default vector.
    if (mainUI == nullptr || mainUI->GetTypeName() != TILE_MAIN_UI)
    {
        orbis::Log::Info("m_SceneMainUI is not TileMainUI");
        return {};
    }
    if (sideName != "TopSide/UITopSideBottom" && sideName != "BottomSide/UIBottomSideTop")
    {
        return {};
    }
    const orbis::SceneObject* node = mainUI->GetSceneObject().Find(sideName);
    if (node == nullptr)
    {
        return {};
    }
    const orbis::Vec3 world = node->GetTransform().GetPosition();
    // The UI camera is preferred, then the scene canvas does the conversion; with neither, the
    // world x and y are returned unchanged.
    if (const orbis::Camera* camera = m_UICamera.Get())
    {
        return camera->WorldToScreenPoint(world).XY();
    }
    if (const orbis::Canvas* canvas = m_SceneUIRootCavas.Get())
    {
        return canvas->WorldToScreenPoint(world);
    }
    return world.XY();
}

// The counterpart of GetScreenPos. Without a UI camera both pass x and y through unchanged, so
// screen and world coordinates are then the same numbers.
orbis::Vec3 UIManager::GetWorldPosFromScreenPos(orbis::Vec2 screenPos) const
{
    if (const orbis::Camera* camera = m_UICamera.Get())
    {
        return camera->ScreenToWorldPoint(orbis::Vec3{screenPos, 0.0f});
    }
    return orbis::Vec3{screenPos, 0.0f};
}

orbis::Vec2 UIManager::GetScreenPos(orbis::Vec3 objectPos) const
{
    if (const orbis::Camera* camera = m_UICamera.Get())
    {
        return camera->WorldToScreenPoint(objectPos).XY();
    }
    return objectPos.XY();
}

} // namespace vorta
