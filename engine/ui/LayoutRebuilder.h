// Runs the layout pass of a UI subtree: sizes wanted (children first), then sizes set (parents first).
#pragma once

#include <vector>

namespace orbis
{

class ILayoutElement;
class RectTransform;
class SceneObject;

// The pass goes: every ILayoutElement computes its width needs, children before parents; every
// ILayoutController sets widths, parents before children (self controllers such as ContentSizeFitter
// before the layout groups of the same object); then the same for heights, which may depend on the
// widths just set (wrapped text). Inactive objects and disabled components take no part. The UI runs
// the pass over every canvas once per frame before drawing; code that needs the result at once (a
// bubble sized to its text) calls ForceRebuildLayoutImmediate.
class LayoutRebuilder final
{
public:
    static void ForceRebuildLayoutImmediate(RectTransform& root);

    // While a pass runs, what it found on an object (LayoutUtility asks here first, so the many size
    // queries of a pass do not search the components again): its enabled layout elements and whether
    // it asks to be ignored. nullptr / false outside a pass or for objects outside the pass's tree.
    static const std::vector<ILayoutElement*>* ElementsInPass(const SceneObject& object, bool& ignoresLayout);
};

} // namespace orbis
