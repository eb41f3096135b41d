/*
 * Builds the modal about dialog at fixed sizes and positions, its four text labels first filled
 * from the built-in text table. applyEntry later replaces those texts one at a time with the
 * language file's values for PRODUCTNAME, FIRMA, ADRESS and TEL. OK accepts and closes the dialog.
 */
#include "ui/UOprog.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include "platform/TextCodec.h"

namespace daverar {

namespace {

// Plain text format makes any markup characters in a language entry show as written instead of
// being read as rich text.
QLabel* plainLabel(QWidget* parent, const char* name, const TextTable& texts, std::string_view key) {
  auto* label = new QLabel(toQt(texts.text(key)), parent);
  label->setObjectName(name);
  label->setTextFormat(Qt::PlainText);
  return label;
}

}  // namespace

TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent) {
  setObjectName("AboutBox");
  setWindowTitle(QStringLiteral("O programie"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  setModal(true);
  setFixedSize(370, 243);

  auto* panel = new QFrame(this);
  panel->setObjectName("Panel1");
  panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  panel->setGeometry(8, 8, 354, 190);

  // This local table only gives the labels their starting texts; once the constructor returns, the
  // labels keep their own QString texts, and later changes arrive only through applyEntry.
  const TextTable builtin;
  ProgramIcon = new QLabel(panel);
  ProgramIcon->setObjectName("ProgramIcon");
  ProgramIcon->setGeometry(8, 8, 338, 113);
  ProgramIcon->setFrameStyle(QFrame::Box | QFrame::Plain);

  ProductName = plainLabel(panel, "ProductName", builtin, "PRODUCTNAME");
  ProductName->setGeometry(8, 126, 338, 18);
  ProductName->setAlignment(Qt::AlignCenter);
  FIRMA = plainLabel(panel, "FIRMA", builtin, "FIRMA");
  FIRMA->setGeometry(8, 146, 165, 18);
  FIRMA->setAlignment(Qt::AlignRight | Qt::AlignTop);
  Adress = plainLabel(panel, "Adress", builtin, "ADRESS");
  Adress->setGeometry(181, 146, 165, 26);
  Adress->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  Adress->setWordWrap(true);
  Tel = plainLabel(panel, "Tel", builtin, "TEL");
  Tel->setGeometry(8, 168, 338, 18);
  Tel->setAlignment(Qt::AlignCenter);

  OKButton = new QPushButton(QStringLiteral("OK"), this);
  OKButton->setObjectName("OKButton");
  OKButton->setGeometry(147, 206, 75, 27);
  OKButton->setDefault(true);
  connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
}

// Takes one entry per call; keys other than these four are ignored, so the labels keep their
// texts.
void TAboutBox::applyEntry(const KeyEntry& entry, const std::string& value) {
  const QString text = toQt(value);
  if (entry.key == "PRODUCTNAME") ProductName->setText(text);
  else if (entry.key == "FIRMA") FIRMA->setText(text);
  else if (entry.key == "ADRESS") Adress->setText(text);
  else if (entry.key == "TEL") Tel->setText(text);
}

}  // namespace daverar
