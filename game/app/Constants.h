// The game-wide constants: economy amounts, board geometry and timing, file, key and bundle names, and the
// build settings the services read.
#pragma once

#include <string>

namespace vorta
{

// Static table of game-wide values.
class Constants final
{
public:
    // Economy.
    static constexpr int FULL_LIFE_AMOUNT = 5;
    static constexpr float LIFE_ADD_INTERVAL = 900.0f;
    static constexpr float AUTOSAVE_INTERVAL = 60.0f;
    static constexpr int MAX_LEVEL = 120;
    // The most coins or gems a player can hold; a save holding more is brought down to it at load. No price
    // or reward comes near it (a won level pays 200 coins and 50 gems), and it leaves room for any reward to
    // be added to it without leaving int.
    static constexpr int MAX_CURRENCY_AMOUNT = 999'999'999;
    static constexpr int LEVEL_GEM_REWARD = 50;
    static constexpr int LEVEL_COIN_REWARD = 200;

    // Holder and board.
    static constexpr int MAX_COUNT_IN_HOLDER = 7;
    static constexpr int COUNT_TO_DISAPPEAR = 3;
    static constexpr float _LAYER_BACKCARD_OFFSET_X = 0.173f;
    static constexpr float _LAYER_BACKCARD_OFFSET_Y = 0.15f;
    static constexpr float PIXEL_PER_UNIT = 100.0f;
    // The widest view the portrait game shows (width / height); a wider window shows it centred.
    static constexpr float MAX_VIEW_ASPECT = 0.75f;
    static constexpr float HOLDER_BOARD_HEIGHT = 2.2f;
    static constexpr float HOLDER_BOARD_EDGE = 0.46f;
    static constexpr float TILE_FLY_TIME = 0.4f;
    static constexpr float TILE_DISSAPEAR_TIME = 0.2f;
    static constexpr float TILE_MOVE_SPEED = 30.0f;

    // Render layer of the animated character.
    static constexpr int AVATAR_LAYER = 21;
    // Seconds one analytics request may take.
    static constexpr int DEFAULT_TIME_OUT = 2;

    // Files in the data folder and stored-settings keys.
    static constexpr const char* GAMESAVE_PATH = "ps";
    static constexpr const char* CACH_LOG_FILE = "cacheLog";
    static constexpr const char* GAME_LANGUAGE = "language";
    static constexpr const char* SOUND_SETTING_PREF = "sound";
    static constexpr const char* MUSIC_SETTING_PREF = "music";
    static constexpr const char* LEADERBOARD_PREF = "leaderboard";
    // Client identifier sent with every analytics event.
    static constexpr const char* CLIENT_LOGID = "pack2";

    // Asset bundles.
    static constexpr const char* BundleFolder_Atlas = "atlas";
    static constexpr const char* BundleFolder_Background = "background";
    static constexpr const char* BundleName_Font = "fonts";
    static constexpr const char* BundleName_UI_Drama = "prefab_ui_drama";
    static constexpr const char* BundleName_UI_Tile = "prefab_ui_tile";
    static constexpr const char* BundleName_Avatar_Doll = "prefab_avatar_doll";
    static constexpr const char* Atlas_Sundry = "sundry";
    static constexpr const char* Atlas_OrnamentIcon = "dress_icon_";
    static constexpr const char* Atlas_OrnamentSprite = "dress_";

    // Ornament effects and their tween sequence.
    static constexpr const char* Effect_Select = "Effect_Choose";
    static constexpr const char* Effect_Get = "Effect_Get";
    static constexpr const char* ChangeOrnamentSeqID = "ChangeOrnamentSeqID";

    // Screen-edge markers that bound the board.
    static constexpr const char* UI_SIDE_TOP = "TopSide/UITopSideBottom";
    static constexpr const char* UI_SIDE_BOTTOM = "BottomSide/UIBottomSideTop";

    // Folders and extension of the config compiler.
    static constexpr const char* CONFIG_XLSX_FOLDER_PATH = "Assets/_Data/Configs";
    static constexpr const char* CONFIG_JSON_FOLDER_PATH = "Assets/Resources/Config";
    static constexpr const char* LOCALIZATION_CONFIG_JSON_FOLDER_PATH = "Assets/Resources/Localization";
    static constexpr const char* JSON_FILE_EXTENSION = ".txt";

    // The persistent data folder, where the save file lives.
    static std::string DATA_PATH();
    // Root of the UI asset bundles: the shipped-data folder's StreamingAssets + "/Bundle/UI".
    static std::string AssetsBundlePath();

    // Build settings (Assets/BuildSettings.json or the environment); empty when the build sets none.
    static std::string RewardedAdUnitId();
    static std::string InterstitialAdUnitId();
    static std::string AppOpenAdUnitId();
    static std::string AdSdkKey();
    static std::string AttributionAppToken();
    static std::string LogServerUrl();
};

} // namespace vorta
