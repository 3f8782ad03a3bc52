/*
 * Replaces each "{word}" in a text with names of bound keys. Each '{' is paired with the first '}'
 * after it. "walk" becomes all four walk keys through WalkWords, and an action's setting name
 * becomes that action's key. Unknown words, and any text without a closing brace, are copied
 * unchanged.
 */
#include "game/BoundKeyWords.h"

#include "base/KeyName.h"

namespace {

// The walk keys in the order players say them: up, left, down, right.
std::string WalkWords(const KeyBindings& bindings)
{
    const GameAction order[] = {GameAction::WalkUp, GameAction::WalkLeft, GameAction::WalkDown,
                                GameAction::WalkRight};
    std::string letters, names;
    bool allLetters = true;
    for (GameAction action : order) {
        const std::string name = KeyName(bindings.Key(action));
        // One key name longer than one character switches the result to the slash-joined form, for
        // example "Up/Left/Down/Right".
        allLetters = allLetters && name.size() == 1;
        letters += name;
        names += (names.empty() ? "" : "/") + name;
    }
    return allLetters ? letters : names;
}

} // namespace

std::string BoundKeyWords(const std::string& text, const KeyBindings& bindings)
{
    std::string out;
    size_t at = 0;
    while (at < text.size()) {
        const size_t open = text.find('{', at);
        const size_t close = open == std::string::npos ? std::string::npos : text.find('}', open);
        // With no '{' left, or a '{' with no '}' after it, the rest of the text is copied as it
        // is.
        if (close == std::string::npos) {
            out += text.substr(at);
            break;
        }
        out += text.substr(at, open - at);
        const std::string word = text.substr(open + 1, close - open - 1);
        // By default the braces are kept, so an unknown word such as "{foo}" comes out unchanged.
        std::string replaced = "{" + word + "}";
        if (word == "walk")
            replaced = WalkWords(bindings);
        // Every action is checked, so if two actions shared a setting name the last one would win.
        for (int i = 0; i < kGameActionCount; ++i)
            if (word == ActionSettingName(ActionAt(i)))
                replaced = KeyName(bindings.keys[i]);
        out += replaced;
        at = close + 1;
    }
    return out;
}
