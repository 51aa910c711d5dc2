#include "app/application.h"

#include "app/platform.h"
#include "app/singleinstance.h"
#include "app/tform1.h"
#include "app/widgetplatform.h"
#include "data/tdatamodule1.h"

#include <QApplication>

#include <exception>
#include <memory>

namespace {

// An error that escapes a command is shown in the general error box and the
// program goes on.
class VoxApplication final : public QApplication
{
public:
    using QApplication::QApplication;

    bool notify(QObject *receiver, QEvent *event) override
    {
        try {
            return QApplication::notify(receiver, event);
        } catch (const std::exception &e) {
            platform::prompter().showError(QString::fromUtf8(e.what()));
        } catch (...) {
            platform::prompter().showError(QStringLiteral("Unknown error"));
        }
        return false;
    }
};

QString lastStartupError;

} // namespace

void reportStartupError(const QString &message)
{
    if (message == lastStartupError)
        return;
    lastStartupError = message;
    platform::prompter().showError(message);
}

int runApplication(int argc, char *argv[])
{
    // A second start ends here, silently and with success.
    SingleInstance guard(QStringLiteral("tolmerevoxtrellis"));
    if (!guard.acquire())
        return 0;

    VoxApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tolmere Voxtrellis"));
    QApplication::setApplicationVersion(QStringLiteral(VOXTRELLIS_VERSION));
    widgetplatform::install();

    // The data module comes before the main window, which reads the database
    // as it starts. A database that does not open is reported and start-up
    // goes on.
    auto dataModule = std::make_unique<TDataModule1>();
    DataModule1 = dataModule.get();
    try {
        dataModule->DataModuleCreate();
    } catch (const std::exception &e) {
        reportStartupError(QString::fromUtf8(e.what()));
    }

    TForm1 form;
    widgetplatform::setDialogParent(&form);
    form.FormCreate();
    form.showMaximized();
    return QApplication::exec();
}
