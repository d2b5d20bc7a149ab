/*
 * Runs a developer panel that writes typed numbers into the player's currencies, boosters, chapter
 * and level. CreateIfEnabled instantiates the template once the enable flag is set, Awake
 * registers the instance, and Initalize then has to be called to fill in defaults and wire the
 * buttons. Showing and hiding switches the canvas alone, so Update goes on polling for the opening
 * gesture while the panel is hidden. Actions that close the panel just clear the display flag,
 * which the next Update applies.
 */
#include "game/ui/CheatUI.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include <SDL_keycode.h>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/PrefabAsset.h"
#include "engine/core/FieldReader.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "game/app/Constants.h"
#include "game/app/GameTypes.h"
#include "game/app/SceneFSMManager.h"
#include "game/match/TileManager.h"
#include "game/player/PlayerDataManager.h"
#include "game/res/AssetBundleManager.h"
#include "game/res/ResourceManager.h"
#include "game/story/DramaDataManager.h"
#include "game/ui/ReactiveButton.h"
#include "game/ui/UIDefine.h"
#include "game/ui/UIManager.h"

namespace vorta
{

namespace
{

// The template's name in the story-screen panel bundle.
constexpr const char* TEMPLATE_NAME = "CheatUI";

// Gates creation only: switching it off later leaves an existing panel in place, and Instance
// still returns it.
bool g_Enabled = false;
orbis::Ref<CheatUI> g_Instance;

// The typed text as a whole integer, or none.
std::optional<int> ParseAmount(const std::string& typed)
{
    // Spaces and tabs around the number are dropped, and the rest must be used up entirely: " 12 "
    // gives 12 and "-3" gives -3, while "12a", "+5", blank text and values too large for an int
    // give none.
    std::size_t start = typed.find_first_not_of(" \t");
    std::size_t end = typed.find_last_not_of(" \t");
    if (start == std::string::npos)
    {
        return std::nullopt;
    }
    int value = 0;
    const char* first = typed.data() + start;
    const char* last = typed.data() + end + 1;
    auto result = std::from_chars(first, last, value);
    if (result.ec != std::errc() || result.ptr != last)
    {
        return std::nullopt;
    }
    return value;
}

// A missing field reads as empty text, which ParseAmount turns into none, so the action changes
// nothing.
std::string TextOf(const orbis::Ref<orbis::InputField>& input)
{
    orbis::InputField* field = input.Get();
    return field ? field->GetText() : std::string();
}

// The player data takes a change, not a total, so the typed total is turned into a difference: 50
// typed with 80 held passes -30.
void SetCurrencyTo(CurrencyType type, const std::string& typed, const char* reason)
{
    std::optional<int> amount = ParseAmount(typed);
    PlayerDataManager* player = PlayerDataManager::Instance();
    if (!amount || !player)
    {
        return;
    }
    player->UpdateCurrency(type, *amount - player->GetCurrency(type), reason);
}

} // namespace

void CheatUI::SetEnabled(bool enabled)
{
    g_Enabled = enabled;
}

bool CheatUI::IsEnabled()
{
    return g_Enabled;
}

CheatUI* CheatUI::Instance()
{
    return g_Instance.Get();
}

// Can be called repeatedly: a live panel is returned as it is. On failure it logs the reason and
// returns null.
CheatUI* CheatUI::CreateIfEnabled()
{
    if (!g_Enabled)
    {
        return nullptr;
    }
    if (CheatUI* existing = g_Instance.Get())
    {
        return existing;
    }
    AssetBundleManager* bundles = AssetBundleManager::Instance();
    std::shared_ptr<orbis::AssetBundle> bundle =
        bundles ? bundles->FindAssetBundle(ResourceManager::UIBundlePath(UIDefine::UIType::CheerGame)) : nullptr;
    // Preset for the case where no bundle is found and LoadPrefab is not reached.
    std::string error = "the story-screen panel bundle is missing";
    std::shared_ptr<const orbis::PrefabAsset> asset = bundle ? bundle->LoadPrefab(TEMPLATE_NAME, error) : nullptr;
    if (!asset)
    {
        orbis::Log::Error(std::string("CheatUI: the template \"") + TEMPLATE_NAME +
                          "\" could not be read; the developer panel is not available (" + error + ")");
        return nullptr;
    }
    orbis::SceneObject* object = asset->Instantiate();
    CheatUI* panel = object ? object->GetComponent<CheatUI>() : nullptr;
    if (!panel)
    {
        orbis::Log::Error("CheatUI: the template has no CheatUI component; the developer panel is not available");
        // An object without the component would stay in the scene with nothing to control it, so
        // it is destroyed.
        if (object)
        {
            orbis::Destroy(*object);
        }
        return nullptr;
    }
    // Keeps the panel through scene loads, so later calls find the same instance.
    orbis::SceneManager::Instance().DontDestroyOnLoad(*object);
    if (orbis::Canvas* canvas = object->GetComponent<orbis::Canvas>())
    {
        canvas->SetSortingLayerName(UIManager::OVERLAY_SORTING_LAYER);
    }
    return panel;
}

void CheatUI::ReadFields(orbis::FieldReader& fields)
{
    fields.ReadRef("LifeInput", LifeInput);
    fields.ReadRef("GemInput", GemInput);
    fields.ReadRef("CoinInput", CoinInput);
    fields.ReadRef("JumpChapterInput", JumpChapterInput);
    fields.ReadRef("HintInput", HintInput);
    fields.ReadRef("UndoInput", UndoInput);
    fields.ReadRef("ShuffleInput", ShuffleInput);
    fields.ReadRef("JumpLevelInput", JumpLevelInput);
    fields.ReadRef("LifeButton", LifeButton);
    fields.ReadRef("GemButton", GemButton);
    fields.ReadRef("CoinButton", CoinButton);
    fields.ReadRef("JumpChapterButton", JumpChapterButton);
    fields.ReadRef("HintButton", HintButton);
    fields.ReadRef("UndoButton", UndoButton);
    fields.ReadRef("ShuffleButton", ShuffleButton);
    fields.ReadRef("JumpLevelButton", JumpLevelButton);
    fields.ReadRef("WinAtOnceButton", WinAtOnceButton);
    fields.ReadRef("CloseButton", CloseButton);
}

// The canvas comes from the panel's own object, not from a prefab field; without one, ApplyDisplay
// does nothing.
void CheatUI::Awake()
{
    g_Instance.Reset(this);
    Canvas.Reset(GetComponent<orbis::Canvas>());
}

void CheatUI::OnDestroy()
{
    // A second panel's Awake takes over the reference, so an older panel must not clear it when it
    // goes.
    if (g_Instance.Get() == this)
    {
        g_Instance.Reset();
    }
}

void CheatUI::Initalize()
{
    if (auto* life = LifeInput.Get())
    {
        life->SetText(DEFAULT_LIVES);
    }
    if (auto* gems = GemInput.Get())
    {
        gems->SetText(DEFAULT_GEMS);
    }
    if (auto* coins = CoinInput.Get())
    {
        coins->SetText(DEFAULT_COINS);
    }
    // Buttons missing from the template are skipped. The actions hold a bare this, so they must
    // not run after the panel is gone.
    auto wire = [](const orbis::Ref<ReactiveButton>& button, std::function<void()> action) {
        if (ReactiveButton* target = button.Get())
        {
            target->SetClick(std::move(action), orbis::Ref<orbis::Transform>(&target->GetTransform()));
        }
    };
    // The field is read inside the action, so each click uses the text as it stands then, not as
    // it was at wiring.
    wire(LifeButton, [this] { SetLives(TextOf(LifeInput)); });
    wire(GemButton, [this] { SetGems(TextOf(GemInput)); });
    wire(CoinButton, [this] { SetCoins(TextOf(CoinInput)); });
    wire(HintButton, [this] { SetBoosterStock(static_cast<int>(InventoryItemType::Hint), TextOf(HintInput)); });
    wire(UndoButton, [this] { SetBoosterStock(static_cast<int>(InventoryItemType::Undo), TextOf(UndoInput)); });
    wire(ShuffleButton,
         [this] { SetBoosterStock(static_cast<int>(InventoryItemType::Shuffle), TextOf(ShuffleInput)); });
    wire(JumpChapterButton, [this] { JumpToChapter(TextOf(JumpChapterInput)); });
    wire(JumpLevelButton, [this] { JumpToLevel(TextOf(JumpLevelInput)); });
    wire(WinAtOnceButton, [this] { WinAtOnce(); });
    wire(CloseButton, [this] { Close(); });
    // Applied at once, so the panel is hidden without waiting for the first Update.
    m_IsModifyDisplay = false;
    ApplyDisplay();
}

bool CheatUI::ThreeFingerDetection()
{
    return orbis::Input::TouchCount() == SHOW_TOUCH_COUNT;
}

// The touch count holds over many frames, so the gesture only sets the flag; toggling would
// flicker. The key reports just the frame it goes down and can toggle. If both come in one frame,
// the key has the last word and hides the panel.
void CheatUI::SetDisplay()
{
    if (ThreeFingerDetection())
    {
        m_IsModifyDisplay = true;
    }
    if (orbis::Input::GetKeyDown(SDLK_BACKQUOTE))
    {
        m_IsModifyDisplay = !m_IsModifyDisplay;
    }
    ApplyDisplay();
}

void CheatUI::Update()
{
    SetDisplay();
}

void CheatUI::ApplyDisplay()
{
    // Runs every frame, so the canvas is touched only when its state differs from the flag.
    if (orbis::Canvas* canvas = Canvas.Get(); canvas && canvas->IsEnabled() != m_IsModifyDisplay)
    {
        canvas->SetEnabled(m_IsModifyDisplay);
    }
}

void CheatUI::SetLives(const std::string& typed)
{
    SetCurrencyTo(CurrencyType::Life, typed, "ChangeByCheat_Life");
}

void CheatUI::SetGems(const std::string& typed)
{
    SetCurrencyTo(CurrencyType::Gem, typed, "ChangeByCheat_Gem");
}

void CheatUI::SetCoins(const std::string& typed)
{
    SetCurrencyTo(CurrencyType::Coin, typed, "ChangeByCheat_Coin");
}

// Works like the currencies: 5 typed with 2 in stock passes +3. An item the player data does not
// return is left alone.
void CheatUI::SetBoosterStock(int itemType, const std::string& typed)
{
    std::optional<int> amount = ParseAmount(typed);
    PlayerDataManager* player = PlayerDataManager::Instance();
    InventoryItemData* item = player ? player->GetInventoryItem(static_cast<InventoryItemType>(itemType)) : nullptr;
    if (!amount || !item)
    {
        return;
    }
    player->UpdateInventoryItem(static_cast<InventoryItemType>(itemType), *amount - item->Count, "ChangeByCheat_Item");
}

// Rewrites the quest record as if the chapter had just been reached, then hands it to the story
// data, saves it and changes state last, so the new state starts from the updated data.
void CheatUI::JumpToChapter(const std::string& typed)
{
    std::optional<int> chapter = ParseAmount(typed);
    if (!chapter)
    {
        return;
    }
    // Comes after the number check, so a mistyped chapter leaves the panel open.
    m_IsModifyDisplay = false;
    PlayerDataManager* player = PlayerDataManager::Instance();
    if (!player)
    {
        return;
    }
    // A reference, so the edits below change the player's own record.
    DramaSaveData& record = player->GetQuestSaveData();
    record.CurrentChapterID = *chapter;
    record.CurrentFinishedQuest.clear();
    record.IsActionOnStartTriggered = false;
    record.IsActionOnEndTriggered = false;
    record.FinishedChapters.clear();
    // Chapter 4 marks 1, 2 and 3 as finished; chapter 1 or lower leaves the list empty.
    for (int finished = 1; finished < *chapter; ++finished)
    {
        record.FinishedChapters.push_back(finished);
    }
    if (auto* story = DramaDataManager::Instance())
    {
        story->SetByDramaRecord(record, true);
    }
    player->WritePlayerData();
    player->SetOrnamentSaveData_Chapter(*chapter);
    if (auto* fsm = SceneFSMManager::Instance())
    {
        fsm->ChangeFSM("FSM_Dress", true);
    }
}

void CheatUI::JumpToLevel(const std::string& typed)
{
    std::optional<int> level = ParseAmount(typed);
    // Unlike the chapter jump, this closes the panel even when the number cannot be read.
    m_IsModifyDisplay = false;
    PlayerDataManager* player = PlayerDataManager::Instance();
    if (!level || !player)
    {
        return;
    }
    // Edited as a copy, which takes effect only through UpdateLevelData.
    LevelSave save = player->GetLevelSave();
    // Levels are typed from 1 but stored from 0: 12 becomes 11, and 0 or -5 becomes 0. The upper
    // end is held at MAX_LEVEL.
    save.CurrentIndex = std::clamp(*level - 1, 0, Constants::MAX_LEVEL);
    player->UpdateLevelData(save);
    if (auto* fsm = SceneFSMManager::Instance())
    {
        fsm->ChangeFSM("FSM_TileMatch", true);
    }
}

// Calls the match's own win handler on the first tile manager found; outside a match it just
// closes the panel.
void CheatUI::WinAtOnce()
{
    m_IsModifyDisplay = false;
    if (auto* match = orbis::SceneManager::Instance().FindFirstComponent<TileManager>())
    {
        match->OnMatchWin();
    }
}

void CheatUI::Close()
{
    m_IsModifyDisplay = false;
}

} // namespace vorta
