#pragma once

#include <QStringList>
#include <QTableWidget>

// A two-column grid of keys and values with rows looked up by key, ignoring
// letter case. The key column can never be edited; a row added read-only
// cannot be edited at all. No pick lists, no validation.
class KeyValueGrid : public QTableWidget
{
    Q_OBJECT

public:
    explicit KeyValueGrid(QWidget *parent = nullptr);
    KeyValueGrid(const QString &keyTitle, const QString &valueTitle, QWidget *parent = nullptr);

    void setTitles(const QString &keyTitle, const QString &valueTitle);
    void setColumnWidths(int keyWidth, int valueWidth);

    // Appends a row and returns its index.
    int appendRow(const QString &key, const QString &value, bool readOnly = true);
    // Removes every row (the titles stay).
    void clearRows();

    // Row of key (case ignored), or -1.
    int findRow(const QString &key) const;
    QString keyAt(int row) const;
    QString valueAt(int row) const;
    // Value of key (case ignored); empty when there is no such row.
    QString value(const QString &key) const;
    // Sets the value of an existing row; appends a read-only row otherwise.
    void setValue(const QString &key, const QString &value);
    bool isRowReadOnly(int row) const;
    // The rows as "key=value" lines.
    QStringList lines() const;

private:
    void setUp();
};
