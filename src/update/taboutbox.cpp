/*
 * Builds the About dialog in code. A sunken panel holds the program icon beside a column with the
 * name, the version and a notice, and an OK button sits below. The version comes from
 * getfileversion on the given program file. execute shows one instance modally.
 */
#include "update/taboutbox.h"

#include "app/appicons.h"
#include "update/fileversion.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TAboutBox::TAboutBox(const QString &programFile, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TAboutBox"));
    setWindowTitle(QStringLiteral("About"));
    // Removes the title bar's context-help button.
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameShape(QFrame::Panel);
    Panel1->setFrameShadow(QFrame::Sunken);

    ProgramIcon = new QLabel(Panel1);
    ProgramIcon->setObjectName(QStringLiteral("ProgramIcon"));
    QIcon icon = QApplication::windowIcon();
    // When the application has no window icon, a labelIcon with the text "TV" is drawn instead at
    // the same 48 by 48 size.
    if (icon.isNull())
        icon = labelIcon(QStringLiteral("TV"), QColor(0x2e, 0x6d, 0xb4));
    ProgramIcon->setPixmap(icon.pixmap(48, 48));
    ProgramIcon->setFixedSize(48, 48);

    ProductName = new QLabel(QApplication::applicationDisplayName(), Panel1);
    ProductName->setObjectName(QStringLiteral("ProductName"));
    QFont nameFont = ProductName->font();
    nameFont.setBold(true);
    ProductName->setFont(nameFont);

    // When getfileversion finds no version, the label reads just "Version: ".
    Version = new QLabel(QStringLiteral("Version: ") + getfileversion(programFile), Panel1);
    Version->setObjectName(QStringLiteral("Version"));

    Comments = new QLabel(QStringLiteral("Turns text and SSML into speech audio files\n"
                                         "with the voices of the Tolmere web service."),
                          Panel1);
    Comments->setObjectName(QStringLiteral("Comments"));

    auto *texts = new QVBoxLayout;
    texts->addWidget(ProductName);
    texts->addWidget(Version);
    texts->addSpacing(12);
    texts->addWidget(Comments);
    texts->addStretch();
    auto *panelLayout = new QHBoxLayout(Panel1);
    panelLayout->setContentsMargins(12, 12, 12, 12);
    panelLayout->setSpacing(16);
    panelLayout->addWidget(ProgramIcon, 0, Qt::AlignTop);
    panelLayout->addLayout(texts);

    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    // As the default button, OK is pressed by Enter and accepts the dialog.
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Panel1);
    layout->addWidget(OKButton, 0, Qt::AlignHCenter);
    // The user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TAboutBox::execute(const QString &programFile)
{
    // No owner window: a top-level dialog is centred on the screen.
    TAboutBox box(programFile);
    // exec blocks until the dialog closes; the box lives on the stack and is destroyed when
    // execute returns.
    box.exec();
}
