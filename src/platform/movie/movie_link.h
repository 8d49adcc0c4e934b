#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <utility>

#include "platform/movie/movie_types.h"
#include "runtime/core/main_queue.h"

namespace orvale {

// What the main loop wants of a movie. The pipeline's thread brings it about in its own time, so requests that come
// faster than it can serve them fold into one.
struct MovieWishes {
    bool playing = false;
    bool closed = false;
    double volume = 1;
    // Counts the seeks. A picture or an end that belongs to an earlier one is never reported.
    int seek = 0;
    MovieTime seekTarget{0};
};

// What has happened since the main loop last looked.
struct MovieNews {
    std::optional<MovieInfo> opened;
    std::optional<MoviePicture> picture;
    // When the picture was due by the sound's clock; none for the still picture of an opening or a seek.
    std::optional<std::chrono::steady_clock::time_point> due;
    int droppedFrames = 0;
    bool seekDone = false;
    bool ended = false;
    std::optional<Error> failure;
};

// All that a movie player and its pipeline's threads share.
class MovieLink {
public:
    // `onNews` runs on the main loop, once for any number of reports.
    MovieLink(MainQueue mainQueue, std::function<void()> onNews)
        : queue(std::move(mainQueue)), notify(std::move(onNews)) {}

    void Wish(const MovieWishes& wanted) {
        const std::scoped_lock lock(mutex);
        if (wanted.seek != wishes.seek) news = {.opened = news.opened, .failure = news.failure};
        wishes = wanted;
        WakeLocked();
    }

    MovieNews TakeNews() {
        const std::scoped_lock lock(mutex);
        notified = false;
        return std::exchange(news, {});
    }

    void Wake() {
        const std::scoped_lock lock(mutex);
        WakeLocked();
    }

    MovieWishes AwaitWishes(std::chrono::milliseconds limit) {
        std::unique_lock lock(mutex);
        wakeUp.wait_for(lock, limit, [this] { return woken; });
        woken = false;
        return wishes;
    }

    void Report(std::invocable<MovieNews&> auto add) {
        const std::scoped_lock lock(mutex);
        ReportLocked(add);
    }

    // Dropped when another seek has been asked for since.
    void ReportForSeek(int seek, std::invocable<MovieNews&> auto add) {
        const std::scoped_lock lock(mutex);
        if (seek == wishes.seek) ReportLocked(add);
    }

private:
    void WakeLocked() {
        woken = true;
        wakeUp.notify_one();
    }

    void ReportLocked(auto& add) {
        add(news);
        if (!std::exchange(notified, true)) queue.Post(notify);
    }

    const MainQueue queue;
    const std::function<void()> notify;
    std::mutex mutex;
    std::condition_variable wakeUp;
    MovieWishes wishes;
    MovieNews news;
    bool woken = false;
    bool notified = false;
};

}  // namespace orvale
