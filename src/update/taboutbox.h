#pragma once

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;

// The About dialog: program icon, name, version and a short notice on a
// bevelled panel, and an OK button. Fixed size, centred on the screen.
class TAboutBox : public QDialog
{
    Q_OBJECT

public:
    // programFile: the file whose version is shown.
    explicit TAboutBox(const QString &programFile, QWidget *parent = nullptr);

    // The "About" command: shows the dialog modally and frees it when it
    // closes.
    static void execute(const QString &programFile);

    QFrame *Panel1 = nullptr;
    QLabel *ProgramIcon = nullptr;
    QLabel *ProductName = nullptr;
    QLabel *Version = nullptr;
    QLabel *Comments = nullptr;
    QPushButton *OKButton = nullptr;
};
