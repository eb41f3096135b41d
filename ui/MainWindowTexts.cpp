/*
 * Connects the language table's keys to the main window's controls. The constructor builds two
 * maps: caption keys lead to a setter that writes a control's text or title, and hint keys lead to
 * the widgets whose tool tip that hint sets. Every hinted widget is also handed to the
 * HintController. applyCaption deals with REACTION on its own, then looks the key up and reports
 * whether any control took it. applyHint leaves unknown keys alone.
 */
#include "ui/MainWindowTexts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>

#include "platform/TextCodec.h"
#include "ui/HintController.h"

namespace daverar {

// The form is kept by reference and its control pointers are copied into the maps now, so
// setupForm must have run first and the form must outlive this object.
MainWindowTexts::MainWindowTexts(std::function<void(const QString&)> setCaption, const MainWindowForm& form,
                                 HintController& hints)
    : form_(form) {
  const MainWindowForm& f = form;
  auto& c = captionTargets_;
  // Every label this reaches names an editor (its buddy), so reads "&" as a key's marker.
  auto label = [](QLabel* l) { return [l](const QString& t) { l->setText(literalMnemonicText(t)); }; };
  // Like label, each factory captures one control and gives back a setter that passes the text
  // through literalMnemonicText before writing it.
  auto group = [](QGroupBox* g) { return [g](const QString& t) { g->setTitle(literalMnemonicText(t)); }; };
  // Also used for the check boxes, which are buttons too.
  auto button = [](QAbstractButton* b) { return [b](const QString& t) { b->setText(literalMnemonicText(t)); }; };
  auto action = [](QAction* a) { return [a](const QString& t) { a->setText(literalMnemonicText(t)); }; };
  auto menu = [](QMenu* m) { return [m](const QString& t) { m->setTitle(literalMnemonicText(t)); }; };

  // The program's name goes to the window through the caller's function, not to a form control.
  c["PROG_NAME"] = std::move(setCaption);
  c["MENU_FILE"] = menu(f.Plik1);
  c["MENU_NEW"] = action(f.Nowe1);
  c["MENU_READ"] = action(f.Odczytajustawienia1);
  c["MENU_OPEN_IMAGE"] = action(f.Otworzobraz1);
  c["MENU_SAVE"] = action(f.Zapiszustawienia1);
  c["MENU_SAVEAS"] = action(f.Zapiszustawieniajako1);
  c["MENU_PRINT"] = action(f.Drukuj1);
  c["MENU_PREVIEW"] = action(f.Podgladwydruku1);
  c["MENU_EXIT"] = action(f.Zamknij1);
  c["MENU_EDIT"] = menu(f.Edycja1);
  c["MENU_UNDO"] = action(f.Cofnij1);
  c["MENU_REDO"] = action(f.Ponow1);
  c["MENU_PROG"] = menu(f.Programowanie1);
  c["MENU_PROG_READ"] = action(f.Odczyt1);
  c["MENU_PROG_VER"] = action(f.Weryfikacja1);
  c["MENU_PROG_CHECK"] = action(f.Sprawdz1);
  c["MENU_PROG_SAVE"] = action(f.Programuj1);
  c["MENU_HELP"] = menu(f.Pomoc1);
  c["MENU_HINT"] = action(f.Podpowiedzi1);
  c["MENU_ABOUT"] = action(f.Oprogramie1);

  c["BASIC_SET"] = group(f.GroupBoxUstawienia);
  c["PASSWORD"] = label(f.LabelHaslo);
  c["PHONE"] = label(f.LabelTelefon);
  c["PIN"] = label(f.LabelPIN);
  c["CENTRAL_SMS"] = label(f.LabelCentrumSMS);
  c["OP1_SET"] = button(f.ButtonEra);
  c["OP2_SET"] = button(f.ButtonIdea);
  c["OP3_SET"] = button(f.ButtonPlus);
  c["TIME_TEST"] = group(f.GroupBoxTest);
  c["SPECIAL_FUN"] = group(f.GroupBoxSpecjalne);
  c["UZB_GDY"] = label(f.LabelUzbrajanie);
  c["LINE7_FUN"] = button(f.CheckBoxLinia7);
  c["LINE6_FUN"] = button(f.CheckBoxLinia6);
  c["VOL_ARMED"] = button(f.CheckBoxGlosne);
  c["OUT3_FUN"] = button(f.CheckBoxOut3Time);
  c["TIME_OUT3"] = label(f.LabelOut3Time);
  c["TIME_SIGNAL"] = label(f.LabelCzasSyreny);
  c["MAX_EVENT"] = label(f.LabelMaxEvent);
  c["ABONENTS"] = group(f.GroupBoxAbonenci);
  c["TEL_NO"] = label(f.LabelNumer);
  c["CLIP"] = label(f.LabelDzwonPrzez);
  c["BRAKE"] = label(f.LabelPrzerwa);
  c["COUNT"] = label(f.LabelIleRazy);
  // REACTION has no entry here: applyCaption handles it itself because one key reaches two
  // controls.
  c["EVENT"] = label(f.LabelWarunek);
  c["CLIPSMS"] = label(f.LabelTelSMS);
  c["SMS_MES"] = label(f.LabelSMS);

  auto& h = hintTargets_;
  h["HINT_USTAWIENIA"] = {f.GroupBoxUstawienia};
  h["HINT_TELEFON"] = {f.ComboBoxTypTelefonu};
  h["HINT_PIN"] = {f.EditPIN};
  h["HINT_CENTRUM"] = {f.EditCentrumSMS};
  // One hint reaches all three operator buttons.
  h["HINT_CENTRUM_OP"] = {f.ButtonEra, f.ButtonIdea, f.ButtonPlus};
  h["HINT_TEST"] = {f.GroupBoxTest};
  h["HINT_UZBR"] = {f.CheckBoxGlosne};
  h["HINT_UZB"] = {f.ComboBoxUzbrajanie};
  h["HINT_LIN7"] = {f.CheckBoxLinia7};
  h["HINT_LIN6"] = {f.CheckBoxLinia6};
  h["HINT_OUT3"] = {f.CheckBoxOut3Time};
  h["HINT_OUT3TIME"] = {f.SpinEditOut3Time};
  h["HINT_SYRENA"] = {f.SpinEditCzasSyreny};
  h["HINT_MAXEV"] = {f.SpinEditMaxEvent};
  h["HINT_ABTEL"] = {f.EditNumer};
  h["HINT_ABCLIP"] = {f.SpinEditDzwonPrzez};
  h["HINT_ABPRZERWA"] = {f.SpinEditPrzerwa};
  h["HINT_ABILOSC"] = {f.SpinEditIleRazy};
  h["HINT_REZDARZENIE"] = {f.ComboBoxWarunek};
  h["HINT_REREAKCJA"] = {f.ComboBoxReakcja};
  h["HINT_RECLIP"] = {f.ComboBoxTelSMS};
  h["HINT_RESMS"] = {f.EditSMS};

  // Registers every hinted widget with the hint controller, once for each key that lists it.
  for (const auto& [key, widgets] : h)
    for (QWidget* w : widgets) hints.addControl(w);
}

void MainWindowTexts::applyHint(const KeyEntry& entry, const std::string& value) {
  // A hint key with no controls is ignored.
  if (auto it = hintTargets_.find(TextKey(entry)); it != hintTargets_.end())
    for (QWidget* w : it->second) w->setToolTip(hintToolTip(value));
}

bool MainWindowTexts::applyCaption(const KeyEntry& entry, const std::string& value) {
  const TextKey key(entry);
  // Checked before the map lookup, since REACTION is not in the map.
  if (key == "REACTION") {
    // One line sets the group title and, through its second entry, the list label.
    if (entry.entry == KeyEntry::kSecondEntry) form_.LabelReakcja->setText(literalMnemonicText(toQt(value)));
    else form_.GroupBoxReakcje->setTitle(literalMnemonicText(toQt(value)));
    return true;
  }
  if (auto it = captionTargets_.find(key); it != captionTargets_.end()) {
    // The stored setter applies literalMnemonicText, so the value is only converted to a QString
    // here.
    it->second(toQt(value));
    return true;
  }
  return false;
}

}  // namespace daverar
