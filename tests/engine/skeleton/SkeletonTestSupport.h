// Small skeletons written inline for the runtime's tests, and the sprites they draw with.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/render/Image.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteResolver.h"
#include "engine/render/Texture.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonData.h"

namespace orbis::skeleton_test
{

// Answers every sprite name under "test/" with a 20 x 10 picture of its own, while alive.
class TestSprites
{
public:
    static constexpr int WIDTH = 20;
    static constexpr int HEIGHT = 10;

    TestSprites()
    {
        SpriteResolver::SetHook([](std::string_view name) -> std::shared_ptr<Sprite> {
            if (!name.starts_with("test/"))
            {
                return nullptr;
            }
            auto texture = Texture::FromImage(Image(WIDTH, HEIGHT, Rgba8{255, 255, 255, 255}), std::string(name));
            return Sprite::FromTexture(texture, std::string(name));
        });
    }
    ~TestSprites() { SpriteResolver::SetHook({}); }
    TestSprites(const TestSprites&) = delete;
    TestSprites& operator=(const TestSprites&) = delete;
};

// root -> arm (at 100, 0) -> hand (at 50, 0), one slot per bone, and animations on them:
//   "Rotate": arm turns 0 -> 90 degrees over 1 s (linear), hand stepped 0 -> 45 at 0.5 s.
//   "Move": arm moves by (0, 0) -> (10, 20) over 1 s on a bezier [0.25, 0.1, 0.25, 1], from 0.5 s on.
//   "Grow": hand scales 1 -> 3 over 2 s.
//   "Swap": the hand slot shows "fist" from 0.5 s and nothing from 1 s; its colour goes white -> clear.
//   "Blink": 0.25 s without keys but the duration.
inline constexpr std::string_view CHAIN = R"({
  "atlas": "test",
  "bones": [
    { "name": "root" },
    { "name": "arm", "parent": "root", "x": 100 },
    { "name": "hand", "parent": "arm", "x": 50 }
  ],
  "slots": [
    { "name": "body", "bone": "root", "attachment": "torso" },
    { "name": "arm", "bone": "arm", "attachment": "sleeve" },
    { "name": "hand", "bone": "hand", "color": "#FF000080", "attachment": "palm" }
  ],
  "skins": {
    "default": {
      "body": { "torso": { "width": 40, "height": 40 } },
      "arm": { "sleeve": { "x": 25, "width": 50, "height": 10 } },
      "hand": { "palm": {}, "fist": { "sprite": "fist_art", "width": 8, "height": 8 } }
    },
    "gloved": {
      "hand": { "palm": { "sprite": "glove", "width": 30, "height": 30 } }
    }
  },
  "animations": {
    "Rotate": {
      "bones": {
        "arm": { "rotate": [ { "time": 0, "value": 0 }, { "time": 1, "value": 90 } ] },
        "hand": { "rotate": [ { "time": 0, "value": 0, "curve": "stepped" }, { "time": 0.5, "value": 45 } ] }
      }
    },
    "Move": {
      "bones": {
        "arm": { "translate": [ { "time": 0.5, "x": 0, "y": 0, "curve": [0.25, 0.1, 0.25, 1] },
                               { "time": 1.5, "x": 10, "y": 20 } ] }
      }
    },
    "Grow": {
      "bones": { "hand": { "scale": [ { "time": 0, "x": 1, "y": 1 }, { "time": 2, "x": 3, "y": 3 } ] } }
    },
    "Swap": {
      "slots": {
        "hand": {
          "attachment": [ { "time": 0.5, "name": "fist" }, { "time": 1, "name": null } ],
          "color": [ { "time": 0, "color": "#FFFFFF" }, { "time": 1, "color": "#FFFFFF00" } ]
        }
      }
    },
    "Blink": { "duration": 0.25 }
  }
})";

inline std::shared_ptr<SkeletonData> ParseChain() { return SkeletonData::Parse(CHAIN, "test/Chain"); }

} // namespace orbis::skeleton_test
