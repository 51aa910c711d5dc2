/*
 * Base of the attribute dialogs: Ok and Cancel buttons, centring on screen, and Ok handling.
 * setattibutes stores the lines and calls fillControls; Ok calls check and accepts only when it
 * returns no message. finishLayout must come after the caller's own controls, because the button
 * row goes at the bottom and the size is then fixed.
 */
#include "ssml/dialogs/attributedialog.h"

#include "app/platform.h"

#include <QBoxLayout>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>

AttributeDialog::AttributeDialog(QWidget *parent)
    : QDialog(parent)
{
    m_ok = new QPushButton(QStringLiteral("Ok"), this);
    m_ok->setObjectName(QStringLiteral("okButton"));
    m_ok->setDefault(true);
    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("cancelButton"));
    connect(m_ok, &QPushButton::clicked, this, &AttributeDialog::okClicked);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void AttributeDialog::setattibutes(const QStringList &attibute)
{
    // Appends rather than replaces, so a second call adds to the lines already held.
    attibutes.append(attibute);
    fillControls();
}

void AttributeDialog::finishLayout(QBoxLayout *mainLayout)
{
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    mainLayout->addLayout(buttons);
    // The dialog keeps the size its contents ask for and cannot be resized.
    mainLayout->setSizeConstraint(QLayout::SetFixedSize);
}

void AttributeDialog::showEvent(QShowEvent *event)
{
    // Moved after the base show, when the frame geometry includes the window frame.
    QDialog::showEvent(event);
    // Centred on the screen, not on the opener.
    if (QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}

void AttributeDialog::okClicked()
{
    const QString message = check();
    // A message keeps the dialog open and shows the message.
    if (!message.isEmpty()) {
        platform::prompter().showMessage(message);
        return;
    }
    // Set only on a passing check, just before the dialog is accepted.
    ifok = QStringLiteral("1");
    accept();
}
