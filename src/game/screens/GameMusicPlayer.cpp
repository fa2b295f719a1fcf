/*
 * Turns music requests into calls on four tracks it owns. The constructor creates the tracks and
 * then subscribes to both events; a track request stops the other three before starting its own,
 * and mood and intensity go to the action-phase track alone.
 */
#include "game/screens/GameMusicPlayer.h"

#include "game/IMusicTrackFactory.h"
#include "game/MusicChangerMono.h"

#include <stdexcept>

namespace turf {

GameMusicPlayer::GameMusicPlayer(IMusicTrackFactory& factory, const EventNames& names)
    : m_mm(factory.CreateTrack(names.mm)), m_mp(factory.CreateTrack(names.mp)),
      m_ap(factory.CreateTrack(names.ap)), m_gi(factory.CreateTrack(names.gi)) {
    // The handlers capture this, so the object must stay at its address while subscribed. The
    // tracks already exist here, so a request can be served at once.
    m_eventChanged = MusicChangerMono::MusicChanged().Subscribe([this](MusicEvent e) { OnEventChanged(e); });
    m_parametersChanged =
        MusicChangerMono::ParametersChanged().Subscribe([this](Mood m, int i) { OnParametersChanged(m, i); });
}

void GameMusicPlayer::OnEventChanged(MusicEvent musicEvent) {
    switch (musicEvent) {
    case MusicEvent::MM:
        m_mp->Stop();
        m_ap->Stop();
        m_gi->Stop();
        m_mm->Start();
        break;
    case MusicEvent::MP:
        m_mm->Stop();
        m_ap->Stop();
        m_gi->Stop();
        m_mp->Start();
        break;
    case MusicEvent::AP:
        m_mm->Stop();
        m_mp->Stop();
        m_gi->Stop();
        // Only this track is guarded; the other three get Start on every request, even a repeated
        // one.
        if (!m_ap->IsPlaying()) {
            m_ap->Start();
        }
        break;
    case MusicEvent::GI:
        m_mp->Stop();
        m_ap->Stop();
        m_mm->Stop();
        m_gi->Start();
        break;
    // Any other value leaves the current track as it is, whereas Track throws for it.
    default:
        break;
    }
}

void GameMusicPlayer::OnParametersChanged(Mood mood, int intensity) {
    m_ap->SetParameter(MOOD_PARAMETER, static_cast<float>(static_cast<int>(mood) - 1));
    m_ap->SetParameter(INTENSITY_PARAMETER, static_cast<float>(intensity));
}

IMusicTrack& GameMusicPlayer::Track(MusicEvent musicEvent) const {
    switch (musicEvent) {
    case MusicEvent::MM:
        return *m_mm;
    case MusicEvent::MP:
        return *m_mp;
    case MusicEvent::AP:
        return *m_ap;
    case MusicEvent::GI:
        return *m_gi;
    default:
        throw std::invalid_argument("no music track for this request");
    }
}

} // namespace turf
