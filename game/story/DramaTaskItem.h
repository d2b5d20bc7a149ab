// One quest of the quest list: its icon, name and coin price, the button that starts it and the finish mark.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector.h"
#include "engine/tween/Sequence.h"
#include "game/story/ChapterData.h"

namespace orbis
{
class Graphic;
class RectTransform;
class SceneObject;
class Text;
class UIImage;
} // namespace orbis

namespace vorta
{

class ImageNumber;
class ReactiveButton;

// Made from the quest list's item template and reused between showings. A finished quest keeps its item for
// one more showing, in which its mark fills and the item fades away; a quest that has just become playable
// fades in.
// Prefab fields (paths): "Graphics" (the graphics that fade), "Board" (the card that grows and shrinks),
// "TaskIconImage" (image), "TaskName" (text), "ExecuteButton" (ReactiveButton), "CostIconRect" (the coin on
// the button, where the flying coin lands), "Cost" (ImageNumber), "Text_Go" (the label of a free quest),
// "FinishMark" (a filled image).
class DramaTaskItem final : public orbis::Component
{
public:
    // Seconds of a fade, and the alpha and scale of a shown and a hidden item.
    static constexpr float FADE_TIME = 0.3f;
    static constexpr float SHOW_ALPHA = 1.0f;
    static constexpr float HIDE_ALPHA = 0.0f;
    static constexpr orbis::Vec3 SHOW_SIZE{1.0f, 1.0f, 1.0f};
    static constexpr orbis::Vec3 HIDE_SIZE{0.0f, 0.0f, 0.0f};
    // Seconds the finish mark fills, and the pause before the finished item fades away.
    static constexpr float FINISH_MARK_SECONDS = 0.5f;
    static constexpr float FINISH_HOLD_SECONDS = 0.3f;

    std::vector<orbis::Ref<orbis::Graphic>> Graphics;
    orbis::Ref<orbis::RectTransform> Board;
    orbis::Ref<orbis::UIImage> TaskIconImage;
    orbis::Ref<orbis::Text> TaskName;
    orbis::Ref<ReactiveButton> ExecuteButton;
    orbis::Ref<orbis::RectTransform> CostIconRect;
    orbis::Ref<ImageNumber> Cost;
    orbis::Ref<orbis::SceneObject> Text_Go;
    orbis::Ref<orbis::UIImage> FinishMark;
    // The item's place in the list; for the finished quest its place before it was finished.
    int Index = 0;

    // Shows the quest: icon, name, price (or the free label), mark empty, fully visible. A press on the
    // button calls onExecute with the quest; without onExecute the button does nothing. Activates the item.
    void SetData(const QuestPtr& taskConfig, int index, std::function<void(const QuestPtr&)> onExecute);
    // Ready to fade in (transparent, shrunk to nothing) or shown at once.
    void ReadyForFade(bool isForShow);
    // Fades every graphic and scales the card to shown or hidden, together, in FADE_TIME.
    orbis::Sequence Fade_Seq(bool isToShow);
    // Hides the button, fills the finish mark, holds, fades away and deactivates the item.
    orbis::Sequence MarkFinish_Seq();
    // The quest shown.
    const QuestPtr& GetQuest() const { return m_Quest; }

    void ReadFields(orbis::FieldReader& fields) override;

private:
    void SetAlpha(float alpha);

    QuestPtr m_Quest;
    std::function<void(const QuestPtr&)> m_OnExecute;
};

} // namespace vorta
