#include "game/ui/UIManager.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/PrefabAsset.h"
#include "engine/core/FieldReader.h"
#include "engine/core/SceneManager.h"
#include "engine/log/Log.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/SortingLayers.h"
#include "engine/time/Time.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/app/BaseUtilities.h"
#include "game/app/SceneFSMManager.h"
#include "game/config/ConsumableConfig.h"
#include "game/player/PlayerDataManager.h"
#include "game/res/AudioManager.h"
#include "game/res/ResourceManager.h"
#include "game/player/GiftMetor.h"
#include "game/services/Analysis.h"
#include "game/story/ChapterRewardPanel.h"
#include "game/story/DramaTaskPanel.h"
#include "game/ui/AsideUI.h"
#include "game/ui/CheerMainUI.h"
#include "game/ui/BaseUI.h"
#include "game/ui/NumberDisplay.h"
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

// Picks the panel component of an instance by its registered type name (the panel's class name).
std::function<BaseUI*(orbis::SceneObject&)> TakeByTypeName(std::string name)
{
    return [name = std::move(name)](orbis::SceneObject& object) -> BaseUI* {
        for (const auto& component : object.GetAllComponents())
        {
            if (component->GetTypeName() == name)
            {
                return dynamic_cast<BaseUI*>(component.get());
            }
        }
        return nullptr;
    };
}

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
    if (panel)
    {
        co_await target->ShowUI_Co();
    }
}

UIManager::PanelGetRoutine ShowWith(std::function<void(PanelBase&, const PanelParams&)> beforeShow)
{
    return [beforeShow = std::move(beforeShow)](PanelBase& panel, const PanelParams& params) {
        std::function<void(PanelBase&)> step;
        if (beforeShow)
        {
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

// True when the screen a panel was asked for (none when hadScreen is false) is no longer the current one.
bool ScreenWasLeft(const orbis::Ref<orbis::SceneObject>& askedOn, bool hadScreen, const orbis::SceneObject* current)
{
    return hadScreen && (askedOn.Get() == nullptr || current != askedOn.Get());
}

template <class List>
bool Contains(const List& list, const orbis::Ref<orbis::Component>& item)
{
    return std::any_of(list.begin(), list.end(), [&item](const auto& entry) { return entry == item; });
}
} // namespace

// ---------------------------------------------------------------------------------------------------------
// Set-up and scene

const std::vector<std::pair<std::string, UIDefine::UIType>>& UIManager::UITypeDic()
{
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

std::string UIManager::SimpleTypeName(const std::type_info& type)
{
    std::string name = BaseUtilities::DemangledTypeName(type);
    const auto colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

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
    m_PauseListener = orbis::Application::AddPauseListener([this](bool) { OnApplicationStateChanged(); });
}

void UIManager::OnSingletonDestroy()
{
    if (m_PauseListener != 0)
    {
        orbis::Application::RemovePauseListener(m_PauseListener);
        m_PauseListener = 0;
    }
}

void UIManager::OnApplicationStateChanged()
{
    if (isShowBlackMask)
    {
        ShowBlackMaskAtOnce(false);
    }
}

void UIManager::Initalize()
{
    KeepOverlayOnTop();
    m_AllActivedUI.clear();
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
            const UIManager* ui = UIManager::IsClosing() ? nullptr : UIManager::Instance();
            return ui != nullptr && ui->IsStoryMainViewShown();
        });
    }
}

void UIManager::InitializeUIRoot()
{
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
    if (mainUI->GetTypeName() == CHEER_MAIN_UI)
    {
        orbis::SceneObject* avatarCamera = scenes.FindObject("AvatarCamera");
        m_SceneCamera.Reset(avatarCamera != nullptr ? avatarCamera->GetComponent<orbis::Camera>() : nullptr);
    }
}

void UIManager::SetSceneMainUI(bool isShow)
{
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
    for (auto& [name, ui] : m_AllActivedUI)
    {
        if (BaseUI* panel = ui.Get())
        {
            orbis::Destroy(panel->GetSceneObject());
        }
    }
    m_AllActivedUI.clear();
    m_ActivedUIStacks.clear();
}

// ---------------------------------------------------------------------------------------------------------
// Panels

BaseUI* UIManager::FindRegisteredUI(std::string_view panelName) const
{
    auto it = m_AllActivedUI.find(panelName);
    return it != m_AllActivedUI.end() ? it->second.Get() : nullptr;
}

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
    auto entry = m_AllActivedUI.find(panelName);
    if (entry == m_AllActivedUI.end())
    {
        entry = m_AllActivedUI.emplace(panelName, orbis::Ref<BaseUI>()).first;
    }
    if (BaseUI* live = entry->second.Get())
    {
        if (onGotUI)
        {
            onGotUI(live);
        }
        co_return;
    }
    if (m_LoadingUI.contains(panelName))
    {
        // Asked for again before the first load ended: the one instance goes to both.
        const orbis::Ref<UIManager> self(this);
        orbis::Until loaded([self, panelName] { return !self || !self->m_LoadingUI.contains(panelName); });
        co_await loaded;
        BaseUI* live = self ? self->FindRegisteredUI(panelName) : nullptr;
        if (live != nullptr && onGotUI)
        {
            onGotUI(live);
        }
        co_return;
    }
    const std::optional<UIDefine::UIType> type = FindUIType(panelName);
    if (!type)
    {
        co_return;
    }
    // Marks the load as under way for as long as this routine lives, however it ends.
    struct LoadingMark
    {
        orbis::Ref<UIManager> Manager;
        std::string Name;
        ~LoadingMark()
        {
            if (UIManager* manager = Manager.Get())
            {
                manager->m_LoadingUI.erase(Name);
            }
        }
    };
    m_LoadingUI.insert(panelName);
    const LoadingMark loadingMark{orbis::Ref<UIManager>(this), panelName};
    // Shared with the loader's callback, which may outlive this routine.
    struct Delivery
    {
        std::shared_ptr<const orbis::PrefabAsset> Prefab;
    };
    auto delivery = std::make_shared<Delivery>();
    // The screen the panel was asked for: a load that ends after the player left it shows nothing.
    const orbis::Ref<orbis::SceneObject> askedOn = m_SceneUIRoot;
    const bool hadScreen = askedOn.Get() != nullptr;
    // Callbacks are named before a co_await: the compiler destroys a lambda temporary of a co_await
    // expression twice.
    std::function<void(std::shared_ptr<const orbis::PrefabAsset>)> onLoaded =
        [delivery](std::shared_ptr<const orbis::PrefabAsset> prefab) { delivery->Prefab = std::move(prefab); };
    co_await LoadUIPrefab_Co(panelName, *type, std::move(onLoaded));
    if (!delivery->Prefab)
    {
        co_return;
    }
    orbis::SceneObject* parent = m_SceneUIRoot.Get();
    if (ScreenWasLeft(askedOn, hadScreen, parent))
    {
        orbis::Log::Info("UI: " + panelName + " finished loading after its screen was left; not shown");
        co_return;
    }
    orbis::SceneObject* instance = delivery->Prefab->Instantiate(parent != nullptr ? &parent->GetTransform() : nullptr);
    if (instance == nullptr)
    {
        orbis::Log::Error(panelName + " 实例化失败 ！！！！");
        co_return;
    }
    if (auto* rect = dynamic_cast<orbis::RectTransform*>(&instance->GetTransform()))
    {
        rect->SetAnchorMin({0.0f, 0.0f});
        rect->SetAnchorMax({1.0f, 1.0f});
        rect->SetOffsetMin({0.0f, 0.0f});
        rect->SetOffsetMax({0.0f, 0.0f});
    }
    instance->GetTransform().SetLocalPosition({0.0f, 0.0f, 0.0f});
    instance->GetTransform().SetLocalScale(orbis::Vec3::One());
    instance->SetName(panelName);
    BaseUI* ui = take ? take(*instance) : nullptr;
    if (ui == nullptr)
    {
        orbis::Log::Error(panelName + " 实例化失败 ！！！！");
        // A template without its panel would sit on the screen unused.
        orbis::Destroy(*instance);
        co_return;
    }
    m_AllActivedUI[panelName] = orbis::Ref<BaseUI>(ui);
    ui->InitializeUI();
    if (onGotUI)
    {
        onGotUI(ui);
    }
}

orbis::Routine UIManager::RunUICoroutine_Co(orbis::Routine routine, bool reopenGate, std::function<void()> onFinish)
{
    const orbis::Ref<orbis::SceneObject> askedOn = m_SceneUIRoot;
    const bool hadScreen = askedOn.Get() != nullptr;
    co_await routine;
    if (reopenGate)
    {
        ReopenGateFor(askedOn, hadScreen);
        if (onFinish)
        {
            onFinish();
        }
    }
}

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
    IsUIClickable = false;
    StartRoutine(RunUICoroutine_Co(routine(), true, std::move(onCoroutineFinish)));
}

orbis::Routine UIManager::CheckAndGetPanel_Co(std::string panelName, PanelGetRoutine onPanelGet, PanelParams paramArray)
{
    auto got = std::make_shared<orbis::Ref<BaseUI>>();
    std::function<BaseUI*(orbis::SceneObject&)> take = TakeByTypeName(panelName);
    std::function<void(BaseUI*)> onGotUI = [got](BaseUI* ui) { got->Reset(ui); };
    if (m_LoadingUI.contains(panelName))
    {
        // A second tap before the panel arrived: the first one opens it.
        co_return;
    }
    const orbis::Ref<orbis::SceneObject> askedOn = m_SceneUIRoot;
    const bool hadScreen = askedOn.Get() != nullptr;
    co_await GetUI_Co(panelName, std::move(take), std::move(onGotUI));
    if (auto* panel = dynamic_cast<PanelBase*>(got->Get()))
    {
        if (onPanelGet)
        {
            co_await onPanelGet(*panel, paramArray);
        }
    }
    else if (!ScreenWasLeft(askedOn, hadScreen, m_SceneUIRoot.Get()))
    {
        orbis::Log::Error("Can not find" + panelName);
    }
    ReopenGateFor(askedOn, hadScreen);
}

void UIManager::ReopenGateFor(const orbis::Ref<orbis::SceneObject>& askedOn, bool hadScreen) const
{
    // An action that outlived its screen leaves the gate alone: by now it belongs to the screen that
    // replaced it, whose own action (a scene change, a result panel) may be holding it closed.
    if (!ScreenWasLeft(askedOn, hadScreen, m_SceneUIRoot.Get()))
    {
        IsUIClickable = true;
    }
}

void UIManager::GetPanel(std::string panelName, PanelGetRoutine onPanelGet, bool isCheckClickable, PanelParams paramArray)
{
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

std::vector<BaseUI*> UIManager::GetActivedUIStack() const
{
    std::vector<BaseUI*> out;
    for (const auto& ref : m_ActivedUIStacks)
    {
        out.push_back(ref.Get());
    }
    return out;
}

void UIManager::CheckAndClick(const std::function<void()>& OnClickSuccessed)
{
    if (!IsUIClickable)
    {
        return;
    }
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
    panel.SetOpenParameters({});
    if (params.size() != 2)
    {
        orbis::Log::Error(" param is wrong ! ");
        return;
    }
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
    const orbis::Vec3 position = GetTransform().GetPosition();
    OpenPanel("WinPanel", false, {}, ShowWith([position](PanelBase&, const PanelParams&) {
                  PlayMulti(AudioDefine::LevelVictory, position);
              }));
}

void UIManager::SetLosePanel(bool isCheckClickable, bool isLose)
{
    const orbis::Vec3 position = GetTransform().GetPosition();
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
    // The reward has been paid and saved already; this is how the player sees it.
    // 1.
    orbis::Ref<DramaTaskPanel> taskPanel;
    co_await GetUI<DramaTaskPanel>([&taskPanel](DramaTaskPanel* panel) { taskPanel.Reset(panel); });
    if (!taskPanel)
    {
        orbis::Log::Error("Can not find DramaTaskPanel");
        co_return;
    }
    // 2. and 3.
    co_await taskPanel->PerformForChapterComplete(rewardsBeforeComplete);
    orbis::Vec3 giftAt{};
    if (DramaTaskPanel* panel = taskPanel.Get())
    {
        giftAt = panel->ChapterGift ? panel->ChapterGift->GetPosition() : panel->GetTransform().GetPosition();
        co_await panel->HideUI_Co();
    }
    // 4. to 6.
    co_await SetGiftMetorBackground_Co(true);
    vorta::GiftMetor* gift = GiftMetor ? GiftMetor->GetComponent<vorta::GiftMetor>() : nullptr;
    if (gift != nullptr)
    {
        orbis::Sequence burst = gift->BoomPerform(giftAt);
        co_await burst.Completion();
    }
    co_await SetGiftMetorBackground_Co(false);
    // 7.
    orbis::Ref<ChapterRewardPanel> rewardPanel;
    co_await GetUI<ChapterRewardPanel>([&rewardPanel](ChapterRewardPanel* panel) { rewardPanel.Reset(panel); });
    if (!rewardPanel)
    {
        orbis::Log::Error("Can not find chapterRewardPanel");
        co_return;
    }
    // 8.
    rewardPanel->OnRewardPanelClose = std::move(onRewardPanelClose);
    if ((gift = GiftMetor ? GiftMetor->GetComponent<vorta::GiftMetor>() : nullptr) != nullptr)
    {
        gift->ClapToEnd();
    }
    co_await rewardPanel->PerformForChapterComplete(std::move(rewardsBeforeComplete));
}

orbis::Routine UIManager::CloseAllPanels_Co()
{
    while (!m_ActivedUIStacks.empty())
    {
        const orbis::Ref<BaseUI> top = m_ActivedUIStacks.back();
        BaseUI* ui = top.Get();
        if (ui == nullptr)
        {
            // Went with its scene.
            m_ActivedUIStacks.pop_back();
            continue;
        }
        if (auto* panel = dynamic_cast<PanelBase*>(ui))
        {
            co_await panel->HideUI_Co();
        }
        else
        {
            ui->GetSceneObject().SetActive(false);
            DeactiveUI(ui);
        }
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
    const int lives = player != nullptr ? player->GetCurrency(CurrencyType::Life) : 0;
    if (lives <= 0)
    {
        SetAndShowLifePanel(true);
        co_return;
    }
    if (isReduceLife)
    {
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
// Overlay widgets

void UIManager::HideOverlayWidgets()
{
    if (auto* bubble = PopMessageBubble.Get())
    {
        bubble->GetSceneObject().SetActive(false);
    }
    if (auto* mask = SplashMask.Get())
    {
        mask->GetSceneObject().SetActive(false);
    }
    if (auto* aside = Aside.Get())
    {
        aside->GetSceneObject().SetActive(false);
    }
}

orbis::Routine UIManager::ShowTransitionUI_Co()
{
    HideOverlayWidgets();
    if (auto* mask = SplashMask.Get())
    {
        co_await mask->TransitionStart_Co();
    }
}

orbis::Routine UIManager::HideTransitionUI_Co()
{
    orbis::Ref<SplashMaskUI> mask = SplashMask;
    if (mask)
    {
        co_await mask->TransitionEnd_Co();
    }
    if (auto* m = mask.Get())
    {
        m->GetSceneObject().SetActive(false);
    }
}

orbis::Routine UIManager::SetBlackScreenAsideShow_Co(std::string cotent)
{
    HideOverlayWidgets();
    if (auto* aside = Aside.Get())
    {
        orbis::Sequence dark = aside->PerformAsBlackScreenMask_Seq(true, cotent);
        co_await dark.Completion();
    }
}

orbis::Routine UIManager::SetBlackScreenAsideHide_Co()
{
    if (auto* aside = Aside.Get())
    {
        orbis::Sequence clear = aside->PerformAsBlackScreenMask_Seq(false, {});
        co_await clear.Completion();
    }
}

orbis::Routine UIManager::SetBlackScreenAside_Co(std::string cotent, std::function<void()> onWait, float waitTime)
{
    co_await SetBlackScreenAsideShow_Co(std::move(cotent));
    co_await orbis::Seconds(waitTime);
    const orbis::Ref<AsideUI> aside = Aside;
    const int darkCount = aside ? aside->GetDarkCount() : 0;
    if (onWait)
    {
        onWait();
    }
    if (aside && aside->GetDarkCount() != darkCount)
    {
        // What ran in the dark (the story's next step) darkened the screen for itself, a narration: it is
        // that line's now, and it clears when the line is done.
        co_return;
    }
    co_await SetBlackScreenAsideHide_Co();
}

void UIManager::ShowBlackMaskAtOnce(bool isShow)
{
    isShowBlackMask = isShow;
    if (isShow)
    {
        HideOverlayWidgets();
    }
    if (auto* aside = Aside.Get())
    {
        aside->PerformAsBlackScreenMaskAtOnce(isShow);
    }
}

orbis::Routine UIManager::SetGiftMetorBackground_Co(bool isShow)
{
    if (isShow)
    {
        HideOverlayWidgets();
    }
    if (auto* aside = Aside.Get())
    {
        // Not waited for: the gift's own animation runs over it.
        aside->PerformAsGiftMetorBackground_Seq(isShow);
    }
    co_await orbis::NextFrame();
}

void UIManager::PopMessage(const std::string& Content, bool keepOverlays)
{
    if (!keepOverlays)
    {
        HideOverlayWidgets();
    }
    if (m_PopMessageCoroutine)
    {
        StopRoutine(m_PopMessageCoroutine);
        m_PopMessageCoroutine = {};
    }
    m_PopMessageCoroutine = StartRoutine(PopNoteMessage_Co(Content));
}

orbis::Routine UIManager::PopNoteMessage_Co(std::string content)
{
    const orbis::Ref<orbis::UIImage> bubble = PopMessageBubble;
    const orbis::Ref<orbis::Text> text = PopMessageText;
    if (!bubble || !text)
    {
        co_return;
    }
    bubble->SetColor(orbis::Color::Black());
    text->SetColor(orbis::Color::White());
    text->SetText(std::move(content));
    bubble->GetSceneObject().SetActive(true);
    co_await orbis::EndOfFrame();

    if (!bubble || !text)
    {
        co_return;
    }
    // The text as wide as it wants up to the widest note, as high as its lines; the bubble around it.
    if (auto* textRect = text->GetRectTransform())
    {
        textRect->SetSizeWithCurrentAnchors(0, std::min(text->GetPreferredWidth(), POP_MESSAGE_MAX_TEXT_WIDTH));
        textRect->SetSizeWithCurrentAnchors(1, text->GetPreferredHeight());
        if (auto* bubbleRect = bubble->GetRectTransform())
        {
            const orbis::Vec2 size = textRect->GetSize();
            bubbleRect->SetSizeWithCurrentAnchors(0, size.x + POP_MESSAGE_PADDING);
            bubbleRect->SetSizeWithCurrentAnchors(1, size.y + POP_MESSAGE_PADDING);
        }
    }
    co_await orbis::EndOfFrame();

    if (!bubble || !text)
    {
        co_return;
    }
    if (auto* textRect = text->GetRectTransform())
    {
        orbis::LayoutRebuilder::ForceRebuildLayoutImmediate(*textRect);
    }

    float timer = POP_MESSAGE_HOLD_SECONDS;
    while (timer >= 0.0f)
    {
        timer -= orbis::Time::DeltaTime();
        co_await orbis::NextFrame();
    }
    timer = POP_MESSAGE_FADE_SECONDS;
    while (timer >= 0.0f)
    {
        timer -= orbis::Time::DeltaTime();
        const float alpha = std::max(0.0f, 2.0f * timer);
        if (!bubble || !text)
        {
            co_return;
        }
        bubble->SetColor(orbis::Color::Black().WithAlpha(alpha));
        text->SetColor(orbis::Color::White().WithAlpha(alpha));
        co_await orbis::NextFrame();
    }
    if (bubble)
    {
        bubble->GetSceneObject().SetActive(false);
    }
}

bool UIManager::IsStoryMainViewShown() const
{
    const auto* screen = dynamic_cast<const CheerMainUI*>(m_SceneMainUI.Get());
    if (screen == nullptr || !screen->GetSceneObject().IsActiveInHierarchy() || !screen->TopSide ||
        !screen->TopSide->GetSceneObject().IsActiveInHierarchy())
    {
        return false;
    }
    if (std::any_of(m_ActivedUIStacks.begin(), m_ActivedUIStacks.end(), [](const auto& panel) { return static_cast<bool>(panel); }))
    {
        return false;
    }
    const auto covers = [](const auto& widget) { return widget && widget->GetSceneObject().IsActiveInHierarchy(); };
    return !covers(Aside) && !covers(SplashMask);
}

void UIManager::ShowRollingText(const std::string& text)
{
    if (auto* line = RollingText.Get())
    {
        line->Show(text);
    }
}

orbis::SceneObject* UIManager::GetCurrencyMetor(CurrencyType currencyType) const
{
    // Markers 4 and 5 (a second coin and gem marker) stay unused: 0 and 1 serve in every scene.
    int index = -1;
    switch (currencyType)
    {
    case CurrencyType::Coin:
        index = METOR_COIN;
        break;
    case CurrencyType::Gem:
        index = METOR_GEM;
        break;
    default:
        return nullptr;
    }
    return static_cast<std::size_t>(index) < CurrencyMetors.size() ? CurrencyMetors[static_cast<std::size_t>(index)].Get()
                                                                   : nullptr;
}

orbis::SceneObject* UIManager::GetInventoryMetor(InventoryItemType inventoryItemType) const
{
    int index = -1;
    const char* picture = nullptr;
    switch (inventoryItemType)
    {
    case InventoryItemType::Undo:
        index = METOR_BOOSTER;
        picture = "Button_Tile_Undo";
        break;
    case InventoryItemType::Hint:
        index = METOR_BOOSTER;
        picture = "Button_Tile_Hint";
        break;
    case InventoryItemType::Shuffle:
        index = METOR_SHUFFLE;
        picture = "Button_Tile_Shuffle";
        break;
    default:
        return nullptr;
    }
    if (static_cast<std::size_t>(index) >= CurrencyMetors.size())
    {
        return nullptr;
    }
    orbis::SceneObject* marker = CurrencyMetors[static_cast<std::size_t>(index)].Get();
    if (marker == nullptr)
    {
        return nullptr;
    }
    orbis::UIImage* image = marker->GetComponent<orbis::UIImage>();
    if (image == nullptr)
    {
        image = marker->GetComponentInChildren<orbis::UIImage>(true);
    }
    if (image != nullptr)
    {
        const ResourceManager* resources = ResourceManager::Instance();
        image->SetSprite(resources != nullptr ? resources->LoadSpriteByName(picture) : nullptr);
    }
    return marker;
}

// ---------------------------------------------------------------------------------------------------------
// Listeners

void UIManager::RegisterCurrencyChangeListener(CurrencyType type, orbis::Ref<orbis::Component> display)
{
    auto& list = m_CurrencyChangeListeners[type];
    if (!Contains(list, display))
    {
        list.push_back(display);
    }
}

void UIManager::NotifyOnCurrencyChange(CurrencyType type, long long number)
{
    auto it = m_CurrencyChangeListeners.find(type);
    if (it == m_CurrencyChangeListeners.end())
    {
        return;
    }
    auto& list = it->second;
    for (std::size_t i = list.size(); i-- > 0;)
    {
        orbis::Component* display = list[i].Get();
        if (display == nullptr)
        {
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (auto* text = dynamic_cast<orbis::Text*>(display))
        {
            text->SetText(BaseUtilities::FormatNumber(number));
        }
        else if (auto* numberDisplay = dynamic_cast<NumberDisplay*>(display))
        {
            numberDisplay->SetNumber(number);
        }
    }
}

void UIManager::RegisterAddLifeCDListener(orbis::Ref<orbis::Component> display, std::function<void(int)> onChange)
{
    if (Contains(m_AddLifeCDChangeListeners, display))
    {
        return;
    }
    m_AddLifeCDChangeListeners.push_back(display);
    m_AddLifeCDChangeRefresher.push_back(std::move(onChange));
}

void UIManager::NotifyOnAddLifeCDChange(float remainSeconds)
{
    const int seconds = std::max(0, static_cast<int>(std::trunc(remainSeconds)));
    for (std::size_t i = m_AddLifeCDChangeListeners.size(); i-- > 0;)
    {
        if (m_AddLifeCDChangeListeners[i].Get() == nullptr)
        {
            m_AddLifeCDChangeListeners.erase(m_AddLifeCDChangeListeners.begin() + static_cast<std::ptrdiff_t>(i));
            m_AddLifeCDChangeRefresher.erase(m_AddLifeCDChangeRefresher.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (m_AddLifeCDChangeRefresher[i])
        {
            m_AddLifeCDChangeRefresher[i](seconds);
        }
    }
}

void UIManager::RegisterItemChangeListener(orbis::Ref<orbis::Component> trigger,
                                           std::function<void(InventoryItemType)> onChange)
{
    if (Contains(m_ItemChangeListeners, trigger))
    {
        return;
    }
    m_ItemChangeListeners.push_back(trigger);
    m_ItemChangeRefresher.push_back(std::move(onChange));
}

void UIManager::NotifyOnItemChange(InventoryItemType type)
{
    for (std::size_t i = m_ItemChangeListeners.size(); i-- > 0;)
    {
        if (m_ItemChangeListeners[i].Get() == nullptr)
        {
            m_ItemChangeListeners.erase(m_ItemChangeListeners.begin() + static_cast<std::ptrdiff_t>(i));
            m_ItemChangeRefresher.erase(m_ItemChangeRefresher.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (m_ItemChangeRefresher[i])
        {
            m_ItemChangeRefresher[i](type);
        }
    }
}

void UIManager::UnregisterListeners()
{
    m_CurrencyChangeListeners.clear();
    m_AddLifeCDChangeListeners.clear();
    m_AddLifeCDChangeRefresher.clear();
    m_ItemChangeListeners.clear();
    m_ItemChangeRefresher.clear();
}

// ---------------------------------------------------------------------------------------------------------
// Screen geometry

orbis::Vec2 UIManager::GetUISideScreenPos(const std::string& sideName) const
{
    const SceneMainUIBase* mainUI = m_SceneMainUI.Get();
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
