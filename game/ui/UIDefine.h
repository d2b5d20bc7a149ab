// The kinds of panel the UI knows: which bundle a panel template is loaded from.
#pragma once

namespace vorta
{

// Holds the UI's shared enumerations.
class UIDefine final
{
public:
    // Story-screen panels live in the bundle "prefab_ui_drama", match-screen panels in "prefab_ui_tile".
    enum class UIType : int
    {
        CheerGame = 0,
        TileGame = 1,
    };
};

} // namespace vorta
