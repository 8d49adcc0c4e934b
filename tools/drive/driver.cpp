#include "tools/drive/driver.h"

#include <algorithm>
#include <charconv>

#include "platform/image/image_codec.h"
#include "platform/store/files.h"
#include "runtime/core/strings.h"
#include "runtime/ui/input_field.h"
#include "tools/drive/shown_texts.h"

namespace orvale {
namespace {

using RealClock = std::chrono::steady_clock;

// A curtain or a closing dialog may be in the way for a moment.
constexpr Driver::Limit kPatienceWhenCovered{3};

Error HitsSomethingElse(const Collider* hit) {
    return hit ? Fail("the ray hits \"{}\"", hit->GetNode().Name()) : Fail("the ray hits nothing");
}

InputField* FindField(const std::string& name) {
    for (InputField* field : Scenes().FindAll<InputField>()) {
        // A field also goes by the name of its row.
        const Node& node = field->GetNode();
        const bool named = node.Name() == name || (node.Parent() && node.Parent()->Name() == name);
        if (named && field->Shown() && field->Interactable()) return field;
    }
    return nullptr;
}

// Within some eight degrees of the middle, and with room for a movie's compression.
bool ShowsNearMiddle(const Bitmap& view, std::uint32_t rgb) {
    constexpr int kTolerance = 24;
    const auto wanted = std::to_array<int>({std::uint8_t(rgb >> 16), std::uint8_t(rgb >> 8), std::uint8_t(rgb)});
    const auto close = [](int a, int b) { return std::abs(a - b) <= kTolerance; };
    const int reach = view.height / 8;
    for (int y = view.height / 2 - reach; y < view.height / 2 + reach; ++y) {
        for (int x = view.width / 2 - reach; x < view.width / 2 + reach; ++x) {
            if (std::equal(wanted.begin(), wanted.end(), view.At(x, y), close)) return true;
        }
    }
    return false;
}

}  // namespace

Driver::Driver(World& world, std::function<bool()> betweenFrames)
    : world(world), betweenFrames(std::move(betweenFrames)) {}

World& Driver::GetWorld() {
    world.MakeCurrent();
    return world;
}

OffScreenDevice& Driver::GetDevice() {
    return dynamic_cast<OffScreenDevice&>(*GetWorld().Find<Device>());
}

bool Driver::RunFrame() {
    if (GetWorld().QuitRequested() || !betweenFrames()) return false;
    world.RunFrame();
    return true;
}

Result<> Driver::WaitUntil(std::string_view what, const std::function<bool()>& condition, Limit limit) {
    const auto start = RealClock::now();
    for (world.MakeCurrent(); !condition();) {
        if (RealClock::now() - start > limit) return Fail("{} did not come within {} s", what, limit.count());
        if (!RunFrame()) return Fail("the application ended before {} came", what);
    }
    return {};
}

Result<> Driver::WaitScene(const std::string& name, Limit limit) {
    const auto active = [&] { return Scenes().ActiveName() == name; };
    const Result<> waited = WaitUntil(fmt::format("the scene \"{}\"", name), active, limit);
    return waited ? waited : Fail("{}; it is \"{}\"", waited.Failure().message, Scenes().ActiveName());
}

Result<> Driver::WaitText(const std::string& piece, Limit limit) {
    const auto holdsPiece = [&](const Text* text) {
        return std::ranges::any_of(Spellings(*text), [&](const std::string& each) { return Contains(each, piece); });
    };
    return WaitUntil(
        fmt::format("the text \"{}\"", piece), [&] { return std::ranges::any_of(ShownTextComponents(), holdsPiece); },
        limit);
}

Result<> Driver::WaitColor(const std::string& hex, Limit limit) {
    constexpr PixelSize kGlimpse{160, 90};
    std::uint32_t wanted = 0;
    if (hex.size() != 6 || std::from_chars(hex.data(), hex.data() + 6, wanted, 16).ptr != hex.data() + 6)
        return Fail("{} is not a colour", hex);
    const auto seen = [&] { return ShowsNearMiddle(Service<Renderer>().Screenshot(kGlimpse), wanted); };
    return WaitUntil(fmt::format("the colour {}", hex), seen, limit);
}

Result<> Driver::Click(const std::string& target, Limit limit) {
    return ClickAt(target, std::nullopt, limit);
}

Result<> Driver::ClickAlong(const std::string& target, float fraction, Limit limit) {
    return ClickAt(target, fraction, limit);
}

Result<> Driver::ClickAt(const std::string& target, std::optional<float> fraction, Limit limit) {
    Result<> clicked;
    std::optional<RealClock::time_point> firstAttempt;
    const auto settled = [&] {
        std::vector<ClickTarget> candidates = FindClickTargets(target);
        for (ClickTarget& each : candidates) {
            if (fraction) each.localPoint.x += (2 * *fraction - 1) * each.collider->LocalVolume().halfSize.x;
        }
        if (candidates.empty()) {
            firstAttempt.reset();
            return false;
        }
        if (!firstAttempt) firstAttempt = RealClock::now();
        clicked = TryClick(candidates);
        return clicked || RealClock::now() - *firstAttempt > kPatienceWhenCovered;
    };
    const Result<> waited = WaitUntil(fmt::format("a control \"{}\"", target), settled, limit);
    return firstAttempt ? clicked : waited;
}

Result<> Driver::TryClick(const std::vector<ClickTarget>& candidates) {
    const auto uncovered = [](const ClickTarget& each) { return each.collider == each.FirstInTheWay(); };
    const auto target = std::ranges::find_if(candidates, uncovered);
    if (target == candidates.end()) return HitsSomethingElse(candidates.front().FirstInTheWay());

    TurnTo(*target);
    const std::optional<Vec2> pixel = target->collider ? target->Pixel() : std::nullopt;
    if (!pixel) return Fail("it cannot be brought into view");
    MoveMouse(pixel);
    const Collider* hit = ColliderAtPixel(*pixel);
    const Result<> outcome = hit && target->collider == hit ? Result<>() : HitsSomethingElse(hit);
    if (outcome) {
        SetMouseButton(true);
        SetMouseButton(false);
    }
    MoveMouse(std::nullopt);
    return outcome;
}

// A rig may add a turn of its own to the gyroscope's, so the attitude changes by what the camera lacks.
void Driver::TurnTo(const ClickTarget& target) {
    if (target.OnScreenCanvas() || target.collider->GetNode().IsWithin(Camera::Main()->GetNode())) return;
    const Node& head = Camera::Main()->GetNode();
    const Quat wanted = LookRotation(target.Point() - head.Position());
    GetDevice().SetAttitude(glm::normalize(GetDevice().Attitude() * glm::inverse(head.Rotation()) * wanted));
    RunFrame();
    RunFrame();
}

void Driver::MoveMouse(std::optional<Vec2> pixel) {
    GetDevice().Send([pixel](Input& input) { input.mouse.position = pixel; });
    RunFrame();
}

void Driver::SetMouseButton(bool down) {
    GetDevice().Send([down](Input& input) { input.mouse.primary.Set(down); });
    RunFrame();
}

Result<> Driver::Type(const std::string& field, const std::string& text, Limit limit) {
    const auto shown = [&] { return FindField(field) != nullptr; };
    if (Result<> waited = WaitUntil(fmt::format("a field \"{}\"", field), shown, limit); !waited) return waited;
    FindField(field)->SetText(text);
    RunFrame();
    return {};
}

Result<> Driver::Look(float yaw, float pitch) {
    GetDevice().SetAttitude(FromEuler({pitch, yaw, 0}));
    return RunFrame() && RunFrame() ? Result<>() : Fail("the application has ended");
}

Result<> Driver::Run(double seconds) {
    const double end = GetWorld().GetTime().now + seconds;
    return WaitUntil(
        "that time", [end] { return Time().now >= end; }, Limit::max());
}

std::vector<std::string> Driver::Texts() {
    world.MakeCurrent();
    return ShownTexts();
}

Result<> Driver::Screenshot(const std::filesystem::path& file) {
    const Result<Bytes> png = EncodePng(GetWorld().Find<Renderer>()->Screenshot(OffScreenDevice::kSize));
    return png ? WriteFile(std::filesystem::absolute(file), *png) : png.Failure();
}

}  // namespace orvale
