// One option cell of the ornament change panel: the option's icon, its frame or lock, the crown of a paid
// option and the selection mark.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace orbis
{
class SceneObject;
class UIImage;
} // namespace orbis

namespace vorta
{

class ReactiveButton;
class SlotData;

// Made from the change panel's cell template and reused between showings. A press previews the option on
// the character at once (through the dress-up service, which ignores it while another change runs).
// Prefab fields (paths): "ClickButton" (ReactiveButton), "Edge" (frame of an unlocked option), "Select"
// (selection mark), "SpecialCrown" (mark of a paid option), "Icon" (image), "Lock" (lock mark).
class OrnamentItem final : public orbis::Component
{
public:
    orbis::Ref<ReactiveButton> ClickButton;
    orbis::Ref<orbis::SceneObject> Edge;
    orbis::Ref<orbis::SceneObject> Select;
    orbis::Ref<orbis::SceneObject> SpecialCrown;
    orbis::Ref<orbis::UIImage> Icon;
    orbis::Ref<orbis::SceneObject> Lock;
    // Gems that unlock the option (0 or less: free).
    int UnlockCost = 0;
    // The option number within its slot.
    int OrnamentOrder = 0;

    // Fills the cell with an option of the slot: icon, price, crown, lock and selection mark; a press
    // previews it and then runs onClicked. The cell is activated.
    void SetData(SlotData& slotData, int ornamentOrder, std::function<void()> onClicked);
    // Locked: the lock shows and the frame hides; unlocked: the reverse.
    void SetLock(bool isLock);
    // The selection mark shows exactly when the cell holds that order.
    void CheckAndSetSelect(int ornamentOrder);
    bool IsSelected() const;
    bool IsLock() const;
    // The slot of the cell in the current dress-up chapter (looked up by ID, so a chapter reload never
    // leaves the cell pointing at a slot that is gone), or nullptr.
    SlotData* GetSlotData() const;
    const std::string& GetSlotID() const { return m_SlotID; }

    void ReadFields(orbis::FieldReader& fields) override;

private:
    std::string m_SlotID;
};

} // namespace vorta
