/*
 * Finds the texts in view and the forms in which a script may name them. Spellings must keep the
 * one-line reading first, because ShownTexts takes the front.
 */
#include "tools/drive/shown_texts.h"

#include "runtime/core/strings.h"
#include "runtime/scene/world.h"

namespace orvale {

std::vector<Text*> ShownTextComponents() {
    std::vector<Text*> texts = Scenes().FindAll<Text>();
    std::erase_if(texts, [](const Text* text) { return !text->Visible() || Trim(text->GetText()).empty(); });
    return texts;
}

std::vector<std::string> ShownTexts() {
    std::vector<std::string> lines;
    for (const Text* text : ShownTextComponents()) lines.push_back(Spellings(*text).front());
    return lines;
}

std::vector<std::string> Spellings(const Text& text) {
    const std::string plain = ReplaceAll(text.style.markup ? WithoutMarkup(text.GetText()) : text.GetText(), "\r", "");
    // "Log\r\nin" gives "Log in", "Login" and the text untouched, so either way of writing it can
    // match.
    return {ReplaceAll(plain, "\n", " "), ReplaceAll(plain, "\n", ""), text.GetText()};
}

}  // namespace orvale
