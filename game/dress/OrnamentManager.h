// The dress-up service of the story scene: the chapter's slots and options on the character's body, what she
// wears and has unlocked, equipping with effects, framing, the reveal and the idle wink.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Vector.h"
#include "engine/json/OrderedMap.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Sequence.h"
#include "game/app/SingletonObjectInScene.h"
#include "game/dress/SlotData.h"
#include "game/story/ChapterConfig.h"

namespace orbis
{
class Camera;
class ParticleSystem;
class SceneObject;
class Sprite;
class SpriteRenderer;
class Transform;
} // namespace orbis

namespace vorta
{

struct OrnamentSaveData;

// Lives in the story scene. Initialize loads the dress-up chapter named by the ornament save: its atlases, its
// slot and ornament tables, the body template (whose direct children are named by slot IDs) under PersonRoot,
// the hidden copy wearing only the chapter's initial look, what the save says she wears, and the room
// background. While an initialisation or an animated equip runs, the three equip requests are ignored.
// Scene fields (paths): "SceneBackground" (sprite renderer), "PersonRoot", "RevealLight", "AvatarCamera".
class OrnamentManager final : public SingletonObjectInScene<OrnamentManager>
{
public:
    // The character root's local y below the view at the start of a reveal.
    static constexpr float PersonRootPosY_HideForReveal = -10.0f;
    // Framing of the closet after the reveal.
    static constexpr const char* CENTER_FAR_VIEW = "Center_Far";
    // Name of the body node that holds the closed eyes, and of the closet lights under the scene UI canvas.
    static constexpr const char* WINK_NODE = "Wink";
    static constexpr const char* CLOSET_LIGHTS_NODE = "ClosetLights";
    // The reveal's backgrounds.
    static constexpr const char* BG_REVEAL = "BG_Reveal";
    static constexpr const char* BG_CLOSET = "BG_Closet";
    // Sorting layers of the character during the reveal and otherwise.
    static constexpr const char* REVEAL_SORTING_LAYER = "PopUI";
    static constexpr const char* DEFAULT_SORTING_LAYER = "Default";

    // What the story gives the dress-up service: continuing the drama, and recording a slot confirmed by a
    // quest's action in the executing quest. The story installs them at start-up; without them the dress-up
    // still works and logs that nothing continues.
    struct StoryHooks
    {
        std::function<void()> CheckAndSetDrama;
        std::function<void(const SlotData& slotData, int confirmedOrder)> SetQuestEquippedSlot;
    };
    static void SetStoryHooks(StoryHooks hooks);
    // The first row of the chapter table with that ID, or none.
    static std::optional<ChapterConfig> FindChapterConfig(int chapterID);

    // Scene references.
    orbis::Ref<orbis::SpriteRenderer> SceneBackground;
    orbis::Ref<orbis::Transform> PersonRoot;
    orbis::Ref<orbis::SceneObject> RevealLight;
    orbis::Ref<orbis::SceneObject> ClosetLights;
    orbis::Ref<orbis::Camera> AvatarCamera;
    // Winks are shown.
    bool IsWinkable = true;

    // --- Loading ---

    // Loads the dress-up chapter of the ornament save (frame routine; ends when all is loaded). Run when the
    // story scene loads and by the dress-up chapter switch.
    orbis::Routine Initialize();
    // True from the start of an initialisation or an accepted request to its end.
    bool IsOrnamentChanging() const { return m_IsOrnamentChanging; }

    // --- Requests (ignored while a change runs) ---

    // Previews an option with the select effect; onToChange runs when the option exists.
    void SetOrnament_Selected(SlotData& slotData, int ornamentOrder, std::function<void()> onToChange);
    // Shows the slot's worn option again, without effect.
    void SetOrnament_Cancel(SlotData& slotData, std::function<void()> onChanged);
    // Makes an option the worn one with the get effect (and the slot's skeletal effects).
    void SetOrnament_Confirm(SlotData& slotData, int ornamentOrder, std::function<void()> onChanged);

    // --- Locks ---

    // A paid option the player has not unlocked; an option costing 0 or less is never locked.
    bool IsOrnamentLocked(const SlotData& slotData, int ornamentOrder) const;
    // Records the option as unlocked and saves the unlocked lists (the gems were paid by the caller).
    void SetOrnamentUnlock(const SlotData& slotData, int ornamentOrder);
    // Slot ID -> unlocked orders.
    const orbis::OrderedMap<std::vector<int>>& GetUnlockedOrnaments() const { return m_UnlockedOrnaments; }

    // --- What she wears ---

    // The worn slots of the mark Clothing (true) or Makeup (false) confirmed by earlier quests, in wearing order.
    std::vector<SlotData*> GetEquippedSlotsInTask(bool isClothingType) const;
    // Makes each slot of the map wear its order (unknown IDs are logged and skipped).
    void SetEquippedSlotsFrom(const orbis::OrderedMap<int>& slotToOrders);
    // Writes every worn slot's order into the map; entries of other slots stay.
    void SetEquippedSlotsTo(orbis::OrderedMap<int>& slotToOrders) const;
    // Adds the slot IDs to those confirmed by quests and stores the whole list in the save (no file write).
    void SetAndSaveEquippedInTask(const std::vector<std::string>& slotIDs, OrnamentSaveData& ornamentSave);
    // The slot of that ID in the dress-up chapter, or nullptr.
    SlotData* GetSlotData(std::string_view slotID) const;
    // Every slot of the dress-up chapter, in table order.
    const orbis::OrderedMap<std::unique_ptr<SlotData>>& GetSlotDatas() const { return m_SlotDatas; }

    // --- Drama actions ---

    // "OrnamentChoose": "<slot ID>|<order>$<order>$<order>". False with an error log when it does not parse.
    bool ParseForOrnamentChoose(const std::string& actionParams, SlotData*& slotData, std::vector<int>& orders);
    // "OrnamentReplace": "<slot ID>" (removes the slot's option) or "<slot ID>|<order>": frames the slot,
    // confirms it, records it in the executing quest and continues the drama. Bad params log and continue.
    void ParseAndSetForOrnamentReplace(const std::string& actionParams);

    // --- Icons and framing ---

    // An icon from the chapter's icon atlas or the shared atlas; none with an error log.
    std::shared_ptr<orbis::Sprite> GetIconSprite(const std::string& iconName) const;
    // The chapter's clothing (true) or make-up (false) framing.
    const std::string& GetWatchViewID(bool isClothing) const;
    // Tweens the background and the character root to a framing; returns a new empty sequence callers may
    // append to (it does not wait for the framing tweens).
    orbis::Sequence MoveForView(const std::string& watchViewID, float duration);
    // The main screen offers the free change panel (the save has worn slots).
    bool IsAbleToChangeOrnament() const { return m_IsAbleToChangeOrnament; }

    // --- Presentation ---

    // The drama action "Reveal": from the chapter's initial look to the new one, then the closet; continues
    // the drama at its end.
    void Reveal();
    // (Re)starts the idle wink routine.
    void StartWink();
    // A talk's scene picture goes behind the character as well, so a choice or a thought in the middle of
    // a scene stays in the scene's place. ShowRoomBackground puts the room back, unless something else (the
    // reveal) has changed the picture since.
    void ShowTalkBackground(std::shared_ptr<orbis::Sprite> sprite);
    void ShowRoomBackground();
    // Every sprite renderer of the character (inactive ones too) and of the slots goes to that sorting layer.
    void SetSlotSortingLayer(const std::string& sortingLayerName);
    // The skeletal effects of a slot confirmed to an order (make-up brushes, powder puff, watering pot, dryer).
    orbis::Routine CheckAndPlaySkeletonAnim_Co(SlotData& slotData, int toSelectOrder);

    // The live body and its hidden copy in the chapter's initial look (none before the body loaded).
    orbis::SceneObject* GetScenePerson() const { return m_ScenePerson.Get(); }
    orbis::SceneObject* GetOriginalPerson() const { return m_OriginalPerson.Get(); }
    // The closed-eye renderer of the body, or none.
    orbis::SpriteRenderer* GetWinkRenderer() const { return m_WinkRenderer.Get(); }
    // Seconds until the next wink.
    float GetNextWinkCD() const { return m_NextWinkCD; }

    void ReadFields(orbis::FieldReader& fields) override;

protected:
    void Awake() override;
    void OnSingletonDestroy() override;

private:
    // Atlas type -> sprite name -> sprite.
    using SpriteMap = std::map<std::string, std::shared_ptr<orbis::Sprite>, std::less<>>;

    orbis::Routine InitAtlasDic_Co(std::string atlasType, int chapterID);
    // The atlases of one InitAtlasDic_Co loading side by side: how many are still loading, and what came.
    struct AtlasLoads
    {
        int Pending = 0;
        std::map<std::string, std::vector<std::shared_ptr<orbis::Sprite>>> Delivered;
        // Counts one load off when it goes out of scope.
        class Done final
        {
        public:
            explicit Done(std::shared_ptr<AtlasLoads> loads) : m_Loads(std::move(loads)) {}
            Done(const Done&) = delete;
            Done& operator=(const Done&) = delete;
            ~Done() { --m_Loads->Pending; }

        private:
            std::shared_ptr<AtlasLoads> m_Loads;
        };
    };
    orbis::Routine LoadAtlas_Co(std::string name, std::shared_ptr<AtlasLoads> loads);
    void BuildSlotDatas(int chapterID);
    void BindBody(orbis::SceneObject& body);
    void RegisterRenderer(SlotData& slotData, orbis::SceneObject& node);
    void SetEquippedSlotsBy(SlotData& slotData, int order);
    orbis::Routine SetByEquippedSlots_Co();
    orbis::Routine EquipSlotByOrderAtOnce_Co(SlotData& slotData, int order);
    orbis::Routine EquipSlotByOrder_Co(SlotData& slotData, int order, std::function<void()> onToChange,
                                       std::function<void()> onChanged, EffectPlayType effectPlayType);
    orbis::Routine ConfirmOrnamentChange_Co(SlotData& slotData, int order, std::function<void()> onChanged);
    // The sprite of a piece's art, or none with the log line.
    std::shared_ptr<orbis::Sprite> FindOrnamentSprite(const std::string& artResource) const;
    // The body node a piece is drawn on: its SlotChild, else the slot ID.
    static const std::string& TargetNodeName(const SlotData& slotData, const OrnamentConfig& piece);
    void FinishChange(const std::function<void()>& onChanged);
    orbis::Routine Reveal_Co();
    orbis::Routine Wink_Co();
    orbis::Routine PlaySkeletonAnim_Co(SkeletonAnimController& anim, std::string animName,
                                       orbis::ParticleSystem* withEffect);
    orbis::Routine PlayEachHit_Co(SlotData& slotData);
    void ApplyBackgroundScale(const std::string& watchViewID);
    void ContinueDrama() const;

    static inline StoryHooks s_StoryHooks;
    // Decoded atlases of the current dress-up chapter (and "sundry"), kept across story-scene loads: the
    // story scene is built again after every level. Atlases of other chapters are dropped.
    static inline std::map<std::string, std::vector<std::shared_ptr<orbis::Sprite>>, std::less<>> s_AtlasCache;

    orbis::OrderedMap<std::unique_ptr<SlotData>> m_SlotDatas;
    std::map<SlotMark, std::vector<SlotData*>> m_EquippedSlots;
    std::vector<std::string> m_SlotEquippedInTask;
    orbis::OrderedMap<std::vector<int>> m_UnlockedOrnaments;
    std::map<std::string, SpriteMap, std::less<>> m_Atlas;
    std::map<std::string, orbis::Vec3, std::less<>> m_WatchView_BackgroundScale;
    std::map<std::string, orbis::Vec3, std::less<>> m_WatchView_PersonRootScale;
    std::map<std::string, orbis::Vec3, std::less<>> m_WatchView_PersonRootPos;
    std::string m_ClothingWatchViewID;
    std::string m_MakeupWatchViewID;
    orbis::Ref<orbis::SceneObject> m_ScenePerson;
    // The room's picture while a talk's picture stands in for it, and that talk picture.
    std::shared_ptr<orbis::Sprite> m_RoomBackground;
    std::shared_ptr<orbis::Sprite> m_TalkBackground;
    orbis::Ref<orbis::SceneObject> m_OriginalPerson;
    std::string m_SlotsRootName;
    bool m_IsAbleToChangeOrnament = false;
    bool m_IsOrnamentChanging = false;

    orbis::Ref<orbis::SpriteRenderer> m_WinkRenderer;
    orbis::RoutineId m_WinkCoroutine;
    float m_NextWinkCD = 0.0f;
    std::map<float, int> m_WinkTriggerInterval{{5.0f, 1}, {6.0f, 1}, {7.0f, 1}, {8.0f, 1}};
    std::map<int, int> m_WinkExecuteCount{{1, 1}, {2, 1}, {3, 1}};
};

} // namespace vorta
