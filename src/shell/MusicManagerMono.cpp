/*
 * Plays one of three tracks in answer to the static events of MusicChangerMono. The constructor
 * subscribes to both events and has the factory create the tracks; from then on a music request
 * picks the track, and a parameter change goes to the AP track whichever one is playing.
 */
#include "shell/MusicManagerMono.h"

#include "game/IMusicTrackFactory.h"
#include "game/MusicChangerMono.h"

#include <stdexcept>

namespace turf {

MusicManagerMono::MusicManagerMono(IMusicTrackFactory& factory, std::string mmEvent, std::string mpEvent,
                                   std::string apEvent)
    : _MMEvent(std::move(mmEvent)), _MPEvent(std::move(mpEvent)), _APEvent(std::move(apEvent)) {
    m_eventChanged = MusicChangerMono::MusicChanged().Subscribe([this](MusicEvent e) { OnEventChanged(e); });
    m_parametersChanged =
        MusicChangerMono::ParametersChanged().Subscribe([this](Mood m, int i) { OnParametersChanged(m, i); });
    m_mm = factory.CreateTrack(_MMEvent);
    m_mp = factory.CreateTrack(_MPEvent);
    m_ap = factory.CreateTrack(_APEvent);
}

void MusicManagerMono::OnEventChanged(MusicEvent musicEvent) {
    // Stopping all three first keeps two tracks from overlapping; the requested track is also
    // stopped, even if it was already playing.
    m_mm->Stop();
    m_mp->Stop();
    m_ap->Stop();
    switch (musicEvent) {
    case MusicEvent::MM:
        m_mm->Start();
        break;
    case MusicEvent::MP:
        m_mp->Start();
        break;
    case MusicEvent::AP:
        m_ap->Start();
        break;
    default:
        break;
    }
}

void MusicManagerMono::OnParametersChanged(Mood mood, int intensity) {
    // Mood values are sent one lower: a mood with value 3 arrives as 2.0. Intensity is sent
    // unchanged.
    m_ap->SetParameter("Mood", static_cast<float>(static_cast<int>(mood) - 1));
    m_ap->SetParameter("Intensity", static_cast<float>(intensity));
}

IMusicTrack& MusicManagerMono::Track(MusicEvent musicEvent) const {
    switch (musicEvent) {
    case MusicEvent::MM:
        return *m_mm;
    case MusicEvent::MP:
        return *m_mp;
    case MusicEvent::AP:
        return *m_ap;
    default:
        // OnEventChanged accepts such an event and just leaves silence, but a reference has to
        // name a track, so here it is an error.
        throw std::invalid_argument("the three-track player has no such track");
    }
}

} // namespace turf
