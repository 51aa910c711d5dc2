/*
 * Implements the prompter and the shell with Qt message boxes, file dialogs, desktop services and
 * the session bus. install() hands the platform layer pointers to function-local statics, so both
 * stay valid for the rest of the run. Every box and dialog uses the parent stored by
 * setDialogParent. That parent is held in a QPointer, so once the window is destroyed later boxes
 * simply open without one.
 */
#include "app/widgetplatform.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>
#include <QLineEdit>
#include <QScreen>
#include <QUrl>

namespace {

// Becomes null when the widget it points to is destroyed; boxes opened after that have no parent
// and do not point at a deleted one.
QPointer<QWidget> dialogParent;

// The application's display name is used when set; otherwise the fixed fallback caption is used.
QString title()
{
    return QApplication::applicationDisplayName().isEmpty() ? QStringLiteral("Tolmere Voxtrellis")
                                                            : QApplication::applicationDisplayName();
}

class WidgetPrompter final : public Prompter
{
public:
    void showMessage(const QString &text) override
    {
        QMessageBox::information(dialogParent, title(), text, QMessageBox::Ok);
    }

    // Escape is mapped to Cancel. Any result other than Yes or No, such as closing the box, also
    // counts as Cancel.
    Answer ask(const QString &text) override
    {
        QMessageBox box(QMessageBox::Question, QString(), text,
                        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, dialogParent);
        box.setEscapeButton(QMessageBox::Cancel);
        switch (box.exec()) {
        case QMessageBox::Yes:
            return Answer::Yes;
        case QMessageBox::No:
            return Answer::No;
        default:
            return Answer::Cancel;
        }
    }

    void showError(const QString &text) override
    {
        QMessageBox::critical(dialogParent, title(), text, QMessageBox::Ok);
    }

    std::optional<FileChoice> saveFileName(const QString &caption, const QStringList &filters,
                                           const QString &defaultSuffix, const QString &initialPath) override
    {
        return run(QFileDialog::AcceptSave, caption, filters, defaultSuffix, initialPath);
    }

    std::optional<FileChoice> openFileName(const QString &caption, const QStringList &filters,
                                           const QString &defaultSuffix) override
    {
        return run(QFileDialog::AcceptOpen, caption, filters, defaultSuffix, QString());
    }

private:
    // Save mode accepts any typed name, while open mode accepts only an existing file. filterIndex
    // is 1-based: choosing the second filter gives 2. It is 0 when the selected filter is not in
    // the list.
    std::optional<FileChoice> run(QFileDialog::AcceptMode mode, const QString &caption, const QStringList &filters,
                                  const QString &defaultSuffix, const QString &initialPath)
    {
        QFileDialog dialog(dialogParent, caption);
        // A file is preselected only when the caller gives one. An empty initialPath keeps the
        // dialog's own starting place.
        if (!initialPath.isEmpty())
            dialog.selectFile(initialPath);
        dialog.setAcceptMode(mode);
        dialog.setFileMode(mode == QFileDialog::AcceptSave ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
        dialog.setNameFilters(filters);
        dialog.setDefaultSuffix(defaultSuffix);
        // Both a cancelled dialog and an accepted one with no selection return no choice.
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return std::nullopt;
        FileChoice choice;
        choice.path = dialog.selectedFiles().constFirst();
        choice.filterIndex = int(filters.indexOf(dialog.selectedNameFilter())) + 1;
        return choice;
    }
};

class DesktopShell final : public Shell
{
public:
    bool openUrl(const QString &url) override { return QDesktopServices::openUrl(QUrl(url)); }

    // A relative path is made absolute first, so it resolves against the process's current folder.
    bool openFile(const QString &path) override
    {
        return QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
    }

    bool showInFileManager(const QString &path) override
    {
        const QFileInfo info(path);
        // The freedesktop file manager interface selects the file; without it,
        // open the folder. No shell is involved either way.
        QDBusMessage call = QDBusMessage::createMethodCall(
            QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("/org/freedesktop/FileManager1"),
            QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
        call << QStringList{QUrl::fromLocalFile(info.absoluteFilePath()).toString()} << QString();
        // Blocks for at most 3000 ms. Any reply that is not a method reply, such as an error, a
        // timeout or no file manager service, falls through to opening the containing folder
        // without selecting the file.
        const QDBusMessage reply = QDBusConnection::sessionBus().call(call, QDBus::Block, 3000);
        if (reply.type() == QDBusMessage::ReplyMessage)
            return true;
        return QDesktopServices::openUrl(QUrl::fromLocalFile(info.absolutePath()));
    }
};

} // namespace

namespace widgetplatform {

void install()
{
    // Created on the first call and kept until exit, so the pointers registered below never
    // dangle. A repeated call registers the same objects again.
    static WidgetPrompter prompter;
    static DesktopShell shell;
    platform::setPrompter(&prompter);
    platform::setShell(&shell);
}

void setDialogParent(QWidget *parent)
{
    dialogParent = parent;
}

void centreOnScreen(QWidget *window)
{
    // Does nothing when the window has no screen. Otherwise it subtracts half the frame size from
    // the centre of the available area: a 400×300 frame with the centre at (960,540) moves to
    // (760,390).
    if (const QScreen *s = window->screen())
        window->move(s->availableGeometry().center()
                     - QPoint(window->frameGeometry().width() / 2, window->frameGeometry().height() / 2));
}

void starPasswordEcho(QLineEdit *box)
{
    box->setEchoMode(QLineEdit::Password);
    box->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));
}

} // namespace widgetplatform
