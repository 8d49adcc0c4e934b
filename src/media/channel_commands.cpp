/*
 * Turns scenario commands into calls on the media channels that the Video singleton's controller
 * holds. A command looks its channel up by id when it is initialized and does its work there. The
 * commands built on ChannelCommand share its argument check and lookup and add just the action,
 * while PlayMovie also keeps watching its channel step by step until it clears itself.
 * RegisterChannelCommands hands all the classes to the factory.
 */
#include "media/channel_commands.h"

#include "engine/commands/command_factory.h"
#include "engine/commands/key_value_command.h"
#include "engine/common.h"
#include "engine/sound/sound_manager.h"
#include "media/channels/media_player_pause_flag.h"
#include "media/video.h"
#include "platform/text/letter_case.h"
#include "runtime/core/numbers.h"

namespace orvale::inline BV::inline Tessaryn {
namespace {

MediaPlayerController& Channels() {
    return Video::Instance().MediaPlayer();
}

// Plays a movie on the default channel, and stays until it is over, has failed or is replaced.
class PlayMovie final : public Command {
public:
    static constexpr const char* CommandKey = "play_movie";
    static constexpr const char* ChannelId = "def";

    // The command has to outlive Initialize, because OnStep decides when it ends.
    bool AutoDestroy() const override { return false; }

private:
    void Initialize() override {
        // Without an argument videoId stays empty, so the first OnStep clears the command. A
        // missing channel ends it the same way.
        if (Args().empty()) return;
        // Play expects the id in lower case, and OnStep compares this same text with the channel's
        // VideoId.
        videoId = ToLower(Args()[0]);
        // Create leaves an existing channel alone. Get can still return null, when no selector
        // accepts the id.
        Channels().Create(ChannelId);
        mediaPlayer = Channels().Get(ChannelId);
        if (!mediaPlayer) return;
        mediaPlayer->AttachModule();
        mediaPlayer->Play(videoId);
    }

    void OnStep() override {
        // Also false when Play did not accept the id. If the channel still holds "a" and "b" has
        // no record, VideoId never becomes "b", and the command ends at the next step instead of
        // waiting for ever.
        const bool mine = !videoId.empty() && mediaPlayer && mediaPlayer->VideoId == videoId;
        if (!mine || mediaPlayer->Errored() || mediaPlayer->Complete()) Clear();
    }

    std::string videoId;
    Ref<MediaPlayerComponent> mediaPlayer;
};

class CreateChannel final : public Command {
public:
    static constexpr const char* CommandKey = "create_channel";

private:
    void Initialize() override {
        if (!Args().empty()) Channels().Create(Args()[0]);
    }
};

// Does nothing with fewer arguments than it needs, or without the channel.
template <std::size_t kArgumentsNeeded>
class ChannelCommand : public Command {
private:
    // Reads the argument unchecked, so it may run only after the size check in Initialize, and
    // kArgumentsNeeded must cover each index that ChannelId and Apply use.
    virtual std::string ChannelId() const { return Args()[0]; }
    virtual void Apply(MediaPlayerComponent& channel) = 0;

    // Final, so that a derived command cannot bypass the checks. An id that is not registered is
    // logged by Get.
    void Initialize() final {
        if (Args().size() < kArgumentsNeeded) return;
        if (MediaPlayerComponent* channel = Channels().Get(ChannelId())) Apply(*channel);
    }
};

class AttachChannel final : public ChannelCommand<1> {
public:
    static constexpr const char* CommandKey = "attach_channel";

private:
    void Apply(MediaPlayerComponent& channel) override { channel.AttachModule(); }
};

// The channel stays, and can play again.
class DestroyChannel final : public ChannelCommand<1> {
public:
    static constexpr const char* CommandKey = "destroy_channel";

private:
    // Ends just the movie. The node and the registration stay, so a later "create_channel" with
    // this id changes nothing.
    void Apply(MediaPlayerComponent& channel) override { channel.Stop(); }
};

class SetChannelMovie final : public ChannelCommand<2> {
public:
    static constexpr const char* CommandKey = "set_channel_movie";

private:
    std::string ChannelId() const override { return ToLower(Args()[0]); }
    void Apply(MediaPlayerComponent& channel) override { channel.Play(ToLower(Args()[1])); }
};

class SetChannelVolume final : public ChannelCommand<2> {
public:
    static constexpr const char* CommandKey = "set_channel_volume";

private:
    void Apply(MediaPlayerComponent& channel) override {
        // Text that does not parse as a number leaves the volume as it was.
        if (const auto volume = ParseFloat(Args()[1])) channel.SetVolume(*volume);
    }
};

class SetChannelCompleteFlag final : public ChannelCommand<2> {
public:
    static constexpr const char* CommandKey = "set_channel_complete_flag";

private:
    // Everything after the channel id is a flag: "main a b" adds "a" and "b". The channel keeps
    // them in a set, so repeats add nothing.
    void Apply(MediaPlayerComponent& channel) override { channel.AddCompleteFlag({Args().begin() + 1, Args().end()}); }
};

// Ties the pause of a channel, of a playing sound, or of both to a flag.
class SetPauseFlag final : public KeyValueCommand {
public:
    static constexpr const char* CommandKey = "set_pause_flag";

private:
    void OnInitialize(const Arguments& args) override {
        const std::string* flag = args.Find("flag");
        if (!flag) return;
        const std::string* channelId = args.Find("channel_id");
        // Without "channel_id" the lookup is skipped, since Get would log an error. A second
        // command for the same channel replaces the flag, because GetOrAdd reuses the component.
        if (MediaPlayerComponent* channel = channelId ? Channels().Get(*channelId) : nullptr)
            channel->GetNode().GetOrAdd<MediaPlayerPauseFlag>().Flag = *flag;
        // Runs whether or not a channel was found, so one command can tie both to the same flag.
        if (Sound* sound = Common::Instance().SE->GetSound(args.Get("sound_id"))) sound->pauseFlag = *flag;
    }
};

}  // namespace

void RegisterChannelCommands(CommandFactory& factory) {
    factory.Register<PlayMovie, CreateChannel, AttachChannel, DestroyChannel, SetChannelMovie, SetChannelVolume,
                     SetChannelCompleteFlag, SetPauseFlag>();
}

}  // namespace orvale::inline BV::inline Tessaryn
