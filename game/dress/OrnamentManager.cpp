/*
 * Dresses a doll whose child nodes are slots and stages the story moments around it. Initialize
 * has to finish first: it loads the chapter's atlases, builds slot data from the config tables,
 * instantiates the doll, binds its nodes to the slots by name and dresses it from the chapter and
 * then the save. After that, select, cancel and confirm requests pass one gate,
 * m_IsOrnamentChanging, and run as routines that swap sprites with effects and sounds. Drama
 * actions arrive as text, are parsed into a slot and an order, and report back through the story
 * hooks. Waits span frames, so scene objects are mostly held as Refs and looked up again after
 * each wait.
 */
#include "game/dress/OrnamentManager.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <set>

#include "engine/core/FieldReader.h"
#include "engine/assets/PrefabAsset.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "game/app/Constants.h"
#include "game/app/RandomHelper.h"
#include "game/config/ConfigManager.h"
#include "game/dress/SkeletonAnimController.h"
#include "game/dress/WatchViewConfig.h"
#include "game/story/StoryTableRules.h"
#include "game/player/OrnamentSaveData.h"
#include "game/player/PlayerDataManager.h"
#include "game/res/AudioManager.h"
#include "game/res/ResourceManager.h"
#include "game/story/ChapterConfig.h"
#include "game/ui/UIManager.h"

namespace vorta
{

namespace
{

// Seconds of the framing change around a quest's replace action, and the pause before a make-up change.
constexpr float REPLACE_VIEW_SECONDS = 0.5f;
// A chapter's pieces are spread over "dress_<n>" and "dress_<n>_1" to "dress_<n>_3".
constexpr int ORNAMENT_ATLAS_PARTS = 3;
constexpr float MAKEUP_REPLACE_DELAY = 1.0f;
// The wash of "WashFace": effect, confirm sound, effect again.
constexpr const char* WASH_FACE_SLOT = "WashFace";
constexpr float WASH_FACE_FIRST_SECONDS = 1.5f;
constexpr float WASH_FACE_SECOND_SECONDS = 0.7f;
// Effects and skeletal animations among a slot node's children.
constexpr const char* EFFECT_CHOOSE = "Effect_Choose";
// These names are compared with the doll's node names in BindBody and CheckAndPlaySkeletonAnim_Co,
// so they have to match the prefab exactly; a renamed node is simply not bound.
constexpr const char* EFFECT_GET = "Effect_Get";
constexpr const char* EFFECT_WASH = "Effect_Wash";
constexpr const char* EFFECT_FENPU = "EF_FenPu";
constexpr const char* KINET_FENPU = "Kinet_FenPu";
constexpr const char* KINET_WATERING_POT = "Kinet_WateringPot";
constexpr const char* KINET_HAIR_3_5 = "Kinet_Hair_3_5";
constexpr const char* KINET_HAIR_DRYER = "Kinet_HairDryer";
constexpr const char* ANIM_HIT = "Hit";
constexpr const char* ANIM_HAIR = "animation";
constexpr const char* HAIR_SLOT = "Hair";
constexpr const char* MAKEUP_SLOT = "Makeup";
// Options of the Hair slot that have their own animation. The numbers are compared with the order
// being confirmed, so they have to stay in step with the Order column of the piece table.
constexpr int HAIR_ORDER_WASH = 5;
constexpr int HAIR_ORDER_DRY = 6;
// Seconds each closed-eye blink shows.
constexpr float WINK_SECONDS = 0.2f;
// The reveal's overlay waits, move, turn and settle.
constexpr float REVEAL_BLACK_SECONDS = 1.0f;
// Between the two black screens the reveal lasts about 4.4 seconds: 0.4 for the rise, two turn
// loops of 1.0, 1.0 to settle and 1.0 to hold, plus the loading of the closet picture.
constexpr float REVEAL_RISE_SECONDS = 0.4f;
constexpr float REVEAL_TURN_SECONDS = 1.0f;
constexpr float REVEAL_TURN_SCALE_X = -0.5f;
constexpr int REVEAL_TURN_LOOPS = 2;
constexpr float REVEAL_SETTLE_SECONDS = 1.0f;
constexpr float REVEAL_HOLD_SECONDS = 1.0f;

// Callers choose what an unknown id means through the fallback: passing the current value leaves
// an object as it is, passing a constant gives a default framing.
orbis::Vec3 Find3(const std::map<std::string, orbis::Vec3, std::less<>>& map, std::string_view id, orbis::Vec3 fallback)
{
    auto it = map.find(id);
    return it == map.end() ? fallback : it->second;
}

// The whole text has to be one number that fits an int. "12" and "-1" parse; "12a", " 12", "+12",
// an empty text and an overflowing number give nullopt, so a typing slip in a table is reported
// instead of being read as part of a number.
std::optional<int> ParseInt(std::string_view text)
{
    int value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || text.empty())
    {
        return std::nullopt;
    }
    return value;
}

// The parts of text between the separators (empty parts kept), as the drama tables write lists.
std::vector<std::string> Split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true)
    {
        const std::size_t at = text.find(separator, start);
        if (at == std::string::npos)
        {
            // The rest after the last separator is a part too, so the result has at least one
            // element: "a||b" gives "a", "" and "b", and an empty text gives one empty part.
            // Callers index the first part without a check because of this.
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
}

void PlaySound(AudioDefine sound)
{
    if (AudioManager* audio = AudioManager::Instance())
    {
        audio->PlaySound(sound);
    }
}

// A clone is built from the template's data: give it the pictures the original shows now.
void CopyLook(const orbis::SceneObject& from, orbis::SceneObject& to)
{
    // Both renderers have to exist for the picture to be copied. The children are then paired by
    // index, not by name, so this works for a clone whose children stand in the same order as the
    // source's; extra children on either side are left as they are.
    const auto* source = from.GetComponent<orbis::SpriteRenderer>();
    auto* target = to.GetComponent<orbis::SpriteRenderer>();
    if (source != nullptr && target != nullptr)
    {
        target->SetSprite(source->GetSprite());
        target->SetEnabled(source->IsEnabled());
    }
    const auto& fromChildren = from.GetChildren();
    const auto& toChildren = to.GetChildren();
    for (std::size_t i = 0; i < fromChildren.size() && i < toChildren.size(); ++i)
    {
        CopyLook(*fromChildren[i], *toChildren[i]);
    }
}

// Accepts null so that callers can pass the result of Ref::Get() straight after a wait, when the
// effect may have been destroyed with its doll.
void SetEffectActive(orbis::ParticleSystem* effect, bool active)
{
    if (effect != nullptr)
    {
        effect->GetSceneObject().SetActive(active);
    }
}

} // namespace

// The result is empty both when the table cannot be read and when no row has this id. With
// duplicate ids the first row wins; it is moved out of the local list, which is dropped anyway.
std::optional<ChapterConfig> OrnamentManager::FindChapterConfig(int chapterID)
{
    std::optional<std::vector<ChapterConfig>> chapters = ConfigManager::GetConfigsFromJsonFile<ChapterConfig>();
    if (!chapters)
    {
        return std::nullopt;
    }
    for (ChapterConfig& chapter : *chapters)
    {
        if (chapter.ChapterID == chapterID)
        {
            return std::move(chapter);
        }
    }
    return std::nullopt;
}

void OrnamentManager::SetStoryHooks(StoryHooks hooks)
{
    s_StoryHooks = std::move(hooks);
}

void OrnamentManager::ReadFields(orbis::FieldReader& fields)
{
    fields.ReadRef("SceneBackground", SceneBackground);
    fields.ReadRef("PersonRoot", PersonRoot);
    fields.ReadRef("RevealLight", RevealLight);
    fields.ReadRef("AvatarCamera", AvatarCamera);
    fields.Read("IsWinkable", IsWinkable);
}

void OrnamentManager::Awake()
{
    // The reveal's layer: over the story screen, under the overlay's black screen.
    if (orbis::SortingLayers::FindId(REVEAL_SORTING_LAYER) < 0)
    {
        orbis::SortingLayers::Add(REVEAL_SORTING_LAYER);
        std::vector<std::string> order = orbis::SortingLayers::Names();
        // Takes the new layer out of wherever Add put it and inserts it just before the overlay
        // layer: A, B, Overlay, Reveal becomes A, B, Reveal, Overlay. If the overlay layer is not
        // registered, find returns the end and the new layer goes last.
        std::erase(order, std::string(REVEAL_SORTING_LAYER));
        auto overlay = std::find(order.begin(), order.end(), UIManager::OVERLAY_SORTING_LAYER);
        order.insert(overlay, REVEAL_SORTING_LAYER);
        orbis::SortingLayers::SetOrder(order);
    }
}

void OrnamentManager::OnSingletonDestroy()
{
    // m_EquippedSlots holds plain pointers to the SlotData objects owned by m_SlotDatas, so the
    // two are emptied together.
    m_SlotDatas.Clear();
    m_EquippedSlots.clear();
}

// --- Loading ---

orbis::Routine OrnamentManager::Initialize()
{
    // Holds off select, cancel and confirm requests until the doll is dressed. Each way out of
    // this routine has to clear the flag again, or later requests would be refused for good.
    m_IsOrnamentChanging = true;
    m_WatchView_BackgroundScale.clear();
    m_WatchView_PersonRootScale.clear();
    m_WatchView_PersonRootPos.clear();
    // The three maps share the WatchViewID as key; MoveForView and ApplyBackgroundScale read them
    // later, so they are filled before the first framing is applied.
    ConfigManager::SetConfigsByJsonFile<WatchViewConfig>([this](const WatchViewConfig& view) {
        m_WatchView_BackgroundScale[view.WatchViewID] = {view.BackgroundScale_X, view.BackgroundScale_Y,
                                                         view.BackgroundScale_Z};
        m_WatchView_PersonRootScale[view.WatchViewID] = {view.PersonRootScale_X, view.PersonRootScale_Y,
                                                         view.PersonRootScale_Z};
        m_WatchView_PersonRootPos[view.WatchViewID] = {view.PersonRootPos_X, view.PersonRootPos_Y,
                                                       view.PersonRootPos_Z};
    });
    std::string atlasType = Constants::Atlas_Sundry;
    co_await InitAtlasDic_Co(atlasType, 0);

    PlayerDataManager* player = PlayerDataManager::Instance();
    // A copy, so the whole build works from one state of the save even though it spans many
    // frames. Without a player manager a default save is used.
    const OrnamentSaveData save = player != nullptr ? player->GetOrnamentSavaData() : OrnamentSaveData{};
    const int chapterID = save.CurrentChapter;
    std::optional<ChapterConfig> chapter = FindChapterConfig(chapterID);
    if (!chapter)
    {
        // The ornament save names a chapter the table does not have: nothing to dress.
        orbis::Log::Error("OrnamentManager: no ChapterConfig for the dress-up chapter " + std::to_string(chapterID));
        m_IsOrnamentChanging = false;
        co_return;
    }
    m_ClothingWatchViewID = chapter->ClothingWatchView;
    m_MakeupWatchViewID = chapter->MakeupWatchView;
    atlasType = Constants::Atlas_OrnamentIcon;
    co_await InitAtlasDic_Co(atlasType, chapterID);
    atlasType = Constants::Atlas_OrnamentSprite;
    co_await InitAtlasDic_Co(atlasType, chapterID);

    // Has to come before BindBody, which finds the slot for a doll node in this data.
    BuildSlotDatas(chapterID);

    m_SlotsRootName = chapter->InitBody;
    if (orbis::SceneObject* old = m_ScenePerson.Get())
    {
        orbis::Destroy(*old);
        m_ScenePerson.Reset();
    }
    if (orbis::Camera* camera = AvatarCamera.Get())
    {
        // The mask has just the one bit of the avatar layer set, so this camera draws nothing
        // else. The doll's nodes are put on that layer when it is instantiated below; a node left
        // on another layer would not show in this camera.
        camera->SetCullingMask(1u << Constants::AVATAR_LAYER);
    }
    if (ResourceManager* resources = ResourceManager::Instance())
    {
        orbis::Transform* root = PersonRoot.Get();
        // Callbacks are named locals: a temporary built inside a co_await expression is not safe here.
        ResourceManager::PrefabCallback onDoll = [this, root](std::shared_ptr<const orbis::PrefabAsset> doll) {
            // The root may have been destroyed or replaced while the doll was loading, so it is
            // compared with the current one before anything is attached to it.
            if (doll == nullptr || root == nullptr || PersonRoot.Get() != root)
            {
                return;
            }
            orbis::SceneObject* body = doll->Instantiate(root);
            if (body == nullptr)
            {
                return;
            }
            body->GetTransform().SetLocalPosition(orbis::Vec3{});
            body->GetTransform().SetLocalScale(orbis::Vec3{1.0f, 1.0f, 1.0f});
            body->ForEachInTree([](orbis::SceneObject& node) { node.SetLayer(Constants::AVATAR_LAYER); });
            m_ScenePerson.Reset(body);
        };
        co_await resources->LoadDoll_Co(m_SlotsRootName, std::move(onDoll));
    }

    orbis::SceneObject* body = m_ScenePerson.Get();
    if (body == nullptr)
    {
        orbis::Log::Error("can not load " + m_SlotsRootName);
        // Let later requests in and a waiting drama go on.
        m_IsOrnamentChanging = false;
        co_return;
    }
    BindBody(*body);
    m_UnlockedOrnaments = save.UnlockedOrnaments;
    m_SlotEquippedInTask = save.SlotEquippedInTask;
    m_EquippedSlots.clear();
    for (SlotMark mark : {SlotMark::NoDefine, SlotMark::Clothing, SlotMark::Makeup})
    {
        // Creates an empty list for each known mark. SetEquippedSlotsBy refuses a mark that has no
        // list, so this has to run before the first slot is equipped.
        m_EquippedSlots[mark] = {};
    }
    // The doll is dressed twice. First it wears the chapter's starting pieces, so that the copy
    // made below keeps the look from before; then the save is applied on top.
    SetEquippedSlotsFrom(chapter->InitSlots);
    co_await SetByEquippedSlots_Co();

    if (orbis::SceneObject* old = m_OriginalPerson.Get())
    {
        orbis::Destroy(*old);
        m_OriginalPerson.Reset();
    }
    // Taken between the two dressings. The copy stays hidden until Reveal_Co shows it as the look
    // that turns into the player's own.
    if (orbis::SceneObject* copy = orbis::Prefab::Clone(*body, PersonRoot.Get()))
    {
        copy->SetName(body->GetName() + "_Original");
        CopyLook(*body, *copy);
        copy->SetActive(false);
        m_OriginalPerson.Reset(copy);
    }
    // The lists are not emptied first. A slot named in both sets takes the saved order, and a slot
    // the save does not mention keeps the chapter's starting piece.
    SetEquippedSlotsFrom(save.EquippedSlots);
    co_await SetByEquippedSlots_Co();

    // With nothing equipped in the save, changing stays off until ParseForOrnamentChoose accepts
    // its first action.
    m_IsAbleToChangeOrnament = !save.EquippedSlots.Empty();
    std::shared_ptr<orbis::Sprite> background;
    if (ResourceManager* resources = ResourceManager::Instance())
    {
        // Captures a local by reference, which works because the local lives in this routine's
        // frame until the await below is over. If no picture arrives, the background stays null
        // and the renderer's sprite is cleared.
        ResourceManager::SpritesCallback onBackground = [&background](std::vector<std::shared_ptr<orbis::Sprite>> sprites) {
            if (!sprites.empty())
            {
                background = sprites.front();
            }
        };
        co_await resources->LoadImage_Co(chapter->InitSceneBackground, false, std::move(onBackground));
    }
    if (orbis::SpriteRenderer* renderer = SceneBackground.Get())
    {
        renderer->SetSprite(background);
    }
    ApplyBackgroundScale(m_ClothingWatchViewID);
    StartWink();
    if (orbis::SceneObject* light = RevealLight.Get())
    {
        light->SetActive(false);
    }
    if (UIManager* ui = UIManager::Instance())
    {
        if (orbis::SceneObject* uiRoot = ui->GetSceneUIRoot())
        {
            if (orbis::SceneObject* lights = uiRoot->Find(CLOSET_LIGHTS_NODE))
            {
                // Looked up again on each build, since the node belongs to the UI's scene root and
                // not to the doll. When it is not found the earlier reference is kept.
                ClosetLights.Reset(lights);
            }
        }
    }
    if (orbis::SceneObject* lights = ClosetLights.Get())
    {
        lights->SetActive(true);
    }
    m_IsOrnamentChanging = false;
}

// Fills m_Atlas[atlasType] with sprites by name, loading just the atlases that s_AtlasCache lacks.
// For chapter 2 an icon request needs one name, the type followed by 2; a sprite request also
// needs that name with _1, _2 and _3 added. The Sundry atlas has no chapter number, and its map is
// added to rather than cleared.
orbis::Routine OrnamentManager::InitAtlasDic_Co(std::string atlasType, int chapterID)
{
    SpriteMap& sprites = m_Atlas[atlasType];
    std::vector<std::string> names;
    if (atlasType == Constants::Atlas_Sundry)
    {
        names.push_back(Constants::Atlas_Sundry);
    }
    else
    {
        sprites.clear();
        const std::string base = atlasType + std::to_string(chapterID);
        names.push_back(base);
        if (atlasType == Constants::Atlas_OrnamentSprite)
        {
            for (int part = 1; part <= ORNAMENT_ATLAS_PARTS; ++part)
            {
                names.push_back(base + "_" + std::to_string(part));
            }
        }
    }
    if (atlasType == Constants::Atlas_OrnamentSprite)
    {
        // A new chapter's pictures replace the old chapter's in the cache.
        std::erase_if(s_AtlasCache, [&](const auto& entry) {
            // The second condition protects the icon atlases: their names may begin with the
            // sprite prefix too, and they are dropped by their own branch below. The third keeps
            // the atlases this chapter is about to use.
            return entry.first.rfind(Constants::Atlas_OrnamentSprite, 0) == 0 &&
                   entry.first.rfind(Constants::Atlas_OrnamentIcon, 0) != 0 &&
                   std::find(names.begin(), names.end(), entry.first) == names.end();
        });
    }
    else if (atlasType == Constants::Atlas_OrnamentIcon)
    {
        std::erase_if(s_AtlasCache, [&](const auto& entry) {
            return entry.first.rfind(Constants::Atlas_OrnamentIcon, 0) == 0 && entry.first != names.front();
        });
    }
    // Every atlas not cached yet loads at once: the asset workers decode their pages side by side.
    auto loads = std::make_shared<AtlasLoads>();
    if (ResourceManager::Instance() != nullptr)
    {
        for (const std::string& name : names)
        {
            if (!s_AtlasCache.contains(name))
            {
                // Counted before the routine starts, so that a load which finishes at once cannot
                // take the count below zero or end the wait early.
                ++loads->Pending;
                StartRoutine(LoadAtlas_Co(name, loads));
            }
        }
    }
    {
        const orbis::Ref<OrnamentManager> self(this);
        // Ends the wait when each started load has been counted off, and also when the manager
        // itself is gone. With everything cached, Pending is 0 and the condition holds at once.
        orbis::Until allLoaded([loads, self] { return loads->Pending == 0 || !self; });
        co_await allLoaded;
    }
    // The cache is changed here, after the wait, and not by the parallel loads. An atlas that is
    // already in the cache stays as it is, because emplace does not overwrite.
    for (auto& [name, sprites] : loads->Delivered)
    {
        s_AtlasCache.emplace(name, std::move(sprites));
    }
    // Merges in the order of the names, and the first sprite with a given name wins: a picture in
    // the base atlas hides one of the same name in the _1 to _3 parts.
    for (const std::string& name : names)
    {
        auto cached = s_AtlasCache.find(name);
        if (cached == s_AtlasCache.end())
        {
            // A missing atlas adds nothing (and is not remembered, so a later build can bring it).
            continue;
        }
        SpriteMap& into = m_Atlas[atlasType];
        for (const auto& sprite : cached->second)
        {
            if (sprite != nullptr && into.find(sprite->GetName()) == into.end())
            {
                into.emplace(sprite->GetName(), sprite);
            }
        }
    }
}

// Loads one atlas for InitAtlasDic_Co and leaves the result in loads->Delivered. The name is taken
// by value because the routine can outlive the caller's loop variable. If nothing is delivered,
// the name is simply absent there, and the merge skips it.
orbis::Routine OrnamentManager::LoadAtlas_Co(std::string name, std::shared_ptr<AtlasLoads> loads)
{
    // Counted off however the routine ends (finished, or stopped with its owner).
    const AtlasLoads::Done done(loads);
    if (ResourceManager* resources = ResourceManager::Instance())
    {
        // Callbacks are named locals: a temporary built inside a co_await expression is not safe here.
        ResourceManager::SpritesCallback onLoaded = [loads, name](std::vector<std::shared_ptr<orbis::Sprite>> sprites) {
            loads->Delivered.emplace(name, std::move(sprites));
        };
        co_await resources->LoadImage_Co(name, true, std::move(onLoaded));
    }
}

// Builds the data in two steps, slots first and then pieces, because each piece is filed under a
// slot that has to exist already. Pointers from GetSlotData stop being valid here, as the old
// slots are destroyed.
void OrnamentManager::BuildSlotDatas(int chapterID)
{
    m_SlotDatas.Clear();
    ConfigManager::SetConfigsByJsonFile<SlotConfig>([this, chapterID](const SlotConfig& config) {
        if (config.ChapterID != chapterID)
        {
            return;
        }
        auto slot = std::make_unique<SlotData>();
        slot->Config = config;
        slot->SlotMark = static_cast<SlotMark>(config.SlotMark);
        m_SlotDatas.Set(config.SlotID, std::move(slot));
    });
    std::optional<std::vector<ConfigManager::ReadRecord<OrnamentConfig>>> pieces =
        ConfigManager::ReadConfigsFromJsonFile<OrnamentConfig>();
    if (!pieces)
    {
        orbis::Log::Error(std::string(orbis::JsonRecordName<OrnamentConfig>()) + " array is null !!!");
        return;
    }
    // An option with a piece whose unlock price the game cannot charge is not offered at all.
    std::set<std::pair<std::string, int>> refused;
    // Needs a pass of its own before any piece is filed. If an option has three pieces and just
    // the third has a bad price, the first two would otherwise be in the slot already, and the
    // option would be offered incomplete.
    for (const ConfigManager::ReadRecord<OrnamentConfig>& read : *pieces)
    {
        const OrnamentConfig& piece = read.Record;
        if (piece.ChapterID != chapterID)
        {
            continue;
        }
        if (const std::string problem = StoryTableRules::UnlockCostProblem(read); !problem.empty())
        {
            orbis::Log::Error("Ornament " + piece.OrnamentID + " (slot " + piece.SlotID + ", option " +
                              std::to_string(piece.Order) + "): " + problem + "; the option is not offered");
            refused.emplace(piece.SlotID, piece.Order);
        }
    }
    for (const ConfigManager::ReadRecord<OrnamentConfig>& read : *pieces)
    {
        const OrnamentConfig& piece = read.Record;
        SlotData* slot = piece.ChapterID == chapterID ? GetSlotData(piece.SlotID) : nullptr;
        if (slot == nullptr || refused.contains({piece.SlotID, piece.Order}))
        {
            continue;
        }
        // An option is the group of pieces with the same Order in a slot, and all of them are worn
        // together. Icon and price belong to the option, so if its pieces disagree the last row in
        // the table decides.
        slot->Ornaments[piece.Order].push_back(piece);
        slot->IconNames[piece.Order] = piece.Icon;
        slot->UnlockCosts[piece.Order] = piece.UnlockCost;
    }
}

// Connects the slot data to one doll instance. The body's direct children are matched to slots by
// node name; their own children supply further renderers, effects and skeletal animations. Deeper
// nodes are not looked at. It has to run again for each new doll, since the references point into
// the old one.
void OrnamentManager::BindBody(orbis::SceneObject& body)
{
    m_WinkRenderer.Reset();
    for (const auto& child : body.GetChildren())
    {
        SlotData* slot = GetSlotData(child->GetName());
        if (slot == nullptr)
        {
            continue;
        }
        // This node is a slot like the others and gets its picture the same way. What makes it a
        // blink is the renderer's enabled flag, which stays off except while Wink_Co shows it.
        if (child->GetName() == WINK_NODE)
        {
            if (auto* renderer = child->GetComponent<orbis::SpriteRenderer>())
            {
                m_WinkRenderer.Reset(renderer);
                renderer->SetEnabled(false);
            }
        }
        RegisterRenderer(*slot, *child);
        for (const auto& grandChild : child->GetChildren())
        {
            RegisterRenderer(*slot, *grandChild);
            const std::string& name = grandChild->GetName();
            if (auto* effect = grandChild->GetComponent<orbis::ParticleSystem>())
            {
                if (name == EFFECT_CHOOSE)
                {
                    slot->SelectEffect.Reset(effect);
                }
                else if (name == EFFECT_GET)
                {
                    slot->GetEffect.Reset(effect);
                }
                else if (name == EFFECT_WASH)
                {
                    slot->WashEffect.Reset(effect);
                }
                else if (name == EFFECT_FENPU)
                {
                    slot->FenPuEffect.Reset(effect);
                }
                // Effects and animations rest inactive and are switched on for the time they play.
                // EquipSlotByOrder_Co also reads an active effect as one that is already playing.
                grandChild->SetActive(false);
            }
            if (auto* anim = grandChild->GetComponent<SkeletonAnimController>())
            {
                if (!slot->SkeletonAnims.Contains(name))
                {
                    slot->SkeletonAnims.Set(name, orbis::Ref<SkeletonAnimController>(anim));
                }
                grandChild->SetActive(false);
            }
        }
    }
}

// Files the node's renderer under its name and clears the picture from the prefab, so an empty
// slot shows nothing. The first node with a name is kept; a later one with the same name in this
// slot is neither registered nor cleared.
void OrnamentManager::RegisterRenderer(SlotData& slotData, orbis::SceneObject& node)
{
    auto* renderer = node.GetComponent<orbis::SpriteRenderer>();
    if (renderer == nullptr || slotData.Renderers.Contains(node.GetName()))
    {
        return;
    }
    renderer->SetSprite(nullptr);
    slotData.Renderers.Set(node.GetName(), orbis::Ref<orbis::SpriteRenderer>(renderer));
}

// The returned pointer is owned by m_SlotDatas and holds until the next BuildSlotDatas. Code that
// waits should keep the slot's id and ask again, as ParseAndSetForOrnamentReplace does.
SlotData* OrnamentManager::GetSlotData(std::string_view slotID) const
{
    const std::unique_ptr<SlotData>* slot = m_SlotDatas.Find(slotID);
    return slot != nullptr ? slot->get() : nullptr;
}

// --- What she wears ---

void OrnamentManager::SetEquippedSlotsBy(SlotData& slotData, int order)
{
    // Records what is worn without touching any picture; the equip routines do that. The order is
    // stored before the mark is checked, so a slot with an unknown mark has its selection but
    // stands in no list.
    slotData.CurrentSelect = order;
    auto it = m_EquippedSlots.find(slotData.SlotMark);
    if (it == m_EquippedSlots.end())
    {
        orbis::Log::Error("Wrong slotMark");
        return;
    }
    // Each slot is listed once however often it changes, because the walks over these lists equip
    // or save a slot per entry.
    if (std::find(it->second.begin(), it->second.end(), &slotData) == it->second.end())
    {
        it->second.push_back(&slotData);
    }
}

void OrnamentManager::SetEquippedSlotsFrom(const orbis::OrderedMap<int>& slotToOrders)
{
    for (const auto& [slotID, order] : slotToOrders)
    {
        SlotData* slot = GetSlotData(slotID);
        if (slot == nullptr)
        {
            orbis::Log::Error(slotID + " is not found !");
            continue;
        }
        SetEquippedSlotsBy(*slot, order);
    }
}

// Writes into the given map without clearing it, so entries for slots that are not listed remain.
// A slot whose piece was taken off is still listed and is written with NULL_SELECT_ORDER.
void OrnamentManager::SetEquippedSlotsTo(orbis::OrderedMap<int>& slotToOrders) const
{
    for (const auto& [mark, slots] : m_EquippedSlots)
    {
        for (const SlotData* slot : slots)
        {
            slotToOrders.Set(slot->SlotID(), slot->CurrentSelect);
        }
    }
}

// Adds the ids that are not there yet, keeping the order of first use, and then writes the whole
// list to the save. With {A, B} stored and {B, C} passed in, the result is {A, B, C}.
void OrnamentManager::SetAndSaveEquippedInTask(const std::vector<std::string>& slotIDs, OrnamentSaveData& ornamentSave)
{
    for (const std::string& id : slotIDs)
    {
        if (std::find(m_SlotEquippedInTask.begin(), m_SlotEquippedInTask.end(), id) == m_SlotEquippedInTask.end())
        {
            m_SlotEquippedInTask.push_back(id);
        }
    }
    ornamentSave.SlotEquippedInTask = m_SlotEquippedInTask;
}

// Combines two facts: the slot is in the list of the requested mark, and its id was recorded by a
// task. Slots marked NoDefine appear in neither of the two results.
std::vector<SlotData*> OrnamentManager::GetEquippedSlotsInTask(bool isClothingType) const
{
    std::vector<SlotData*> result;
    auto it = m_EquippedSlots.find(isClothingType ? SlotMark::Clothing : SlotMark::Makeup);
    if (it == m_EquippedSlots.end())
    {
        return result;
    }
    for (SlotData* slot : it->second)
    {
        if (std::find(m_SlotEquippedInTask.begin(), m_SlotEquippedInTask.end(), slot->SlotID()) !=
            m_SlotEquippedInTask.end())
        {
            result.push_back(slot);
        }
    }
    return result;
}

orbis::Routine OrnamentManager::SetByEquippedSlots_Co()
{
    // Copies: an equip never changes the lists, but the walk must not depend on that.
    const auto equipped = m_EquippedSlots;
    for (const auto& [mark, slots] : equipped)
    {
        // One slot after the other. EquipSlotByOrderAtOnce_Co may reset CurrentSelect when the
        // order has no option, which is why the order is passed as a value.
        for (SlotData* slot : slots)
        {
            co_await EquipSlotByOrderAtOnce_Co(*slot, slot->CurrentSelect);
        }
    }
}

// --- Equipping ---

const std::string& OrnamentManager::TargetNodeName(const SlotData& slotData, const OrnamentConfig& piece)
{
    // A piece without a SlotChild goes on the slot's own node, otherwise on the named child, so
    // one option can put pictures on several nodes. The reference returned points into one of the
    // two arguments and lives as long as they do.
    return piece.SlotChild.empty() ? slotData.SlotID() : piece.SlotChild;
}

std::shared_ptr<orbis::Sprite> OrnamentManager::FindOrnamentSprite(const std::string& artResource) const
{
    auto atlas = m_Atlas.find(Constants::Atlas_OrnamentSprite);
    if (atlas != m_Atlas.end())
    {
        auto it = atlas->second.find(artResource);
        if (it != atlas->second.end())
        {
            return it->second;
        }
    }
    orbis::Log::Error("SetSlot_Co ------> not find ArtResource " + artResource);
    return nullptr;
}

// Puts an option on with no effect, sound or callback; used for loading and to undo a preview. The
// slot is cleared first, so nodes that the new option does not use are left empty. An order
// without an option means wearing nothing, and CurrentSelect is set to match.
orbis::Routine OrnamentManager::EquipSlotByOrderAtOnce_Co(SlotData& slotData, int order)
{
    for (auto& [name, renderer] : slotData.Renderers)
    {
        if (orbis::SpriteRenderer* r = renderer.Get())
        {
            r->SetSprite(nullptr);
        }
    }
    auto option = slotData.Ornaments.find(order);
    if (option == slotData.Ornaments.end())
    {
        slotData.CurrentSelect = SlotData::NULL_SELECT_ORDER;
        co_return;
    }
    for (const OrnamentConfig& piece : option->second)
    {
        const std::string& target = TargetNodeName(slotData, piece);
        if (target.empty())
        {
            orbis::Log::Error("SetSlot_Co ------> slotTransformName is null " + piece.OrnamentID);
            co_return;
        }
        const orbis::Ref<orbis::SpriteRenderer>* renderer = slotData.Renderers.Find(target);
        if (renderer == nullptr || renderer->Get() == nullptr)
        {
            // A piece that cannot be shown is skipped and the others still go on, so one bad row
            // costs one picture and not the whole option.
            orbis::Log::Error("SetSlot_Co ------> not find renderer " + target);
            continue;
        }
        if (std::shared_ptr<orbis::Sprite> sprite = FindOrnamentSprite(piece.ArtResource))
        {
            renderer->Get()->SetSprite(std::move(sprite));
        }
    }
}

// The animated change behind select, cancel and confirm. An existing option is put on by a tween
// sequence with the effect that fits effectPlayType; an order without one empties the slot and
// shows the slot's GetEffect. Each normal end goes through FinishChange, which is what lets the
// next request in.
orbis::Routine OrnamentManager::EquipSlotByOrder_Co(SlotData& slotData, int order, std::function<void()> onToChange,
                                                    std::function<void()> onChanged, EffectPlayType effectPlayType)
{
    for (auto& [name, renderer] : slotData.Renderers)
    {
        if (orbis::SpriteRenderer* r = renderer.Get())
        {
            r->SetSprite(nullptr);
        }
    }
    auto option = slotData.Ornaments.find(order);
    if (option != slotData.Ornaments.end())
    {
        if (onToChange)
        {
            onToChange();
        }
        orbis::TweenManager& tweens = orbis::TweenManager::Instance();
        std::vector<orbis::Tween> running = tweens.PlayingById(Constants::ChangeOrnamentSeqID);
        if (!running.empty())
        {
            // A new change finishes the previous one's tweens at once.
            m_IsOrnamentChanging = false;
            running.front().Complete();
            tweens.Kill(Constants::ChangeOrnamentSeqID);
        }
        orbis::Sequence seq = orbis::Sequence::Create();
        seq.SetTarget(*this);
        // Shared with the completion callback, because for anything but Get this routine ends
        // while the sequence is still running.
        auto shownEffects = std::make_shared<std::vector<orbis::Ref<orbis::SceneObject>>>();
        for (const OrnamentConfig& piece : option->second)
        {
            const std::string& target = TargetNodeName(slotData, piece);
            if (target.empty())
            {
                orbis::Log::Error("SetSlot_Co ------> slotTransformName is null " + piece.OrnamentID);
                seq.Kill();
                // Let later requests in and a waiting drama go on.
                FinishChange(onChanged);
                co_return;
            }
            const orbis::Ref<orbis::SpriteRenderer>* found = slotData.Renderers.Find(target);
            if (found == nullptr || found->Get() == nullptr)
            {
                orbis::Log::Error("SetSlot_Co ------> not find renderer " + target);
                continue;
            }
            std::shared_ptr<orbis::Sprite> sprite = FindOrnamentSprite(piece.ArtResource);
            if (sprite == nullptr)
            {
                continue;
            }
            // The callbacks below run in later frames, when the doll may have been replaced. They
            // hold a Ref and check it instead of keeping the plain pointer.
            orbis::Ref<orbis::SpriteRenderer> renderer = *found;
            orbis::ParticleSystem* effect = nullptr;
            if (effectPlayType == EffectPlayType::Select)
            {
                effect = slotData.SelectEffect.Get();
                PlaySound(AudioDefine::ThreeSelectOneClick);
            }
            else if (effectPlayType == EffectPlayType::Get)
            {
                effect = slotData.GetEffect.Get();
                PlaySound(AudioDefine::ThreeSelectOneConfirm);
            }
            // With no effect, or with one that is already showing, the picture is swapped alone,
            // so a running effect is neither restarted nor cut short by this piece.
            if (effect == nullptr || effect->GetSceneObject().IsActiveSelf())
            {
                seq.AppendCallback([renderer, sprite] {
                    if (orbis::SpriteRenderer* r = renderer.Get())
                    {
                        r->SetSprite(sprite);
                    }
                });
                continue;
            }
            orbis::Ref<orbis::SceneObject> effectObject(&effect->GetSceneObject());
            orbis::Sequence sub = orbis::Sequence::Create();
            sub.AppendCallback([renderer, sprite, effectObject] {
                if (orbis::SpriteRenderer* r = renderer.Get())
                {
                    r->SetSprite(sprite);
                }
                if (orbis::SceneObject* e = effectObject.Get())
                {
                    e->SetActive(true);
                }
            });
            // The effect is on for its own duration: at 1.2 seconds, the picture and the effect
            // appear together and the effect is hidden 1.2 seconds later.
            sub.AppendInterval(effect->GetDuration());
            sub.AppendCallback([effectObject] {
                if (orbis::SceneObject* e = effectObject.Get())
                {
                    e->SetActive(false);
                }
            });
            // Joined rather than appended, so that the pieces of one option change together and
            // not one after the other.
            seq.Join(sub);
            shownEffects->push_back(effectObject);
        }
        seq.OnComplete([shownEffects] {
            for (const auto& effect : *shownEffects)
            {
                if (orbis::SceneObject* e = effect.Get())
                {
                    e->SetActive(false);
                }
            }
        });
        seq.SetId(Constants::ChangeOrnamentSeqID);
        // A confirmed change is held until its effect is over, so onChanged and the next request
        // come after it. A preview does not wait: the gate opens at once, and a further tap
        // finishes the running sequence by its id.
        if (effectPlayType == EffectPlayType::Get)
        {
            co_await seq.Completion();
        }
    }
    else
    {
        slotData.CurrentSelect = SlotData::NULL_SELECT_ORDER;
        if (orbis::ParticleSystem* effect = slotData.GetEffect.Get())
        {
            // The plain pointer serves up to the first wait. After it the effect is fetched
            // through the Ref, as the doll may be gone by then.
            orbis::Ref<orbis::ParticleSystem> effectRef(effect);
            if (slotData.SlotID() == WASH_FACE_SLOT)
            {
                // 2.2 seconds in total: the effect starts, the confirm sound comes at 1.5 seconds,
                // and the effect is hidden 0.7 seconds later. These fixed times replace the
                // effect's own duration.
                SetEffectActive(effect, true);
                co_await orbis::Seconds{WASH_FACE_FIRST_SECONDS};
                PlaySound(AudioDefine::ThreeSelectOneConfirm);
                co_await orbis::Seconds{WASH_FACE_SECOND_SECONDS};
                SetEffectActive(effectRef.Get(), false);
            }
            else
            {
                SetEffectActive(effect, true);
                if (effectPlayType == EffectPlayType::Get)
                {
                    PlaySound(AudioDefine::ThreeSelectOneConfirm);
                }
                co_await orbis::Seconds{effect->GetDuration()};
                SetEffectActive(effectRef.Get(), false);
            }
        }
    }
    FinishChange(onChanged);
}

// The callback runs while m_IsOrnamentChanging is still true, so a request made directly inside it
// is turned away; one made in a later frame gets through.
void OrnamentManager::FinishChange(const std::function<void()>& onChanged)
{
    if (onChanged)
    {
        onChanged();
    }
    m_IsOrnamentChanging = false;
}

orbis::Routine OrnamentManager::ConfirmOrnamentChange_Co(SlotData& slotData, int order, std::function<void()> onChanged)
{
    // Goes back to the worn option first, since a preview may be showing another one. The skeletal
    // animation then plays over the old look, and the new pieces appear after it.
    co_await EquipSlotByOrderAtOnce_Co(slotData, slotData.CurrentSelect);
    // Has to follow the step above, which reads the old CurrentSelect, and come before the equip,
    // which may set it back to NULL_SELECT_ORDER if the order has no option.
    SetEquippedSlotsBy(slotData, order);
    if (!slotData.SkeletonAnims.Empty())
    {
        co_await CheckAndPlaySkeletonAnim_Co(slotData, order);
        PlaySound(AudioDefine::ThreeSelectOneConfirm);
    }
    co_await EquipSlotByOrder_Co(slotData, order, {}, std::move(onChanged), EffectPlayType::Get);
}

// --- Requests ---

void OrnamentManager::SetOrnament_Selected(SlotData& slotData, int ornamentOrder, std::function<void()> onToChange)
{
    // A preview does not record the order: for an option that exists, CurrentSelect keeps the
    // confirmed one, and that is what SetOrnament_Cancel returns to.
    if (m_IsOrnamentChanging)
    {
        orbis::Log::Info("m_IsOrnamentChanging is true !! ");
        return;
    }
    // Set before the routine starts, so a second tap in the same frame is refused. The slot is
    // passed on by reference and has to stay alive until the routine is done.
    m_IsOrnamentChanging = true;
    StartRoutine(EquipSlotByOrder_Co(slotData, ornamentOrder, std::move(onToChange), {}, EffectPlayType::Select));
}

void OrnamentManager::SetOrnament_Cancel(SlotData& slotData, std::function<void()> onChanged)
{
    if (m_IsOrnamentChanging)
    {
        return;
    }
    m_IsOrnamentChanging = true;
    // Puts the last confirmed option back on. NoDefine means that no sound or effect goes with it
    // when that option exists.
    StartRoutine(EquipSlotByOrder_Co(slotData, slotData.CurrentSelect, {}, std::move(onChanged), EffectPlayType::NoDefine));
}

// When the gate is closed the request is dropped, not queued, and onChanged is not called; a
// caller that depends on the callback has to ask at a moment when no change is running.
void OrnamentManager::SetOrnament_Confirm(SlotData& slotData, int ornamentOrder, std::function<void()> onChanged)
{
    if (m_IsOrnamentChanging)
    {
        return;
    }
    m_IsOrnamentChanging = true;
    StartRoutine(ConfirmOrnamentChange_Co(slotData, ornamentOrder, std::move(onChanged)));
}

// --- Locks ---

bool OrnamentManager::IsOrnamentLocked(const SlotData& slotData, int ornamentOrder) const
{
    // Options with no price, or a price of 0 or less, are open without being listed. At price 30
    // with orders 1 and 2 unlocked, order 3 is locked and order 2 is not.
    auto cost = slotData.UnlockCosts.find(ornamentOrder);
    if (cost == slotData.UnlockCosts.end() || cost->second <= 0)
    {
        return false;
    }
    const std::vector<int>* unlocked = m_UnlockedOrnaments.Find(slotData.SlotID());
    return unlocked == nullptr || std::find(unlocked->begin(), unlocked->end(), ornamentOrder) == unlocked->end();
}

// Records the unlock and hands the whole map to the player data; taking the payment is not done
// here. Unlocking an option twice logs a warning and adds no duplicate.
void OrnamentManager::SetOrnamentUnlock(const SlotData& slotData, int ornamentOrder)
{
    if (std::vector<int>* unlocked = m_UnlockedOrnaments.Find(slotData.SlotID()))
    {
        if (std::find(unlocked->begin(), unlocked->end(), ornamentOrder) != unlocked->end())
        {
            orbis::Log::Warning(slotData.SlotID() + "  " + std::to_string(ornamentOrder) + " is unlocked");
        }
        else
        {
            unlocked->push_back(ornamentOrder);
        }
    }
    else
    {
        m_UnlockedOrnaments.Set(slotData.SlotID(), std::vector<int>{ornamentOrder});
    }
    if (PlayerDataManager* player = PlayerDataManager::Instance())
    {
        player->SetOrnamentSaveData_UnlockedOrnament(m_UnlockedOrnaments);
    }
}

// --- Drama actions ---

bool OrnamentManager::ParseForOrnamentChoose(const std::string& actionParams, SlotData*& slotData,
                                             std::vector<int>& orders)
{
    // The outputs are reset first, so a failed call leaves null and an empty list and not values
    // from an earlier action. "Hair|1$2$3" gives the slot Hair, if the chapter has it, and the
    // orders 1, 2 and 3.
    slotData = nullptr;
    orders.clear();
    if (actionParams.empty())
    {
        orbis::Log::Error("actionParams is null !");
        return false;
    }
    const std::vector<std::string> parts = Split(actionParams, '|');
    if (parts.size() != 2)
    {
        orbis::Log::Error("actionParams length is not 2 !");
        return false;
    }
    SlotData* slot = GetSlotData(parts[0]);
    if (slot == nullptr)
    {
        orbis::Log::Error("slotID is not found !");
        return false;
    }
    const std::vector<std::string> orderTexts = Split(parts[1], '$');
    if (orderTexts.size() != 3)
    {
        orbis::Log::Error("orders Length is not 3 !");
        return false;
    }
    std::vector<int> parsed;
    for (const std::string& text : orderTexts)
    {
        if (std::optional<int> order = ParseInt(text))
        {
            parsed.push_back(*order);
        }
    }
    // Texts that are not numbers were skipped above and show up here as a missing entry: "1$x$3"
    // leaves two orders and the action is refused.
    if (parsed.size() != 3)
    {
        orbis::Log::Error("orders count is not 3 !");
        return false;
    }
    // Reached when the whole action was valid, so a malformed one does not switch changing on.
    m_IsAbleToChangeOrnament = true;
    slotData = slot;
    orders = std::move(parsed);
    return true;
}

// "Hair|3" puts option 3 on the slot and "Hair" alone takes the pieces off. Anything unreadable,
// such as "Hair|" or "Hair|3|1", is logged and the drama goes on, because the story is waiting for
// this action and would otherwise stand still.
void OrnamentManager::ParseAndSetForOrnamentReplace(const std::string& actionParams)
{
    if (actionParams.empty())
    {
        orbis::Log::Error(" taskActionConfig.Params is null ! ");
        ContinueDrama();
        return;
    }
    const std::vector<std::string> parts = Split(actionParams, '|');
    SlotData* slot = GetSlotData(parts[0]);
    if (slot == nullptr)
    {
        orbis::Log::Error(" slotData is wrong ! " + actionParams);
        ContinueDrama();
        return;
    }
    int order = SlotData::NULL_SELECT_ORDER;
    if (parts.size() == 2)
    {
        std::optional<int> parsed = ParseInt(parts[1]);
        if (!parsed)
        {
            orbis::Log::Error(" confirmedOrder is wrong ! " + actionParams);
            ContinueDrama();
            return;
        }
        order = *parsed;
    }
    else if (parts.size() > 2)
    {
        orbis::Log::Error(" confirmedOrder is wrong ! " + actionParams);
        ContinueDrama();
        return;
    }
    orbis::Sequence view = MoveForView(slot->Config.WatchView, REPLACE_VIEW_SECONDS);
    if (slot->SlotMark == SlotMark::Makeup)
    {
        // The pause puts the confirm after the framing change, which takes 0.5 seconds, so the
        // face is in view when its make-up changes.
        view.AppendInterval(MAKEUP_REPLACE_DELAY);
    }
    orbis::Ref<OrnamentManager> self(this);
    // The id is kept and not the pointer, since the slots can be rebuilt before either callback
    // runs. Each callback looks the slot up again and gives up if it is gone.
    const std::string slotID = slot->SlotID();
    view.OnComplete([self, slotID, order] {
        OrnamentManager* manager = self.Get();
        SlotData* target = manager != nullptr ? manager->GetSlotData(slotID) : nullptr;
        if (target == nullptr)
        {
            return;
        }
        manager->SetOrnament_Confirm(*target, order, [self, slotID, order] {
            OrnamentManager* m = self.Get();
            SlotData* confirmed = m != nullptr ? m->GetSlotData(slotID) : nullptr;
            if (m == nullptr || confirmed == nullptr)
            {
                return;
            }
            if (s_StoryHooks.SetQuestEquippedSlot)
            {
                // The quest learns of the new piece before the drama goes on, so the next story
                // step can already count on it. The view then returns to the clothing framing.
                s_StoryHooks.SetQuestEquippedSlot(*confirmed, order);
            }
            m->ContinueDrama();
            m->MoveForView(m->m_ClothingWatchViewID, REPLACE_VIEW_SECONDS);
        });
    });
}

void OrnamentManager::ContinueDrama() const
{
    if (s_StoryHooks.CheckAndSetDrama)
    {
        s_StoryHooks.CheckAndSetDrama();
    }
    else
    {
        orbis::Log::Warning("OrnamentManager: no story is listening; the drama does not go on");
    }
}

// --- Icons and framing ---

std::shared_ptr<orbis::Sprite> OrnamentManager::GetIconSprite(const std::string& iconName) const
{
    // The chapter's icons are searched before the common Sundry atlas, so an icon of the same name
    // in the chapter atlas wins.
    for (const char* type : {Constants::Atlas_OrnamentIcon, Constants::Atlas_Sundry})
    {
        auto atlas = m_Atlas.find(type);
        if (atlas == m_Atlas.end())
        {
            continue;
        }
        auto it = atlas->second.find(iconName);
        if (it != atlas->second.end())
        {
            return it->second;
        }
    }
    orbis::Log::Error("can not find Icon : " + iconName);
    return nullptr;
}

const std::string& OrnamentManager::GetWatchViewID(bool isClothing) const
{
    return isClothing ? m_ClothingWatchViewID : m_MakeupWatchViewID;
}

// Starts the framing tweens and returns a separate sequence on which the caller can put delays and
// callbacks. The tweens are not part of that sequence, so its length does not include duration. A
// view id that is not in the maps falls back to the current values, and nothing moves.
orbis::Sequence OrnamentManager::MoveForView(const std::string& watchViewID, float duration)
{
    if (orbis::SpriteRenderer* background = SceneBackground.Get())
    {
        orbis::Transform& t = background->GetTransform();
        orbis::Tween::Scale(t, Find3(m_WatchView_BackgroundScale, watchViewID, t.GetLocalScale()), duration);
    }
    if (orbis::Transform* root = PersonRoot.Get())
    {
        orbis::Tween::LocalMove(*root, Find3(m_WatchView_PersonRootPos, watchViewID, root->GetLocalPosition()), duration);
        orbis::Tween::Scale(*root, Find3(m_WatchView_PersonRootScale, watchViewID, root->GetLocalScale()), duration);
    }
    orbis::Sequence seq = orbis::Sequence::Create();
    seq.SetTarget(*this);
    return seq;
}

void OrnamentManager::ShowTalkBackground(std::shared_ptr<orbis::Sprite> sprite)
{
    orbis::SpriteRenderer* background = SceneBackground.Get();
    if (background == nullptr || sprite == nullptr)
    {
        return;
    }
    // Remembers the room's picture, but not when a talk picture is showing. Going from the room to
    // talk A and then to talk B keeps the room as the picture to return to. The null check covers
    // the first call with an empty background, where both sides of the comparison would be null.
    if (background->GetSprite() != m_TalkBackground || m_TalkBackground == nullptr)
    {
        m_RoomBackground = background->GetSprite();
    }
    m_TalkBackground = std::move(sprite);
    background->SetSprite(m_TalkBackground);
}

void OrnamentManager::ShowRoomBackground()
{
    orbis::SpriteRenderer* background = SceneBackground.Get();
    // Restores the room when the talk picture is still the one on show. If something else has
    // changed the background since then, that newer picture stays. The two memories are cleared
    // either way.
    if (background != nullptr && m_TalkBackground != nullptr && background->GetSprite() == m_TalkBackground)
    {
        background->SetSprite(m_RoomBackground);
    }
    m_TalkBackground.reset();
    m_RoomBackground.reset();
}

void OrnamentManager::ApplyBackgroundScale(const std::string& watchViewID)
{
    if (orbis::SpriteRenderer* background = SceneBackground.Get())
    {
        orbis::Transform& t = background->GetTransform();
        t.SetLocalScale(Find3(m_WatchView_BackgroundScale, watchViewID, t.GetLocalScale()));
    }
}

// --- Presentation ---

void OrnamentManager::SetSlotSortingLayer(const std::string& sortingLayerName)
{
    if (orbis::Transform* root = PersonRoot.Get())
    {
        // Walks everything under PersonRoot, not just the registered renderers, because the copy
        // in m_OriginalPerson has no entries in m_SlotDatas and has to change layer as well.
        for (orbis::SpriteRenderer* renderer : root->GetSceneObject().GetComponentsInChildren<orbis::SpriteRenderer>(true))
        {
            renderer->SetSortingLayerName(sortingLayerName);
        }
    }
    for (auto& [id, slot] : m_SlotDatas)
    {
        for (auto& [name, renderer] : slot->Renderers)
        {
            if (orbis::SpriteRenderer* r = renderer.Get())
            {
                r->SetSortingLayerName(sortingLayerName);
            }
        }
    }
}

// Stops the routine that may still be running, so there is one blink routine at a time and the
// countdown is not run down twice per frame.
void OrnamentManager::StartWink()
{
    StopRoutine(m_WinkCoroutine);
    m_WinkCoroutine = StartRoutine(Wink_Co());
}

orbis::Routine OrnamentManager::Wink_Co()
{
    // Counts down frame by frame. From 0.05 with frames of 0.02 it goes to 0.03, 0.01 and -0.01
    // and ends after three waits. A countdown of exactly 0 still waits one frame, which keeps the
    // restart at the end from looping within a single frame when no interval was drawn.
    while (m_NextWinkCD >= 0.0f)
    {
        m_NextWinkCD -= orbis::Time::DeltaTime();
        co_await orbis::NextFrame{};
    }
    const auto intervals = RandomHelper::GetRandomResultsByWeight(m_WinkTriggerInterval, 1);
    const auto counts = RandomHelper::GetRandomResultsByWeight(m_WinkExecuteCount, 1);
    const int count = counts.empty() ? 0 : counts.front();
    // The next countdown is set even if no blink follows, so the rhythm goes on while IsWinkable
    // is off or the drawn count is 0.
    m_NextWinkCD = intervals.empty() ? 0.0f : intervals.front();
    if (IsWinkable && count > 0)
    {
        for (int i = 0; i < count; ++i)
        {
            if (orbis::SpriteRenderer* eyes = m_WinkRenderer.Get())
            {
                eyes->SetEnabled(true);
            }
            co_await orbis::Seconds{WINK_SECONDS};
            if (orbis::SpriteRenderer* eyes = m_WinkRenderer.Get())
            {
                eyes->SetEnabled(false);
            }
        }
    }
    // Restarting from inside the routine: the next frame's wait belongs to the new routine.
    StartWink();
}

void OrnamentManager::Reveal()
{
    // Clicks are blocked before the routine starts, so no input comes in while the reveal picture
    // is still loading.
    UIManager::IsUIClickable = false;
    StartRoutine(Reveal_Co());
}

// Plays the reveal in three parts: behind a black screen the original look is set up out of view;
// then it rises, turns and becomes the player's look; behind a second black screen the closet
// returns and the drama goes on. Both background pictures are loaded before their black screen, so
// the swap itself needs no wait.
orbis::Routine OrnamentManager::Reveal_Co()
{
    ResourceManager* resources = ResourceManager::Instance();
    UIManager* ui = UIManager::Instance();
    std::shared_ptr<orbis::Sprite> revealBackground;
    if (resources != nullptr)
    {
        ResourceManager::SpritesCallback onLoaded = [&revealBackground](std::vector<std::shared_ptr<orbis::Sprite>> s) {
            if (!s.empty())
            {
                revealBackground = s.front();
            }
        };
        co_await resources->LoadImage_Co(BG_REVEAL, false, std::move(onLoaded));
    }
    const std::string clothing = m_ClothingWatchViewID;
    const orbis::Vec3 rootScale = Find3(m_WatchView_PersonRootScale, clothing, orbis::Vec3{1.0f, 1.0f, 1.0f});
    const orbis::Vec3 rootPos = Find3(m_WatchView_PersonRootPos, clothing, orbis::Vec3{});
    // The picture and scale are captured by value, because the UI calls this later from inside its
    // own routine. The original look is made visible at the hidden height, from where the rise
    // brings it up.
    auto hideForReveal = [this, revealBackground, rootScale] {
        if (orbis::SceneObject* person = m_ScenePerson.Get())
        {
            person->SetActive(false);
        }
        SetSlotSortingLayer(REVEAL_SORTING_LAYER);
        if (orbis::Transform* root = PersonRoot.Get())
        {
            orbis::Vec3 p = root->GetLocalPosition();
            p.y = PersonRootPosY_HideForReveal;
            root->SetLocalPosition(p);
            root->SetLocalScale(rootScale);
        }
        if (orbis::SceneObject* original = m_OriginalPerson.Get())
        {
            original->SetActive(true);
        }
        if (orbis::SpriteRenderer* background = SceneBackground.Get())
        {
            background->SetSprite(revealBackground);
        }
        ApplyBackgroundScale(m_ClothingWatchViewID);
        if (orbis::SceneObject* lights = ClosetLights.Get())
        {
            lights->SetActive(false);
        }
        if (orbis::SceneObject* light = RevealLight.Get())
        {
            light->SetActive(true);
        }
    };
    if (ui != nullptr)
    {
        std::string noText;
        std::function<void()> onBlack = hideForReveal;
        co_await ui->SetBlackScreenAside_Co(std::move(noText), std::move(onBlack), REVEAL_BLACK_SECONDS);
    }
    else
    {
        // Without a UI there is no black screen, but the scene still has to be prepared, so the
        // same step runs directly.
        hideForReveal();
    }

    PlaySound(AudioDefine::PeopleReveal);
    if (orbis::Transform* root = PersonRoot.Get())
    {
        orbis::Sequence seq = orbis::Sequence::Create();
        seq.SetTarget(*this);
        seq.Append(orbis::Tween::LocalMoveY(*root, rootPos.y, REVEAL_RISE_SECONDS));
        // The turn: the x scale goes to -0.5 and back; the looks swap once, when it comes back through 0.
        auto swapped = std::make_shared<bool>(false);
        auto lastScaleX = std::make_shared<float>(root->GetLocalScale().x);
        orbis::Ref<orbis::Transform> rootRef(root);
        orbis::Tween turn = orbis::Tween::ScaleX(*root, REVEAL_TURN_SCALE_X, REVEAL_TURN_SECONDS)
                                .SetLoops(REVEAL_TURN_LOOPS, orbis::LoopType::Yoyo);
        turn.OnUpdate([this, rootRef, swapped, lastScaleX] {
            orbis::Transform* r = rootRef.Get();
            if (r == nullptr)
            {
                return;
            }
            const float x = r->GetLocalScale().x;
            // Looks at two successive scales to find the way back up. For 0.1, -0.2, -0.5, -0.1,
            // 0.05 the swap comes at 0.05, the first value not below zero after a negative one;
            // the way down does not meet the condition. The figure is at its thinnest there, which
            // hides the change.
            if (!*swapped && *lastScaleX < 0.0f && x >= 0.0f)
            {
                *swapped = true;
                if (orbis::SceneObject* original = m_OriginalPerson.Get())
                {
                    original->SetActive(false);
                }
                if (orbis::SceneObject* person = m_ScenePerson.Get())
                {
                    person->SetActive(true);
                }
            }
            *lastScaleX = x;
        });
        seq.Append(turn);
        // Ends on the exact scale of the clothing view, whatever the turn left behind.
        seq.Append(orbis::Tween::Scale(*root, rootScale, REVEAL_SETTLE_SECONDS));
        co_await seq.Completion();
    }
    co_await orbis::Seconds{REVEAL_HOLD_SECONDS};

    std::shared_ptr<orbis::Sprite> closetBackground;
    if (resources != nullptr)
    {
        ResourceManager::SpritesCallback onLoaded = [&closetBackground](std::vector<std::shared_ptr<orbis::Sprite>> s) {
            if (!s.empty())
            {
                closetBackground = s.front();
            }
        };
        co_await resources->LoadImage_Co(BG_CLOSET, false, std::move(onLoaded));
    }
    // Undoes hideForReveal: light off, layers back to the default, closet lights on, root at its
    // clothing position. ContinueDrama comes last, so the story finds the closet already in place.
    auto showCloset = [this, closetBackground, rootPos] {
        if (orbis::SceneObject* light = RevealLight.Get())
        {
            light->SetActive(false);
        }
        SetSlotSortingLayer(DEFAULT_SORTING_LAYER);
        if (orbis::SceneObject* lights = ClosetLights.Get())
        {
            lights->SetActive(true);
        }
        if (orbis::SpriteRenderer* background = SceneBackground.Get())
        {
            background->SetSprite(closetBackground);
        }
        ApplyBackgroundScale(CENTER_FAR_VIEW);
        if (orbis::Transform* root = PersonRoot.Get())
        {
            root->SetLocalPosition(rootPos);
            root->SetLocalRotation(0.0f);
        }
        ContinueDrama();
    };
    if (ui != nullptr)
    {
        std::string noText;
        std::function<void()> onBlack = showCloset;
        co_await ui->SetBlackScreenAside_Co(std::move(noText), std::move(onBlack), REVEAL_BLACK_SECONDS);
    }
    else
    {
        showCloset();
    }
}

// --- Skeletal effects ---

orbis::Routine OrnamentManager::PlaySkeletonAnim_Co(SkeletonAnimController& anim, std::string animName,
                                                    orbis::ParticleSystem* withEffect)
{
    // The objects can disappear during the wait, so both are held as Refs and checked before they
    // are switched off.
    orbis::Ref<SkeletonAnimController> animRef(&anim);
    orbis::Ref<orbis::ParticleSystem> effectRef(withEffect);
    anim.GetSceneObject().SetActive(true);
    SetEffectActive(withEffect, true);
    // Waits for the longer of the two, so neither is cut off: an animation of 1.2 seconds with an
    // effect of 2.0 waits 2.0. Without an effect the animation alone decides.
    float wait = anim.GetAnimationDuration(animName);
    if (withEffect != nullptr)
    {
        wait = std::max(wait, withEffect->GetDuration());
    }
    anim.PlayAnimation(animName, false);
    co_await orbis::Seconds{wait};
    if (SkeletonAnimController* a = animRef.Get())
    {
        a->StopAnimations();
        a->GetSceneObject().SetActive(false);
    }
    SetEffectActive(effectRef.Get(), false);
}

// Plays the Hit animation of each of the slot's skeletons in turn, each one waiting for the one
// before. Those whose node is gone are skipped.
orbis::Routine OrnamentManager::PlayEachHit_Co(SlotData& slotData)
{
    // A copy: the walk must not depend on the slot's map across waits.
    const auto anims = slotData.SkeletonAnims;
    for (const auto& [name, anim] : anims)
    {
        if (SkeletonAnimController* a = anim.Get())
        {
            co_await PlaySkeletonAnim_Co(*a, ANIM_HIT, nullptr);
        }
    }
}

// Picks the show by how many animations the slot has and by its id: a single one plays Hit, two or
// three on Makeup play one after the other, and three on Hair depend on the chosen order. Any
// other combination plays nothing, and the confirm goes on at once.
orbis::Routine OrnamentManager::CheckAndPlaySkeletonAnim_Co(SlotData& slotData, int toSelectOrder)
{
    const std::size_t count = slotData.SkeletonAnims.Size();
    const std::string& slotID = slotData.SlotID();
    if (count == 1)
    {
        const auto& [name, anim] = *slotData.SkeletonAnims.begin();
        if (SkeletonAnimController* a = anim.Get())
        {
            // The powder effect goes with one particular animation node; other single animations
            // play without an effect.
            orbis::ParticleSystem* powder = name == KINET_FENPU ? slotData.FenPuEffect.Get() : nullptr;
            co_await PlaySkeletonAnim_Co(*a, ANIM_HIT, powder);
        }
        co_return;
    }
    if ((count == 2 || count == 3) && slotID == MAKEUP_SLOT)
    {
        co_await PlayEachHit_Co(slotData);
        co_return;
    }
    if (count == 3 && slotID == HAIR_SLOT)
    {
        const orbis::Ref<SkeletonAnimController>* pot = slotData.SkeletonAnims.Find(KINET_WATERING_POT);
        const orbis::Ref<SkeletonAnimController>* hair = slotData.SkeletonAnims.Find(KINET_HAIR_3_5);
        const orbis::Ref<SkeletonAnimController>* dryer = slotData.SkeletonAnims.Find(KINET_HAIR_DRYER);
        // Order 5 plays the watering pot with the wash effect, and order 6 plays hair and dryer
        // together. Other hair orders, or a missing node, fall through without an animation.
        if (toSelectOrder == HAIR_ORDER_WASH && pot != nullptr && pot->Get() != nullptr)
        {
            co_await PlaySkeletonAnim_Co(*pot->Get(), ANIM_HIT, slotData.WashEffect.Get());
        }
        else if (toSelectOrder == HAIR_ORDER_DRY && hair != nullptr && dryer != nullptr && hair->Get() != nullptr &&
                 dryer->Get() != nullptr)
        {
            // Copies of the Refs, so that what follows the wait does not depend on the slot's map
            // still holding these entries.
            orbis::Ref<SkeletonAnimController> hairRef = *hair;
            orbis::Ref<SkeletonAnimController> dryerRef = *dryer;
            hairRef->GetSceneObject().SetActive(true);
            dryerRef->GetSceneObject().SetActive(true);
            // Both animations start together and are switched off together, so the wait is the
            // longer of the two durations: 1.5 and 2.0 give 2.0.
            const float wait = std::max(hairRef->GetAnimationDuration(ANIM_HAIR), dryerRef->GetAnimationDuration(ANIM_HIT));
            hairRef->PlayAnimation(ANIM_HAIR, false);
            dryerRef->PlayAnimation(ANIM_HIT, false);
            co_await orbis::Seconds{wait};
            for (const auto& ref : {hairRef, dryerRef})
            {
                if (SkeletonAnimController* a = ref.Get())
                {
                    a->StopAnimations();
                    a->GetSceneObject().SetActive(false);
                }
            }
        }
    }
}

} // namespace vorta
