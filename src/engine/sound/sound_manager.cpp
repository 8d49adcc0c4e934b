#include "engine/sound/sound_manager.h"

#include <filesystem>

#include "engine/common.h"
#include "engine/resources/inner_resource_manager.h"
#include "platform/text/letter_case.h"

namespace orvale::inline BV::inline Tessaryn {
namespace {

std::string KeyOf(const std::string& name) {
    return std::filesystem::path(ToLower(name)).stem();
}

}  // namespace

SoundManager::Clips SoundManager::InnerClips() {
    const InnerResourceManager& registry = InnerResourceManager::Instance();
    Clips clips;
    for (const Data::InnerSound& sound : registry.sounds) clips[KeyOf(sound.name)] = sound.clip;
    for (const auto& clip : registry.clips) clips[KeyOf(clip->name)] = clip;
    return clips;
}

Sound* SoundManager::GetSound(const std::string& soundId) const {
    const auto found = playing.find(soundId);
    return found != playing.end() ? found->second.Get() : nullptr;
}

Sound* SoundManager::CreateSound(const std::string& filename, const std::string& soundId) {
    const std::shared_ptr<AudioClip> clip = InnerClips()[filename];
    if (!clip) return nullptr;
    Node& node = GetNode().AddChild(filename);
    Sound& sound = node.Add<Sound>(node.Add<AudioSource>(clip));
    if (soundId.empty()) return &sound;

    sound.soundId = soundId;
    playing.emplace(soundId, sound);
    sound.OnDestroyEvent.Subscribe(*this, [this](const std::string& id) { OnDestroySound(id); });
    return &sound;
}

void SoundManager::PlaySound(const std::string& filename, const std::string& soundId) {
    if (Sound* sound = CreateSound(filename, soundId)) sound->Source().Play();
}

void SoundManager::PlaySound(const std::string& filename, const std::string& soundId, Vec3 offset) {
    Sound* sound = CreateSound(filename, soundId);
    if (!sound) return;
    sound->GetNode().SetPosition(Common::Instance().CenterPosition() + offset);
    sound->Source().placement = SoundPlacement::Positional;
    sound->Source().Play();
}

void SoundManager::Clear() {
    GetNode().DestroyChildren();
    ClearSound();
}

void SoundManager::ClearSound() {
    // The end of one of these must not take the entry of a later sound with the same id.
    for (Sound* sound : GetNode().FindAll<Sound>(Lookup::IncludeInactive)) sound->OnDestroyEvent.Unsubscribe(*this);
    playing.clear();
}

}  // namespace orvale::inline BV::inline Tessaryn
