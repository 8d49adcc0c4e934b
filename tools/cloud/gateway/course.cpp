#include "tools/cloud/gateway/course.h"

namespace orvale::cloud {

std::string Course::Step::ShownBind() const {
    return lesson->underConstruction ? "UCON_bind_file" : lesson->bind;
}

std::optional<Course> Course::Of(Trainee& trainee, const Pack& pack) {
    Course course(trainee, pack.name);
    for (const Lesson& lesson : pack.lessons) {
        for (const std::string& content : lesson.contents) course.steps.push_back({&lesson, content});
    }
    if (course.steps.empty()) return std::nullopt;
    return course;
}

int Course::TimesPlayed(const std::string& content) const {
    return static_cast<int>(std::ranges::count(trainee->played, content));
}

bool Course::MoveTo(std::string_view bind, std::string_view lesson, std::string_view content) {
    const auto found = std::ranges::find_if(steps, [&](const Step& step) {
        return (step.lesson->bind == bind || step.ShownBind() == bind) && step.lesson->name == lesson &&
               step.content == content;
    });
    if (found == steps.end()) return false;
    trainee->PositionIn(pack) = static_cast<int>(found - steps.begin());
    return true;
}

void Course::Advance() {
    trainee->PositionIn(pack) = static_cast<int>((Position() + 1) % steps.size());
}

void Course::Complete() {
    trainee->played.push_back(Current().content);
    Advance();
}

}  // namespace orvale::cloud
