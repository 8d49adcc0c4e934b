#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/cloud/site.h"

namespace orvale::cloud {

// A trainee's way through one pack. It refers to both, so it lasts for one request.
class Course {
public:
    struct Step {
        const Lesson* lesson = nullptr;
        std::string content;

        // The lesson's, or the mark by which devices know that it is under construction.
        std::string ShownBind() const;
    };

    // Empty for a pack without contents.
    static std::optional<Course> Of(Trainee& trainee, const Pack& pack);

    const Step& Current() const { return steps[Position()]; }
    int Percent() const { return static_cast<int>(100 * Position() / steps.size()); }
    int TimesPlayed(const std::string& content) const;

    // False, and no move, when the pack has no such step.
    bool MoveTo(std::string_view bind, std::string_view lesson, std::string_view content);
    void Advance();
    // Counts a play of the current content and advances.
    void Complete();

private:
    Course(Trainee& trainee, std::string pack) : trainee(&trainee), pack(std::move(pack)) {}
    std::size_t Position() const { return static_cast<std::size_t>(trainee->PositionIn(pack)) % steps.size(); }

    Trainee* trainee;
    std::string pack;
    std::vector<Step> steps;
};

}  // namespace orvale::cloud
