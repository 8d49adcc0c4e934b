/*
 * Turns the main loop's calls into a set of wishes for a pipeline that runs apart from it, and
 * turns the news coming back into texture contents, state and events. Both pass through a link
 * that is made anew for each movie and shared with the pipeline. Calls change fields and then send
 * the whole set of wishes; ReadNews shows the picture first and raises events after.
 */
#include "platform/movie/movie_player.h"

#include <algorithm>

#include "platform/movie/movie_pipeline.h"

namespace orvale {

MoviePlayer::~MoviePlayer() {
    Disconnect();
}

Result<> MoviePlayer::Open(const MovieSource& source, MovieTime start) {
    Close();
    if (!source.Uri()) return source.Uri().Failure();

    state = State::Opening;
    link = std::make_shared<MovieLink>(host.Queue(), [player = Ref(this)] {
        if (player) player->ReadNews();
    });
    // Set before the launch, so that the pipeline finds the start among its first wishes.
    if (start > MovieTime::zero()) Seek(start);
    SendWishes();
    host.Launch([link = link, options = MoviePipelineOptions{*source.Uri(), host.stallLimit, reserve}] {
        RunMoviePipeline(*link, options);
    });
    return {};
}

void MoviePlayer::Close() {
    Disconnect();
    state = State::Closed;
    info = {};
    position = {};
    statistics = {};
    hasStarted = false;
}

void MoviePlayer::Play() {
    if (!link) return;
    playing = true;
    SendWishes();
    // `started` is raised from the main queue like the other events.
    if (!hasStarted) link->Report([](MovieNews&) {});
}

void MoviePlayer::Pause() {
    playing = false;
    SendWishes();
}

void MoviePlayer::Seek(MovieTime target) {
    if (!link) return;
    if (state == State::Finished) state = State::Open;
    constexpr MovieTime kLongestMovie = std::chrono::hours(1000);
    // The length is still zero while opening and would cut a start of 90 s to 0, so a fixed bound
    // serves until then. In an open movie of 60 s, 90 s becomes 60 s.
    position = std::clamp(target, MovieTime::zero(), state == State::Open ? info.length : kLongestMovie);
    seeking = true;
    // A count, not a flag, so that a second seek to the same target still differs from the first.
    ++wishes.seek;
    wishes.seekTarget = position;
    SendWishes();
}

void MoviePlayer::SetVolume(float value) {
    volume = std::clamp(value, 0.f, 1.f);
    SendWishes();
}

void MoviePlayer::SetMuted(bool value) {
    muted = value;
    SendWishes();
}

void MoviePlayer::SetSuspended(bool value) {
    suspended = value;
    SendWishes();
}

void MoviePlayer::SendWishes() {
    wishes.playing = playing && !suspended;
    wishes.volume = muted ? 0 : volume;
    if (link) link->Wish(wishes);
}

void MoviePlayer::ReadNews() {
    if (!link) return;
    const MovieNews news = link->TakeNews();
    if (news.failure) return Abandon(*news.failure);

    // What follows a handler is out of date once that has sought, closed or opened anew.
    const auto current = [this, link = link, seek = wishes.seek] { return this->link == link && wishes.seek == seek; };
    Show(news);
    if (news.opened) {
        info = *news.opened;
        state = State::Open;
        opened.Raise();
    }
    // Needs the Open state set above, and sees a Play made by the `opened` handler. If that
    // handler closed or reopened the player, Playing() is false and nothing is raised.
    NoteStart();
    if (news.seekDone && current()) {
        seeking = false;
        seeked.Raise();
    }
    if (news.ended && current()) End();
}

void MoviePlayer::Show(const MovieNews& news) {
    statistics.droppedFrames += news.droppedFrames;
    if (!news.picture) return;
    texture->Set(news.picture->frame);
    position = news.picture->time;
    ++statistics.shownFrames;
    if (!news.due) return;
    const auto drift = std::chrono::ceil<std::chrono::microseconds>(std::chrono::steady_clock::now() - *news.due);
    statistics.largestDrift = std::max(statistics.largestDrift, std::chrono::abs(drift));
}

void MoviePlayer::NoteStart() {
    if (Playing() && !std::exchange(hasStarted, true)) started.Raise();
}

void MoviePlayer::End() {
    if (looping) {
        Seek(MovieTime::zero());
    } else {
        state = State::Finished;
        position = info.length;
    }
    // Comes last, since a handler may close the player or open another movie.
    reachedEnd.Raise();
}

void MoviePlayer::Abandon(const Error& error) {
    Disconnect();
    state = State::Failed;
    failed.Raise(error);
}

// The closing wish must go out before the link is dropped. The seek count then restarts at 0,
// which is why ReadNews compares the link as well as the count. Volume, muting and suspension are
// kept.
void MoviePlayer::Disconnect() {
    wishes.closed = true;
    SendWishes();
    link.reset();
    wishes = {};
    playing = false;
    seeking = false;
}

}  // namespace orvale
