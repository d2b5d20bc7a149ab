// The config record of a dialogue line (table Config/TalkConfig).
#pragma once

#include <string>

#include "engine/json/JsonRecord.h"

namespace vorta
{

// One line of a talk chain, shown by the role chat, role say or phone chat panel.
class TalkConfig final
{
public:
    std::string TalkID;
    // Role chat: portrait name ("avatar_dynamic" shows the live character); phone: head image name.
    std::string RoleImage;
    // Role chat: role key of the name plate ("actor_Corala"); phone: localisation key of the contact's name.
    std::string RoleID;
    // The speaker stands, or the bubble sits, on the left.
    bool IsLeft = false;
    // Presentation form (narration 1, chat root 20/21; phone 0, 10-13).
    int BoardForm = 0;
    // Background image of the panel; empty: the role chat keeps its background, the phone shows none.
    std::string SceneBackground;
    // Localisation key of the text.
    std::string Content;
    // The next line; with options, the options' next IDs separated by "|". Empty or unknown ends the chain.
    std::string NextTalkID;
    // Role chat: option label keys separated by "|"; phone form 0: the bottom button's label key.
    std::string Options;

    ORBIS_JSON_RECORD(TalkConfig, TalkID, RoleImage, RoleID, IsLeft, BoardForm, SceneBackground, Content, NextTalkID,
                      Options)
};

} // namespace vorta
