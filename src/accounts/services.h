#pragma once

namespace orvale {

// The answer sheet and the markers, which every edition has.
void CreateRecordServices();
// The account and the course. Other code tells the QD edition by their presence.
void CreateCourseServices();

}  // namespace orvale
