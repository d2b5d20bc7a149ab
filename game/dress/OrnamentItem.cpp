/*
 * Fills one option cell from its slot and turns a press into a preview request. SetData stores the
 * slot ID and the option number first, since the press handler and the selection mark depend on
 * them. Lock and selection have no fields of their own: the visibility of their marks is the state
 * that IsLock and IsSelected read back.
 */
#include "game/dress/OrnamentItem.h"

#include <utility>

#include "engine/core/FieldReader.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UIImage.h"
#include "game/dress/OrnamentManager.h"
#include "game/dress/SlotData.h"
#include "game/ui/ReactiveButton.h"

namespace vorta
{

namespace
{
void SetShown(const orbis::Ref<orbis::SceneObject>& object, bool shown)
{
    if (orbis::SceneObject* target = object.Get())
    {
        target->SetActive(shown);
    }
}

bool IsShown(const orbis::Ref<orbis::SceneObject>& object)
{
    const orbis::SceneObject* target = object.Get();
    return target != nullptr && target->IsActiveSelf();
}
} // namespace

void OrnamentItem::ReadFields(orbis::FieldReader& fields)
{
    fields.ReadRef("ClickButton", ClickButton);
    fields.ReadRef("Edge", Edge);
    fields.ReadRef("Select", Select);
    fields.ReadRef("SpecialCrown", SpecialCrown);
    fields.ReadRef("Icon", Icon);
    fields.ReadRef("Lock", Lock);
}

SlotData* OrnamentItem::GetSlotData() const
{
    const OrnamentManager* ornaments = OrnamentManager::Instance();
    return ornaments != nullptr && !m_SlotID.empty() ? ornaments->GetSlotData(m_SlotID) : nullptr;
}

void OrnamentItem::SetData(SlotData& slotData, int ornamentOrder, std::function<void()> onClicked)
{
    m_SlotID = slotData.SlotID();
    OrnamentOrder = ornamentOrder;
    OrnamentManager* ornaments = OrnamentManager::Instance();

    if (ReactiveButton* button = ClickButton.Get())
    {
        // The handler runs later than this call, so it keeps a Ref to the cell and looks the slot
        // up by ID at the press. If the cell, the slot or the manager is gone, the press does
        // nothing.
        const orbis::Ref<OrnamentItem> self(this);
        button->SetClickDown(
            [self, onClicked = std::move(onClicked)] {
                OrnamentManager* manager = OrnamentManager::Instance();
                SlotData* slot = self ? self->GetSlotData() : nullptr;
                if (manager != nullptr && slot != nullptr)
                {
                    manager->SetOrnament_Selected(*slot, self->OrnamentOrder, onClicked);
                }
            },
            orbis::Ref<orbis::Transform>(&button->GetTransform()));
    }

    if (orbis::UIImage* icon = Icon.Get())
    {
        const auto name = slotData.IconNames.find(ornamentOrder);
        // An unknown icon sets null, so a reused cell does not keep the picture of its previous
        // option.
        icon->SetSprite(ornaments != nullptr && name != slotData.IconNames.end() ? ornaments->GetIconSprite(name->second)
                                                                                 : nullptr);
        icon->SetNativeSize();
    }

    const auto cost = slotData.UnlockCosts.find(ornamentOrder);
    UnlockCost = cost != slotData.UnlockCosts.end() ? cost->second : 0;
    SetShown(SpecialCrown, UnlockCost > 0);
    SetLock(ornaments != nullptr && ornaments->IsOrnamentLocked(slotData, ornamentOrder));
    // Needs OrnamentOrder from above: with CurrentSelect 2, the cell of order 2 gets the mark and
    // the others lose it.
    CheckAndSetSelect(slotData.CurrentSelect);
    GetSceneObject().SetActive(true);
}

void OrnamentItem::SetLock(bool isLock)
{
    SetShown(Lock, isLock);
    SetShown(Edge, !isLock);
}

void OrnamentItem::CheckAndSetSelect(int ornamentOrder) { SetShown(Select, ornamentOrder == OrnamentOrder); }

bool OrnamentItem::IsSelected() const { return IsShown(Select); }

bool OrnamentItem::IsLock() const { return IsShown(Lock); }

} // namespace vorta
