/*
 * Fills the attribute grid for one element. getattibutesfromlist turns the tag's list into the
 * element's rows through elementrowtable::rowLines, stores them in both list fields, and writes
 * them into the grid when one is bound. createValueListEditor1 builds that grid.
 */
#include "ssml/classssmleleement.h"

#include "ssml/attributelist.h"
#include "ssml/elementrowtable.h"
#include "ssml/keyvaluegrid.h"

classSSMLEleement::classSSMLEleement(KeyValueGrid *ValueListEditor1)
    : ValueListEditor(ValueListEditor1)
{
}

int classSSMLEleement::getattibutesfromlist(const QString &classname1, const QStringList &attibutelist)
{
    myclassname = classname1;
    // Both lists hold the same rows afterwards; the grid shows them in the row table's order.
    oldattibutelist = elementrowtable::rowLines(classname1, attibutelist);
    newattibutelist = oldattibutelist;
    // Without a grid only the fields change; the result is 1 either way.
    if (!ValueListEditor)
        return 1;
    ValueListEditor->clearRows();
    for (const QString &line : std::as_const(oldattibutelist))
        ValueListEditor->appendRow(attributelist::name(line), attributelist::value(line), true);
    // Enabled only when currently disabled.
    if (!ValueListEditor->isEnabled())
        ValueListEditor->setEnabled(true);
    return 1;
}

QString classSSMLEleement::setempty()
{
    myclassname.clear();
    // Returns the now empty name.
    return myclassname;
}

KeyValueGrid *createValueListEditor1(QWidget *parent)
{
    auto *grid = new KeyValueGrid(QStringLiteral("attribute"), QStringLiteral("Value"), parent);
    grid->setObjectName(QStringLiteral("ValueListEditor1"));
    grid->setColumnWidths(150, 133);
    grid->setFrameShape(QFrame::NoFrame);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return grid;
}
