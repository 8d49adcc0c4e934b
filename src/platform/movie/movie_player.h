#pragma once

#include <memory>
#include <optional>

#include "platform/movie/movie_host.h"
#include "platform/movie/movie_link.h"
#include "runtime/core/event.h"
#include "runtime/core/object.h"
#include "runtime/graphics/texture.h"

namespace orvale {

// Plays one movie at a time, with its sound, into a texture. No call waits for the disk, the network or a decoder;
// pictures and events arrive through the main queue. Main loop only.
class MoviePlayer : public Object {
public:
    enum class State { Closed, Opening, Open, Finished, Failed };

    explicit MoviePlayer(MovieHost movieHost) : host(std::move(movieHost)) {}
    ~MoviePlayer() override;

    // Closes the movie before, and rests on the picture at `start` until Play. A source that cannot even be tried fails
    // here, and leaves the player closed.
    Result<> Open(const MovieSource& source, MovieTime start = {});
    // The texture keeps its last picture.
    void Close();

    // These three hold for the movie that is open or opening.
    void Play();
    void Pause();
    // To the exact picture, which is shown also while paused. A finished movie is open again afterwards.
    void Seek(MovieTime target);

    // From 0 to 1; kept from movie to movie.
    void SetVolume(float value);
    float Volume() const { return volume; }
    void SetMuted(bool value);
    bool Muted() const { return muted; }

    // Holds the movie without changing whether it counts as playing, for when the application is paused.
    void SetSuspended(bool value);

    State GetState() const { return state; }
    bool Playing() const { return state == State::Open && playing; }
    bool Paused() const { return state == State::Open && !playing; }
    bool Seeking() const { return seeking; }
    // Zeros until the movie is open.
    const MovieInfo& Info() const { return info; }
    // The time of the picture shown; the target during a seek; the length once finished.
    MovieTime Position() const { return position; }
    const MovieStatistics& Statistics() const { return statistics; }

    // Receives the pictures.
    TexturePtr texture = std::make_shared<Texture>();
    // A looping movie starts again in place of finishing.
    bool looping = false;
    // How much of a stream must be at hand before it plays; read at Open.
    std::chrono::seconds reserve{1};

    // A handler may close the player or open another movie, but must not destroy it.
    Event<> opened;
    // Once a movie, when it first plays.
    Event<> started;
    Event<> seeked;
    // At every end, also that of a looping movie.
    Event<> reachedEnd;
    Event<const Error&> failed;

private:
    void SendWishes();
    void ReadNews();
    void Show(const MovieNews& news);
    void NoteStart();
    void End();
    void Abandon(const Error& error);
    void Disconnect();

    MovieHost host;
    std::shared_ptr<MovieLink> link;
    MovieWishes wishes;
    State state = State::Closed;
    MovieInfo info;
    MovieTime position{0};
    MovieStatistics statistics;
    float volume = 1;
    bool muted = false;
    bool playing = false;
    bool suspended = false;
    bool seeking = false;
    bool hasStarted = false;
};

}  // namespace orvale
