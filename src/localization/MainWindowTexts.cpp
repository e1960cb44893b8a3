// Language order of every row: English, French, German, Italian, Japanese, Korean, Spanish, Dutch,
// Russian, Chinese, Finnish.
#include "localization/MainWindowTexts.h"

#include <algorithm>

#include "device/ProductTraits.h"
#include "localization/LanguageNames.h"
#include "localization/MakerAddresses.h"
#include "localization/PageNumbers.h"
#include "localization/SafeFormat.h"
#include "localization/SharedTexts.h"
#include "localization/TextRow.h"

namespace text {

namespace {

// ---- Own captions and menu labels ----

constexpr TextRow kSaveAction = {
    "SAVE",
    "ENREGISTRER",
    "SPEICHERN",
    "SALVA",
    "保存",
    "저장",
    "GUARD.",
    "OPSLAAN",
    "СОХРАНИТЬ",
    "保存",
    "TALLENNA",
};

// Finnish ends in the one-character ellipsis, the others in three full stops.
constexpr TextRow kAboutMenu = {
    "About...",
    "À propos de...",
    "Über...",
    "Info su...",
    "...について",
    "정보...",
    "Acerca...",
    "Over...",
    "О программе...",
    "关于...",
    "Valmistelee\u2026",
};

constexpr TextRow kOnlineHelpMenu = {
    "Online Help",
    "Aide en ligne",
    "Online-Help",
    "Help online",
    "オンラインヘルプ",
    "온라인 도움말",
    "Ayuda en Línea",
    "Online Help",
    "Онлайн-справка",
    "在线帮助",
    "Käyttäjätuki verkossa",
};

constexpr TextRow kDiagnosticLog = {
    "Diagnostic Log",
    "Journal de Diagnostic",
    "Diagnoseprotokoll",
    "Registro Diagnostica",
    "診断ログ",
    "진단 로그",
    "Reg. Diagn.",
    "Diagnostisch logboek",
    "Файл Отчета Для Диагностики",
    "诊断日志",
    "Vianmääritysluettelo",
};

// ---- Names a screen reader reads for controls without a caption ----

constexpr TextRow kLanguageFlagName = {
    "Language: %s",
    "Langue : %s",
    "Sprache: %s",
    "Lingua: %s",
    "言語: %s",
    "언어: %s",
    "Idioma: %s",
    "Taal: %s",
    "Язык: %s",
    "语言：%s",
    "Kieli: %s",
};

// Kept apart from the menu label because this text is read aloud: it has no trailing dots, and
// some languages use other words, such as Japanese "バージョン情報" here against "...について" in the menu.
constexpr TextRow kAboutButtonName = {
    "About",
    "À propos",
    "Über",
    "Informazioni",
    "バージョン情報",
    "정보",
    "Acerca de",
    "Over",
    "О программе",
    "关于",
    "Tietoja",
};

constexpr TextRow kShowStatusName = {
    "Show the whole message",
    "Afficher tout le message",
    "Ganze Meldung anzeigen",
    "Mostra tutto il messaggio",
    "メッセージ全体を表示",
    "전체 메시지 보기",
    "Mostrar todo el mensaje",
    "Hele bericht tonen",
    "Показать всё сообщение",
    "显示完整消息",
    "Näytä koko viesti",
};

// GetSettingHelpName fills the single "%s" with the setting's caption, so each row must keep
// exactly one. Spacing around the colon follows the language: French puts a blank before it, and
// Chinese uses the full-width colon with no blank after it.
constexpr TextRow kSettingHelpName = {
    "Help: %s",
    "Aide : %s",
    "Hilfe: %s",
    "Guida: %s",
    "ヘルプ: %s",
    "도움말: %s",
    "Ayuda: %s",
    "Help: %s",
    "Справка: %s",
    "帮助：%s",
    "Ohje: %s",
};

// The Japanese and Dutch words speak of ending the program, not just of closing a window, so this
// row does not suit a dialog's close button in every language. The Spanish word is abbreviated.
constexpr TextRow kCloseMenu = {
    "Close",
    "Fermer",
    "Schließen",
    "Chiudi",
    "終了",
    "닫기",
    "Cerr.",
    "Afsluiten",
    "Закрыть",
    "关闭",
    "Sulje",
};

// ---- Messages ----

// Filled with the settings page title. Japanese, Chinese and Finnish end in the full-width
// question mark.
constexpr TextRow kSaveChangesPrompt = {
    "Would you like to save %s changes?",
    "Voulez-vous enregistrer les modifications des %s?",
    "Geänderte %s speichern?",
    "Salvare le modifiche alle %s?",
    "%s変更を保存しますか\uFF1F",
    "%s 변경 내용을 저장하시겠습니까?",
    "¿Guardar los cambios en %s?",
    "Wilt u de wijzigingen in de %s opslaan?",
    "Хотите сохранить %s с изменениями?",
    "是否要保存 %s 更改\uFF1F",
    "Haluatko tallentaa muutokset kohdassa %s\uFF1F",
};

// Each row takes one control name, placed where the language's word order wants it: at the start
// in German, in the middle in Japanese. The name goes in exactly as its getter returns it, so the
// sentence around it has to fit the names of all the controls that HoldControlsOf can choose.
constexpr TextRow kPressAndHoldOne = {
    "Press and hold the %s until this message disappears.",
    "Maintenez %s enfoncé jusqu'à ce que ce message disparaisse.",
    "%s gedrückt halten, bis diese Meldung nicht mehr angezeigt wird.",
    "Premere il %s fino alla scomparsa del messaggio.",
    "このメッセージが消えるまで%sを押し続けてください。",
    "이 메시지가 사라질 때까지 %s을 누르십시오.",
    "Pulse %s hasta que desaparezca este mensaje.",
    "Houd de %s ingedrukt totdat dit bericht wordt getoond.",
    "Нажмите и удерживайте %s, пока данное сообщение не исчезнет.",
    "按住 %s，直至此消息消失。",
    "Pidä %s painettuna kunnes tämä viesti katoaa.",
};

// The two "%s" are filled by position with the first and then the second control of HoldControls.
// Nothing in a row marks which is which, so a translation that turned the two around would still
// be filled in the same order.
constexpr TextRow kPressAndHoldTwo = {
    "Press and hold the %s and %s until this message disappears.",
    "Maintenez %s et %s enfoncés jusqu'à ce que ce message disparaisse.",
    "%s und %s gedrückt halten, bis diese Meldung nicht mehr angezeigt wird.",
    "Premere %s e %s fino alla scomparsa del messaggio.",
    "このメッセージが消えるまで、%sと%sを押し続けてください。",
    "이 메시지가 사라질 때까지 %s 및 %s을 동시에 누르십시오.",
    "Pulse %s y %s hasta que desaparezca este mensaje.",
    "Houd de %s en %s ingedrukt totdat dit bericht wordt weergegeven.",
    "Нажмите и удерживайте %s и %s, пока данное сообщение не исчезнет.",
    "按住 %s 和 %s，直至此消息消失。",
    "Pidä %s ja %s painettuna kunnes tämä viesti katoaa.",
};

// Filled first with the maker's web address, which leaves five "%s" for the restore title (twice),
// the firmware word, the update title and the OK caption. French, German and Spanish point to
// their own language's pages.
constexpr TextRow kBackupFailedPattern = {
    "Creating a backup file for %%s has failed. For %%s, download the previous %%s file from %s, "
    "and update the file manually using the Device Manager's %%s. To continue, click the [%%s] "
    "button below.",
    "La création d'un fichier de sauvegarde pour %%s a échoué. Pour %%s, téléchargez le fichier "
    "%%s précédent sur %s/fr et mettez-le à jour manuellement avec la fonction %%s du Device "
    "Manager. Pour continuer, cliquez sur le bouton [%%s] ci-dessous.",
    "Das Erstellen einer Sicherungsdatei für %%s ist fehlgeschlagen. Laden Sie für %%s die "
    "vorherige %%s-Datei von %s/de herunter und aktualisieren Sie die Datei manuell mit der "
    "Funktion %%s des Device Managers. Klicken Sie zum Fortfahren unten auf die Schaltfläche [%%s].",
    "Impossibile creare un file di backup per %%s. Per %%s, scaricare il file %%s precedente da "
    "%s e aggiornarlo manualmente con la funzione %%s del Device Manager. Per continuare, fare "
    "clic sul pulsante [%%s] qui sotto.",
    "%%s用のバックアップファイルの作成に失敗しました。%%sを行うには、以前の%%sファイルを %s "
    "からダウンロードし、Device Managerの%%sで手動で更新してください。続行するには、下の[%%s]"
    "ボタンをクリックしてください。",
    "%%s용 백업 파일을 만들지 못했습니다. %%s 작업을 하려면 이전 %%s 파일을 %s에서 다운로드한 후 "
    "Device Manager의 %%s 기능으로 파일을 수동 업데이트하십시오. 계속하려면 아래의 [%%s] 버튼을 "
    "클릭하십시오.",
    "No se ha podido crear el archivo de copia de seguridad para %%s. Para %%s, descargue el "
    "archivo de %%s anterior de %s/es y actualícelo manualmente con la función %%s del Device "
    "Manager. Para continuar, haga clic en el botón [%%s] de abajo.",
    "Het maken van een back-upbestand voor %%s is mislukt. Download voor %%s het vorige "
    "%%s-bestand van %s en werk het bestand handmatig bij met de functie %%s van de Device "
    "Manager. Klik op de knop [%%s] hieronder om door te gaan.",
    "Не удалось создать файл резервной копии для операции «%%s». Для операции «%%s» загрузите "
    "предыдущий файл %%s с сайта %s и обновите его вручную с помощью функции «%%s» программы "
    "Device Manager. Чтобы продолжить, нажмите кнопку [%%s] ниже.",
    "为 %%s 创建备份文件失败。要进行 %%s，请下载以前的 %%s 文件（下载地址：%s），然后使用 "
    "Device Manager 的 %%s 功能手动更新该文件。要继续，请单击下方的 [%%s] 按钮。",
    "Varmuuskopiotiedoston luominen toiminnolle %%s epäonnistui. Toimintoa %%s varten lataa "
    "edellinen %%s-tiedosto osoitteesta %s ja päivitä tiedosto manuaalisesti Device Managerin "
    "%%s-toiminnolla. Jatka napsauttamalla alla olevaa [%%s]-painiketta.",
};

// ---- Controls named by the press-and-hold instructions ----

using ControlName = std::string (*)(int language);

// Holds getters instead of finished texts, so one constant table serves all languages and the name
// is looked up when the message is built. The first member belongs to the one-control instruction,
// the other two, in reading order, to the two-control one. The single control need not be one of
// the pair.
struct HoldControls {
  ControlName one;
  ControlName first;
  ControlName second;
};

// The controls named in the update-mode instructions, by the product's kind of controls.
const HoldControls& HoldControlsOf(int deviceTarget) {
  // Each set lists the single control, then the pair: here the phone button alone, or the jog dial
  // with the phone button. The sets are static, so the reference this function returns stays valid
  // after it ends.
  static constexpr HoldControls kPhoneJogDial = {GetPhoneButtonText, GetJogDialText, GetPhoneButtonText};
  static constexpr HoldControls kMinusButton = {GetMinusButtonText, GetPlusButtonText, GetMinusButtonText};
  static constexpr HoldControls kCenterButton = {GetCenterButtonText, GetCenterButtonText, GetPlusButtonText};
  // Here the single control is not part of the pair: the minus button alone, or the center button
  // with the plus button. The set with the minus button and the jog dial is built the same way, so
  // do not derive one instruction from the other.
  static constexpr HoldControls kMinusOrCenterPlus = {GetMinusButtonText, GetCenterButtonText, GetPlusButtonText};
  static constexpr HoldControls kLeftRight = {GetLeftButtonText, GetLeftButtonText, GetRightButtonText};
  static constexpr HoldControls kPttPairing = {GetPairingButtonText, GetPttButtonText, GetPairingButtonText};
  static constexpr HoldControls kMinusOrJogDial = {GetMinusButtonText, GetJogDialText, GetPhoneButtonText};
  // There is no default label, so a compiler that checks switches over enumerations can point out
  // a newly added kind that has no case here. A new kind needs both a set above and a case.
  switch (device::UpdateModeControlsOf(deviceTarget)) {
    case device::UpdateModeControls::MinusButton: return kMinusButton;
    case device::UpdateModeControls::CenterButton: return kCenterButton;
    case device::UpdateModeControls::MinusOrCenterPlus: return kMinusOrCenterPlus;
    case device::UpdateModeControls::LeftRight: return kLeftRight;
    case device::UpdateModeControls::PttPairing: return kPttPairing;
    case device::UpdateModeControls::MinusOrJogDial: return kMinusOrJogDial;
    // Leaves the switch to share the return below it.
    case device::UpdateModeControls::PhoneJogDial: break;
  }
  // Also the answer for a value that matches no case, so the function returns a valid set on every
  // path and its callers need no check.
  return kPhoneJogDial;
}

}  // namespace

// The arrow and the blanks are the same in each language and stay in the pattern; only the word
// comes from the shared texts. The arrow follows the word on captions that lead forward and
// precedes it on those that lead back.
std::string GetNextButtonText(int language) {
  return Format("%s        >  ", GetNextText(language));
}
std::string GetBackButtonText(int language) {
  return Format("  <       %s", GetBackText(language));
}
std::string GetNewDeviceButtonText(int language) {
  return Format("%s  >  ", GetNewDeviceText(language));
}
// Built from the page's own title, so the shortcut changes along with the title of the page it
// names and needs no row of its own here.
std::string GetUpdateShortcutText(int language) {
  return Format("  <  %s", GetPageTitleText(wizard::PAGE_FIRMWARE_UPDATE, language));
}
// Takes the title of the restore page in the same way, with the arrow on the other side of the
// text from the update shortcut.
std::string GetRestoreShortcutText(int language) {
  return Format("%s  >  ", GetPageTitleText(wizard::PAGE_FIRMWARE_RESTORE, language));
}

// Update and restore reuse the shared words, so a change to those words shows here too. Only the
// save caption has a row in this file.
std::string GetUpdateActionText(int language) { return GetUpdateText(language); }
std::string GetRestoreActionText(int language) { return GetRestoreText(language); }
std::string GetSaveActionText(int language) { return Pick(kSaveAction, language); }

std::string GetAboutMenuText(int language) { return Pick(kAboutMenu, language); }
std::string GetOnlineHelpMenuText(int language) { return Pick(kOnlineHelpMenu, language); }
std::string GetDiagnosticLogText(int language) { return Pick(kDiagnosticLog, language); }
std::string GetCloseMenuText(int language) { return Pick(kCloseMenu, language); }

// The language is passed twice so that its name appears in the language itself: 2 gives "Sprache:
// Deutsch". An index outside the range gives "Language: English", as the pattern and the name both
// fall back to English.
std::string GetLanguageFlagName(int language) {
  return Format(Pick(kLanguageFlagName, language), GetLanguageName(language, language));
}
std::string GetAboutButtonName(int language) { return Pick(kAboutButtonName, language); }
std::string GetShowStatusName(int language) { return Pick(kShowStatusName, language); }
// The setting's caption is inserted as it is, so the caller must pass it already translated into
// the same language: "Volume" with language 2 gives "Hilfe: Volume". It is an argument and never
// the pattern, so a percent sign in it is not taken for a placeholder.
std::string GetSettingHelpName(const std::string& setting, int language) {
  return Format(Pick(kSettingHelpName, language), setting);
}

// The title used is that of page 5, whichever settings page is being left, since the function is
// not told the page. The row's sentence is written around that title, so rewording the title of
// page 5 changes this question as well.
std::string GetSaveChangesPromptText(int language) {
  return Format(Pick(kSaveChangesPrompt, language), GetPageTitleText(wizard::PAGE_DEVICE_SETTING, language));
}

// The device target decides which control is named and the language decides the wording. The same
// language goes to the pattern and to the control's getter, so that the sentence does not mix two
// languages.
std::string GetPressAndHoldText(int deviceTarget, int language) {
  const HoldControls& controls = HoldControlsOf(deviceTarget);
  return Format(Pick(kPressAndHoldOne, language), controls.one(language));
}

// Uses the pair from the same set as the one-control text. For the minus-button kind, the other
// function names the minus button, and this one names the plus button and then the minus button.
std::string GetPressAndHoldTwoText(int deviceTarget, int language) {
  const HoldControls& controls = HoldControlsOf(deviceTarget);
  return Format(Pick(kPressAndHoldTwo, language), controls.first(language),
                controls.second(language));
}

// Builds the message in two passes, as the pattern rows require: the first inserts the web address
// and the second the translated words. Both passes depend on the placeholders of the chosen row,
// so a changed translation must keep their number, their order and their doubled percent signs.
std::string GetBackupFailedText(int language) {
  // This pass uses up the row's one plain "%s" and turns each "%%s" into "%s", so its result is a
  // pattern again and not yet a text to show. The address becomes part of that pattern and
  // therefore must not contain a percent sign, which the second pass would read as a placeholder.
  // In the French, German and Spanish rows, the language's path segment follows directly after the
  // inserted address.
  const std::string pattern = Format(Pick(kBackupFailedPattern, language), kMakerWebAddress);
  // Held in a variable because the message names the restore function twice: once for the backup
  // that failed and once for what the user wanted to do.
  const std::string restoreTitle = GetPageTitleText(wizard::PAGE_FIRMWARE_RESTORE, language);
  // The arguments follow the order of the placeholders in all the rows: backup for restore, to do
  // the restore, the previous firmware file, the update function, the button to click. They are
  // all texts, so two of them swapped would still build and simply give a wrong sentence.
  return Format(pattern, restoreTitle, restoreTitle, GetFirmwareWordText(language),
                GetPageTitleText(wizard::PAGE_FIRMWARE_UPDATE, language), GetOkText(language));
}

}  // namespace text
