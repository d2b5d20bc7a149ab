// Deals a level's pictures to its tiles: the level fixes which tiles share a picture, the play picks which.
#pragma once

#include <map>
#include <memory>
#include <vector>

namespace orbis
{
class Sprite;
} // namespace orbis

namespace vorta
{

class Tile;
class TileLevelInfo;

// A level names pictures by ID. Each play turns the IDs by one random offset through the active picture
// set, so the same level shows other pictures each time. Fixed tiles get the picture of their own ID; the
// tiles of a group get the pictures of the group's entries: the exact counts, or whole triples drawn by
// weight. A level whose counts do not fit its tiles is refused with a log line.
class TilePictureDealer final
{
public:
    // Sets SpriteIndex of every tile: fixedTiles by picture ID, groupTiles by group ID. pictureCount is the
    // size of the active picture set. False (logged) when a group has no tiles or its counts do not fit.
    static bool Deal(const TileLevelInfo& level, const std::map<int, std::vector<Tile*>>& fixedTiles,
                     const std::map<int, std::vector<Tile*>>& groupTiles, int pictureCount);
    // randomCount pictures of the set without excludeSprites, with repeats, shuffled (the reel a tile rolls
    // through as the board falls in); empty when none is left.
    static std::vector<std::shared_ptr<orbis::Sprite>>
    RandomPictures(const std::vector<std::shared_ptr<orbis::Sprite>>& pictures, int randomCount,
                   const std::vector<std::shared_ptr<orbis::Sprite>>& excludeSprites);
};

} // namespace vorta
