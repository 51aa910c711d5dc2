// The main window's document commands: New, Open, Save, Save as and the
// question to save changes before a document is replaced or the window closes.

#include "app/platform.h"
#include "app/tform1.h"
#include "editor/documentfile.h"

#include <QAction>
#include <QFileInfo>

namespace {

const QStringList saveFilters = {QStringLiteral("Text files (*.txt)")};
const QStringList openFilters = {QStringLiteral("Text Files (*.txt)")};
const QString textSuffix = QStringLiteral("txt");

const QString saveFailed = QStringLiteral("Cannot save the file, please make sure no other application opened it!");
const QString saveAsFailed = QStringLiteral("Cannot save the file, please make sure on other applicaiotn opened it!");
const QString closeSaveFailed =
    QStringLiteral("Cannot save the file, please make sure no other applicaiotn opened it!");
const QString openFailed = QStringLiteral("Cannot open the file, please make sure no other application opened it!");

// The save dialog, started at the document's own file when it has one. Its one
// file type is strict: the name always ends in ".txt".
std::optional<FileChoice> askSavePath(const QString &currentFile)
{
    auto choice = platform::prompter().saveFileName(QString(), saveFilters, textSuffix, currentFile);
    if (choice && QFileInfo(choice->path).suffix().compare(textSuffix, Qt::CaseInsensitive) != 0)
        choice->path += QLatin1Char('.') + textSuffix;
    return choice;
}

} // namespace

bool TForm1::askToSave(const QString &failureMessage, QString *savedPath)
{
    if (editorText() == savedtext)
        return true;
    switch (platform::prompter().ask(QStringLiteral("Want to save changes?"))) {
    case Answer::Cancel:
        return false;
    case Answer::No:
        return true;
    case Answer::Yes:
        break;
    }
    const auto choice = askSavePath(currentfile);
    if (!choice)
        return false;
    if (!savetextfile(editorText(), choice->path)) {
        platform::prompter().showMessage(failureMessage);
        return false;
    }
    if (savedPath)
        *savedPath = choice->path;
    return true;
}

void TForm1::actFileNewExecute()
{
    if (!askToSave(saveFailed, nullptr))
        return;
    currentfile.clear();
    setformcaption(currentfile);
    setEditorText(QString());
    savedtext = editorText();
}

void TForm1::actFileOpenExecute()
{
    QString savedPath;
    if (!askToSave(saveFailed, &savedPath))
        return;
    // As the document stands now: counted as unchanged, with the file it was
    // just saved to (if any). The caption is left alone until a file opens.
    savedtext = editorText();
    currentfile = savedPath;

    const auto choice = platform::prompter().openFileName(QString(), openFilters, textSuffix);
    if (!choice)
        return;
    const auto text = loadtextfile(choice->path);
    if (!text) {
        platform::prompter().showMessage(openFailed);
        return;
    }
    setEditorText(*text);
    savedtext = *text;
    currentfile = choice->path;
    setformcaption(currentfile);
}

void TForm1::actFilesaveExecute()
{
    QString target = currentfile;
    if (target.isEmpty()) {
        const auto choice = askSavePath(QString());
        if (!choice)
            return;
        target = choice->path;
    }
    const QString text = editorText();
    if (!savetextfile(text, target)) {
        platform::prompter().showMessage(saveFailed);
        return;
    }
    currentfile = target;
    savedtext = text;
    setformcaption(currentfile);
}

void TForm1::actFilesaveasExecute()
{
    const auto choice = askSavePath(currentfile);
    if (!choice)
        return;
    const QString text = editorText();
    if (!savetextfile(text, choice->path)) {
        platform::prompter().showMessage(saveAsFailed);
        return;
    }
    currentfile = choice->path;
    savedtext = text;
    setformcaption(currentfile);
}

void TForm1::actFilesaveUpdate()
{
    actFilesave->setEnabled(editorText() != savedtext);
}

void TForm1::actFilesaveasUpdate()
{
    actFilesaveas->setEnabled(true);
}

bool TForm1::FormCloseQuery()
{
    if (!askToSave(closeSaveFailed, nullptr))
        return false;
    currentfile.clear();
    setEditorText(QString());
    savedtext = editorText();
    return true;
}
