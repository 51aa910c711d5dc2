// The voice panel of the main window: which favourite voice speaks.

#include "app/tform1.h"
#include "data/tclasssqllite.h"
#include "ssml/keyvaluegrid.h"
#include "voices/tformfavoritevoice.h"
#include "voices/tformfavoritevoiceadd.h"
#include "voices/tvoicefavorite.h"

#include <QComboBox>

namespace {

// The grid's rows: key and the field of the current voice it shows.
struct VoiceRow {
    const char *key;
    QString TvoiceFavorite::*field;
};

// Eight rows; custom name, display order and Id are not in the grid, so Button5Click takes them
// from the stored voice.
const VoiceRow voiceRows[] = {
    {"Language", &TvoiceFavorite::language},        {"Voice_type", &TvoiceFavorite::Voice_type},
    {"Voice_sex", &TvoiceFavorite::Voice_sex},      {"Voice_name", &TvoiceFavorite::Voice_name},
    {"Speed", &TvoiceFavorite::speakingRate},       {"Pitch", &TvoiceFavorite::pitch},
    {"Volume", &TvoiceFavorite::volumeGainDb},      {"Audio device profile", &TvoiceFavorite::Voice_Profiles},
};

} // namespace

void TForm1::refreshvoicelist()
{
    QStringList names;
    TclassSqlLite().getfrivatevoicelist(names);
    ComboBoxfrivatevoicelist->clear();
    ComboBoxfrivatevoicelist->addItems(names);
    // The first name is selected when any exist; -1 leaves the box blank when there are no
    // favourites.
    ComboBoxfrivatevoicelist->setCurrentIndex(names.isEmpty() ? -1 : 0);
}

void TForm1::showcurrentvoice(const QString &mode)
{
    // Mode "1" rebuilds the rows from scratch; any other mode only sets the values under the keys.
    if (mode == QLatin1String("1")) {
        ValueListEditorVoiceSetup->clearRows();
        for (const VoiceRow &row : voiceRows)
            ValueListEditorVoiceSetup->appendRow(QLatin1String(row.key), (*currentvoice).*row.field, true);
        return;
    }
    for (const VoiceRow &row : voiceRows)
        ValueListEditorVoiceSetup->setValue(QLatin1String(row.key), (*currentvoice).*row.field);
}

void TForm1::ComboBoxfrivatevoicelistSelect()
{
    // Loads the stored voice with the chosen custom name into the shared current voice before the
    // grid is refreshed.
    TclassSqlLite().getfrivatevoiceone(ComboBoxfrivatevoicelist->currentText(), *currentvoice);
    showcurrentvoice(QStringLiteral("0"));
    ScintillaChange();
}

void TForm1::Button5Click()
{
    TvoiceFavorite voice;
    const QString name = ComboBoxfrivatevoicelist->currentText();
    // Starting from the stored voice keeps the fields the grid lacks, such as the Id and display
    // order; the grid's eight values then replace the stored ones.
    TclassSqlLite().getfrivatevoiceone(name, voice);
    voice.customname = name;
    for (const VoiceRow &row : voiceRows)
        voice.*row.field = ValueListEditorVoiceSetup->value(QLatin1String(row.key));

    TFormFavoritevoiceadd editor(this);
    editor.myvoiceFavorite = &voice;
    // Mode "-2" fills the editor from this voice and leaves its Save as new button shown.
    editor.setustart(QStringLiteral("-2"));
    editor.exec();
    if (editor.notcancel != QLatin1String("1"))
        return;
    refreshvoicelist();
    // Selects the saved name again after the reload; findText gives -1 if it is missing, and the
    // call below then loads whatever is current.
    ComboBoxfrivatevoicelist->setCurrentIndex(ComboBoxfrivatevoicelist->findText(editor.customnameA));
    ComboBoxfrivatevoicelistSelect();
}

void TForm1::actFormFavoritevoiceExecute()
{
    {
        TFormFavoritevoice manager(this);
        manager.exec();
    }
    // The block above destroys the manager first; the reload runs every time because the manager
    // reports no result.
    refreshvoicelist();
    ComboBoxfrivatevoicelistSelect();
}
