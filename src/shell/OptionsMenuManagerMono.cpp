/*
 * Connects the options controls to the audio groups, the game's language and the preference store.
 * Each handler applies its setting at once and puts it in the store, and SavePrefs writes the
 * store to disk. ReadPrefs feeds the stored values through the same handlers during construction,
 * so loading and changing a setting share one path. The mute flags and remembered volumes are kept
 * separately, which lets a mute be lifted without losing the slider's volume.
 */
#include "shell/OptionsMenuManagerMono.h"

#include "core/GameText.h"
#include "game/PreferenceStore.h"
#include "platform/app/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Node.h"
#include "platform/ui/Slider.h"
#include "shell/IAudioVolumes.h"
#include "shell/IShellGameState.h"
#include "shell/LanguagePreference.h"
#include "shell/UICarusel.h"

#include <cmath>
#include <stdexcept>

namespace turf {

OptionsMenuManagerMono::OptionsMenuManagerMono(Node& owner, IShellGameState& gameManager,
                                               PreferenceStore& prefs, IAudioVolumes& volumes,
                                               std::string deviceLanguage, Styles styles)
    : Component(owner), m_styles(styles), _gameManager(gameManager), m_prefs(prefs), m_volumes(volumes),
      m_deviceLanguage(std::move(deviceLanguage)), _backButton(&owner.Require<Button>("BackButton")),
      _musicVolumeSlider(&owner.Require<Slider>("MusicSlider")),
      _musicMuteButton(&owner.Require<Button>("MusicMuteButton")),
      _sfxVolumeSlider(&owner.Require<Slider>("SfxSlider")),
      _sfxMuteButton(&owner.Require<Button>("SfxMuteButton")),
      m_musicMuteLabel(_musicMuteButton->Owner().GetInChildren<Label>(true)),
      m_sfxMuteLabel(_sfxMuteButton->Owner().GetInChildren<Label>(true)) {
    // The handlers use both labels without a null check, so a layout lacking one is refused here.
    if (!m_musicMuteLabel || !m_sfxMuteLabel) {
        throw std::runtime_error(owner.Path() + ": each mute button needs a label");
    }
    _languageDropdown = &owner.Require<UICarusel>("LanguageChooser");
    owner.Require<Button>("LanguageDownArrow").AddTapHandler([this] { _languageDropdown->NextOption(); });
    owner.Require<Button>("LanguageUpArrow").AddTapHandler([this] { _languageDropdown->PreviousOption(); });

    owner.SetActive(false);
    _sfxMuteButton->AddTapHandler([this] { OnSfxMuted(); });
    _musicMuteButton->AddTapHandler([this] { OnMusicMuted(); });
    m_musicSlider = _musicVolumeSlider->ValueChanged.Subscribe([this](float v) { OnMusicVolumeChanged(v); });
    m_sfxSlider = _sfxVolumeSlider->ValueChanged.Subscribe([this](float v) { OnSfxVolumeChanged(v); });
    // A volume is written to disk when the finger lifts, as a mute or the language is when tapped:
    // a game killed with the options open keeps it.
    m_musicSliderLifted = _musicVolumeSlider->ValueCommitted.Subscribe([this](float) { SavePrefs(); });
    m_sfxSliderLifted = _sfxVolumeSlider->ValueCommitted.Subscribe([this](float) { SavePrefs(); });
    _backButton->AddTapHandler([this] { SavePrefs(); });
    // The labels read the language's own words for on and off.
    m_languageChanged = _gameManager.LanguageChanged().Subscribe([this] { RefreshMuteLabels(); });
    // Must follow the LanguageChanged subscription: ReadPrefs writes the mute labels before it
    // sets the language, and the event it then raises rewrites them in the right one.
    ReadPrefs();
    // Subscribed after ReadPrefs, so placing the chooser there cannot also select the language
    // through this handler; ReadPrefs selects it directly.
    m_languageSelected =
        _languageDropdown->onValueChanged.Subscribe([this](int id) { OnLanguageSelected(id); });
}

OptionsMenuManagerMono::~OptionsMenuManagerMono() {
    SavePrefs();
}

void OptionsMenuManagerMono::OnMusicVolumeChanged(float value) {
    _musicVolume = value;
    // While muted, a moved slider changes only the remembered and stored volume. Muted at 0.8 and
    // dragged to 0.3, the group stays at 0 and goes to 0.3 when the mute is lifted.
    if (!_isMusicMuted) {
        m_volumes.SetGroupVolume(MUSIC_GROUP, value);
    }
    m_prefs.SetFloat(MUSIC_VOLUME_PREF, value);
}

void OptionsMenuManagerMono::OnSfxVolumeChanged(float value) {
    _sfxVolume = value;
    if (!_areSfxMuted) {
        m_volumes.SetGroupVolume(SFX_GROUP, value);
    }
    m_prefs.SetFloat(SFX_VOLUME_PREF, value);
}

void OptionsMenuManagerMono::OnMusicMuted() {
    // A toggle, not a setter: ReadPrefs depends on this when it restores the stored state.
    _isMusicMuted = !_isMusicMuted;
    m_volumes.SetGroupVolume(MUSIC_GROUP, _isMusicMuted ? 0.0f : _musicVolume);
    ChangeMuteText(*m_musicMuteLabel, _isMusicMuted);
    m_prefs.SetInt(MUSIC_MUTED_PREF, _isMusicMuted ? 1 : 0);
    SavePrefs();
}

void OptionsMenuManagerMono::OnSfxMuted() {
    _areSfxMuted = !_areSfxMuted;
    m_volumes.SetGroupVolume(SFX_GROUP, _areSfxMuted ? 0.0f : _sfxVolume);
    ChangeMuteText(*m_sfxMuteLabel, _areSfxMuted);
    m_prefs.SetInt(SFX_MUTED_PREF, _areSfxMuted ? 1 : 0);
    SavePrefs();
}

void OptionsMenuManagerMono::ChangeMuteText(Label& label, bool isButtonOff) {
    const char* key = isButtonOff ? OFF_TEXT_KEY : ON_TEXT_KEY;
    std::string text = isButtonOff ? "Off" : "On";
    // A missing text and a thrown exception end the same way, with the English word set above.
    try {
        if (auto localized = _gameManager.GameTexts().TextFor(key, _gameManager.Language())) {
            text = *localized;
        }
    } catch (const std::exception&) {
        // Without the key the label keeps the English word; the content check reports the key.
    }
    label.SetText(std::move(text));
    label.SetColor(isButtonOff ? m_styles.white : m_styles.yellow);
}

void OptionsMenuManagerMono::RefreshMuteLabels() {
    ChangeMuteText(*m_musicMuteLabel, _isMusicMuted);
    ChangeMuteText(*m_sfxMuteLabel, _areSfxMuted);
}

void OptionsMenuManagerMono::OnLanguageSelected(int languageID) {
    // Index 2 becomes language value 3, FR. The language must be set before the event is raised,
    // because listeners such as the lettered pictures ask the game state for it. The range is not
    // checked here; ReadPrefs passes only indices 0 to 5.
    _gameManager.SetLanguage(static_cast<turf::Language>(languageID + 1));
    _gameManager.LanguageChanged().Raise();
    // The store holds the chooser's index, not the language's value, matching what ReadPrefs
    // checks and passes back.
    m_prefs.SetInt(LANGUAGE_PREF, languageID);
    SavePrefs();
}

bool OptionsMenuManagerMono::StoredMute(const char* key) const {
    return m_prefs.HasKey(key) && m_prefs.GetInt(key, 0) == 1;
}

float OptionsMenuManagerMono::StoredVolume(const char* key) const {
    const float stored = m_prefs.GetFloat(key, 1.0f);
    // NaN or infinity becomes full volume before it can reach the slider or the audio group.
    return std::isfinite(stored) ? stored : 1.0f;
}

void OptionsMenuManagerMono::ReadPrefs() {
    // The sliders report only real changes; a stored volume equal to the slider's start value still
    // has to reach the remembered volume and the group, so each volume is applied directly.
    const float musicVolume = StoredVolume(MUSIC_VOLUME_PREF);
    const float sfxVolume = StoredVolume(SFX_VOLUME_PREF);
    // The value is read back from the slider because the slider clamps it: a stored 1.7 is applied
    // and stored again as 1.
    _musicVolumeSlider->SetValueWithoutNotify(musicVolume);
    OnMusicVolumeChanged(_musicVolumeSlider->Value());
    _sfxVolumeSlider->SetValueWithoutNotify(sfxVolume);
    OnSfxVolumeChanged(_sfxVolumeSlider->Value());

    // Set to the opposite of the stored state because OnMusicMuted flips it: a stored 1 gives
    // false here, then true, and the group goes to 0. The volumes are restored first, since an
    // unmuted group receives the remembered volume.
    _isMusicMuted = !StoredMute(MUSIC_MUTED_PREF);
    OnMusicMuted();
    _areSfxMuted = !StoredMute(SFX_MUTED_PREF);
    OnSfxMuted();

    std::int32_t index = LanguagePreference::IndexForDevice(m_deviceLanguage);
    if (m_prefs.HasKey(LANGUAGE_PREF)) {
        // The default of -1 is no valid index, so it would leave the device's language in place.
        const std::int32_t stored = m_prefs.GetInt(LANGUAGE_PREF, -1);
        // A stored index that names no language falls back to the device's language.
        if (LanguagePreference::IsValidIndex(stored)) {
            index = stored;
        }
    }
    _languageDropdown->SetCaruselIndex(index);
    // This also stores the index, so a first run fixes the device's language as the preference,
    // and a later change of the device's language has no effect while that stored index is valid.
    OnLanguageSelected(index);
}

void OptionsMenuManagerMono::SavePrefs() {
    // A failed write does not undo anything: the setting stays applied and in the store, and the
    // next SavePrefs tries again.
    if (FileResult result = m_prefs.Save(); !result) {
        // Told once on screen and once in the log, however many settings the player changes.
        _gameManager.SaveNotices().Raise(SaveNotice{SaveNotice::Kind::CannotWrite, result.error});
    }
}

} // namespace turf
