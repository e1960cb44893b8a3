// Language order of every row: English, French, German, Italian, Japanese, Korean, Spanish, Dutch,
// Russian, Chinese, Finnish.
#include "localization/SettingsPageTexts.h"

#include "localization/SafeFormat.h"
#include "localization/SharedTexts.h"
#include "localization/TextRow.h"

namespace text {

namespace {

// Spanish and Russian are abbreviated with a full stop. The capitals are part of the stored text.
constexpr TextRow kDefaultButton = {
    "DEFAULT", "DÉFAUT", "STANDARD", "DEFAULT", "初期設定", "기본값",
    "PREDEF.", "STANDAARD", "ПО УМОЛЧ.", "默认", "OLETUS",
};

constexpr TextRow kMoreSettings = {
    "MORE SETTINGS", "PLUS DE PARAMÈTRES", "WEITERE EINSTELLUNGEN", "ALTRE IMPOSTAZIONI", "その他の設定",
    "설정 더보기", "MÁS AJUSTES", "MEER INSTELLINGEN", "ДОПОЛНИТЕЛЬНЫЕ НАСТРОЙКИ", "更多设置",
    "ENEMMÄN ASETUKSIA",
};

// Neighbouring literals without a comma between them form one entry, and the space before the
// closing quote keeps the words apart: "cette " and "option." become "cette option.". A comma
// added there would put "option." into the German slot and push each later language one place on.
constexpr TextRow kOnboardAudioNote = {
    "If you use VKT Bluetooth onboard audio system (e.g. VKT R2479XS/XSN), please disable this option.",
    "Si vous utilisez le système audio embarqué Bluetooth VKT (p. ex. VKT R2479XS/XSN), désactivez cette "
    "option.",
    "Wenn Sie das Bluetooth-Bordaudiosystem von VKT (z. B. VKT R2479XS/XSN) nutzen, deaktivieren Sie diese "
    "Option.",
    "Se usi il sistema audio di bordo Bluetooth VKT (ad es. VKT R2479XS/XSN), disattiva questa opzione.",
    "VKT Bluetooth 車載オーディオシステム（例: VKT R2479XS/XSN）をお使いの場合は、このオプションを無効にしてください。",
    "VKT 블루투스 차량용 오디오 시스템(예: VKT R2479XS/XSN)을 사용하는 경우 이 옵션을 사용 안 함으로 설정하십시오.",
    "Si utiliza el sistema de audio integrado Bluetooth de VKT (p. ej. VKT R2479XS/XSN), desactive esta "
    "opción.",
    "Gebruikt u het Bluetooth-audiosysteem aan boord van VKT (bijv. VKT R2479XS/XSN), schakel deze optie dan "
    "uit.",
    "Если вы используете бортовую аудиосистему Bluetooth VKT (например, VKT R2479XS/XSN), отключите этот "
    "параметр.",
    "如果您使用 VKT 蓝牙车载音响系统（例如 VKT R2479XS/XSN），请禁用此选项。",
    "Jos käytät VKT:n Bluetooth-ajoneuvoäänijärjestelmää (esim. VKT R2479XS/XSN), poista tämä asetus käytöstä.",
};

// One line beside the "..." button that some languages show at its right end.
constexpr TextRow kRestartNote = {
    "NOTE: Changes will be applied after device restarts.",
    "REMARQUE : changements appliqués au redémarrage de l'appareil.",
    "HINWEIS: Änderungen gelten nach dem Neustart des Geräts.",
    "NOTA: le modifiche verranno applicate al riavvio del dispositivo.",
    "注意: 変更はデバイスの再起動後に適用されます。",
    "참고: 변경 사항은 장치를 다시 시작한 후에 적용됩니다.",
    "NOTA: los cambios se aplicarán cuando se reinicie el dispositivo.",
    "LET OP: wijzigingen gelden na een herstart van het apparaat.",
    "ПРИМЕЧАНИЕ: изменения вступят в силу после перезапуска.",
    "注意：更改将在设备重新启动后生效。",
    "HUOM: Muutokset tulevat voimaan, kun laite käynnistyy uudelleen.",
};

// What assistive technologies read for the settings grid: a help button's name ("%s" the
// setting's) and the names of the grid's columns, which show no heading.
constexpr TextRow kHelpForSetting = {
    "Help: %s", "Aide : %s", "Hilfe: %s", "Guida: %s", "ヘルプ: %s", "도움말: %s",
    "Ayuda: %s", "Help: %s", "Справка: %s", "帮助：%s", "Ohje: %s",
};

// Dutch uses the same word as English, so the equal entries are intended to stand side by side.
constexpr TextRow kGridHelpColumn = {
    "Help", "Aide", "Hilfe", "Guida", "ヘルプ", "도움말", "Ayuda", "Help", "Справка", "帮助", "Ohje",
};

constexpr TextRow kGridSettingColumn = {
    "Setting", "Paramètre", "Einstellung", "Impostazione", "設定", "설정",
    "Ajuste", "Instelling", "Параметр", "设置", "Asetus",
};

constexpr TextRow kGridValueColumn = {
    "Value", "Valeur", "Wert", "Valore", "値", "값", "Valor", "Waarde", "Значение", "值", "Arvo",
};

}  // namespace

// The getters that call Pick pass the language on unchecked, so how an unlisted language is
// treated is decided there and not here.
std::string GetDefaultButtonText(int language) { return Pick(kDefaultButton, language); }
std::string GetMoreSettingsText(int language) { return Pick(kMoreSettings, language); }
// Only the unit is translated; the range is fixed text, the same in every language. With "sec" as
// the unit the result reads "sec (3 ~ 60)". Nothing here enforces these limits, so code that
// changes them must change this literal too.
std::string GetTimeoutRangeText(int language) { return Format("%s (3 ~ 60)", GetSecondsText(language)); }
// The split literals leave no line break in the returned text, so any wrapping is up to the
// display.
std::string GetOnboardAudioNoteText(int language) { return Pick(kOnboardAudioNote, language); }
std::string GetRestartNoteText(int language) { return Pick(kRestartNote, language); }
// Returns the pattern with its "%s" still in place, and the caller has to insert the setting's
// name. French "Aide : %s" with "Musique" gives "Aide : Musique". Colon and spacing differ by
// language, so they belong in the pattern and not in the caller.
std::string GetHelpForSettingText(int language) { return Pick(kHelpForSetting, language); }
std::string GetGridHelpColumnText(int language) { return Pick(kGridHelpColumn, language); }
std::string GetGridSettingColumnText(int language) { return Pick(kGridSettingColumn, language); }
std::string GetGridValueColumnText(int language) { return Pick(kGridValueColumn, language); }

}  // namespace text
