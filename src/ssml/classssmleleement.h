#pragma once

#include <QString>
#include <QStringList>

class KeyValueGrid;
class QWidget;

// The model behind the element attribute grid: shows, for the element whose
// opening tag holds the caret, the fixed attribute rows of its name, each with
// the value the tag carries. The grid is a view only; values change through
// the attribute dialogs.
class classSSMLEleement
{
public:
    // Binds the grid; the grid is not owned.
    explicit classSSMLEleement(KeyValueGrid *ValueListEditor1);

    QString myclassname;          // element shown; empty when none
    QStringList oldattibutelist;  // rows shown, "name=value", in row-table order
    QStringList newattibutelist;  // a second copy of the same lines
    KeyValueGrid *ValueListEditor = nullptr;

    // Shows element classname1 with the attributes of attibutelist; leaves the
    // grid enabled. The result is not used by callers.
    int getattibutesfromlist(const QString &classname1, const QStringList &attibutelist);
    // Forgets the element name; the rows stay until the caller clears them.
    QString setempty();
};

// Makes the element attribute grid ValueListEditor1: titles "attribute" and
// "Value", widths 150 and 133, no border, nothing editable.
KeyValueGrid *createValueListEditor1(QWidget *parent);
