// Language order of every row: English, French, German, Italian, Japanese, Korean, Spanish, Dutch,
// Russian, Chinese, Finnish.
#include "localization/DeviceAccessTexts.h"

#include "localization/TextRow.h"

namespace text {

namespace {

// Strings are matched to languages by position alone, so a new or moved entry must change in every
// row alike. They hold raw non-ASCII text; saving the file in another encoding would alter what
// users see. The advice is specific to Linux, where udev rules set who may open a device node.
constexpr TextRow kNoPermission = {
    "No permission to open the headset. Install the udev rule (see README)",
    "Pas d'autorisation d'ouvrir le casque. Installez la règle udev (voir README)",
    "Keine Berechtigung für das Headset. Installieren Sie die udev-Regel (siehe README)",
    "Nessuna autorizzazione ad aprire la cuffia. Installare la regola udev (vedere README)",
    "ヘッドセットを開く権限がありません。udevルールをインストールしてください（README参照）",
    "헤드셋을 열 권한이 없습니다. udev 규칙을 설치하십시오(README 참조)",
    "Sin permiso para abrir los auriculares. Instale la regla udev (consulte README)",
    "Geen toestemming om de headset te openen. Installeer de udev-regel (zie README)",
    "Нет доступа к гарнитуре. Установите правило udev (см. README)",
    "无权打开耳机。请安装 udev 规则（参见 README）",
    "Ei oikeutta avata kuuloketta. Asenna udev-sääntö (katso README)",
};

// Complete as it stands: no placeholder to fill, unlike kLibraryMissing.
constexpr TextRow kDeviceBusy = {
    "The headset is in use by another program",
    "Le casque est utilisé par un autre programme",
    "Das Headset wird von einem anderen Programm verwendet",
    "La cuffia è utilizzata da un altro programma",
    "ヘッドセットは別のプログラムで使用中です",
    "다른 프로그램이 헤드셋을 사용 중입니다",
    "Otro programa está usando los auriculares",
    "De headset wordt door een ander programma gebruikt",
    "Гарнитура используется другой программой",
    "耳机正被其他程序使用",
    "Toinen ohjelma käyttää kuuloketta",
};

// Each translation keeps exactly one %s, wherever its grammar puts it: German opens with it,
// English has it after the verb. The Korean 을(를) covers both particle forms, as the right one
// depends on how the inserted name ends, and Finnish puts the case ending on its own noun so the
// name stays unchanged.
constexpr TextRow kLibraryMissing = {
    "Cannot load %s. Install its package (see README)",
    "Impossible de charger %s. Installez son paquet (voir README)",
    "%s kann nicht geladen werden. Installieren Sie das Paket (siehe README)",
    "Impossibile caricare %s. Installare il pacchetto (vedere README)",
    "%s を読み込めません。パッケージをインストールしてください（README参照）",
    "%s을(를) 불러올 수 없습니다. 패키지를 설치하십시오(README 참조)",
    "No se puede cargar %s. Instale su paquete (consulte README)",
    "Kan %s niet laden. Installeer het pakket (zie README)",
    "Не удаётся загрузить %s. Установите пакет (см. README)",
    "无法加载 %s。请安装其软件包（参见 README）",
    "Kirjastoa %s ei voi ladata. Asenna sen paketti (katso README)",
};

}  // namespace

std::string GetNoPermissionText(int language) { return Pick(kNoPermission, language); }
std::string GetDeviceBusyText(int language) { return Pick(kDeviceBusy, language); }
// Pick gets only the row and the language, so the %s is still in the returned text and the caller
// must fill it in.
std::string GetLibraryMissingText(int language) { return Pick(kLibraryMissing, language); }

}  // namespace text
