#pragma once

#include <optional>

#include "engine/resources/media_data.h"
#include "media/channels/media_player_component.h"
#include "platform/movie/movie_player.h"

namespace orvale::inline BV::inline Tessaryn {

// What the channels that stand directly on a movie player have in common. They rest while the application is paused.
class MovieChannel : public MediaPlayerComponent {
public:
    MovieChannel();

    bool Loop() const override { return player.looping; }
    void SetLoop(bool value) override { player.looping = value; }
    bool Begin() const override { return begun; }
    void SetBegin(bool value) override { begun = value; }
    bool Playing() const override { return player.Playing(); }
    bool Paused() const override { return player.Paused(); }
    bool Errored() const override { return errored; }
    float Volume() const override { return player.Volume(); }
    void SetVolume(float value) override { player.SetVolume(value); }
    MaterialPtr GetMaterial() const override { return material; }
    // The screen goes black. Playing another movie, in contrast, leaves the last picture until the next is there.
    void Stop() override;

protected:
    // None, with the reason logged, when the table has no record with a path.
    static std::optional<Data::Video> FindPlayable(const std::string& videoId);

    MoviePlayer player;
    bool begun = false;
    bool errored = false;

private:
    void OnApplicationPause(bool paused) override { player.SetSuspended(paused); }

    MaterialPtr material;
};

}  // namespace orvale::inline BV::inline Tessaryn
