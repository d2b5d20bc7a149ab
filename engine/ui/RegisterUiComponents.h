// Registers the UI components under the type names scene and prefab files use.
#pragma once

namespace orbis
{

// "RectTransform", "Canvas", "CanvasScaler", "CanvasGroup", "RectMask", "Image", "RawImage", "Text",
// "Button", "EventTrigger", "InputField", "ScrollRect", "HorizontalLayoutGroup", "VerticalLayoutGroup",
// "GridLayoutGroup", "LayoutElement", "ContentSizeFitter". Safe to call more than once.
void RegisterUiComponents();

} // namespace orbis
