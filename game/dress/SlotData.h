// One ornament slot of the dress-up chapter: its options, its renderers and effects on the body, what it wears.
#pragma once

#include <map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/json/OrderedMap.h"
#include "game/app/GameTypes.h"
#include "game/dress/OrnamentConfig.h"
#include "game/dress/SlotConfig.h"

namespace orbis
{
class ParticleSystem;
class SpriteRenderer;
} // namespace orbis

namespace vorta
{

class SkeletonAnimController;

// Built by OrnamentManager from the chapter's slot and ornament tables, then bound to the body's nodes.
class SlotData final
{
public:
    // CurrentSelect of a slot that wears nothing.
    static constexpr int NULL_SELECT_ORDER = -1;

    SlotConfig Config;
    // Order -> gems that unlock it (the last piece of an order read wins).
    std::map<int, int> UnlockCosts;
    // Order -> icon sprite name (the last piece read wins).
    std::map<int, std::string> IconNames;
    // Order -> its pieces in table order.
    std::map<int, std::vector<OrnamentConfig>> Ornaments;
    // Body node name -> its renderer, for the slot node and its direct children.
    orbis::OrderedMap<orbis::Ref<orbis::SpriteRenderer>> Renderers;
    // Child node name -> its skeletal animation, in child order.
    orbis::OrderedMap<orbis::Ref<SkeletonAnimController>> SkeletonAnims;
    // The slot's effects, found among the slot node's children by name.
    orbis::Ref<orbis::ParticleSystem> SelectEffect;
    orbis::Ref<orbis::ParticleSystem> GetEffect;
    orbis::Ref<orbis::ParticleSystem> WashEffect;
    orbis::Ref<orbis::ParticleSystem> FenPuEffect;
    // The order the slot wears; NULL_SELECT_ORDER for nothing.
    int CurrentSelect = NULL_SELECT_ORDER;
    vorta::SlotMark SlotMark = vorta::SlotMark::NoDefine;

    const std::string& SlotID() const { return Config.SlotID; }
    // True when an option of that order exists.
    bool HasOrder(int order) const { return Ornaments.find(order) != Ornaments.end(); }
};

} // namespace vorta
