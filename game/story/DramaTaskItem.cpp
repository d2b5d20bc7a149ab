/*
 * Fills one reusable quest card from a quest and builds the animations that bring it in, mark it
 * finished and take it out. SetData comes first: it stores the quest and the callback that the
 * button uses later, and puts the card back into its fully shown state. For an entrance,
 * ReadyForFade(true) then hides the card at once, so that Fade_Seq(true) has something to bring
 * back. MarkFinish_Seq ends with the same fade in the other direction and switches the object off,
 * and the next SetData switches it on again. The two sequence methods return what they build, so
 * the caller decides how it is run.
 */
#include "game/story/DramaTaskItem.h"

#include "engine/core/FieldReader.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/config/LocalizationManager.h"
#include "game/dress/OrnamentManager.h"
#include "game/ui/ImageNumber.h"
#include "game/ui/ReactiveButton.h"

namespace vorta
{

void DramaTaskItem::ReadFields(orbis::FieldReader& fields)
{
    fields.ReadRefs("Graphics", Graphics);
    fields.ReadRef("Board", Board);
    fields.ReadRef("TaskIconImage", TaskIconImage);
    fields.ReadRef("TaskName", TaskName);
    fields.ReadRef("ExecuteButton", ExecuteButton);
    fields.ReadRef("CostIconRect", CostIconRect);
    fields.ReadRef("Cost", Cost);
    fields.ReadRef("Text_Go", Text_Go);
    fields.ReadRef("FinishMark", FinishMark);
}

// Sets the alpha at once, without a tween. Entries that no longer resolve to a graphic are
// skipped.
void DramaTaskItem::SetAlpha(float alpha)
{
    for (const auto& ref : Graphics)
    {
        if (orbis::Graphic* graphic = ref.Get())
        {
            graphic->SetAlpha(alpha);
        }
    }
}

// Undoes all that an earlier MarkFinish_Seq leaves behind: zero alpha, zero scale, hidden button,
// filled mark and inactive object. A null quest counts as price 0, leaves the icon and name as
// they were, and makes a press do nothing.
void DramaTaskItem::SetData(const QuestPtr& taskConfig, int index, std::function<void(const QuestPtr&)> onExecute)
{
    m_Quest = taskConfig;
    m_OnExecute = std::move(onExecute);
    SetAlpha(SHOW_ALPHA);
    // The price picks what the button shows: 0 gives the free label alone, while 3 gives the
    // number and the coin without the label.
    const int price = taskConfig != nullptr ? taskConfig->Cost : 0;
    if (orbis::SceneObject* go = Text_Go.Get())
    {
        go->SetActive(price == 0);
    }
    if (ImageNumber* cost = Cost.Get())
    {
        cost->GetSceneObject().SetActive(price > 0);
    }
    if (orbis::SceneObject* coin = CostIconRect ? &CostIconRect->GetSceneObject() : nullptr)
    {
        coin->SetActive(price > 0);
    }
    if (orbis::RectTransform* board = Board.Get())
    {
        board->SetLocalScale(SHOW_SIZE);
    }
    Index = index;
    if (taskConfig != nullptr)
    {
        if (orbis::UIImage* icon = TaskIconImage.Get())
        {
            const OrnamentManager* ornaments = OrnamentManager::Instance();
            auto sprite = ornaments != nullptr ? ornaments->GetIconSprite(taskConfig->QuestIcon) : nullptr;
            // A quest without its icon keeps the template's picture rather than showing a hole.
            if (sprite != nullptr)
            {
                icon->SetSprite(std::move(sprite));
            }
        }
        if (orbis::Text* name = TaskName.Get())
        {
            const LocalizationManager* localization = LocalizationManager::Instance();
            // Without a localization manager the raw QuestName is shown, so the card still has a
            // text.
            name->SetText(localization != nullptr ? localization->GetText(taskConfig->QuestName) : taskConfig->QuestName);
        }
    }
    if (ReactiveButton* button = ExecuteButton.Get())
    {
        const orbis::Ref<DramaTaskItem> self(this);
        button->SetClick(
            [self] {
                // The quest and callback are read at the moment of the press, so a reused card
                // starts the quest it shows now. The Ref makes a press after the card is gone do
                // nothing.
                if (self && self->m_OnExecute && self->m_Quest)
                {
                    self->m_OnExecute(self->m_Quest);
                }
            },
            orbis::Ref<orbis::Transform>(&button->GetTransform()));
        button->GetSceneObject().SetActive(true);
    }
    GetSceneObject().SetActive(true);
    if (ImageNumber* cost = Cost.Get())
    {
        cost->SetNumber(price);
    }
    if (orbis::UIImage* mark = FinishMark.Get())
    {
        mark->SetFillAmount(0.0f);
    }
}

// Changes the card immediately, so call it before Fade_Seq(true) is played; a card that is already
// fully shown would have nothing to fade.
void DramaTaskItem::ReadyForFade(bool isForShow)
{
    SetAlpha(isForShow ? HIDE_ALPHA : SHOW_ALPHA);
    if (orbis::RectTransform* board = Board.Get())
    {
        board->SetLocalScale(isForShow ? HIDE_SIZE : SHOW_SIZE);
    }
}

orbis::Sequence DramaTaskItem::Fade_Seq(bool isToShow)
{
    orbis::Sequence sequence = orbis::Sequence::Create();
    sequence.SetTarget(*this);
    const float alpha = isToShow ? SHOW_ALPHA : HIDE_ALPHA;
    bool first = true;
    for (const auto& ref : Graphics)
    {
        orbis::Graphic* graphic = ref.Get();
        if (graphic == nullptr)
        {
            continue;
        }
        // The lambdas capture ref by value, so each keeps its own copy after the loop has ended
        // and copes with a graphic destroyed during the fade.
        orbis::Tween fade = orbis::Tween::Fade(
            *graphic, [ref] { return ref ? ref->GetColor() : orbis::Color::Clear(); },
            [ref](orbis::Color c) {
                if (orbis::Graphic* g = ref.Get())
                {
                    g->SetColor(c);
                }
            },
            alpha, FADE_TIME);
        // The first tween is appended and the others join it, so they run side by side: two
        // graphics and the board take 0.3 seconds together, not 0.9.
        if (first)
        {
            sequence.Append(fade);
            first = false;
        }
        else
        {
            sequence.Join(fade);
        }
    }
    if (orbis::RectTransform* board = Board.Get())
    {
        orbis::Tween scale = orbis::Tween::Scale(*board, isToShow ? SHOW_SIZE : HIDE_SIZE, FADE_TIME);
        // With no usable graphic there is nothing to join, so the scale becomes the first step
        // itself.
        if (first)
        {
            sequence.Append(scale);
        }
        else
        {
            sequence.Join(scale);
        }
    }
    return sequence;
}

// With the card's parts present it lasts 0.5 seconds for the mark, 0.3 for the hold and 0.3 for
// the fade, 1.1 in all.
orbis::Sequence DramaTaskItem::MarkFinish_Seq()
{
    const orbis::Ref<DramaTaskItem> self(this);
    orbis::Sequence sequence = orbis::Sequence::Create();
    sequence.SetTarget(*this);
    // Runs when the sequence plays, not when it is built, so the button stays until then. The mark
    // below is emptied already while building.
    sequence.AppendCallback([self] {
        if (self && self->ExecuteButton)
        {
            self->ExecuteButton->GetSceneObject().SetActive(false);
        }
    });
    if (orbis::UIImage* mark = FinishMark.Get())
    {
        const orbis::Ref<orbis::UIImage> markRef(mark);
        mark->SetFillAmount(0.0f);
        sequence.Append(orbis::Tween::Float(
            *mark, [markRef] { return markRef ? markRef->GetFillAmount() : 1.0f; },
            [markRef](float amount) {
                if (orbis::UIImage* m = markRef.Get())
                {
                    m->SetFillAmount(amount);
                }
            },
            1.0f, FINISH_MARK_SECONDS));
    }
    else
    {
        // Waits as long as the mark would have taken to fill, so a card without a mark keeps the
        // same timing.
        sequence.AppendInterval(FINISH_MARK_SECONDS);
    }
    sequence.AppendInterval(FINISH_HOLD_SECONDS);
    sequence.Append(Fade_Seq(false));
    // Must come after the fade, as an inactive object would not be seen fading.
    sequence.AppendCallback([self] {
        if (self)
        {
            self->GetSceneObject().SetActive(false);
        }
    });
    return sequence;
}

} // namespace vorta
