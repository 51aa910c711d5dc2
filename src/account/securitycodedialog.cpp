/*
 * Builds the two-phase form that the sign-up and reset dialogs inherit, and gives them the helpers
 * each phase needs. The constructor lays out four value boxes, the code box and three buttons,
 * with the code box and Button1 disabled. Subclasses run checkValues in Button3Click, call
 * lockValues when the service accepts, and then read the fixed boxes in Button1Click. Cancel
 * rejects the dialog in either phase.
 */
#include "account/securitycodedialog.h"

#include "app/widgetplatform.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

SecurityCodeDialog::SecurityCodeDialog(const QString &caption, const QString &passwordCaption,
                                       const QString &finishCaption, QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(caption);
    setModal(true);

    auto label = [this](const QString &text, const char *name) {
        auto *l = new QLabel(text, this);
        l->setObjectName(QLatin1String(name));
        return l;
    };
    // Secret boxes use the platform's star echo instead of plain text.
    auto box = [this](const char *name, bool secret) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QLatin1String(name));
        e->setMinimumWidth(260);
        if (secret)
            widgetplatform::starPasswordEcho(e);
        return e;
    };
    auto button = [this](const QString &text, const char *name) {
        auto *b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(name));
        // With auto-default off and no default button, Enter in a box presses none of the three
        // buttons, so each phase runs only on a click.
        b->setAutoDefault(false);
        return b;
    };

    Label3 = label(QStringLiteral("User name"), "Label3");
    textBoxUsername = box("textBoxUsername", false);
    Label1 = label(QStringLiteral("Email account"), "Label1");
    textBoxEmailAccount = box("textBoxEmailAccount", false);
    Label2 = label(passwordCaption, "Label2");
    textBoxPassword = box("textBoxPassword", true);
    Label4 = label(QStringLiteral("Conform Password"), "Label4");
    textBoxConformPassword = box("textBoxConformPassword", true);
    Label5 = label(QStringLiteral("Security code"), "Label5");
    textBoxSecuritycode = box("textBoxSecuritycode", false);
    // The code box and Button1 stay disabled until lockValues, so the second phase cannot start
    // before the first has been accepted.
    textBoxSecuritycode->setEnabled(false);
    Button3 = button(QStringLiteral("Get security code"), "Button3");
    Button1 = button(finishCaption, "Button1");
    Button1->setEnabled(false);
    Button2 = button(QStringLiteral("Cancel"), "Button2");

    auto *grid = new QGridLayout;
    int row = 0;
    // Each of the four value rows spans its box over columns 1 and 2; the code row below splits
    // them between the code box and Button3, so rows 0 to 3 hold values and row 4 the code.
    for (auto [l, e] : {std::pair<QLabel *, QLineEdit *>{Label3, textBoxUsername},
                        {Label1, textBoxEmailAccount},
                        {Label2, textBoxPassword},
                        {Label4, textBoxConformPassword}}) {
        grid->addWidget(l, row, 0);
        grid->addWidget(e, row, 1, 1, 2);
        ++row;
    }
    grid->addWidget(Label5, row, 0);
    grid->addWidget(textBoxSecuritycode, row, 1);
    grid->addWidget(Button3, row, 2);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    auto *main = new QVBoxLayout(this);
    main->addLayout(grid);
    main->addLayout(buttons);
    // SetFixedSize makes the dialog take its layout's size and keeps it from being resized.
    main->setSizeConstraint(QLayout::SetFixedSize);

    // The lambdas call the pure virtual handlers, so the subclass's override runs.
    connect(Button3, &QPushButton::clicked, this, [this]() { Button3Click(); });
    connect(Button1, &QPushButton::clicked, this, [this]() { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, &SecurityCodeDialog::Button2Click);
}

void SecurityCodeDialog::Button2Click()
{
    reject();
}

AccountEntries SecurityCodeDialog::values() const
{
    return {textBoxUsername->text(), textBoxEmailAccount->text(), textBoxPassword->text(),
            textBoxConformPassword->text()};
}

QString SecurityCodeDialog::checkValues(QString (*check)(AccountEntries &))
{
    // check may rewrite the copied entries; the table below maps each copy back to its box,
    // whether or not the check passed.
    AccountEntries e = values();
    const QString problem = check(e);
    const std::pair<QLineEdit *, const QString *> boxes[] = {{textBoxUsername, &e.username},
                                                             {textBoxEmailAccount, &e.emailaccount},
                                                             {textBoxPassword, &e.password},
                                                             {textBoxConformPassword, &e.confirmation}};
    for (const auto &[box, value] : boxes) {
        // Only changed boxes are set, because setText also clears a box's undo history.
        if (box->text() != *value)
            box->setText(*value);
    }
    return problem;
}

void SecurityCodeDialog::lockValues()
{
    // The values and Button3 are frozen so Button1Click sends exactly what the service accepted in
    // the first phase; focus moves to the code box for typing.
    for (QWidget *w : {static_cast<QWidget *>(Button3), static_cast<QWidget *>(textBoxUsername),
                       static_cast<QWidget *>(textBoxEmailAccount), static_cast<QWidget *>(textBoxPassword),
                       static_cast<QWidget *>(textBoxConformPassword)})
        w->setEnabled(false);
    textBoxSecuritycode->setEnabled(true);
    Button1->setEnabled(true);
    textBoxSecuritycode->setFocus();
}

void SecurityCodeDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    widgetplatform::centreOnScreen(this); // in the middle of the screen, not over the opener
}
