/*
 * Maps an element name to its attribute dialog class and runs that dialog. The rows are set, the
 * dialog runs modally, and content from genattibute comes back only when ifok reads "1";
 * finishTagContent then matches its final "/" to the tag being edited.
 */
#include "ssml/dialogs/editattributes.h"

#include "ssml/dialogs/editattributesrules.h"
#include "ssml/dialogs/tformaudioattibuts.h"
#include "ssml/dialogs/tformbreakatti.h"
#include "ssml/dialogs/tformemphasisattibute.h"
#include "ssml/dialogs/tformmediaattibutes.h"
#include "ssml/dialogs/tformprosodyattibute.h"
#include "ssml/dialogs/tformsayasattibutes.h"
#include "ssml/dialogs/tformsubattibute.h"

std::unique_ptr<AttributeDialog> createAttributeDialog(const QString &elementName, QWidget *parent)
{
    // The shared-list check comes first, so an element that is not in that list gets no dialog
    // even when a class for it follows.
    if (!hasAttributeDialog(elementName))
        return nullptr;
    // Lower-casing lets "Prosody" or "BREAK" find their dialog.
    const QString name = elementName.toLower();
    if (name == QLatin1String("say-as"))
        return std::make_unique<TFormSayAsAttibutes>(parent);
    if (name == QLatin1String("prosody"))
        return std::make_unique<TFormProsodyAttibute>(parent);
    if (name == QLatin1String("emphasis"))
        return std::make_unique<TFormEmphasisattibute>(parent);
    if (name == QLatin1String("sub"))
        return std::make_unique<TFormsubattibute>(parent);
    if (name == QLatin1String("break"))
        return std::make_unique<TFormbreakatti>(parent);
    if (name == QLatin1String("media"))
        return std::make_unique<TFormmediaattibutes>(parent);
    if (name == QLatin1String("audio"))
        return std::make_unique<TFormaudioattibuts>(parent);
    return nullptr;
}

std::optional<QString> editElementAttributes(const QString &elementName, const QStringList &gridRows, bool selfClosing,
                                             QWidget *parent)
{
    const std::unique_ptr<AttributeDialog> dialog = createAttributeDialog(elementName, parent);
    if (!dialog)
        return std::nullopt;
    dialog->setattibutes(gridRows);
    // The dialog's return code is not used; only ifok decides whether content is returned.
    dialog->exec();
    if (dialog->ifok != QLatin1String("1"))
        return std::nullopt;
    return finishTagContent(dialog->genattibute(), selfClosing);
}
