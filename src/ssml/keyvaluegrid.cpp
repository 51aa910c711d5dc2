/*
 * Implements a two-column key/value table on QTableWidget, whose rows are located by a
 * case-insensitive linear scan of the key column. appendRow creates both items and always locks
 * the key cell. value, setValue and lines read or write through findRow, keyAt and valueAt, which
 * treat a missing item as empty text.
 */
#include "ssml/keyvaluegrid.h"

#include <QHeaderView>

KeyValueGrid::KeyValueGrid(QWidget *parent)
    : QTableWidget(0, 2, parent)
{
    setUp();
}

KeyValueGrid::KeyValueGrid(const QString &keyTitle, const QString &valueTitle, QWidget *parent)
    : QTableWidget(0, 2, parent)
{
    setUp();
    setTitles(keyTitle, valueTitle);
}

void KeyValueGrid::setUp()
{
    // Selection covers whole rows, one at a time. Cells open for editing on a double click, the
    // platform's edit key, or any typed key.
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                    | QAbstractItemView::AnyKeyPressed);
    verticalHeader()->hide();
    horizontalHeader()->setStretchLastSection(true);
    setWordWrap(false);
}

void KeyValueGrid::setTitles(const QString &keyTitle, const QString &valueTitle)
{
    setHorizontalHeaderLabels({keyTitle, valueTitle});
}

void KeyValueGrid::setColumnWidths(int keyWidth, int valueWidth)
{
    setColumnWidth(0, keyWidth);
    setColumnWidth(1, valueWidth);
}

int KeyValueGrid::appendRow(const QString &key, const QString &value, bool readOnly)
{
    const int row = rowCount();
    insertRow(row);
    auto *keyItem = new QTableWidgetItem(key);
    // Clears only the editable flag, so the key cell stays selectable and enabled.
    keyItem->setFlags(keyItem->flags() & ~Qt::ItemIsEditable);
    auto *valueItem = new QTableWidgetItem(value);
    if (readOnly)
        valueItem->setFlags(valueItem->flags() & ~Qt::ItemIsEditable);
    setItem(row, 0, keyItem);
    setItem(row, 1, valueItem);
    return row;
}

void KeyValueGrid::clearRows()
{
    setRowCount(0);
}

int KeyValueGrid::findRow(const QString &key) const
{
    for (int row = 0; row < rowCount(); ++row) {
        // Returns the first match, so with keys differing only in case, the later rows are never
        // found by key.
        if (keyAt(row).compare(key, Qt::CaseInsensitive) == 0)
            return row;
    }
    return -1;
}

QString KeyValueGrid::keyAt(int row) const
{
    const QTableWidgetItem *it = item(row, 0);
    return it ? it->text() : QString();
}

QString KeyValueGrid::valueAt(int row) const
{
    const QTableWidgetItem *it = item(row, 1);
    return it ? it->text() : QString();
}

QString KeyValueGrid::value(const QString &key) const
{
    const int row = findRow(key);
    return row < 0 ? QString() : valueAt(row);
}

void KeyValueGrid::setValue(const QString &key, const QString &value)
{
    const int row = findRow(key);
    if (row < 0) {
        // A missing key becomes a new read-only row at the bottom instead of being ignored.
        appendRow(key, value, true);
        return;
    }
    if (QTableWidgetItem *it = item(row, 1))
        it->setText(value);
}

bool KeyValueGrid::isRowReadOnly(int row) const
{
    const QTableWidgetItem *it = item(row, 1);
    // A row with no value item also counts as read-only.
    return !it || !(it->flags() & Qt::ItemIsEditable);
}

QStringList KeyValueGrid::lines() const
{
    QStringList out;
    for (int row = 0; row < rowCount(); ++row)
        out << keyAt(row) + QLatin1Char('=') + valueAt(row);
    return out;
}
