#pragma once

#include "core/Event.h"
#include "platform/ui/Color.h"
#include "platform/ui/Component.h"

#include <string>

namespace turf {

class Button;
class IAudioVolumes;
class IShellGameState;
class Label;
class Node;
class PreferenceStore;
class Slider;
class UICarusel;

// The options overlay: music and effects volumes with a mute each, and the language. The five
// settings live in the preference store, outside the save file; they are read once when the overlay
// is created and applied at once.
//
// Layout parts: "BackButton", "MusicSlider", "MusicMuteButton", "SfxSlider", "SfxMuteButton" (each
// mute button holds a label), and "LanguageChooser" with "LanguageText", "LanguageDownArrow" and
// "LanguageUpArrow".
class OptionsMenuManagerMono : public Component {
public:
    static constexpr const char* MUSIC_MUTED_PREF = "IsMusicMuted";
    static constexpr const char* SFX_MUTED_PREF = "AreEffectsMuted";
    static constexpr const char* MUSIC_VOLUME_PREF = "MusicVolume";
    static constexpr const char* SFX_VOLUME_PREF = "EffectsVolume";
    static constexpr const char* LANGUAGE_PREF = "Language";
    static constexpr const char* MUSIC_GROUP = "vca:/Music";
    static constexpr const char* SFX_GROUP = "vca:/Sfx";
    // The text keys of the mute labels.
    static constexpr const char* ON_TEXT_KEY = "Options On";
    static constexpr const char* OFF_TEXT_KEY = "Options Off";

    struct Styles {
        // A mute label reading "Off".
        Color white = Color::White();
        // A mute label reading "On".
        Color yellow{0.96f, 0.78f, 0.26f, 1.0f};
    };

    // languageNames: the chooser's six entries, in index order. deviceLanguage: an ISO 639-1 code,
    // empty when the device does not say.
    OptionsMenuManagerMono(Node& owner, IShellGameState& gameManager, PreferenceStore& prefs,
                           IAudioVolumes& volumes, std::string deviceLanguage, Styles styles);
    ~OptionsMenuManagerMono() override;

    void OnMusicVolumeChanged(float value);
    void OnSfxVolumeChanged(float value);
    void OnMusicMuted();
    void OnSfxMuted();
    void ChangeMuteText(Label& label, bool isButtonOff);
    void OnLanguageSelected(int languageID);
    void ReadPrefs();

    // Writes the settings to disk now (they are also written whenever a mute or the language
    // changes, a slider is let go, and the overlay closes); a failure is told as a save notice.
    void SavePrefs();

    Button& BackButton() const { return *_backButton; }
    Node& OptionsDisplay() const { return Owner(); }
    Slider& MusicVolumeSlider() const { return *_musicVolumeSlider; }
    Slider& SfxVolumeSlider() const { return *_sfxVolumeSlider; }
    Button& MusicMuteButton() const { return *_musicMuteButton; }
    Button& SfxMuteButton() const { return *_sfxMuteButton; }
    UICarusel& LanguageDropdown() const { return *_languageDropdown; }
    Label& MusicMuteLabel() const { return *m_musicMuteLabel; }
    Label& SfxMuteLabel() const { return *m_sfxMuteLabel; }
    bool IsMusicMuted() const { return _isMusicMuted; }
    bool AreSfxMuted() const { return _areSfxMuted; }
    float MusicVolume() const { return _musicVolume; }
    float SfxVolume() const { return _sfxVolume; }

private:
    // A stored mute counts only when it is exactly 1.
    bool StoredMute(const char* key) const;
    // A stored volume, 1 when absent or not a number; the slider clamps it into 0..1.
    float StoredVolume(const char* key) const;
    void RefreshMuteLabels();

    Styles m_styles;
    IShellGameState& _gameManager;
    PreferenceStore& m_prefs;
    IAudioVolumes& m_volumes;
    std::string m_deviceLanguage;
    Button* _backButton;
    Slider* _musicVolumeSlider;
    Button* _musicMuteButton;
    Slider* _sfxVolumeSlider;
    Button* _sfxMuteButton;
    UICarusel* _languageDropdown = nullptr;
    Label* m_musicMuteLabel;
    Label* m_sfxMuteLabel;
    bool _isMusicMuted = false;
    bool _areSfxMuted = false;
    float _musicVolume = 0.0f;
    float _sfxVolume = 0.0f;
    Subscription m_musicSlider;
    Subscription m_sfxSlider;
    Subscription m_musicSliderLifted;
    Subscription m_sfxSliderLifted;
    Subscription m_languageSelected;
    Subscription m_languageChanged;
};

} // namespace turf
