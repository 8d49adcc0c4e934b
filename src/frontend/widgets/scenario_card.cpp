/*
 * Builds the card's controls once, then refills them for whichever scenario is shown. The card
 * starts blank, and Show and Blank may follow each other in any order. Clicks pass through the
 * button to OnChosen with the scenario that was shown last.
 */
#include "frontend/widgets/scenario_card.h"

#include <array>
#include <numeric>

#include "frontend/widgets/menu_widgets.h"
#include "runtime/core/strings.h"

namespace orvale {
namespace {

constexpr float kInset = 24;
constexpr float kTileSide = 144;
constexpr float kCategoryHeight = 48;

// Scenarios of one category share a tile colour, from one run to the next.
Color TileColor(const JsonScenario& scenario) {
    constexpr std::array kColors{Color::Hex(0x0E7FB8), Color::Hex(0x0F8B80), Color::Hex(0x5B5FD6), Color::Hex(0x8B54C9),
                                 Color::Hex(0xB9682B)};
    const std::string path = ScenarioCategory::CategoryPath(scenario);
    // std::hash need not give the same value in another run, while this sum does, and its overflow
    // just wraps. The path "AB" gives 65 * 31 + 66 = 2081, and 2081 % 5 = 1 picks the second
    // colour.
    const auto mix = [](unsigned sum, unsigned char letter) { return sum * 31 + letter; };
    return kColors[std::accumulate(path.begin(), path.end(), 0u, mix) % kColors.size()];
}

std::string CategoryNames(const JsonScenario& scenario) {
    std::vector<std::string> names;
    names.reserve(scenario.categories.size());
    for (const JsonScenarioCategory& category : scenario.categories) names.push_back(category.showName);
    return names.empty() ? std::string(ScenarioCategory::NONE_NAME) : Join(names, " › ");
}

}  // namespace

void ScenarioCard::OnCreate() {
    Node& node = GetNode();
    const Box inner{{}, node.Size() - 2 * kInset};
    button = node.Add<Button>();
    button->face = AddRoundedRectangle(node, "Face", {{}, node.Size()}, Theme::kRaisedPanel, kInset);

    tile = AddRoundedRectangle(node, "Tile", {LeftOf(inner, kTileSide).centre, Vec2(kTileSide)}, Theme::kAccent);
    Node& disc = AddIcon(tile->GetNode(), "Disc", {{}, Vec2(96)}, Icon::Disc, kWhite.WithAlpha(0.18f)).GetNode();
    AddIcon(disc, "Play", {{}, Vec2(52)}, Icon::Play);

    // The texts take the width that the tile and one inset leave, at the tile's height.
    Column texts(
        {RightOf(inner, inner.size.x - kTileSide - kInset).centre, {inner.size.x - kTileSide - kInset, kTileSide}});
    categories =
        AddLabel(node, "Categories", texts.Next(kCategoryHeight, 10), "", TextRole::Caption, TextAnchor::LowerLeft);
    button->label =
        AddLabel(node, "Label", texts.Next(kTileSide - kCategoryHeight), "", TextRole::Heading, TextAnchor::UpperLeft);
    button->label->style.lineHeight = 1.3f;
    // Names are shown as written, even if they contain markup.
    button->label->style.markup = categories->style.markup = false;
    Blank();
}

void ScenarioCard::Show(JsonScenario shown) {
    button->label->SetText(shown.name);
    categories->SetText(CategoryNames(shown));
    tile->color = TileColor(shown);
    tile->GetNode().SetActive(true);
    button->faceColor = Theme::kRaisedPanel;
    button->SetInteractable(true);
    // Dropping the earlier handler keeps a reused card from raising OnChosen twice, once with the
    // old scenario. The move comes last, since the lines above still read shown.
    button->OnClick.Unsubscribe(*this);
    button->OnClick.Subscribe(*this, [this, chosen = std::move(shown)] { OnChosen.Raise(chosen); });
}

// The last handler stays subscribed; the button is merely not interactable until the next Show.
void ScenarioCard::Blank() {
    button->label->SetText("");
    categories->SetText("");
    tile->GetNode().SetActive(false);
    button->faceColor = Theme::kWell;
    button->SetInteractable(false);
}

}  // namespace orvale
