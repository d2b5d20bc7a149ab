// The match screens' texts: looked up by key in the chosen language, with {0}, {1} filled in.
#pragma once

#include <initializer_list>
#include <string>

namespace orbis
{
class SceneObject;
}

namespace vorta
{

class MatchText final
{
public:
    // The text of a key (empty, with the localisation's warning, when the table lacks it).
    static std::string Get(const std::string& key);
    // Replaces every {i} of the text by the i-th argument.
    static std::string Format(std::string text, std::initializer_list<std::string> args);
    // Shows the text of a key in the note bubble.
    static void Pop(const std::string& key);
    // Every text of the tree that carries a localisation key (LocalizationText) shows that key's text.
    static void LocalizeTree(orbis::SceneObject& root);
};

} // namespace vorta
