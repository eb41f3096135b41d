#pragma once
// The language keys: what each key of the language file sets, and its
// built-in text. A key is named in code as a TextKey, which the compiler
// checks against this table, so a misspelt key does not build.

#include <string_view>

namespace daverar {

// What an entry of the language file does with its value.
enum class KeyKind {
  kFileControl,  // DEF_COM, DEF_LENG, LOGO: read by the language-file reader itself
  kCaption,      // a window, menu, group, label, button or header-cell text shown at once
  kListFirst,    // empties its list, then adds the value as the first entry
  kListNext,     // appends the value to its list
  kHint,         // a control's hint; "|" in the value becomes a line break
  kStored,       // kept for later use: messages, button captions, report texts, prefix
  kBuiltIn,      // shown when no language file could be read or applied, so never taken from one
};

struct KeyEntry {
  // REACTION stands twice: one line of the language file sets both the group
  // title (its first entry) and the list label with its header cell (its second).
  enum Entry { kFirstEntry, kSecondEntry };

  std::string_view key;
  int group;  // 1..15, as the keys are grouped for translators
  KeyKind kind;
  std::string_view builtin;  // Windows-1250; what is in force when the file does not give the key
  Entry entry = kFirstEntry;
};

// The keys, in their groups' order.
// Built-in texts are Windows-1250 bytes; the readable form stands beside the ones with Polish letters.
inline constexpr KeyEntry kKeyTable[] = {
    {"DEF_COM", 1, KeyKind::kFileControl, ""},
    {"DEF_LENG", 1, KeyKind::kFileControl, ""},
    {"LOGO", 1, KeyKind::kFileControl, ""},
    {"PROG_NAME", 2, KeyKind::kCaption, "DAVERAR ver 1.0"},
    {"PROG_PRG_NAME", 2, KeyKind::kCaption, "DAVERAR ver 1.1 Programowanie"},
    {"PRODUCTNAME", 3, KeyKind::kCaption, "DAVERAR ver 1.1"},
    {"FIRMA", 3, KeyKind::kCaption, "DAVERAR Systemy Alarmowe"},
    {"ADRESS", 3, KeyKind::kCaption, "ul. Przyk\xB3" "adowa 1, 00-001 Miasto"},  // ul. Przykładowa 1, 00-001 Miasto
    {"TEL", 3, KeyKind::kCaption, "tel. +48 00 000 00 00"},
    {"MENU_FILE", 4, KeyKind::kCaption, "Plik"},
    {"MENU_NEW", 4, KeyKind::kCaption, "Nowe ustawienia"},
    {"MENU_READ", 4, KeyKind::kCaption, "Odczytaj ustawienia"},
    {"MENU_OPEN_IMAGE", 4, KeyKind::kCaption, "Otw\xF3rz obraz dialera..."},  // Otwórz obraz dialera...
    {"MENU_SAVE", 4, KeyKind::kCaption, "Zapisz ustawienia"},
    {"MENU_SAVEAS", 4, KeyKind::kCaption, "Zapisz ustawienia jako..."},
    {"MENU_PRINT", 4, KeyKind::kCaption, "Drukuj"},
    {"MENU_PREVIEW", 4, KeyKind::kCaption, "Podgl\xB9" "d wydruku"},  // Podgląd wydruku
    {"MENU_EXIT", 4, KeyKind::kCaption, "Zamknij"},
    {"MENU_EDIT", 4, KeyKind::kCaption, "Edycja"},
    {"MENU_UNDO", 4, KeyKind::kCaption, "Cofnij"},
    {"MENU_REDO", 4, KeyKind::kCaption, "Pon\xF3w"},  // Ponów
    {"MENU_PROG", 4, KeyKind::kCaption, "Programowanie"},
    {"MENU_PROG_READ", 4, KeyKind::kCaption, "Odczyt"},
    {"MENU_PROG_VER", 4, KeyKind::kCaption, "Weryfikacja"},
    {"MENU_PROG_SAVE", 4, KeyKind::kCaption, "Programowanie"},
    {"MENU_PROG_CHECK", 4, KeyKind::kCaption, "Sprawd\x9F ustawienia"},  // Sprawdź ustawienia
    {"MENU_HELP", 4, KeyKind::kCaption, "Pomoc"},
    {"MENU_HINT", 4, KeyKind::kCaption, "Podpowiedzi"},
    {"MENU_ABOUT", 4, KeyKind::kCaption, "O programie"},
    {"BASIC_SET", 5, KeyKind::kCaption, "   Ustawienia podstawowe  "},
    {"PASSWORD", 5, KeyKind::kCaption, "Has\xB3o"},  // Hasło
    {"PHONE", 5, KeyKind::kCaption, "Telefon"},
    {"PIN", 5, KeyKind::kCaption, "PIN"},
    {"CENTRAL_SMS", 5, KeyKind::kCaption, "Centrum SMS "},
    {"OP1_SET", 5, KeyKind::kCaption, "ERA"},
    {"OP2_SET", 5, KeyKind::kCaption, "IDEA"},
    {"OP3_SET", 5, KeyKind::kCaption, "PLUS"},
    {"TIME_TEST", 5, KeyKind::kCaption, "  Czasy test\xF3w  "},  //   Czasy testów  
    {"SPECIAL_FUN", 5, KeyKind::kCaption, "  Funkcje specjalne  "},
    {"UZB_GDY", 5, KeyKind::kCaption, "Uzbrajanie"},
    {"LINE7_FUN", 5, KeyKind::kCaption, "Linia 7 - zw\xB3oczna"},  // Linia 7 - zwłoczna
    {"LINE6_FUN", 5, KeyKind::kCaption, "Linia 6 - 24o godzinna"},
    {"VOL_ARMED", 5, KeyKind::kCaption, "G\xB3o\x9Cne uzbrojenie / rozbrojenie"},  // Głośne uzbrojenie / rozbrojenie
    {"OUT3_FUN", 5, KeyKind::kCaption, "Wy 3 - czasowe"},
    {"TIME_OUT3", 5, KeyKind::kCaption, "Czas Wy 3"},
    {"TIME_SIGNAL", 5, KeyKind::kCaption, "Czas sygnalizacji"},
    {"MAX_EVENT", 5, KeyKind::kCaption, "Max ilo\x9C\xE6 zdarze\xF1 na godz."},  // Max ilość zdarzeń na godz.
    {"ABONENTS", 5, KeyKind::kCaption, "  Abonenci  "},
    {"TEL_NO", 5, KeyKind::kCaption, "Numer telefonu"},
    {"CLIP", 5, KeyKind::kCaption, "CLIP przez"},
    {"BRAKE", 5, KeyKind::kCaption, "Przerwa"},
    {"COUNT", 5, KeyKind::kCaption, "Ilo\x9C\xE6 razy"},  // Ilość razy
    {"REACTION", 5, KeyKind::kCaption, "  Reakcje  "},
    {"REACTION", 5, KeyKind::kCaption, "Reakcja", KeyEntry::kSecondEntry},
    {"EVENT", 5, KeyKind::kCaption, "Zdarzenie"},
    {"CLIPSMS", 5, KeyKind::kCaption, "CLIP / SMS do"},
    {"SMS_MES", 5, KeyKind::kCaption, "Tre\x9C\xE6 SMS"},  // Treść SMS
    // Beside the SMS box: how many characters the text may still take; %1 the number.
    {"SMS_LEFT", 5, KeyKind::kStored, "zosta\xB3o %1"},  // zostało %1
    {"LP", 5, KeyKind::kCaption, "LP"},
    {"UZB_GDY_I", 6, KeyKind::kListFirst, "Impulsem"},
    {"UZB_GDY_M", 6, KeyKind::kListNext, "Masa"},
    {"UZB_GDY_B", 6, KeyKind::kListNext, "Brak masy"},
    {"AB1", 7, KeyKind::kListFirst, "Abonent 1"},
    {"AB2", 7, KeyKind::kListNext, "Abonent 2"},
    {"AB3", 7, KeyKind::kListNext, "Abonent 3"},
    {"AB4", 7, KeyKind::kListNext, "Abonent 4"},
    {"AB5", 7, KeyKind::kListNext, "Abonent 5"},
    {"AB6", 7, KeyKind::kListNext, "Abonent 6"},
    {"AB7", 7, KeyKind::kListNext, "Abonent 7"},
    {"AB8", 7, KeyKind::kListNext, "Abonent 8"},
    {"EVENT_ON", 8, KeyKind::kListFirst, "Uzbrojenie"},
    {"EVENT_OFF", 8, KeyKind::kListNext, "Rozbrojenie"},
    {"EVENT_ON1", 8, KeyKind::kListNext, "Pobudzenie We 1"},
    {"EVENT_ON2", 8, KeyKind::kListNext, "Pobudzenie We 2"},
    {"EVENT_ON3", 8, KeyKind::kListNext, "Pobudzenie We 3"},
    {"EVENT_ON4", 8, KeyKind::kListNext, "Pobudzenie We 4"},
    {"EVENT_ON5", 8, KeyKind::kListNext, "Pobudzenie We 5"},
    {"EVENT_ON6", 8, KeyKind::kListNext, "Pobudzenie We 6"},
    {"EVENT_ON7", 8, KeyKind::kListNext, "Pobudzenie We 7"},
    {"EVENT_OFF1", 8, KeyKind::kListNext, "Powr\xF3t We 1"},  // Powrót We 1
    {"EVENT_OFF2", 8, KeyKind::kListNext, "Powr\xF3t We 2"},  // Powrót We 2
    {"EVENT_OFF3", 8, KeyKind::kListNext, "Powr\xF3t We 3"},  // Powrót We 3
    {"EVENT_OFF4", 8, KeyKind::kListNext, "Powr\xF3t We 4"},  // Powrót We 4
    {"EVENT_OFF5", 8, KeyKind::kListNext, "Powr\xF3t We 5"},  // Powrót We 5
    {"EVENT_OFF6", 8, KeyKind::kListNext, "Powr\xF3t We 6"},  // Powrót We 6
    {"EVENT_OFF7", 8, KeyKind::kListNext, "Powr\xF3t We 7"},  // Powrót We 7
    {"EVENT_TSTA", 8, KeyKind::kListNext, "Test o godz A"},
    {"EVENT_TSTB", 8, KeyKind::kListNext, "Test o godz B"},
    {"EVENT_TSTC", 8, KeyKind::kListNext, "Test o godz C"},
    {"EVENT_TSTD", 8, KeyKind::kListNext, "Test o godz D"},
    {"EVENT_TSTE", 8, KeyKind::kListNext, "Test o godz E"},
    {"EVENT_TSTF", 8, KeyKind::kListNext, "Test o godz F"},
    {"EVENT_TSTG", 8, KeyKind::kListNext, "Test o godz G"},
    {"EVENT_TSTH", 8, KeyKind::kListNext, "Test o godz H"},
    {"RE_NO", 9, KeyKind::kListFirst, "BRAK"},
    {"RE_SMS", 9, KeyKind::kListNext, "SMS"},
    {"RE_CLIP", 9, KeyKind::kListNext, "CLIP"},
    {"RE_SMSCLIP", 9, KeyKind::kListNext, "SMS + CLIP"},
    {"RE_CLIPSMS", 9, KeyKind::kListNext, "CLIP + SMS"},
    {"COMPORT", 10, KeyKind::kCaption, "Port szeregowy"},
    {"STATUS", 10, KeyKind::kCaption, "Status"},
    // After a chosen port's device when the system no longer reports it.
    {"COMPORT_ABSENT", 10, KeyKind::kStored, "brak"},
    {"MSG_P", 10, KeyKind::kStored, "B\xB3\xB9" "d portu szeregowego"},  // Błąd portu szeregowego
    {"MSG_P_COM", 10, KeyKind::kStored, "Nie mo\xBFna otworzy\xE6 portu szeregowego COM"},  // Nie można otworzyć portu szeregowego COM
    {"MSG_P_TIMEOUT", 10, KeyKind::kStored, "Dialer nie odpowiada na porcie COM"},
    {"MSG_P_LOST", 10, KeyKind::kStored, "Utracono po\xB3\xB9" "czenie z portem COM"},  // Utracono połączenie z portem COM
    {"MSG_P_DATA", 10, KeyKind::kStored, "Nieprawid\xB3owe dane odczytane z dialera:"},  // Nieprawidłowe dane odczytane z dialera:
    // A port the system does not let this user open: what to do about it (a Linux group, as a rule).
    {"MSG_P_ACCESS", 10, KeyKind::kStored, "To konto nie ma prawa u\xBFywa\xE6 tego portu. Dodaj je do grupy, do kt\xF3rej nale\xBFy port (zwykle dialout: sudo adduser $USER dialout), i zaloguj si\xEA ponownie."},  // To konto nie ma prawa używać tego portu. Dodaj je do grupy, do której należy port (zwykle dialout: sudo adduser $USER dialout), i zaloguj się ponownie.
    // A device that answers every command with a refusal: no dialer, most likely, but a modem or the like.
    {"MSG_P_REFUSED", 10, KeyKind::kStored, "Urz\xB9" "dzenie na tym porcie odrzuca polecenia dialera. Sprawd\x9F, czy dialer jest pod\xB3\xB9" "czony do tego portu."},  // Urządzenie na tym porcie odrzuca polecenia dialera. Sprawdź, czy dialer jest podłączony do tego portu.
    // Reading the dialer back after programming found another block than was sent: %1 the block's number.
    {"MSG_P_VERIFY_DIFF", 10, KeyKind::kStored, "Dialer nie zawiera tego, co zaprogramowano: pierwszy r\xF3\xBFny blok to %1. Zaprogramuj go ponownie."},  // Dialer nie zawiera tego, co zaprogramowano: pierwszy różny blok to %1. Zaprogramuj go ponownie.
    // A write cut short after its first block may have reached the dialer.
    {"MSG_P_PARTIAL", 10, KeyKind::kStored, "Programowanie nie zosta\xB3o doko\xF1" "czone: dialer ma teraz cz\xEA\x9C\xE6 starych i cz\xEA\x9C\xE6 nowych ustawie\xF1. Zaprogramuj go ponownie."},  // Programowanie nie zostało dokończone: dialer ma teraz część starych i część nowych ustawień. Zaprogramuj go ponownie.
    // The programming window's status line: %1 blocks done, %2 blocks in all, %3 seconds taken; %1 of PROG_LEFT the time left.
    {"PROG_BLOCKS", 10, KeyKind::kStored, "%1 z %2 blok\xF3w"},  // %1 z %2 bloków
    {"PROG_LEFT", 10, KeyKind::kStored, "pozosta\xB3o ok. %1"},  // pozostało ok. %1
    {"PROG_DONE_WRITE", 10, KeyKind::kStored, "Zaprogramowano %1 z %2 blok\xF3w w %3 s"},  // Zaprogramowano %1 z %2 bloków w %3 s
    {"PROG_DONE_READ", 10, KeyKind::kStored, "Odczytano %1 z %2 blok\xF3w w %3 s"},  // Odczytano %1 z %2 bloków w %3 s
    {"PROG_BREAK", 10, KeyKind::kStored, "Przerwano po %1 z %2 blok\xF3w, %3 s"},  // Przerwano po %1 z %2 bloków, %3 s
    // Backing the dialer up before it is written: the window's switch, the status line of each phase
    // (%1 the blocks line above), where the backup went (%1 its file), and what a backup that failed leaves.
    {"PROG_BACKUP", 10, KeyKind::kCaption, "Kopia zapasowa dialera przed programowaniem"},
    {"PROG_PHASE_BACKUP", 10, KeyKind::kStored, "Kopia zapasowa: %1"},
    {"PROG_PHASE_WRITE", 10, KeyKind::kStored, "Programowanie: %1"},
    {"PROG_BACKUP_SAVED", 10, KeyKind::kStored, "Kopia zapasowa w pliku %1"},
    {"MSG_P_BACKUP_STOP", 10, KeyKind::kStored, "Kopia zapasowa dialera zosta\xB3" "a przerwana."},  // Kopia zapasowa dialera została przerwana.
    {"MSG_P_BACKUP_NONE", 10, KeyKind::kStored, "Kopia zapasowa nie zosta\xB3" "a wykonana, wi\xEA" "c do dialera nic nie zapisano."},  // Kopia zapasowa nie została wykonana, więc do dialera nic nie zapisano.
    // Reading the dialer back after it is written, and comparing it with what was sent: the window's
    // switch, the status line of the phase (%1 the blocks line), and the outcome (as PROG_DONE_WRITE).
    {"PROG_VERIFY", 10, KeyKind::kCaption, "Sprawd\x9F dialer po zaprogramowaniu"},  // Sprawdź dialer po zaprogramowaniu
    {"PROG_PHASE_VERIFY", 10, KeyKind::kStored, "Sprawdzanie: %1"},
    {"PROG_DONE_VERIFIED", 10, KeyKind::kStored, "Zaprogramowano i sprawdzono %1 z %2 blok\xF3w w %3 s"},  // Zaprogramowano i sprawdzono %1 z %2 bloków w %3 s
    {"PROG_DT", 11, KeyKind::kStored, "Programuj"},
    {"READ_DT", 11, KeyKind::kStored, "Odczytaj"},
    {"VER_DT", 11, KeyKind::kStored, "Weryfikuj"},
    {"CLOSE_DT", 11, KeyKind::kStored, "Zamknij"},
    {"STOP_DT", 11, KeyKind::kStored, "Przerwij"},
    {"LIST_FIELD", 11, KeyKind::kStored, "Pole / komunikat"},
    {"LIST_WINDOW", 11, KeyKind::kStored, "W oknie"},
    {"LIST_DIALER", 11, KeyKind::kStored, "W dialerze"},
    {"LIST_NOTE", 11, KeyKind::kStored, "Uwaga"},
    {"LIST_PRINT", 11, KeyKind::kStored, "Drukuj"},
    {"LIST_SAVE", 11, KeyKind::kStored, "Zapisz jako tekst"},
    {"LIST_CLOSE", 11, KeyKind::kStored, "Zamknij"},
    // The printed list's heading: the settings file (%1), when it was printed (%1), and what was compared or checked.
    {"LIST_PRINT_FILE", 11, KeyKind::kStored, "Plik ustawie\xF1: %1"},  // Plik ustawień: %1
    {"LIST_PRINT_DATE", 11, KeyKind::kStored, "Wydrukowano: %1"},
    {"LIST_PRINT_VERIFY", 11, KeyKind::kStored, "Por\xF3wnano ustawienia w oknie z ustawieniami odczytanymi z dialera"},  // Porównano ustawienia w oknie z ustawieniami odczytanymi z dialera
    {"LIST_PRINT_CHECK", 11, KeyKind::kStored, "Sprawdzono ustawienia w oknie przed programowaniem dialera"},
    {"MSG_V", 12, KeyKind::kStored, "Weryfikacja"},
    {"MSG_V_OK", 12, KeyKind::kStored, "Ustawienia dialera s\xB9 zgodne"},  // Ustawienia dialera są zgodne
    {"MSG_V_ME", 12, KeyKind::kStored, "Niezgodna maksymalna ilo\x9C\xE6 zdarze\xF1 na godzin\xEA"},  // Niezgodna maksymalna ilość zdarzeń na godzinę
    {"MSG_V_TEL", 12, KeyKind::kStored, "Niezgodny model telefonu"},
    {"MSG_V_PIN", 12, KeyKind::kStored, "Niezgodny PIN"},
    {"MSG_V_CEN", 12, KeyKind::kStored, "Niezgodny numer centrum SMS"},
    {"MSG_V_TR", 12, KeyKind::kStored, "Niezgodny czas dzwonienia (CLIP) abonenta"},
    {"MSG_V_TB", 12, KeyKind::kStored, "Niezgodny czas przerwy abonenta"},
    {"MSG_V_TC", 12, KeyKind::kStored, "Niezgodna ilo\x9C\xE6 powt\xF3rze\xF1 abonenta"},  // Niezgodna ilość powtórzeń abonenta
    {"MSG_V_TN", 12, KeyKind::kStored, "Niezgodny numer telefonu abonenta"},
    {"MSG_V_LW", 12, KeyKind::kStored, "Niezgodne zdarzenie w reakcji nr"},
    {"MSG_V_LR", 12, KeyKind::kStored, "Niezgodny rodzaj reakcji nr"},
    {"MSG_V_LN", 12, KeyKind::kStored, "Niezgodny abonent (CLIP / SMS do) w reakcji nr"},
    {"MSG_V_LS", 12, KeyKind::kStored, "Niezgodna tre\x9C\xE6 SMS w reakcji nr"},  // Niezgodna treść SMS w reakcji nr
    {"MSG_V_LT", 12, KeyKind::kStored, "Niezgodny czas testu"},
    {"MSG_V_LIN6", 12, KeyKind::kStored, "Niezgodne ustawienie linii 6 (24o godzinna)"},
    {"MSG_V_LIN7", 12, KeyKind::kStored, "Niezgodne ustawienie linii 7 (zw\xB3oczna)"},  // Niezgodne ustawienie linii 7 (zwłoczna)
    {"MSG_V_GL", 12, KeyKind::kStored, "Niezgodne ustawienie g\xB3o\x9Cnego uzbrajania"},  // Niezgodne ustawienie głośnego uzbrajania
    {"MSG_V_SIM", 12, KeyKind::kStored, "Niezgodne miejsce zapisu wiadomo\x9C" "ci SMS"},  // Niezgodne miejsce zapisu wiadomości SMS
    {"MSG_V_SYR", 12, KeyKind::kStored, "Niezgodny czas sygnalizacji"},
    {"MSG_V_UZB", 12, KeyKind::kStored, "Dialer ma inny tryb uzbrajania"},
    {"MSG_V_ALL", 12, KeyKind::kStored, "Poka\xBF wszystkie"},  // Pokaż wszystkie
    {"MSG_V_LIST", 12, KeyKind::kStored, "Wszystkie niezgodno\x9C" "ci"},  // Wszystkie niezgodności
    {"MSG_V_N_TIME", 12, KeyKind::kStored, "\xAF" "adna reakcja nie u\xBFywa tego czasu testu, wi\xEA" "c nie jest on programowany"},  // Żadna reakcja nie używa tego czasu testu, więc nie jest on programowany
    {"MSG_V_N_AB", 12, KeyKind::kStored, "\xAF" "adna reakcja nie wybiera tego abonenta, wi\xEA" "c jego numer nie jest programowany"},  // Żadna reakcja nie wybiera tego abonenta, więc jego numer nie jest programowany
    {"MSG_V_N_ROW", 12, KeyKind::kStored, "Wiersz bez reakcji nie jest programowany"},
    {"MSG_V_N_SPACE", 12, KeyKind::kStored, "Dialer nie przechowuje spacji na ko\xF1" "cu tre\x9C" "ci SMS"},  // Dialer nie przechowuje spacji na końcu treści SMS
    {"MSG_D", 13, KeyKind::kStored, "B\xB3\xB9" "d danych"},  // Błąd danych
    {"MSG_D_HASLO", 13, KeyKind::kStored, "Has\xB3o niezgodne z has\xB3" "em zapisanym w dialerze"},  // Hasło niezgodne z hasłem zapisanym w dialerze
    {"MSG_D_PIN", 13, KeyKind::kStored, "Nieprawid\xB3owy PIN - wpisz kod PIN karty SIM (same cyfry)"},  // Nieprawidłowy PIN - wpisz kod PIN karty SIM (same cyfry)
    {"MSG_D_CEN", 13, KeyKind::kStored, "Nieprawid\xB3owy numer centrum SMS - wpisz znak + i 11 lub 12 cyfr"},  // Nieprawidłowy numer centrum SMS - wpisz znak + i 11 lub 12 cyfr
    {"MSG_D_SMS", 13, KeyKind::kStored, "Brak tre\x9C" "ci SMS w reakcji nr"},  // Brak treści SMS w reakcji nr
    {"MSG_D_AB", 13, KeyKind::kStored, "Nie wybrano abonenta (CLIP / SMS do) w reakcji nr"},
    {"MSG_D_TEL", 13, KeyKind::kStored, "Nieprawid\xB3owy numer telefonu abonenta wybranego w reakcji nr"},  // Nieprawidłowy numer telefonu abonenta wybranego w reakcji nr
    {"MSG_D_WAR", 13, KeyKind::kStored, "Brak lub nieznane zdarzenie albo nieznana reakcja w wierszu nr"},
    {"MSG_D_TIME", 13, KeyKind::kStored, "Nieustawiony lub b\xB3\xEA" "dny czas testu w reakcji nr"},  // Nieustawiony lub błędny czas testu w reakcji nr
    {"MSG_D_T1", 13, KeyKind::kStored, "Czas testu"},
    {"MSG_D_T2", 13, KeyKind::kStored, "musi by\xE6 p\xF3\x9Fniejszy ni\xBF czas testu"},  // musi być późniejszy niż czas testu
    {"MSG_D_T3", 13, KeyKind::kStored, "nie mo\xBF" "e by\xE6 pusty, gdy ustawione s\xB9 nast\xEApne czasy test\xF3w"},  // nie może być pusty, gdy ustawione są następne czasy testów
    // A later test time used by a reaction while an earlier one is set but used by none: %1 the earlier letter, %2 the later.
    {"MSG_D_T4", 13, KeyKind::kStored, "Czas testu \"%2\" jest u\xBFyty w reakcji, a wcze\x9Cniejszy czas testu \"%1\" nie jest u\xBFyty w \xBF" "adnej reakcji, wi\xEA" "c nie trafi do dialera. Dialer bierze czasy test\xF3w po kolei od A: u\xBFyj czasu \"%1\" w reakcji albo wyczy\x9C\xE6 go i przesu\xF1 nast\xEApne czasy w g\xF3r\xEA."},  // Czas testu "%2" jest użyty w reakcji, a wcześniejszy czas testu "%1" nie jest użyty w żadnej reakcji, więc nie trafi do dialera. Dialer bierze czasy testów po kolei od A: użyj czasu "%1" w reakcji albo wyczyść go i przesuń następne czasy w górę.
    // A test time box holding something that is no time of day.
    {"MSG_D_TIME_FORMAT", 13, KeyKind::kStored, "To nie jest godzina: wpisz GG:MM, od 00:00 do 23:59"},
    {"MSG_D_SMS_LEN", 13, KeyKind::kStored, "Tre\x9C\xE6 SMS d\xB3u\xBFsza ni\xBF 56 znak\xF3w w reakcji nr"},  // Treść SMS dłuższa niż 56 znaków w reakcji nr
    {"MSG_D_PIN_LEN", 13, KeyKind::kStored, "PIN mo\xBF" "e mie\xE6 najwy\xBF" "ej 8 cyfr"},  // PIN może mieć najwyżej 8 cyfr
    {"MSG_D_HASLO_LEN", 13, KeyKind::kStored, "Has\xB3o mo\xBF" "e mie\xE6 najwy\xBF" "ej 16 znak\xF3w"},  // Hasło może mieć najwyżej 16 znaków
    {"MSG_D_HASLO_ZNAK", 13, KeyKind::kStored, "Dialer nie rozpozna tego has\xB3" "a - zmie\xF1 w nim znak nr"},  // Dialer nie rozpozna tego hasła - zmień w nim znak nr
    {"MSG_D_MODEL", 13, KeyKind::kStored, "Nie wybrano modelu telefonu"},
    {"MSG_D_UZB", 13, KeyKind::kStored, "Nie wybrano trybu uzbrajania"},
    {"MSG_D_ME", 13, KeyKind::kStored, "Max ilo\x9C\xE6 zdarze\xF1 na godz. musi wynosi\xE6 od 10 do 255"},  // Max ilość zdarzeń na godz. musi wynosić od 10 do 255
    {"MSG_D_TR", 13, KeyKind::kStored, "Czas CLIP musi wynosi\xE6 od 10 do 60 s - abonent nr"},  // Czas CLIP musi wynosić od 10 do 60 s - abonent nr
    {"MSG_D_TB", 13, KeyKind::kStored, "Przerwa musi wynosi\xE6 od 5 do 60 s - abonent nr"},  // Przerwa musi wynosić od 5 do 60 s - abonent nr
    {"MSG_D_TC", 13, KeyKind::kStored, "Ilo\x9C\xE6 razy musi wynosi\xE6 od 1 do 8 - abonent nr"},  // Ilość razy musi wynosić od 1 do 8 - abonent nr
    {"MSG_D_SYR", 13, KeyKind::kStored, "Czas sygnalizacji musi wynosi\xE6 od 10 do 255 s"},  // Czas sygnalizacji musi wynosić od 10 do 255 s
    {"MSG_D_WY3", 13, KeyKind::kStored, "Czas wyj\x9C" "cia 3 musi wynosi\xE6 od 1 do 255"},  // Czas wyjścia 3 musi wynosić od 1 do 255
    // The check of the settings: all is well, or notes on settings that will not reach the dialer,
    // marked by MSG_N. The subscriber's and row's numbers follow their texts; MSG_N_LT follows
    // MSG_D_T1 and the quoted letter of the time.
    {"MSG_D_OK", 13, KeyKind::kStored, "Ustawienia s\xB9 poprawne - mo\xBF" "na programowa\xE6 dialer"},  // Ustawienia są poprawne - można programować dialer
    {"MSG_N", 13, KeyKind::kStored, "Uwaga"},
    {"MSG_N_TN", 13, KeyKind::kStored, "Numer telefonu nie jest wybrany w \xBF" "adnej reakcji i nie zostanie zaprogramowany - abonent nr"},  // Numer telefonu nie jest wybrany w żadnej reakcji i nie zostanie zaprogramowany - abonent nr
    {"MSG_N_LR", 13, KeyKind::kStored, "Wiersz bez reakcji nie zostanie zaprogramowany - wiersz nr"},
    {"MSG_N_LS", 13, KeyKind::kStored, "Reakcja CLIP nie wysy\xB3" "a SMS - tre\x9C\xE6 SMS nie zostanie zaprogramowana w reakcji nr"},  // Reakcja CLIP nie wysyła SMS - treść SMS nie zostanie zaprogramowana w reakcji nr
    {"MSG_N_LT", 13, KeyKind::kStored, "nie jest u\xBFyty w \xBF" "adnej reakcji i nie zostanie zaprogramowany"},  // nie jest użyty w żadnej reakcji i nie zostanie zaprogramowany
    // File and printer failures: the window adds the file's name and the system's reason.
    {"MSG_F_SAVE", 13, KeyKind::kStored, "Nie mo\xBF" "na zapisa\xE6 pliku"},  // Nie można zapisać pliku
    {"MSG_F_READ", 13, KeyKind::kStored, "Nie mo\xBF" "na odczyta\xE6 pliku"},  // Nie można odczytać pliku
    // A settings file that cannot be taken: what it is, or the line, its key and what is wrong there.
    {"MSG_F_MVL_NOT", 13, KeyKind::kStored, "To nie jest plik ustawie\xF1 dialera"},  // To nie jest plik ustawień dialera
    {"MSG_F_MVL_LINE", 13, KeyKind::kStored, "Wiersz"},
    {"MSG_F_MVL_NUMBER", 13, KeyKind::kStored, "nie jest liczb\xB9"},  // nie jest liczbą
    {"MSG_F_MVL_CUT", 13, KeyKind::kStored, "plik ko\xF1" "czy si\xEA przed tym wierszem"},  // plik kończy się przed tym wierszem
    {"MSG_F_OPT_SAVE", 13, KeyKind::kStored, "Nie mo\xBF" "na zapisa\xE6 pliku opcji"},  // Nie można zapisać pliku opcji
    {"MSG_F_OPT_READ", 13, KeyKind::kStored, "Nie mo\xBF" "na odczyta\xE6 pliku opcji"},  // Nie można odczytać pliku opcji
    {"MSG_F_PRINT", 13, KeyKind::kStored, "Nie mo\xBF" "na wydrukowa\xE6 raportu."},  // Nie można wydrukować raportu.
    // Asked before unsaved settings would be thrown away; the window adds the file's name (or the
    // second text when there is none) in quotes, and a question mark.
    {"MSG_Q_SAVE", 13, KeyKind::kStored, "Zapisa\xE6 zmiany w ustawieniach"},  // Zapisać zmiany w ustawieniach
    {"MSG_Q_UNTITLED", 13, KeyKind::kStored, "bez nazwy"},
    {"MSG_F_FILTER_MVL", 13, KeyKind::kStored, "Pliki ustawie\xF1 [*.MVL]"},  // Pliki ustawień [*.MVL]
    {"MSG_F_FILTER_ALL", 13, KeyKind::kStored, "Wszyskie pliki [*.*]"},
    {"MSG_F_FILTER_TXT", 13, KeyKind::kStored, "Pliki tekstowe [*.txt]"},
    {"MSG_F_FILTER_IMG", 13, KeyKind::kStored, "Obrazy dialera [*.img]"},
    // An image file is the dialer's memory byte for byte; a file of any other size is none.
    {"MSG_F_IMAGE_SIZE", 13, KeyKind::kStored, "Plik nie jest obrazem dialera: obraz ma 4808 bajt\xF3w"},  // Plik nie jest obrazem dialera: obraz ma 4808 bajtów
    // A file of the image's size that is no image: a settings file, or a header without the dialer's constant bytes.
    {"MSG_F_IMAGE_SETTINGS", 13, KeyKind::kStored, "Plik nie jest obrazem dialera, lecz plikiem ustawie\xF1: otw\xF3rz go przez \"Odczytaj ustawienia\""},  // Plik nie jest obrazem dialera, lecz plikiem ustawień: otwórz go przez "Odczytaj ustawienia"
    {"MSG_F_IMAGE_HEADER", 13, KeyKind::kStored, "Plik nie jest obrazem dialera: nie ma sta\xB3ych bajt\xF3w, kt\xF3re ma ka\xBF" "dy obraz"},  // Plik nie jest obrazem dialera: nie ma stałych bajtów, które ma każdy obraz
    // The dialer's backup file could not be made; the window adds the file and the system's reason.
    {"MSG_F_BACKUP", 13, KeyKind::kStored, "Nie mo\xBF" "na zapisa\xE6 kopii zapasowej dialera"},  // Nie można zapisać kopii zapasowej dialera
    {"MSG_F_LANG", 13, KeyKind::kBuiltIn, "Nie mo\xBF" "na odczyta\xE6 pliku j\xEAzyka"},  // Nie można odczytać pliku języka
    {"MSG_F_LANG_NEED", 13, KeyKind::kBuiltIn, "Program nie mo\xBF" "e dzia\xB3" "a\xE6 bez tego pliku."},  // Program nie może działać bez tego pliku.
    {"MSG_F_LANG_NONE", 13, KeyKind::kBuiltIn, "Plik j\xEAzyka nie zawiera sekcji wskazanej wierszem DEF_LENG"},  // Plik języka nie zawiera sekcji wskazanej wierszem DEF_LENG
    {"MSG_F_LANG_OWN", 13, KeyKind::kBuiltIn, "Program u\xBFyje tekst\xF3w wbudowanych."},  // Program użyje tekstów wbudowanych.
    {"HINT_USTAWIENIA", 14, KeyKind::kHint, ""},
    {"HINT_TELEFON", 14, KeyKind::kHint, ""},
    {"HINT_PIN", 14, KeyKind::kHint, ""},
    {"HINT_CENTRUM", 14, KeyKind::kHint, ""},
    {"HINT_CENTRUM_OP", 14, KeyKind::kHint, ""},
    {"HINT_TEST", 14, KeyKind::kHint, ""},
    {"HINT_UZBR", 14, KeyKind::kHint, ""},
    {"HINT_UZB", 14, KeyKind::kHint, ""},
    {"HINT_LIN7", 14, KeyKind::kHint, ""},
    {"HINT_LIN6", 14, KeyKind::kHint, ""},
    {"HINT_OUT3", 14, KeyKind::kHint, ""},
    {"HINT_OUT3TIME", 14, KeyKind::kHint, ""},
    {"HINT_SYRENA", 14, KeyKind::kHint, ""},
    {"HINT_MAXEV", 14, KeyKind::kHint, ""},
    {"HINT_ABTEL", 14, KeyKind::kHint, ""},
    {"HINT_ABCLIP", 14, KeyKind::kHint, ""},
    {"HINT_ABPRZERWA", 14, KeyKind::kHint, ""},
    {"HINT_ABILOSC", 14, KeyKind::kHint, ""},
    {"HINT_REZDARZENIE", 14, KeyKind::kHint, ""},
    {"HINT_REREAKCJA", 14, KeyKind::kHint, ""},
    {"HINT_RECLIP", 14, KeyKind::kHint, ""},
    {"HINT_RESMS", 14, KeyKind::kHint, ""},
    {"PREFIX", 15, KeyKind::kStored, "+48"},
    {"NR1_SET", 15, KeyKind::kStored, ""},
    {"NR2_SET", 15, KeyKind::kStored, ""},
    {"NR3_SET", 15, KeyKind::kStored, ""},
    {"PRINT_PLIK", 15, KeyKind::kStored, "Ustawienia dialera DAVERAR"},
    {"PRINT_FIRMA", 15, KeyKind::kStored, "DAVERAR Systemy Alarmowe, ul. Przyk\xB3" "adowa 1, 00-001 Miasto, tel. +48 00 000 00 00"},  // DAVERAR Systemy Alarmowe, ul. Przykładowa 1, 00-001 Miasto, tel. +48 00 000 00 00
    {"PRINT_BASIC_SET", 15, KeyKind::kStored, "Ustawienia podstawowe"},
    {"PRINT_TELEFON", 15, KeyKind::kStored, "Model telefonu:"},
    {"PRINT_PIN", 15, KeyKind::kStored, "PIN:"},
    {"PRINT_CENTRAL_SMS", 15, KeyKind::kStored, "Numer centrum SMS:"},
    {"PRINT_SMSSIM", 15, KeyKind::kStored, "Wiadomo\x9C\xE6 SMS zapisywana do:"},  // Wiadomość SMS zapisywana do:
    {"PRINT_SMSSIM_F", 15, KeyKind::kStored, "pami\xEA" "ci telefonu"},  // pamięci telefonu
    {"PRINT_SMSSIM_T", 15, KeyKind::kStored, "karty SIM"},
    {"PRINT_TEST_TIME", 15, KeyKind::kStored, "Czasy test\xF3w"},  // Czasy testów
    {"PRINT_TEST", 15, KeyKind::kStored, "Test"},
    {"PRINT_SP_FUN", 15, KeyKind::kStored, "Funkcje specjalne"},
    {"PRINT_ARMED", 15, KeyKind::kStored, "Tryb uzbrojenia:"},
    {"PRINT_LINE7", 15, KeyKind::kStored, "Linia 7:"},
    {"PRINT_LINE7_T", 15, KeyKind::kStored, "Zw\xB3oczna"},  // Zwłoczna
    {"PRINT_LINE7_F", 15, KeyKind::kStored, "Normalna"},
    {"PRINT_LINE6", 15, KeyKind::kStored, "Linia 6:"},
    {"PRINT_LINE6_T", 15, KeyKind::kStored, "24o godzinna"},
    {"PRINT_LINE6_F", 15, KeyKind::kStored, "Normalna"},
    {"PRINT_OUT3", 15, KeyKind::kStored, "Wy 3:"},
    {"PRINT_OUT3_T", 15, KeyKind::kStored, "Czasowe"},
    {"PRINT_OUT3_F", 15, KeyKind::kStored, "Bistabilne"},
    {"PRINT_OUT3_TIME", 15, KeyKind::kStored, "Czas wyj\x9C" "cia 3:"},  // Czas wyjścia 3:
    {"PRINT_VOL_ARMED", 15, KeyKind::kStored, "G\xB3o\x9Cne uzbrajanie:"},  // Głośne uzbrajanie:
    {"PRINT_VOL_ARMED_F", 15, KeyKind::kStored, "Nie aktywne"},
    {"PRINT_VOL_ARMED_T", 15, KeyKind::kStored, "Aktywne"},
    {"PRINT_TIME_SIGNAL", 15, KeyKind::kStored, "Czas sygnalizacji"},
    {"PRINT_MAX_EVENT", 15, KeyKind::kStored, "Maksymalna ilo\x9C\xE6 zdarze\xF1 na godzin\xEA"},  // Maksymalna ilość zdarzeń na godzinę
    {"PRINT_TIME_SYG", 15, KeyKind::kStored, "s"},
    {"PRINT_LP", 15, KeyKind::kStored, "Lp"},
    {"PRINT_AB", 15, KeyKind::kStored, "Abon\xEA" "ci"},  // Abonęci
    {"PRINT_AB_TELEFON", 15, KeyKind::kStored, "Nr telefonu"},
    {"PRINT_AB_TIME_CALL", 15, KeyKind::kStored, "Czas dzwonienia"},
    {"PRINT_AB_TIME_BREAK", 15, KeyKind::kStored, "Czas przerwy"},
    {"PRINT_AB_COUNT", 15, KeyKind::kStored, "Ilo\x9C\xE6 razy"},  // Ilość razy
    {"PRINT_RE", 15, KeyKind::kStored, "Reakcje"},
    {"PRINT_RE_EVENT", 15, KeyKind::kStored, "Zdarzenia"},
    {"PRINT_RE_RECTION", 15, KeyKind::kStored, "Reakcje"},
    {"PRINT_RE_TELEFON", 15, KeyKind::kStored, "Nr telefonu"},
    {"PRINT_RE_SMS", 15, KeyKind::kStored, "Tre\x9C\xE6 wiadomo\x9C" "ci SMS"},  // Treść wiadomości SMS
    {"PRINT_STRONA", 15, KeyKind::kStored, "Strona"},
    {"PRINT_Z", 15, KeyKind::kStored, "z"},
};

// A language key known to the table. Made from a string literal, it is checked
// while compiling: a name the table does not hold is a build error.
class TextKey {
 public:
  consteval TextKey(const char* name) : name_(name) {  // NOLINT: implicit on purpose, for literals
    if (!known(name_)) throw "not a language key";  // never thrown: it stops the compilation
  }
  // The key of an entry of the table, as the language-file reader hands it on.
  explicit constexpr TextKey(const KeyEntry& entry) : name_(entry.key) {}

  constexpr std::string_view name() const { return name_; }
  friend constexpr bool operator==(TextKey a, TextKey b) { return a.name_ == b.name_; }
  friend constexpr auto operator<=>(TextKey a, TextKey b) { return a.name_ <=> b.name_; }

 private:
  static constexpr bool known(std::string_view name) {
    for (const KeyEntry& e : kKeyTable)
      if (e.key == name) return true;
    return false;
  }

  std::string_view name_;
};

// The built-in text of a key's first entry, or of its second (REACTION's list label).
constexpr std::string_view builtinText(TextKey key, KeyEntry::Entry which = KeyEntry::kFirstEntry) {
  for (const KeyEntry& e : kKeyTable)
    if (e.key == key.name() && e.entry == which) return e.builtin;
  return {};
}

}  // namespace daverar
